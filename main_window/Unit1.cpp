#include "Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "Cabecera.h"
#include "U_bd.h"
#include "U_eplusresults.h"
#include "U_inicioweb.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "XML_PROYECTO.h"
#include "chart/graficos.h"
#include "exporta_hu.h"
#include "ui/texto.h"
#include "xmlParser.h"

using namespace plataforma::ui;

TF_VORLANT* F_VORLANT = nullptr;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QToolButton* BotonRapido(QWidget* padre, const char* nombre, QStyle::StandardPixmap icono,
                         const char* pista) {
  auto* b = new QToolButton(padre);
  b->setObjectName(nombre);
  b->setIcon(padre->style()->standardIcon(icono));
  b->setIconSize(QSize(28, 28));
  b->setToolTip(U(pista));
  b->setAutoRaise(true);
  b->resize(40, 40);
  return b;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
  auto* b = new QPushButton(U(texto), padre);
  b->setObjectName(nombre);
  b->adjustSize();
  return b;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
  auto* l = new QLabel(U(texto), padre);
  l->setObjectName(nombre);
  l->adjustSize();
  return l;
}

CasillaVerificacion* Casilla(QWidget* padre, const char* nombre, const char* texto) {
  auto* c = new CasillaVerificacion("", padre);
  c->setText(U(texto));
  c->setObjectName(nombre);
  c->adjustSize();
  return c;
}

QLineEdit* Edicion(QWidget* padre, const char* nombre, const char* texto, int ancho) {
  auto* e = new QLineEdit(U(texto), padre);
  e->setObjectName(nombre);
  e->resize(ancho, e->sizeHint().height());
  return e;
}

template <class W>
W* Con(W* w, const char* nombre) {
  w->setObjectName(nombre);
  return w;
}

// The form's Visible flag (a control inside a page that is not on show still counts
// as visible, as the form library has it).
bool Visible(const QWidget* w) { return !w->isHidden(); }

int Derecha(const QWidget* w) { return w->x() + w->width(); }
int Abajo(const QWidget* w) { return w->y() + w->height(); }

QGroupBox* GrupoOpciones(QWidget* padre, const char* nombre, const char* titulo,
                         std::initializer_list<const char*> opciones, int columnas) {
  auto* g = Con(new QGroupBox(U(titulo), padre), nombre);
  int i = 0;
  for (const char* o : opciones) {
    auto* r = new QRadioButton(U(o), g);
    r->adjustSize();
    r->move(10 + (i % columnas) * 150, 22 + (i / columnas) * 24);
    if (i == 0) r->setChecked(true);
    ++i;
  }
  g->resize(10 + columnas * 150, 30 + ((i + columnas - 1) / columnas) * 24);
  return g;
}

// The bar between the project tree and the grid: dragging it moves the boundary.
class Separador : public QFrame {
 public:
  explicit Separador(QWidget* padre) : QFrame(padre) {
    setCursor(Qt::SplitHCursor);
    setFrameShape(QFrame::VLine);
    setFrameShadow(QFrame::Sunken);
  }
  // The boundary's new position, in the parent's coordinates.
  std::function<void(int)> AlMover;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    agarre_ = static_cast<int>(e->position().x());
    e->accept();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!(e->buttons() & Qt::LeftButton) || !AlMover) return;
    AlMover(x() + static_cast<int>(e->position().x()) - agarre_);
  }

 private:
  int agarre_ = 0;
};

// Runs `alpulsar` when the mouse is released or double-clicked on the widget.
class AlPulsar : public QObject {
 public:
  AlPulsar(QWidget* control, std::function<void()> alpulsar)
      : QObject(control), alpulsar_(std::move(alpulsar)) {
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick) alpulsar_();
    return false;
  }

 private:
  std::function<void()> alpulsar_;
};

// An in-cell text box: Enter takes the value, Escape drops it and goes back to the grid.
void TeclasCelda(QLineEdit* texto, RejillaCadenas* rejilla, const std::function<void()>& acepta) {
  QObject::connect(texto, &QLineEdit::returnPressed, texto, acepta);
  OnKeyPress(texto, [texto, rejilla](char& tecla) {
    if (tecla != 27) return;
    tecla = 0;
    texto->hide();
    rejilla->setFocus();
  });
}

}  // namespace

// ---- Construction ---------------------------------------------------------------------

