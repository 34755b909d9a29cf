#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "../../ejemplo_trazor.h"
#include "en_pantalla.h"

namespace fs = std::filesystem;

// The windows under a window manager (openbox) on a virtual display: the 3D view frames
// the example house Trazor builds, and the same house far from the origin; a message box
// shown over the 3D window has its buttons on screen; the 3D window stays above the main
// window and follows its check box. The program reports each check; the pictures are
// kept in the build folder's "artefactos".
TEST(Pantalla, WindowsStackAndThe3DViewFramesTheBuilding) {
  if (const std::string falta = en_pantalla::Falta(true); !falta.empty()) GTEST_SKIP() << falta;
  const fs::path carpeta = en_pantalla::CarpetaPrograma("vorlant_ventanas");
  const std::string proyecto = EjecutaTrazorEnElEjemplo(carpeta / "trazor");
  if (proyecto.empty()) {
    fs::remove_all(carpeta);
    GTEST_SKIP() << "Trazor is not built";
  }
  en_pantalla::PreparaCapturas({});
  const plataforma::ResultadoProceso r =
      en_pantalla::Ejecuta(VENTANAS_VORLANT, {carpeta.string(), proyecto, ARTEFACTOS_DIR}, true);
  fs::remove_all(carpeta);
  ASSERT_TRUE(r.iniciado) << r.error;
  EXPECT_EQ(r.codigo, 0) << r.salida;
  EXPECT_EQ(r.salida.find("FALLO"), std::string::npos) << r.salida;
  std::cout << r.salida;
}
