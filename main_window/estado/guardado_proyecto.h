// What a file the program keeps (a project, the user catalogue) held when the program last
// read or wrote it, so that a save neither replaces without asking what another program
// changed since, nor replaces a file the user made read-only (the save writes a new file
// and renames it over the old one, which a read-only file does not stop by itself).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "os/huella_fichero.h"

// A file's contents in brief: its size and a 64-bit hash of its bytes. Two fingerprints
// are equal when both files are missing, or both were read whole with the same size and
// hash: what another program wrote in place, at the same size and with its time of change
// put back (or within one time step of the medium), differs; a copy of the same bytes put
// in its place does not. A file that is there but cannot be read equals no fingerprint.
struct HUELLA_DISCO {
  bool existe = false;
  bool leida = false;  // its bytes were read whole
  uint64_t tamano = 0, contenido = 0;
  bool operator==(const HUELLA_DISCO& otra) const {
    if (existe != otra.existe) return false;
    return !existe || (leida && otra.leida && tamano == otra.tamano && contenido == otra.contenido);
  }
};

// The 64-bit hash HUELLA_DISCO keeps (FNV-1a), of `datos` following `estado` (the hash of
// what came before; the first call takes the default).
uint64_t HashContenido(std::string_view datos, uint64_t estado = 14695981039346656037ull);

// The file as it lies now (the path in the program's text, as plataforma::RutaLocal takes
// it): read whole, up to the whole-file readers' limit.
HUELLA_DISCO HuellaEnDisco(const std::string& ruta);

enum class SUSTITUCION {
  LIBRE,              // no file there, or the one read or written last, as it was
  CAMBIADO_EN_DISCO,  // the file read or written last, changed on disk since
  SOLO_LECTURA,       // a file without permission to write it
};

// How a save may replace the file at `ruta`, given the file the project was read from or
// last written to (`ruta_leida`) and what it held then (`leida`). A file other than that
// one is the save dialog's to ask about.
SUSTITUCION ComoSustituir(const std::string& ruta, const std::string& ruta_leida, const HUELLA_DISCO& leida);

// A save of the file at `ruta`, while it lives on this thread (a watcher of the atomic
// writer): the file it replaces is the one that lay there when the save began, checked
// again just before the rename, so what another program puts there while this one writes
// is not replaced (the write fails with `porque`); and what was put in place is known
// from the bytes written (Escrita), never by reading the file back, where another
// program's save could already lie.
class GUARDA_DISCO : public plataforma::ESCRITURAS_VIGILADAS {
 public:
  GUARDA_DISCO(std::string ruta, std::string porque);
  plataforma::Resultado AntesDeSustituir(const std::string& destino) override;
  // What this save put at its file, as a fingerprint (`existe` false when nothing was).
  HUELLA_DISCO Puesta() const;

 private:
  std::string ruta_, porque_;
  HUELLA_DISCO antes_;
};
