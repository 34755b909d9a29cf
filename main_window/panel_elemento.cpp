// The element panel beside the property grid: for the cell last clicked, the help text
// and picture of the property, a wall composition's layers drawn to scale, an opening
// composition, a schedule's year as charts, a polygon's vertices and definition (edited
// vertex by vertex, redefined as a rectangle from seven numbers or turned about an
// axis), or the hot-water system's picture.
#include "panel_elemento.h"

#include <memory>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <functional>

#include "Cabecera.h"
#include "U_bd.h"
#include "U_graf.h"
#include "rejillas_propiedades.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_DATOSHU.h"
#include "XML_GEOMETRIA.h"
#include "XML_HORARIOS.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"
#include "chart/graficos.h"
#include "construccion.h"
#include "editores_celda.h"
#include "os/nombres_propios.h"
#include "ui/rutas.h"
#include "editor_compo_comun.h"
#include "help_vorlant.h"
#include "ui/controles.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

using namespace plataforma::ui;
using namespace construccion;
using plataforma::chart::EjeFijo;
using plataforma::chart::GraficoLineas;
using plataforma::chart::GraficoSuperficie;

namespace {

// Angles are typed and shown in degrees; each use multiplies by PI / 180 to get the radians that
// std::cos and std::sin take.
constexpr double PI = 3.141592653589793;
// Height in pixels of the whole layer picture; a layer whose picture could not be read gets this
// height as well, so its hatched strip fills the picture from top to bottom.
constexpr int ALTO_CAPAS = 74;

// A picture of the program folder; a null pixmap when it cannot be read.
QPixmap Dibujo(const std::string& ruta) {
  QPixmap p;
  CargaImagen(p, ruta);
  return p;
}

// The chosen item of a radio group made of radio buttons (0 when none is chosen).
int ItemElegido(const QGroupBox* grupo) {
  // Counts only the group's direct radio children, in the order findChildren returns them, and
  // returns the index of the first one checked; none checked and the first checked both give 0.
  int i = 0;
  for (const QRadioButton* r : grupo->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
    if (r->isChecked()) return i;
    ++i;
  }
  return 0;
}

// Places an in-cell text box over the grid's selected cell, with the cell's text.
void AbreSobreCelda(QLineEdit* texto, RejillaCadenas* rejilla) {
  // The cell rectangle is in viewport coordinates, so it is mapped into the text box's parent to
  // land the box over the cell even when the grid is scrolled.
  const QRect r = rejilla->CellRect(rejilla->Col(), rejilla->Row());
  const QPoint p = rejilla->viewport()->mapTo(texto->parentWidget(), r.topLeft());
  texto->setGeometry(p.x() + 1, p.y() + 1, r.width() + 1, r.height() + 1);
  texto->setText(AUnicode(rejilla->Cell(rejilla->Col(), rejilla->Row())));
  // All text is selected so typing replaces it; raising keeps the box above the grid, and the
  // focus lets Enter, Escape and focus-out reach it.
  texto->selectAll();
  texto->raise();
  texto->show();
  texto->setFocus();
}

// Runs `alpulsar` when the mouse is released or double-clicked on the widget.
class AlPulsar : public QObject {
 public:
  // The filter is a child of the control, so it is deleted with it; callers create it with new and
  // keep no pointer.
  AlPulsar(QWidget* control, std::function<void()> alpulsar)
      : QObject(control), alpulsar_(std::move(alpulsar)) {
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // Returning false lets the widget handle the event as well; a double click brings two releases
    // and a double-click event, so `alpulsar` may run more than once per gesture.
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick) alpulsar_();
    return false;
  }

 private:
  std::function<void()> alpulsar_;
};

// An in-cell text box: Enter takes the value, Escape drops it and goes back to the grid.
void TeclasCelda(QLineEdit* texto, RejillaCadenas* rejilla, const std::function<void()>& acepta) {
  QObject::connect(texto, &QLineEdit::returnPressed, texto, acepta);
  // Setting the key to 0 swallows Escape; the box is hidden before focus moves, so the exit
  // handlers, which return at once on a hidden box, drop the typed text.
  OnKeyPress(texto, [texto, rejilla](char& tecla) {
    if (tecla != 27) return;
    tecla = 0;
    texto->hide();
    rejilla->setFocus();
  });
}

}  // namespace

