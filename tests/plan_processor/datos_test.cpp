// The template "vacio.dxf" and the example building: their structure, an outside reader's
// audit, and the example generator's output matching the committed files.
#include "opciones_proceso.h"
#include "comun/ficheros.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

const std::string PYTHON = "/usr/bin/python3";
const std::string RECURSOS = SOURCE_DIR "/data/recursos";
const std::string EJEMPLOS = SOURCE_DIR "/data/examples";

using Pares = std::vector<std::pair<int, std::string>>;

using comun::Lee;

// Reads the file as alternating lines, a group code then its value, and stops at the first code
// left without a value; a code line that is not a number makes std::stoi throw.
Pares LeePares(const std::string& ruta) {
  std::istringstream f(Lee(ruta));
  Pares pares;
  std::string codigo, valor;
  while (std::getline(f, codigo) && std::getline(f, valor)) pares.emplace_back(std::stoi(codigo), valor);
  return pares;
}

// Index of the pair (codigo, valor) from `desde` on, or -1.
int Busca(const Pares& p, int codigo, const std::string& valor, int desde = 0) {
  // A start of -1, as a failed outer Busca gives, becomes a huge size_t, so the loop never runs
  // and the result is -1 again; nested searches therefore fail through without a separate check.
  for (size_t i = desde; i < p.size(); ++i)
    if (p[i].first == codigo && p[i].second == valor) return static_cast<int>(i);
  return -1;
}

// Runs a command; gives its exit code and standard output.
int Ejecuta(const std::string& orden, std::string& salida) {
  salida.clear();
  // Standard error is joined to the output so that a failing script's messages reach the test's
  // failure text.
  FILE* f = popen((orden + " 2>&1").c_str(), "r");
  if (!f) return -1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) salida.append(buf, n);
  // pclose gives a wait status; a child that did not exit normally, such as one ended by a signal,
  // is reported as -1, like a failed popen.
  int estado = pclose(f);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// Audits the files with ezdxf; skips the test when it is not installed.
#define AUDITA_CON_EZDXF(ficheros)                                                                    \
  do {                                                                                                \
    if (!std::filesystem::exists(PYTHON)) GTEST_SKIP() << PYTHON << " is missing";                    \
    std::string salida;                                                                               \
    int estado =                                                                                      \
        Ejecuta(PYTHON + " " SOURCE_DIR "/tests/plan_processor/audita_dxf.py " + (ficheros), salida); \
    if (estado == 3) GTEST_SKIP() << "ezdxf is not installed for " << PYTHON;                         \
    EXPECT_EQ(estado, 0) << salida;                                                                   \
    std::istringstream lineas(salida);                                                                \
    std::string linea;                                                                                \
    while (std::getline(lineas, linea))                                                               \
      if (!linea.empty() && linea[0] != ' ') {                                                        \
        EXPECT_EQ(linea[0], '0') << salida;                                                           \
      }                                                                                               \
  } while (0)

