// Trazor: turns the storey plans named in the control file into a building. Vorlant runs
// it from the program's recursos folder, without arguments; the one optional argument
// names the control file, a relative one from the folder it was started in (without it,
// "CAD_TREL.txt" of the program's folder);
// "--help" or "-h" alone prints the usage, "--version" alone the version.
#include "ayuda.h"
#include "ejecucion.h"

#include "os/files.h"
#include "os/memoria.h"
#include "os/texto.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>

namespace {

// A path as given, made absolute from the current folder when it is relative.
std::string RutaDesdeCarpetaActual(const std::string& ruta) {
  if (ruta.empty() || ruta[0] == '/' || ruta[0] == '\\') return ruta;
  std::error_code ec;
  const std::filesystem::path actual = std::filesystem::current_path(ec);
  return ec ? ruta : (actual / ruta).string();
}

int Ejecuta(int argc, char** argv) {
  // A run builds the whole building in memory (hundreds of thousands of small records,
  // output texts of tens of megabytes) and then ends: the heap takes its room at once.
  plataforma::PreparaMemoria(size_t(256) << 20);
  // The usage and the version need no program folder.
  if (std::string texto; PideAyuda(argc, argv, texto)) {
    std::cout << texto << std::flush;
    return SALIDA_CORRECTA;
  }
  // A control file named on the command line is where the user's folder has it.
  std::string control = "CAD_TREL.txt";
  if (argc > 1) control = RutaDesdeCarpetaActual(argv[1]);
  // Everything else relative (the template, the default control file, the log, the paths
  // the control file holds) lives in the folder of the program itself, whatever folder it
  // was started from.
  std::string programa = plataforma::RutaEjecutable();
  if (programa.empty() && argc > 0) programa = argv[0];
  std::string carpeta = plataforma::DirectorioDe(programa);
  if (carpeta != programa && !carpeta.empty() && ::chdir(carpeta.c_str()) != 0)
    std::cerr << "Trazor: no se puede trabajar en la carpeta \"" << carpeta << "\"" << std::endl;

  if (!plataforma::ExisteRuta("vacio.dxf")) {
    std::cerr << "Trazor: falta la plantilla \"vacio.dxf\" en la carpeta de Trazor (recursos/ en la carpeta "
                 "del programa)";
    if (!carpeta.empty() && carpeta != programa) std::cerr << " (" << carpeta << ")";
    std::cerr << "." << std::endl;
    return SALIDA_SIN_PLANTILLA;
  }
  // The run's console, log and report, for as long as the program runs.
  EJECUCION ejecucion;
  ejecucion.consola.EnBloques();
  return EjecutaTrazor(ejecucion, control);
}

// The program stops with a message (UTF-8, as the console's) and its code. By the time it
// is written the run's objects are gone: its console has written out what it held, and
// every output being written has removed its temporary file (those already in place stay).
int Detiene(const char* motivo, const char* detalle = nullptr) {
  std::fflush(stdout);
  if (detalle) std::fprintf(stderr, "Trazor: %s (%s)", motivo, detalle);
  else std::fprintf(stderr, "Trazor: %s", motivo);
  std::fputs("; la ejecución se detiene sin escribir los archivos que faltaban.\n", stderr);
  return SALIDA_DETENIDA;
}

}  // namespace

int main(int argc, char** argv) {
  // An output past a file-size limit is reported, not the end of the program.
  plataforma::PreparaEscrituras();
  try {
    return Ejecuta(argc, argv);
  } catch (const std::bad_alloc&) {
    return Detiene("no queda memoria");
  } catch (const std::exception& e) {
    return Detiene("error interno", e.what());
  } catch (...) {
    return Detiene("error interno");
  }
}
