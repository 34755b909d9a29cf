#include "guardado_proyecto.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "os/files.h"

uint64_t HashContenido(std::string_view datos, uint64_t estado) {
  for (const char c : datos) {
    estado ^= static_cast<unsigned char>(c);
    estado *= 1099511628211ull;
  }
  return estado;
}

HUELLA_DISCO HuellaEnDisco(const std::string& ruta) {
  HUELLA_DISCO h;
  if (ruta.empty()) return h;
  struct stat st;
  if (::stat(plataforma::RutaLocal(ruta).c_str(), &st) != 0) return h;
  h.existe = true;
  // The bytes themselves: neither the time of change (put back by a copy that keeps it,
  // or the same within a medium's two-second step) nor the inode (a new one for an
  // identical copy renamed into place) tells whether the contents changed.
  int fd = -1;
  unsigned long long tam = 0;
  if (!plataforma::AbreFicheroLectura(ruta, plataforma::LimiteLectura(), fd, tam)) return h;
  uint64_t hash = HashContenido({});
  uint64_t leido = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t r = ::read(fd, buffer, sizeof buffer);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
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

SUSTITUCION ComoSustituir(const std::string& ruta, const std::string& ruta_leida, const HUELLA_DISCO& leida) {
  const std::string local = plataforma::RutaLocal(ruta);
  struct stat st;
  if (::stat(local.c_str(), &st) != 0) return SUSTITUCION::LIBRE;
  // No write permission for anyone, or none for this user (root writes everywhere: the
  // permission bits say what the user meant).
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(local.c_str(), W_OK) != 0)
    return SUSTITUCION::SOLO_LECTURA;
  if (!leida.existe || plataforma::RutaLocal(ruta_leida) != local) return SUSTITUCION::LIBRE;
  return HuellaEnDisco(ruta) == leida ? SUSTITUCION::LIBRE : SUSTITUCION::CAMBIADO_EN_DISCO;
}
