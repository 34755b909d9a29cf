// The project read's usual way against its exact way (XML2OBJ::Modo::EXACTA, no shortcut
// and nothing remembered): the files the tree holds (fixtures, the fuzz seeds of the
// project file, the program's catalogues and templates), the outside samples (the XML
// files, and the projects Trazor makes of the sample floor plans) and buildings made as the
// benchmarks make them must give the same project both ways: every element, every
// variable, ids, references, the file saved.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "XML2OBJ.h"
#include "XML_PROYECTO.h"
#include "comun/ficheros.h"
#include "comun/lectura_diferida.h"
#include "planos_generados.h"
#include "proyecto_grande.h"

namespace {

namespace fs = std::filesystem;

fs::path Carpeta(const std::string& nombre) {
  const fs::path c =
      fs::temp_directory_path() / ("lectura_exacta_" + nombre + "_" + std::to_string(::getpid()));
  fs::create_directories(c);
  return c;
}

// Every XML file (".xml", ".ctehexml") under the folders, in a fixed order.
std::vector<fs::path> Ficheros(const std::vector<fs::path>& carpetas) {
  std::vector<fs::path> r;
  for (const fs::path& c : carpetas)
    for (const auto& e : fs::recursive_directory_iterator(c))
      if (e.is_regular_file() && (e.path().extension() == ".xml" || e.path().extension() == ".ctehexml"))
        r.push_back(e.path());
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace

TEST(LecturaExacta, FicherosDelArbol) {
  const fs::path fuente(SOURCE_DIR);
  const std::vector<fs::path> ficheros =
      Ficheros({fuente / "tests" / "fixtures", fuente / "fuzz" / "seeds" / "proyecto",
                fuente / "fuzz" / "seeds" / "xml", fuente / "data" / "database"});
  ASSERT_GT(ficheros.size(), 10u);
  const fs::path carpeta = Carpeta("arbol");
  size_t diferidos = 0;
  for (const fs::path& f : ficheros) {
    const comun::LECTURA_DIFERIDA r = comun::ComparaLecturaDiferida(f.string(), carpeta);
    EXPECT_EQ(r.diferencia, "") << f;
    diferidos += r.diferidos;
  }
  // The usual way took its shortcuts somewhere.
  EXPECT_GT(diferidos, 0u);
  fs::remove_all(carpeta);
}

// Buildings as bench_lectura makes them (grid plans through Trazor), at small sizes: one
// storey, and a few of a few rooms, so that walls pair up between storeys.
TEST(LecturaExacta, ProyectosDelBanco) {
  const std::string trazor = PROGRAM_DIR "/recursos/Trazor";
  if (!fs::exists(trazor)) GTEST_SKIP() << trazor << " is missing";
  const fs::path carpeta = Carpeta("banco");
  struct Tamano {
    int plantas, nx, ny;
  };
  for (const Tamano t : {Tamano{1, 13, 7}, Tamano{3, 4, 3}}) {
    const fs::path sitio = carpeta / (std::to_string(t.plantas) + "_" + std::to_string(t.nx));
    const std::string xml =
        proyecto_grande::Genera(sitio, t.plantas, t.nx, t.ny, trazor, SOURCE_DIR "/data/recursos/vacio.dxf");
    ASSERT_FALSE(xml.empty()) << "Trazor did not make the project in " << sitio;
    const comun::LECTURA_DIFERIDA r = comun::ComparaLecturaDiferida(xml, sitio);
    EXPECT_EQ(r.diferencia, "") << xml;
    EXPECT_GT(r.diferidos, 0u) << xml;
  }
  fs::remove_all(carpeta);
}

// The outside samples: their XML files (none a project of this program: both ways refuse
// them alike), and the projects Trazor makes of the sample floor plans, one storey each:
// the two smaller ones, as the exact read's time grows with the square of the file.
TEST(LecturaExacta, Muestras) {
  if (!fs::is_directory(SAMPLES_DIR)) GTEST_SKIP() << SAMPLES_DIR << " is missing";
  const fs::path carpeta = Carpeta("muestras");
  for (const fs::path& f : Ficheros({SAMPLES_DIR})) {
    const comun::LECTURA_DIFERIDA r = comun::ComparaLecturaDiferida(f.string(), carpeta);
    EXPECT_EQ(r.diferencia, "") << f;
  }
  const std::string trazor = PROGRAM_DIR "/recursos/Trazor";
  if (!fs::exists(trazor)) GTEST_SKIP() << trazor << " is missing";
  if (!fs::is_directory(CARPETA_PLANOS_REALES)) GTEST_SKIP() << CARPETA_PLANOS_REALES << " is missing";
  for (const PLANO_REAL& plano : {PLANOS_REALES[1], PLANOS_REALES[3]}) {
    const fs::path sitio = carpeta / plano.archivo;
    fs::create_directories(sitio);
    const std::string fuente = comun::Lee(fs::path(CARPETA_PLANOS_REALES) / plano.archivo);
    ASSERT_FALSE(fuente.empty()) << plano.archivo;
    ASSERT_TRUE(
        plataforma::EscribeFicheroAtomico(sitio / "p0.dxf", RenombraCapa(fuente, plano.capa, "LIDER")));
    ASSERT_TRUE(plataforma::EscribeFicheroAtomico(
        sitio / "CAD_TREL.txt",
        "PLANTA\np0.dxf,0\nALTURA_ULTIMA_PLANTA,3\nOUT_FILE,Resultado.dxf\nESCRIBE_VORLANT,proyecto.xml\n"));
    const std::string xml =
        proyecto_grande::EjecutaTrazor(sitio, trazor, SOURCE_DIR "/data/recursos/vacio.dxf");
    ASSERT_FALSE(xml.empty()) << "Trazor did not make the project of " << plano.archivo;
    const comun::LECTURA_DIFERIDA r = comun::ComparaLecturaDiferida(xml, sitio);
    EXPECT_EQ(r.diferencia, "") << plano.archivo;
    EXPECT_GT(r.diferidos, 0u) << plano.archivo;
  }
  fs::remove_all(carpeta);
}

// Values the usual read filters before it reads them (texts that are not numbers,
// infinities, numbers too large for a double, coordinates beyond any building), met in
// place of a vertex coordinate and of a storey's height: both ways still agree, refusing
// the file alike or reading the same project.
TEST(LecturaExacta, ValoresQueLaLecturaUsualFiltra) {
  const std::string trazor = PROGRAM_DIR "/recursos/Trazor";
  if (!fs::exists(trazor)) GTEST_SKIP() << trazor << " is missing";
  const fs::path carpeta = Carpeta("filtrados");
  const std::string xml =
      proyecto_grande::Genera(carpeta / "base", 1, 2, 2, trazor, SOURCE_DIR "/data/recursos/vacio.dxf");
  ASSERT_FALSE(xml.empty()) << "Trazor did not make the project in " << carpeta;
  const std::string texto = comun::Lee(xml);
  // Where the value of an element's attribute lies in the text (its first element).
  auto sitio = [&texto](const std::string& elemento, const std::string& atributo) {
    const size_t e = texto.find("<" + elemento + " ");
    const size_t a = e == std::string::npos ? e : texto.find(" " + atributo + "=\"", e);
    if (a == std::string::npos) return std::pair<size_t, size_t>{0, 0};
    const size_t desde = a + atributo.size() + 3;
    return std::pair<size_t, size_t>{desde, texto.find('"', desde) - desde};
  };
  const std::pair<std::string, std::pair<size_t, size_t>> sitios[] = {
      {"POLYGON x_0", sitio("POLYGON", "x_0")},
      {"POLYGON y_1", sitio("POLYGON", "y_1")},
      {"PLANTA altura", sitio("PLANTA", "altura")},
  };
  for (const auto& [que, donde] : sitios) ASSERT_GT(donde.second, 0u) << que << " not in " << xml;
  const char* valores[] = {"nan",
                           "NaN",
                           "inf",
                           "-inf",
                           "1e999",
                           "-1e999",
                           "1e12",
                           "1.5e12",
                           "-2000000000000.25",
                           "1000000000000000000000"};
  for (const auto& [que, donde] : sitios)
    for (const char* valor : valores) {
      std::string variante = texto;
      variante.replace(donde.first, donde.second, valor);
      const fs::path ruta = carpeta / "variante.xml";
      ASSERT_TRUE(plataforma::EscribeFicheroAtomico(ruta.string(), variante));
      const comun::LECTURA_DIFERIDA r = comun::ComparaLecturaDiferida(ruta.string(), carpeta);
      EXPECT_EQ(r.diferencia, "") << que << " = " << valor;
    }
  fs::remove_all(carpeta);
}
