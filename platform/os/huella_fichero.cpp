/*
 * Fingerprints a file by streaming its bytes through HashContenido while counting them, and keeps
 * that fingerprint as a three-line text record beside a project file. HuellaFichero first stats
 * the path to set existe, then reads to end of file. ProyectoComoRegistrado and both
 * RegistraProyecto overloads go through TextoRegistro, so the record compared matches the record
 * written byte for byte. Escrita looks entries up by the link-followed local path, so Sustituido
 * must receive destinations in that form for them to be found.
 */
#include "huella_fichero.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>

#include "files.h"

namespace plataforma {

uint64_t HashContenido(std::string_view datos, uint64_t estado) {
  for (const char c : datos) {
    // The unsigned char cast keeps bytes above 0x7F from sign-extending into the high bits.
    estado ^= static_cast<unsigned char>(c);
    estado *= 1099511628211ull;
  }
  return estado;
}

HUELLA_FICHERO HuellaFichero(const std::string& ruta) {
  HUELLA_FICHERO h;
  if (ruta.empty()) return h;
  struct stat st;
  // A file that stats but cannot be opened comes back with existe true and leida false.
  if (::stat(RutaLocal(ruta).c_str(), &st) != 0) return h;
  h.existe = true;
  int fd = -1;
  unsigned long long tam = 0;
  if (!AbreFicheroLectura(ruta, LimiteLectura(), fd, tam)) return h;
  // Starting from the hash of nothing lets chained chunk hashes equal one hash over the whole
  // file.
  uint64_t hash = HashContenido({});
  uint64_t leido = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t r = ::read(fd, buffer, sizeof buffer);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      // Only end of file marks the file as read whole; a read error breaks out with leida false
      // and a partial count.
      h.leida = r == 0;
      break;
    }
    hash = HashContenido(std::string_view(buffer, static_cast<size_t>(r)), hash);
    leido += static_cast<uint64_t>(r);
  }
  ::close(fd);
  h.tamano = leido;
  h.contenido = hash;
  return h;
}

namespace {

constexpr const char* CABECERA_REGISTRO = "TRAZOR";

std::string TextoRegistro(const HUELLA_FICHERO& h) {
  char texto[64];
  // The %016 padding gives each hash exactly one text form, so equal fingerprints give equal
  // records.
  std::snprintf(texto, sizeof texto, "%s\n%" PRIu64 "\n%016" PRIx64 "\n", CABECERA_REGISTRO, h.tamano,
                h.contenido);
  return texto;
}

}  // namespace

std::string RutaRegistroProyecto(const std::string& proyecto) { return proyecto + ".trazor"; }

bool ProyectoComoRegistrado(const std::string& proyecto) {
  const HUELLA_FICHERO actual = HuellaFichero(proyecto);
  // A missing project matches, so a run may create it.
  if (!actual.existe) return true;
  if (!actual.leida) return false;
  std::string registro;
  if (!LeeFichero(RutaRegistroProyecto(proyecto), registro)) return false;
  // The comparison is exact: any extra byte or different line end in the record refuses the
  // replacement.
  return registro == TextoRegistro(actual);
}

Resultado RegistraProyecto(const std::string& proyecto) {
  const HUELLA_FICHERO h = HuellaFichero(proyecto);
  if (!h.leida) return Resultado::Fallo("no se puede leer el archivo " + proyecto);
  return EscribeFicheroAtomico(RutaRegistroProyecto(proyecto), TextoRegistro(h));
}

Resultado RegistraProyecto(const std::string& proyecto, const HUELLA_FICHERO& escrita) {
  // A fingerprint from Escrita for a path nothing was written to has leida false, so it fails
  // here.
  if (!escrita.leida) return Resultado::Fallo("no se ha escrito el archivo " + proyecto);
  return EscribeFicheroAtomico(RutaRegistroProyecto(proyecto), TextoRegistro(escrita));
}

HUELLA_FICHERO ESCRITURAS_VIGILADAS::Escrita(const std::string& ruta) const {
  const auto it = escritas_.find(DestinoDeEnlaces(RutaLocal(ruta)));
  return it == escritas_.end() ? HUELLA_FICHERO() : it->second;
}

void ESCRITURAS_VIGILADAS::Sustituido(const std::string& destino, uint64_t tamano, uint64_t hash) {
  // A later write to the same destination replaces the earlier entry.
  HUELLA_FICHERO& h = escritas_[destino];
  h.existe = h.leida = true;
  h.tamano = tamano;
  h.contenido = hash;
}

}  // namespace plataforma
