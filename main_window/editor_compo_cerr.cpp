// The wall composition editor and the "Editar" button of the element panel that opens it.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "U_3dviewer.h"
#include "estado_vorlant.h"
#include "rejillas_propiedades.h"
#include "Unit2.h"
#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_PROYECTO.h"
#include "editor_compo_comun.h"
#include "editores_celda.h"
#include "ui/texto.h"

using namespace plataforma::ui;
using namespace editor_compo;

namespace {
// Object names and XML type names handed to the shared editor: its window, panel, name box and two
// header buttons, the wall composition type it shows, the wall element type that takes it, and the
// material layer type its edited cells must hold.
const editor_compo::NombresEditor NOMBRES("F_EDITOR_COMPO_CERR", "P_COMPO_CERR", "E_NAME_COMPO_CERR",
                                          "Button7", "Button6", "COMPOSICION_CERRAMIENTO", "CERRAMIENTO",
                                          "CAPA_MATERIAL");

// Collects the composition's layers for the grid and skips null entries. A null composition gives
// an empty list, so the grid is emptied rather than left with stale rows.
std::vector<XML_BASE*> Capas(const XML_COMPOSICION_CERRAMIENTO* c) {
  std::vector<XML_BASE*> l;
  if (c)
    for (XML_CAPAMATERIAL* capa : c->capas)
      if (capa) l.push_back(capa);
  return l;
}

}  // namespace

// ---- Construction ----------------------------------------------------------------------------

TF_EDITOR_COMPO_CERR::TF_EDITOR_COMPO_CERR(ESTADO_VORLANT& estado_programa, QWidget* Owner,
                                           AnfitrionComposiciones& anfitrion_ventana,
                                           RejillasPropiedades& rejillas_ventana)
    : EditorComposicion(estado_programa, Owner, anfitrion_ventana, rejillas_ventana, NOMBRES) {
  // Every control made here goes on the composition panel at no set place. FormResize gives them
  // their geometry.
  QWidget* p = P_COMPO_CERR;
  SG_MAT_COMPO = Con(new RejillaCadenas(p), "SG_MAT_COMPO");
  // Row 0 of each grid is the heading, so the layer in row r is layer r-1 (see CapaElegida).
  SG_MAT_COMPO->SetDefaultRowHeight(24);
  I_COMPO = Con(new Imagen(p), "I_COMPO");
  P_DATOSCOMPO = Con(new Panel(p), "P_DATOSCOMPO");
  L_U = Etiqueta(P_DATOSCOMPO, "L_U", " ");
  L_PESO = Etiqueta(P_DATOSCOMPO, "L_PESO", " ");
  B_ADD_MAT_COMPO = Boton(p, "B_ADD_MAT_COMPO", "Añadir capa");
  B_MAT_COMPO = Boton(p, "B_MAT_COMPO", "Eliminar capa");
  B_UP_CAPA = Boton(p, "B_UP_CAPA", "Subir capa");
  B_DOWN_CAPA = Boton(p, "B_DOWN_CAPA", "Bajar capa");
  Button5 = Boton(p, "Button5", "Crear capa en bd");
  B_ADDMATBD = Boton(p, "B_ADDMATBD", "Añadir a base datos");
  // B_ADDMATBD stays hidden: FormResize puts Button8 on the very same spot.
  B_ADDMATBD->hide();
  Button8 = Boton(p, "Button8", "Eliminar capa de bd");
  LB_GRUPOS_MAT = Con(new QListWidget(p), "LB_GRUPOS_MAT");
  SG_MATERIALES = Con(new RejillaCadenas(p), "SG_MATERIALES");
  // Termina must come last. It makes the cell editors and then runs FormResize, which moves every
  // control created above.
  Conecta();
  Termina();
}

