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
#include "U_acercade.h"
#include "U_bd.h"
#include "U_eplusresults.h"
#include "U_graf.h"
#include "U_inicioweb.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "XML_PROYECTO.h"
#include "chart/graficos.h"
#include "os/nombres_propios.h"
#include "construccion.h"
#include "exporta_hu.h"
#include "salidas_energyplus.h"
#include "ui/texto.h"
#include "xmlParser.h"

using namespace plataforma::ui;
using namespace construccion;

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

}  // namespace

// ---- Construction ---------------------------------------------------------------------

TF_VORLANT::TF_VORLANT(ESTADO_VORLANT& estado_programa, QWidget* Owner)
    : QWidget(Owner), estado(estado_programa) {
  setObjectName("F_VORLANT");
  setWindowTitle("Vorlant");
  resize(1200, 800);
  setWindowState(Qt::WindowMaximized);

  // The configuration is read from the program folder, whatever the folder the program
  // was started from. Without a configuration file the program runs on the defaults, as
  // it always has; one it cannot read is said.
  if (const plataforma::Resultado leida = estado.LeeConfiguracion(); !leida)
    Mensaje(leida.mensaje + Utf8AAnsi("\nVorlant sigue con la configuración por defecto."), "Aviso");

  CreaComponentes();
  destino_avisos =
      std::make_unique<plataforma::DestinoAvisos>([this](std::string_view l) { MuestraAviso(l); });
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
  hulc_encontrada = ResuelveHerramientaHU(estado.configuracion.EJECUTABLE_HULC, orden_hulc);
  if (!hulc_encontrada && !estado.configuracion.EJECUTABLE_HULC.empty())
    Mensaje(Utf8AAnsi("No se encuentra la aplicación de certificación Herramienta Unificada.") +
            ComoConfigurarHU());

  TS_EDITOR->VaciaRejilla();

  estado.CargaLocalidades();

  TS_VORLANT->PonNombreProyecto(NombreProyectoNuevo());
  // Without its help file the element panel shows no help texts; nothing else needs it.
  static_cast<void>(ayuda.leer_ayuda(RutaEnPrograma(estado.dir_programa, FICHERO_AYUDA)));
  CargaBaseDatos();
  // An element the catalogue frees, and the project the state closes or replaces, are let
  // go of here first.
  elemento_liberado = estado.AlLiberarElemento([this](const XML_BASE* e) { OlvidaElemento(e); });
  proyecto_cerrado = estado.AlCerrarProyecto([this] { OlvidaProyecto(); });

  if (estado.configuracion.MODO_EDITOR) TS_EDITOR->MuestraOpcionesEditor();
  TS_EDITOR->PonModoArbol(0);
  TS_EPLUS->PonVersion(VERSION_EPLUS_INICIAL);
  TS_EPLUS->LlenaListasVariables();
  CreaVentanas();

  TF_INICIOWEB inicio(nullptr, estado.dir_programa, estado.configuracion.SERVIDOR_INICIO);
  if (!inicio.windows_antiguo) EjecutaModal(inicio);
}

TF_VORLANT::~TF_VORLANT() {
  LiberaVentanas();
  destino_avisos.reset();
  // What closing did not free (a window destroyed without being closed).
  LiberaTodo();
}

void TF_VORLANT::CreaVentanas() {
  vista3d_ = std::make_unique<TForm3D>(this);
  vista3d_->setObjectName("Form3D");
  vista3d_->dir_programa = estado.dir_programa;
  vista3d_->AlCerrar = [this] { CB_VISTA3D->SetChecked(false); };
  editor_cerramientos_ = std::make_unique<TF_EDITOR_COMPO_CERR>(estado, this, *this, *rejillas);
  editor_huecos_ = std::make_unique<TF_EDITOR_COMPO_HUECO>(estado, this, *this, *rejillas);
  resultados_eplus_ = std::make_unique<TF_EPLUSRES>(this);
  bd_ = std::make_unique<TF_DB>(estado, *rejillas, *this, this);
  acercade_ = std::make_unique<TF_ACERCADE>(this);
  grafica_ = std::make_unique<TU_GRAFICA>(this);
  bd_->UsaGrafica(grafica_.get());
  panel_elemento->UsaVentanas({bd_.get(), grafica_.get(), editor_cerramientos_.get(), editor_huecos_.get()});
}

