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
#include "construccion.h"
#include "exporta_hu.h"
#include "ui/texto.h"
#include "xmlParser.h"

using namespace plataforma::ui;
using namespace construccion;

TF_VORLANT* F_VORLANT = nullptr;

namespace {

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

  SG_EDITOR->ClearCells();
  SG_EDITOR->SetColCount(0);
  SG_EDITOR->SetRowCount(0);

  estado.CargaLocalidades();

  TS_VORLANT->E_PROY_NAME->setText(AUnicode(NombreProyectoNuevo()));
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
  TS_EPLUS->CB_VERSIONEP->SetItemIndex(2);
  TS_EPLUS->LlenaListasVariables();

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
  TS_VORLANT = new PaginaArchivos(dir_programa, *this);
  TS_EDITOR = Con(new QWidget, "TS_EDITOR");
  TS_CERTIFICACION = new PaginaCertificacion(dir_programa, [this] { return proyecto; });
  TS_EPLUS = new PaginaEnergyPlus(dir_programa);
  TS_TRAZOR = new PaginaMensajesTrazor();
  PC_GENERAL->addTab(TS_VORLANT, U("Archivos DXF"));
  PC_GENERAL->addTab(TS_EDITOR, U("Editor"));
  PC_GENERAL->addTab(TS_CERTIFICACION, U("Certificación"));
  PC_GENERAL->addTab(TS_EPLUS, U("Sistemas EnergyPlus"));
  PC_GENERAL->addTab(TS_TRAZOR, U("Mensajes de TRAZOR"));
  for (QWidget* pagina : std::initializer_list<QWidget*>{TS_EDITOR}) pagina->installEventFilter(this);
  CreaPaginaEditor();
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

void TF_VORLANT::MuestraAviso(std::string_view linea) { TS_VORLANT->MuestraAviso(linea); }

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
  for (RejillaCadenas* rejilla : {SG_EDITOR, TS_EPLUS->SG_EPSIST}) {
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
  for (QWidget* editor : std::initializer_list<QWidget*>{E_VBLES, CB_VBLES, DTP_VBLES})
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

  // Page "Sistemas EnergyPlus" (its own controls it connects itself), the export and the
  // results.
  TS_EPLUS->AlElegirSistema = [this] { T_EPSISTClick(); };
  QObject::connect(SB_EP, &QToolButton::clicked, this, [this] { SB_EPClick(); });
  QObject::connect(SB_EPRES, &QToolButton::clicked, this, [this] { SB_EPRESClick(); });

  // The unified certification tool's export (the page "Certificación" connects its own
  // controls).
  QObject::connect(SB_HU, &QToolButton::clicked, this, [this] { SB_HUClick(); });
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
  panel_elemento = new PanelElemento(p, dir_programa, ayuda, *this);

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

  P_VACIO->hide();
}

// ---- Layout ---------------------------------------------------------------------------

void TF_VORLANT::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FormResize();
}

bool TF_VORLANT::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape &&
      CancelaEdicionCelda(objeto))
    return true;
  // A page is laid out whenever the page control gives it its size.
  if (evento->type() == QEvent::Resize) {
    if (objeto == TS_EDITOR) ColocaPaginaEditor();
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

  ColocaPaginaEditor();
  TS_EPLUS->AlineaCon(T_EDITOR, SG_EDITOR);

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

  panel_elemento->Coloca(SG_EDITOR, T_EDITOR->y(), T_EDITOR->height(), W - 5);
  if (Visible(P_VACIO)) P_VACIO->setGeometry(SG_EDITOR->geometry());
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

void TF_VORLANT::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton) FormClick();
}

void TF_VORLANT::FormClick() { TS_CERTIFICACION->ActualizaResultados(); }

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