void TF_EDITOR_COMPO_CERR::Conecta() {
  OnKeyPress(E_NAME_COMPO_CERR, [this](char& tecla) { E_NAME_COMPO_CERRKeyPress(tecla); });
  QObject::connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
  QObject::connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
  QObject::connect(B_ADD_MAT_COMPO, &QPushButton::clicked, this, [this] { B_ADD_MAT_COMPOClick(); });
  QObject::connect(B_MAT_COMPO, &QPushButton::clicked, this, [this] { B_MAT_COMPOClick(); });
  QObject::connect(B_UP_CAPA, &QPushButton::clicked, this, [this] { B_UP_CAPAClick(); });
  QObject::connect(B_DOWN_CAPA, &QPushButton::clicked, this, [this] { B_DOWN_CAPAClick(); });
  QObject::connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  QObject::connect(B_ADDMATBD, &QPushButton::clicked, this, [this] { B_ADDMATBDClick(); });
  QObject::connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
  // A group chosen by mouse or keys.
  QObject::connect(LB_GRUPOS_MAT, &QListWidget::currentRowChanged, this,
                   [this](int) { LB_GRUPOS_MATClick(); });
  // A double click opens the cell editor on a catalogue layer's property (SG_MATERIALESDblClick).
  SG_MATERIALES->OnDblClick = [this] { SG_MATERIALESDblClick(); };
}

// ---- Filling ---------------------------------------------------------------------------------

XML_COMPOSICION_CERRAMIENTO* TF_EDITOR_COMPO_CERR::Composicion() const {
  // Null when nothing is on show or what is on show is not a wall composition.
  return dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(ComposicionMostrada());
}

// The layer grid is emptied first, so a failed lookup leaves no layers of the previous
// composition. MuestraCabecera must run before the fills because it sets the id that Composicion()
// later reads.
void TF_EDITOR_COMPO_CERR::inicializar_editor() {
  RejillasPropiedades::VaciaRejilla(SG_MAT_COMPO);
  auto* c = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(BuscaComposicionPanel());
  if (!c) return;
  MuestraCabecera(*c);
  RellenaGrupos();
  // An empty group means the group chosen in the list that RellenaGrupos has just filled.
  mostrar_capas("");
  MuestraCapasComposicion(c, true);
  FormResize();
}

// Signals are blocked so that clearing and refilling do not fire LB_GRUPOS_MATClick once per
// change. The previous row is restored only if it still exists. For example, row 3 before and two
// groups now gives row 0.
void TF_EDITOR_COMPO_CERR::RellenaGrupos() {
  XML_PROYECTO* bd = Catalogo();
  std::vector<std::string> grupos;
  if (bd) bd->grupos_capa_material(grupos, "");
  const QSignalBlocker bloqueo(LB_GRUPOS_MAT);
  const int antes = LB_GRUPOS_MAT->currentRow();
  LB_GRUPOS_MAT->clear();
  for (const std::string& g : grupos) LB_GRUPOS_MAT->addItem(AUnicode(g));
  if (LB_GRUPOS_MAT->count() > 0) LB_GRUPOS_MAT->setCurrentRow(0);
  if (antes >= 0 && antes < LB_GRUPOS_MAT->count()) LB_GRUPOS_MAT->setCurrentRow(antes);
}

// Fills the catalogue grid with the layers of one group. With no group given, it uses the list's
// current item. With no item or no catalogue, the grid is emptied.
void TF_EDITOR_COMPO_CERR::mostrar_capas(const std::string& grupo_pedido) {
  XML_PROYECTO* bd = Catalogo();
  std::string grupo = grupo_pedido;
  if (grupo.empty()) {
    // With no group chosen (a catalogue without layers) the list stays empty.
    const QListWidgetItem* elegido = LB_GRUPOS_MAT->currentItem();
    if (!elegido || !bd) {
      RejillasPropiedades::VaciaRejilla(SG_MATERIALES);
      return;
    }
    grupo = AAnsi(elegido->text());
  }
  std::vector<XML_CAPAMATERIAL*> capas;
  if (bd) bd->capas_material_de_grupo(grupo, capas, "");
  // The layers are widened to XML_BASE pointers, the element type LlenaRejilla takes.
  rejillas.LlenaRejilla(SG_MATERIALES, std::vector<XML_BASE*>(capas.begin(), capas.end()), false);
  AnchoColumnasTexto(SG_MATERIALES);
}