TF_VORLANT::TF_VORLANT(ESTADO_VORLANT& estado_programa, QWidget* Owner)
    : QWidget(Owner), estado(estado_programa) {
  // The other forms reach the main form through F_VORLANT, already while it is built.
  F_VORLANT = this;
  setObjectName("F_VORLANT");
  setWindowTitle("Vorlant");
  resize(1200, 800);
  setWindowState(Qt::WindowMaximized);

  // The configuration is read from the program folder, whatever the folder the program
  // was started from. Without a configuration file the program runs on the defaults, as
  // it always has.
  static_cast<void>(estado.LeeConfiguracion());

  CreaComponentes();
  CreaPanelElemento();
  destino_avisos =
      std::make_unique<plataforma::DestinoAvisos>([this](std::string_view l) { MuestraAviso(l); });
  proyecto_edicion = nullptr;
  L_VERSION->setText(AUnicode(VERSION_VORLANT));
  L_VERSION->adjustSize();

  for (int i = 0; i < PC_GENERAL->count(); ++i) PC_GENERAL->setTabVisible(i, false);
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_VORLANT), true);
  PC_GENERAL->setCurrentWidget(TS_VORLANT);
  FormResize();

  // The unified certification tool is a program of the user's configuration (or a
  // launcher with its arguments). Without one configured (the usual case here) nothing
  // is said now: the export says it when asked for. A configured program that is not
  // there is told at once.
  ORDEN_HERRAMIENTA_HU orden_hulc;
  hulc_encontrada = ResuelveHerramientaHU(configuracion.EJECUTABLE_HULC, orden_hulc);
  if (!hulc_encontrada && !configuracion.EJECUTABLE_HULC.empty())
    Mensaje(Utf8AAnsi("No se encuentra la aplicación de certificación Herramienta Unificada.") +
            ComoConfigurarHU());

  plantas.clear();
  ruta_procesador = RutaEnPrograma(dir_programa, "recursos/Trazor");
  ruta_ordenes = RutaEnPrograma(dir_programa, "recursos/CAD_TREL.txt");
  dxf_salida.clear();
  xml_salida.clear();

  SG_EDITOR->ClearCells();
  SG_EDITOR->SetColCount(0);
  SG_EDITOR->SetRowCount(0);

  estado.CargaLocalidades();

  E_PROY_NAME->setText(AUnicode(NombreProyectoNuevo()));
  // Without its help file the element panel shows no help texts; nothing else needs it.
  static_cast<void>(ayuda.leer_ayuda(RutaEnPrograma(dir_programa, FICHERO_AYUDA)));
  CargaBaseDatos();
  // An element the catalogue frees is let go of here first.
  elemento_liberado = estado.AlLiberarElemento([this](const XML_BASE* e) { OlvidaElemento(e); });

  if (configuracion.MODO_EDITOR) {
    CB_COLUMNAS->show();
    CB_MULTIPLE_SEL->show();
    CB_Filtro->show();
    Button2->show();
  }
  CB_TIPOARBOL->SetItemIndex(0);
  CB_VERSIONEP->SetItemIndex(2);
  LlenaListasVariables();

  TF_INICIOWEB inicio(nullptr, dir_programa, configuracion.SERVIDOR_INICIO);
  if (!inicio.windows_antiguo) EjecutaModal(inicio);
}

TF_VORLANT::~TF_VORLANT() {
  destino_avisos.reset();
  // What closing did not free (a window destroyed without being closed).
  LiberaTodo();
  if (F_VORLANT == this) F_VORLANT = nullptr;
}

void TF_VORLANT::CreaComponentes() {
  SBNuevo = BotonRapido(this, "SBNuevo", QStyle::SP_FileIcon, "Proyecto nuevo");
  SBAbrir = BotonRapido(this, "SBAbrir", QStyle::SP_DialogOpenButton, "Abrir proyecto XML");
  SBGuardar = BotonRapido(this, "SBGuardar", QStyle::SP_DialogSaveButton, "Guardar proyecto XML");
  SB_BD = BotonRapido(this, "SB_BD", QStyle::SP_DriveHDIcon, "Guarda la Base de Datos");
  SB_HU = BotonRapido(this, "SB_HU", QStyle::SP_ArrowForward, "Exportar a HULC");
  SB_EP = BotonRapido(this, "SB_EP", QStyle::SP_MediaPlay, "Exportar a EnergyPlus");
  SB_EPRES = BotonRapido(this, "SB_EPRES", QStyle::SP_FileDialogDetailedView, "Resultados EnergyPlus");
  B_ACERCADE = BotonRapido(this, "B_ACERCADE", QStyle::SP_MessageBoxInformation, "Acerca de Vorlant");
  SB_BD->hide();
  // Shown once what they open is there: the exports and the results.
  for (QWidget* w : std::initializer_list<QWidget*>{SB_HU, SB_EP, SB_EPRES}) w->hide();
  CB_VISTA3D = Casilla(this, "CB_VISTA3D", "Vista 3D");
  CB_VISTA3D->resize(CB_VISTA3D->width() + 10, 40);
  CB_MODIFICABD = Casilla(this, "CB_MODIFICABD", "Modifica BD");
  CB_MODIFICABD->hide();

  I_VORLANT = Con(new Imagen(this), "I_VORLANT");
  I_VORLANT->setText(U("<b style='font-size:22px; color:#1f4e79'>Vorlant</b>"));
  I_VORLANT->resize(140, 40);
  P_OCULTO = Con(new Panel(this), "P_OCULTO");
  P_OCULTO->setFrameShape(QFrame::NoFrame);
  P_OCULTO->resize(20, 40);

  PC_GENERAL = Con(new QTabWidget(this), "PC_GENERAL");
  PC_GENERAL->setDocumentMode(true);
  TS_VORLANT = Con(new QWidget, "TS_VORLANT");
  TS_EDITOR = Con(new QWidget, "TS_EDITOR");
  TS_CERTIFICACION = Con(new QWidget, "TS_CERTIFICACION");
  TS_EPLUS = Con(new QWidget, "TS_EPLUS");
  TS_TRAZOR = Con(new QWidget, "TS_TRAZOR");
  PC_GENERAL->addTab(TS_VORLANT, U("Archivos DXF"));
  PC_GENERAL->addTab(TS_EDITOR, U("Editor"));
  PC_GENERAL->addTab(TS_CERTIFICACION, U("Certificación"));
  PC_GENERAL->addTab(TS_EPLUS, U("Sistemas EnergyPlus"));
  PC_GENERAL->addTab(TS_TRAZOR, U("Mensajes de TRAZOR"));
  for (QWidget* pagina : {TS_VORLANT, TS_EDITOR, TS_CERTIFICACION, TS_EPLUS})
    pagina->installEventFilter(this);
  CreaPaginaArchivos();
  CreaPaginaEditor();
  CreaPaginaEnergyPlus();
  CreaPaginaCertificacion();
  CreaPaginaMensajesTrazor();
  CreaEditoresCelda();

  // The start panel lies over everything while it is shown.
  P_INICIO = Con(new Panel(this), "P_INICIO");
  P_INICIO->setAutoFillBackground(true);
  Label1 = Etiqueta(P_INICIO, "Label1", "<b style='font-size:28px'>Vorlant</b>");
  I_SPLASH = Con(new Imagen(P_INICIO), "I_SPLASH");
  I_SPLASH->resize(1, 1);
  L_VERSION = Etiqueta(P_INICIO, "L_VERSION", "");
  Label6 = Etiqueta(P_INICIO, "Label6", "Programa de modelado energético de edificios");
  I_INICIO = Con(new Imagen(P_INICIO), "I_INICIO");
  I_INICIO->resize(1, 1);
  P_INICIO->hide();
  Conecta();
}

