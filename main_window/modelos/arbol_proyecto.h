// The editor's trees as data: the project by storey or by typology, and the EnergyPlus
// systems. Every node carries what it stands for (an element, or for a heading the kind of
// element it selects), so that a click never goes by the node's text; the window turns
// the nodes into its tree as they are.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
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

// The registry a view was filled from, its count of changes then and the elements shown
// with their numbers (XML_BASE::serie): while the registry has added and removed nothing
// since, every element shown is still there; after that, an element is there while the
// registry holds it at that address with that number, so that a new element made where a
// freed one lay is not taken for it.
class RegistroMostrado {
 public:
  RegistroMostrado() = default;
  explicit RegistroMostrado(const XML_GESTOR* registro);
  // An element the view shows (read now: it must be alive).
  void Anota(const XML_BASE* elemento);
  // Whether `registro` holds `elemento` as it was shown, without touching it (a freed
  // one is never read).
  bool Tiene(const XML_GESTOR* registro, const XML_BASE* elemento) const;

 private:
  const XML_GESTOR* registro_ = nullptr;
  uint64_t serie_registro_ = 0;
  uint64_t cambios_ = 0;
  std::unordered_map<const XML_BASE*, uint64_t> series_;
  // The numbers of the elements the registry asked last held, by address, as of its count
  // of changes: a walk over the tree asks once for each node.
  mutable const XML_GESTOR* visto_ = nullptr;
  mutable uint64_t serie_visto_ = 0, cambios_visto_ = 0;
  mutable std::unordered_map<const XML_BASE*, uint64_t> registrados_;
};
