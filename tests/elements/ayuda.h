// Small builders shared by the element tests.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "XML_BASE.h"
#include "XML_GEOMETRIA.h"

inline XML_POLYGON* Poligono(std::initializer_list<std::array<double, 3>> puntos) {
  auto* p = new XML_POLYGON();
  for (const auto& v : puntos) p->agregar_vertice(v[0], v[1], v[2]);
  return p;
}

inline std::vector<std::string> Claves(const XML_BASE& e) {
  std::vector<std::string> c;
  for (const XML_VBLE* v : e.variables) c.push_back(v->name);
  return c;
}

inline std::string Valor(const XML_BASE& e, const std::string& clave) {
  const XML_VBLE* v = e.buscar_variable(clave, 0);
  return v ? v->valor_a_texto() : "<none>";
}

inline bool Visible(const XML_BASE& e, const std::string& clave) {
  const XML_VBLE* v = e.buscar_variable(clave, 0);
  return v && (v->flags & VBLE_VISIBLE);
}