// The refill can move the cursor, so the cell is read before it. With row 4 chosen and only 3
// layers left (RowCount 4), the cursor lands on min(4, 3) = 3. The column is at least 1 because
// column 0 holds no property.
void TF_EDITOR_COMPO_CERR::MuestraCapasComposicion(XML_COMPOSICION_CERRAMIENTO* c, bool ajusta_columnas) {
  // The chosen layer stays chosen.
  const int columna = SG_MAT_COMPO->Col(), fila = SG_MAT_COMPO->Row();
  rejillas.LlenaRejilla(SG_MAT_COMPO, Capas(c), false);
  if (ajusta_columnas && SG_MAT_COMPO->ColCount() > 1) AnchoColumnasTexto(SG_MAT_COMPO);
  if (fila > 0)
    SG_MAT_COMPO->SetCurrentCell(std::max(1, columna), std::min(fila, SG_MAT_COMPO->RowCount() - 1));
  // The drawing and the U and weight labels follow the grid, so every layer command refreshes all
  // three by calling this.
  anfitrion.DibujaCapas(I_COMPO, c ? c->subtipo : std::string(), c);
  mostrar_u_y_peso(c);
}

void TF_EDITOR_COMPO_CERR::mostrar_u_y_peso(const XML_COMPOSICION_CERRAMIENTO* c) {
  if (!c) return;
  // The layers' U: without the surface resistances a wall's U adds, and so labelled.
  L_U->setText(AUnicode("U capas sin Rsi/Rse = " + FormateaReal2(c->calcular_U()) + " W/(m2K)"));
  L_U->adjustSize();
  L_PESO->setText(AUnicode("Peso = " + FormateaReal2(c->calcular_peso()) + " kg/m2"));
  L_PESO->adjustSize();
}

// ---- Choosing --------------------------------------------------------------------------------

void TF_EDITOR_COMPO_CERR::LB_GRUPOS_MATClick() {
  const QListWidgetItem* elegido = LB_GRUPOS_MAT->currentItem();
  mostrar_capas(elegido ? AAnsi(elegido->text()) : std::string());
}

// ---- Layer commands ----------------------------------------------------------------------------

XML_COMPOSICION_CERRAMIENTO* TF_EDITOR_COMPO_CERR::CompoModificable() { return Modificable(Composicion()); }

namespace {
// The chosen layer: the grid's row less the heading row; -1 with none.
int CapaElegida(const RejillaCadenas* g) { return std::max(-1, g->Row() - 1); }
}  // namespace

// Inserts the catalogue layer chosen in SG_MATERIALES at the position of the chosen composition
// layer, or -1 when no layer row is chosen. Nothing happens without a chosen material or a
// composition to change.
void TF_EDITOR_COMPO_CERR::B_ADD_MAT_COMPOClick() {
  auto* material =
      dynamic_cast<XML_CAPAMATERIAL*>(rejillas.ElementoCeldaSeleccionada(SG_MATERIALES, Catalogo()));
  if (!material) return;
  XML_COMPOSICION_CERRAMIENTO* c = CompoModificable();
  if (!c) return;
  c->insertar_capa(material, CapaElegida(SG_MAT_COMPO));
  MuestraCapasComposicion(c, true);
}

void TF_EDITOR_COMPO_CERR::B_MAT_COMPOClick() {
  XML_COMPOSICION_CERRAMIENTO* c = CompoModificable();
  if (!c || c->capas.empty()) return;
  // Removes the layer under the cursor. Columns keep their widths (false) because the same
  // headings stay.
  c->quitar_capa(CapaElegida(SG_MAT_COMPO));
  MuestraCapasComposicion(c, false);
}

