// What a project file was on disk when the program last read or wrote it, so that a save
// neither replaces without asking what another program changed since, nor replaces a
// file the user made read-only (the save writes a new file and renames it over the old
// one, which a read-only file does not stop by itself).
#pragma once

#include <cstdint>
#include <string>

struct HUELLA_DISCO {
  bool existe = false;
  uint64_t dispositivo = 0, nodo = 0, tamano = 0;
  int64_t modificado_ns = 0;
  bool operator==(const HUELLA_DISCO&) const = default;
};

// The file as it lies now (the path in the program's text, as plataforma::RutaLocal takes
// it): its device, inode, size and time of last change of its contents.
HUELLA_DISCO HuellaEnDisco(const std::string& ruta);

enum class SUSTITUCION {
  LIBRE,              // no file there, or the one read or written last, as it was
  CAMBIADO_EN_DISCO,  // the file read or written last, changed on disk since
  SOLO_LECTURA,       // a file without permission to write it
};

// How a save may replace the file at `ruta`, given the file the project was read from or
// last written to (`ruta_leida`) and what it was then (`leida`). A file other than that
// one is the save dialog's to ask about.
SUSTITUCION ComoSustituir(const std::string& ruta, const std::string& ruta_leida, const HUELLA_DISCO& leida);