void TF_VORLANT::MuestraAviso(std::string_view linea) {
  M_INFOTRAZOR->appendPlainText(AUnicode(linea));
  M_INFOTRAZOR->show();
  M_INFOTRAZOR->raise();
}

void TF_VORLANT::Conecta() {
  // Tool bar.
  QObject::connect(SBNuevo, &QToolButton::clicked, this, [this] { SBNuevoClick(); });
  QObject::connect(SBAbrir, &QToolButton::clicked, this, [this] { SBAbrirClick(); });
  QObject::connect(SBGuardar, &QToolButton::clicked, this, [this] { SBGuardarClick(); });
  QObject::connect(SB_BD, &QToolButton::clicked, this, [this] { SB_BDClick(); });
  CB_VISTA3D->OnClick = [this] { CB_VISTA3DClick(); };
  CB_MODIFICABD->OnClick = [this] { CB_VISTA3DClick(); };
  P_INICIO->OnClick = [this] { P_INICIOClick(); };
  QObject::connect(B_ACERCADE, &QToolButton::clicked, this, [this] { B_ACERCADEClick(); });
  QObject::connect(PC_GENERAL, &QTabWidget::currentChanged, this, [this](int) { PC_GENERALChange(); });

  // Page "Archivos DXF".
  SG_DXFFILES->OnDblClick = [this] { SG_DXFFILESDblClick(); };
  OnExit(E_SG_DXFFILES, [this] { E_SG_DXFFILESExit(); });
  // Enter accepts the level as leaving the edit does.
  QObject::connect(E_SG_DXFFILES, &QLineEdit::returnPressed, this, [this] { SG_DXFFILES->setFocus(); });
  QObject::connect(B_DELDXFFILE, &QPushButton::clicked, this, [this] { B_DELDXFFILEClick(); });
  QObject::connect(B_CREA3D, &QPushButton::clicked, this, [this] { B_CREA3DClick(); });
  // The user's click warns; the program setting the box does not.
  QObject::connect(CB_UNIRESPACIOS, &QCheckBox::clicked, this, [this] { CB_UNIRESPACIOSClick(); });

  // Page "Editor": the tree, the property grids and their in-cell editors.
  T_EDITOR->OnClick = [this] { T_EDITORClick(); };
  CB_PORELEMENTOS->OnClick = [this] { CB_PORELEMENTOSClick(); };
  CB_TIPOARBOL->OnChange = [this] { CB_TIPOARBOLChange(); };
  CB_COLUMNAS->OnClick = [this] { CB_COLUMNASClick(); };
  CB_MULTIPLE_SEL->OnClick = [this] { CB_COLUMNASClick(); };
  // A table that could not be written has been shown to the user.
  QObject::connect(Button2, &QPushButton::clicked, this, [this] { (void)Button2Click(); });
  SG_EDITOR->OnDrawCell = [this](QPainter& lienzo, int c, int f, const QRect& r, EstadoCelda) {
    SG_EDITORDrawCell(lienzo, c, f, r);
  };
  for (RejillaCadenas* rejilla : {SG_EDITOR, SG_EPSIST}) {
    rejilla->OnClick = [this, rejilla] { SG_EDITORClick(rejilla); };
    rejilla->OnDblClick = [this, rejilla] { SG_EDITORDblClick(rejilla); };
  }
  OnExit(E_VBLES, [this] { E_VBLESExit(); });
  // Enter takes the value as leaving the box does.
  QObject::connect(E_VBLES, &QLineEdit::returnPressed, this, [this] { E_VBLESExit(); });
  OnExit(CB_VBLES, [this] { CB_VBLESExit(); });
  CB_VBLES->OnChange = [this] { CB_VBLESChange(); };
  OnExit(DTP_VBLES, [this] { DTP_VBLESExit(); });
  // Escape abandons an edit (eventFilter): the value stays as it was.
  for (QWidget* editor : std::initializer_list<QWidget*>{E_VBLES, CB_VBLES, DTP_VBLES, E_SG_DXFFILES})
    editor->installEventFilter(this);
  // A move with the keys in the tree selects as a click does (a click selects when
  // released).
  QObject::connect(T_EDITOR, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* n) {
    if (n && !llenando_arbol && !CB_MULTIPLE_SEL->Checked() && QApplication::mouseButtons() == Qt::NoButton)
      T_EDITORClick();
  });
  // The bar between the tree and the grid moves their boundary.
  static_cast<Separador*>(SP_ARBOL)->AlMover = [this](int x) {
    ancho_arbol = x;
    ColocaPaginaEditor();
  };
  // The element commands (hidden on this page).
  QObject::connect(B_ADD_ELEMENT, &QPushButton::clicked, this, [this] { B_ADD_ELEMENTClick(); });
  QObject::connect(B_ADD_ELEM, &QPushButton::clicked, this, [this] { B_ADD_ELEMClick(); });
  QObject::connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
  QObject::connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  QObject::connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });

  // The element panel beside the grid: help, schedule zoom, polygon vertices and
  // definition (the in-cell boxes take Enter and drop the edit on Escape).
  new AlPulsar(M_HELP->viewport(), [this] { M_HELPClick(); });
  QObject::connect(B_DISTRIVIEW, &QPushButton::clicked, this, [this] { B_DISTRIVIEWClick(); });
  QObject::connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
  QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  QObject::connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  QObject::connect(B_ADD_VERTEX, &QPushButton::clicked, this, [this] { B_ADD_VERTEXClick(); });
  QObject::connect(B_DEL_VERTEX, &QPushButton::clicked, this, [this] { B_DEL_VERTEXClick(); });
  SG_VERTEX->OnDblClick = [this] { SG_VERTEXDblClick(); };
  OnExit(E_COORD, [this] { E_COORDExit(); });
  TeclasCelda(E_COORD, SG_VERTEX, [this] { E_COORDExit(); });
  SG_PROP_POLI->OnDblClick = [this] { SG_PROP_POLIDblClick(); };
  OnExit(E_PROP_POLI, [this] { E_PROP_POLIExit(); });
  TeclasCelda(E_PROP_POLI, SG_PROP_POLI, [this] { E_PROP_POLIExit(); });
  QObject::connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
  QObject::connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });

  QObject::connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });

  // Page "Sistemas EnergyPlus", the export and the results.
  T_EPSIST->OnClick = [this] { T_EPSISTClick(); };
  CB_VERSIONEP->OnChange = [this] { LlenaListasVariables(); };
  QObject::connect(B_ADDOUT, &QPushButton::clicked, this, [this] { B_ADDOUTClick(); });
  QObject::connect(B_DELOUT, &QPushButton::clicked, this, [this] { B_DELOUTClick(); });
  QObject::connect(M_OUT1, &QListWidget::itemDoubleClicked, this, [this] { B_ADDOUTClick(); });
  QObject::connect(M_OUT1, &QListWidget::currentRowChanged, this, [this] { ActualizaBotonesVariables(); });
  QObject::connect(M_OUT2, &QListWidget::currentRowChanged, this, [this] { ActualizaBotonesVariables(); });
  QObject::connect(SB_EP, &QToolButton::clicked, this, [this] { SB_EPClick(); });
  QObject::connect(SB_EPRES, &QToolButton::clicked, this, [this] { SB_EPRESClick(); });

  // The unified certification tool: the export of the tool bar and the page
  // "Certificación".
  QObject::connect(SB_HU, &QToolButton::clicked, this, [this] { SB_HUClick(); });
  QObject::connect(B_RES_HULC, &QPushButton::clicked, this, [this] { B_RES_HULCClick(); });
  QObject::connect(B_RES_HU_HE, &QPushButton::clicked, this, [this] { B_RES_HU_HEClick(); });
  QObject::connect(B_RES_HU_CERTIFICACION, &QPushButton::clicked, this,
                   [this] { B_RES_HU_CERTIFICACIONClick(); });
}

