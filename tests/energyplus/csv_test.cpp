// The EnergyPlus CSV results reader.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

#include <unistd.h>

#include "CSV_DOCUMENT.h"
#include "os/files.h"

namespace fs = std::filesystem;

namespace {

const fs::path CARPETA = fs::temp_directory_path() / ("vorlant_csv_" + std::to_string(::getpid()));

std::string Fichero(const std::string& contenido) {
  static int n = 0;
  fs::create_directories(CARPETA);
  const fs::path p = CARPETA / (std::to_string(++n) + ".csv");
  EXPECT_TRUE(plataforma::EscribeFicheroAtomico(p.string(), contenido));
  return p.string();
}

// The files of each test go with it.
class CsvDocument : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(CARPETA); }
};

struct Columna {
  const char* nombre;
  std::vector<double> valores;
};

TEST_F(CsvDocument, Casos) {
  struct {
    const char* caso;
    const char* texto;
    std::vector<Columna> columnas;
  } casos[] = {
      {"a date reads as its leading number",
       "Date/Time,A,B\n 01/01  01:00:00,21.5,0.25\n",
       {{"Date/Time", {1}}, {"A", {21.5}}, {"B", {0.25}}}},
      {"empty fields add nothing", "A,B,C\n,,3.5\n1.5,,4\n", {{"A", {1.5}}, {"B", {}}, {"C", {3.5, 4}}}},
      {"one-character values are kept", "A,B\n7,7.0\n-,x\n", {{"A", {7, 0}}, {"B", {7, 0}}}},
      {"fields beyond the header are ignored",
       "A,B,C\n1.0,2.0,3.0,4.0\n",
       {{"A", {1}}, {"B", {2}}, {"C", {3}}}},
      {"header only", "A,B\n", {{"A", {}}, {"B", {}}}},
      {"Windows line ends and a last line without one",
       "A,B\r\n1.5,2.5\r\n3.5,4.5",
       {{"A", {1.5, 3.5}}, {"B", {2.5, 4.5}}}},
      {"a comma at the end of a line starts no field", "A,B,\n1.5,2.5,\n", {{"A", {1.5}}, {"B", {2.5}}}},
      {"empty lines have no fields", "A\n\n2.5\n\n", {{"A", {2.5}}}},
      {"exponents and signs", "A\n-1.5E+02\n 3e-3\n", {{"A", {-150, 0.003}}}},
      {"empty file", "", {}},
      // A file cut short reads as far as it goes: the cut cannot be told from a last line
      // without its line end, and the columns keep the values they were given.
      {"cut inside the header", "Date/Time,ZONA:Zone Me", {{"Date/Time", {}}, {"ZONA:Zone Me", {}}}},
      {"cut inside a row", "A,B,C\n1,2,3\n4,5", {{"A", {1, 4}}, {"B", {2, 5}}, {"C", {3}}}},
      {"cut inside a number", "A\n1.5\n2.5e", {{"A", {1.5, 2.5}}}},
      // What other programs leave in the file.
      {"a UTF-8 byte-order mark is no part of the first name",
       "\xEF\xBB\xBF"
       "Date/Time,A\n x,1.5\n",
       {{"Date/Time", {0}}, {"A", {1.5}}}},
      {"names of a UTF-8 file are taken into the program's letters",
       "\xEF\xBB\xBF"
       "Cal\xC3\xA9"
       "facci\xC3\xB3n\n1.5\n",
       {{"Cal\xE9"
         "facci\xF3n",
         {1.5}}}},
      {"lone CR line ends", "A,B\r1.5,2.5\r3.5,4.5\r", {{"A", {1.5, 3.5}}, {"B", {2.5, 4.5}}}},
      {"quoted fields keep their commas",
       "\"Date/Time\",\"ZONA, 1:T [C](Hourly)\",\"a \"\"b\"\"\"\n\"01/01, 01:00\",21.5,\"3.5\"\n",
       {{"Date/Time", {1}}, {"ZONA, 1:T [C](Hourly)", {21.5}}, {"a \"b\"", {3.5}}}},
  };
  for (const auto& c : casos) {
    CSV_DOCUMENT d;
    ASSERT_TRUE(d.cargar(Fichero(c.texto))) << c.caso;
    ASSERT_EQ(d.numero_variables(), c.columnas.size()) << c.caso;
    for (size_t i = 0; i < c.columnas.size(); ++i) {
      EXPECT_EQ(d.variable(i).nombre, c.columnas[i].nombre) << c.caso;
      EXPECT_EQ(d.variable(i).valores, c.columnas[i].valores) << c.caso << ", column " << i;
    }
  }
}