PanelElemento::PanelElemento(QWidget* pagina, const std::string& carpeta_programa, const help_vorlant& ayuda,
                             AnfitrionPanel& anfitrion, RejillasPropiedades& rejillas)
    : dir_programa(carpeta_programa), ayuda(ayuda), anfitrion_(anfitrion), rejillas_(rejillas) {
  // Builds five panels on the page, each laid out from its own buttons downward with Abajo and
  // Derecha; all start hidden and MuestraElemento shows at most one.
  QWidget* p = pagina;
  P_HELP_COMPO_CERR = Con(new Panel(p), "P_HELP_COMPO_CERR");
  Button1 = Boton(P_HELP_COMPO_CERR, "Button1", "Editar");
  Button1->move(0, 0);
  SG_MAT_COMPO_CERR = Con(new RejillaCadenas(P_HELP_COMPO_CERR), "SG_MAT_COMPO_CERR");
  SG_MAT_COMPO_CERR->move(0, Abajo(Button1) + 5);
  SG_MAT_COMPO_CERR->resize(200, 100);
  I_COMPO = Con(new Imagen(P_HELP_COMPO_CERR), "I_COMPO");

  P_HELP_COMPO_HUECO = Con(new Panel(p), "P_HELP_COMPO_HUECO");
  Button4 = Boton(P_HELP_COMPO_HUECO, "Button4", "Editar");
  SG_COMPO_HUECO = Con(new RejillaCadenas(P_HELP_COMPO_HUECO), "SG_COMPO_HUECO");
  SG_COMPO_HUECO->move(0, Abajo(Button4) + 5);
  SG_COMPO_HUECO->resize(200, 100);

  P_HELP_DISTRI = Con(new Panel(p), "P_HELP_DISTRI");
  B_DISTRIVIEW = Boton(P_HELP_DISTRI, "B_DISTRIVIEW", "Editar");
  Button10 = Boton(P_HELP_DISTRI, "Button10", "Zoom");
  Button10->move(Derecha(B_DISTRIVIEW) + 10, 0);
  BitBtn6 = Boton(P_HELP_DISTRI, "BitBtn6", "Copiar");
  BitBtn6->move(Derecha(Button10) + 10, 0);
  ChartDistri = Con(new plataforma::chart::GraficoSuperficie(P_HELP_DISTRI), "ChartDistri");
  ChartDistri->resize(300, 250);
  LB_DISTRI = Con(new QListWidget(P_HELP_DISTRI), "LB_DISTRI");
  LB_DISTRI->hide();

  P_POLIGONO = Con(new Panel(p), "P_POLIGONO");
  Button7 = Boton(P_POLIGONO, "Button7", "Editar");
  B_ADD_VERTEX = Boton(P_POLIGONO, "B_ADD_VERTEX", "Add vertex");
  B_ADD_VERTEX->move(Derecha(Button7) + 10, 0);
  B_DEL_VERTEX = Boton(P_POLIGONO, "B_DEL_VERTEX", "Del vertex");
  B_DEL_VERTEX->move(Derecha(B_ADD_VERTEX) + 10, 0);
  SG_VERTEX = Con(new RejillaCadenas(P_POLIGONO), "SG_VERTEX");
  SG_VERTEX->SetColCount(4);
  SG_VERTEX->move(0, Abajo(Button7) + 5);
  E_COORD = Edicion(P_POLIGONO, "E_COORD", "", 80);
  E_COORD->hide();
  P_DEFPOLI = Con(new Panel(P_POLIGONO), "P_DEFPOLI");
  SG_PROP_POLI = Con(new RejillaCadenas(P_DEFPOLI), "SG_PROP_POLI");
  SG_PROP_POLI->SetColCount(2);
  SG_PROP_POLI->SetRowCount(7);
  SG_PROP_POLI->move(0, 0);
  // Room for two 64-pixel columns and seven 24-pixel rows, plus 4 pixels, so the seven definition
  // values show without scrolling.
  SG_PROP_POLI->resize(2 * 64 + 4, 7 * 24 + 4);
  E_PROP_POLI = Edicion(P_DEFPOLI, "E_PROP_POLI", "", 60);
  E_PROP_POLI->hide();
  Button8 = Boton(P_DEFPOLI, "Button8", "Aplicar");
  Button8->move(Derecha(SG_PROP_POLI) + 10, 0);
  RG_EJEROT = GrupoOpciones(P_DEFPOLI, "RG_EJEROT", "Eje rotación", {"Eje X", "Eje Y", "Eje Z"}, 1);
  RG_EJEROT->move(Derecha(SG_PROP_POLI) + 10, Abajo(Button8) + 10);
  E_ROT = Edicion(P_DEFPOLI, "E_ROT", "0", 60);
  E_ROT->move(Derecha(RG_EJEROT) + 10, RG_EJEROT->y());
  Button9 = Boton(P_DEFPOLI, "Button9", "Rotar");
  Button9->move(Derecha(RG_EJEROT) + 10, Abajo(E_ROT) + 10);
  // The definition panel is sized around its controls: 10 pixels right of E_ROT and 5 below the
  // taller of the value grid and the axis group; Coloca takes this height off the vertex grid.
  P_DEFPOLI->resize(Derecha(E_ROT) + 10, std::max(Abajo(SG_PROP_POLI), Abajo(RG_EJEROT)) + 5);
  P_DEFPOLI->hide();

  P_HELP_EDITOR = Con(new Panel(p), "P_HELP_EDITOR");
  L_HELP = Etiqueta(P_HELP_EDITOR, "L_HELP", "Ayuda:");
  M_HELP = Con(new QPlainTextEdit(P_HELP_EDITOR), "M_HELP");
  M_HELP->setReadOnly(true);
  M_HELP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  M_HELP->move(0, Abajo(L_HELP) + 2);
  I_HELP = Con(new Imagen(P_HELP_EDITOR), "I_HELP");
  I_HELP->hide();

  // The year chart of the panel: the surface of its schedule.
  ChartDistri->SetTitulo("Demanda horaria");
  // Days 1 to 365 on one axis and hours 0 to 23 on the other, the same ranges
  // GraficaDistribucionSuperficie fills.
  ChartDistri->SetEjes(EjeFijo{"dia", 1, 365, 1}, EjeFijo{"hora", 0, 23, 1});
  ChartDistri->SetCamara(-20, 30, 80);
  // The polygon panel's "Editar" has nothing to open: its vertices are edited in place.
  Button7->hide();
  // The buttons on show close up to the left.
  const int hueco = B_ADD_VERTEX->x() - Button7->x();
  B_ADD_VERTEX->move(B_ADD_VERTEX->x() - hueco, B_ADD_VERTEX->y());
  B_DEL_VERTEX->move(B_DEL_VERTEX->x() - hueco, B_DEL_VERTEX->y());
  for (QWidget* w : std::initializer_list<QWidget*>{P_HELP_COMPO_CERR, P_HELP_COMPO_HUECO, P_HELP_DISTRI,
                                                    P_POLIGONO, P_HELP_EDITOR})
    w->hide();
  // Connections come after every control exists, since the lambdas reach them through this.
  Conecta();
  // A child of the page made after its controls, it is destroyed after them.
  setParent(pagina);
}

