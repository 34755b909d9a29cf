#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Before any Qt header: the DXF library under it names a member `slots`.
#include "proyecto_grande.h"

#include "en_pantalla.h"

namespace fs = std::filesystem;

namespace {

// A copy of the built program folder, with its projects emptied, a configuration in
// editor mode that names a stand-in for the unified tool (it only records what it was
// given) and the tool's projects folder beside it.
fs::path Programa(const fs::path& carpeta) {
  fs::remove_all(carpeta);
  fs::create_directories(carpeta);
  fs::copy(PROGRAM_DIR, carpeta / "programa", fs::copy_options::recursive);
  fs::remove_all(carpeta / "programa/proyectos");
  fs::create_directories(carpeta / "programa/proyectos");
  fs::create_directories(carpeta / "ProyectosHU");
  fs::create_directories(carpeta / "bin");
  const fs::path herramienta = carpeta / "bin/CTEHE2013";
  std::ofstream(herramienta) << "#!/bin/sh\nexit 0\n";
  fs::permissions(herramienta, fs::perms::owner_all);
  std::ofstream(carpeta / "programa/database/config.txt")
      << "MODO_EDITOR\n1\nEJECUTABLE_HULC\n"
      << herramienta.string() << "\nCARPETA_PROYECTOS_HULC\n"
      << (carpeta / "ProyectosHU").string() << "\n";
  return carpeta / "programa";
}

void Recorre(const fs::path& carpeta, const std::string& nombre, const std::string& altura,
             const std::vector<std::string>& planos) {
  const std::vector<std::string> imagenes = {
      nombre + "_1_planos.png",        nombre + "_2_edificio.png",
      nombre + "_3_composicion.png",   nombre + "_4_resultados_energyplus.png",
      nombre + "_5_certificacion.png", nombre + "_6_reabierto.png"};
  en_pantalla::PreparaCapturas(imagenes);
  std::vector<std::string> argumentos = {Programa(carpeta).string(), ARTEFACTOS_DIR, nombre, altura,
                                         std::string(FIXTURES_DIR) + "/certificacion/completa/Documentacion"};
  argumentos.insert(argumentos.end(), planos.begin(), planos.end());
  const plataforma::ResultadoProceso r = en_pantalla::Ejecuta(RECORRIDO_VORLANT, argumentos, true);
  ASSERT_TRUE(r.iniciado) << r.error;
  EXPECT_EQ(r.codigo, 0) << r.salida;
  std::cout << r.salida;
  en_pantalla::CompruebaCapturas(imagenes, 20);
}

}  // namespace

// The whole road a user takes, driven with clicks and keys under a window manager: the
// plans chosen in one dialog, "CREA 3D", a wall edited in the grid, both exports, both
// results pages, the save, the program closed and started again on the saved file. On
// the example house, and on a building of 20 storeys made from generated plans. The
// screenshots of every stage stay in the build folder.
TEST(Pantalla, UserRoadOnTheExampleHouse) {
  if (const std::string falta = en_pantalla::Falta(true); !falta.empty()) GTEST_SKIP() << falta;
  const fs::path carpeta = fs::temp_directory_path() / ("vorlant_recorrido_" + std::to_string(::getpid()));
  const std::string ejemplos = std::string(SOURCE_DIR) + "/data/examples/";
  Recorre(carpeta, "recorrido_ejemplo", "2,85",
          {ejemplos + "planta_baja.dxf", ejemplos + "planta_primera.dxf"});
  fs::remove_all(carpeta);
}

TEST(Pantalla, UserRoadOnATwentyStoreyBuilding) {
  if (const std::string falta = en_pantalla::Falta(true); !falta.empty()) GTEST_SKIP() << falta;
  const fs::path carpeta = fs::temp_directory_path() / ("vorlant_recorrido20_" + std::to_string(::getpid()));
  const fs::path planos = fs::temp_directory_path() / ("vorlant_planos20_" + std::to_string(::getpid()));
  fs::remove_all(planos);
  fs::create_directories(planos);
  REJILLA r;
  r.plantas = 20;
  r.nx = 5;
  r.ny = 4;
  ASSERT_TRUE(proyecto_grande::EscribePlanos(r, SOURCE_DIR "/data/recursos/vacio.dxf", planos));
  std::vector<std::string> lista;
  for (int s = 0; s < r.plantas; ++s)
    lista.push_back((planos / ("planta_" + std::to_string(s) + ".dxf")).string());
  Recorre(carpeta, "recorrido_20_plantas", "3", lista);
  fs::remove_all(carpeta);
  fs::remove_all(planos);
}