// Rows with fewer fields than the header shift the columns' values against the hours:
// they are named, by their line; a row ending in a comma has its empty last field, as
// EnergyPlus writes a monthly column on the hours between months.
TEST_F(CsvDocument, ShortRowsAreNamed) {
  CSV_DOCUMENT d;
  ASSERT_TRUE(d.cargar(Fichero("T,A,M\n1,20.5,\n2,21.5,900\n3\n\n4,22.5\n5,23.5,\n")));
  EXPECT_EQ(d.filas_cortas, (std::vector<long>{4, 6}));
  EXPECT_EQ(d.numero_filas_cortas, 2u);
  EXPECT_EQ(d.aviso_filas_cortas().rfind("Las filas 4 y 6 del archivo", 0), 0u) << d.aviso_filas_cortas();

  std::string muchas = "A,B\n";
  for (int i = 0; i < 25; ++i) muchas += "1.5\n";
  ASSERT_TRUE(d.cargar(Fichero(muchas)));
  EXPECT_EQ(d.numero_filas_cortas, 25u);
  EXPECT_EQ(d.filas_cortas.size(), CSV_DOCUMENT::MAX_FILAS_CORTAS);
  EXPECT_NE(d.aviso_filas_cortas().find("2, 3, 4, 5, 6, 7, 8, 9, 10, 11 y 15 m"), std::string::npos)
      << d.aviso_filas_cortas();

  ASSERT_TRUE(d.cargar(Fichero("A,B\n1.5,2.5\n")));
  EXPECT_EQ(d.aviso_filas_cortas(), "");
}

// A UTF-16 file (with its mark or without) is refused by name, not read as garbage.
TEST_F(CsvDocument, Utf16IsRefused) {
  const std::string sin_marca("D\0a\0t\0e\0,\0A\0\n\0", 14);
  for (const std::string& texto :
       {std::string("\xFF\xFE") + sin_marca, std::string("\xFE\xFF") + sin_marca, sin_marca}) {
    CSV_DOCUMENT d;
    const plataforma::Resultado r = d.cargar(Fichero(texto));
    EXPECT_FALSE(r.correcto);
    EXPECT_NE(r.mensaje.find("UTF-16"), std::string::npos) << r.mensaje;
    EXPECT_EQ(d.numero_variables(), 0u);
  }
}

TEST_F(CsvDocument, ColumnaPorNombre) {
  CSV_DOCUMENT d;
  ASSERT_TRUE(
      d.cargar(Fichero("Date/Time,ZONA:Zone Mean Air Temperature [C](Hourly),A,A\n x,20.5,1.5,2.5\n")));
  EXPECT_EQ(d.obtener_variable("ZONA:Zone Mean Air Temperature [C](Hourly)").valores,
            std::vector<double>{20.5});
  EXPECT_EQ(d.obtener_variable("A").valores, std::vector<double>{1.5});  // the first of the name
  const CSV_VBLE ninguna = d.obtener_variable("zona:zone mean air temperature [C](Hourly)");
  EXPECT_EQ(ninguna.nombre, "");
  EXPECT_TRUE(ninguna.valores.empty());
}

TEST_F(CsvDocument, FicheroQueNoSeLee) {
  CSV_DOCUMENT d;
  ASSERT_TRUE(d.cargar(Fichero("A\n1.5\n")));
  testing::internal::CaptureStdout();
  const plataforma::Resultado r = d.cargar("/no/existe/eplusout.csv");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot open file.\n");
  EXPECT_FALSE(r.correcto);
  EXPECT_EQ(r.mensaje, "Cannot open file.");
  EXPECT_EQ(r.linea, 0);
  EXPECT_EQ(d.numero_variables(), 0u);
}

// Numbers are read with '.' whatever the user's locale says.
TEST_F(CsvDocument, NumerosEnLocaleC) {
  const std::string antes = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "es_ES.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  CSV_DOCUMENT d;
  const bool leido = d.cargar(Fichero("A\n21.5\n")).correcto;
  std::setlocale(LC_NUMERIC, antes.c_str());
  ASSERT_TRUE(leido);
  EXPECT_EQ(d.variable(0).valores, std::vector<double>{21.5});
}

TEST_F(CsvDocument, ComaAPunto) {
  char texto[] = "1,5;2,25";
  EXPECT_STREQ(coma_a_punto(texto), "1.5;2.25");
  EXPECT_EQ(coma_a_punto(nullptr), nullptr);
}

}  // namespace
