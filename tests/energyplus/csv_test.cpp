// The EnergyPlus CSV results reader.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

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

// A zero byte in an 8-bit file is not UTF-16: the file is refused for what it is, with
// the line of the byte, wherever it lies. A UTF-16 file without its mark is still told
// by the rhythm of its zero bytes, whatever its letters.
TEST_F(CsvDocument, ZeroBytesAreNamedForWhatTheyAre) {
  const std::string cabecera = "Date/Time,DORMITORIO:Zone Mean Air Temperature [C](Hourly)\n";
  std::string lejos = cabecera;
  for (int i = 0; i < 500; ++i) lejos += " 01/01  01:00:00,21.5\n";  // beyond the first 4 KB
  struct {
    const char* caso;
    std::string texto;
    long linea;
  } casos[] = {
      {"in the header", std::string("Date/Ti\0me,A\n1.5,2.5\n", 20), 1},
      {"in a value", cabecera + " 01/01  01:00:00,2" + std::string(1, '\0') + "1.5\n", 2},
      {"after a UTF-8 mark", "\xEF\xBB\xBF" + cabecera + "\r\n" + std::string(4, '\0'), 3},
      {"far into the file", lejos + std::string(3, '\0'), 502},
  };
  for (const auto& c : casos) {
    CSV_DOCUMENT d;
    const plataforma::Resultado r = d.cargar(Fichero(c.texto));
    EXPECT_FALSE(r.correcto) << c.caso;
    EXPECT_EQ(r.mensaje.find("UTF-16"), std::string::npos) << c.caso << ": " << r.mensaje;
    EXPECT_NE(r.mensaje.find("byte nulo"), std::string::npos) << c.caso << ": " << r.mensaje;
    EXPECT_NE(r.mensaje.find(" " + std::to_string(c.linea) + ":"), std::string::npos)
        << c.caso << ": " << r.mensaje;
    EXPECT_EQ(r.linea, c.linea) << c.caso;
    EXPECT_EQ(d.numero_variables(), 0u) << c.caso;
  }
  // "Año;Señal" in UTF-16 LE without a mark: no letter of it is ASCII-only.
  const std::string utf16("A\0\xF1\0o\0,\0S\0e\0\xF1\0a\0l\0\n\0", 20);
  CSV_DOCUMENT d;
  const plataforma::Resultado r = d.cargar(Fichero(utf16));
  EXPECT_NE(r.mensaje.find("UTF-16"), std::string::npos) << r.mensaje;
}

// Shapes made to exhaust the reader: what it keeps grows with the values the file holds
// (within the file's own size), never with its columns times its rows, and a name of any
// length is read as it is.
TEST_F(CsvDocument, MemoryFollowsTheValuesNotTheShape) {
  std::string lleno_y_vacio;
  for (int i = 0; i < 1000; ++i) lleno_y_vacio += (i ? ",C" : "C") + std::to_string(i);
  lleno_y_vacio += "\n";
  for (int i = 0; i < 1000; ++i) lleno_y_vacio += i ? ",1.5" : "1.5";
  lleno_y_vacio += "\n" + std::string(200000, '\n');
  std::string estrecho = "A\n" + std::string(300000, ',') + "\n";
  for (int i = 0; i < 100000; ++i) estrecho += "2.5\n";
  struct {
    const char* caso;
    std::string texto;
    size_t columnas, valores;
  } casos[] = {
      {"a million empty columns over a million empty lines",
       std::string(1000000, ',') + "\n" + std::string(1000000, '\n'), 1000000, 0},
      {"the first row full, then empty lines", lleno_y_vacio, 1000, 1000},
      {"a row of 300,000 fields under a header of one", estrecho, 1, 100000},
      {"a name of 100,000 characters", std::string(100000, 'N') + "\n1.5\n", 1, 1},
  };
  for (const auto& c : casos) {
    CSV_DOCUMENT d;
    ASSERT_TRUE(d.cargar(Fichero(c.texto))) << c.caso;
    ASSERT_EQ(d.numero_variables(), c.columnas) << c.caso;
    size_t valores = 0, capacidad = 0;
    for (const CSV_VBLE& v : d.variables) {
      valores += v.valores.size();
      capacidad += v.valores.capacity();
    }
    EXPECT_EQ(valores, c.valores) << c.caso;
    // No more room for values than the file has bytes (a value takes two of them at least).
    EXPECT_LE(capacidad, c.texto.size()) << c.caso;
  }
  CSV_DOCUMENT d;
  ASSERT_TRUE(d.cargar(Fichero(std::string(100000, 'N') + "\n")));
  EXPECT_EQ(d.variable(0).nombre, std::string(100000, 'N'));
}

// Memory that runs out while a file is read is a file too large to show: the reader
// says so and the program goes on. (The sanitizers keep address space of their own, so
// the limit is set only without them.)
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST_F(CsvDocument, MemoryThatRunsOutIsAFileTooLarge) {
  std::string texto = "A\n";
  texto.reserve(10u << 20);
  for (int i = 0; i < 5000000; ++i) texto += "1\n";
  const std::string ruta = Fichero(texto);
  texto = std::string();
  EXPECT_EXIT(
      {
        // Room for the file and half its values: their vector cannot grow to all of them.
        long paginas = 0;
        std::FILE* f = std::fopen("/proc/self/statm", "r");
        if (!f || std::fscanf(f, "%ld", &paginas) != 1) std::_Exit(3);
        std::fclose(f);
        struct rlimit limite;
        getrlimit(RLIMIT_AS, &limite);
        limite.rlim_cur = static_cast<rlim_t>(paginas) * ::sysconf(_SC_PAGESIZE) + (30u << 20);
        if (setrlimit(RLIMIT_AS, &limite) != 0) std::_Exit(4);
        CSV_DOCUMENT d;
        const plataforma::Resultado r = d.cargar(ruta);
        std::_Exit(!r.correcto && r.mensaje.find("demasiado grande") != std::string::npos &&
                           d.numero_variables() == 0
                       ? 0
                       : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
#endif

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
