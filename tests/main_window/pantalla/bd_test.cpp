#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <set>
#include <unistd.h>

#include "os/procesos.h"

namespace fs = std::filesystem;

// The catalogue browser's calendar edited on a real (virtual) display with a window
// manager, with mouse clicks and key presses, then the start page and the about box (the
// program reports each step). The screenshots stay in the build folder.
TEST(Pantalla, CalendarEditedWithClicksAndKeys) {
  if (plataforma::BuscaPrograma("xvfb-run").empty())
    GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  if (plataforma::BuscaPrograma("openbox").empty())
    GTEST_SKIP() << "openbox is not installed (package openbox)";
  const fs::path carpeta = fs::temp_directory_path() / ("vorlant_bd_" + std::to_string(::getpid()));
  fs::remove_all(carpeta);
  for (const char* sub : {"database", "recursos", "proyectos"}) fs::create_directories(carpeta / sub);
  const fs::path datos = fs::path(SOURCE_DIR) / "data/database";
  for (const char* f : {"web_inicio.html", "librerias.txt"})
    fs::copy_file(datos / f, carpeta / "database" / f);
  fs::create_directories(ARTEFACTOS_DIR);
  const char* const imagenes[] = {"bd_calendario.png", "bd_calendario_editado.png", "inicio.png"};
  for (const char* i : imagenes) fs::remove(fs::path(ARTEFACTOS_DIR) / i);

  const plataforma::ResultadoProceso r = plataforma::EjecutaYEspera(
      "env",
      {"QT_QPA_PLATFORM=xcb", std::string("LSAN_OPTIONS=suppressions=") + SUPRESIONES_LSAN, "xvfb-run", "-a",
       "-s", "-screen 0 1280x800x24", "sh", "-c", "openbox --sm-disable >/dev/null 2>&1 & exec \"$0\" \"$@\"",
       BD_VORLANT, carpeta.string(), ARTEFACTOS_DIR});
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
    EXPECT_GT(colores.size(), 8u) << ruta;
    std::cout << "Screenshot: " << ruta.string() << "\n";
  }
}
