#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <set>

#include "os/procesos.h"

namespace fs = std::filesystem;

// The main window on a real (virtual) display, as the user sees it at start. The
// picture is kept in the build folder for a person to look at; it is not compared.
TEST(Pantalla, MainWindowScreenshotUnderXvfb) {
  if (plataforma::BuscaPrograma("xvfb-run").empty())
    GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  const fs::path carpeta = fs::temp_directory_path() / ("vorlant_pantalla_" + std::to_string(::getpid()));
  fs::remove_all(carpeta);
  for (const char* sub : {"database", "recursos", "proyectos"}) fs::create_directories(carpeta / sub);
  fs::create_directories(ARTEFACTOS_DIR);
  const std::string imagen = std::string(ARTEFACTOS_DIR) + "/vorlant_ventana_principal.png";
  fs::remove(imagen);

  const plataforma::ResultadoProceso r = plataforma::EjecutaYEspera(
      "env", {"QT_QPA_PLATFORM=xcb", std::string("LSAN_OPTIONS=suppressions=") + SUPRESIONES_LSAN, "xvfb-run",
              "-a", "-s", "-screen 0 1280x800x24", CAPTURA_VORLANT, carpeta.string(), imagen});
  fs::remove_all(carpeta);
  ASSERT_TRUE(r.iniciado) << r.error;
  ASSERT_EQ(r.codigo, 0) << r.salida;
  QImage captura(QString::fromStdString(imagen));
  ASSERT_FALSE(captura.isNull()) << r.salida;
  EXPECT_EQ(captura.size(), QSize(1280, 800));
  // Something was drawn: a window has many colours, an empty screen one.
  std::set<QRgb> colores;
  for (int y = 0; y < captura.height(); y += 4)
    for (int x = 0; x < captura.width(); x += 4) colores.insert(captura.pixel(x, y));
  EXPECT_GT(colores.size(), 10u);
  std::cout << "Screenshot: " << imagen << "\n";
}
