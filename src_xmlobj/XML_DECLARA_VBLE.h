// Declaring the variables of an element class: one call per variable, in list order.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "Cabecera.h"
#include "XML_BASE.h"

// Appends to `e` a variable bound to `valor`, with its display label (label 1, none
// when empty) and, for lista >= 0, option list `lista`.
template <class T>
XML_VBLE* DeclaraVariable(XML_BASE* e, std::string_view clave, T* valor, std::string_view tipo, int flags,
                          std::string_view etiqueta = {}, int lista = -1) {
  // An element made with its variables left to its class's description declares none.
  if (e->sin_variables()) return nullptr;
  XML_VBLE* v = e->agregar_variable(new XML_VBLE(clave, valor, tipo, flags));
  if (!etiqueta.empty()) v->etiquetas.push_back(etiqueta);
  if (lista >= 0) v->opciones = &LISTAS_OPCIONES[static_cast<size_t>(lista)];
  return v;
}

// Sets or clears VBLE_VISIBLE of the variable `clave` of `e`, when it has one.
inline void MuestraVariable(XML_BASE* e, std::string_view clave, bool visible) {
  if (visible) e->ajustar_flags(clave, VBLE_VISIBLE, 0);
  else e->ajustar_flags(clave, 0, VBLE_VISIBLE);
}

inline void MuestraVariable(XML_BASE* e, const CLAVE_VBLE& clave, bool visible) {
  if (visible) e->ajustar_flags(clave, VBLE_VISIBLE, 0);
  else e->ajustar_flags(clave, 0, VBLE_VISIBLE);
}

// A section or property given "Automatica"-ally: the values are set to 0 and their
// variables hidden; under any other definition mode they are shown as they are.
inline void ValoresSegunDefinicion(XML_BASE* e, const std::string& tipo_definicion,
                                   std::initializer_list<std::pair<const char*, double*>> valores) {
  const bool automatica = tipo_definicion == "Automatica";
  for (const auto& [clave, valor] : valores) {
    if (automatica) *valor = 0.0;
    MuestraVariable(e, clave, !automatica);
  }
}
