// The catalogue browser: one view of the program's catalogue (which the program's state
// holds, estado/basedatos_hu.h).
//
// The browser shows the catalogue elements of the families of one kind in a tree and
// the chosen one in a property grid. A year schedule (distribution) is shown as a
// calendar coloured by day type, with its legend, the hourly chart of a day type and
// the year as a surface; clicks on the calendar give days the chosen day type. From
// here the chosen element is assigned to the project element that opened the window,
// copied, taken out of the catalogue or written to the user catalogue.
#pragma once

#include <QColor>
#include <QLabel>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "avisador.h"
#include "formulario_secundario.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPainter;
class QPushButton;
class QStyleOptionViewItem;
class QToolButton;
class ESTADO_VORLANT;
class RejillasPropiedades;
class TU_GRAFICA;
class XML_BASE;
class XML_DIA_TIPO;
class XML_DISTRIBUCION;
class XML_PROYECTO;
class XML_VBLE;

namespace plataforma::ui {
class ArbolElementos;
class CasillaVerificacion;
class Imagen;
class ListaDesplegable;
class Panel;
class RejillaCadenas;
}  // namespace plataforma::ui
namespace plataforma::chart {
class GraficoLineas;
class GraficoSuperficie;
}  // namespace plataforma::chart

// The calendar picture: it reports where the mouse moves and where it is clicked, in
// the picture's pixels.
class ImagenCalendario : public QLabel {
 public:
  explicit ImagenCalendario(QWidget* padre = nullptr);
  std::function<void(int x, int y)> OnMouseMove;
  std::function<void()> OnClick;

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// What the browser tells the main window.
class AnfitrionBd {
 public:
  // An element was assigned to the project element that opened the browser: the
  // selection is shown again.
  virtual void SeleccionCambiada() = 0;
  // A schedule's days changed: the element panel, when it shows that schedule, draws it
  // again.
  virtual void DistribucionCambiada(XML_DISTRIBUCION* distribucion) = 0;

 protected:
  ~AnfitrionBd() = default;
};

class TF_DB : public FormularioSecundario {
 public:
  // A view of the state's catalogue: an element it frees and a project it closes are
  // let go of here first. Its grid is served by `rejillas`; `anfitrion` is told what
  // the main window shows.
  TF_DB(ESTADO_VORLANT& estado, RejillasPropiedades& rejillas, AnfitrionBd& anfitrion, QWidget* Owner);
  ~TF_DB() override;
  // The chart window "Zoom" shows a schedule's year in (made after this one by the main
  // window, which owns both; null: "Zoom" does nothing).
  void UsaGrafica(TU_GRAFICA* grafica) { grafica_ = grafica; }

  // ---- Components --------------------------------------------------------------------
  plataforma::ui::ArbolElementos* T_EDIFICIO_BD;
  QToolButton* B_SEL;
  QToolButton* B_ADD;
  QToolButton* B_DEL;
  QToolButton* B_SAVE;
  QToolButton* B_SAVE2;
  plataforma::ui::RejillaCadenas* SG_BD;
  plataforma::ui::CasillaVerificacion* CB_COLUMNAS;
  plataforma::ui::ListaDesplegable* CB_VBLES;
  QLineEdit* E_VBLES;
  plataforma::ui::Panel* PanelCalendario;
  QLabel* L_NAME_DISTRI;
  QLineEdit* E_NAME_DISTRI;
  QGroupBox* RG_TIPOSEL;
  QButtonGroup* tipos_seleccion;
  QListWidget* LB_DIASTIPO_DISTRI;
  plataforma::ui::ListaDesplegable* CB_DIATIPO_DISTRI;
  plataforma::chart::GraficoLineas* C_DIATIPO_DISTRI;
  QPushButton* BitBtn1;
  ImagenCalendario* ImageCalendario;
  plataforma::chart::GraficoSuperficie* C_DISTRI;
  QPushButton* Button1;
  QPushButton* BitBtn2;
  plataforma::ui::Panel* P_DIATIPO;
  plataforma::chart::GraficoLineas* C_DIATIPO;
  QPushButton* BitBtn6;
  plataforma::ui::Imagen* Image1;

  // ---- State -------------------------------------------------------------------------
  std::vector<std::string> tipos;  // the families the tree shows
  ESTADO_VORLANT& estado;
  RejillasPropiedades& rejillas;
  AnfitrionBd& anfitrion;
  XML_PROYECTO* const registro;  // the registry browsed: the catalogue's
  // The reference variable of the project element that opened the window (its slot).
  XML_VBLE* referencia_origen = nullptr;
  std::vector<XML_BASE*> seleccion;  // the chosen elements; the first one is shown
  int raton_x = -1, raton_y = -1;    // last mouse position over the calendar
  plataforma::ui::RejillaCadenas* rejilla_activa = nullptr;
  // Where a reference picked in the grid points into: the registry browsed.
  XML_PROYECTO* registro_referencias = nullptr;