void TF_VORLANT::CreaPaginaArchivos() {
  QWidget* p = TS_VORLANT;
  Label7 = Etiqueta(p, "Label7", "Nombre del nuevo fichero");
  E_PROY_NAME = Edicion(p, "E_PROY_NAME", "", 250);
  Label7->move(0, 5);
  E_PROY_NAME->move(Derecha(Label7) + 10, 2);
  Label5 = Etiqueta(p, "Label5", "Seleccione los ficheros dxf del edificio haciendo doble click en la tabla");
  SG_DXFFILES = Con(new RejillaCadenas(p), "SG_DXFFILES");
  SG_DXFFILES->SetColCount(2);
  SG_DXFFILES->SetRowCount(2);
  SG_DXFFILES->SetFixedRows(1);
  E_SG_DXFFILES = Edicion(p, "E_SG_DXFFILES", "", 100);
  E_SG_DXFFILES->hide();

  P_OPCIONESGENERA = Con(new Panel(p), "P_OPCIONESGENERA");
  QWidget* o = P_OPCIONESGENERA;
  B_DELDXFFILE = Boton(o, "B_DELDXFFILE", "Elimina planta");
  B_CREA3D = Boton(o, "B_CREA3D", "CREA 3D");
  QFont grande = B_CREA3D->font();
  grande.setBold(true);
  grande.setPixelSize(18);
  B_CREA3D->setFont(grande);
  B_CREA3D->resize(160, 50);
  L_ALTURAPLANTA = Etiqueta(o, "L_ALTURAPLANTA", "Altura relativa última planta [m]");
  E_ALTURAPLANTA = Edicion(o, "E_ALTURAPLANTA", "3", 60);
  L_ALTURAVENTANA = Etiqueta(o, "L_ALTURAVENTANA", "Altura ventanas [m]");
  E_ALTURAVENTANA = Edicion(o, "E_ALTURAVENTANA", "1", 60);
  L_ALTURAALFEIZAR = Etiqueta(o, "L_ALTURAALFEIZAR", "Altura alféizar [m]");
  E_ALTURAALFEIZAR = Edicion(o, "E_ALTURAALFEIZAR", "1", 60);
  CB_UNIRESPACIOS = Casilla(o, "CB_UNIRESPACIOS", "Unir espacios con el mismo nombre");
  // Inside the options panel: the heights in a column, the buttons beside them.
  int y = 10;
  for (auto [l, e] : {std::pair{L_ALTURAPLANTA, E_ALTURAPLANTA},
                      {L_ALTURAVENTANA, E_ALTURAVENTANA},
                      {L_ALTURAALFEIZAR, E_ALTURAALFEIZAR}}) {
    l->move(10, y + 4);
    e->move(230, y);
    y += e->height() + 8;
  }
  CB_UNIRESPACIOS->move(10, y + 4);
  B_DELDXFFILE->move(330, 10);
  B_CREA3D->move(330, Abajo(B_DELDXFFILE) + 15);

  M_INFOTRAZOR = Con(new QPlainTextEdit(p), "M_INFOTRAZOR");
  M_INFOTRAZOR->setReadOnly(true);
  M_INFOTRAZOR->hide();
  LlenaTablaPlantas();
}

