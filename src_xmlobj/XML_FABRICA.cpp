/*
 * Maps tags to maker functions, and makers to their descriptive makers, in two tables filled by
 * the registration calls.
 */
#include "XML_FABRICA.h"

#include <map>

namespace {
std::map<std::string, CreadorElemento>& Tabla() {
  // A function-local static is built on first use, so a registration works whenever it runs.
  static std::map<std::string, CreadorElemento> tabla;
  return tabla;
}

std::map<CreadorElemento, CreadorDescrito>& Descritos() {
  static std::map<CreadorElemento, CreadorDescrito> tabla;
  return tabla;
}

}  // namespace

void registrar_etiqueta(const std::string& etiqueta, CreadorElemento crear, CreadorDescrito descrito) {
  Tabla()[etiqueta] = crear;
  // A descriptive maker is kept only alongside a maker, keyed by the maker itself.
  if (crear && descrito) Descritos()[crear] = descrito;
}

CreadorDescrito creador_descrito_de(CreadorElemento crear) {
  const auto it = Descritos().find(crear);
  return it == Descritos().end() ? nullptr : it->second;
}

CreadorElemento creador_de(const std::string& etiqueta) {
  // Runs every family's registration once, on the first lookup.
  static const bool registradas = (registrar_clases_modelo(), true);
  (void)registradas;
  const auto it = Tabla().find(etiqueta);
  return it == Tabla().end() ? nullptr : it->second;
}

XML_BASE* crear_por_etiqueta(const std::string& etiqueta) {
  const CreadorElemento c = creador_de(etiqueta);
  return c ? c() : nullptr;
}
