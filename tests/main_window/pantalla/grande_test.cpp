#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Before any Qt header: the DXF library under it names a member `slots`.
#include "proyecto_grande.h"

#include "en_pantalla.h"

namespace fs = std::filesystem;

namespace {

// Elements of the tag in the project file.
int Cuenta(const std::string& texto, const std::string& etiqueta) {
  int n = 0;
  const std::string marca = "<" + etiqueta + " ";
  for (size_t p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p + 1)) ++n;
  return n;
}

}  // namespace

// A building of 20 storeys of 91 rooms made by Trazor from generated plans, opened in
// Vorlant on a (virtual) display: the tree holds every storey, space, wall and opening of
// the file, under the building's node.
TEST(Pantalla, ProyectoGrandeAbiertoConSuArbol) {
  if (const std::string falta = en_pantalla::Falta(false); !falta.empty()) GTEST_SKIP() << falta;
  const fs::path carpeta = fs::temp_directory_path() / ("vorlant_grande_" + std::to_string(::getpid()));
  const std::string xml = proyecto_grande::Genera(
      carpeta / "edificio", 20, 13, 7, PROGRAM_DIR "/recursos/Trazor", SOURCE_DIR "/data/recursos/vacio.dxf");
  ASSERT_FALSE(xml.empty()) << "Trazor did not make the project in " << carpeta;
  std::ifstream f(xml, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string texto = s.str();
  const int esperados = Cuenta(texto, "PLANTA") + Cuenta(texto, "LOCAL") + Cuenta(texto, "CERRAMIENTO") +
                        Cuenta(texto, "HUECO");
  ASSERT_EQ(Cuenta(texto, "LOCAL"), 20 * 91);

  for (const char* sub : {"database", "recursos", "proyectos"})
    fs::create_directories(carpeta / "programa" / sub);
  en_pantalla::PreparaCapturas({"vorlant_proyecto_grande.png"});
  const std::string imagen = std::string(ARTEFACTOS_DIR) + "/vorlant_proyecto_grande.png";
  const plataforma::ResultadoProceso r =
      en_pantalla::Ejecuta(GRANDE_VORLANT, {(carpeta / "programa").string(), xml, imagen}, false);
  fs::remove_all(carpeta);
  ASSERT_TRUE(r.iniciado) << r.error;
  ASSERT_EQ(r.codigo, 0) << r.salida;
  const size_t p = r.salida.find("nodos=");
  ASSERT_NE(p, std::string::npos) << r.salida;
  int nodos = 0, edificio = 0;
  ASSERT_EQ(std::sscanf(r.salida.c_str() + p, "nodos=%d edificio=%d", &nodos, &edificio), 2) << r.salida;
  EXPECT_EQ(edificio, esperados) << r.salida;
  EXPECT_GT(nodos, edificio) << r.salida;  // the building's own node at least
  std::cout << r.salida.substr(p) << "Screenshot: " << imagen << "\n";
}
