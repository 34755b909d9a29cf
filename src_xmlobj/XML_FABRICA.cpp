#include "XML_FABRICA.h"

#include <map>

namespace {
std::map<std::string, CreadorElemento>& Tabla() {
  static std::map<std::string, CreadorElemento> tabla;
  return tabla;
}
}  // namespace

void registrar_etiqueta(const std::string& etiqueta, CreadorElemento crear) { Tabla()[etiqueta] = crear; }

CreadorElemento creador_de(const std::string& etiqueta) {
  static const bool registradas = (registrar_clases_modelo(), true);
  (void)registradas;
  const auto it = Tabla().find(etiqueta);
  return it == Tabla().end() ? nullptr : it->second;
}

XML_BASE* crear_por_etiqueta(const std::string& etiqueta) {
  const CreadorElemento c = creador_de(etiqueta);
  return c ? c() : nullptr;
}
