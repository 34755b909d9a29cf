#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <set>
#include <unistd.h>

#include "os/procesos.h"

namespace fs = std::filesystem;

// The EnergyPlus export and the results viewer on a real (virtual) display with a window
// manager, driven with mouse clicks and key presses (the program reports each step).
// The screenshots of the surface, the line and the bars stay in the build folder.
TEST(Pantalla, EnergyPlusExportAndResultsWithClicksAndKeys) {
  if (plataforma::BuscaPrograma("xvfb-run").empty())
    GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  if (plataforma::BuscaPrograma("openbox").empty())
    GTEST_SKIP() << "openbox is not installed (package openbox)";
  const fs::path carpeta = fs::temp_directory_path() / ("vorlant_resultados_" + std::to_string(::getpid()));
  fs::remove_all(carpeta);
  for (const char* sub : {"database", "recursos", "proyectos"}) fs::create_directories(carpeta / sub);
  const fs::path datos = fs::path(SOURCE_DIR) / "data";
  fs::copy_file(datos / "database/Variables_EnergyPlus.xml", carpeta / "database/Variables_EnergyPlus.xml");
  fs::copy(datos / "recursos/EPLUS", carpeta / "recursos/EPLUS", fs::copy_options::recursive);
  fs::create_directories(ARTEFACTOS_DIR);
  const char* const imagenes[] = {"eplus_superficie.png", "eplus_linea.png", "eplus_barras.png"};
  for (const char* i : imagenes) fs::remove(fs::path(ARTEFACTOS_DIR) / i);

  // The window manager starts beside the program on the virtual display and ends with it.
  const plataforma::ResultadoProceso r = plataforma::EjecutaYEspera(
      "env", {"QT_QPA_PLATFORM=xcb", "xvfb-run", "-a", "-s", "-screen 0 1280x800x24", "sh", "-c",
              "openbox --sm-disable >/dev/null 2>&1 & exec \"$0\" \"$@\"", RESULTADOS_VORLANT,
              carpeta.string(), ARTEFACTOS_DIR});
  fs::remove_all(carpeta);
  ASSERT_TRUE(r.iniciado) << r.error;
  EXPECT_EQ(r.codigo, 0) << r.salida;
  std::cout << r.salida;
  for (const char* i : imagenes) {
    const fs::path ruta = fs::path(ARTEFACTOS_DIR) / i;
    QImage captura(QString::fromStdString(ruta.string()));
    ASSERT_FALSE(captura.isNull()) << ruta;
    std::set<QRgb> colores;
    for (int y = 0; y < captura.height(); y += 4)
      for (int x = 0; x < captura.width(); x += 4) colores.insert(captura.pixel(x, y));
    EXPECT_GT(colores.size(), 20u) << ruta;
    std::cout << "Screenshot: " << ruta.string() << "\n";
  }
}
