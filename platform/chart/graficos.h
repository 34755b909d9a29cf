// The chart pack of the windows: a line chart, a bar chart and a surface chart. Titles are
// Windows-1252, as every text of the program; the charts keep the values they were
// given so that the forms (and their tests) can read them back.
//
// The surface is drawn in 3D with OpenGL. On a platform without OpenGL windows (the
// offscreen platform of headless tests) it is drawn as a flat coloured map of the same
// values, axis by axis as the 3D chart lays them out.
#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <string>
#include <vector>

class QBarCategoryAxis;
class QBarSeries;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QValueAxis;
class Q3DSurface;
class QSurface3DSeries;

namespace plataforma::chart {

// ---- Line chart -------------------------------------------------------------------------
class GraficoLineas : public QWidget {
 public:
  explicit GraficoLineas(QWidget* padre = nullptr);

  void SetTitulo(const std::string& texto);
  std::string Titulo() const { return titulo_; }
  void SetTituloEjeInferior(const std::string& texto);
  void SetLeyenda(bool visible);

  // Replaces the series' points; the bottom axis spans them.
  void SetPuntos(std::vector<QPointF> puntos);
  const std::vector<QPointF>& Puntos() const { return puntos_; }

  // The left axis, fixed to [minimo, maximo].
  void SetEjeIzquierdo(double minimo, double maximo);
  double EjeIzquierdoMin() const;
  double EjeIzquierdoMax() const;

  // The chart as it is drawn at the widget's size, and that picture on the clipboard.
  QImage Imagen();
  void CopiaPortapapeles();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QChartView* vista_;
  QChart* grafico_;
  QLineSeries* serie_;
  QValueAxis* eje_x_;
  QValueAxis* eje_y_;
  std::string titulo_;
  std::vector<QPointF> puntos_;
};

// ---- Bar chart --------------------------------------------------------------------------
// One bar per value, in order, labelled under the bottom axis, its value written over it.
// The title (lines split at '\n') stands above the chart, each line cut to its width.
class GraficoBarras : public QWidget {
 public:
  explicit GraficoBarras(QWidget* padre = nullptr);

  void SetTitulo(const std::string& texto);
  std::string Titulo() const { return titulo_; }
  void SetTituloEjeInferior(const std::string& texto);
  std::string TituloEjeInferior() const;

  // Replaces the bars: their heights and the labels under them (as many as heights).
  void SetBarras(std::vector<double> valores, std::vector<std::string> etiquetas);
  const std::vector<double>& Valores() const { return valores_; }
  const std::vector<std::string>& Etiquetas() const { return etiquetas_; }

  void SetEjeIzquierdo(double minimo, double maximo);
  double EjeIzquierdoMin() const;
  double EjeIzquierdoMax() const;

  QImage Imagen();
  void CopiaPortapapeles();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QLabel* titulo_etiqueta_;
  QChartView* vista_;
  QChart* grafico_;
  QBarSeries* serie_;
  QBarCategoryAxis* eje_x_;
  QValueAxis* eje_y_;
  std::string titulo_;
  std::vector<double> valores_;
  std::vector<std::string> etiquetas_;
};

// ---- Surface chart ----------------------------------------------------------------------
// Values over a grid: column i at x = xs[i] on the bottom axis, row j at z = zs[j] on
// the depth axis, height y[j][i]. Coloured by height in a rainbow of 21 steps.
struct EjeFijo {
  std::string titulo;
  double minimo = 0;
  double maximo = 1;
  double paso = 1;  // between tick marks
};

class MapaSuperficie;

class GraficoSuperficie : public QWidget {
 public:
  explicit GraficoSuperficie(QWidget* padre = nullptr);
  ~GraficoSuperficie() override;

  void SetTitulo(const std::string& texto);
  std::string Titulo() const { return titulo_; }
  // Pixel size and weight of the title's letters.
  void SetLetraTitulo(int pixeles, bool negrita);
  // The bottom (x) and depth (z) axes, fixed.
  void SetEjes(const EjeFijo& inferior, const EjeFijo& profundidad);
  // The viewpoint of the 3D chart: turned about the vertical and raised over the
  // horizontal (degrees, -90 to 90), zoom (percent).
  void SetCamara(double rotacion, double elevacion, double zoom);
  // The vertical (value) axis fixed to [minimo, maximo]; by default it spans the values.
  void SetEjeVertical(double minimo, double maximo);
  // Room left free under the chart for the form's own controls (a widget cannot lie
  // over the 3D chart's OpenGL window).
  void SetMargenInferior(int pixeles);

  // Replaces the values; rows shorter than `xs` read as 0 where they end.
  void SetValores(std::vector<double> xs, std::vector<double> zs, std::vector<std::vector<double>> y);
  size_t NumeroPuntos() const { return xs_.size() * zs_.size(); }
  const std::vector<double>& Xs() const { return xs_; }
  const std::vector<double>& Zs() const { return zs_; }
  double Valor(size_t fila, size_t columna) const;
  const EjeFijo& EjeInferior() const { return inferior_; }
  const EjeFijo& EjeProfundidad() const { return profundidad_; }
  double EjeVerticalMin() const { return vertical_min_; }
  double EjeVerticalMax() const { return vertical_max_; }

  // Whether the chart is drawn in 3D on this display.
  bool EsTridimensional() const { return superficie_ != nullptr; }
  // What the 3D chart's axes show: the tick segments of the bottom and depth axes and
  // their letters' size in points (0 for all without the 3D chart).
  int SegmentosEjeInferior() const;
  int SegmentosEjeProfundidad() const;
  double TamanoLetraEjes() const;

  QImage Imagen();
  void CopiaPortapapeles();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void CreaSuperficie();
  void MuestraTitulo();
  void VuelcaSerie();
  void ColocaEjes();

  QLabel* titulo_etiqueta_;
  QWidget* contenedor_ = nullptr;
  Q3DSurface* superficie_ = nullptr;
  QSurface3DSeries* serie_ = nullptr;
  MapaSuperficie* mapa_ = nullptr;
  std::string titulo_;
  EjeFijo inferior_, profundidad_;
  double rotacion_ = -20, elevacion_ = 30, zoom_ = 100;
  bool eje_vertical_fijo_ = false;
  double vertical_min_ = 0, vertical_max_ = 1;
  std::vector<double> xs_, zs_;
  std::vector<std::vector<double>> y_;
};

}  // namespace plataforma::chart