void TF_VORLANT::CreaPaginaEditor() {
  QWidget* p = TS_EDITOR;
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
  for (QWidget* w : std::initializer_list<QWidget*>{CB_COLUMNAS, CB_MULTIPLE_SEL, CB_Filtro, B_ADD_ELEM,
                                                    Button2, Button6, Button3})
    w->hide();

  T_EDITOR = Con(new ArbolElementos(p), "T_EDITOR");
  T_EDITOR->setIndentation(19);
  auto* separador = Con(new Separador(p), "SP_ARBOL");
  separador->setToolTip(U("Arrastre para cambiar el ancho del árbol"));
  SP_ARBOL = separador;
  SG_EDITOR = Con(new RejillaCadenas(p), "SG_EDITOR");
  SG_EDITOR->SetDefaultRowHeight(24);
  SG_EDITOR->hide();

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
  P_DEFPOLI->resize(Derecha(E_ROT) + 10, std::max(Abajo(SG_PROP_POLI), Abajo(RG_EJEROT)) + 5);
  P_DEFPOLI->hide();

  P_VACIO = Con(new Panel(p), "P_VACIO");
  B_ADD_ELEMENT = Boton(P_VACIO, "B_ADD_ELEMENT", "Añadir elemento");
  B_ADD_ELEMENT->hide();
  P_GIRAR = Con(new Panel(p), "P_GIRAR");
  L_GIRAR = Etiqueta(P_GIRAR, "L_GIRAR", "Ángulo inclinación en grados:");
  L_GIRAR->move(5, 8);
  Edit1 = Edicion(P_GIRAR, "Edit1", "0", 60);
  Edit1->move(Derecha(L_GIRAR) + 5, 5);
  Button5 = Boton(P_GIRAR, "Button5", "Girar");
  Button5->move(Derecha(Edit1) + 5, 4);
  P_GIRAR->resize(Derecha(Button5) + 5, Abajo(Button5) + 5);
  P_GIRAR->hide();

  P_HELP_EDITOR = Con(new Panel(p), "P_HELP_EDITOR");
  L_HELP = Etiqueta(P_HELP_EDITOR, "L_HELP", "Ayuda:");
  M_HELP = Con(new QPlainTextEdit(P_HELP_EDITOR), "M_HELP");
  M_HELP->setReadOnly(true);
  M_HELP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  M_HELP->move(0, Abajo(L_HELP) + 2);
  I_HELP = Con(new Imagen(P_HELP_EDITOR), "I_HELP");
  I_HELP->hide();

  for (QWidget* w : std::initializer_list<QWidget*>{P_HELP_COMPO_CERR, P_HELP_COMPO_HUECO, P_HELP_DISTRI,
                                                    P_POLIGONO, P_VACIO, P_HELP_EDITOR})
    w->hide();
}

void TF_VORLANT::CreaPaginaEnergyPlus() {
  QWidget* p = TS_EPLUS;
  T_EPSIST = Con(new ArbolElementos(p), "T_EPSIST");
  T_EPSIST->setIndentation(19);
  T_EPSIST->SetImages(ImagenesArbol());
  T_EPSIST->hide();
  P_EPSIST = Con(new Panel(p), "P_EPSIST");
  Label11 = Etiqueta(P_EPSIST, "Label11", "Versión EnergyPlus:");
  Label11->move(10, 14);
  CB_VERSIONEP = Con(new ListaDesplegable(P_EPSIST), "CB_VERSIONEP");
  CB_VERSIONEP->SetEditable(true);
  for (const char* t : {"7.1", "8.6", "9.0"}) CB_VERSIONEP->AddItem(t);
  CB_VERSIONEP->move(Derecha(Label11) + 10, 10);
  CB_VERSIONEP->resize(80, CB_VERSIONEP->sizeHint().height());
  RG_TIPOSISTEMA =
      GrupoOpciones(P_EPSIST, "RG_TIPOSISTEMA", "Tipo de sistema", {"IdealLoadsAirSystem", "FanCoil"}, 2);
  RG_TIPOSISTEMA->move(Derecha(CB_VERSIONEP) + 20, 2);
  RG_TIPOSISTEMA->hide();
  P_EPSIST->resize(400, 50);
  SG_EPSIST = Con(new RejillaCadenas(p), "SG_EPSIST");
  SG_EPSIST->hide();

  P_EPOUT = Con(new Panel(p), "P_EPOUT");
  Label8 = Etiqueta(P_EPOUT, "Label8", "Selección de variables de salida:");
  Label8->move(0, 5);
  Label9 = Etiqueta(P_EPOUT, "Label9", "Variables seleccionadas:");
  M_OUT1 = Con(new QListWidget(P_EPOUT), "M_OUT1");
  M_OUT2 = Con(new QListWidget(P_EPOUT), "M_OUT2");
  B_ADDOUT = Boton(P_EPOUT, "B_ADDOUT", "Añadir");
  B_DELOUT = Boton(P_EPOUT, "B_DELOUT", "Eliminar");
  B_ADDOUT->resize(90, B_ADDOUT->height());
  B_DELOUT->resize(90, B_DELOUT->height());
  ActualizaBotonesVariables();
}