void PanelElemento::Conecta() {
  // The element panel beside the grid: help, schedule zoom, polygon vertices and
  // definition (the in-cell boxes take Enter and drop the edit on Escape).
  new AlPulsar(M_HELP->viewport(), [this] { M_HELPClick(); });
  QObject::connect(B_DISTRIVIEW, &QPushButton::clicked, B_DISTRIVIEW, [this] { B_DISTRIVIEWClick(); });
  QObject::connect(Button10, &QPushButton::clicked, Button10, [this] { Button10Click(); });
  QObject::connect(Button1, &QPushButton::clicked, Button1, [this] { Button1Click(); });
  QObject::connect(Button4, &QPushButton::clicked, Button4, [this] { Button4Click(); });
  QObject::connect(B_ADD_VERTEX, &QPushButton::clicked, B_ADD_VERTEX, [this] { B_ADD_VERTEXClick(); });
  QObject::connect(B_DEL_VERTEX, &QPushButton::clicked, B_DEL_VERTEX, [this] { B_DEL_VERTEXClick(); });
  SG_VERTEX->OnDblClick = [this] { SG_VERTEXDblClick(); };
  OnExit(E_COORD, [this] { E_COORDExit(); });
  // Enter and leaving the box both call E_COORDExit; the first call hides the box, so the
  // focus-out that follows does nothing.
  TeclasCelda(E_COORD, SG_VERTEX, [this] { E_COORDExit(); });
  SG_PROP_POLI->OnDblClick = [this] { SG_PROP_POLIDblClick(); };
  OnExit(E_PROP_POLI, [this] { E_PROP_POLIExit(); });
  TeclasCelda(E_PROP_POLI, SG_PROP_POLI, [this] { E_PROP_POLIExit(); });
  QObject::connect(Button8, &QPushButton::clicked, Button8, [this] { Button8Click(); });
  QObject::connect(Button9, &QPushButton::clicked, Button9, [this] { Button9Click(); });
  QObject::connect(BitBtn6, &QPushButton::clicked, BitBtn6, [this] { BitBtn6Click(); });
}

// For each visible panel the grid's width is halved and the panel spans from the grid's right edge
// to `derecha`; with a grid from 0 to 600 and `derecha` 1000, the grid becomes 300 wide and the
// panel 700.
void PanelElemento::Coloca(RejillaCadenas* rejilla, int arriba, int alto, int derecha) {
  // Each panel on show halves the grid and takes the room it leaves.
  auto coloca_panel = [&](QWidget* panel) {
    rejilla->resize(rejilla->width() / 2, rejilla->height());
    panel->setGeometry(Derecha(rejilla), arriba, derecha - Derecha(rejilla), alto);
  };
  if (Visible(P_HELP_COMPO_CERR)) {
    coloca_panel(P_HELP_COMPO_CERR);
    // The layer grid keeps its top and height and spans the panel less 10 pixels; the layer
    // picture sits 10 pixels below it, 20 from the left.
    SG_MAT_COMPO_CERR->setGeometry(0, SG_MAT_COMPO_CERR->y(), P_HELP_COMPO_CERR->width() - 10,
                                   SG_MAT_COMPO_CERR->height());
    I_COMPO->move(20, Abajo(SG_MAT_COMPO_CERR) + 10);
  }
  if (Visible(P_HELP_COMPO_HUECO)) {
    coloca_panel(P_HELP_COMPO_HUECO);
    SG_COMPO_HUECO->setGeometry(0, SG_COMPO_HUECO->y(), P_HELP_COMPO_HUECO->width(),
                                SG_COMPO_HUECO->height());
  }
  if (Visible(P_HELP_DISTRI)) {
    coloca_panel(P_HELP_DISTRI);
    // The chart takes the panel's room below its buttons.
    const int arriba_grafico = Abajo(Button10) + 10;
    // 20-pixel margins on each side, height clamped to 0..500; with a panel 400 high and buttons
    // ending at 25, the chart starts at 35 and is 355 high.
    ChartDistri->setGeometry(20, arriba_grafico, std::max(0, P_HELP_DISTRI->width() - 40),
                             std::max(0, std::min(P_HELP_DISTRI->height() - arriba_grafico - 10, 500)));
    LB_DISTRI->setGeometry(ChartDistri->x(), Abajo(ChartDistri) + 10, ChartDistri->width(),
                           LB_DISTRI->height());
  }
  if (Visible(P_POLIGONO)) {
    coloca_panel(P_POLIGONO);
    // The vertex grid runs from its top to 5 pixels above the panel's bottom, less the definition
    // panel's height when that shows, which is then placed 10 pixels below it.
    int alto_vertices = P_POLIGONO->height() - 5 - SG_VERTEX->y();
    if (Visible(P_DEFPOLI)) alto_vertices -= P_DEFPOLI->height();
    SG_VERTEX->setGeometry(0, SG_VERTEX->y(), P_POLIGONO->width() - 5, std::max(0, alto_vertices));
    if (Visible(P_DEFPOLI))
      P_DEFPOLI->setGeometry(SG_VERTEX->x(), Abajo(SG_VERTEX) + 10, SG_VERTEX->width(), P_DEFPOLI->height());
    SG_PROP_POLI->move(0, 0);
  }
  if (Visible(P_HELP_EDITOR)) {
    coloca_panel(P_HELP_EDITOR);
    // The help text takes half the height under its top; the picture is centred across the text's
    // width and down the space left below. A panel 400 high with the text at 20 gives 190 for the
    // text, and a 100-high picture at 255.
    const int alto_ayuda = (P_HELP_EDITOR->height() - M_HELP->y()) / 2;
    M_HELP->setGeometry(0, M_HELP->y(), P_HELP_EDITOR->width(), alto_ayuda);
    const int libre = P_HELP_EDITOR->height() - Abajo(M_HELP);
    I_HELP->move((M_HELP->width() - I_HELP->width()) / 2, Abajo(M_HELP) + (libre - I_HELP->height()) / 2);
  }
}

