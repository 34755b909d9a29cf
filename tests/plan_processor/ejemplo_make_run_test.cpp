// The README's first command run again: the example's script (data/examples/run-example,
// what "make run" runs after the build) on a program folder of the test's own. It says what
// Trazor found by room name; run again it replaces the example's project only while it is
// as the last run left it, and once the user saved it, it keeps it and every other file of
// its folder, says so and how to start afresh, and ends well.
#include "../ejemplo_trazor.h"

#include "comun/ficheros.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

using comun::Escribe;
using comun::Lee;

class MakeRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    programa = fs::path(PROGRAM_DIR).parent_path() / "pruebas_trazor" /
               (std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(programa);
    fs::create_directories(programa / "proyectos");
    if (!PreparaCarpetaTrazor(programa / "recursos")) GTEST_SKIP() << "Trazor is not built";
    proyecto = programa / "proyectos" / "Ejemplo";
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(programa);
  }

  // Runs the script to its end; gives its exit code, and what it printed in `salida`.
  int Ejecuta() {
    const fs::path impreso = programa / "salida.txt";
    const std::string orden = "'" SOURCE_DIR "/data/examples/run-example' '" + programa.string() + "' > '" +
                              impreso.string() + "' 2>&1";
    const int estado = std::system(orden.c_str());
    salida = Lee(impreso.string());
    fs::remove(impreso);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  }

  // Every file of the project folder with what it holds.
  std::map<std::string, std::string> Carpeta() const {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::directory_iterator(proyecto))
      r[e.path().filename().string()] = Lee(e.path().string());
    return r;
  }

  fs::path programa, proyecto;
  std::string salida;
};

TEST_F(MakeRun, DeNuevoConservaElProyectoGuardadoYCuantoHayEnSuCarpeta) {
  ASSERT_EQ(Ejecuta(), 0) << salida;
  const std::string xml = (proyecto / "Ejemplo.xml").string();
  ASSERT_TRUE(fs::exists(xml)) << salida;
  // What was found, by the rooms' names.
  for (const char* sala : {"SALON ", "COCINA ", "DORMITORIO[[1]] ", "ESTUDIO "})
    EXPECT_NE(salida.find("    " + std::string(sala)), std::string::npos) << sala << "\n" << salida;
  EXPECT_EQ(salida.find("space 1"), std::string::npos) << salida;

  // Run again untouched: the run's own project is made again, nothing else goes.
  Escribe((proyecto / "Ejemplo_EPLUS9.0.csv").string(), "Date/Time,Zone\n");
  ASSERT_EQ(Ejecuta(), 0) << salida;
  EXPECT_TRUE(fs::exists(proyecto / "Ejemplo_EPLUS9.0.csv"));
  EXPECT_NE(salida.find("Building found:"), std::string::npos) << salida;

  // The user saved an edit, and a copy under another name: everything stays as it is.
  std::string guardado = Lee(xml);
  const size_t salon = guardado.find("name=\"SALON\"");
  ASSERT_NE(salon, std::string::npos);
  guardado.replace(salon, 12, "name=\"SALON GRANDE\"");
  Escribe(xml, guardado);
  Escribe((proyecto / "Ejemplo_mio.xml").string(), guardado);
  const std::map<std::string, std::string> antes = Carpeta();
  ASSERT_EQ(Ejecuta(), 0) << salida;
  EXPECT_EQ(Carpeta(), antes);
  EXPECT_NE(salida.find("Your project " + xml), std::string::npos) << salida;
  EXPECT_NE(
      salida.find("To start afresh from the example plans, move the folder " + proyecto.string() + " away"),
      std::string::npos)
      << salida;
  EXPECT_EQ(salida.find("Building found:"), std::string::npos) << salida;

  // A control file of that name that is not the script's own is left as it is too.
  Escribe((proyecto / "CAD_TREL.txt").string(), "PLANTA\nmio.dxf,0\n");
  const std::map<std::string, std::string> con_el_suyo = Carpeta();
  EXPECT_EQ(Ejecuta(), 1) << salida;
  EXPECT_EQ(Carpeta(), con_el_suyo);
  EXPECT_NE(salida.find("is not the control file make run writes"), std::string::npos) << salida;
}

}  // namespace