// ---- Layout ---------------------------------------------------------------------------

void TF_VORLANT::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FormResize();
}

bool TF_VORLANT::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape &&
      (CancelaEdicionCelda(objeto) || CancelaCotaPlanta(objeto)))
    return true;
  // A page is laid out whenever the page control gives it its size.
  if (evento->type() == QEvent::Resize) {
    if (objeto == TS_VORLANT) ColocaPaginaArchivos();
    else if (objeto == TS_EDITOR) ColocaPaginaEditor();
    else if (objeto == TS_EPLUS) ColocaPaginaEnergyPlus();
    else if (objeto == TS_CERTIFICACION) ColocaPaginaCertificacion();
  }
  return QWidget::eventFilter(objeto, evento);
}

void TF_VORLANT::FormResize() {
  const int W = width(), H = height();

  P_INICIO->setGeometry(0, 0, W - 50, H - 50);
  int y = 20;
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, I_SPLASH, L_VERSION, Label6, I_INICIO}) {
    if (w == I_INICIO) y += 10;  // 20 below Label6
    w->move((P_INICIO->width() - w->width()) / 2, y);
    y += w->height() + 10;
  }

  int x = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{SBNuevo, SBAbrir, SBGuardar, SB_BD, SB_HU, SB_EP,
                                                    SB_EPRES, CB_VISTA3D}) {
    w->move(x, 0);
    x += w->width();
  }
  CB_MODIFICABD->move(CB_VISTA3D->x(), Abajo(CB_VISTA3D) + 5);
  I_VORLANT->move(P_INICIO->width() - 10 - I_VORLANT->width(), 0);
  P_OCULTO->move(I_VORLANT->x() - 5 - P_OCULTO->width(), 0);
  B_ACERCADE->move(P_OCULTO->x() - 5 - B_ACERCADE->width(), 0);

  const int arriba = Abajo(SBNuevo) + 2;
  PC_GENERAL->setGeometry(5, arriba, W - 50 - 5, H - 50 - arriba);

  ColocaPaginaArchivos();
  ColocaPaginaEditor();
  ColocaPaginaEnergyPlus();

  // The results window waits beside the tree for when it is shown; while it is on
  // show the 3D view is off.
  if (F_EPLUSRES) {
    if (F_EPLUSRES->isVisible()) {
      CB_VISTA3D->SetChecked(false);
    } else {
      F_EPLUSRES->setGeometry(T_EDITOR->width() + 30, T_EDITOR->y() + PC_GENERAL->y() + 50,
                              PC_GENERAL->width() - (Form3D ? Form3D->x() : 0), T_EDITOR->height());
    }
  }
  P_INICIO->raise();
}

void TF_VORLANT::ColocaPaginaArchivos() {
  const int W = TS_VORLANT->width(), H = TS_VORLANT->height();
  Label5->move(0, Abajo(E_PROY_NAME) + 5);
  SG_DXFFILES->setGeometry(0, Abajo(Label5) + 5, W - 15, H / 3);
  const int ancho = SG_DXFFILES->width();
  SG_DXFFILES->SetColWidth(0, ancho * 7 / 10);
  SG_DXFFILES->SetColWidth(1, ancho - SG_DXFFILES->ColWidth(0) - 30);
  P_OPCIONESGENERA->setGeometry(SG_DXFFILES->x(), Abajo(SG_DXFFILES), ancho, H - 10 - Abajo(SG_DXFFILES));
  // Trazor's output lies over the panel beside its controls, which stay usable.
  const int controles = std::max(Derecha(B_CREA3D), Derecha(CB_UNIRESPACIOS)) + 20;
  M_INFOTRAZOR->setGeometry(P_OPCIONESGENERA->x() + controles, P_OPCIONESGENERA->y(),
                            std::max(0, P_OPCIONESGENERA->width() - controles), P_OPCIONESGENERA->height());
}

