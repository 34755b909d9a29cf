// The project tree of the "Editor" page: its filling by storey or by typology and the
// selection its clicks make (one element, a kind, a set built node by node), which the
// window then shows.
#include <QTreeWidgetItem>
#include <algorithm>
#include <memory>

#include "Cabecera.h"
#include "Utiles.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"
#include "iconos_arbol.h"
#include "modelos_vistas.h"
#include "pagina_editor.h"
#include "ui/controles.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

using namespace plataforma::ui;

void PaginaEditor::ConstruyeArbol() {
  // The flag is true exactly while LlenaArbol runs, and it is reset even when LlenaArbol returns
  // at once for want of a tree or a project.
  llenando_arbol = true;
  LlenaArbol(T_EDITOR, anfitrion_.ProyectoAbierto());
  llenando_arbol = false;
}

void PaginaEditor::ActualizaRotulosArbol() {
  XML_PROYECTO* proyecto = anfitrion_.ProyectoAbierto();
  // An unchecked CB_PORELEMENTOS means "by storey", the same reading LlenaArbol passes to
  // ArbolProyecto.
  const bool por_planta = !CB_PORELEMENTOS->Checked();
  for (QTreeWidgetItem* n : T_EDITOR->Nodes()) {
    std::string texto;
    // A node for which TextoNodo gives no text keeps its label as it is.
    if (!TextoNodo(ElementoNodo(T_EDITOR, n, proyecto), por_planta, texto)) continue;
    // Labels are compared first, so a label that has not changed is not written again.
    if (ArbolElementos::Text(n) != texto) n->setText(0, AUnicode(texto));
  }
}

void PaginaEditor::LlenaArbol(ArbolElementos* arbol, XML_PROYECTO* proy) {
  if (!arbol || !proy) return;
  // The tree's nodes carry their elements, and its headings the kind they select. Long
  // work (thousands of rooms) shows its progress, storey by storey, while the nodes are
  // gathered and while they are made.
  std::unique_ptr<Progreso> progreso;
  int pasos = 0;
  // The bar is made on the first report and is given 2 * total steps: with 5 storeys,
  // ArbolProyecto takes steps 0 to 4 and LlenaArbolDe takes 5 to 9, through the shared counter
  // pasos.
  const std::function<void(int, int)> avanza = [&](int, int total) {
    if (!progreso)
      progreso = std::make_unique<Progreso>(Utf8AAnsi("Construyendo el árbol del proyecto..."), 2 * total);
    progreso->Paso(pasos++);
  };
  const NodoArbol raiz =
      ArbolProyecto(*proy, !CB_PORELEMENTOS->Checked(), anfitrion_.ArbolModoHULC(), avanza);
  // LlenaArbolDe gets the reporter only if gathering made a bar; otherwise it gets an empty
  // function and builds the tree without one.
  LlenaArbolDe(arbol, raiz, proy, IconoNodo, progreso ? avanza : std::function<void(int, int)>());
}

int PaginaEditor::IndiceEnSeleccion(const XML_BASE* elemento) const {
  const std::vector<XML_BASE*>& seleccion = anfitrion_.Seleccion();
  const auto i = std::find(seleccion.begin(), seleccion.end(), elemento);
  // The element is found by pointer, not by value; -1 means that it is not selected.
  return i == seleccion.end() ? -1 : static_cast<int>(i - seleccion.begin());
}

// Replays a click on the chosen node.
void PaginaEditor::MuestraNodoElegido() { T_EDITORClick(); }

void PaginaEditor::T_EDITORClick() {
  // In multiple mode a click adds or removes one element; otherwise it replaces the whole
  // selection.
  if (CB_MULTIPLE_SEL->Checked()) AlternaSeleccion();
  else SeleccionaNodo();
  // The host is told even when AlternaSeleccion left the selection as it was.
  anfitrion_.SeleccionCambiada();
}

void PaginaEditor::SeleccionaNodo() {
  XML_PROYECTO* proyecto = anfitrion_.ProyectoAbierto();
  std::vector<XML_BASE*>& seleccion = anfitrion_.Seleccion();
  // The old selection is dropped even if the node turns out to select nothing.
  seleccion.clear();
  const QTreeWidgetItem* n = T_EDITOR->Selected();
  XML_BASE* e = ElementoNodo(T_EDITOR, n, proyecto);
  // A group node selects its members rather than the group itself, skipping null members; if the
  // cast fails, the selection stays empty.
  if (e && e->tipo == "GRUPO_ELEMENTOS") {
    if (auto* grupo = dynamic_cast<XML_GRUPOELEMENTOS*>(e))
      for (XML_BASE* miembro : grupo->elementos)
        if (miembro) seleccion.push_back(miembro);
  } else if (e) {
    seleccion.push_back(e);
  } else {
    // A node with no element is read as a heading; one with no kind tag either leaves the
    // selection empty.
    SeleccionaEncabezado(n, proyecto, seleccion);
  }
  // With nothing selected, the host is told that the page changed.
  if (seleccion.empty()) anfitrion_.PaginaCambiada();
}

void PaginaEditor::SeleccionaEncabezado(const QTreeWidgetItem* n, XML_PROYECTO* proyecto,
                                        std::vector<XML_BASE*>& seleccion) {
  if (!n || !proyecto) return;
  const std::string tipo = ArbolElementos::KindTag(n);
  const std::string subtipo = ArbolElementos::KindSubtag(n);
  if (tipo.empty()) return;
  // A subtag narrows the heading to objects of that kind and subkind.
  if (!subtipo.empty()) proyecto->objetos_de_tipo_y_subtipo(tipo, subtipo, seleccion);
  else proyecto->objetos_de_tipo(tipo, seleccion);
}

void PaginaEditor::AlternaSeleccion() {
  XML_PROYECTO* proyecto = anfitrion_.ProyectoAbierto();
  std::vector<XML_BASE*>& seleccion = anfitrion_.Seleccion();
  XML_BASE* e = ElementoNodo(T_EDITOR, T_EDITOR->Selected(), proyecto);
  // Headings are ignored while building a set node by node.
  if (!e) return;
  // A set holds elements of one kind only.
  if (!seleccion.empty() && seleccion.front()->tipo != e->tipo) return;
  const int i = IndiceEnSeleccion(e);
  // An element not yet selected is appended, so the set keeps the order of the clicks; clicking it
  // again removes it.
  if (i < 0) seleccion.push_back(e);
  else seleccion.erase(seleccion.begin() + i);
  if (seleccion.empty()) anfitrion_.PaginaCambiada();
}

void PaginaEditor::CB_PORELEMENTOSClick() { ConstruyeArbol(); }

void PaginaEditor::AplicaModoElegido() { CB_TIPOARBOLChange(); }

void PaginaEditor::CB_TIPOARBOLChange() {
  // The mode is applied before the rebuild because LlenaArbol reads ArbolModoHULC; the selection
  // is cleared because the old nodes are gone.
  anfitrion_.AplicaModoArbol();
  ConstruyeArbol();
  anfitrion_.Seleccion().clear();
  anfitrion_.SeleccionCambiada();
}