void PanelElemento::MuestraElemento() {
  // Everything is hidden and cleared first, so a cell that matches no branch leaves the panel
  // empty.
  P_HELP_EDITOR->hide();
  I_HELP->hide();
  M_HELP->clear();
  for (QWidget* w :
       std::initializer_list<QWidget*>{P_HELP_COMPO_CERR, P_HELP_COMPO_HUECO, P_HELP_DISTRI, P_POLIGONO})
    w->hide();

  XML_BASE* e = rejillas_.ElementoActivo();
  XML_VBLE* v = rejillas_.VariableActiva();
  // Branches are tried in order: a wall's or opening's composicion, then any schedule or polygon
  // variable, then any cell of a shading or hot-water system, then help; a shading's polygon
  // reference goes through the polygon branch.
  if (e && v) {
    if (e->tipo == "CERRAMIENTO" && v->name == "composicion") {
      P_HELP_COMPO_CERR->show();
      // Null when the reference is not set or is of another kind; the panel still shows with its
      // "Editar" button, but without grid and picture.
      auto* compo = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(v->referencia());
      SG_MAT_COMPO_CERR->setVisible(compo != nullptr);
      I_COMPO->setVisible(compo != nullptr);
      if (compo) {
        std::vector<XML_BASE*> capas;
        // Null layers are left out before filling the grid, as DibujaCapas also skips them.
        for (XML_CAPAMATERIAL* c : compo->capas)
          if (c) capas.push_back(c);
        rejillas_.LlenaRejilla(SG_MAT_COMPO_CERR, capas, false);
        RejillasPropiedades::AjustaRejilla(SG_MAT_COMPO_CERR, true, false);
        // Showing never changes the element: the id is the one it holds.
        id_composicion_cerramiento = compo->hash;
        DibujaCapas(I_COMPO, compo->subtipo, compo);
      } else {
        // A wall without composition opens the editor on none of its own, not on the last
        // one shown (another element's).
        id_composicion_cerramiento.clear();
      }
    } else if (e->tipo == "HUECO" && v->name == "composicion") {
      P_HELP_COMPO_HUECO->show();
      auto* compo = dynamic_cast<XML_COMPOSICION_HUECO*>(v->referencia());
      SG_COMPO_HUECO->setVisible(compo != nullptr);
      if (compo) {
        rejillas_.LlenaRejilla(SG_COMPO_HUECO, {compo}, true);
        RejillasPropiedades::AjustaRejilla(SG_COMPO_HUECO, true, true);
        id_composicion_hueco = compo->hash;
      } else {
        id_composicion_hueco.clear();
      }
    } else if (v->tipo == "DISTRIBUCION") {
      P_HELP_DISTRI->show();
      GraficaDistribucionSuperficie(dynamic_cast<XML_DISTRIBUCION*>(v->referencia()), ChartDistri);
    } else if (v->tipo == "POLYGON") {
      P_POLIGONO->show();
      P_DEFPOLI->show();
      // A null polygon still clears the vertex grid and the definition values.
      LlenaRejillaVertices(dynamic_cast<XML_POLYGON*>(v->referencia()));
    } else if (e->tipo == "SOMBRA") {
      if (auto* s = dynamic_cast<XML_SOMBRA*>(e); s && s->ref_poligono) LlenaRejillaVertices(s->ref_poligono);
      P_POLIGONO->show();
      P_DEFPOLI->show();
    } else if (e->tipo == "SISTEMA_ACS") {
      P_HELP_EDITOR->show();
      M_HELP->appendPlainText(
          QString::fromUtf8("Sistema de acumulador con resistencia eléctrica o sistema de caldera."));
      const auto* acs = dynamic_cast<XML_SIST_ACS*>(e);
      // Only the type "Acumulador_electrico" gets the accumulator picture; any other type, or an
      // element that is not an XML_SIST_ACS, gets the boiler picture.
      const bool acumulador = acs && acs->tipoSistema == "Acumulador_electrico";
      const std::string imagen = RutaEnPrograma(
          dir_programa, acumulador ? "database/imagenes/acumulador.jpg" : "database/imagenes/caldera.jpg");
      if (ExisteFichero(imagen) && I_HELP->Carga(imagen)) I_HELP->show();
    } else {
      MuestraAyuda(e, v);
    }
  }
  // The grid takes back the room of a panel just hidden, also when no cell is chosen.
  anfitrion_.PanelCambiado();
}

void PanelElemento::MuestraAyuda(const XML_BASE* e, const XML_VBLE* v) {
  // Three lookups under the element's type and the variable's name: the text under "ayuda", a
  // picture under the variable's current value as text, and the picture under "defecto" when the
  // value has none.
  const std::string texto = ayuda.buscar_ayuda(e->tipo, v->name, "ayuda");
  std::string imagen = ayuda.buscar_ayuda(e->tipo, v->name, v->valor_a_texto());
  if (imagen.empty()) imagen = ayuda.buscar_ayuda(e->tipo, v->name, "defecto");
  // With neither a text nor a picture, the help panel stays hidden.
  if (texto.empty() && imagen.empty()) return;
  P_HELP_EDITOR->show();
  M_HELP->appendPlainText(AUnicode(Utf8AAnsi(texto)));
  if (!imagen.empty()) {
    const std::string ruta = RutaEnPrograma(dir_programa, Utf8AAnsi(imagen));
    if (ExisteFichero(ruta) && I_HELP->Carga(ruta)) I_HELP->show();
  }
}