void TF_EDITOR_COMPO_CERR::B_UP_CAPAClick() {
  XML_COMPOSICION_CERRAMIENTO* c = CompoModificable();
  if (!c || c->capas.empty()) return;
  // subir_capa answers 0 when the layer moved. The cursor is moved only then, so at the top it
  // stays put.
  const bool movida = c->subir_capa(CapaElegida(SG_MAT_COMPO)) == 0;
  MuestraCapasComposicion(c, false);
  // The selection goes with the layer, so a second click moves it again.
  if (movida) SG_MAT_COMPO->SetCurrentCell(SG_MAT_COMPO->Col(), SG_MAT_COMPO->Row() - 1);
}

void TF_EDITOR_COMPO_CERR::B_DOWN_CAPAClick() {
  XML_COMPOSICION_CERRAMIENTO* c = CompoModificable();
  if (!c || c->capas.empty()) return;
  const bool movida = c->bajar_capa(CapaElegida(SG_MAT_COMPO)) == 0;
  MuestraCapasComposicion(c, false);
  if (movida) SG_MAT_COMPO->SetCurrentCell(SG_MAT_COMPO->Col(), SG_MAT_COMPO->Row() + 1);
}

// ---- Layers of the catalogue -----------------------------------------------------------------------

void TF_EDITOR_COMPO_CERR::Button5Click() {
  XML_PROYECTO* bd = Catalogo();
  if (!bd) return;
  auto* elegido = dynamic_cast<XML_CAPAMATERIAL*>(rejillas.ElementoCeldaSeleccionada(SG_MATERIALES, bd));
  bool nuevo = false;
  if (elegido) {
    // With a catalogue layer chosen, a copy named "Copia_" plus its name is added. Otherwise a
    // blank layer is made.
    nuevo = AnadeNuevo(std::unique_ptr<XML_BASE>(elegido->clonar()), "Copia_" + elegido->name) != nullptr;
  } else {
    // A new layer lands in the group on show, so the user sees it.
    auto capa = std::make_unique<XML_CAPAMATERIAL>();
    if (const QListWidgetItem* g = LB_GRUPOS_MAT->currentItem()) capa->GROUP = AAnsi(g->text());
    nuevo = AnadeNuevo(std::move(capa), "Nueva_Capa") != nullptr;
  }
  if (!nuevo) return;
  RellenaGrupos();
  mostrar_capas("");
  // The cursor goes to the grid's last row, column 1, where the new layer is expected after the
  // refill. Row 0 is the heading, so a grid with only the heading is left as it is.
  const int ultima = SG_MATERIALES->RowCount() - 1;
  if (ultima >= 1) {
    SG_MATERIALES->SetCurrentCell(1, ultima);
    SG_MATERIALES->horizontalScrollBar()->setValue(0);
    SG_MATERIALES->scrollToBottom();
  }
}

void TF_EDITOR_COMPO_CERR::Button8Click() {
  XML_BASE* m = rejillas.ElementoCeldaSeleccionada(SG_MATERIALES, Catalogo());
  // Only rows holding a CAPA_MATERIAL element are removed. The lists are refilled only when the
  // removal succeeded.
  if (!m || m->tipo != "CAPA_MATERIAL" || !QuitaDelCatalogo(m)) return;
  RellenaGrupos();
  mostrar_capas("");
}

void TF_EDITOR_COMPO_CERR::B_ADDMATBDClick() {
  AnadeABaseUsuario(rejillas.ElementoCeldaSeleccionada(SG_MATERIALES, Catalogo()));
}

// ---- Material properties ------------------------------------------------------------------------

void TF_EDITOR_COMPO_CERR::SG_MATERIALESDblClick() {
  XML_PROYECTO* bd = Catalogo();
  XML_BASE* m = rejillas.ElementoCeldaSeleccionada(SG_MATERIALES, bd);
  if (!m) return;
  // Layers of the program's database ("Si") are edited only when the host allows catalogue
  // changes.
  if (m->basedatos == "Si" && !anfitrion.ModificaCatalogo()) {
    Aviso(Utf8AAnsi(
        "Las composiciones de la base de datos del programa no se pueden modificar. Debes crear un material "
        "nuevo."));
    return;
  }
  // rejilla_activa tells E_VBLESExit and CB_VBLESExit which grid the open editor writes back to.
  rejilla_activa = SG_MATERIALES;
  rejillas.EditaCelda(SG_MATERIALES, E_VBLES, CB_VBLES, bd, bd, 0, 0);
}

