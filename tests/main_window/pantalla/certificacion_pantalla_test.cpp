/*
 * Runs a certification program on a virtual display with a window manager, and passes it a
 * throwaway folder named by process id. The folder holds a program folder with the database
 * templates and images, a projects folder for the unified tool, and shell scripts that stand in
 * for the tool and for xdg-open. Each script writes the arguments it was given to its own file,
 * whose path the program is also given. The configuration names the tool script, and the "bin"
 * folder comes first on PATH so that the xdg-open script is found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "en_pantalla.h"

namespace fs = std::filesystem;

namespace {

// Parent folders are made first, so paths in the not-yet-made "bin" or "database" work; binary
// mode writes the text byte for byte.
void Escribe(const fs::path& ruta, const std::string& texto) {
  fs::create_directories(ruta.parent_path());
  std::ofstream(ruta, std::ios::binary) << texto;
}

// A program that writes its arguments, one a line, to `registro`.
void Sustituto(const fs::path& ruta, const fs::path& registro) {
  // The record is written to a ".tmp" file and then renamed, so it only appears once it is
  // complete.
  Escribe(ruta, "#!/bin/sh\nfor a; do printf '%s\\n' \"$a\"; done > '" + registro.string() + ".tmp'\nmv '" +
                    registro.string() + ".tmp' '" + registro.string() + "'\n");
  // owner_all makes the script executable and sets all other permission bits to none.
  fs::permissions(ruta, fs::perms::owner_all);
}

}  // namespace

// The export to the unified tool and its results page, driven with clicks and keys on a
// virtual display with a window manager; a screenshot of the page with the ratings.
TEST(Pantalla, ExportAndCertificationResultsWithClicksAndKeys) {
  if (const std::string falta = en_pantalla::Falta(true); !falta.empty()) GTEST_SKIP() << falta;
  const fs::path carpeta =
      fs::temp_directory_path() / ("vorlant_certificacion_" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id left behind.
  fs::remove_all(carpeta);
  for (const char* sub : {"programa/database", "programa/recursos", "programa/proyectos", "ProyectosHU"})
    fs::create_directories(carpeta / sub);
  const fs::path datos = fs::path(SOURCE_DIR) / "data/database";
  for (const char* f :
       {"plantilla.ctehexml", "plantilla_sist_acs_acumulador.xml", "plantilla_sist_acs_calentador.xml"})
    fs::copy_file(datos / f, carpeta / "programa/database" / f);
  fs::copy(datos / "imagenes", carpeta / "programa/database/imagenes");
  Sustituto(carpeta / "bin/CTEHE2013", carpeta / "herramienta.txt");
  Sustituto(carpeta / "bin/xdg-open", carpeta / "abierto.txt");
  Escribe(carpeta / "programa/database/config.txt",
          "MODO_EDITOR\n1\nEJECUTABLE_HULC\n" + (carpeta / "bin/CTEHE2013").string() +
              "\nCARPETA_PROYECTOS_HULC\n" + (carpeta / "ProyectosHU").string() + "\n");
  en_pantalla::PreparaCapturas({});
  // When PATH is unset, "/usr/bin:/bin" keeps the system tools reachable after "bin".
  const char* path = std::getenv("PATH");
  const plataforma::ResultadoProceso r = en_pantalla::Ejecuta(
      CERTIFICACION_VORLANT,
      {(carpeta / "programa").string(), (carpeta / "programa/proyectos/Casa/Casa.xml").string(),
       (carpeta / "herramienta.txt").string(),
       std::string(FIXTURES_DIR) + "/certificacion/completa/Documentacion",
       (carpeta / "abierto.txt").string(), std::string(ARTEFACTOS_DIR) + "/vorlant_certificacion.png"},
      true, {"PATH=" + (carpeta / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")});
  // The folder is removed before the assertions, so a failing ASSERT still leaves nothing behind.
  fs::remove_all(carpeta);
  ASSERT_TRUE(r.iniciado) << r.error;
  EXPECT_EQ(r.codigo, 0) << r.salida;
  std::cout << r.salida;
}
