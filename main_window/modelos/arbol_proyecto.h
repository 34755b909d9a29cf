// The editor's trees as data: the project by storey or by typology, and the EnergyPlus
// systems. Every node carries what it stands for (an element, or for a heading the kind of
// element it selects), so that a click never goes by the node's text; the window turns
// the nodes into its tree as they are.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class XML_BASE;
class XML_GESTOR;
class XML_PROYECTO;

struct NodoArbol {
  std::string texto;
  // The element the node stands for; null for a heading.
  XML_BASE* elemento = nullptr;
  // The kind its picture shows: the element's, or the heading's.
  std::string tipo;
  std::string subtipo;
  // A heading that selects every registered element of `tipo` (of `subtipo` too when
  // that is not empty); the root selects nothing.
  bool selecciona_clase = false;
  std::vector<NodoArbol> hijos;
};

// The project's tree under the root "Edificio": with the unified tool's mode the general
// data and hot-water system first; then by storey (storeys, their spaces, their walls,
// their openings) or by typology (the spaces, the walls by kind, the exterior windows,
// the shadings when there are any). `paso` is told each storey as it is reached (its
// index and the count), for a progress window.
NodoArbol ArbolProyecto(const XML_PROYECTO& proyecto, bool por_plantas, bool modo_hulc,
                        const std::function<void(int hecha, int total)>& paso = {});
// The systems with their equipment and each equipment's space, then the equipment of
// no system, under the root "SistemasEnergyPlus".
NodoArbol ArbolSistemas(const XML_PROYECTO& proyecto);

// The text of an element's node, as the tree by storey (`por_plantas`) or by typology
// shows it: a space's name (marked when not habitable), a wall's or opening's kind, name,
// orientation and area, a storey's name. False for the kinds whose text is fixed.
bool TextoNodo(const XML_BASE* elemento, bool por_plantas, std::string& texto);

// The registry a view was filled from and its count of changes then: while it has added
// and removed nothing since, every element the view was filled with is still there.
class RegistroMostrado {
 public:
  RegistroMostrado() = default;
  explicit RegistroMostrado(const XML_GESTOR* registro);
  // Whether `registro` holds `elemento`, by address alone (a freed one is never touched).
  bool Tiene(const XML_GESTOR* registro, const XML_BASE* elemento) const;

 private:
  const XML_GESTOR* registro_ = nullptr;
  uint64_t cambios_ = 0;
};
