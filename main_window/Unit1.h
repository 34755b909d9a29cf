// The main window: it shows the program's state (ESTADO_VORLANT: the current project,
// the catalogue, the localities library and the configuration), which it is handed, and
// owns the help texts and what it shows. Its pages are classes of their own, each the
// widget of its tab: "Archivos DXF" (pagina_archivos.h), "Mensajes de TRAZOR"
// (pagina_mensajes_trazor.h), "Certificación" (pagina_certificacion.h) and "Sistemas
// EnergyPlus" (pagina_energyplus.h) and "Editor" (pagina_editor.h: the tree, which the
// page fills and answers, and the grid, served by the property grids' unit,
// rejillas_propiedades.h, with the element panel beside the grid, panel_elemento.h).
// The pages reach the window through the interfaces it implements (AnfitrionArchivos,
// AnfitrionEditor, AnfitrionPanel, AnfitrionRejillas), as the composition editors
// (AnfitrionComposiciones) and the catalogue browser (AnfitrionBd) do.
// The window makes the program's other windows (the 3D view, the composition editors,
// the EnergyPlus results, the catalogue browser, the about box and the chart zoom) once
// its own controls are there, owns them and hands each one those it opens; they go
// before the program's state is let go of, in the reverse order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "U_3dviewer.h"
#include "U_bd.h"
#include "anfitrion_composiciones.h"
#include "estado_vorlant.h"
#include "guardado_proyecto.h"
#include "help_vorlant.h"
#include "pagina_archivos.h"
#include "pagina_certificacion.h"
#include "pagina_editor.h"
#include "pagina_energyplus.h"
#include "pagina_mensajes_trazor.h"
#include "panel_elemento.h"
#include "rejillas_propiedades.h"
#include "os/avisos.h"
#include "os/procesos.h"
#include "os/resultado.h"
#include "ui/controles.h"
#include "ui/dialogos.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

class TF_ACERCADE;
class TF_EDITOR_COMPO_CERR;
class TF_EDITOR_COMPO_HUECO;
class TF_EPLUSRES;
class TU_GRAFICA;
class XML_BASE;
class XML_BD_LOCALIDADES;
class XML_COMPOSICION_CERRAMIENTO;
class XML_DISTRIBUCION;
class XML_VBLE;
class QPainter;
class XML_POLYGON;
class XML_PROYECTO;
class basedatosHU;
struct ORDEN_HERRAMIENTA_HU;

namespace plataforma::chart {
class GraficoLineas;
class GraficoSuperficie;
}  // namespace plataforma::chart

