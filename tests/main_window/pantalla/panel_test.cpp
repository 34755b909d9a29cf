#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <set>
#include <unistd.h>

#include "os/procesos.h"

namespace fs = std::filesystem;

// The element panel on a real (virtual) display with a window manager, driven with mouse
// clicks and key presses (the program reports each step). The screenshots of the panel
// on a wall, a composition, a schedule, its zoom and a polygon stay in the build folder.
TEST(Pantalla, ElementPanelWithClicksAndKeys) {
  if (plataforma::BuscaPrograma("xvfb-run").empty())
    GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  if (plataforma::BuscaPrograma("openbox").empty())
    GTEST_SKIP() << "openbox is not installed (package openbox)";
  const fs::path carpeta = fs::temp_directory_path() / ("vorlant_panel_" + std::to_string(::getpid()));
  fs::remove_all(carpeta);
  for (const char* sub : {"database", "recursos", "proyectos"}) fs::create_directories(carpeta / sub);
  const fs::path datos = fs::path(SOURCE_DIR) / "data/database";
  fs::copy_file(datos / "help_vorlant.xml", carpeta / "database/help_vorlant.xml");
  for (const char* sub : {"Materiales", "imagenes"})
    fs::copy(datos / sub, carpeta / "database" / sub, fs::copy_options::recursive);
  fs::create_directories(ARTEFACTOS_DIR);
  const char* const imagenes[] = {"panel_muro.png",   "panel_composicion.png", "panel_horario.png",
                                  "zoom_horario.png", "zoom_horario_2d.png",   "panel_poligono.png"};
  for (const char* i : imagenes) fs::remove(fs::path(ARTEFACTOS_DIR) / i);

  // The window manager starts beside the program on the virtual display and ends with it.
  const plataforma::ResultadoProceso r = plataforma::EjecutaYEspera(
      "env",
      {"QT_QPA_PLATFORM=xcb", std::string("LSAN_OPTIONS=suppressions=") + SUPRESIONES_LSAN, "xvfb-run", "-a",
       "-s", "-screen 0 1280x800x24", "sh", "-c", "openbox --sm-disable >/dev/null 2>&1 & exec \"$0\" \"$@\"",
       PANEL_VORLANT, carpeta.string(), ARTEFACTOS_DIR});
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
