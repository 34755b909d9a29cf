// The EnergyPlus results viewer: the columns of a run's CSV file, one at a time, an
// hourly variable as a surface of day against hour (or as a line), any other as bars.
// Created hidden at start, shown by the main window's results button; it stays on top.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "CSV_DOCUMENT.h"
#include "chart/graficos.h"
#include "ui/controles.h"

class QPushButton;
struct ModeloGrafica;

class TF_EPLUSRES : public QWidget {
 public:
  explicit TF_EPLUSRES(QWidget* Owner);

  plataforma::ui::ListaDesplegable* CB_VBLES;
  plataforma::chart::GraficoSuperficie* Chart3D;
  plataforma::ui::CasillaVerificacion* CB_CHART2D;
  QPushButton* BitBtn2;
  plataforma::chart::GraficoBarras* Chart2D;
  plataforma::ui::CasillaVerificacion* CB_J2KWH;
  QPushButton* BitBtn1;
  plataforma::chart::GraficoLineas* ChartHorario;
  plataforma::ui::CasillaVerificacion* CB_CHART3D;
  QPushButton* BitBtn6;

  // The loaded results.
  CSV_DOCUMENT documento;

  // Loads the file (when it exists) and lists its variables; a file without columns
  // is reported ("No existen datos en el archivo") and the list stays as it was.
  void cargar_csv(const std::string& ruta);
  // Lists the variables of the object the filter names (all of them for "" or when no
  // column is of it; FiltraVariables), chooses the first and draws it.
  void rellenar_variables(const std::string& filtro);
  // Draws the chosen variable: hourly on the surface or the line, any other in bars.
  void CB_VBLESChange();
  void grafica_horaria_3d(const std::string& nombre, std::vector<double> valores);
  void grafica_horaria(const std::string& nombre, std::vector<double> valores);
  void grafica_mensual(const std::string& nombre, std::vector<double> valores);

  void CB_J2KWHClick();
  void CB_CHART2DClick();
  void CB_CHART3DClick();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn6Click();
  void FormResize();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // The three drawings of a model (graficas_resultados.h).
  void DibujaSuperficie(const ModeloGrafica& m);
  void DibujaLinea(const ModeloGrafica& m);
  void DibujaBarras(const ModeloGrafica& m);
  // The column name each item of CB_VBLES stands for (the item shows it cut to a title).
  std::vector<std::string> nombres_lista_;
  void Conecta();
  // Ticks or unticks a box without running its handler.
  static void Marca(plataforma::ui::CasillaVerificacion* casilla, bool marcada);
};
