// What a file holds, in brief: its size and a 64-bit hash of its bytes, never its time of
// change or inode (a change made at the same size with the time put back is a change; a
// copy of the same bytes put in its place is none). Both programs tell by it whether a file
// they wrote or read was changed since by another program: Vorlant before it saves a
// project or the user catalogue, Trazor before it replaces a project it wrote.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "files.h"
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
// the reason, when the project cannot be read or the record cannot be written. Only for a
// file the user has just agreed to hand to a run as it is: what a program writes is
// recorded from the bytes it wrote (below).
Resultado RegistraProyecto(const std::string& proyecto);

// Records the project file as the bytes a writer put at `proyecto` were (`escrita`, as
// ESCRITURAS_VIGILADAS gives them), not as the file is read back: a save by another
// program right after the write is not taken for the writer's own. Fails, with the
// reason, when nothing was written there or the record cannot be written.
Resultado RegistraProyecto(const std::string& proyecto, const HUELLA_FICHERO& escrita);

// The files put in place on this thread while it lives (a watcher, VigiaSustituciones),
// each with what was written in it; it refuses none.
class ESCRITURAS_VIGILADAS : public VigiaSustituciones {
 public:
  // What was last put in place at `ruta` (the program's text, links followed as the
  // writer follows them); `existe` is false when nothing was.
  HUELLA_FICHERO Escrita(const std::string& ruta) const;
  Resultado AntesDeSustituir(const std::string&) override { return Resultado::Bien(); }
  void Sustituido(const std::string& destino, uint64_t tamano, uint64_t hash) override;

 private:
  std::map<std::string, HUELLA_FICHERO> escritas_;
};

}  // namespace plataforma