void TF_VORLANT::LiberaVentanas() {
  panel_elemento->UsaVentanas({});
  if (bd_) bd_->UsaGrafica(nullptr);
  grafica_.reset();
  acercade_.reset();
  bd_.reset();
  resultados_eplus_.reset();
  editor_huecos_.reset();
  editor_cerramientos_.reset();
  vista3d_.reset();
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
  rejillas = new RejillasPropiedades(estado, *this, this);
  TS_VORLANT = new PaginaArchivos(estado.dir_programa, *this);
  TS_EDITOR = new PaginaEditor(*this, [this](QWidget* pagina) {
    panel_elemento = new PanelElemento(pagina, estado.dir_programa, ayuda, *this, *rejillas);
    return panel_elemento;
  });
  TS_CERTIFICACION = new PaginaCertificacion(estado.dir_programa, [this] { return estado.Proyecto(); });
  TS_EPLUS = new PaginaEnergyPlus(estado.dir_programa);
  TS_TRAZOR = new PaginaMensajesTrazor();
  PC_GENERAL->addTab(TS_VORLANT, U("Archivos DXF"));
  PC_GENERAL->addTab(TS_EDITOR, U("Editor"));
  PC_GENERAL->addTab(TS_CERTIFICACION, U("Certificación"));
  PC_GENERAL->addTab(TS_EPLUS, U("Sistemas EnergyPlus"));
  PC_GENERAL->addTab(TS_TRAZOR, U("Mensajes de TRAZOR"));
  rejillas->Conecta(TS_EDITOR, TS_EPLUS, panel_elemento, PC_GENERAL);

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

  // Page "Editor": its tree and element commands the page connects, its property grids
  // and their in-cell editors the grids' unit.

  // Page "Sistemas EnergyPlus" (its own controls it connects itself), the export and the
  // results.
  TS_EPLUS->AlElegirSistema = [this] { T_EPSISTClick(); };
  // The output chosen there is the project's: it goes with it to its file.
  TS_EPLUS->AlCambiarSalidas([this] {
    if (estado.Proyecto()) GuardaSalidasEPlus(*estado.Proyecto(), *TS_EPLUS);
  });
  QObject::connect(SB_EP, &QToolButton::clicked, this, [this] { SB_EPClick(); });
  QObject::connect(SB_EPRES, &QToolButton::clicked, this, [this] { SB_EPRESClick(); });

  // The unified certification tool's export (the page "Certificación" connects its own
  // controls).
  QObject::connect(SB_HU, &QToolButton::clicked, this, [this] { SB_HUClick(); });
}

// ---- Layout ---------------------------------------------------------------------------

void TF_VORLANT::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FormResize();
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

  TS_EDITOR->Coloca();
  // The systems tree and grid lie where the Editor page has its tree and grid.
  TS_EPLUS->AlineaCon([this] { return TS_EDITOR->ZonaArbol(); }, [this] { return TS_EDITOR->ZonaRejilla(); });

  // The results window waits beside the tree for when it is shown; while it is on
  // show the 3D view is off.
  if (resultados_eplus_) {
    if (resultados_eplus_->isVisible()) {
      CB_VISTA3D->SetChecked(false);
    } else {
      const QRect arbol = TS_EDITOR->ZonaArbol();
      resultados_eplus_->setGeometry(arbol.width() + 30, arbol.y() + PC_GENERAL->y() + 50,
                                     PC_GENERAL->width() - (vista3d_ ? vista3d_->x() : 0), arbol.height());
    }
  }
  P_INICIO->raise();
}

// ---- 3D view ----------------------------------------------------------------------------

