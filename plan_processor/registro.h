// The run's log "PROCESS_FILE.txt": one stream for the whole program, opened only when
// the control file asks for it. Writing while it is closed has no effect.
//
// Progress and problem lines go to standard output and, most of them, to the log. The
// lines are held as Windows-1252 bytes, as every text of the program: the log receives
// them as they are, the console as UTF-8. Each line is flushed when written.
#pragma once

#include <fstream>
#include <string>

extern std::ofstream registro;

// A line for the console: Windows-1252 text turned into UTF-8 (text that is already
// valid UTF-8, such as a path the system gave, is left as it is).
std::string TextoConsola(const std::string& linea);

void Mensaje(const std::string& linea);          // standard output and the log
void MensajePantalla(const std::string& linea);  // standard output only
void MensajeRegistro(const std::string& linea);  // the log only
