// The console and the log of a run of Trazor, both owned by the run object (EJECUCION),
// which says through them what the run does.
//
// Progress and problem lines go to standard output and, most of them, to the log. The
// lines are held as Windows-1252 bytes, as every text of the program: the log receives
// them as they are, the console as UTF-8.
#pragma once

#include "os/files.h"

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <string_view>

namespace plataforma {
class DestinoAvisos;
}

constexpr const char* ARCHIVO_REGISTRO = "PROCESS_FILE.txt";

// A line for the console: Windows-1252 text turned into UTF-8 (text that is already
// valid UTF-8, such as a path the system gave, is left as it is).
std::string TextoConsola(const std::string& linea);

// Standard output. Until EnBloques every text goes out at once (the stages run in tests).
class CONSOLA {
 public:
  CONSOLA();
  // Writes out what it holds; a console in blocks stops being the program's.
  ~CONSOLA();
  CONSOLA(const CONSOLA&) = delete;
  CONSOLA& operator=(const CONSOLA&) = delete;

  // The console in blocks, for the program: from this call on, what goes to standard
  // output is gathered and written out a block at a time, in the order it was printed:
  // when 64 KB have gathered, when 50 ms have passed since the last block, at Vacia,
  // before anything goes to the error stream (the libraries' warnings, and the program's
  // own error lines, which call Vacia first), when the console goes, at exit and when the
  // program dies of a signal. Vorlant reads standard output and the error stream through
  // one pipe, so neither gets ahead of the other. One console of a process at a time.
  void EnBloques();
  // Writes out what the console holds; a stage that runs long without a line calls it
  // after saying what it does, so the line that names the stage is on show while it runs.
  void Vacia();
  // Text as it is (no conversion, no line end added).
  void Escribe(std::string_view texto);
  // A line (TextoConsola) and its line end.
  void Linea(const std::string& linea);

 private:
  // The program dies: what the console in blocks holds goes out first, then the signal
  // does what it would have done. Safe in a signal handler.
  static void AlMorir(int senal);
  static void VaciaAlSalir();

  static constexpr size_t CAPACIDAD = size_t(1) << 16;
  static constexpr std::chrono::milliseconds PAUSA{50};
  std::unique_ptr<char[]> bloque_;  // CAPACIDAD bytes, in blocks only
  // Grows only once the bytes are in place, so a signal handler writes whole bytes.
  volatile std::sig_atomic_t llenos_ = 0;
  bool enBloques_ = false;
  std::chrono::steady_clock::time_point ultimoBloque_;
  std::unique_ptr<plataforma::DestinoAvisos> avisos_;  // the libraries' warnings, in turn
};

// The run's log "PROCESS_FILE.txt", opened only when the control file asks for it.
// Writing while it is closed has no effect.
//
// The log is written as every other output is: gathered during the run and put in place
// whole when it is closed (through a temporary file renamed over the old one), so two
// runs at once never mix their lines in one file, and a run that dies leaves the last
// whole log as it was.
//
// A log that cannot be created or written is reported once on the console ("ERROR: NO SE
// HA PODIDO ESCRIBIR EL ARCHIVO: PROCESS_FILE.txt" and the reason); the run goes on
// without it.
class REGISTRO {
 public:
  explicit REGISTRO(CONSOLA& consola) : consola_(consola) {}
  REGISTRO(const REGISTRO&) = delete;
  REGISTRO& operator=(const REGISTRO&) = delete;

  // Starts the log that will replace the one at `ruta`. False, reported, when it cannot
  // be created there.
  bool Abre(const std::string& ruta = ARCHIVO_REGISTRO);
  // Puts the log in place when it is open. False when it could not be written.
  bool Cierra();
  bool Abierto() const { return abierto_; }
  // A line and its line end, or text as it is, while it is open.
  void Linea(std::string_view linea);
  void Escribe(std::string_view texto);

 private:
  void InformaFallo(const std::string& motivo);

  CONSOLA& consola_;
  std::string ruta_;
  std::string texto_;
  plataforma::FicheroAtomico fichero_;  // the log's temporary file, from the start of the run
  bool abierto_ = false;                // the log was asked for and opened
  bool fallido_ = false;                // a failure has been reported
};