void TF_VORLANT::VaciaYCierraVista3D() {
  if (!vista3d_) return;
  vista3d_->contornos.clear();
  vista3d_->poligonos.clear();
  vista3d_->nombres.clear();
  vista3d_->close();
}

void TF_VORLANT::PoligonosSeleccion(const std::vector<XML_BASE*>& elementos, XML_PROYECTO* proy) {
  if (PoligonosSeleccion3D(elementos, proy, listas_3d)) ActualizaVista3D();
}

void TF_VORLANT::PoligonosProyecto(XML_BASE* elemento, XML_PROYECTO* proy) {
  if (PoligonosProyecto3D(elemento, proy, listas_3d)) ActualizaVista3D();
}

void TF_VORLANT::ActualizaVista3D() {
  if (!vista3d_) return;
  if (::ActualizaVista3D(*vista3d_, CB_VISTA3D->Checked(), listas_3d)) FormResize();
}

void TF_VORLANT::CB_VISTA3DClick() {
  if (!vista3d_) return;
  if (CB_VISTA3D->Checked()) {
    // What was selected while the view was off (its polygons were not gathered then) is
    // what it shows. The window is shown once, when it has something to show: a
    // window shown, hidden and shown again at once can be left unmapped by the window
    // manager.
    if (estado.Proyecto() && !seleccion.empty())
      PoligonosSeleccion3D(seleccion, estado.Proyecto(), listas_3d);
    ActualizaVista3D();
  } else {
    vista3d_->hide();
  }
  // Placed also when it was just hidden.
  const QRect arbol = TS_EDITOR->ZonaArbol();
  const Colocacion3D c = ColocaVista3D(estado.configuracion.MODO_EDITOR, width(), height(), arbol.y(),
                                       arbol.width(), arbol.height(), PC_GENERAL->y(), PC_GENERAL->width());
  vista3d_->setGeometry(c.left, c.top, std::max(0, c.width), std::max(0, c.height));
}

// ---- Handlers ---------------------------------------------------------------------------

void TF_VORLANT::P_INICIOClick() { P_INICIO->hide(); }

void TF_VORLANT::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton) FormClick();
}

void TF_VORLANT::FormClick() { TS_CERTIFICACION->ActualizaResultados(); }

void TF_VORLANT::PC_GENERALChange() {
  if (PC_GENERAL->currentWidget() == TS_CERTIFICACION) TS_CERTIFICACION->ActualizaResultados();
  // (A version typed in the box offers nothing: the variables chosen for it stay.)
  if (PC_GENERAL->currentWidget() == TS_EPLUS && TS_EPLUS->SinVariables()) TS_EPLUS->LlenaListasVariables();
}

void TF_VORLANT::B_ACERCADEClick() {
  const std::string version = estado.configuracion.TextoVersion();
  MuestraMensaje(version);
  if (!acercade_) return;
  // Without its credits file the box still shows the version.
  acercade_->version = version;
  (void)acercade_->FormActivate(estado.dir_programa);
  EjecutaModal(*acercade_);
}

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
  // The project's edits of the catalogue are kept only when it was saved (closed unsaved,
  // they go with it). A catalogue that could not be saved has been shown; the window
  // closes all the same.
  if (estado.Proyecto()) (void)estado.basedatos.Deshaz(*estado.Proyecto());
  if (estado.configuracion.MODO_EDITOR) (void)GuardaBaseDatosUsuario();
  LiberaListasBiblioteca();
  // The project is not saved and the user is not asked.
  LiberaTodo();
}

void TF_VORLANT::LiberaTodo() {
  rejillas->proyecto_edicion = nullptr;
  seleccion.clear();
  estado.Libera();
}

std::string TF_VORLANT::NombreProyectoNuevo() const {
  return plataforma::PrimerNumeradoLibre(
      plataforma::REGLA_CARPETA, "ProyectoNuevo", [&](const std::string& n) {
        return !ExisteFichero(RutaEnPrograma(estado.dir_programa, "proyectos/" + n + "/" + n + ".xml"));
      });
}
