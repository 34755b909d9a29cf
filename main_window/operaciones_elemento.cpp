// The operations that change elements outside the value cells: a polygon edited vertex
// by vertex, redefined as a rectangle from seven numbers or turned about an axis;
// elements added to a catalogue; the warning of the space-joining option, the version
// and about box; and the editor page's element commands (add, copy, group, turn the
// building).
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "Cabecera.h"
#include "OBJ2XML.h"
#include "U_acercade.h"
#include "U_bd.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "XML_GEOMETRIA.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace {

// Converts degrees to radians in the rectangle, polygon-rotation and building-turn handlers.
constexpr double PI = 3.141592653589793;

// A number typed by the user: a decimal comma reads as a point, what does not fit
// ends the number, nothing that fits reads 0.
double Numero(const std::string& texto) { return TextoAReal(ComaAPunto(texto)); }

// The chosen item of a radio group made of radio buttons (0 when none is chosen).
int ItemElegido(const QGroupBox* grupo) {
  // Only direct-child radio buttons count, in child order. When none is checked the answer is 0,
  // which Button9Click takes as the X axis.
  int i = 0;
  for (const QRadioButton* r : grupo->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
    if (r->isChecked()) return i;
    ++i;
  }
  return 0;
}

// Places an in-cell text box over the grid's selected cell, with the cell's text.
void AbreSobreCelda(QLineEdit* texto, RejillaCadenas* rejilla) {
  // The cell's rectangle is in the grid viewport's coordinates. Mapping it to the box's parent
  // places the box over the cell, one pixel in and one pixel larger.
  const QRect r = rejilla->CellRect(rejilla->Col(), rejilla->Row());
  const QPoint p = rejilla->viewport()->mapTo(texto->parentWidget(), r.topLeft());
  texto->setGeometry(p.x() + 1, p.y() + 1, r.width() + 1, r.height() + 1);
  texto->setText(AUnicode(rejilla->Cell(rejilla->Col(), rejilla->Row())));
  texto->selectAll();
  texto->raise();
  texto->show();
  texto->setFocus();
}

}  // namespace

// ---- The polygon of the panel --------------------------------------------------------------

XML_VBLE* TF_VORLANT::ReferenciaPoligonoSeleccionada() const {
  // Only a cell whose variable is of tipo POLYGON counts; any other cell gives null.
  XML_VBLE* v = VariableCeldaSeleccionada(rejilla_activa, proyecto);
  return v && v->tipo == "POLYGON" ? v : nullptr;
}

XML_POLYGON* TF_VORLANT::PoligonoPanel() const {
  // A POLYGON cell decides alone: if it links no polygon, the result is null even when the element
  // is a shading.
  if (const XML_VBLE* v = ReferenciaPoligonoSeleccionada())
    return dynamic_cast<XML_POLYGON*>(v->referencia());
  // A shading shows its polygon from any of its cells.
  if (auto* s = dynamic_cast<XML_SOMBRA*>(ElementoCeldaSeleccionada(rejilla_activa, proyecto)))
    return s->ref_poligono;
  return nullptr;
}

// Every vertex edit ends here: the vertex grid is refilled, and the 3D view is redrawn only when
// it is shown.
void TF_VORLANT::PoligonoCambiado(XML_POLYGON* poligono) {
  LlenaRejillaVertices(poligono);
  if (CB_VISTA3D->Checked()) ActualizaVista3D();
}

void TF_VORLANT::B_ADD_VERTEXClick() {
  XML_VBLE* referencia = ReferenciaPoligonoSeleccionada();
  if (!referencia || !proyecto) return;
  auto* poligono = dynamic_cast<XML_POLYGON*>(referencia->referencia());
  // The cell references no polygon yet. One is created, named after the element, registered and
  // linked before the first vertex is inserted.
  if (!poligono) {
    XML_BASE* elemento = ElementoCeldaSeleccionada(rejilla_activa, proyecto);
    poligono = dynamic_cast<XML_POLYGON*>(proyecto->crear_objeto("POLYGON", ""));
    // Both are needed; a polygon created without an element to name it after is deleted.
    if (!elemento || !poligono) {
      delete poligono;
      return;
    }
    std::string nombre = "poly_" + elemento->name;
    // The number is appended to the name as it stands. If "poly_M1" is taken, the next try is
    // "poly_M11", then "poly_M112".
    for (int n = 1; proyecto->buscar_por_nombre(nombre); ++n) nombre += FormateaEntero(n);
    poligono->name = nombre;
    poligono->actualizar_hash();
    proyecto->agregar_objeto(poligono, true);
    referencia->enlazar(poligono);
    // The cell is given the new name, because the grid was filled before the polygon existed.
    rejilla_activa->SetCell(rejilla_activa->Col(), rejilla_activa->Row(), poligono->name);
  }
  // Row k shows vertex k - 1: the new vertex follows the one of the current row.
  poligono->insertar_vertice(new XML_VERTEX(0, 0, 0), SG_VERTEX->Row());
  PoligonoCambiado(poligono);
}

