// The "Editor" page: its controls, their connections and their layout.
#include "pagina_editor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

#include "construccion.h"
#include "iconos_arbol.h"
#include "modelos_vistas.h"
#include "panel_elemento.h"
#include "ui/controles.h"
#include "ui/texto.h"

using namespace plataforma::ui;
using namespace construccion;

namespace {

// The bar between the project tree and the grid: dragging it moves the boundary.
class Separador : public QFrame {
 public:
  // A sunken vertical line with the resize cursor; it moves nothing itself and only reports
  // positions through AlMover.
  explicit Separador(QWidget* padre) : QFrame(padre) {
    setCursor(Qt::SplitHCursor);
    setFrameShape(QFrame::VLine);
    setFrameShadow(QFrame::Sunken);
  }
  // The boundary's new position, in the parent's coordinates.
  std::function<void(int)> AlMover;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // Where the press fell within the bar, kept so the bar does not jump to put its left edge
    // under the pointer.
    agarre_ = static_cast<int>(e->position().x());
    e->accept();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!(e->buttons() & Qt::LeftButton) || !AlMover) return;
    // The new edge is the bar's x plus the pointer's x less the grab offset. Example: bar at 300,
    // pressed 2 px in, pointer now at 50 gives 348. Nothing moves unless the left button is held
    // and a handler is set.
    AlMover(x() + static_cast<int>(e->position().x()) - agarre_);
  }

 private:
  int agarre_ = 0;
};

}  // namespace

PaginaEditor::PaginaEditor(AnfitrionEditor& anfitrion,
                           const std::function<PanelElemento*(QWidget* pagina)>& crea_panel)
    : anfitrion_(anfitrion) {
  setObjectName("TS_EDITOR");
  QWidget* p = this;
  CB_TIPOARBOL = Con(new ListaDesplegable(p), "CB_TIPOARBOL");
  for (const char* t : {"EnergyPlus", "HULC", "Todo"}) CB_TIPOARBOL->AddItem(t);
  CB_PORELEMENTOS = Casilla(p, "CB_PORELEMENTOS", "Por tipología de elementos");
  CB_COLUMNAS = Casilla(p, "CB_COLUMNAS", "Por columnas");
  CB_COLUMNAS->setChecked(true);
  CB_MULTIPLE_SEL = Casilla(p, "CB_MULTIPLE_SEL", "Conjunto de selección");
  CB_MULTIPLE_SEL->setToolTip(U("Definición de conjunto de elementos a los que se aplica un cambio"));
  CB_Filtro = Casilla(p, "CB_Filtro", "Filtro propiedad");
  CB_Filtro->setToolTip(U("Definición de conjunto de elementos a los que se aplica un cambio"));
  B_ADD_ELEM = Boton(p, "B_ADD_ELEM", "Añadir elemento");
  Button2 = Boton(p, "Button2", "Fichero tabla");
  Button6 = Boton(p, "Button6", "Crea Grupo");
  Button3 = Boton(p, "Button3", "Renombra Elem.");
  // MuestraOpcionesEditor shows four of these later; B_ADD_ELEM, Button6 and Button3 stay hidden,
  // since no code here shows them.
  for (QWidget* w : std::initializer_list<QWidget*>{CB_COLUMNAS, CB_MULTIPLE_SEL, CB_Filtro, B_ADD_ELEM,
                                                    Button2, Button6, Button3})
    w->hide();

  T_EDITOR = Con(new ArbolElementos(p), "T_EDITOR");
  T_EDITOR->setIndentation(19);
  T_EDITOR->SetImages(ImagenesArbol());
  auto* separador = Con(new Separador(p), "SP_ARBOL");
  separador->setToolTip(U("Arrastre para cambiar el ancho del árbol"));
  SP_ARBOL = separador;
  SG_EDITOR = Con(new RejillaCadenas(p), "SG_EDITOR");
  SG_EDITOR->SetDefaultRowHeight(24);
  SG_EDITOR->hide();
  // The caller makes the element panel with the page as its parent; Coloca asks it to place itself
  // beside the grid.
  panel_ = crea_panel(p);

  P_VACIO = Con(new Panel(p), "P_VACIO");
  B_ADD_ELEMENT = Boton(P_VACIO, "B_ADD_ELEMENT", "Añadir elemento");
  B_ADD_ELEMENT->hide();
  P_GIRAR = Con(new Panel(p), "P_GIRAR");
  L_GIRAR = Etiqueta(P_GIRAR, "L_GIRAR", "Ángulo inclinación en grados:");
  // Fixed positions inside the panel: label at y 8, edit at 5 and button at 4 keep their texts
  // level. The panel then wraps the button with a 5 px margin.
  L_GIRAR->move(5, 8);
  Edit1 = Edicion(P_GIRAR, "Edit1", "0", 60);
  Edit1->move(Derecha(L_GIRAR) + 5, 5);
  Button5 = Boton(P_GIRAR, "Button5", "Girar");
  Button5->move(Derecha(Edit1) + 5, 4);
  P_GIRAR->resize(Derecha(Button5) + 5, Abajo(Button5) + 5);
  P_GIRAR->hide();

  P_VACIO->hide();

  // The bar between the tree and the grid moves their boundary.
  separador->AlMover = [this](int x) {
    // Any width of 0 or more replaces the default 30 %; Coloca still clamps it to the page.
    ancho_arbol = x;
    Coloca();
  };
  Conecta();
}

