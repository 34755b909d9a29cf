#include <gtest/gtest.h>

#include <filesystem>

#include "en_pantalla.h"

namespace fs = std::filesystem;

// The catalogue browser's calendar edited on a real (virtual) display with a window
// manager, with mouse clicks and key presses, then the start page and the about box (the
// program reports each step). The screenshots stay in the build folder.
TEST(Pantalla, CalendarEditedWithClicksAndKeys) {
  if (const std::string falta = en_pantalla::Falta(true); !falta.empty()) GTEST_SKIP() << falta;
  const fs::path carpeta = en_pantalla::CarpetaPrograma("vorlant_bd");
  const fs::path datos = fs::path(SOURCE_DIR) / "data/database";
  for (const char* f : {"web_inicio.html", "librerias.txt"})
    fs::copy_file(datos / f, carpeta / "database" / f);
  const std::vector<std::string> imagenes = {"bd_calendario.png", "bd_calendario_editado.png", "inicio.png"};
  en_pantalla::PreparaCapturas(imagenes);

  const plataforma::ResultadoProceso r =
      en_pantalla::Ejecuta(BD_VORLANT, {carpeta.string(), ARTEFACTOS_DIR}, true);
  fs::remove_all(carpeta);
  ASSERT_TRUE(r.iniciado) << r.error;
  EXPECT_EQ(r.codigo, 0) << r.salida;
  std::cout << r.salida;
  en_pantalla::CompruebaCapturas(imagenes, 8);
}
