/*
 * Glues the models to the widgets. Each grid or tree stores a ContenidoControl subclass through
 * SetContenido, and later lookups get it back with dynamic_cast. PonModelo writes a grid's texts
 * from its ModeloRejilla and then moves the model into the grid. LlenaArbolDe builds the tree
 * items from a NodoArbol and then calls MarcaArbolLleno, which records the serie of every element
 * shown. ElementoNodo and ModeloDe answer null when the control holds no content or content of the
 * other kind.
 */
#include "modelos_vistas.h"

#include <QTreeWidgetItem>

#include "XML_GESTOR.h"

using plataforma::ui::ArbolElementos;
using plataforma::ui::ContenidoControl;
using plataforma::ui::RejillaCadenas;

namespace {

struct ContenidoRejilla : ContenidoControl {
  explicit ContenidoRejilla(ModeloRejilla m) : modelo(std::move(m)) {}
  ModeloRejilla modelo;
};

struct ContenidoArbol : ContenidoControl {
  explicit ContenidoArbol(const XML_GESTOR* registro) : mostrado(registro) {}
  RegistroMostrado mostrado;
};

}  // namespace

const ModeloRejilla* ModeloDe(const RejillaCadenas* rejilla) {
  // A grid holding other content, or none, has no model.
  const auto* c = rejilla ? dynamic_cast<const ContenidoRejilla*>(rejilla->Contenido()) : nullptr;
  return c ? &c->modelo : nullptr;
}

void PonModelo(RejillaCadenas* rejilla, ModeloRejilla modelo) {
  if (!rejilla) return;
  // Fixed rows and columns are set to zero, so every cell, labels included, is an ordinary cell
  // sized to the model.
  rejilla->ClearCells();
  rejilla->SetFixedRows(0);
  rejilla->SetFixedCols(0);
  rejilla->SetRowCount(modelo.Filas());
  rejilla->SetColCount(modelo.Columnas());
  for (int f = 0; f < modelo.Filas(); ++f)
    for (int c = 0; c < modelo.Columnas(); ++c) rejilla->SetCell(c, f, modelo.Texto(c, f));
  // The model moves in only after the texts are written, because the loop reads it; it replaces
  // whatever content the grid held.
  rejilla->SetContenido(std::make_unique<ContenidoRejilla>(std::move(modelo)));
}

void OlvidaEnRejilla(RejillaCadenas* rejilla, const XML_BASE* elemento) {
  auto* c = rejilla ? dynamic_cast<ContenidoRejilla*>(rejilla->Contenido()) : nullptr;
  // Only the model forgets the element; the cell texts stay as they were written.
  if (c) c->modelo.Olvida(elemento);
}

namespace {

// Recurses depth first and keeps the children's order; headings get SetKind so that a click can
// select their kind.
void Hijos(ArbolElementos* arbol, QTreeWidgetItem* padre, const NodoArbol& nodo,
           const std::function<int(const std::string&, const std::string&)>& icono) {
  for (const NodoArbol& h : nodo.hijos) {
    QTreeWidgetItem* n = arbol->Add(padre, h.texto, h.elemento, icono(h.tipo, h.subtipo));
    if (h.selecciona_clase) ArbolElementos::SetKind(n, h.tipo, h.subtipo);
    if (!h.hijos.empty()) Hijos(arbol, n, h, icono);
  }
}

}  // namespace

void LlenaArbolDe(ArbolElementos* arbol, const NodoArbol& raiz, const XML_GESTOR* registro,
                  const std::function<int(const std::string&, const std::string&)>& icono,
                  const std::function<void(int, int)>& paso) {
  if (!arbol) return;
  // One layout at the end, not one per node.
  arbol->setUpdatesEnabled(false);
  arbol->clear();
  QTreeWidgetItem* r = arbol->Nuevo(raiz.texto, raiz.elemento, icono(raiz.tipo, raiz.subtipo));
  if (raiz.selecciona_clase) ArbolElementos::SetKind(r, raiz.tipo, raiz.subtipo);
  const int total = static_cast<int>(raiz.hijos.size());
  // Only the root's direct children report progress; deeper levels are built inside Hijos.
  for (int i = 0; i < total; ++i) {
    if (paso) paso(i, total);
    const NodoArbol& h = raiz.hijos[static_cast<size_t>(i)];
    QTreeWidgetItem* n = arbol->Add(r, h.texto, h.elemento, icono(h.tipo, h.subtipo));
    if (h.selecciona_clase) ArbolElementos::SetKind(n, h.tipo, h.subtipo);
    Hijos(arbol, n, h, icono);
  }
  // The root is added to the tree only after its whole subtree is built.
  arbol->addTopLevelItem(r);
  arbol->expandAll();
  arbol->setCurrentItem(r);
  // Called once every item exists and before painting resumes, so each node's element is noted
  // while it is alive.
  MarcaArbolLleno(arbol, registro);
  arbol->setUpdatesEnabled(true);
}

void MarcaArbolLleno(ArbolElementos* arbol, const XML_GESTOR* registro) {
  if (!arbol) return;
  // A fresh content replaces the old one, dropping every element noted before.
  auto contenido = std::make_unique<ContenidoArbol>(registro);
  // Every element the nodes show is alive now: each is remembered with its number.
  for (const QTreeWidgetItem* n : arbol->Nodes())
    contenido->mostrado.Anota(ArbolElementos::Element<XML_BASE>(n));
  arbol->SetContenido(std::move(contenido));
}

XML_BASE* ElementoNodo(const ArbolElementos* arbol, const QTreeWidgetItem* nodo, const XML_GESTOR* registro) {
  auto* e = ArbolElementos::Element<XML_BASE>(nodo);
  if (!e) return nullptr;
  const auto* c = arbol ? dynamic_cast<const ContenidoArbol*>(arbol->Contenido()) : nullptr;
  // With no tree content, or content of another kind, every element node answers null.
  return c && c->mostrado.Tiene(registro, e) ? e : nullptr;
}

void OlvidaContenido(ArbolElementos* arbol) {
  // After this, ElementoNodo answers null for every node until MarcaArbolLleno or LlenaArbolDe
  // runs again.
  if (arbol) arbol->SetContenido(nullptr);
}
