// Files and folders: what the programs need of the operating system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "resultado.h"

namespace plataforma {

// For a program, before it writes anything: a write past the process's file-size limit
// ("ulimit -f") then fails with EFBIG, which the writers report with the system's reason
// and recover from (the old file kept, no temporary file left), instead of the signal
// SIGXFSZ ending the program on the spot.
void PreparaEscrituras();

// Full path of the running executable ("" when it cannot be read).
std::string RutaEjecutable();

// True when the path exists (file or folder).
bool ExisteRuta(const std::string& ruta);

// True when `nombre` matches the wildcard `patron` ('*' any run, '?' one character),
// compared case-insensitively as the Windows file system does.
bool CoincideComodin(std::string_view patron, std::string_view nombre);

// Appends to `salida` the names (without folder) of the entries of the pattern's folder
// that match its last component, sorted by name case-insensitively. Either '/' or '\'
// separates folders. Nothing is appended when nothing matches or the folder is missing.
void ListaPorComodin(const std::string& patron, std::vector<std::string>& salida);

// What a path names (symbolic links followed).
enum class CLASE_RUTA { NINGUNA, FICHERO, CARPETA, OTRA };  // OTRA: a device, FIFO, socket
CLASE_RUTA ClaseDeRuta(const std::string& ruta);

// The largest file the whole-file readers take: a quarter of the machine's memory
// (at least 64 MB). Reading a larger one, or anything that is not a regular file (a
// device that never ends, a FIFO that never opens), fails instead.
unsigned long long LimiteLectura();

class VigiaSustituciones;

// A file that replaces its target only when it was written in full: the data goes to a
// temporary file in the target's folder, which Cierra() syncs and renames over the
// target. Until then the target is untouched, and a writer that is destroyed, reopened
// or discarded without a successful Cierra() (an early return, a failed write) removes
// its temporary file: any old file stays as it was. A replaced file keeps its
// permission bits; a new one gets rw-r--r--.
//
// A target that is a symbolic link is written through it: the link stays, the file it
// names is replaced (its temporary file beside that file). Only a regular file (or a new
// name) is written: a folder, FIFO, device or socket, or a link to one or to nothing, is
// refused by Abre() and left as it is. The temporary file is named
// "<target>.tmp.<process id>@<machine>.XXXXXX" (a long target name cut so that it fits a
// folder entry). One left by a process of this machine that no longer runs (a writer
// killed in the middle) is removed when the same target is written again, as is one named
// without the machine (as earlier versions named them); another machine's is left alone,
// its process being that machine's to judge.
class FicheroAtomico {
 public:
  FicheroAtomico() = default;
  ~FicheroAtomico() { Descarta(); }
  FicheroAtomico(const FicheroAtomico&) = delete;
  FicheroAtomico& operator=(const FicheroAtomico&) = delete;

  // Starts writing `ruta` (discarding any file begun before). False when the temporary
  // file cannot be made.
  bool Abre(const std::string& ruta);
  // Appends; false (and the writer failed) when the data cannot be written.
  bool Escribe(std::string_view datos);
  // Marks the writer failed: Cierra() will then put nothing in place.
  void Falla(const char* motivo);
  // Puts the file in place. True only when every write, the sync and the rename worked.
  [[nodiscard]] bool Cierra();
  // Drops the temporary file; the target stays as it was.
  void Descarta();

  bool Abierto() const { return fd_ >= 0; }
  bool HaFallado() const { return fallido_; }
  // Why it failed ("" while nothing failed).
  const std::string& Error() const { return error_; }

 private:
  bool Vuelca();
  void BorraTemporalesHuerfanos() const;
  bool EscribeTodo(std::string_view datos);
  void Registra(const char* que, int numero);
  int fd_ = -1;
  std::string destino_, temporal_, pendiente_, error_;
  bool fallido_ = false;
  // What went to the temporary file (for a watcher, VigiaSustituciones): its size and hash.
  bool vigilado_ = false;
  uint64_t tamano_ = 0, hash_ = 0;
};

// Watches, on the thread that makes it and while it lives, the files a FicheroAtomico of
// that thread, begun while a watcher lived, puts in place: it is asked before the rename
// (a failure refuses it: the writer fails with that reason, the target stays as it is and
// the temporary file goes) and told after it, with the size and the hash (HashContenido,
// huella_fichero.h) of the bytes written, so what was put in place is known without
// reading it back. `destino` is the file replaced, links followed, as the system names it.
// A watcher made while another lives watches with it: each is asked, the newest first (the
// first refusal stops the write), and each is told.
class VigiaSustituciones {
 public:
  VigiaSustituciones();
  virtual ~VigiaSustituciones();
  VigiaSustituciones(const VigiaSustituciones&) = delete;
  VigiaSustituciones& operator=(const VigiaSustituciones&) = delete;
  virtual Resultado AntesDeSustituir(const std::string& destino) = 0;
  virtual void Sustituido(const std::string& destino, uint64_t tamano, uint64_t hash) = 0;
  // The newest watcher of this thread (null when none lives), and the one it was made
  // under (null for the first).
  static VigiaSustituciones* Actual();
  VigiaSustituciones* Anterior() const { return anterior_; }