// Runs after a cell edit on a catalogue layer. The layer is recalculated, the catalogue grid
// refilled, and its cursor put back where the edit started.
void TF_EDITOR_COMPO_CERR::TrasEdicion(XML_BASE* e, const XML_VBLE*, const PosicionRejilla& posicion) {
  e->actualizar();
  mostrar_capas("");
  posicion.Restaura();
  // The composition on show may use the layer just changed.
  MuestraCapasComposicion(Composicion(), false);
}

// ---- Layout ------------------------------------------------------------------------------------

void TF_EDITOR_COMPO_CERR::FormResize() {
  // 30 and 35 pixels are taken off for the window's margins, and each side is kept to at least
  // 200.
  const int W = std::max(200, width() - 30), H = std::max(200, height() - 35);
  P_COMPO_CERR->setGeometry(10, 10, W - 10, H - 10);
  const int w = P_COMPO_CERR->width(), h = P_COMPO_CERR->height();
  ColocaCabecera(Label10, CB_COMPOSICIONES_CERRAMIENTO, E_NAME_COMPO_CERR, w,
                 {Button2, Button3, Button1, Button4, Button7, B_ADDCOMPOBD, Button6});
  // Below the header buttons, the layer grid takes three quarters of the width and a third of the
  // height (at least 120). The drawing sits to its right, with the U and weight panel under the
  // drawing down to the grid's bottom edge.
  const int arriba = Abajo(Button2) + 5;
  const int alto_capas = std::max(120, h / 3);
  SG_MAT_COMPO->setGeometry(0, arriba, w * 3 / 4, alto_capas);
  I_COMPO->move(Derecha(SG_MAT_COMPO) + 20, arriba);
  const int arriba_datos = Abajo(I_COMPO) + 5;
  P_DATOSCOMPO->setGeometry(I_COMPO->x(), arriba_datos, std::max(0, w - 5 - I_COMPO->x()),
                            std::max(0, Abajo(SG_MAT_COMPO) - arriba_datos));
  L_U->move(0, 0);
  L_PESO->move(0, Abajo(L_U) + 5);
  // The layer commands go in one row under the grid, with the catalogue commands in a second row
  // below it.
  const int fila_capas = Abajo(SG_MAT_COMPO) + 5;
  B_ADD_MAT_COMPO->move(0, fila_capas);
  B_MAT_COMPO->move(Derecha(B_ADD_MAT_COMPO) + 10, fila_capas);
  B_UP_CAPA->move(Derecha(B_MAT_COMPO) + 20, fila_capas);
  B_DOWN_CAPA->move(Derecha(B_UP_CAPA) + 10, fila_capas);
  const int fila_bd = Abajo(B_ADD_MAT_COMPO) + 10;
  Button5->move(0, fila_bd);
  B_ADDMATBD->move(Derecha(Button5) + 10, fila_bd);
  // Same place as B_ADDMATBD, which is hidden.
  Button8->move(Derecha(Button5) + 10, fila_bd);
  const int arriba_lista = Abajo(Button5) + 10;
  const int alto_lista = std::max(0, h - 5 - arriba_lista);
  // The group list takes a sixth of the width and the catalogue grid the rest. Both run down to 5
  // pixels above the panel's bottom.
  LB_GRUPOS_MAT->setGeometry(0, arriba_lista, w / 6, alto_lista);
  SG_MATERIALES->setGeometry(Derecha(LB_GRUPOS_MAT) + 5, arriba_lista,
                             std::max(0, w - Derecha(LB_GRUPOS_MAT) - 5), alto_lista);
}
