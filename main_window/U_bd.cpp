/*
 * The browser of the program's and user's database elements, opened from a variable of the project
 * that points at one. mostrar_bd records that variable, picks the element families to list and
 * fills the tree; tree clicks rebuild `seleccion` through seleccion_arbol, and mostrar_elemento
 * shows it in the property grid, or on the calendar page for a schedule or the hourly chart for a
 * day type. Grid cells are edited through the hidden editors E_VBLES and CB_VBLES, whose exit
 * handlers write the value. The buttons assign the chosen element to the variable, copy, delete or
 * save it. The state's element-freed and project-closed notices reach OlvidaElemento and
 * OlvidaProyecto, so the lists, grid and selection drop their pointers to elements that are gone.
 */
#include "U_bd.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <cmath>

#include "Cabecera.h"
#include "U_graf.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML_HORARIOS.h"
#include "XML_PROYECTO.h"
#include "iconos_arbol.h"
#include "chart/graficos.h"
#include "editores_celda.h"
#include "horarios_local.h"
#include "estado_vorlant.h"
#include "os/texto.h"
#include "modelos_vistas.h"
#include "panel_elemento.h"
#include "panel_portapapeles.h"
#include "rejillas_propiedades.h"
#include "ui/progreso.h"
#include "ui/controles.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

using namespace plataforma::ui;
using plataforma::chart::GraficoLineas;
using plataforma::chart::GraficoSuperficie;

namespace {

QString CopiarHint() { return QString::fromUtf8("Pone el contenido del gráfico en el portapapeles"); }
// Shown when a program database element would be edited or deleted; ImageCalendarioClick appends
// advice to it.
const char* const NO_MODIFICABLE = "Los elementos de la base de datos no pueden modificarse";

// A day type's entry in the day-type list: its name and id shown (namesakes differ in
// their id), the element itself in the entry's data.
std::string EntradaDe(const XML_BASE* e) { return e->name + "[" + e->hash + "]"; }

// The list entry keeps the element's raw pointer as its data, so DiaTipoDeEntrada can cast it
// back; OlvidaElemento removes an entry whose day type is freed so no stale pointer stays behind.
void AnadeDiaTipo(ListaDesplegable* lista, XML_DIA_TIPO* dia) {
  lista->AddItem(EntradaDe(dia));
  lista->setItemData(lista->count() - 1, QVariant::fromValue(static_cast<void*>(dia)));
}

// The day type of entry `i` of the list (null for none).
XML_DIA_TIPO* DiaTipoDeEntrada(const ListaDesplegable* lista, int i) {
  // A negative index (no entry chosen) gives null without reading the list.
  return i < 0 ? nullptr : static_cast<XML_DIA_TIPO*>(lista->itemData(i).value<void*>());
}

// The entry of that day type in the list, or -1.
int EntradaDeDiaTipo(const ListaDesplegable* lista, const XML_BASE* dia) {
  // Matches by pointer, not by label, so two day types with the same name are never confused.
  for (int i = 0; i < lista->count(); ++i)
    if (DiaTipoDeEntrada(lista, i) == dia) return i;
  return -1;
}

// A flat tool button with one of the style's standard icons; FormResize lines these up in a row
// from their widths.
QToolButton* BotonRapido(QWidget* padre, const char* nombre, QStyle::StandardPixmap icono,
                         const char* hint_utf8) {
  auto* b = new QToolButton(padre);
  b->setObjectName(nombre);
  b->setIcon(padre->style()->standardIcon(icono));
  b->setToolTip(QString::fromUtf8(hint_utf8));
  b->setAutoRaise(true);
  b->resize(28, 28);
  return b;
}

// adjustSize makes the width fit the text, and FormResize reads that width to put BitBtn2 beside
// Button1.
QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto_utf8) {
  auto* b = new QPushButton(QString::fromUtf8(texto_utf8), padre);
  b->setObjectName(nombre);
  b->adjustSize();
  return b;
}

// An hourly line chart without a legend; grafica_dia_tipo gives it its 24 points and its vertical
// range.
GraficoLineas* GraficoHoras(QWidget* padre, const char* nombre) {
  auto* g = new GraficoLineas(padre);
  g->setObjectName(nombre);
  g->SetLeyenda(false);
  g->SetTituloEjeInferior("hora");
  return g;
}

// The legend's entries drawn by the form (owner-drawn list).
class DibujoLeyenda : public QStyledItemDelegate {
 public:
  // Keeps the form so each row is drawn from the form's legend list and the colours of the chosen
  // schedule.
  DibujoLeyenda(TF_DB* f, QObject* padre) : QStyledItemDelegate(padre), f_(f) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
    // The highlight is painted first; the form's fill is inset by one pixel, so a selected row
    // keeps a highlighted border around its colour.
    if (opcion.state & QStyle::State_Selected) p->fillRect(opcion.rect, opcion.palette.highlight());
    f_->LB_DIASTIPO_DISTRIDrawItem(*p, indice.row(), opcion.rect);
  }

 private:
  TF_DB* f_;
};

// True only when both pointers are set and `e` is one of the registry's objects, compared by
// pointer.
bool Registrado(const XML_PROYECTO* registro, const XML_BASE* e) {
  return registro && e &&
         std::find(registro->objetos.begin(), registro->objetos.end(), e) != registro->objetos.end();
}

}  // namespace

// ---- Calendar picture --------------------------------------------------------------------