 private:
  VigiaSustituciones* anterior_;
};

// Writes `datos` to `ruta` through a FicheroAtomico, so a failed write leaves any old
// file as it was. A failure carries its reason.
Resultado EscribeFicheroAtomico(const std::string& ruta, std::string_view datos);

// The final file a path names: symbolic links followed, even to a file not there yet.
std::string DestinoDeEnlaces(const std::string& rutaLocal);

// Reads a whole file into `datos`; fails, with the reason, when it cannot be opened or
// read, or when it is not a regular file or is larger than LimiteLectura() (`datos` is
// then empty).
Resultado LeeFichero(const std::string& ruta, std::string& datos);

// Opens a regular file for reading without blocking on a FIFO: `fd` receives the
// descriptor and `tam` its size. A failure (missing, a folder, not a regular file,
// larger than `limite`) carries its reason and leaves `fd` at -1.
Resultado AbreFicheroLectura(const std::string& ruta, unsigned long long limite, int& fd,
                             unsigned long long& tam);

// A lock on a folder that every process of the programs takes before it changes what the
// folder holds together (the user catalogue, the plan processor's control file), on this
// machine or on any other that reaches the folder: a lock file, ".cerrojo_vorlant",
// created in the folder only when none is there (an exclusive create, which office
// shares honour across their clients), holding its owner's machine, process and a mark
// of its own. Two holders never share it, be they two objects of one process, two
// processes or two machines. A lock file left by a process of this machine that no
// longer runs is taken over; one of another machine is its machine's to judge, and is
// named (Dueno) so that the user can tell.
class CerrojoCarpeta {
 public:
  CerrojoCarpeta() = default;
  ~CerrojoCarpeta() { Suelta(); }
  CerrojoCarpeta(const CerrojoCarpeta&) = delete;
  CerrojoCarpeta& operator=(const CerrojoCarpeta&) = delete;
  // Takes the lock, waiting for another holder when `espera`. False when another holds it
  // (without waiting: Error() is then empty and Dueno() says who), or when the lock file
  // cannot be made or read for any other reason (Error() says it, with the system's
  // reason: nothing is taken for held that is not).
  bool Toma(const std::string& carpeta, bool espera);
  // Gives the lock up (its lock file removed, when it is still this holder's).
  void Suelta();
  bool Tomado() const { return !fichero_.empty(); }
  const std::string& Error() const { return error_; }
  // Who holds it, after a Toma that found it held: "equipo <machine>, proceso <pid>".
  const std::string& Dueno() const { return dueno_; }
  // The lock file's name in the folder.
  static const char* const NOMBRE;

 private:
  std::string fichero_, contenido_, error_, dueno_;
};

// This machine's name as the lock and the temporary files hold it: letters, digits, '-',
// '_' and '.', every other byte '_', at most 64 ("equipo" when the system gives none).
const std::string& NombreMaquina();

// Creates the folder and its missing parents; true when it exists afterwards.
bool CreaCarpeta(const std::string& ruta);

// A path as the file system takes it: Windows separators ('\') turned into '/', and
// Windows-1252 text (any path that is not well-formed UTF-8) turned into UTF-8, unless
// that names nothing while the bytes as they are name a file or its folder (a name made
// on a system of another encoding).
std::string RutaLocal(std::string_view ruta);

// The other way: a path as the file system gives it (from the system, the command line or
// a directory listing) in the program's own text. UTF-8 whose every letter the code page
// holds becomes Windows-1252, as every other text the program holds; anything else (a
// name in another system's bytes, a letter the code page lacks) stays as it is, which
// RutaLocal takes back unchanged. RutaLocal(RutaDelSistema(r)) names what r names.
std::string RutaDelSistema(std::string_view ruta);

}  // namespace plataforma
