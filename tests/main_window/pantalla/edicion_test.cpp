#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "os/procesos.h"

namespace fs = std::filesystem;

// A value of the property grid edited on a real (virtual) display with mouse clicks and
// key presses, checked in the element (the program reports each step).
TEST(Pantalla, GridValueTypedIntoTheCellEditor) {
  if (plataforma::BuscaPrograma("xvfb-run").empty())
    GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const fs::path carpeta = fs::temp_directory_path() / ("vorlant_edicion_" + std::to_string(::getpid()));
  fs::remove_all(carpeta);
  for (const char* sub : {"database", "recursos", "proyectos"}) fs::create_directories(carpeta / sub);
  fs::create_directories(ARTEFACTOS_DIR);
  const plataforma::ResultadoProceso r = plataforma::EjecutaYEspera(
      "env", {"QT_QPA_PLATFORM=xcb", std::string("LSAN_OPTIONS=suppressions=") + SUPRESIONES_LSAN, "xvfb-run",
              "-a", "-s", "-screen 0 1280x800x24", EDICION_VORLANT, carpeta.string(),
              std::string(ARTEFACTOS_DIR) + "/vorlant_rejilla_editada.png"});
  fs::remove_all(carpeta);
  ASSERT_TRUE(r.iniciado) << r.error;
  EXPECT_EQ(r.codigo, 0) << r.salida;
  std::cout << r.salida;
}
