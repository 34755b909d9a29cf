// Running other programs: always directly, with an argument list, never through a
// shell, so no text handed over (a file name, a project path) can change what runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "resultado.h"

namespace plataforma {

// What a waited run gave.
struct ResultadoProceso {
  bool iniciado = false;   // the program could be started
  bool terminado = false;  // it ended by itself (not by a signal)
  int codigo = -1;         // its exit status when `terminado`
  int senal = 0;           // the signal that ended it, or 0
  std::string salida;      // what it wrote on standard output and standard error, in order
  std::string error;       // why it could not be started or waited for
};

// The program to run: a path (relative to the current directory when it has a '/'),
// or a bare name looked up in PATH. "" when there is no such executable file.
std::string BuscaPrograma(const std::string& programa);

// Runs `programa` with `argumentos` (argv[1...]) in the folder `carpeta` ("" keeps the
// current one) and waits for it, collecting its output. Standard input is empty.
// `mientras`, when given, is called about every tenth of a second while it runs, with
// the output so far (a window repaints and shows progress there).
ResultadoProceso EjecutaYEspera(const std::string& programa, const std::vector<std::string>& argumentos,
                                const std::string& carpeta = "",
                                const std::function<void(const std::string& salida)>& mientras = {});

// Starts `programa` without waiting for it, in a session of its own, so it lives on
// after this program ends and leaves no zombie behind. Its input and output go to
// /dev/null. A failure says why it could not be started.
Resultado LanzaSinEsperar(const std::string& programa, const std::vector<std::string>& argumentos,
                          const std::string& carpeta = "");

// Opens a file or an address with the desktop's program for it (xdg-open, the path
// handed as one argument). Fails when xdg-open could not be started.
Resultado AbreConProgramaAsociado(const std::string& ruta);

// The folder of the running executable, without a trailing separator ("" when unknown).
std::string CarpetaEjecutable();

}  // namespace plataforma