// ---- Layers of a wall composition --------------------------------------------------------

void PanelElemento::DibujaCapas(Imagen* imagen, const std::string& subtipo,
                                XML_COMPOSICION_CERRAMIENTO* compo) {
  if (!imagen) return;
  const std::string materiales = "database/Materiales/";
  // Each piece at its width and height, left to right.
  std::vector<std::pair<QPixmap, QSize>> piezas;
  // A wall against the ground starts with a soil picture at its natural size, drawn left of the
  // first layer.
  if (subtipo == "Muro_Terreno") {
    const QPixmap terreno = Dibujo(RutaEnPrograma(dir_programa, materiales + "TerrenoPared.bmp"));
    if (!terreno.isNull()) piezas.emplace_back(terreno, terreno.size());
  }
  // Fallback for layers without a picture; when it too cannot be read, such layers become hatched
  // strips.
  const QPixmap sin_dibujo = Dibujo(RutaEnPrograma(dir_programa, materiales + "CapaSinDibujo.bmp"));
  if (compo) {
    for (const XML_CAPAMATERIAL* capa : compo->capas) {
      if (!capa) continue;
      QPixmap dibujo;
      // An IMAGE of a single space counts as no picture, like an empty one.
      if (!capa->IMAGE.empty() && capa->IMAGE != " ")
        dibujo = Dibujo(RutaEnPrograma(dir_programa, materiales + capa->IMAGE));
      if (dibujo.isNull()) dibujo = sin_dibujo;
      // Two pixels a centimetre.
      const int ancho = static_cast<int>(std::floor(capa->THICKNESS * 100 * 2 + 0.004));
      // Each layer keeps its picture's own height; the picture is scaled to the layer's width, and
      // anything below 74 pixels is cut off the result.
      piezas.emplace_back(dibujo, QSize(std::max(0, ancho), dibujo.isNull() ? ALTO_CAPAS : dibujo.height()));
    }
  }
  int ancho = 0;
  for (const auto& p : piezas) ancho += p.second.width();
  QPixmap resultado(std::max(1, ancho), ALTO_CAPAS);
  resultado.fill(Qt::white);
  // The background picture goes under the pieces and shows where a piece is shorter than 74
  // pixels.
  const QPixmap fondo = Dibujo(RutaEnPrograma(dir_programa, materiales + "vacio.bmp"));
  QPainter lienzo(&resultado);
  if (!fondo.isNull()) lienzo.drawPixmap(0, 0, fondo);
  int x = 0;
  for (const auto& [dibujo, tamano] : piezas) {
    const QRect zona(QPoint(x, 0), tamano);
    // A picture that could not be read at all is drawn as a hatched strip.
    if (dibujo.isNull()) {
      lienzo.fillRect(zona, QBrush(Qt::lightGray, Qt::BDiagPattern));
      lienzo.setPen(Qt::gray);
      lienzo.drawRect(zona.adjusted(0, 0, -1, -1));
    } else {
      lienzo.drawPixmap(zona, dibujo);
    }
    x += tamano.width();
  }
  // The painter is ended before the pixmap is replaced or handed to the image.
  lienzo.end();
  if (ancho == 0) resultado = QPixmap();
  imagen->setPixmap(resultado);
  // The image takes the total width of the pieces, 0 when there were none.
  imagen->resize(ancho, ALTO_CAPAS);
  imagen->update();
}

// ---- Vertices of a polygon ----------------------------------------------------------------

void PanelElemento::LlenaRejillaVertices(XML_POLYGON* poligono) {
  // Both grids are cleared first; on a null polygon the value column stays empty while the name
  // column keeps its labels.
  SG_VERTEX->ClearCells();
  SG_VERTEX->SetRowCount(1);
  for (int f = 0; f < 7; ++f) SG_PROP_POLI->SetCell(1, f, "");
  if (!poligono) return;
  const auto& v = poligono->vertices;
  const int n = static_cast<int>(v.size());
  SG_VERTEX->SetColCount(4);
  SG_VERTEX->SetRowCount(1 + n);
  // The header row is fixed only when vertex rows follow; with no vertices the grid holds just
  // that row.
  SG_VERTEX->SetFixedRows(n > 0 ? 1 : 0);
  SG_VERTEX->SetFixedCols(1);
  const char* cabecera[] = {"", "X", "Y", "Z"};
  for (int c = 0; c < 4; ++c) SG_VERTEX->SetCell(c, 0, cabecera[c]);
  // Row k holds vertex k - 1, with its name in column 0 and X, Y, Z in columns 1 to 3.
  for (int k = 1; k <= n; ++k) {
    const XML_PUNTO& p = *v[static_cast<size_t>(k - 1)];
    SG_VERTEX->SetCell(0, k, Utf8AAnsi("Vértice_") + FormateaEntero(k));
    SG_VERTEX->SetCell(1, k, FormateaReal2(p.x));
    SG_VERTEX->SetCell(2, k, FormateaReal2(p.y));
    SG_VERTEX->SetCell(3, k, FormateaReal2(p.z));
  }

  const std::string rotulos[] = {"Azimut", Utf8AAnsi("Inclinación"), "X", "Y", "Z", "Longitud", "Altura"};
  for (int f = 0; f < 7; ++f) SG_PROP_POLI->SetCell(0, f, rotulos[f]);
  double azimut, inclinacion, longitud = 0, altura = 0;
  // With four or more vertices the values are read back from the first three: length is v0 to v1,
  // height v1 to v2, azimuth the angle of edge v0→v1 from the X axis, inclination the angle
  // between edge v1→v2 and the horizontal direction at azimuth + 90°. Button8's rectangle with
  // inclination 90 and azimuth 0 gives (0,0,0), (L,0,0), (L,0,H): length L, height H.
  if (n > 3) {
    longitud = XML_VERTEX::distancia(*v[0], *v[1]);
    altura = XML_VERTEX::distancia(*v[1], *v[2]);
    const XML_VERTEX base(v[1]->x - v[0]->x, v[1]->y - v[0]->y, v[1]->z - v[0]->z);
    azimut = AnguloEntre(base, XML_VERTEX(1, 0, 0));
    const double a = (azimut + 90) * PI / 180;
    const XML_VERTEX lado(v[2]->x - v[1]->x, v[2]->y - v[1]->y, v[2]->z - v[1]->z);
    inclinacion = AnguloEntre(XML_VERTEX(std::cos(a), std::sin(a), 0), lado);
  } else {
    // With three vertices or fewer the polygon's own azimuth and inclination are shown, and length
    // and height stay 0.
    azimut = poligono->azimut_norte();
    inclinacion = poligono->inclinacion();
  }
  // The origin is the first vertex, or 0, 0, 0 with no vertices.
  const double x = n > 0 ? v[0]->x : 0, y = n > 0 ? v[0]->y : 0, z = n > 0 ? v[0]->z : 0;
  const double valores[] = {azimut, inclinacion, x, y, z, longitud, altura};
  for (int f = 0; f < 7; ++f) SG_PROP_POLI->SetCell(1, f, FormateaReal2(valores[f]));
}

