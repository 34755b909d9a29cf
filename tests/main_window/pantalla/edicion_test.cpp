#include <gtest/gtest.h>

#include <filesystem>

#include "en_pantalla.h"

namespace fs = std::filesystem;

// A value of the property grid edited on a real (virtual) display with mouse clicks and
// key presses, checked in the element (the program reports each step).
TEST(Pantalla, GridValueTypedIntoTheCellEditor) {
  if (const std::string falta = en_pantalla::Falta(false); !falta.empty()) GTEST_SKIP() << falta;
  const fs::path carpeta = en_pantalla::CarpetaPrograma("vorlant_edicion");
  en_pantalla::PreparaCapturas({});
  const plataforma::ResultadoProceso r = en_pantalla::Ejecuta(
      EDICION_VORLANT, {carpeta.string(), std::string(ARTEFACTOS_DIR) + "/vorlant_rejilla_editada.png"},
      false);
  fs::remove_all(carpeta);
  ASSERT_TRUE(r.iniciado) << r.error;
  EXPECT_EQ(r.codigo, 0) << r.salida;
  std::cout << r.salida;
}