void TF_VORLANT::B_DEL_VERTEXClick() {
  XML_POLYGON* poligono = PoligonoPanel();
  const int fila = SG_VERTEX->Row();
  // Row 0 is the header, so fila - 1 is the vertex index; if quitar_vertice refuses, nothing is
  // refreshed.
  if (!poligono || fila < 1 || !poligono->quitar_vertice(fila - 1)) return;
  PoligonoCambiado(poligono);
  // After the refill the cursor stays on the same row, clamped to the last row, and in column 1 or
  // later.
  SG_VERTEX->SetCurrentCell(std::max(1, SG_VERTEX->Col()), std::min(fila, SG_VERTEX->RowCount() - 1));
}

void TF_VORLANT::SG_VERTEXDblClick() {
  // Row 0 and column 0 are headers; only coordinate cells open the box.
  if (SG_VERTEX->Col() < 1 || SG_VERTEX->Row() < 1) return;
  AbreSobreCelda(E_COORD, SG_VERTEX);
}

void TF_VORLANT::E_COORDExit() {
  // Exit can fire again once the box is hidden; only the first exit commits the value.
  if (E_COORD->isHidden()) return;
  E_COORD->hide();
  XML_POLYGON* poligono = PoligonoPanel();
  const int fila = SG_VERTEX->Row(), columna = SG_VERTEX->Col();
  // The scroll position is captured before the refill and restored afterwards, so the edited cell
  // stays in view.
  const int izquierda = SG_VERTEX->columnAt(0), arriba = SG_VERTEX->rowAt(0);
  // Row k edits vertex k-1; column 1 sets x, column 2 sets y, and any other column sets z.
  if (poligono && fila >= 1 && static_cast<size_t>(fila) <= poligono->vertices.size()) {
    XML_PUNTO& v = *poligono->vertices[static_cast<size_t>(fila - 1)];
    // Text that cannot be read as a number sets the coordinate to 0.
    const double valor = Numero(AAnsi(E_COORD->text()));
    if (columna == 1) v.x = valor;
    else if (columna == 2) v.y = valor;
    else v.z = valor;
    PoligonoCambiado(poligono);
  }
  SG_VERTEX->SetCurrentCell(columna, fila);
  if (izquierda >= 0) SG_VERTEX->scrollTo(SG_VERTEX->model()->index(std::max(arriba, 0), izquierda));
  SG_VERTEX->setFocus();
}

void TF_VORLANT::SG_PROP_POLIDblClick() {
  // Only the values are typed over; the names stay.
  if (SG_PROP_POLI->Col() != 1 || SG_PROP_POLI->Row() < 0) return;
  AbreSobreCelda(E_PROP_POLI, SG_PROP_POLI);
}

void TF_VORLANT::E_PROP_POLIExit() {
  if (E_PROP_POLI->isHidden()) return;
  // Only the cell text changes here; the polygon changes when Button8Click reads the seven values.
  SG_PROP_POLI->SetCell(SG_PROP_POLI->Col(), SG_PROP_POLI->Row(), AAnsi(E_PROP_POLI->text()));
  E_PROP_POLI->hide();
  SG_PROP_POLI->setFocus();
}