XML_VBLE* PanelElemento::ReferenciaPoligonoSeleccionada() const {
  XML_VBLE* v = rejillas_.VariableActiva();
  return v && v->tipo == "POLYGON" ? v : nullptr;
}

XML_POLYGON* PanelElemento::PoligonoPanel() const {
  // A polygon reference cell wins; otherwise any cell of a shading shows the shading's polygon.
  if (const XML_VBLE* v = ReferenciaPoligonoSeleccionada())
    return dynamic_cast<XML_POLYGON*>(v->referencia());
  // A shading shows its polygon from any of its cells.
  if (auto* s = dynamic_cast<XML_SOMBRA*>(rejillas_.ElementoActivo())) return s->ref_poligono;
  return nullptr;
}

void PanelElemento::PoligonoCambiado(XML_POLYGON* poligono) {
  // The grids are filled again before the host redraws, so both show the same vertices.
  LlenaRejillaVertices(poligono);
  anfitrion_.PoligonoCambiado();
}

void PanelElemento::B_ADD_VERTEXClick() {
  // Adding works only from a polygon reference cell; when the reference holds no polygon, a new
  // one named "poly_" plus the element's name, or the first free name under the copy rule, is
  // made, added to the project and linked.
  XML_VBLE* referencia = ReferenciaPoligonoSeleccionada();
  XML_PROYECTO* proyecto = anfitrion_.ProyectoAbierto();
  if (!referencia || !proyecto) return;
  auto* poligono = dynamic_cast<XML_POLYGON*>(referencia->referencia());
  if (!poligono) {
    XML_BASE* elemento = rejillas_.ElementoActivo();
    if (!elemento) return;
    // The unique_ptr frees the new object on the early returns; after release, ownership passes
    // once, as a polygon pointer, to agregar_nuevo.
    std::unique_ptr<XML_BASE> hecho(proyecto->crear_objeto("POLYGON", ""));
    auto* nuevo = dynamic_cast<XML_POLYGON*>(hecho.get());
    if (!nuevo) return;
    nuevo->name =
        plataforma::PrimerNombreLibre(plataforma::REGLA_COPIA, "poly_" + elemento->name,
                                      [&](const std::string& n) { return !proyecto->buscar_por_nombre(n); });
    // The hash is recomputed after the name is set and before the polygon joins the project.
    nuevo->actualizar_hash();
    hecho.release();
    poligono = proyecto->agregar_nuevo(std::unique_ptr<XML_POLYGON>(nuevo), true);
    if (!poligono) return;
    referencia->enlazar(poligono);
    // The chosen cell shows the new polygon's name, as the reference now holds it.
    rejillas_.TextoCeldaActiva(poligono->name);
  }
  // Row k shows vertex k - 1: the new vertex follows the one of the current row.
  poligono->insertar_vertice(new XML_VERTEX(0, 0, 0), SG_VERTEX->Row());
  PoligonoCambiado(poligono);
}

void PanelElemento::B_DEL_VERTEXClick() {
  XML_POLYGON* poligono = PoligonoPanel();
  const int fila = SG_VERTEX->Row();
  // The header row (0) is refused, and so is a vertex quitar_vertice declines to remove; then
  // nothing is redrawn.
  if (!poligono || fila < 1 || !poligono->quitar_vertice(fila - 1)) return;
  PoligonoCambiado(poligono);
  // After the refill the cursor stays on the same row, or on the last one when the last was
  // deleted: deleting row 4 of 4 leaves 3 vertices and moves to row 3. The column is kept off the
  // name column.
  SG_VERTEX->SetCurrentCell(std::max(1, SG_VERTEX->Col()), std::min(fila, SG_VERTEX->RowCount() - 1));
}

void PanelElemento::SG_VERTEXDblClick() {
  // Neither the header row nor the name column can be edited.
  if (SG_VERTEX->Col() < 1 || SG_VERTEX->Row() < 1) return;
  AbreSobreCelda(E_COORD, SG_VERTEX);
}

