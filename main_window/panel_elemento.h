// The element panel beside the property grid of the "Editor" page: for the cell last
// clicked, the help text and picture of the property, a wall composition's layers drawn
// to scale, an opening composition, a schedule's year as charts, a polygon's vertices
// and definition (edited in place), or the hot-water system's picture.
#pragma once

#include <string>
#include <vector>

#include <QObject>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class RejillasPropiedades;
class TF_DB;
class TF_EDITOR_COMPO_CERR;
class TF_EDITOR_COMPO_HUECO;
class TU_GRAFICA;
class XML_BASE;
class XML_COMPOSICION_CERRAMIENTO;
class XML_DISTRIBUCION;
class XML_POLYGON;
class XML_PROYECTO;
class XML_VBLE;
class help_vorlant;

namespace plataforma::chart {
class GraficoLineas;
class GraficoSuperficie;
}  // namespace plataforma::chart

namespace plataforma::ui {
class Imagen;
class Panel;
class RejillaCadenas;
}  // namespace plataforma::ui

// What the panel needs of the window it serves (the active grid's chosen cell, which it
// shows, it has of the property grids, rejillas_propiedades.h).
class AnfitrionPanel {
 public:
  virtual XML_PROYECTO* ProyectoAbierto() const = 0;
  virtual XML_PROYECTO* Catalogo() const = 0;
  // The panel shows something else: the page is laid out again around it.
  virtual void PanelCambiado() = 0;
  // A polygon changed: the 3D view, when on, draws it again.
  virtual void PoligonoCambiado() = 0;
  // A window opens over the page: the 3D view is switched off.
  virtual void CierraVista3D() = 0;
  // A composition editor opens over the page: the 3D view is put out of sight (still on).
  virtual void OcultaVista3D() = 0;

 protected:
  ~AnfitrionPanel() = default;
};

// The panel belongs to the page it is made on, and goes after the controls it made there.
class PanelElemento : public QObject {
 public:
  // The panel's controls are made on `pagina`; `carpeta_programa` holds the pictures,
  // `ayuda` the help texts; `rejillas` fills its grids and gives the active grid's cell.
  PanelElemento(QWidget* pagina, const std::string& carpeta_programa, const help_vorlant& ayuda,
                AnfitrionPanel& anfitrion, RejillasPropiedades& rejillas);

  // The windows the panel's buttons open: the catalogue browser ("Editar" of a schedule),
  // the chart zoom ("Zoom") and the two composition editors ("Editar" of a composition).
  // The main window makes them after the panel and hands them here; it owns them and
  // takes them back (all null) before they go. A button whose window is null does nothing.
  struct Ventanas {
    TF_DB* bd = nullptr;
    TU_GRAFICA* grafica = nullptr;
    TF_EDITOR_COMPO_CERR* editor_cerramiento = nullptr;
    TF_EDITOR_COMPO_HUECO* editor_hueco = nullptr;
  };
  void UsaVentanas(const Ventanas& ventanas) { ventanas_ = ventanas; }

  // Rebuilds the panel for the active grid's chosen cell.
  void MuestraElemento();
  // The panels on show beside `rejilla`, each halving it, between `arriba` and `abajo`,
  // up to `derecha`.
  void Coloca(plataforma::ui::RejillaCadenas* rejilla, int arriba, int alto, int derecha);
  // The layers side by side, 74 pixels high, 2 pixels a centimetre of thickness.
  void DibujaCapas(plataforma::ui::Imagen* imagen, const std::string& subtipo,
                   XML_COMPOSICION_CERRAMIENTO* composicion);
  // The catalogue's elements of the chosen reference's tag, into LB_DISTRI.
  void LlenaListaCatalogo();
  // The year of a schedule: hour by day as a surface, and its 8760 hours as a line.
  static void GraficaDistribucionSuperficie(XML_DISTRIBUCION* distribucion,
                                            plataforma::chart::GraficoSuperficie* grafico);
  static void GraficaDistribucionLinea(XML_DISTRIBUCION* distribucion,
                                       plataforma::chart::GraficoLineas* grafico);

  // The compositions the panel offers the editors (the ids of the last one shown, or
  // the one an editor shows now).
  std::string id_composicion_cerramiento;
  std::string id_composicion_hueco;

  plataforma::ui::Panel* P_HELP_COMPO_CERR;
  QPushButton* Button1;
  plataforma::ui::RejillaCadenas* SG_MAT_COMPO_CERR;
  plataforma::ui::Imagen* I_COMPO;
  plataforma::ui::Panel* P_HELP_COMPO_HUECO;
  QPushButton* Button4;
  plataforma::ui::RejillaCadenas* SG_COMPO_HUECO;
  plataforma::ui::Panel* P_HELP_DISTRI;
  QPushButton* B_DISTRIVIEW;
  plataforma::chart::GraficoSuperficie* ChartDistri;  // the year of a schedule
  QPushButton* Button10;
  QPushButton* BitBtn6;
  QListWidget* LB_DISTRI;
  plataforma::ui::Panel* P_POLIGONO;
  QPushButton* Button7;  // the polygon's "Editar", hidden: its vertices are edited in place
  QPushButton* B_ADD_VERTEX;
  QPushButton* B_DEL_VERTEX;
  plataforma::ui::RejillaCadenas* SG_VERTEX;
  QLineEdit* E_COORD;
  plataforma::ui::Panel* P_DEFPOLI;
  plataforma::ui::RejillaCadenas* SG_PROP_POLI;
  QLineEdit* E_PROP_POLI;
  QPushButton* Button8;  // "Aplicar"
  QGroupBox* RG_EJEROT;
  QLineEdit* E_ROT;
  QPushButton* Button9;  // "Rotar"
  plataforma::ui::Panel* P_HELP_EDITOR;
  QPlainTextEdit* M_HELP;
  plataforma::ui::Imagen* I_HELP;

  // SG_VERTEX (one row a vertex) and the seven definition values of SG_PROP_POLI.
  void LlenaRejillaVertices(XML_POLYGON* poligono);
  // Leaving the in-cell boxes of the vertex and definition grids takes their value.
  void E_COORDExit();
  void E_PROP_POLIExit();

 private:
  void Conecta();
  // The help text and picture of a property (help file entries of its tipo and key).
  void MuestraAyuda(const XML_BASE* e, const XML_VBLE* v);
  // The chosen cell's variable when it refers to a polygon, else null.
  XML_VBLE* ReferenciaPoligonoSeleccionada() const;
  // The polygon the panel shows: the chosen polygon reference's, or a shading's.
  XML_POLYGON* PoligonoPanel() const;
  // The vertex grids filled again and the 3D view redrawn after a polygon changed.
  void PoligonoCambiado(XML_POLYGON* poligono);
  // "Editar": the catalogue browser on the chosen cell's schedule; "Zoom"; "Copiar".
  void B_DISTRIVIEWClick();
  void Button10Click();
  void BitBtn6Click();
  // "Editar" of a wall composition and of an opening composition: the editors.
  void Button1Click();
  void Button4Click();
  void B_ADD_VERTEXClick();
  void B_DEL_VERTEXClick();
  void SG_VERTEXDblClick();
  void SG_PROP_POLIDblClick();
  void Button8Click();
  void Button9Click();
  void M_HELPClick();

  const std::string dir_programa;
  const help_vorlant& ayuda;
  AnfitrionPanel& anfitrion_;
  RejillasPropiedades& rejillas_;
  Ventanas ventanas_;
  QLabel* L_HELP;
};
