// Building data inside the plans (extended data of "OSTREL", "CAD2QK" and another
// application on every table entry, entity and object) changes nothing Trazor writes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "../dxf_attributes/plano_con_atributos.h"
#include "comun/ficheros.h"

namespace fs = std::filesystem;

namespace {

const auto& LeeArchivo = comun::Lee;

void EscribeArchivo(const fs::path& ruta, const std::string& texto) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << texto;
}

// Runs the example in a program folder of its own, its plans passed through `planos`;
// gives the standard output and every file the run left there, by name.
std::map<std::string, std::string> EjecutaEjemplo(const std::string& nombre,
                                                  std::string (*planos)(const std::string&)) {
  const fs::path carpeta = fs::path(PROGRAM_DIR).parent_path() / "pruebas_trazor" /
                           ("atributos_" + nombre + "_" + std::to_string(::getpid()));
  fs::remove_all(carpeta);
  fs::create_directories(carpeta);
  std::error_code ec;
  fs::create_hard_link(fs::path(PROGRAM_DIR) / "recursos" / "Trazor", carpeta / "Trazor", ec);
  if (ec) fs::copy_file(fs::path(PROGRAM_DIR) / "recursos" / "Trazor", carpeta / "Trazor");
  fs::copy_file(SOURCE_DIR "/data/recursos/vacio.dxf", carpeta / "vacio.dxf");
  fs::create_directories(carpeta / "EPLUS");
  fs::copy_file(SOURCE_DIR "/data/recursos/EPLUS/PLANTILLA.idf", carpeta / "EPLUS" / "PLANTILLA.idf");
  const fs::path ejemplos = SOURCE_DIR "/data/examples";
  fs::copy_file(ejemplos / "CAD_TREL.txt", carpeta / "CAD_TREL.txt");
  for (const char* plano : {"planta_baja.dxf", "planta_primera.dxf"})
    EscribeArchivo(carpeta / plano, planos(LeeArchivo(ejemplos / plano)));
  const std::string orden =
      "cd / && '" + (carpeta / "Trazor").string() + "' > '" + (carpeta / ".salida").string() + "' 2>&1";
  const int estado = std::system(orden.c_str());
  std::map<std::string, std::string> resultado;
  resultado[".codigo"] = std::to_string(WIFEXITED(estado) ? WEXITSTATUS(estado) : -1);
  for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
    const std::string n = fs::relative(e.path(), carpeta).string();
    if (!e.is_regular_file() || n == "Trazor" || n.rfind("planta_", 0) == 0) continue;
    resultado[n] = LeeArchivo(e.path());
  }
  // The run names its control file, in a folder of each run's own.
  std::string& salida = resultado[".salida"];
  for (size_t p; (p = salida.find(carpeta.string())) != std::string::npos;)
    salida.replace(p, carpeta.string().size(), "<carpeta>");
  if (!::testing::Test::HasFailure()) fs::remove_all(carpeta);
  return resultado;
}

std::string TalCual(const std::string& texto) { return texto; }

TEST(AtributosDxf, TrazorIgualConYSinDatosDeEdificio) {
  const auto sin = EjecutaEjemplo("sin", TalCual);
  const auto con = EjecutaEjemplo("con", atributos::ConAtributos);
  EXPECT_EQ(sin.at(".codigo"), "0") << sin.at(".salida");
  EXPECT_TRUE(sin.count("Ejemplo.dxf"));
  ASSERT_EQ(sin.size(), con.size());
  EXPECT_GE(sin.size(), 4u);  // output, log, results DXF, project XML, ...
  for (const auto& [nombre, texto] : sin) {
    SCOPED_TRACE(nombre);
    ASSERT_TRUE(con.count(nombre));
    EXPECT_TRUE(con.at(nombre) == texto);
  }
}

}  // namespace
