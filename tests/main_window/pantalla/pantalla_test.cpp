#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "en_pantalla.h"

namespace fs = std::filesystem;

// The main window on a real (virtual) display, as the user sees it at start. The
// picture is kept in the build folder for a person to look at; it is not compared.
TEST(Pantalla, MainWindowScreenshotUnderXvfb) {
  if (const std::string falta = en_pantalla::Falta(false); !falta.empty()) GTEST_SKIP() << falta;
  const fs::path carpeta = en_pantalla::CarpetaPrograma("vorlant_pantalla");
  en_pantalla::PreparaCapturas({"vorlant_ventana_principal.png"});
  const std::string imagen = std::string(ARTEFACTOS_DIR) + "/vorlant_ventana_principal.png";

  const plataforma::ResultadoProceso r =
      en_pantalla::Ejecuta(CAPTURA_VORLANT, {carpeta.string(), imagen}, false);
  fs::remove_all(carpeta);
  ASSERT_TRUE(r.iniciado) << r.error;
  ASSERT_EQ(r.codigo, 0) << r.salida;
  EXPECT_EQ(QImage(QString::fromStdString(imagen)).size(), QSize(1280, 800)) << r.salida;
  // Something was drawn: a window has many colours, an empty screen one.
  en_pantalla::CompruebaCapturas({"vorlant_ventana_principal.png"}, 10);
}
