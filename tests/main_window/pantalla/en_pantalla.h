// What the on-screen tests share: the check for a virtual display (and a window
// manager), a fresh program folder, the run of a test program on the display, and the
// check of the screenshots it leaves.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "os/procesos.h"

namespace en_pantalla {

namespace fs = std::filesystem;

// What this machine lacks for a run on a virtual display, with openbox as the window
// manager when `gestor`: the reason to skip the test, or "" when nothing is missing.
inline std::string Falta(bool gestor) {
  if (plataforma::BuscaPrograma("xvfb-run").empty()) return "xvfb-run is not installed (package xvfb)";
  if (gestor && plataforma::BuscaPrograma("openbox").empty())
    return "openbox is not installed (package openbox)";
  return "";
}

// A new, empty program folder "<nombre>_<pid>" in the temporary folder, with its
// "database", "recursos" and "proyectos".
inline fs::path CarpetaPrograma(const std::string& nombre) {
  const fs::path carpeta = fs::temp_directory_path() / (nombre + "_" + std::to_string(::getpid()));
  fs::remove_all(carpeta);
  for (const char* sub : {"database", "recursos", "proyectos"}) fs::create_directories(carpeta / sub);
  return carpeta;
}

// The screenshots' folder made, and the named ones taken away so that one left by an
// earlier run never passes for this one's.
inline void PreparaCapturas(const std::vector<std::string>& imagenes) {
  fs::create_directories(ARTEFACTOS_DIR);
  for (const std::string& i : imagenes) fs::remove(fs::path(ARTEFACTOS_DIR) / i);
}

// The program run to its end on a virtual 1280x800 display; with `gestor`, the window
// manager starts beside it on the display and ends with it. `entorno` adds variables
// ("NAME=value") to the program's environment.
inline plataforma::ResultadoProceso Ejecuta(const std::string& programa,
                                            const std::vector<std::string>& argumentos, bool gestor,
                                            const std::vector<std::string>& entorno = {}) {
  std::vector<std::string> a{"QT_QPA_PLATFORM=xcb",
                             std::string("LSAN_OPTIONS=suppressions=") + SUPRESIONES_LSAN};
  a.insert(a.end(), entorno.begin(), entorno.end());
  a.insert(a.end(), {"xvfb-run", "-a", "-s", "-screen 0 1280x800x24"});
  // The window manager is running before the program starts, as on a user's desktop: a
  // window mapped while openbox is still starting can be left unmapped for good. openbox
  // runs its --startup command once it manages the screen; the program waits for that
  // (10 s at most).
  if (gestor)
    a.insert(a.end(), {"sh", "-c",
                       "listo=$(mktemp -u); "
                       "openbox --sm-disable --startup \"touch $listo\" >/dev/null 2>&1 & "
                       "i=0; while [ ! -e \"$listo\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; "
                       "rm -f \"$listo\"; exec \"$0\" \"$@\""});
  a.push_back(programa);
  a.insert(a.end(), argumentos.begin(), argumentos.end());
  return plataforma::EjecutaYEspera("env", a);
}

// Each named screenshot is there and shows more than `colores` colours (sampled every
// fourth pixel), so that a blank or black window fails.
inline void CompruebaCapturas(const std::vector<std::string>& imagenes, size_t colores_minimos) {
  for (const std::string& i : imagenes) {
    const fs::path ruta = fs::path(ARTEFACTOS_DIR) / i;
    QImage captura(QString::fromStdString(ruta.string()));
    ASSERT_FALSE(captura.isNull()) << ruta;
    std::set<QRgb> colores;
    for (int y = 0; y < captura.height(); y += 4)
      for (int x = 0; x < captura.width(); x += 4) colores.insert(captura.pixel(x, y));
    EXPECT_GT(colores.size(), colores_minimos) << ruta;
    std::cout << "Screenshot: " << ruta.string() << "\n";
  }
}

}  // namespace en_pantalla
