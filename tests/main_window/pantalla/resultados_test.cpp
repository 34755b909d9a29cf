#include <gtest/gtest.h>

#include <filesystem>

#include "en_pantalla.h"

namespace fs = std::filesystem;

// The EnergyPlus export and the results viewer on a real (virtual) display with a window
// manager, driven with mouse clicks and key presses (the program reports each step).
// The screenshots of the surface, the line and the bars stay in the build folder.
TEST(Pantalla, EnergyPlusExportAndResultsWithClicksAndKeys) {
  if (const std::string falta = en_pantalla::Falta(true); !falta.empty()) GTEST_SKIP() << falta;
  const fs::path carpeta = en_pantalla::CarpetaPrograma("vorlant_resultados");
  const fs::path datos = fs::path(SOURCE_DIR) / "data";
  fs::copy_file(datos / "database/Variables_EnergyPlus.xml", carpeta / "database/Variables_EnergyPlus.xml");
  fs::copy_file(datos / "database/Localidades_Zonas.xml", carpeta / "database/Localidades_Zonas.xml");
  fs::copy(datos / "recursos/EPLUS", carpeta / "recursos/EPLUS", fs::copy_options::recursive);
  const std::vector<std::string> imagenes = {"eplus_superficie.png", "eplus_linea.png", "eplus_barras.png"};
  en_pantalla::PreparaCapturas(imagenes);

  const plataforma::ResultadoProceso r =
      en_pantalla::Ejecuta(RESULTADOS_VORLANT, {carpeta.string(), ARTEFACTOS_DIR}, true);
  fs::remove_all(carpeta);
  ASSERT_TRUE(r.iniciado) << r.error;
  EXPECT_EQ(r.codigo, 0) << r.salida;
  std::cout << r.salida;
  en_pantalla::CompruebaCapturas(imagenes, 20);
}
