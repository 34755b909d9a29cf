/*
 * Defines shading surfaces and element groups. A surface's polygon and transmittance schedule are
 * declared references. A group keeps its members in elementos and rebuilds its ref_element
 * variables after each change. Both tags are registered with the factory.
 */
#include "XML_SOMBRA_GRUPO.h"

#include <string>

#include "Utiles.h"
#include "XML_DECLARA_VBLE.h"
#include "XML_FABRICA.h"
#include "XML_GEOMETRIA.h"
#include "XML_GESTOR.h"
#include "XML_HORARIOS.h"

XML_SOMBRA::XML_SOMBRA() {
  tipo = "SOMBRA";
  DeclaraVariable(this, "ref_poligono", &ref_poligono, "POLYGON", VBLE_VISIBLE | VBLE_EDITABLE,
                  Utf8AAnsi("Polígono"));
  DeclaraVariable(this, "distri_transmitancia", &distri_transmitancia, "DISTRIBUCION",
                  VBLE_VISIBLE | VBLE_EDITABLE, "Horario de transmitancia");
}

XML_BASE* XML_SOMBRA::clonar() const {
  auto* copia = new XML_SOMBRA();
  copiar_variables(copia);
  return copia;
}

XML_GRUPOELEMENTOS::XML_GRUPOELEMENTOS() {
  tipo = "GRUPO_ELEMENTOS";
  // Every new group starts with the name "grupo".
  name = "grupo";
}

void XML_GRUPOELEMENTOS::agregar_elementos(const std::vector<XML_BASE*>& lista) {
  for (XML_BASE* e : lista)
    if (e) elementos.push_back(e);
  // The reference variables are rebuilt even when no entry was added.
  volcar_referencias();
}

XML_BASE* XML_GRUPOELEMENTOS::clonar() const {
  auto* copia = new XML_GRUPOELEMENTOS();
  copiar_variables(copia);
  // The copied ref_element variables are dropped and rebuilt from the copy's own member list.
  copia->quitar_variables_con("ref_element");
  for (XML_BASE* e : elementos) copia->elementos.push_back(e);
  copia->volcar_referencias();
  return copia;
}

void XML_GRUPOELEMENTOS::enlazar_referencias(XML_GESTOR* registro) {
  std::vector<std::string> ids;
  // Ids are collected first, because quitar_variables_con discards the variables that hold them.
  // Only XML_STRING variables, the unlinked texts, are read.
  for (const XML_VBLE* v : variables)
    if (v->name.find("ref_element") != std::string::npos && v->tipo == "XML_STRING")
      ids.push_back(v->valor_a_texto());
  quitar_variables_con("ref_element");
  elementos.clear();
  for (const std::string& id : ids)
    if (XML_BASE* e = registro ? registro->buscar_por_hash(id) : nullptr) elementos.push_back(e);
  volcar_referencias();
}

void XML_GRUPOELEMENTOS::volcar_referencias() {
  volcar_lista("ref_element", elementos, "XML_BASE", VBLE_VISIBLE | VBLE_EDITABLE);
}

void registrar_sombra_grupo() {
  registrar_etiqueta("SOMBRA", []() -> XML_BASE* { return new XML_SOMBRA(); });
  registrar_etiqueta("GRUPO_ELEMENTOS", []() -> XML_BASE* { return new XML_GRUPOELEMENTOS(); });
}