  // Calendar modes (RG_TIPOSEL).
  enum Modo { VER_TIPO_DIA, UN_DIA, UNA_SEMANA, UN_MES, TODO_EL_ANIO, UN_DIA_DE_LA_SEMANA };

  // ---- Opening, tree and showing -------------------------------------------------------
  // Opens the browser on the element the variable refers to; nothing (the window stays
  // hidden) for a null variable or one that refers to nothing.
  void mostrar_bd(XML_VBLE* origen);
  // The families of the element the origin refers to, by its tag.
  static std::vector<std::string> familias_de(const std::string& tipo);
  void rellenar_arbol();
  void seleccion_arbol();
  void mostrar_elemento();
  static int icono_de_tipo(const std::string& tipo, const std::string& subtipo = "");
  // The project is about to be freed: nothing of it is kept (the window hides).
  void OlvidaProyecto();
  // An element is about to be freed: the browser shows it no more.
  void OlvidaElemento(const XML_BASE* elemento);

  // ---- Distribution page ---------------------------------------------------------------
  void mostrar_distribucion(XML_DISTRIBUCION* distribucion);
  void grafica_dia_tipo_elegido();
  // Draws the day type's 24 hours into the chart; nothing when either is null.
  static void grafica_dia_tipo(XML_DIA_TIPO* dia, plataforma::chart::GraficoLineas* grafico);
  // The left axis of an hourly chart for those values.
  static void rango_grafica(const double* valores, int n, double& minimo, double& maximo);
  void rellenar_dias_tipo();
  void rellenar_leyenda(XML_DISTRIBUCION* distribucion);
  void pintar_calendario(XML_DISTRIBUCION* distribucion);
  // The calendar picture without any day painted (month names, weekdays, day cells).
  static QImage calendario_vacio();
  static QColor color_paleta(int indice);
  static QColor color_dia_tipo(XML_DISTRIBUCION* distribucion, XML_DIA_TIPO* dia);
  // Top-left pixel of the cell of a day of a month; day 0 leaves x and y unchanged.
  static void celda_calendario(int dia, int mes, int& x, int& y);
  // The day of the month and the month at a pixel of the picture; 0, 0 where no day is.
  static void dia_en_calendario(int X, int Y, int& dia, int& mes);
  // The slots (0 to 364) a click on day n of the year (1 to 365) sets in a mode;
  // none for n outside the year or the viewing mode.
  static std::vector<int> dias_de_seleccion(int modo, int n);
  // The origin variable while an element of the current project still holds it, or null.
  // `dueno`, when given, gets the element that holds it.
  XML_VBLE* origen_vigente(const XML_BASE** dueno = nullptr) const;
  // The distribution shown (the first chosen element when it is one), or null.
  XML_DISTRIBUCION* distribucion_elegida() const;
  // Whether the user may change the element here: not a program element ("Si").
  static bool modificable(const XML_BASE* e);
  int ModoSeleccion() const;
  void SetModoSeleccion(int modo);

  // ---- Handlers ------------------------------------------------------------------------
  void T_EDIFICIO_BDClick();
  void B_SELClick();
  void B_ADDClick();
  void B_DELClick();
  // False when the element was not written (program element or failed write).
  bool B_SAVEClick();
  bool B_SAVE2Click();
  void SG_BDClick();
  void SG_BDDblClick();
  void CB_VBLESExit();
  void E_VBLESExit();
  void ImageCalendarioClick();
  void ImageCalendarioMouseMove(int x, int y);
  void LB_DIASTIPO_DISTRIClick();
  void LB_DIASTIPO_DISTRIDrawItem(QPainter& lienzo, int indice, const QRect& rectangulo);
  void CB_DIATIPO_DISTRIChange();
  void E_NAME_DISTRIChange();
  void E_NAME_DISTRIExit();
  void E_NAME_DISTRIEscape();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn6Click();
  void Button1Click();
  void FormResize();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  TU_GRAFICA* grafica_ = nullptr;
  void CreaComponentes();
  // Every signal connection of the window's controls, in one place.
  void Conecta();
  void PintaCalendario(XML_DISTRIBUCION* distribucion);
  // Nothing chosen any more: the element's pages hidden, the tree built again.
  void SueltaSeleccion();
  // The tree's element nodes show their elements' names as they are now (after an edit).
  void RotulosArbol();
  // The open project's elements that refer to the element, in registry order.
  std::vector<XML_BASE*> UsuariosEnProyecto(const XML_BASE* elemento) const;
  Suscripcion elemento_liberado_, proyecto_cerrado_;
  std::vector<XML_DIA_TIPO*> leyenda_;  // the day type of each legend entry
  std::string nombre_confirmado_;       // the distribution's name before the edit in course
};
