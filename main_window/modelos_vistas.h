// The models the editor's property grids and trees carry with their items (modelos/): a
// grid filled from its model keeps it, and every lookup from a cell or a node goes through
// what the item carries, never through what it shows.
#pragma once

#include <functional>
#include <string>

#include "arbol_proyecto.h"
#include "modelo_rejilla.h"
#include "ui/controles.h"

class QTreeWidgetItem;

// The grid's model; null when the grid was not filled from one.
const ModeloRejilla* ModeloDe(const plataforma::ui::RejillaCadenas* rejilla);
// Writes the model's texts into the grid (sized to it, nothing fixed) and leaves the
// model with it.
void PonModelo(plataforma::ui::RejillaCadenas* rejilla, ModeloRejilla modelo);
// The element is gone: the grid's cells that showed it stand for nothing.
void OlvidaEnRejilla(plataforma::ui::RejillaCadenas* rejilla, const XML_BASE* elemento);

// The tree made anew from the nodes, expanded, its root the current node: each node with
// its element, its picture (`icono` of its kind) and, for a heading, the kind it
// selects. Built outside the tree and put in whole, with painting held back. The tree
// remembers `registro` as what it was filled from. `paso` is told each node under the
// root as it is made (its index and the count).
void LlenaArbolDe(plataforma::ui::ArbolElementos* arbol, const NodoArbol& raiz, const XML_GESTOR* registro,
                  const std::function<int(const std::string& tipo, const std::string& subtipo)>& icono,
                  const std::function<void(int hecho, int total)>& paso = {});
// The tree remembers `registro` as what its nodes were filled from (a tree filled
// node by node).
void MarcaArbolLleno(plataforma::ui::ArbolElementos* arbol, const XML_GESTOR* registro);
// The element of a node while `registro` holds it; null for a heading and for an element
// gone. Never touches the element to tell.
XML_BASE* ElementoNodo(const plataforma::ui::ArbolElementos* arbol, const QTreeWidgetItem* nodo,
                       const XML_GESTOR* registro);
// The trees and grids forget what they were filled from: their next lookups check each
// element against the registry they are given.
void OlvidaContenido(plataforma::ui::ArbolElementos* arbol);