TEST(Plantilla, TieneLoQueLaEjecucionNecesita) {
  Pares p = LeePares(RECURSOS + "/vacio.dxf");
  ASSERT_FALSE(p.empty());
  // A header variable's name is held in a code 9 pair and its value in the pair right after it.
  int acadver = Busca(p, 9, "$ACADVER");
  ASSERT_GE(acadver, 0);
  EXPECT_EQ(p[acadver + 1], (std::pair<int, std::string>{1, "AC1015"}));
  int semilla = Busca(p, 9, "$HANDSEED");
  ASSERT_GE(semilla, 0);
  EXPECT_EQ(p[semilla + 1].first, 5);

  // Every handle is below the seed and none repeats: new handles cannot collide.
  unsigned long seed = std::stoul(p[semilla + 1].second, nullptr, 16), mayor = 0;
  std::vector<unsigned long> vistos;
  for (size_t i = 0; i < p.size(); ++i)
    if ((p[i].first == 5 || p[i].first == 105) && static_cast<int>(i) != semilla + 1) {
      const std::string& v = p[i].second;
      unsigned long h = std::stoul(v, nullptr, 16);
      EXPECT_EQ(std::count(vistos.begin(), vistos.end(), h), 0) << v;
      vistos.push_back(h);
      mayor = std::max(mayor, h);
    }
  EXPECT_EQ(seed, mayor + 1);

  // The LAYER table is searched only after TABLES, so a LAYER word elsewhere is not matched.
  int capas = Busca(p, 2, "LAYER", Busca(p, 2, "TABLES"));
  ASSERT_GE(capas, 0);
  // Layer "0" must be an entry of that table, so it must come after the table's first entry and
  // before its ENDTAB.
  int capa0 = Busca(p, 2, "0", Busca(p, 0, "LAYER", capas));
  EXPECT_TRUE(capa0 > capas && capa0 < Busca(p, 0, "ENDTAB", capas));
  int appid = Busca(p, 2, "APPID");
  ASSERT_GE(appid, 0);
  int finAppid = Busca(p, 0, "ENDTAB", appid);
  // Each application id must lie between the APPID table's start and its end.
  for (const char* app : {"ACAD", "OSTREL"}) {
    int i = Busca(p, 2, app, appid);
    EXPECT_TRUE(i > appid && i < finAppid) << app;
  }
  EXPECT_GE(Busca(p, 2, "*Model_Space", Busca(p, 2, "BLOCK_RECORD")), 0);
  EXPECT_GE(Busca(p, 2, "*Paper_Space", Busca(p, 2, "BLOCKS")), 0);

  // OBJECTS begins with the root dictionary, and it holds "ACAD_GROUP".
  int objetos = Busca(p, 2, "OBJECTS");
  ASSERT_GE(objetos, 0);
  EXPECT_EQ(p[objetos + 1], (std::pair<int, std::string>{0, "DICTIONARY"}));
  // The next DICTIONARY after the root's own bounds the root's entries, so ACAD_GROUP must fall
  // before it.
  int raizFin = Busca(p, 0, "DICTIONARY", objetos + 2);
  int grupo = Busca(p, 3, "ACAD_GROUP", objetos);
  EXPECT_TRUE(grupo > objetos && grupo < raizFin);
  EXPECT_EQ(p[grupo + 1].first, 350);
  EXPECT_EQ(p.back(), (std::pair<int, std::string>{0, "EOF"}));
}

// Through the macro, the audit script must exit with 0, and every output line not indented by a
// space must begin with '0'; exit code 3 skips the test.
TEST(Plantilla, EzdxfLaAbreSinErrores) { AUDITA_CON_EZDXF(RECURSOS + "/vacio.dxf"); }

TEST(Ejemplo, PlanosAbrenSinErrores) {
  AUDITA_CON_EZDXF(EJEMPLOS + "/planta_baja.dxf " + EJEMPLOS + "/planta_primera.dxf");
}

TEST(Ejemplo, GeneradorReproduceLosFicheros) {
  if (!std::filesystem::exists(PYTHON)) GTEST_SKIP() << PYTHON << " is missing";
  // The process id in the folder name keeps concurrent runs from writing into the same folder.
  auto carpeta = std::filesystem::temp_directory_path() / ("trazor_ejemplo_" + std::to_string(::getpid()));
  std::string salida;
  // If the generator fails, the ASSERT returns early and the folder is left behind for inspection.
  ASSERT_EQ(Ejecuta(PYTHON + " " + EJEMPLOS + "/genera_ejemplo.py " + carpeta.string(), salida), 0) << salida;
  for (const char* f : {"planta_baja.dxf", "planta_primera.dxf", "CAD_TREL.txt"})
    EXPECT_TRUE(Lee((carpeta / f).string()) == Lee(EJEMPLOS + "/" + f))
        << f << " is stale: run data/examples/genera_ejemplo.py";
  // Reached even when a comparison failed, since EXPECT does not stop the test.
  std::filesystem::remove_all(carpeta);
}

TEST(Ejemplo, ArchivoControlEnLaFormaDeVorlant) {
  OPCIONES_PROCESO o;
  // The example control file names two plans at levels 0 and 3, with the unified text and
  // EnergyPlus geometry asked for and spaces left unjoined.
  ASSERT_TRUE(LeeArchivoControl(Lee(EJEMPLOS + "/CAD_TREL.txt"), o));
  EXPECT_EQ(o.archivos, (std::vector<std::string>{"planta_baja.dxf", "planta_primera.dxf"}));
  EXPECT_EQ(o.cotas, (std::vector<double>{0, 3}));
  EXPECT_EQ(o.archivoSalida, "Ejemplo.dxf");
  EXPECT_EQ(o.rutaVorlant, "Ejemplo.xml");
  EXPECT_TRUE(o.escribeVorlant && o.geometriaEplus && o.escribeRegistro);
  EXPECT_FALSE(o.unirEspacios);
}

}  // namespace