ImagenCalendario::ImagenCalendario(QWidget* padre) : QLabel(padre) {
  // Tracking reports moves with no button held, so the last position is known when the click
  // arrives; the click itself carries no coordinates.
  setMouseTracking(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ImagenCalendario::mouseMoveEvent(QMouseEvent* e) {
  if (OnMouseMove) OnMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
  QLabel::mouseMoveEvent(e);
}

void ImagenCalendario::mousePressEvent(QMouseEvent* e) {
  // A click that comes without a move before it (a touch, a click after a key) still
  // counts where it is.
  if (OnMouseMove) OnMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
  QLabel::mousePressEvent(e);
}

void ImagenCalendario::mouseReleaseEvent(QMouseEvent* e) {
  // Fires only for a left button released inside the picture, so a press dragged off the picture
  // and released there paints nothing.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick) OnClick();
  QLabel::mouseReleaseEvent(e);
}

// ---- Construction ---------------------------------------------------------------------------

TF_DB::TF_DB(ESTADO_VORLANT& estado_programa, RejillasPropiedades& rejillas_ventana,
             AnfitrionBd& anfitrion_ventana, QWidget* Owner)
    : FormularioSecundario(Owner, "F_DB", "Distribuciones"),
      estado(estado_programa),
      rejillas(rejillas_ventana),
      anfitrion(anfitrion_ventana),
      registro(estado_programa.basedatos.proyecto.get()) {
  // Sized first so the un-maximized window has a size to return to.
  resize(1200, 800);
  setWindowState(Qt::WindowMaximized);
  // Components must exist before Conecta wires them and FormResize places them.
  CreaComponentes();
  Conecta();
  FormResize();
  // The element-freed and project-closed subscriptions are kept in members; their callbacks drop
  // this window's pointers to what is going away.
  elemento_liberado_ = estado.AlLiberarElemento([this](const XML_BASE* e) { OlvidaElemento(e); });
  proyecto_cerrado_ = estado.AlCerrarProyecto([this] { OlvidaProyecto(); });
}

TF_DB::~TF_DB() = default;

// Most pages and editors start hidden; mostrar_elemento decides which page shows, and FormResize
// places only the visible ones.
void TF_DB::CreaComponentes() {
  T_EDIFICIO_BD = new ArbolElementos(this);
  T_EDIFICIO_BD->setObjectName("T_EDIFICIO_BD");
  T_EDIFICIO_BD->SetImages(ImagenesArbol());
  T_EDIFICIO_BD->setEditTriggers(QAbstractItemView::NoEditTriggers);

  B_SEL = BotonRapido(this, "B_SEL", QStyle::SP_DialogApplyButton, "Asigna elemento");
  B_ADD = BotonRapido(this, "B_ADD", QStyle::SP_FileDialogNewFolder, "Crear nuevo elemento");
  B_DEL = BotonRapido(this, "B_DEL", QStyle::SP_TrashIcon, "Eliminar elemento seleccionado");
  B_SAVE = BotonRapido(this, "B_SAVE", QStyle::SP_DialogSaveButton, "Guardar elemento en la Base de datos");
  B_SAVE2 = BotonRapido(this, "B_SAVE2", QStyle::SP_DriveHDIcon, "Guardar elemento en la Base de datos");
  // The second save button is shown by FormResize in developer mode only.
  B_SAVE2->hide();

  SG_BD = new RejillaCadenas(this);
  SG_BD->setObjectName("SG_BD");
  SG_BD->SetDefaultRowHeight(24);
  SG_BD->hide();
  CB_COLUMNAS = new CasillaVerificacion("Por columnas", this);
  CB_COLUMNAS->setObjectName("CB_COLUMNAS");
  CB_COLUMNAS->setChecked(true);
  CB_COLUMNAS->hide();
  CB_VBLES = new ListaDesplegable(this);
  CB_VBLES->setObjectName("CB_VBLES");
  CB_VBLES->hide();
  E_VBLES = new QLineEdit(this);
  E_VBLES->setObjectName("E_VBLES");
  E_VBLES->hide();

  PanelCalendario = new Panel(this);
  PanelCalendario->setObjectName("PanelCalendario");
  PanelCalendario->setFrameShape(QFrame::NoFrame);
  PanelCalendario->hide();
  L_NAME_DISTRI = new QLabel(QStringLiteral("Nombre"), PanelCalendario);
  L_NAME_DISTRI->setObjectName("L_NAME_DISTRI");
  E_NAME_DISTRI = new QLineEdit(PanelCalendario);
  E_NAME_DISTRI->setObjectName("E_NAME_DISTRI");
  RG_TIPOSEL = new QGroupBox(QString::fromUtf8("Tipo de selección"), PanelCalendario);
  RG_TIPOSEL->setObjectName("RG_TIPOSEL");
  tipos_seleccion = new QButtonGroup(RG_TIPOSEL);
  auto* rejilla_tipos = new QGridLayout(RG_TIPOSEL);
  // Button ids equal their index here, and ModoSeleccion returns the checked id, so each mode
  // number is its position in this list.
  const QString modos[] = {QString::fromUtf8("Ver tipo día"), QStringLiteral("Un día"),
                           QStringLiteral("Una semana"),      QStringLiteral("Un mes"),
                           QString::fromUtf8("Todo el año"),  QString::fromUtf8("Un día de la semana")};
  for (int i = 0; i < 6; ++i) {
    auto* r = new QRadioButton(modos[i], RG_TIPOSEL);
    r->setObjectName(QString("RG_TIPOSEL_%1").arg(i));
    tipos_seleccion->addButton(r, i);
    // Two rows of three: button 4 goes to row 4/3 = 1, column 4%3 = 1.
    rejilla_tipos->addWidget(r, i / 3, i % 3);
  }
  // The first mode starts chosen.
  tipos_seleccion->button(0)->setChecked(true);
  LB_DIASTIPO_DISTRI = new QListWidget(PanelCalendario);
  LB_DIASTIPO_DISTRI->setObjectName("LB_DIASTIPO_DISTRI");
  LB_DIASTIPO_DISTRI->setItemDelegate(new DibujoLeyenda(this, LB_DIASTIPO_DISTRI));
  CB_DIATIPO_DISTRI = new ListaDesplegable(PanelCalendario);
  CB_DIATIPO_DISTRI->setObjectName("CB_DIATIPO_DISTRI");
  C_DIATIPO_DISTRI = GraficoHoras(PanelCalendario, "C_DIATIPO_DISTRI");
  BitBtn1 = Boton(PanelCalendario, "BitBtn1", "Copiar");
  BitBtn1->setToolTip(CopiarHint());
  ImageCalendario = new ImagenCalendario(PanelCalendario);
  ImageCalendario->setObjectName("ImageCalendario");
  // Fixed calendar size; FormResize places the legend to the right of its width and gives the mode
  // box the same 497 pixels.
  ImageCalendario->resize(497, 313);
  C_DISTRI = new GraficoSuperficie(PanelCalendario);
  C_DISTRI->setObjectName("C_DISTRI");
  C_DISTRI->SetTitulo(Utf8AAnsi("Distribución"));
  // Days 1 to 365 across, hours 0 to 23 deep.
  C_DISTRI->SetEjes({"dia", 1, 365, 1}, {"hora", 0, 23, 1});
  Button1 = Boton(PanelCalendario, "Button1", "Zoom");
  BitBtn2 = Boton(PanelCalendario, "BitBtn2", "Copiar");
  BitBtn2->setToolTip(CopiarHint());
  // Hidden but still placed by FormResize.
  BitBtn2->hide();

  P_DIATIPO = new Panel(this);
  P_DIATIPO->setObjectName("P_DIATIPO");
  P_DIATIPO->hide();
  C_DIATIPO = GraficoHoras(P_DIATIPO, "C_DIATIPO");
  BitBtn6 = Boton(P_DIATIPO, "BitBtn6", "Copiar");
  BitBtn6->setToolTip(CopiarHint());

  Image1 = new Imagen(this);
  Image1->setObjectName("Image1");
  Image1->hide();
}

void TF_DB::Conecta() {
  T_EDIFICIO_BD->OnClick = [this] { T_EDIFICIO_BDClick(); };
  connect(B_SEL, &QToolButton::clicked, this, [this] { B_SELClick(); });
  connect(B_ADD, &QToolButton::clicked, this, [this] { B_ADDClick(); });
  connect(B_DEL, &QToolButton::clicked, this, [this] { B_DELClick(); });
  connect(B_SAVE, &QToolButton::clicked, this, [this] { (void)B_SAVEClick(); });
  connect(B_SAVE2, &QToolButton::clicked, this, [this] { (void)B_SAVE2Click(); });
  SG_BD->OnClick = [this] { SG_BDClick(); };
  SG_BD->OnDblClick = [this] { SG_BDDblClick(); };
  // Picking an entry commits at once; leaving the list does too.
  CB_VBLES->OnChange = [this] { CB_VBLESExit(); };
  OnExit(CB_VBLES, [this] { CB_VBLESExit(); });
  OnExit(E_VBLES, [this] { E_VBLESExit(); });
  // E_VBLESExit hides the editor first, so the focus loss that follows Enter writes nothing again.
  connect(E_VBLES, &QLineEdit::returnPressed, this, [this] { E_VBLESExit(); });
  // Escape in an in-cell editor drops what was typed or picked.
  for (QWidget* editor : std::initializer_list<QWidget*>{E_VBLES, CB_VBLES})
    OnKeyPress(editor, [this, editor](char& tecla) {
      // 27 is the ASCII escape code. The editor is hidden without its exit handler running, so the
      // exit handler's hidden check makes a later focus loss write nothing; the key is zeroed
      // after that.
      if (tecla != 27) return;
      tecla = 0;
      editor->hide();
      SG_BD->setFocus();
    });
  ImageCalendario->OnMouseMove = [this](int x, int y) { ImageCalendarioMouseMove(x, y); };
  ImageCalendario->OnClick = [this] { ImageCalendarioClick(); };
  connect(LB_DIASTIPO_DISTRI, &QListWidget::itemClicked, this, [this] { LB_DIASTIPO_DISTRIClick(); });
  CB_DIATIPO_DISTRI->OnChange = [this] { CB_DIATIPO_DISTRIChange(); };
  connect(E_NAME_DISTRI, &QLineEdit::textEdited, this, [this] { E_NAME_DISTRIChange(); });
  OnExit(E_NAME_DISTRI, [this] { E_NAME_DISTRIExit(); });
  connect(E_NAME_DISTRI, &QLineEdit::returnPressed, this, [this] { E_NAME_DISTRIExit(); });
  OnKeyPress(E_NAME_DISTRI, [this](char& tecla) {
    if (tecla != 27) return;
    tecla = 0;
    // Escape puts back the last confirmed name rather than closing the window.
    E_NAME_DISTRIEscape();
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TF_DB::resizeEvent(QResizeEvent* e) {
  FormularioSecundario::resizeEvent(e);
  FormResize();
}

// The window is only hidden, so its tree and selection remain until mostrar_bd fills them again.
void TF_DB::keyPressEvent(QKeyEvent* e) {
  // Escape outside an editor closes the browser (it is only hidden).
  if (e->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  FormularioSecundario::keyPressEvent(e);
}

// QButtonGroup gives -1 when no button is checked.
int TF_DB::ModoSeleccion() const { return tipos_seleccion->checkedId(); }

void TF_DB::SetModoSeleccion(int modo) {
  // A mode number with no button is ignored.
  if (QAbstractButton* b = tipos_seleccion->button(modo)) b->setChecked(true);
}

// ---- Opening, tree and showing -------------------------------------------------------------

std::vector<std::string> TF_DB::familias_de(const std::string& tipo) {
  // The tree's branches: a schedule with its day types, an enclosure composition with its layer
  // materials, a window composition with its glasses and frames; any other type lists only itself.
  if (tipo == "DISTRIBUCION") return {"DISTRIBUCION", "DIA_TIPO"};
  if (tipo == "COMPOSICION_CERRAMIENTO") return {"COMPOSICION_CERRAMIENTO", "CAPA_MATERIAL"};
  if (tipo == "COMPOSICION_HUECO") return {"COMPOSICION_HUECO", "VIDRIO", "MARCO"};
  return {tipo};
}

int TF_DB::icono_de_tipo(const std::string& tipo, const std::string& subtipo) {
  // The project tree's pictures, but for shading, which the catalogue has no picture of.
  if (tipo == "SOMBRA") return 39;
  return IconoNodo(tipo, subtipo);
}

// Clears `tipos` first; without an origin or an element it points at, the window stays as it is
// and is not shown. Otherwise the referenced element becomes the selection, the tree marks it, and
// the window is brought to the front even if already open.
void TF_DB::mostrar_bd(XML_VBLE* origen) {
  tipos.clear();
  XML_BASE* elemento = origen ? origen->referencia() : nullptr;
  if (!elemento) return;
  referencia_origen = origen;
  registro_referencias = registro;
  tipos = familias_de(elemento->tipo);
  seleccion = {elemento};
  rellenar_arbol();
  mostrar_elemento();
  show();
  raise();
  activateWindow();
}

// Drops the origin variable and the selection so nothing of the closed project is read again, then
// hides the editors, pages and window.
void TF_DB::OlvidaProyecto() {
  referencia_origen = nullptr;
  seleccion.clear();
  E_VBLES->hide();
  CB_VBLES->hide();
  PanelCalendario->hide();
  P_DIATIPO->hide();
  SG_BD->hide();
  hide();
}

// Without a registry the tree keeps what it had. Otherwise it is rebuilt as one root, one branch
// per family and that family's elements under it; afterwards every node holding the first selected
// element is selected, and only the first such node becomes current.
void TF_DB::rellenar_arbol() {
  if (!registro) return;
  T_EDIFICIO_BD->clear();
  QTreeWidgetItem* raiz = T_EDIFICIO_BD->Add(nullptr, "PROYECTO", nullptr, icono_de_tipo("PROYECTO"));
  std::vector<XML_BASE*> lista;
  for (const std::string& tipo : tipos) {
    QTreeWidgetItem* familia = T_EDIFICIO_BD->Add(raiz, tipo, nullptr, icono_de_tipo(tipo));
    ArbolElementos::SetKind(familia, tipo, "");
    registro->objetos_de_tipo(tipo, lista);
    for (XML_BASE* e : lista) T_EDIFICIO_BD->Add(familia, e->name, e, icono_de_tipo(e->tipo, e->subtipo));
  }
  MarcaArbolLleno(T_EDIFICIO_BD, registro);
  T_EDIFICIO_BD->expandAll();
  T_EDIFICIO_BD->clearSelection();
  T_EDIFICIO_BD->setCurrentItem(nullptr);
  if (seleccion.empty()) return;
  bool primero = true;
  for (QTreeWidgetItem* n : T_EDIFICIO_BD->Nodes()) {
    if (ArbolElementos::Data(n) != seleccion.front()) continue;
    if (primero) T_EDIFICIO_BD->setCurrentItem(n);
    n->setSelected(true);
    primero = false;
  }
}

// A node holding an element selects just it; a family node with a kind tag selects every registry
// element of that type, so the grid shows them side by side; no node leaves the selection empty
// and only the layout is redone.
void TF_DB::seleccion_arbol() {
  seleccion.clear();
  const QTreeWidgetItem* nodo = T_EDIFICIO_BD->Selected();
  if (nodo) {
    if (auto* e = ElementoNodo(T_EDIFICIO_BD, nodo, registro)) {
      seleccion.push_back(e);
    } else if (const std::string tipo = ArbolElementos::KindTag(nodo); registro && !tipo.empty()) {
      for (XML_BASE* e : registro->objetos)
        if (e->tipo == tipo) seleccion.push_back(e);
    }
  }
  if (seleccion.empty()) FormResize();
}

// Nothing changes on an empty selection. The grid shows only in editor mode and gets the whole
// selection, by columns when CB_COLUMNAS is checked; the first element chooses the page: a
// schedule's calendar replaces the grid, a day type's chart sits beside it.
void TF_DB::mostrar_elemento() {
  if (seleccion.empty()) return;
  E_VBLES->hide();
  CB_VBLES->hide();
  const bool editor = estado.configuracion.MODO_EDITOR;
  SG_BD->setVisible(editor);
  PanelCalendario->hide();
  P_DIATIPO->hide();
  rejillas.LlenaRejilla(SG_BD, seleccion, CB_COLUMNAS->Checked());
  XML_BASE* primero = seleccion.front();
  if (primero->tipo == "DISTRIBUCION") {
    PanelCalendario->show();
    mostrar_distribucion(dynamic_cast<XML_DISTRIBUCION*>(primero));
    SG_BD->hide();
  } else if (primero->tipo == "DIA_TIPO") {
    P_DIATIPO->show();
    grafica_dia_tipo(dynamic_cast<XML_DIA_TIPO*>(primero), C_DIATIPO);
  }
  const XML_VBLE* origen = origen_vigente();
  const XML_BASE* en_origen = origen ? origen->referencia() : nullptr;
  // Assign is offered only while the origin variable is still in the project and points at an
  // element of the same type as the chosen one.
  B_SEL->setVisible(en_origen && en_origen->tipo == primero->tipo);
  FormResize();
}

// The stored variable is only compared by address while the open project's elements are walked, so
// a variable that is gone is never read; `dueno` receives the element holding it.
XML_VBLE* TF_DB::origen_vigente(const XML_BASE** dueno) const {
  const XML_PROYECTO* proyecto = estado.Proyecto();
  if (!referencia_origen || !proyecto) return nullptr;
  // The element that opened the window may have been removed since: only a variable
  // still held by an element of the project is written to.
  for (const XML_BASE* e : proyecto->objetos)
    for (XML_VBLE* v : e->variables)
      if (v == referencia_origen) {
        if (dueno) *dueno = e;
        return v;
      }
  return nullptr;
}

XML_DISTRIBUCION* TF_DB::distribucion_elegida() const {
  // Null unless the first selected element is a schedule.
  if (seleccion.empty() || !seleccion.front() || seleccion.front()->tipo != "DISTRIBUCION") return nullptr;
  return dynamic_cast<XML_DISTRIBUCION*>(seleccion.front());
}

// Elements marked "Si" belong to the program's database; copies made by B_ADDClick are marked
// "No". Null is not modifiable.
bool TF_DB::modificable(const XML_BASE* e) { return e && e->basedatos != "Si"; }

// ---- Distribution page ---------------------------------------------------------------------

void TF_DB::mostrar_distribucion(XML_DISTRIBUCION* distribucion) {
  // The day-type list is filled before its chosen entry is charted, and the legend before the
  // calendar that shares its colours.
  PanelCalendario->show();
  PanelElemento::GraficaDistribucionSuperficie(distribucion, C_DISTRI);
  rellenar_dias_tipo();
  grafica_dia_tipo_elegido();
  rellenar_leyenda(distribucion);
  pintar_calendario(distribucion);
}

void TF_DB::rellenar_dias_tipo() {
  // Without a registry the list stays empty; otherwise its first entry is chosen.
  CB_DIATIPO_DISTRI->ClearItems();
  if (!registro) return;
  std::vector<XML_BASE*> dias;
  registro->objetos_de_tipo("DIA_TIPO", dias);
  for (XML_BASE* d : dias)
    if (auto* dia = dynamic_cast<XML_DIA_TIPO*>(d)) AnadeDiaTipo(CB_DIATIPO_DISTRI, dia);
  if (!dias.empty()) CB_DIATIPO_DISTRI->SetItemIndex(0);
}

void TF_DB::grafica_dia_tipo_elegido() {
  // With no entry chosen the chart keeps what it showed.
  if (!registro || CB_DIATIPO_DISTRI->ItemIndex() < 0) return;
  if (XML_DIA_TIPO* dia = DiaTipoDeEntrada(CB_DIATIPO_DISTRI, CB_DIATIPO_DISTRI->ItemIndex()))
    grafica_dia_tipo(dia, C_DIATIPO_DISTRI);
}

// The range starts at 0, so zero is always inside it, and is widened by 10% outward: values 0 to
// 50 give 0 to 55, values -20 to 10 give -22 to 11. An all-zero day gives a span under 0.005, so
// it becomes -0.005 to 0.005.
void TF_DB::rango_grafica(const double* valores, int n, double& minimo, double& maximo) {
  double lo = 0, hi = 0;
  for (int i = 0; i < n; ++i) {
    lo = std::min(lo, valores[i]);
    hi = std::max(hi, valores[i]);
  }
  lo = lo >= 0 ? lo * 0.9 : lo * 1.1;
  hi = hi >= 0 ? hi * 1.1 : hi * 0.9;
  if (std::abs(hi - lo) < 0.005) {
    hi += 0.005;
    lo -= 0.005;
  }
  minimo = lo;
  maximo = hi;
}

void TF_DB::grafica_dia_tipo(XML_DIA_TIPO* dia, GraficoLineas* grafico) {
  if (!dia || !grafico) return;
  grafico->SetTitulo(dia->name);
  std::vector<QPointF> puntos;
  // The day type must hold at least 24 values; point h is hour h, from 0 to 23.
  for (int h = 0; h < 24; ++h) puntos.emplace_back(h, dia->valores[static_cast<size_t>(h)]);
  grafico->SetPuntos(std::move(puntos));
  double lo = 0, hi = 0;
  rango_grafica(dia->valores.data(), 24, lo, hi);
  grafico->SetEjeIzquierdo(lo, hi);
  grafico->update();
}

// `leyenda_` runs parallel to the list's rows, so row i is drawn from leyenda_[i]; a null day type
// is skipped in both to keep them aligned.
void TF_DB::rellenar_leyenda(XML_DISTRIBUCION* distribucion) {
  LB_DIASTIPO_DISTRI->clear();
  leyenda_.clear();
  if (!distribucion) return;
  std::vector<XML_DIA_TIPO*> usados;
  distribucion->dias_tipo_por_uso(usados);
  for (XML_DIA_TIPO* d : usados) {
    if (!d) continue;
    leyenda_.push_back(d);
    // The user reads the day type's name; its colour tells namesakes apart.
    LB_DIASTIPO_DISTRI->addItem(AUnicode(d->name));
  }
  if (LB_DIASTIPO_DISTRI->count() > 0) LB_DIASTIPO_DISTRI->setCurrentRow(0);
}

void TF_DB::LB_DIASTIPO_DISTRIDrawItem(QPainter& lienzo, int indice, const QRect& rectangulo) {
  // Rows beyond the legend list draw nothing.
  if (indice < 0 || static_cast<size_t>(indice) >= leyenda_.size()) return;
  // The same colour function, given the chosen schedule, fills the calendar's days, so legend and
  // calendar match.
  lienzo.fillRect(rectangulo.adjusted(1, 1, -1, -1),
                  color_dia_tipo(distribucion_elegida(), leyenda_[static_cast<size_t>(indice)]));
  lienzo.setPen(Qt::black);
  lienzo.drawText(rectangulo.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                  AUnicode(leyenda_[static_cast<size_t>(indice)]->name));
}

void TF_DB::LB_DIASTIPO_DISTRIClick() {
  // The combo entry is found by pointer; if the day type has no entry, the combo keeps its choice
  // and that day is charted.
  const int fila = LB_DIASTIPO_DISTRI->currentRow();
  if (fila < 0 || static_cast<size_t>(fila) >= leyenda_.size()) return;
  // The combo's entry of that very day type.
  if (const int i = EntradaDeDiaTipo(CB_DIATIPO_DISTRI, leyenda_[static_cast<size_t>(fila)]); i >= 0)
    CB_DIATIPO_DISTRI->SetItemIndex(i);
  grafica_dia_tipo_elegido();
}

void TF_DB::CB_DIATIPO_DISTRIChange() { grafica_dia_tipo_elegido(); }

void TF_DB::pintar_calendario(XML_DISTRIBUCION* distribucion) {
  if (!distribucion) return;
  E_NAME_DISTRI->setText(AUnicode(distribucion->name));
  // A program schedule's name cannot be typed over.
  E_NAME_DISTRI->setReadOnly(!modificable(distribucion));
  // The name Escape returns to.
  nombre_confirmado_ = distribucion->name;
  PintaCalendario(distribucion);
}

// Starts from a blank calendar and, for each day of the year that has a day type, fills its 20 by
// 12 pixel cell with that day type's colour and writes the day of the month; one-digit days start
// 2 pixels further right, roughly centring them. Days without a day type stay blank.
void TF_DB::PintaCalendario(XML_DISTRIBUCION* distribucion) {
  QImage imagen = calendario_vacio();
  QPainter p(&imagen);
  QFont letra("Sans");
  letra.setPixelSize(10);
  p.setFont(letra);
  for (int i = 0; i < XML_DISTRIBUCION::DIAS; ++i) {
    XML_DIA_TIPO* dia = distribucion->dias[static_cast<size_t>(i)];
    if (!dia) continue;
    const int d = dia_del_mes(i + 1);
    int x = 0, y = 0;
    celda_calendario(d, mes_de_dia(i + 1), x, y);
    p.fillRect(x, y, 20, 12, color_dia_tipo(distribucion, dia));
    p.setPen(Qt::black);
    p.drawText(QRect(d < 10 ? x + 4 : x + 2, y - 1, 18, 13), Qt::AlignLeft | Qt::AlignVCenter,
               QString::number(d));
  }
  p.end();
  ImageCalendario->setPixmap(QPixmap::fromImage(imagen));
}

void TF_DB::ImageCalendarioMouseMove(int x, int y) {
  // Only stored; the click handler reads it.
  raton_x = x;
  raton_y = y;
}

// The stored pointer position is turned into a day and month, and from them into the day of the
// year `n`, counted from 1 as the index n - 1 shows.
void TF_DB::ImageCalendarioClick() {
  XML_DISTRIBUCION* distribucion = distribucion_elegida();
  if (!distribucion) return;
  int dia = 0, mes = 0;
  dia_en_calendario(raton_x, raton_y, dia, mes);
  // A click between the days (gaps, margins, names) changes nothing.
  if (dia == 0 || mes == 0) return;
  const int n = dia_inicio_mes(0, mes) + dia;
  const int modo = ModoSeleccion();
  // In viewing mode the click only shows the clicked day's type in the combo and its chart.
  if (modo == VER_TIPO_DIA) {
    const XML_DIA_TIPO* tipo = distribucion->dias[static_cast<size_t>(n - 1)];
    if (!tipo) return;
    if (const int i = EntradaDeDiaTipo(CB_DIATIPO_DISTRI, tipo); i >= 0) {
      CB_DIATIPO_DISTRI->SetItemIndex(i);
      grafica_dia_tipo_elegido();
    }
    return;
  }
  if (!modificable(distribucion)) {
    Mensaje(
        std::string(NO_MODIFICABLE) + Utf8AAnsi(". Cree una copia (\"Crear nuevo elemento\") y modifíquela."),
        "Aviso");
    return;
  }
  const int elegido = CB_DIATIPO_DISTRI->ItemIndex();
  if (!registro || elegido < 0) return;
  XML_DIA_TIPO* tipo = DiaTipoDeEntrada(CB_DIATIPO_DISTRI, elegido);
  if (!tipo) return;
  // dias_de_seleccion gives the zero-based days that the mode covers starting from day `n`; each
  // gets the combo's day type.
  for (int slot : dias_de_seleccion(modo, n)) distribucion->dias[static_cast<size_t>(slot)] = tipo;
  // A project's schedule keeps every day type it uses in the project.
  XML_PROYECTO* proyecto = estado.Proyecto();
  // Only when the schedule belongs to the open project is the day type added to it too.
  if (Registrado(proyecto, distribucion)) proyecto->agregar_objeto_y_referencias(tipo, false);
  rellenar_leyenda(distribucion);
  PintaCalendario(distribucion);
  PanelElemento::GraficaDistribucionSuperficie(distribucion, C_DISTRI);
  // The painting day type is chosen again for the next click.
  CB_DIATIPO_DISTRI->SetItemIndex(elegido);
  // The main window's panel, when it shows this schedule, shows the change too.
  anfitrion.DistribucionCambiada(distribucion);
}

// ---- Distribution name -----------------------------------------------------------------------

void TF_DB::E_NAME_DISTRIChange() {
  // Renames as each key is typed, and relabels every tree node of this schedule; a program
  // schedule is left alone.
  XML_DISTRIBUCION* distribucion = distribucion_elegida();
  if (!distribucion || !modificable(distribucion)) return;
  distribucion->name = AAnsi(E_NAME_DISTRI->text());
  for (QTreeWidgetItem* n : T_EDIFICIO_BD->Nodes())
    if (ArbolElementos::Data(n) == distribucion) n->setText(0, AUnicode(distribucion->name));
}

// Leaving the field confirms the name that Escape would return to.
void TF_DB::E_NAME_DISTRIExit() {
  E_NAME_DISTRIChange();
  if (XML_DISTRIBUCION* distribucion = distribucion_elegida()) nombre_confirmado_ = distribucion->name;
}

void TF_DB::E_NAME_DISTRIEscape() {
  // The confirmed name goes back into the field and is applied, so the schedule and tree take it
  // again.
  E_NAME_DISTRI->setText(AUnicode(nombre_confirmado_));
  E_NAME_DISTRIChange();
}

// ---- Tree and commands -----------------------------------------------------------------------

void TF_DB::T_EDIFICIO_BDClick() {
  // Selection first, since mostrar_elemento shows whatever `seleccion` holds.
  seleccion_arbol();
  mostrar_elemento();
}

// Assigns only while the origin variable is still in the project and its current element has the
// chosen one's type; when enlazar refuses nothing else happens.
void TF_DB::B_SELClick() {
  const XML_BASE* dueno = nullptr;
  XML_VBLE* origen = origen_vigente(&dueno);
  if (seleccion.empty() || !origen) return;
  XML_BASE* elegido = seleccion.front();
  const XML_BASE* actual = origen->referencia();
  if (!actual || actual->tipo != elegido->tipo) return;
  // The slot takes here what its list in the grid offers, and nothing else.
  if (!CabeEnHorario(dueno, origen->name, elegido)) {
    Mensaje(AvisoHorarioNoCabe(origen->name,
                               origen->etiquetas.size() > 1 ? origen->etiquetas[1] : origen->name, *elegido),
            "Aviso");
    return;
  }
  if (!origen->enlazar(elegido)) return;
  // The chosen element and those it points at are added to the open project, so the project holds
  // what its variable now points at.
  if (estado.Proyecto()) estado.Proyecto()->agregar_objeto_y_referencias(elegido, false);
  anfitrion.SeleccionCambiada();
  hide();
}

// The copy is renamed, marked as the user's so it can be edited, and its hash recomputed after the
// rename; the hash is what tells namesakes apart in the day-type labels.
void TF_DB::B_ADDClick() {
  if (seleccion.empty() || !registro) return;
  XML_BASE* copia = seleccion.front()->clonar();
  if (!copia) return;
  copia->name = "Copia de " + seleccion.front()->name;
  copia->basedatos = "No";
  copia->hash = copia->calcular_hash();
  registro->agregar_objeto_y_referencias(copia, true);
  // When the catalogue did not take the copy it is freed through the state.
  if (!Registrado(registro, copia)) {
    estado.EliminaElemento(nullptr, copia);
    return;
  }
  seleccion = {copia};
  rellenar_arbol();
  mostrar_elemento();
}

void TF_DB::B_DELClick() {
  // Only elements the registry holds can be deleted. The check for users in the project runs only
  // for a modifiable element no catalogue element points at; every other case goes to
  // QuitaDelCatalogo, whose answer says why it stays.
  if (seleccion.empty() || !registro) return;
  XML_BASE* e = seleccion.front();
  if (!Registrado(registro, e)) return;
  // One the open project uses stays too, and the user is told which elements use it:
  // taken out, the project would still hold it, and bring it back as new when opened.
  if (modificable(e) && registro->contar_referencias(e) == 0) {
    if (const std::vector<XML_BASE*> usuarios = UsuariosEnProyecto(e); !usuarios.empty()) {
      std::vector<std::string> lineas{Utf8AAnsi("No se puede eliminar ") + e->name +
                                      Utf8AAnsi(": lo usan estos elementos del proyecto:")};
      for (const XML_BASE* u : usuarios) lineas.push_back(u->tipo + " " + u->name);
      MensajeLista(lineas, "Aviso");
      return;
    }
  }
  // A program element, and one others point at, stays: taking the latter out would leave
  // them pointing at nothing. One nobody holds any more is freed (every window, this one
  // too, lets go of it first).
  switch (estado.QuitaDelCatalogo(e)) {
    case basedatosHU::Quita::DePrograma: Mensaje(NO_MODIFICABLE, "Aviso"); return;
    case basedatosHU::Quita::Referenciado:
      Mensaje(Utf8AAnsi("No se puede eliminar ") + e->name +
                  Utf8AAnsi(": otros elementos de la base de datos lo usan."),
              "Aviso");
      return;
    case basedatosHU::Quita::NoEsta: return;
    case basedatosHU::Quita::Quitado: break;
  }
  // When the freed element was selected, OlvidaElemento has already emptied the selection;
  // anything still selected is let go of here.
  if (!seleccion.empty()) SueltaSeleccion();  // (a freed one was let go of already)
}

// Each project element with any variable pointing at `e`, by address; empty without a project or
// element.
std::vector<XML_BASE*> TF_DB::UsuariosEnProyecto(const XML_BASE* e) const {
  std::vector<XML_BASE*> usuarios;
  if (!estado.Proyecto() || !e) return usuarios;
  for (XML_BASE* o : estado.Proyecto()->objetos) {
    bool usa = false;
    o->cada_variable([&](const VISTA_VBLE& v) { usa = usa || (v.es_referencia() && v.referencia() == e); });
    if (usa) usuarios.push_back(o);
  }
  return usuarios;
}

// Relabels element nodes after a grid edit may have renamed one; root and family nodes have no
// element and keep their text.
void TF_DB::RotulosArbol() {
  for (QTreeWidgetItem* n : T_EDIFICIO_BD->Nodes())
    if (const XML_BASE* e = ElementoNodo(T_EDIFICIO_BD, n, registro)) n->setText(0, AUnicode(e->name));
}

// The grid is emptied as well as hidden, so none of its rows points at an element that may be
// freed next.
void TF_DB::SueltaSeleccion() {
  seleccion.clear();
  E_VBLES->hide();
  CB_VBLES->hide();
  PanelCalendario->hide();
  P_DIATIPO->hide();
  SG_BD->hide();
  RejillasPropiedades::VaciaRejilla(SG_BD);
  B_SEL->hide();
  rellenar_arbol();
  FormResize();
}

// Runs through the state's element-freed notice. The whole legend is cleared when it held the
// element, because its rows are matched to the legend list by index; a selected element empties
// the selection, and one that is only in the tree gets the tree rebuilt.
void TF_DB::OlvidaElemento(const XML_BASE* e) {
  OlvidaEnRejilla(SG_BD, e);
  if (std::find(leyenda_.begin(), leyenda_.end(), e) != leyenda_.end()) {
    leyenda_.clear();
    LB_DIASTIPO_DISTRI->clear();
  }
  // The day-type list holds its elements: a freed one leaves it.
  if (const int i = EntradaDeDiaTipo(CB_DIATIPO_DISTRI, e); i >= 0) CB_DIATIPO_DISTRI->removeItem(i);
  bool en_arbol = false;
  for (QTreeWidgetItem* n : T_EDIFICIO_BD->Nodes()) en_arbol = en_arbol || ArbolElementos::Data(n) == e;
  if (std::find(seleccion.begin(), seleccion.end(), e) != seleccion.end()) SueltaSeleccion();
  else if (en_arbol) rellenar_arbol();
}

// Refuses program elements, and refuses to write when the user database could not be read at
// start. AnadeUsuario's message is shown whenever it has one, success or not, and the result tells
// whether the element was written.
bool TF_DB::B_SAVEClick() {
  if (seleccion.empty()) return false;
  XML_BASE* e = seleccion.front();
  if (!modificable(e)) {
    Mensaje(Utf8AAnsi("Los elementos de la base de datos del programa ya están guardados en ella."), "Aviso");
    return false;
  }
  if (!estado.basedatos.usuario_leida) {
    // The user's file could not be read at start: writing it now would lose its elements.
    Mensaje(Utf8AAnsi("La base de datos de usuario no se pudo leer al arrancar y no se modifica."), "Aviso");
    return false;
  }
  const plataforma::Resultado escrito = estado.basedatos.AnadeUsuario(
      e, estado.dir_programa, [](const std::string& que, std::function<void()> trabajo) {
        // A shared folder that does not answer is shown and can be given up.
        return plataforma::ui::EjecutaCancelable(que, std::move(trabajo));
      });
  if (!escrito.mensaje.empty()) Mensaje(escrito.mensaje, "Aviso");
  return escrito.correcto;
}

bool TF_DB::B_SAVE2Click() {
  if (seleccion.empty()) return false;
  // Writes the whole selection, not only its first element, to the user database's path passed
  // through SinExtension with "_2.xml" appended; its button shows in developer mode only.
  const std::string ruta = SinExtension(RutaEnPrograma(estado.dir_programa, FICHERO_BD_USER)) + "_2.xml";
  const plataforma::Resultado anadidos = basedatosHU::AnadeFichero(seleccion, ruta);
  if (!anadidos) Mensaje(anadidos.mensaje, "Aviso");
  return anadidos.correcto;
}

// ---- Property grid ---------------------------------------------------------------------------

void TF_DB::SG_BDClick() { rejilla_activa = SG_BD; }

// Program elements cannot be edited. EditaCelda opens the text or list editor over the cell,
// offering candidates from `registro_referencias`.
void TF_DB::SG_BDDblClick() {
  XML_BASE* e = rejillas.ElementoCeldaSeleccionada(SG_BD, registro);
  if (!e) return;
  if (!modificable(e)) {
    Mensaje(NO_MODIFICABLE, "Aviso");
    return;
  }
  rejilla_activa = SG_BD;
  rejillas.EditaCelda(SG_BD, E_VBLES, CB_VBLES, registro, registro_referencias, 0, 0);
}

// A hidden editor means the value was already written or dropped. The typed text is written only
// to an editable variable and only when RechazoValor finds nothing wrong, and then in the
// normalised form it returns; otherwise its reason is shown. The grid position is saved before
// mostrar_elemento refills the grid and put back after.
void TF_DB::E_VBLESExit() {
  if (E_VBLES->isHidden() || !rejilla_activa) return;
  E_VBLES->hide();
  const PosicionRejilla posicion(rejilla_activa);
  XML_BASE* e = rejillas.ElementoCeldaSeleccionada(rejilla_activa, registro);
  XML_VBLE* v = rejillas.VariableCeldaSeleccionada(rejilla_activa, registro);
  if (e && v && (v->flags & VBLE_EDITABLE)) {
    const std::string texto = AAnsiTecleado(E_VBLES->text());
    std::string normal;
    if (const std::string rechazo = RechazoValor(*e, *v, texto, normal); rechazo.empty())
      v->asignar_texto(normal);
    else Mensaje(rechazo, "Aviso");
  }
  RotulosArbol();
  mostrar_elemento();
  posicion.Restaura();
}

// With no entry chosen, or no editable variable under the cell, the list closes and nothing is
// written.
void TF_DB::CB_VBLESExit() {
  if (CB_VBLES->isHidden() || !rejilla_activa) return;
  const int elegida = CB_VBLES->ItemIndex();
  XML_BASE* e = rejillas.ElementoCeldaSeleccionada(rejilla_activa, registro);
  XML_VBLE* v = rejillas.VariableCeldaSeleccionada(rejilla_activa, registro);
  if (elegida < 0 || !e || !v || !(v->flags & VBLE_EDITABLE)) {
    CB_VBLES->hide();
    rejilla_activa->setFocus();
    return;
  }
  const PosicionRejilla posicion(rejilla_activa);
  // An options variable takes the entry's text; for a reference, entry 0 unlinks it and other
  // entries name a candidate element.
  if (v->flags & VBLE_OPCIONES) {
    v->asignar_texto(CB_VBLES->Item(elegida));
  } else if (elegida == 0) {
    v->enlazar(nullptr);
  } else if (XML_BASE* elegido = CandidatoElegido(registro_referencias, v->tipo, elegida, e, v->name)) {
    // The candidate and its references enter the catalogue before the variable is linked to it.
    if (registro) registro->agregar_objeto_y_referencias(elegido, false);
    v->enlazar(elegido);
  }
  CB_VBLES->hide();
  RotulosArbol();
  mostrar_elemento();
  posicion.Restaura();
}

// ---- Charts and layout -----------------------------------------------------------------------

void TF_DB::BitBtn1Click() { C_DIATIPO_DISTRI->CopiaPortapapeles(); }

// Copies the calendar panel through the hidden picture Image1.
void TF_DB::BitBtn2Click() { copiar_panel_portapapeles(PanelCalendario, Image1); }

void TF_DB::BitBtn6Click() { C_DIATIPO->CopiaPortapapeles(); }

// Needs a chosen schedule and the chart window; both its surface and line charts are filled before
// it is shown.
void TF_DB::Button1Click() {
  XML_DISTRIBUCION* distribucion = distribucion_elegida();
  if (!distribucion || !grafica_) return;
  PanelElemento::GraficaDistribucionSuperficie(distribucion, grafica_->C_3D);
  PanelElemento::GraficaDistribucionLinea(distribucion, grafica_->C_2D);
  grafica_->FormResize();
  grafica_->show();
  grafica_->raise();
}

// The tree takes the left third and the buttons follow in a row with 10 pixel gaps: at width 1200
// the tree is 400 wide, B_SEL is at 410 and B_ADD at 448. The work zone starts 10 pixels below the
// buttons, at 0 + 28 + 10 = 38, and ends 30 pixels from the right edge, 760 wide here.
void TF_DB::FormResize() {
  const int W = width(), H = height();
  T_EDIFICIO_BD->setGeometry(0, 0, W / 3, std::max(0, H - 50));
  int x = T_EDIFICIO_BD->x() + T_EDIFICIO_BD->width() + 10;
  for (QToolButton* b : {B_SEL, B_ADD, B_DEL, B_SAVE}) {
    b->move(x, 0);
    x += b->width() + 10;
  }
  const bool desarrollador = estado.configuracion.MODO_DESARROLLADOR;
  B_SAVE2->move(x, 0);
  B_SAVE2->setVisible(desarrollador);

  const int izquierda = B_SEL->x(), arriba = B_SEL->y() + B_SEL->height() + 10;
  QRect zona(izquierda, arriba, std::max(0, W - 30 - izquierda), std::max(0, H - 50 - arriba));
  SG_BD->setGeometry(zona);
  // isVisibleTo looks past the window's own hidden state, so pages are placed even while the
  // window is hidden.
  if (PanelCalendario->isVisibleTo(this)) {
    PanelCalendario->setGeometry(zona);
    const int w = zona.width(), h = zona.height();
    L_NAME_DISTRI->setGeometry(0, 4, 60, 24);
    E_NAME_DISTRI->setGeometry(65, 4, 300, 24);
    RG_TIPOSEL->setGeometry(0, 34, 497, 80);
    ImageCalendario->move(0, 120);
    // Beside the calendar: the legend, then the day type to paint with and its hours.
    const int lx = ImageCalendario->x() + ImageCalendario->width() + 10, lw = std::max(150, w - lx);
    LB_DIASTIPO_DISTRI->setGeometry(lx, 4, lw, 130);
    CB_DIATIPO_DISTRI->setGeometry(lx, 140, lw, 24);
    C_DIATIPO_DISTRI->setGeometry(lx, 170, lw, 230);
    BitBtn1->move(lx, 405);
    // Fixed at 10 pixels below the calendar's bottom (120 + 313 = 433).
    const int sy = 443;
    Button1->move(0, sy);
    BitBtn2->move(Button1->width() + 10, sy);
    // The surface chart takes the rest of the height, at least 50 pixels.
    C_DISTRI->setGeometry(0, sy + Button1->height() + 5, w,
                          std::max(50, h - 10 - (sy + Button1->height() + 5)));
  }
  if (P_DIATIPO->isVisibleTo(this)) {
    // The day-type page splits the zone: in a 760 pixel zone the grid keeps the left 380 and the
    // chart panel takes the right half.
    const int mitad = zona.width() / 2;
    SG_BD->resize(mitad, zona.height());
    P_DIATIPO->setGeometry(izquierda + mitad, arriba, std::max(0, W - 30 - (izquierda + mitad)),
                           zona.height());
    C_DIATIPO->setGeometry(0, 0, P_DIATIPO->width(),
                           std::max(0, P_DIATIPO->height() - BitBtn6->height() - 5));
    BitBtn6->move(0, P_DIATIPO->height() - BitBtn6->height());
  }
}
