// What a file holds, in brief: its size and a 64-bit hash of its bytes, never its time of
// change or inode (a change made at the same size with the time put back is a change; a
// copy of the same bytes put in its place is none). Both programs tell by it whether a file
// they wrote or read was changed since by another program: Vorlant before it saves a
// project or the user catalogue, Trazor before it replaces a project it wrote.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "resultado.h"

namespace plataforma {

// The file as it lies: missing, there but not read whole, or read whole.
struct HUELLA_FICHERO {
  bool existe = false;
  bool leida = false;  // its bytes were read whole
  uint64_t tamano = 0, contenido = 0;
};

// The 64-bit hash a fingerprint keeps (FNV-1a), of `datos` following `estado` (the hash of
// what came before; the first call takes the default).
uint64_t HashContenido(std::string_view datos, uint64_t estado = 14695981039346656037ull);

// The file at `ruta` (the program's text, as RutaLocal takes it) read whole, up to the
// whole-file readers' limit.
HUELLA_FICHERO HuellaFichero(const std::string& ruta);

// ---- The project Trazor wrote --------------------------------------------------------------

// Trazor keeps beside each project file it writes a record of what it wrote:
// "<project file>.trazor", three lines ("TRAZOR", the size, the hash in hexadecimal). A run
// replaces a project file only while it is as that record says, so what a user saved in it
// since (in Vorlant or by hand) is never lost to a run. "CREA 3D" records the files it
// makes for the run (the empty project it creates, the project it writes when it loads the
// building) in the same way.
std::string RutaRegistroProyecto(const std::string& proyecto);

// What Trazor says of a project it does not replace, after the project's path: "CREA 3D"
// knows the run's refusal by it.
inline constexpr const char* PROYECTO_NO_REGISTRADO = " NO ESTA COMO LO DEJO LA ULTIMA EJECUCION";

// Whether a run may replace the project file at `proyecto`: when there is none, or when it
// holds what its record says. A project without a record (written by a program before
// records were kept, or the record removed) may not be replaced.
bool ProyectoComoRegistrado(const std::string& proyecto);

// Records the project file as it lies now, so that a later run may replace it. Fails, with
// the reason, when the project cannot be read or the record cannot be written.
Resultado RegistraProyecto(const std::string& proyecto);

}  // namespace plataforma
