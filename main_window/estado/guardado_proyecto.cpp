#include "guardado_proyecto.h"

#include <sys/stat.h>
#include <unistd.h>

#include "os/files.h"
#include "os/huella_fichero.h"

uint64_t HashContenido(std::string_view datos, uint64_t estado) {
  return plataforma::HashContenido(datos, estado);
}

HUELLA_DISCO HuellaEnDisco(const std::string& ruta) {
  // The bytes themselves: neither the time of change (put back by a copy that keeps it,
  // or the same within a medium's two-second step) nor the inode (a new one for an
  // identical copy renamed into place) tells whether the contents changed.
  const plataforma::HUELLA_FICHERO f = plataforma::HuellaFichero(ruta);
  HUELLA_DISCO h;
  h.existe = f.existe;
  h.leida = f.leida;
  h.tamano = f.tamano;
  h.contenido = f.contenido;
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

GUARDA_DISCO::GUARDA_DISCO(std::string ruta, std::string porque)
    : ruta_(std::move(ruta)), porque_(std::move(porque)), antes_(HuellaEnDisco(ruta_)) {}

plataforma::Resultado GUARDA_DISCO::AntesDeSustituir(const std::string&) {
  if (HuellaEnDisco(ruta_) == antes_) return plataforma::Resultado::Bien();
  return plataforma::Resultado::Fallo(porque_);
}

HUELLA_DISCO GUARDA_DISCO::Puesta() const {
  const plataforma::HUELLA_FICHERO f = Escrita(ruta_);
  HUELLA_DISCO h;
  h.existe = h.leida = f.existe;
  h.tamano = f.tamano;
  h.contenido = f.contenido;
  return h;
}
