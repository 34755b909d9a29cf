#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <unistd.h>

#include "../../ejemplo_trazor.h"
#include "os/procesos.h"

namespace fs = std::filesystem;

// The windows under a window manager (openbox) on a virtual display: the 3D view frames
// the example house Trazor builds, and the same house far from the origin; a message box
// shown over the 3D window has its buttons on screen; the 3D window stays above the main
// window and follows its check box. The program reports each check; the pictures are
// kept in the build folder's "artefactos".
TEST(Pantalla, WindowsStackAndThe3DViewFramesTheBuilding) {
  if (plataforma::BuscaPrograma("xvfb-run").empty())
    GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  if (plataforma::BuscaPrograma("openbox").empty())
    GTEST_SKIP() << "openbox is not installed (package openbox)";
  const fs::path carpeta = fs::temp_directory_path() / ("vorlant_ventanas_" + std::to_string(::getpid()));
  fs::remove_all(carpeta);
  for (const char* sub : {"database", "recursos", "proyectos"}) fs::create_directories(carpeta / sub);
  const std::string proyecto = EjecutaTrazorEnElEjemplo(carpeta / "trazor");
  if (proyecto.empty()) {
    fs::remove_all(carpeta);
    GTEST_SKIP() << "Trazor is not built";
  }
  fs::create_directories(ARTEFACTOS_DIR);
  const plataforma::ResultadoProceso r = plataforma::EjecutaYEspera(
      "env",
      {"QT_QPA_PLATFORM=xcb", std::string("LSAN_OPTIONS=suppressions=") + SUPRESIONES_LSAN, "xvfb-run", "-a",
       "-s", "-screen 0 1280x800x24", "sh", "-c", "openbox --sm-disable >/dev/null 2>&1 & exec \"$0\" \"$@\"",
       VENTANAS_VORLANT, carpeta.string(), proyecto, ARTEFACTOS_DIR});
  fs::remove_all(carpeta);
  ASSERT_TRUE(r.iniciado) << r.error;
  EXPECT_EQ(r.codigo, 0) << r.salida;
  EXPECT_EQ(r.salida.find("FALLO"), std::string::npos) << r.salida;
  std::cout << r.salida;
}
