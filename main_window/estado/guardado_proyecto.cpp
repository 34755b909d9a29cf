#include "guardado_proyecto.h"

#include <sys/stat.h>
#include <unistd.h>

#include "os/files.h"

HUELLA_DISCO HuellaEnDisco(const std::string& ruta) {
  HUELLA_DISCO h;
  struct stat st;
  if (ruta.empty() || ::stat(plataforma::RutaLocal(ruta).c_str(), &st) != 0) return h;
  h.existe = true;
  h.dispositivo = st.st_dev;
  h.nodo = st.st_ino;
  h.tamano = static_cast<uint64_t>(st.st_size);
  h.modificado_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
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