void PaginaEditor::Conecta() {
  // The tree and its options.
  T_EDITOR->OnClick = [this] { T_EDITORClick(); };
  CB_PORELEMENTOS->OnClick = [this] { CB_PORELEMENTOSClick(); };
  CB_TIPOARBOL->OnChange = [this] { CB_TIPOARBOLChange(); };
  // A move with the keys in the tree selects as a click does (a click selects when
  // released).
  QObject::connect(T_EDITOR, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* n) {
    // No selection happens while the tree is being filled (filling moves the current item), while
    // building a set (a click there toggles membership), or while a mouse button is held (the
    // click on release selects).
    if (n && !llenando_arbol && !CB_MULTIPLE_SEL->Checked() && QApplication::mouseButtons() == Qt::NoButton)
      T_EDITORClick();
  });
  // The element commands (hidden on this page).
  QObject::connect(B_ADD_ELEMENT, &QPushButton::clicked, this, [this] { B_ADD_ELEMENTClick(); });
  QObject::connect(B_ADD_ELEM, &QPushButton::clicked, this, [this] { B_ADD_ELEMClick(); });
  QObject::connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
  QObject::connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  QObject::connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
}

// The page is laid out whenever the page control gives it its size.
void PaginaEditor::VaciaRejilla() {
  // The cells are cleared before the counts drop to zero, which leaves no row or column for the
  // property grids' unit to fill afresh.
  SG_EDITOR->ClearCells();
  SG_EDITOR->SetColCount(0);
  SG_EDITOR->SetRowCount(0);
}

void PaginaEditor::VaciaArbol() { T_EDITOR->clear(); }

void PaginaEditor::MuestraOpcionesEditor() {
  for (QWidget* w : std::initializer_list<QWidget*>{CB_COLUMNAS, CB_MULTIPLE_SEL, CB_Filtro, Button2})
    w->show();
}

int PaginaEditor::ModoArbol() const { return CB_TIPOARBOL->ItemIndex(); }

void PaginaEditor::PonModoArbol(int modo) { CB_TIPOARBOL->SetItemIndex(modo); }

bool PaginaEditor::ElementosEnColumnas() const { return CB_COLUMNAS->Checked(); }

bool PaginaEditor::ConstruyendoConjunto() const { return CB_MULTIPLE_SEL->Checked(); }

bool PaginaEditor::FiltraPorValor() const { return CB_Filtro->Checked(); }

void PaginaEditor::AlCambiarOpcionesRejilla(const std::function<void()>& hecho) {
  // Assignment replaces any earlier handler, so only the last `hecho` given runs, on both check
  // boxes.
  CB_COLUMNAS->OnClick = hecho;
  CB_MULTIPLE_SEL->OnClick = hecho;
}

void PaginaEditor::AlPedirFicheroTabla(const std::function<void()>& pedido) {
  // Each call adds one more connection, so every `pedido` given runs on a click.
  QObject::connect(Button2, &QPushButton::clicked, this, [pedido] { pedido(); });
}

void PaginaEditor::OlvidaContenidoArbol() { OlvidaContenido(T_EDITOR); }

QRect PaginaEditor::ZonaArbol() const { return T_EDITOR->geometry(); }

QRect PaginaEditor::ZonaRejilla() const { return SG_EDITOR->geometry(); }

void PaginaEditor::OcultaPanelVacio() { P_VACIO->hide(); }

void PaginaEditor::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Coloca();
}

void PaginaEditor::Coloca() {
  const int W = width(), H = height();
  // The tree takes 30 % of the page (its labels are long) until its bar is dragged; it
  // and the grid always keep some room.
  const int ancho_arbol = std::clamp(this->ancho_arbol >= 0 ? this->ancho_arbol : W * 3 / 10,
                                     std::min(120, W / 2), std::max(W - 250, W / 2));
  // The mode box is exactly as wide as the tree below it.
  CB_TIPOARBOL->setGeometry(0, 0, ancho_arbol, CB_TIPOARBOL->sizeHint().height());
  CB_PORELEMENTOS->move(Derecha(CB_TIPOARBOL) + 10, CB_TIPOARBOL->y());
  CB_COLUMNAS->move(Derecha(CB_PORELEMENTOS) + 5, 0);
  CB_MULTIPLE_SEL->move(Derecha(CB_COLUMNAS), 0);
  CB_Filtro->move(Derecha(CB_MULTIPLE_SEL) + 10, 0);
  B_ADD_ELEM->move(Derecha(CB_Filtro) + 10, 0);
  Button2->move(Derecha(B_ADD_ELEM) + 10, 0);
  Button6->move(Derecha(Button2) + 10, 0);
  Button3->move(Derecha(Button2) + 10, 0);

  // The tree and the grid start below the taller of the option row's first two controls.
  const int arriba = std::max(Abajo(CB_PORELEMENTOS), Abajo(CB_TIPOARBOL)) + 10;
  T_EDITOR->setGeometry(0, arriba, ancho_arbol, H - 5 - arriba);
  SP_ARBOL->setGeometry(Derecha(T_EDITOR), arriba, ANCHO_SEPARADOR, T_EDITOR->height());
  // The grid takes the rest of the width after the bar, less a 5 px right margin.
  SG_EDITOR->setGeometry(Derecha(SP_ARBOL), T_EDITOR->y(), W - 5 - Derecha(SP_ARBOL), T_EDITOR->height());

  // The panel places itself against the grid, at the tree's top and height, and never past W - 5.
  panel_->Coloca(SG_EDITOR, T_EDITOR->y(), T_EDITOR->height(), W - 5);
  // The empty-selection panel covers the grid's area, and only while it shows.
  if (Visible(P_VACIO)) P_VACIO->setGeometry(SG_EDITOR->geometry());
}
