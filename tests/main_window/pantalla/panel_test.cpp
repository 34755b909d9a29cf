#include <gtest/gtest.h>

#include <filesystem>

#include "en_pantalla.h"

namespace fs = std::filesystem;

// The element panel on a real (virtual) display with a window manager, driven with mouse
// clicks and key presses (the program reports each step). The screenshots of the panel
// on a wall, a composition, a schedule, its zoom and a polygon stay in the build folder.
TEST(Pantalla, ElementPanelWithClicksAndKeys) {
  if (const std::string falta = en_pantalla::Falta(true); !falta.empty()) GTEST_SKIP() << falta;
  const fs::path carpeta = en_pantalla::CarpetaPrograma("vorlant_panel");
  const fs::path datos = fs::path(SOURCE_DIR) / "data/database";
  fs::copy_file(datos / "help_vorlant.xml", carpeta / "database/help_vorlant.xml");
  for (const char* sub : {"Materiales", "imagenes"})
    fs::copy(datos / sub, carpeta / "database" / sub, fs::copy_options::recursive);
  const std::vector<std::string> imagenes = {"panel_muro.png",      "panel_composicion.png",
                                             "panel_horario.png",   "zoom_horario.png",
                                             "zoom_horario_2d.png", "panel_poligono.png"};
  en_pantalla::PreparaCapturas(imagenes);

  const plataforma::ResultadoProceso r =
      en_pantalla::Ejecuta(PANEL_VORLANT, {carpeta.string(), ARTEFACTOS_DIR}, true);
  fs::remove_all(carpeta);
  ASSERT_TRUE(r.iniciado) << r.error;
  EXPECT_EQ(r.codigo, 0) << r.salida;
  std::cout << r.salida;
  en_pantalla::CompruebaCapturas(imagenes, 20);
}