void PanelElemento::E_COORDExit() {
  // Enter and focus-out both land here; the first call hides the box, so a second returns at once.
  if (E_COORD->isHidden()) return;
  E_COORD->hide();
  XML_POLYGON* poligono = PoligonoPanel();
  const int fila = SG_VERTEX->Row(), columna = SG_VERTEX->Col();
  // The scroll position is saved before PoligonoCambiado refills the grid, and restored
  // afterwards.
  const int izquierda = SG_VERTEX->columnAt(0), arriba = SG_VERTEX->rowAt(0);
  // The row must still name a vertex, since the polygon may have changed while the box was open.
  if (poligono && fila >= 1 && static_cast<size_t>(fila) <= poligono->vertices.size()) {
    XML_PUNTO& v = *poligono->vertices[static_cast<size_t>(fila - 1)];
    // A coordinate is a number, as in the grid: any other text changes nothing.
    const std::string texto = AAnsi(E_COORD->text());
    std::string normal;
    if (NumeroEditado(texto, "XML_DOUBLE", normal)) {
      const double valor = TextoAReal(normal);
      // Column 1 is X, column 2 Y; column 3 falls to Z.
      if (columna == 1) v.x = valor;
      else if (columna == 2) v.y = valor;
      else v.z = valor;
      PoligonoCambiado(poligono);
    } else {
      Mensaje(AvisoNoNumero(texto, false), "Aviso");
    }
  }
  SG_VERTEX->SetCurrentCell(columna, fila);
  if (izquierda >= 0) SG_VERTEX->scrollTo(SG_VERTEX->model()->index(std::max(arriba, 0), izquierda));
  SG_VERTEX->setFocus();
}

void PanelElemento::SG_PROP_POLIDblClick() {
  // Only the values are typed over; the names stay.
  if (SG_PROP_POLI->Col() != 1 || SG_PROP_POLI->Row() < 0) return;
  AbreSobreCelda(E_PROP_POLI, SG_PROP_POLI);
}

// Only the grid cell changes, normalised; the polygon is rebuilt from the seven values when
// "Aplicar" is pressed.
void PanelElemento::E_PROP_POLIExit() {
  if (E_PROP_POLI->isHidden()) return;
  const std::string texto = AAnsi(E_PROP_POLI->text());
  std::string normal;
  E_PROP_POLI->hide();
  if (NumeroEditado(texto, "XML_DOUBLE", normal))
    SG_PROP_POLI->SetCell(SG_PROP_POLI->Col(), SG_PROP_POLI->Row(), normal);
  else Mensaje(AvisoNoNumero(texto, false), "Aviso");
  SG_PROP_POLI->setFocus();
}

void PanelElemento::Button8Click() {
  XML_POLYGON* poligono = PoligonoPanel();
  if (!poligono) return;
  double d[7];
  // Rows in the order of LlenaRejillaVertices' labels: azimuth, inclination, X, Y, Z, length,
  // height.
  for (int f = 0; f < 7; ++f) d[f] = NumeroTecleado(SG_PROP_POLI->Cell(1, f));
  const double A = d[0] * PI / 180, I = d[1] * PI / 180, X = d[2], Y = d[3], Z = d[4], L = d[5], H = d[6];
  // The area L × H must be at least 0.01; the negation also rejects a NaN product.
  if (!(L * H >= 0.01)) return;
  // Four vertices, and their variables with them.
  while (poligono->vertices.size() < 4)
    poligono->insertar_vertice(new XML_VERTEX(0, 0, 0), static_cast<int>(poligono->vertices.size()) - 1);
  while (poligono->vertices.size() > 4)
    poligono->quitar_vertice(static_cast<int>(poligono->vertices.size()) - 1);
  // The rectangle is laid flat at the origin, turned about X by the inclination, then about Z by
  // the azimuth, then moved to X, Y, Z. With L = 2, H = 1, inclination 90° and azimuth 0 the
  // corners are (0,0,0), (2,0,0), (2,0,1), (0,0,1), upright in the XZ plane; an azimuth of 90°
  // then moves (2,0,0) to (0,2,0).
  const double rectangulo[4][2] = {{0, 0}, {L, 0}, {L, H}, {0, H}};
  for (size_t k = 0; k < 4; ++k) {
    XML_PUNTO& v = *poligono->vertices[k];
    double x = rectangulo[k][0], y = rectangulo[k][1], z = 0;
    // About the X axis by the inclination, then about the Z axis by the azimuth.
    const double y1 = y * std::cos(I) - z * std::sin(I), z1 = y * std::sin(I) + z * std::cos(I);
    y = y1;
    z = z1;
    const double x2 = x * std::cos(A) - y * std::sin(A), y2 = x * std::sin(A) + y * std::cos(A);
    v.x = x2 + X;
    v.y = y2 + Y;
    v.z = z + Z;
  }
  PoligonoCambiado(poligono);
}

void PanelElemento::Button9Click() {
  XML_POLYGON* poligono = PoligonoPanel();
  if (!poligono || poligono->vertices.size() != 4) return;
  // The pivot is the first vertex, copied once so every vertex turns about the same point.
  const XML_VERTEX P(poligono->vertices[0]->x, poligono->vertices[0]->y, poligono->vertices[0]->z);
  const double a = NumeroTecleado(AAnsi(E_ROT->text())) * PI / 180;
  const double c = std::cos(a), s = std::sin(a);
  // 0 is the X axis, 1 the Y axis, anything else Z; a group with no choice gives 0, the X axis.
  const int eje = ItemElegido(RG_EJEROT);
  for (auto& v : poligono->vertices) {
    const double x = v->x - P.x, y = v->y - P.y, z = v->z - P.z;
    double x1 = x, y1 = y, z1 = z;
    // Each case is a right-handed turn about that axis through the pivot: 90° about Z takes an
    // offset (1,0,0) to (0,1,0).
    if (eje == 0) {
      y1 = y * c - z * s;
      z1 = y * s + z * c;
    } else if (eje == 1) {
      x1 = x * c + z * s;
      z1 = -x * s + z * c;
    } else {
      x1 = x * c - y * s;
      y1 = x * s + y * c;
    }
    v->x = x1 + P.x;
    v->y = y1 + P.y;
    v->z = z1 + P.z;
  }
  PoligonoCambiado(poligono);
}

