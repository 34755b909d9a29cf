#include <gtest/gtest.h>

#include <filesystem>

#include "en_pantalla.h"

namespace fs = std::filesystem;

// The composition editors on a real (virtual) display with a window manager, driven with
// mouse clicks and key presses (the program reports each step): a layer added to a wall
// and its thickness typed, the U value following; a glazing assigned to an opening and
// its frame fraction typed. The screenshots of both editors stay in the build folder.
TEST(Pantalla, CompositionEditorsWithClicksAndKeys) {
  if (const std::string falta = en_pantalla::Falta(true); !falta.empty()) GTEST_SKIP() << falta;
  const fs::path carpeta = en_pantalla::CarpetaPrograma("vorlant_editor");
  const fs::path datos = fs::path(SOURCE_DIR) / "data/database";
  fs::copy(datos / "Materiales", carpeta / "database/Materiales", fs::copy_options::recursive);
  const std::vector<std::string> imagenes = {"editor_muro.png", "editor_hueco.png"};
  en_pantalla::PreparaCapturas(imagenes);

  const plataforma::ResultadoProceso r =
      en_pantalla::Ejecuta(EDITOR_VORLANT, {carpeta.string(), ARTEFACTOS_DIR}, true);
  fs::remove_all(carpeta);
  ASSERT_TRUE(r.iniciado) << r.error;
  EXPECT_EQ(r.codigo, 0) << r.salida;
  std::cout << r.salida;
  en_pantalla::CompruebaCapturas(imagenes, 20);
}