void TF_VORLANT::Button8Click() {
  XML_POLYGON* poligono = PoligonoPanel();
  if (!poligono) return;
  double d[7];
  // Rows 0 to 6 of column 1 hold, in order: azimuth and inclination in degrees, origin X, Y and Z,
  // length and height.
  for (int f = 0; f < 7; ++f) d[f] = Numero(SG_PROP_POLI->Cell(1, f));
  const double A = d[0] * PI / 180, I = d[1] * PI / 180, X = d[2], Y = d[3], Z = d[4], L = d[5], H = d[6];
  // Rejects a product below 0.01 and also NaN, since the comparison is then false. Length 2 with
  // height 0.004 gives 0.008 and is refused.
  if (!(L * H >= 0.01)) return;
  // Four vertices, and their variables with them.
  while (poligono->vertices.size() < 4)
    poligono->insertar_vertice(new XML_VERTEX(0, 0, 0), static_cast<int>(poligono->vertices.size()) - 1);
  while (poligono->vertices.size() > 4)
    poligono->quitar_vertice(static_cast<int>(poligono->vertices.size()) - 1);
  // The rectangle lies in its own z=0 plane, counter-clockwise from the origin. With L=4, H=3,
  // inclination 90 and azimuth 0, the corner (4,3) becomes (4,0,3) before translation, so the
  // rectangle stands in the XZ plane.
  const double rectangulo[4][2] = {{0, 0}, {L, 0}, {L, H}, {0, H}};
  for (size_t k = 0; k < 4; ++k) {
    XML_PUNTO& v = *poligono->vertices[k];
    double x = rectangulo[k][0], y = rectangulo[k][1], z = 0;
    // About the X axis by the inclination, then about the Z axis by the azimuth.
    const double y1 = y * std::cos(I) - z * std::sin(I), z1 = y * std::sin(I) + z * std::cos(I);
    y = y1;
    z = z1;
    // The azimuth turns the tilted rectangle about Z, and only then is it moved to the origin
    // (X,Y,Z).
    const double x2 = x * std::cos(A) - y * std::sin(A), y2 = x * std::sin(A) + y * std::cos(A);
    v.x = x2 + X;
    v.y = y2 + Y;
    v.z = z + Z;
  }
  PoligonoCambiado(poligono);
}

