// The run's log "PROCESS_FILE.txt": one stream for the whole program, opened only when
// the control file asks for it. Writing while it is closed has no effect.
//
// Progress and problem lines go to standard output and, most of them, to the log. The
// lines are held as Windows-1252 bytes, as every text of the program: the log receives
// them as they are, the console as UTF-8.
//
// The log is written as every other output is: gathered during the run and put in place
// whole when it is closed (through a temporary file renamed over the old one), so two
// runs at once never mix their lines in one file, and a run that dies leaves the last
// whole log as it was.
//
// A log that cannot be created or written is reported once on standard output ("ERROR:
// NO SE HA PODIDO ESCRIBIR EL ARCHIVO: PROCESS_FILE.txt" and the reason); the run goes on
// without it.
#pragma once

#include "geometria.h"

#include <sstream>
#include <string>
#include <string_view>

constexpr const char* ARCHIVO_REGISTRO = "PROCESS_FILE.txt";

// The lines of the log so far, while it is open.
extern std::ostringstream registro;

// Starts the log that will replace the one at `ruta`. False, reported, when it cannot be
// created there.
bool AbreRegistro(const std::string& ruta = ARCHIVO_REGISTRO);
// Puts the log in place when it is open. False when it could not be written.
bool CierraRegistro();

// A line for the console: Windows-1252 text turned into UTF-8 (text that is already
// valid UTF-8, such as a path the system gave, is left as it is).
std::string TextoConsola(const std::string& linea);

void Mensaje(const std::string& linea);          // standard output and the log
void MensajePantalla(const std::string& linea);  // standard output only
void MensajeRegistro(const std::string& linea);  // the log only

// Says what the geometry kit found (HALLAZGOS::Texto), to standard output and the log,
// and empties the list.
void DiceHallazgos(HALLAZGOS& hallazgos);

// The console in blocks, for the program: from this call on, what goes to standard
// output is gathered and written out a block at a time, in the order it was printed: when
// 64 KB have gathered, when 50 ms have passed since the last block, at VaciaConsola, before
// anything goes to the error stream (the libraries' warnings, and the program's own error
// lines, which call VaciaConsola first), at exit and when the program dies of a signal.
// Vorlant reads standard output and the error stream through one pipe, so neither gets
// ahead of the other. Without it (the stages run in tests) every line goes out at once.
void ConsolaEnBloques();
// Writes out what the console holds; a stage that runs long without a line calls it after
// saying what it does, so the line that names the stage is on show while it runs.
void VaciaConsola();
// Text for standard output as it is (no conversion, no line end added).
void EscribeConsola(std::string_view texto);