void TF_VORLANT::ColocaPaginaEditor() {
  const int W = TS_EDITOR->width(), H = TS_EDITOR->height();
  // The tree takes 30 % of the page (its labels are long) until its bar is dragged; it
  // and the grid always keep some room.
  const int ancho_arbol = std::clamp(this->ancho_arbol >= 0 ? this->ancho_arbol : W * 3 / 10,
                                     std::min(120, W / 2), std::max(W - 250, W / 2));
  CB_TIPOARBOL->setGeometry(0, 0, ancho_arbol, CB_TIPOARBOL->sizeHint().height());
  CB_PORELEMENTOS->move(Derecha(CB_TIPOARBOL) + 10, CB_TIPOARBOL->y());
  CB_COLUMNAS->move(Derecha(CB_PORELEMENTOS) + 5, 0);
  CB_MULTIPLE_SEL->move(Derecha(CB_COLUMNAS), 0);
  CB_Filtro->move(Derecha(CB_MULTIPLE_SEL) + 10, 0);
  B_ADD_ELEM->move(Derecha(CB_Filtro) + 10, 0);
  Button2->move(Derecha(B_ADD_ELEM) + 10, 0);
  Button6->move(Derecha(Button2) + 10, 0);
  Button3->move(Derecha(Button2) + 10, 0);

  const int arriba = std::max(Abajo(CB_PORELEMENTOS), Abajo(CB_TIPOARBOL)) + 10;
  T_EDITOR->setGeometry(0, arriba, ancho_arbol, H - 5 - arriba);
  SP_ARBOL->setGeometry(Derecha(T_EDITOR), arriba, ANCHO_SEPARADOR, T_EDITOR->height());
  SG_EDITOR->setGeometry(Derecha(SP_ARBOL), T_EDITOR->y(), W - 5 - Derecha(SP_ARBOL), T_EDITOR->height());

  // Each panel on show halves the grid and takes the room it leaves.
  auto coloca_panel = [&](QWidget* panel) {
    SG_EDITOR->resize(SG_EDITOR->width() / 2, SG_EDITOR->height());
    panel->setGeometry(Derecha(SG_EDITOR), T_EDITOR->y(), W - 5 - Derecha(SG_EDITOR), T_EDITOR->height());
  };
  if (Visible(P_HELP_COMPO_CERR)) {
    coloca_panel(P_HELP_COMPO_CERR);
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
    const int arriba = Abajo(Button10) + 10;
    ChartDistri->setGeometry(20, arriba, std::max(0, P_HELP_DISTRI->width() - 40),
                             std::max(0, std::min(P_HELP_DISTRI->height() - arriba - 10, 500)));
    LB_DISTRI->setGeometry(ChartDistri->x(), Abajo(ChartDistri) + 10, ChartDistri->width(),
                           LB_DISTRI->height());
  }
  if (Visible(P_POLIGONO)) {
    coloca_panel(P_POLIGONO);
    int alto = P_POLIGONO->height() - 5 - SG_VERTEX->y();
    if (Visible(P_DEFPOLI)) alto -= P_DEFPOLI->height();
    SG_VERTEX->setGeometry(0, SG_VERTEX->y(), P_POLIGONO->width() - 5, std::max(0, alto));
    if (Visible(P_DEFPOLI))
      P_DEFPOLI->setGeometry(SG_VERTEX->x(), Abajo(SG_VERTEX) + 10, SG_VERTEX->width(), P_DEFPOLI->height());
    SG_PROP_POLI->move(0, 0);
  }
  if (Visible(P_VACIO)) P_VACIO->setGeometry(SG_EDITOR->geometry());
  if (Visible(P_HELP_EDITOR)) {
    coloca_panel(P_HELP_EDITOR);
    const int alto = (P_HELP_EDITOR->height() - M_HELP->y()) / 2;
    M_HELP->setGeometry(0, M_HELP->y(), P_HELP_EDITOR->width(), alto);
    const int libre = P_HELP_EDITOR->height() - Abajo(M_HELP);
    I_HELP->move((M_HELP->width() - I_HELP->width()) / 2, Abajo(M_HELP) + (libre - I_HELP->height()) / 2);
  }
}

void TF_VORLANT::ColocaPaginaEnergyPlus() {
  const int W = TS_EPLUS->width();
  T_EPSIST->setGeometry(T_EDITOR->geometry());
  if (Visible(T_EPSIST)) P_EPSIST->move(Derecha(T_EPSIST) + 10, T_EPSIST->y());
  else P_EPSIST->move(10, 0);
  P_EPSIST->resize(W - 10 - P_EPSIST->x(), P_EPSIST->height());
  SG_EPSIST->setGeometry(SG_EDITOR->x(), Abajo(P_EPSIST), SG_EDITOR->width(),
                         Abajo(T_EPSIST) - Abajo(P_EPSIST));
  const int arriba = Abajo(P_EPSIST) + 10;
  P_EPOUT->setGeometry(P_EPSIST->x(), arriba, P_EPSIST->width(), std::max(0, Abajo(T_EPSIST) - arriba));
  const int lista_arriba = Abajo(Label8) + 5;
  const int ancho = P_EPOUT->width() / 2 - B_ADDOUT->width() / 2 - 5;
  M_OUT1->setGeometry(0, lista_arriba, std::max(0, ancho), std::max(0, P_EPOUT->height() - 5 - lista_arriba));
  B_ADDOUT->move(Derecha(M_OUT1), M_OUT1->y());
  B_DELOUT->move(B_ADDOUT->x(), Abajo(B_ADDOUT) + 10);
  M_OUT2->setGeometry(Derecha(B_ADDOUT), M_OUT1->y(), M_OUT1->width(), M_OUT1->height());
  Label9->move(M_OUT2->x(), Label8->y());
}

// ---- 3D view ----------------------------------------------------------------------------

void TF_VORLANT::ConectaVista3D(TForm3D* vista) {
  if (!vista) return;
  vista->dir_programa = dir_programa;
  vista->AlCerrar = [this] { CB_VISTA3D->SetChecked(false); };
}

void TF_VORLANT::VaciaYCierraVista3D() {
  if (!Form3D) return;
  Form3D->contornos.clear();
  Form3D->poligonos.clear();
  Form3D->nombres.clear();
  Form3D->close();
}

void TF_VORLANT::PoligonosSeleccion(const std::vector<XML_BASE*>& elementos, XML_PROYECTO* proy) {
  if (PoligonosSeleccion3D(elementos, proy, listas_3d)) ActualizaVista3D();
}