void TF_VORLANT::Button9Click() {
  XML_POLYGON* poligono = PoligonoPanel();
  // Only four-vertex polygons turn. The pivot is the first vertex, which stays in place.
  if (!poligono || poligono->vertices.size() != 4) return;
  const XML_VERTEX P(poligono->vertices[0]->x, poligono->vertices[0]->y, poligono->vertices[0]->z);
  const double a = Numero(AAnsi(E_ROT->text())) * PI / 180;
  const double c = std::cos(a), s = std::sin(a);
  // 0 is the X axis, 1 the Y axis and anything else the Z axis. Turning (1,0,0) relative to the
  // pivot by 90 degrees about Z gives (0,1,0).
  const int eje = ItemElegido(RG_EJEROT);
  for (auto& v : poligono->vertices) {
    const double x = v->x - P.x, y = v->y - P.y, z = v->z - P.z;
    double x1 = x, y1 = y, z1 = z;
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

// ---- Catalogue files --------------------------------------------------------------------

bool TF_VORLANT::AnadeBaseDatosUsuario(XML_BASE* elemento) {
  // Any message the result carries is shown, whether or not the addition succeeded.
  const plataforma::Resultado r = basedatos->AnadeUsuario(elemento, dir_programa);
  if (!r.mensaje.empty()) Mensaje(r.mensaje, "Aviso");
  return r.correcto;
}

bool TF_VORLANT::AnadeBaseDatosFichero(const std::vector<XML_BASE*>& elementos, const std::string& ruta) {
  return basedatosHU::AnadeFichero(elementos, ruta);
}

// ---- Small handlers of the main window ----------------------------------------------------------

void TF_VORLANT::CB_UNIRESPACIOSClick() {
  // Warns only when the option is turned on; turning it off says nothing.
  if (CB_UNIRESPACIOS->Checked())
    Mensaje("Si se unen los espacios con el mismo nombre no se puede pasar el edificio a la HULC.", "Aviso");
}

void TF_VORLANT::B_ACERCADEClick() {
  // The version is shown as a message first, then in the about box when that form exists.
  const std::string version = configuracion.TextoVersion();
  MuestraMensaje(version);
  if (!F_ACERCADE) return;
  // Without its credits file the box still shows the version.
  F_ACERCADE->version = version;
  (void)F_ACERCADE->FormActivate(dir_programa);
  EjecutaModal(*F_ACERCADE);
}

void TF_VORLANT::M_HELPClick() { P_HELP_EDITOR->setFocus(); }

// ---- Element commands of the editor page ------------------------------------------------------

void TF_VORLANT::B_ADD_ELEMENTClick() {
  const QTreeWidgetItem* nodo = T_EDITOR->Selected();
  if (!proyecto || !nodo) return;
  // The selected node's text is taken as the kind to create.
  XML_BASE* nuevo = proyecto->crear_objeto(ArbolElementos::Text(nodo), "");
  if (!nuevo) return;
  // An object the project refuses is deleted here; the tree is rebuilt only after a successful
  // addition.
  if (!proyecto->agregar_objeto(nuevo, true)) {
    delete nuevo;
    return;
  }
  ConstruyeArbol(T_EDITOR, proyecto);
}

void TF_VORLANT::B_ADD_ELEMClick() {
  const QTreeWidgetItem* nodo = T_EDITOR->Selected();
  if (!proyecto || !nodo) return;
  XML_BASE* nuevo = nullptr;
  if (const XML_BASE* e = ArbolElementos::Element<XML_BASE>(nodo)) {
    // An element node is cloned. For a heading, the text up to "::" names the kind, so
    // "CERRAMIENTO::Muro_Exterior" creates a "CERRAMIENTO".
    nuevo = e->clonar();
  } else {
    std::string tipo = ArbolElementos::Text(nodo);
    if (const size_t sep = tipo.find("::"); sep != std::string::npos) tipo = tipo.substr(0, sep);
    nuevo = proyecto->crear_objeto(tipo, "");
  }
  if (!nuevo) return;
  // Names are suffixed the same way as polygon names: a taken "X" becomes "X1", then "X12".
  for (int n = 1; proyecto->buscar_por_nombre(nuevo->name); ++n) nuevo->name += FormateaEntero(n);
  nuevo->actualizar_hash();
  if (!proyecto->agregar_objeto(nuevo, true)) {
    delete nuevo;
    return;
  }
  ConstruyeArbol(T_EDITOR, proyecto);
}

void TF_VORLANT::Button6Click() {
  // The group is named after the first selected element and takes the whole selection.
  if (!proyecto || seleccion.empty() || !seleccion.front()) return;
  auto* grupo = new XML_GRUPOELEMENTOS();
  grupo->name = "Grupo de " + seleccion.front()->name;
  grupo->agregar_elementos(seleccion);
  grupo->actualizar_hash();
  if (!proyecto->agregar_objeto(grupo, true)) {
    delete grupo;
    return;
  }
  ConstruyeArbol(T_EDITOR, proyecto);
}

void TF_VORLANT::Button3Click() {
  // The rotation panel opens 5 pixels below its button.
  P_GIRAR->move(Button3->x(), Button3->y() + Button3->height() + 5);
  P_GIRAR->raise();
  P_GIRAR->show();
}

void TF_VORLANT::Button5Click() {
  const double grados = Numero(AAnsi(Edit1->text()));
  // A value of 0, which is also what unreadable text gives, or one outside -360 to 360 is ignored.
  if (grados == 0 || grados < -360 || grados > 360) return;
  if (!proyecto) return;
  const double a = grados * PI / 180, c = std::cos(a), s = std::sin(a);
  std::vector<XML_BASE*> poligonos;
  // Every polygon of the project turns about the vertical axis through the origin, so only x and y
  // change. Afterwards only the 3D view is refreshed, and only when it is shown.
  proyecto->objetos_de_tipo("POLYGON", poligonos);
  for (XML_BASE* e : poligonos)
    if (auto* p = dynamic_cast<XML_POLYGON*>(e))
      for (auto& v : p->vertices) {
        const double x = v->x * c - v->y * s, y = v->x * s + v->y * c;
        v->x = x;
        v->y = y;
      }
  P_GIRAR->hide();
  if (CB_VISTA3D->Checked()) ActualizaVista3D();
}

void TF_VORLANT::LlenaListaCatalogo() {
  const XML_BASE* e = ElementoCeldaSeleccionada(rejilla_activa, proyecto);
  const XML_VBLE* v = VariableCeldaSeleccionada(rejilla_activa, proyecto);
  // A variable whose tipo is a single space offers no catalogue list.
  if (!e || !v || v->tipo == " ") return;
  // Every catalogue element of the variable's kind is added by name; the list is added to here and
  // never cleared.
  for (const XML_BASE* c : basedatos->proyecto->objetos)
    if (c->tipo == v->tipo) LB_DISTRI->addItem(AUnicode(c->name));
}
