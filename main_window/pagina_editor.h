// The "Editor" page: the project tree, the property grid with the element panel beside
// it, the bar between them, and the page's options and commands above them. The page
// lays itself out, fills its tree and answers the tree's clicks (pagina_editor_arbol.cpp)
// and its element commands (pagina_editor_operaciones.cpp); the property grids' unit
// (rejillas_propiedades.h) fills the grid, and the window keeps the selection they show.
#pragma once

#include <functional>
#include <vector>

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;
class PanelElemento;
class XML_BASE;
class XML_PROYECTO;

namespace plataforma::ui {
class ArbolElementos;
class CasillaVerificacion;
class ListaDesplegable;
class Panel;
class RejillaCadenas;
}  // namespace plataforma::ui

// What the page needs of the window: the open project, the selection the property grid
// and the element panel show, and what follows a change of it.
class AnfitrionEditor {
 public:
  // The open project, or null.
  virtual XML_PROYECTO* ProyectoAbierto() const = 0;
  // Whether the tree lists what the unified tool's mode adds (the modes "HULC", "Todo").
  virtual bool ArbolModoHULC() const = 0;
  // The selected elements, in the order they were picked.
  virtual std::vector<XML_BASE*>& Seleccion() = 0;
  // The selection changed: the grid, the element panel, the 3D view and the results
  // window show it.
  virtual void SeleccionCambiada() = 0;
  // The mode box changed: the modes and the pages they show (a project that cannot go to
  // the unified tool puts the box back to "EnergyPlus").
  virtual void AplicaModoArbol() = 0;
  // The selection went empty: the window is laid out again.
  virtual void PaginaCambiada() = 0;
  // The building's polygons changed: the 3D view, when on, draws them again.
  virtual void PoligonoCambiado() = 0;

 protected:
  ~AnfitrionEditor() = default;
};

class PaginaEditor : public QWidget {
 public:
  // `crea_panel` makes the element panel on the page (it lies beside the grid).
  PaginaEditor(AnfitrionEditor& anfitrion, const std::function<PanelElemento*(QWidget* pagina)>& crea_panel);

  // Lays the page out on its size (also when the tree's bar moved).
  void Coloca();

  // ---- What the window asks of the page ----
  // The property grid emptied, no row or column left; the tree emptied.
  void VaciaRejilla();
  void VaciaArbol();
  // The options of the editor mode on show: elements in columns, a set of elements, the
  // filter by a clicked value and "Fichero tabla".
  void MuestraOpcionesEditor();
  // The mode box's item (0 "EnergyPlus", 1 "HULC", 2 "Todo"); setting it runs nothing.
  int ModoArbol() const;
  void PonModoArbol(int modo);
  // The mode in the box applied, the tree built anew and the selection emptied, as a
  // choice in the mode box does.
  void AplicaModoElegido();
  // Whether the grid shows the elements in columns.
  bool ElementosEnColumnas() const;
  // Where the tree and the grid lie on the page.
  QRect ZonaArbol() const;
  QRect ZonaRejilla() const;
  // The panel offering "Añadir elemento" on an empty selection, out of sight.
  void OcultaPanelVacio();

  // ---- What the property grids' unit asks of the page ----
  // The property grid, which the property grids' unit fills with the selection.
  plataforma::ui::RejillaCadenas* Rejilla() const { return SG_EDITOR; }
  // Whether a set of elements is being built ("Conjunto de selección"): a click in the
  // tree adds or takes out its element, and an edit in the grid writes to all of them.
  bool ConstruyendoConjunto() const;
  // Whether a click on a value of the grid narrows the selection to the elements that
  // hold it ("Filtro propiedad").
  bool FiltraPorValor() const;
  // `hecho` runs whenever "Por columnas" or "Conjunto de selección" is turned on or off.
  void AlCambiarOpcionesRejilla(const std::function<void()>& hecho);
  // `pedido` runs on a click of "Fichero tabla".
  void AlPedirFicheroTabla(const std::function<void()>& pedido);
  // The tree forgets what it was filled from (OlvidaContenido, modelos_vistas.h).
  void OlvidaContenidoArbol();

  // ---- The project tree (pagina_editor_arbol.cpp) ----
  // Clears the tree and fills it from the open project, by storey or by typology.
  void ConstruyeArbol();
  // The tree's node texts again from their elements (after a rename).
  void ActualizaRotulosArbol();
  // The tree's chosen node selected and shown again, as a click on it does.
  void MuestraNodoElegido();
  // A heading of a tree: "tipo::subtipo" selects the project's elements of that kind, a
  // bare tag every element of it.
  static void SeleccionaEncabezado(const QTreeWidgetItem* nodo, XML_PROYECTO* proyecto,
                                   std::vector<XML_BASE*>& seleccion);
  // The element's place in the selection, -1 when it is not in it.
  int IndiceEnSeleccion(const XML_BASE* elemento) const;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  // Every signal connection of the page's tree, its options and its element commands, in
  // one place (the grid's the property grids' unit makes).
  void Conecta();
  void LlenaArbol(plataforma::ui::ArbolElementos* arbol, XML_PROYECTO* proy);
  void SeleccionaNodo();
  void AlternaSeleccion();

  // ---- Handlers of the tree and its options (pagina_editor_arbol.cpp) ----
  // A click in the tree: the node's element, kind or group is selected (or, building a
  // set, the element joins or leaves it) and the selection is shown.
  void T_EDITORClick();
  void CB_PORELEMENTOSClick();
  // The mode box: the mode applied, the tree rebuilt and the selection emptied.
  void CB_TIPOARBOLChange();

  // ---- Element commands (pagina_editor_operaciones.cpp) ----
  // "Añadir elemento": a copy of the chosen node's element, or a new one of its heading's
  // kind, under a free name.
  void B_ADD_ELEMClick();
  // "Crea Grupo": a group of the selected elements.
  void Button6Click();
  // "Renombra Elem.": shows the turning panel below the button.
  void Button3Click();
  // "Girar": every polygon of the building turned about the vertical axis through the
  // origin by the degrees in Edit1 (0, or beyond a whole turn, does nothing).
  void Button5Click();
  // "Añadir elemento" of P_VACIO: a new element of the chosen heading's kind.
  void B_ADD_ELEMENTClick();

  plataforma::ui::ListaDesplegable* CB_TIPOARBOL;
  plataforma::ui::CasillaVerificacion* CB_PORELEMENTOS;
  plataforma::ui::CasillaVerificacion* CB_COLUMNAS;
  plataforma::ui::CasillaVerificacion* CB_MULTIPLE_SEL;
  plataforma::ui::CasillaVerificacion* CB_Filtro;
  QPushButton* Button2;  // "Fichero tabla"
  plataforma::ui::ArbolElementos* T_EDITOR;
  QWidget* SP_ARBOL;     // the bar between the tree and the grid, dragged to resize them
  int ancho_arbol = -1;  // the tree's width the bar was dragged to; -1: the default
  static constexpr int ANCHO_SEPARADOR = 6;
  plataforma::ui::RejillaCadenas* SG_EDITOR;
  plataforma::ui::Panel* P_VACIO;
  plataforma::ui::Panel* P_GIRAR;
  QLineEdit* Edit1;

  AnfitrionEditor& anfitrion_;
  // The element commands (hidden on this page).
  QPushButton* B_ADD_ELEM;
  QPushButton* Button6;
  QPushButton* Button3;
  QPushButton* B_ADD_ELEMENT;
  QPushButton* Button5;
  QLabel* L_GIRAR;
  PanelElemento* panel_;
  bool llenando_arbol = false;  // the tree is being filled: its moves select nothing
};