void TF_VORLANT::PoligonosProyecto(XML_BASE* elemento, XML_PROYECTO* proy) {
  if (PoligonosProyecto3D(elemento, proy, listas_3d)) ActualizaVista3D();
}

void TF_VORLANT::ActualizaVista3D() {
  if (!Form3D) return;
  if (::ActualizaVista3D(*Form3D, CB_VISTA3D->Checked(), listas_3d)) FormResize();
}

void TF_VORLANT::CB_VISTA3DClick() {
  if (!Form3D) return;
  if (CB_VISTA3D->Checked()) {
    // What was selected while the view was off (its polygons were not gathered then) is
    // what it shows. The window is shown once, when it has something to show: a
    // window shown, hidden and shown again at once can be left unmapped by the window
    // manager.
    if (proyecto && !seleccion.empty()) PoligonosSeleccion3D(seleccion, proyecto, listas_3d);
    ActualizaVista3D();
  } else {
    Form3D->hide();
  }
  // Placed also when it was just hidden.
  const Colocacion3D c =
      ColocaVista3D(configuracion.MODO_EDITOR, width(), height(), T_EDITOR->y(), T_EDITOR->width(),
                    T_EDITOR->height(), PC_GENERAL->y(), PC_GENERAL->width());
  Form3D->setGeometry(c.left, c.top, std::max(0, c.width), std::max(0, c.height));
}

// ---- Handlers ---------------------------------------------------------------------------

void TF_VORLANT::P_INICIOClick() { P_INICIO->hide(); }

void TF_VORLANT::closeEvent(QCloseEvent* e) {
  // Unsaved changes are offered for saving first; cancelling keeps the window open.
  if (!PreguntaGuardarCambios()) {
    e->ignore();
    return;
  }
  FormClose();
  e->accept();
}

void TF_VORLANT::FormClose() {
  listas_3d.vaciar();
  VaciaYCierraVista3D();
  // A catalogue that could not be saved has been shown; the window closes all the same.
  if (configuracion.MODO_EDITOR) (void)GuardaBaseDatosUsuario();
  LiberaListasBiblioteca();
  // The project is not saved and the user is not asked.
  LiberaTodo();
}

void TF_VORLANT::LiberaTodo() {
  proyecto_edicion = nullptr;
  seleccion.clear();
  estado.Libera();
}

std::string TF_VORLANT::NombreProyectoNuevo() const {
  for (int n = 1;; ++n) {
    const std::string candidato = "ProyectoNuevo" + FormateaEntero(n);
    if (!ExisteFichero(RutaEnPrograma(dir_programa, "proyectos/" + candidato + "/" + candidato + ".xml")))
      return candidato;
  }
}

void TF_VORLANT::LlenaTablaPlantas() {
  SG_DXFFILES->ClearCells();
  SG_DXFFILES->SetCell(0, 0, "Fichero dxf planta");
  SG_DXFFILES->SetCell(1, 0, "Altura absoluta suelo [m]");
  SG_DXFFILES->SetRowCount(static_cast<int>(plantas.size()) + 2);
  for (size_t i = 0; i < plantas.size(); ++i) {
    SG_DXFFILES->SetCell(0, static_cast<int>(i) + 1, plantas[i].fichero);
    SG_DXFFILES->SetCell(1, static_cast<int>(i) + 1, FormateaReal1(plantas[i].cota));
  }
  // Back to the first column; the rows on show stay where they were.
  SG_DXFFILES->horizontalScrollBar()->setValue(0);
  SG_DXFFILES->viewport()->update();
}

void TF_VORLANT::LlenaListasVariables() {
  M_OUT1->clear();
  M_OUT2->clear();
  ActualizaBotonesVariables();
  const char* versiones[] = {"7_1", "8_6", "9_0"};
  const int i = CB_VERSIONEP->ItemIndex();
  // A version typed into the box loads nothing.
  if (i < 0 || i > 2 || CB_VERSIONEP->Text() != CB_VERSIONEP->Item(i)) return;
  LeeVariablesEnergyPlus("BASICO", versiones[i]);
  LeeVariablesEnergyPlus("IDEAL_ZONES", versiones[i]);
}

void TF_VORLANT::LeeVariablesEnergyPlus(const std::string& sistema, const std::string& version) {
  const XMLNode raiz = XMLNode::parseFile(
      RutaEnPrograma(dir_programa, "database/Variables_EnergyPlus.xml").c_str(), "VARIABLES_ENERGYPLUS");
  if (raiz.isEmpty()) return;
  const bool utf8 = XMLNode::charEncoding() == char_encoding_UTF8;
  auto anade = [&](QListWidget* lista, const XMLNode& grupo) {
    for (int k = 0; k < grupo.childCount(); ++k) {
      const char* t = grupo.child(k).attributeNamed("TEXTO");
      const std::string texto = t ? (utf8 ? Utf8AAnsi(t) : std::string(t)) : std::string();
      const QString q = AUnicode(texto);
      if (lista->findItems(q, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) lista->addItem(q);
    }
  };
  for (int s = 0; s < raiz.childCount(); ++s) {
    const XMLNode nodo_sistema = raiz.child(s);
    const char* a = nodo_sistema.attributeNamed("System");
    if (sistema != (a ? a : "")) continue;
    for (int v = 0; v < nodo_sistema.childCount(); ++v) {
      const XMLNode nodo_version = nodo_sistema.child(v);
      const char* b = nodo_version.attributeNamed("Version");
      if (version != (b ? b : "")) continue;
      anade(M_OUT1, nodo_version.child(0));
      anade(M_OUT2, nodo_version.child(1));
    }
  }
  ActualizaBotonesVariables();
}
