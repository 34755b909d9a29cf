/*
 * Tests the process functions of `os/procesos.h` against real programs and small shell scripts.
 * `EjecutaYEspera` runs a program and waits for it, reporting start, exit code or signal, the
 * output and any start error, and can call back with the output so far. `LanzaSinEsperar` and
 * `AbreConProgramaAsociado` start a program without waiting and return a `Resultado`.
 * `CarpetaEjecutable` and `BuscaPrograma` locate files. The detached tests build a
 * `comun::PROCESOS_LANZADOS` before launching and call its `Espera` before reading what the
 * program wrote.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "comun/ficheros.h"
#include "comun/procesos_lanzados.h"
#include "os/procesos.h"

using namespace plataforma;
namespace fs = std::filesystem;

namespace {

// The pid keeps folders of runs at the same time apart, and emptying first drops what an earlier
// run with the same pid left.
fs::path CarpetaTemporal(const std::string& nombre) {
  fs::path p = fs::temp_directory_path() / ("vorlant_procesos_" + nombre + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

void Guion(const fs::path& ruta, const std::string& cuerpo) {
  // The default replace option sets the permissions to exactly owner_all, so the script is
  // executable by its owner.
  std::ofstream(ruta) << "#!/bin/sh\n" << cuerpo << "\n";
  fs::permissions(ruta, fs::perms::owner_all);
}

}  // namespace

TEST(Procesos, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
  // A shell would split "a b", run "rm", expand "$HOME" and glob "*". The printf format "%s|"
  // prints each argument back exactly as given, so the output proves no shell touched them.
  const ResultadoProceso r = EjecutaYEspera("printf", {"%s|", "a b", "; rm -rf x", "$HOME", "*"});
  ASSERT_TRUE(r.iniciado) << r.error;
  EXPECT_TRUE(r.terminado);
  EXPECT_EQ(r.codigo, 0);
  EXPECT_EQ(r.salida, "a b|; rm -rf x|$HOME|*|");
}

// A window waiting for a program is called back with the output so far.
TEST(Procesos, WaitingCallsBackWithTheOutputSoFar) {
  std::vector<std::string> vistas;
  // The callback gets the whole output so far on each call, not a piece of it, so its last call
  // equals the final output.
  const ResultadoProceso r = EjecutaYEspera(
      "printf", {"uno\ndos\n"}, "", [&vistas](const std::string& salida) { vistas.push_back(salida); });
  ASSERT_TRUE(r.iniciado) << r.error;
  EXPECT_EQ(r.salida, "uno\ndos\n");
  ASSERT_FALSE(vistas.empty());
  EXPECT_EQ(vistas.back(), r.salida);
}

TEST(Procesos, RunsInTheGivenFolderAndReportsStatusAndBothStreams) {
  const fs::path dir = CarpetaTemporal("carpeta");
  Guion(dir / "prog.sh", "pwd; echo aviso >&2; exit 3");
  const ResultadoProceso r = EjecutaYEspera((dir / "prog.sh").string(), {}, dir.string());
  ASSERT_TRUE(r.iniciado) << r.error;
  EXPECT_TRUE(r.terminado);
  EXPECT_EQ(r.codigo, 3);
  // What the script wrote to stderr follows what it wrote to stdout, in one text. The folder is
  // compared in canonical form, as pwd prints it.
  EXPECT_EQ(r.salida, fs::canonical(dir).string() + "\naviso\n");

  // The shell kills itself with signal 9, so the result has not terminado and the signal is 9.
  const ResultadoProceso s = EjecutaYEspera("sh", {"-c", "kill -9 $$"});
  ASSERT_TRUE(s.iniciado);
  EXPECT_FALSE(s.terminado);
  EXPECT_EQ(s.senal, 9);

  // A program path with Windows separators is the same path.
  std::string windows = (dir / "prog.sh").string();
  for (char& c : windows)
    if (c == '/') c = '\\';
  EXPECT_EQ(EjecutaYEspera(windows, {}, dir.string()).codigo, 3);
  fs::remove_all(dir);
}

TEST(Procesos, FailuresToStartAreReportedNotRun) {
  const fs::path dir = CarpetaTemporal("fallos");
  // Written without execute permission, it must fail with the same message as a program that does
  // not exist.
  std::ofstream(dir / "no_ejecutable") << "#!/bin/sh\necho hola\n";
  struct Caso {
    std::string programa, carpeta, contiene;
  } casos[] = {
      {"vorlant-no-existe-este-programa", "", "no se encuentra"},
      {(dir / "no_ejecutable").string(), "", "no se encuentra"},
      {"", "", "no se encuentra"},
      {"true", (dir / "no_hay_carpeta").string(), "no se puede entrar en la carpeta"},
  };
  for (const Caso& c : casos) {
    const ResultadoProceso r = EjecutaYEspera(c.programa, {}, c.carpeta);
    EXPECT_FALSE(r.iniciado) << c.programa;
    EXPECT_NE(r.error.find(c.contiene), std::string::npos) << r.error;
    // Both entry points must refuse each case with the same message.
    const Resultado lanzado = LanzaSinEsperar(c.programa, {}, c.carpeta);
    EXPECT_FALSE(lanzado) << c.programa;
    EXPECT_NE(lanzado.mensaje.find(c.contiene), std::string::npos) << lanzado.mensaje;
  }
  fs::remove_all(dir);
}

TEST(Procesos, DetachedProgramRunsInItsFolderOutsideOurProcessTree) {
  const fs::path dir = CarpetaTemporal("suelto");
  comun::PROCESOS_LANZADOS lanzados;
  Guion(dir / "prog.sh", "{ pwd; echo \"$PPID\"; printf '%s\\n' \"$@\"; } > salida.txt");
  const Resultado lanzado = LanzaSinEsperar((dir / "prog.sh").string(), {"uno dos", "tres"}, dir.string());
  ASSERT_TRUE(lanzado) << lanzado.mensaje;
  ASSERT_TRUE(lanzados.Espera()) << lanzados.motivo();
  const std::string texto = comun::Lee(dir / "salida.txt");
  const std::string pwd = fs::canonical(dir).string();
  // The file holds the folder on one line, then the parent pid, then each argument on a line of
  // its own.
  ASSERT_EQ(texto.substr(0, pwd.size() + 1), pwd + "\n") << texto;
  const std::string resto = texto.substr(pwd.size() + 1);
  const long ppid = std::atol(resto.c_str());
  // The parent differs from this test process, so the program is not our direct child.
  EXPECT_NE(ppid, static_cast<long>(::getpid()));
  EXPECT_EQ(resto.substr(resto.find('\n') + 1), "uno dos\ntres\n");
  fs::remove_all(dir);
}

TEST(Procesos, DesktopOpenHandsThePathAsOneArgument) {
  const fs::path dir = CarpetaTemporal("xdg");
  comun::PROCESOS_LANZADOS lanzados;
  // The fake xdg-open writes the number of arguments, then each one. PATH is restored right after
  // the launch, before any assertion can return early.
  Guion(dir / "xdg-open", "printf '%s\\n' \"$#\" \"$@\" > '" + (dir / "salida.txt").string() + "'");
  const std::string path_antes = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.string() + ":" + path_antes).c_str(), 1);
  const Resultado lanzado = AbreConProgramaAsociado("/tmp/mi informe; rm -rf ~.pdf");
  ::setenv("PATH", path_antes.c_str(), 1);
  ASSERT_TRUE(lanzado);
  ASSERT_TRUE(lanzados.Espera()) << lanzados.motivo();
  // The count "1" shows the path, spaces and ";" included, arrived as a single argument.
  EXPECT_EQ(comun::Lee(dir / "salida.txt"), "1\n/tmp/mi informe; rm -rf ~.pdf\n");
  fs::remove_all(dir);
}

TEST(Procesos, ExecutableFolderAndProgramLookUp) {
  const std::string carpeta = CarpetaEjecutable();
  // The test binary is expected to be named platform_tests.
  EXPECT_TRUE(fs::is_regular_file(carpeta + "/platform_tests"));
  EXPECT_NE(carpeta.back(), '/');
  EXPECT_EQ(BuscaPrograma("sh").substr(0, 1), "/");
  EXPECT_EQ(BuscaPrograma("vorlant-no-existe-este-programa"), "");
}