// ---- Charts of a schedule ---------------------------------------------------------------------

void PanelElemento::GraficaDistribucionSuperficie(XML_DISTRIBUCION* distribucion,
                                                  GraficoSuperficie* grafico) {
  // The values are laid out as one row an hour and one column a day; a missing day stays at zero.
  if (!distribucion || !grafico) return;
  grafico->SetTitulo(distribucion->name);
  std::vector<double> dias(XML_DISTRIBUCION::DIAS), horas(24);
  for (int d = 0; d < XML_DISTRIBUCION::DIAS; ++d) dias[static_cast<size_t>(d)] = d + 1;
  for (int h = 0; h < 24; ++h) horas[static_cast<size_t>(h)] = h;
  std::vector<std::vector<double>> valores(24, std::vector<double>(XML_DISTRIBUCION::DIAS, 0.0));
  for (int d = 0; d < XML_DISTRIBUCION::DIAS; ++d) {
    const XML_DIA_TIPO* dia = distribucion->dias[static_cast<size_t>(d)];
    if (!dia) continue;
    for (int h = 0; h < 24; ++h)
      valores[static_cast<size_t>(h)][static_cast<size_t>(d)] = dia->valores[static_cast<size_t>(h)];
  }
  grafico->SetValores(std::move(dias), std::move(horas), std::move(valores));
}

void PanelElemento::GraficaDistribucionLinea(XML_DISTRIBUCION* distribucion, GraficoLineas* grafico) {
  if (!distribucion || !grafico) return;
  grafico->SetTitulo(distribucion->name);
  std::vector<QPointF> puntos;
  puntos.reserve(XML_DISTRIBUCION::HORAS);
  double minimo = 0, maximo = 0;
  // Each hour of the year becomes a point at x = t.
  for (int t = 0; t < XML_DISTRIBUCION::HORAS; ++t) {
    const double valor = distribucion->valor_hora(t);
    puntos.emplace_back(t, valor);
    minimo = std::min(minimo, valor);
    maximo = std::max(maximo, valor);
  }
  grafico->SetPuntos(std::move(puntos));
  // Min and max start at 0, so the range always includes zero, and each end is pushed 10% away
  // from zero: 0..50 gives 0..55, and -20..10 gives -22..11.
  double abajo = minimo < 0 ? minimo * 1.1 : minimo * 0.9;
  double arriba = maximo < 0 ? maximo * 0.9 : maximo * 1.1;
  // A flat range such as an all-zero schedule gets ±0.005, so the axis still has a span.
  if (arriba - abajo < 0.005) {
    arriba += 0.005;
    abajo -= 0.005;
  }
  grafico->SetEjeIzquierdo(abajo, arriba);
  grafico->update();
}

void PanelElemento::B_DISTRIVIEWClick() {
  XML_BASE* e = rejillas_.ElementoActivo();
  XML_VBLE* v = rejillas_.VariableActiva();
  // Opening the browser needs a chosen schedule cell and a browser window; the 3D view is switched
  // off before the browser opens on the variable.
  if (!e || !v || v->tipo != "DISTRIBUCION" || !ventanas_.bd) return;
  anfitrion_.CierraVista3D();
  ventanas_.bd->mostrar_bd(v);
}

void PanelElemento::Button10Click() {
  const XML_BASE* e = rejillas_.ElementoActivo();
  const XML_VBLE* v = rejillas_.VariableActiva();
  TU_GRAFICA* grafica = ventanas_.grafica;
  // Both charts of the zoom window are filled from the same schedule, then the window is laid out
  // and brought to the front.
  if (!e || !v || v->tipo != "DISTRIBUCION" || !grafica) return;
  auto* distribucion = dynamic_cast<XML_DISTRIBUCION*>(v->referencia());
  GraficaDistribucionSuperficie(distribucion, grafica->C_3D);
  GraficaDistribucionLinea(distribucion, grafica->C_2D);
  grafica->FormResize();
  grafica->show();
  grafica->raise();
}

void PanelElemento::BitBtn6Click() { ChartDistri->CopiaPortapapeles(); }

void PanelElemento::LlenaListaCatalogo() {
  const XML_BASE* e = rejillas_.ElementoActivo();
  const XML_VBLE* v = rejillas_.VariableActiva();
  const XML_PROYECTO* catalogo = anfitrion_.Catalogo();
  // A reference type of a single space means none; only catalogue objects of exactly the
  // variable's type are listed.
  if (!e || !v || v->tipo == " " || !catalogo) return;
  for (const XML_BASE* c : catalogo->objetos)
    if (c->tipo == v->tipo) LB_DISTRI->addItem(AUnicode(c->name));
}

// ---- The composition editors and the help text -----------------------------------------------

void PanelElemento::Button1Click() {
  TF_EDITOR_COMPO_CERR* editor = ventanas_.editor_cerramiento;
  if (!editor) return;
  // The editor is opened with the panel before being initialised; the 3D view is only hidden, so
  // it comes back unchanged when the editor closes.
  editor_compo::Abre(P_HELP_COMPO_CERR, editor);
  editor->inicializar_editor();
  anfitrion_.OcultaVista3D();
}

void PanelElemento::Button4Click() {
  TF_EDITOR_COMPO_HUECO* editor = ventanas_.editor_hueco;
  if (!editor) return;
  editor_compo::Abre(P_HELP_COMPO_HUECO, editor);
  editor->inicializar_editor();
  anfitrion_.OcultaVista3D();
}

// A click in the read-only help text moves the focus to its panel.
void PanelElemento::M_HELPClick() { P_HELP_EDITOR->setFocus(); }