class TF_VORLANT : public QWidget,
                   public AnfitrionComposiciones,
                   public AnfitrionArchivos,
                   public AnfitrionEditor,
                   public AnfitrionPanel,
                   public AnfitrionRejillas,
                   public AnfitrionBd {
 public:
  // Builds the window on the program's state and loads into it what the program works
  // with from its program folder.
  explicit TF_VORLANT(ESTADO_VORLANT& estado, QWidget* Owner = nullptr);
  ~TF_VORLANT() override;

  // What the window shows: the program folder, the configuration, the localities, the
  // catalogue and the open project, which the state opens, replaces and closes.
  ESTADO_VORLANT& estado;
  // The 3D view's lists: names parallel to the selection's polygons, and the whole
  // building's outlines (the polygons belong to the project).
  LISTAS_VISTA3D listas_3d;
  std::vector<std::string>& nombres_3d = listas_3d.nombres_3d;
  std::vector<XML_POLYGON*>& poligonos_seleccion = listas_3d.poligonos_seleccion;
  std::vector<XML_POLYGON*>& poligonos_edificio = listas_3d.poligonos_edificio;
  help_vorlant ayuda;
  std::vector<XML_BASE*> seleccion;
  std::vector<XML_BASE*> elementos_renombrados;
  // The property grids' services, in-cell editors and the Editor page's grid handlers
  // (rejillas_propiedades.h); the window's child.
  RejillasPropiedades* rejillas = nullptr;

  // ---- Components --------------------------------------------------------------------
  QToolButton* SBNuevo;
  QToolButton* SBAbrir;
  QToolButton* SBGuardar;
  QToolButton* SB_BD;
  QToolButton* SB_HU;
  QToolButton* SB_EP;
  QToolButton* SB_EPRES;
  QToolButton* B_ACERCADE;
  plataforma::ui::CasillaVerificacion* CB_VISTA3D;
  plataforma::ui::CasillaVerificacion* CB_MODIFICABD;
  plataforma::ui::Imagen* I_VORLANT;
  plataforma::ui::Panel* P_OCULTO;

  plataforma::ui::Panel* P_INICIO;
  QLabel* L_VERSION;

  QTabWidget* PC_GENERAL;
  PaginaArchivos* TS_VORLANT;             // pagina_archivos.h
  PaginaEditor* TS_EDITOR;                // pagina_editor.h
  PaginaCertificacion* TS_CERTIFICACION;  // pagina_certificacion.h
  PaginaEnergyPlus* TS_EPLUS;             // pagina_energyplus.h
  PaginaMensajesTrazor* TS_TRAZOR;        // pagina_mensajes_trazor.h

  PanelElemento* panel_elemento;  // panel_elemento.h, beside the Editor page's grid

  // ---- Handlers and helpers ----------------------------------------------------------
  void FormResize();
  void FormClose();
  void CB_VISTA3DClick();

  // The 3D view's feed: the lists for the selection, or for a freshly loaded project,
  // then the window (shown with copies of the lists, or hidden).
  void PoligonosSeleccion(const std::vector<XML_BASE*>& elementos, XML_PROYECTO* proy);
  void PoligonosProyecto(XML_BASE* elemento, XML_PROYECTO* proy);
  // The windows this one made and owns (never null while it lives).
  TForm3D* Vista3D() const { return vista3d_.get(); }
  TF_EDITOR_COMPO_CERR* EditorCerramientos() const { return editor_cerramientos_.get(); }
  TF_EDITOR_COMPO_HUECO* EditorHuecos() const { return editor_huecos_.get(); }
  TF_EPLUSRES* ResultadosEPlus() const { return resultados_eplus_.get(); }
  TF_DB* VentanaBd() const { return bd_.get(); }
  TF_ACERCADE* AcercaDe() const { return acercade_.get(); }
  TU_GRAFICA* Grafica() const { return grafica_.get(); }

  // The first "ProyectoNuevo" + n (n = 1, 2, ...) without a project file in the
  // program's projects folder.
  std::string NombreProyectoNuevo() const;
  // ---- EnergyPlus (exporta_energyplus_vorlant.cpp) ----
  void T_EPSISTClick();
  // How a file is opened with its program (tests put a recorder here).
  std::function<plataforma::Resultado(const std::string& ruta)> AbreConProgramaAsociado =
      [](const std::string& ruta) { return plataforma::AbreConProgramaAsociado(ruta); };
  // ---- Catalogue (proyecto_vorlant.cpp) ----
  // The catalogue's own work is done by basedatosHU (estado/basedatos_hu.h); these show
  // what it answers to the user.
  // The catalogue: the program catalogue (its elements marked "Si"), then the user's.
  void CargaBaseDatos();
  // Lists (one message) and adds to the catalogue the opened project's schedules and
  // compositions the catalogue lacks or holds with other values under that name.
  void CompruebaBaseDatos();
  // Takes out of the project the library elements nothing refers to.
  void RecogeElementosBiblioteca();
  // Takes out of the project the catalogue's own objects before the project is freed.
  void LiberaListasBiblioteca();
  // The next free "database/bd_programa<n>.xml" (the file itself when free).
  std::string NombreCopiaBaseDatos() const;
  // Writes the user elements (usuario) or the program elements (a numbered copy) of
  // the catalogue with what they reference; log "guarda_bd.txt" in the program folder.
  // False, shown to the user, when the file could not be written (the old one stays).
  // The user file is never written when it could not be read at start; when another
  // process saved it since, its new elements join the catalogue first.
  [[nodiscard]] bool GuardaBaseDatos(bool usuario);
  // Closing in editor mode; nothing when the user catalogue could not be read at start.
  [[nodiscard]] bool GuardaBaseDatosUsuario();
  void SB_BDClick();
  // Adds the element and what it references to the catalogue and writes the user
  // catalogue file from it; false when the file was not written.
  [[nodiscard]] bool AnadeBaseDatosUsuario(XML_BASE* elemento);
  // Adds the elements and what they reference to the catalogue file at `ruta` (made
  // when missing); false, and the file as it was, when it cannot be read or written.
  [[nodiscard]] bool AnadeBaseDatosFichero(const std::vector<XML_BASE*>& elementos, const std::string& ruta);
  // An element freed after it left the catalogue: the selection lets go of it.
  void OlvidaElemento(const XML_BASE* elemento);
  Suscripcion elemento_liberado;

  // ---- Loaded-building set-up ----
  void PreparaProyectoCargado();

  // ---- Project creation, opening and saving ----
  // The project on show is about to be closed or replaced: the grids, the tree, the 3D
  // view, the selection and the element panel let go of it.
  void OlvidaProyecto();
  Suscripcion proyecto_cerrado;
  // False, shown to the user, when the name is refused or the project's first file
  // cannot be written (then neither project nor folder is left).
  [[nodiscard]] bool CreaProyecto();
  void SBAbrirClick();
  // Opens the project file as the open command does after its dialog (also the file
  // named on the command line); false, told to the user, when it cannot be opened.
  bool AbreProyecto(const std::string& ruta);
  // Saves through the save dialog; false when nothing was written (cancelled or failed).
  bool SBGuardarClick();
  // Whether the project differs from what was last read or written: a fingerprint of the
  // ids of the elements a save would write (each id taken from all of its element's other
  // values) is compared with the one MarcaProyectoGuardado remembered; no text is composed.
  bool ProyectoCambiado();

  // ---- The selection (anfitrion_editor.cpp) ----
  // The refresh after any change of the selection or of a selected element: the grid,
  // the element panel, the 3D view when on and the EnergyPlus results window when shown.
  void ActualizaSeleccion();
  // The text the EnergyPlus results window filters its variables with for the
  // current selection.
  std::string FiltroResultadosSeleccion() const;

  // ---- The unified certification tool's export (exporta_hu_vorlant.cpp) ----
  // Export: asks whether to write the full geometry (which is checked first), makes the
  // tool's project folder, writes the ".ctehexml", saves the project and starts the
  // tool on the file without waiting for it.
  void SB_HUClick();

  // ---- Element panel (panel_elemento.h) ----
  void DibujaCapas(plataforma::ui::Imagen* imagen, const std::string& subtipo,
                   XML_COMPOSICION_CERRAMIENTO* composicion) override;

  // The about box: the version, and the credits when their file is there.
  void B_ACERCADEClick();

  // Whether start-up found the unified tool (EJECUTABLE_HULC of the configuration).
  bool hulc_encontrada = false;

 protected:
  // What the composition editors reach of the window (anfitrion_composiciones.cpp).
  XML_PROYECTO* Catalogo() const override;
  XML_PROYECTO* ProyectoAbierto() const override;
  bool ModificaCatalogo() const override;
  std::string ComposicionPanel(const std::string& tipo) const override;
  void ComposicionMostrada(const std::string& tipo, const std::string& id) override;
  XML_BASE* ElementoPanel() const override;
  XML_VBLE* VariablePanel() const override;
  void ComposicionEnlazada() override;
  void ActualizaPanel() override;
  // What the element panel reaches of the window (anfitrion_composiciones.cpp).
  void PanelCambiado() override;
  void PoligonoCambiado() override;
  void CierraVista3D() override;
  void OcultaVista3D() override;
  // What the property grids, the catalogue browser and the Editor page reach of the
  // window (anfitrion_composiciones.cpp).
  std::vector<XML_BASE*>& Seleccion() override;
  void SeleccionCambiada() override;
  void RotulosCambiados() override;
  void MuestraNodoElegido() override;
  void DistribucionCambiada(XML_DISTRIBUCION* distribucion) override;
  // What the Editor page reaches of the window (anfitrion_editor.cpp), with
  // ProyectoAbierto, PoligonoCambiado, Seleccion and SeleccionCambiada above.
  bool ArbolModoHULC() const override;
  // The modes and the pages ("Sistemas EnergyPlus", "Certificación") the mode box reads,
  // however the building arrived; a project whose spaces were joined is refused the
  // unified tool's mode, and the box goes back to "EnergyPlus".
  void AplicaModoArbol() override;
  void PaginaCambiada() override;

  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  // ---- What only the window itself uses --------------------------------------------
  QLabel* Label1;
  plataforma::ui::Imagen* I_SPLASH;
  QLabel* Label6;
  plataforma::ui::Imagen* I_INICIO;
  plataforma::ui::DialogoFichero OpenDialog1;
  plataforma::ui::DialogoFichero SaveDialog1;
  void P_INICIOClick();
  void ActualizaVista3D();
  // Empties the 3D window's lists and closes it.
  void VaciaYCierraVista3D();
  // The window's side of "CREA 3D" (carga_edificio.cpp): replaces the project by the
  // file Trazor wrote (read, openings moved off their walls, set up, written back).
  // False, reported, when the file cannot be read.
  [[nodiscard]] bool CargaEdificioGenerado();
  void SeleccionaNodoSistemas();
  void ActualizaSeleccionSistemas();
  // The project's EnergyPlus input: <project>_EPLUS<version>.idf in editor mode (the
  // version on the "Sistemas EnergyPlus" page: the project's own), otherwise Trazor's <project>_EPLUS.idf. "" without a
  // project. Its results are the same path ending ".csv".
  std::string RutaIdfProyecto() const;
  void SB_EPClick();
  void SB_EPRESClick();
  // Opens an existing file with the desktop's program for it (the 3D view is closed).
  void AbreFichero(const std::string& ruta);
  // "Exportar a HULC" when the project may go to the unified tool, "Exportar a EnergyPlus",
  // and "Resultados EnergyPlus" in editor mode: what a loaded building offers.
  void MuestraBotonesEdificio();
  // The warnings of a loaded building in one message: each space's missing floor, wall or
  // roof, the values outside their range, those the file gave that the read changed
  // (`cambiados`, XML2OBJ::valores_cambiados) and those the exports write as others.
  void CompruebaLocales(const std::vector<std::string>& cambiados = {},
                        const std::vector<std::string>& previos = {});
  void SBNuevoClick();
  // Writes the project file (without the program's own default schedules, which the
  // next set-up gives the spaces again); a failure says why. With `marca`, a written
  // file is what the project is remembered as (as MarcaProyectoGuardado does, from the
  // text written rather than composed again).
  plataforma::Resultado EscribeFicheroProyecto(const std::string& ruta, bool marca = false);
  void MarcaProyectoGuardado();
  // Before the window closes or another project replaces this one: a changed project
  // is offered for saving (save, discard, cancel). False when the command must stop.
  bool PreguntaGuardarCambios();
  size_t huella_guardada = 0;
  // The project file as it lay when last read or written (RecuerdaDisco), so that a save
  // over it asks when another program changed it since, and one over a read-only file is
  // refused with the reason (PuedeSustituirProyecto: false when the save must stop).
  void RecuerdaDisco(const std::string& ruta, const HUELLA_DISCO& huella);
  bool PuedeSustituirProyecto(const std::string& ruta);
  std::string ruta_en_disco;
  HUELLA_DISCO huella_en_disco;
  // Shows every problem of the geometry in one message; true when there is none.
  bool ValidaGeometria();
  void ExportaHerramientaUnificada(bool geometria_completa);
  // Its steps (exporta_hu_vorlant.cpp). Before anything is written: the building may go
  // to the tool, the tool and its projects folder are configured (`orden` starts it), and
  // the tool project's folder is there with its subfolders, one that exists rewritten
  // only when the user accepts; each refusal told. The tool file's path in that folder,
  // or "" when the export stops.
  std::string PreparaExportacionHU(const XML_PROYECTO& proyecto, ORDEN_HERRAMIENTA_HU& orden);
  // The tool file written and the project saved, under a progress window closed before
  // any message; the file checked to be there whole.
  struct ExportacionHU;
  ExportacionHU EscribeExportacionHU(XML_PROYECTO& proyecto, bool geometria_completa);
  // How the unified tool is configured, after the message that it is missing: the two
  // keys, the file that holds them and its form, and that the file is read at start.
  std::string ComoConfigurarHU() const;
  void FormClick();
  void PC_GENERALChange();
  // The selection shown in a property grid (shown only in editor mode), the page laid
  // out again.
  void MuestraSeleccionEn(plataforma::ui::RejillaCadenas* rejilla);
  // What the libraries report while the window lives goes to the output panel
  // of the plan page instead of the error stream, where nobody would see it.
  std::unique_ptr<plataforma::DestinoAvisos> destino_avisos;
  void MuestraAviso(std::string_view linea);

  // What the plan page asks of the window for "CREA 3D" (carga_edificio.cpp).
  std::string ProyectoParaTrazor() override;
  void MensajesTrazor(const std::string& salida) override;
  bool EdificioGenerado(const std::string& salida, bool espacios_unidos) override;
  // "CREA 3D" made no building: the project made for the run is closed, so that no save
  // of it replaces what the run wrote.
  void EdificioNoGenerado() override;

  void CreaComponentes();
  // The other windows, in their order, each handed those it opens.
  void CreaVentanas();
  // The other windows let go of each other and go, in the reverse order.
  void LiberaVentanas();
  std::unique_ptr<TForm3D> vista3d_;
  std::unique_ptr<TF_EDITOR_COMPO_CERR> editor_cerramientos_;
  std::unique_ptr<TF_EDITOR_COMPO_HUECO> editor_huecos_;
  std::unique_ptr<TF_EPLUSRES> resultados_eplus_;
  std::unique_ptr<TF_DB> bd_;
  std::unique_ptr<TF_ACERCADE> acercade_;
  std::unique_ptr<TU_GRAFICA> grafica_;
  // Every signal connection of the window's own controls, in one place.
  void Conecta();
  void LiberaTodo();
};
