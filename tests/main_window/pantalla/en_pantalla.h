// What the on-screen tests share: the check for a virtual display (and a window
// manager), a fresh program folder, the run of a test program on the display, and the
// check of the screenshots it leaves.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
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

// How long a program on the display may run: a wait in it that never ends (for a window
// the window manager never maps, a modal dialog nobody closes) fails the test well before
// ctest's own limit instead of hanging to it.
inline constexpr int kPlazoSegundos = 400;
// How long openbox may take to manage the display before the program starts.
inline constexpr int kPlazoGestorSegundos = 60;

// The program run to its end on a virtual 1280x800 display; with `gestor`, the window
// manager starts beside it on the display and ends with it. `entorno` adds variables
// ("NAME=value") to the program's environment. The run, server and window manager
// included, is ended after `kPlazoSegundos`; its output then ends with a "FALLO" line
// saying so, after the last check the program reported.
inline plataforma::ResultadoProceso Ejecuta(const std::string& programa,
                                            const std::vector<std::string>& argumentos, bool gestor,
                                            const std::vector<std::string>& entorno = {}) {
  std::vector<std::string> a{"QT_QPA_PLATFORM=xcb",
                             std::string("LSAN_OPTIONS=suppressions=") + SUPRESIONES_LSAN};
  a.insert(a.end(), entorno.begin(), entorno.end());
  // timeout puts the run in a process group of its own and ends the whole group.
  a.insert(a.end(), {"timeout", "-k", "10", std::to_string(kPlazoSegundos)});
  a.insert(a.end(), {"xvfb-run", "-a", "-s", "-screen 0 1280x800x24"});
  // The window manager is running before the program starts, as on a user's desktop: a
  // window mapped while openbox is still starting can be left unmapped for good. openbox
  // runs its --startup command once it manages the screen; the program waits for that,
  // and does not start when openbox ends or is not ready in time.
  if (gestor)
    a.insert(a.end(), {"sh", "-c",
                       "plazo=$0; listo=$(mktemp -u); "
                       "openbox --sm-disable --startup \"touch $listo\" >/dev/null 2>&1 & "
                       "gestor=$!; fin=$(($(date +%s) + plazo)); "
                       "while [ ! -e \"$listo\" ]; do "
                       "  if ! kill -0 $gestor 2>/dev/null || [ $(date +%s) -ge $fin ]; then "
                       "    echo \"FALLO openbox did not manage the display within $plazo s\"; "
                       "    kill $gestor 2>/dev/null; rm -f \"$listo\"; exit 1; "
                       "  fi; "
                       "  sleep 0.05; "
                       "done; "
                       "rm -f \"$listo\"; exec \"$@\"",
                       std::to_string(kPlazoGestorSegundos)});
  a.push_back(programa);
  a.insert(a.end(), argumentos.begin(), argumentos.end());
  const auto inicio = std::chrono::steady_clock::now();
  plataforma::ResultadoProceso r = plataforma::EjecutaYEspera("env", a);
  const auto segundos =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - inicio).count();
  // timeout's status for a run it had to end (124, or 137 when it took SIGKILL).
  if (r.terminado && (r.codigo == 124 || r.codigo == 137) && segundos >= kPlazoSegundos)
    r.salida += "FALLO " + fs::path(programa).filename().string() + " did not end within " +
                std::to_string(kPlazoSegundos) +
                " s and was ended: it hung in a wait after the last check reported above\n";
  return r;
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
