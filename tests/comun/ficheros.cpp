#include "comun/ficheros.h"

#include <gtest/gtest.h>

#include <fstream>

#include "os/files.h"

namespace comun {

std::string Lee(const std::filesystem::path& ruta) {
  std::string datos;
  if (!plataforma::LeeFichero(ruta.string(), datos)) return "";
  return datos;
}

void Escribe(const std::filesystem::path& ruta, std::string_view datos) {
  std::error_code ec;
  if (ruta.has_parent_path()) std::filesystem::create_directories(ruta.parent_path(), ec);
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f.write(datos.data(), static_cast<std::streamsize>(datos.size()));
  if (!f.flush()) ADD_FAILURE() << "no se puede escribir " << ruta;
}

}  // namespace comun
