// The charts of the windows: bars and lines on Qt Charts, the surface on Qt Data
// Visualization. Each chart is a plain widget the form places and puts its own buttons
// on; texts are Windows-1252 and converted here. Every chart tells what it holds (title,
// points, axis ranges) so that tests check the drawing without looking at pixels, and
// gives its picture for the clipboard.
//
// On a platform without OpenGL (the offscreen platform of headless tests, or a display
// without GL) the surface holds a plain notice instead of the 3D view; it still takes
// its data, so what it would draw can be read back.
#pragma once

#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

class QChart;
class QChartView;
class QAbstractSeries;
class QValueAxis;
class QBarCategoryAxis;
class QLabel;
class Q3DSurface;
class QSurface3DSeries;

namespace plataforma::grafica {

struct Punto {
  double x = 0;
  double y = 0;
  double z = 0;          // the surface's depth; unused by bars and lines
  std::string etiqueta;  // a bar's label under the bottom axis
};

// Puts the picture on the clipboard; false when there is no picture.
bool CopiaAlPortapapeles(const QImage& imagen);

// ---- Bars and lines --------------------------------------------------------------------
class Grafica2D : public QWidget {
 public:
  enum class Tipo { Barras, Lineas };
  Grafica2D(QWidget* padre, Tipo tipo);

  // The title over the chart; '\n' starts a further line.
  void PonTitulo(const std::string& titulo);
  void PonTituloEjeX(const std::string& titulo);
  // Replaces the series' points (bars: one per point, in order, labelled with the
  // points' labels; lines: joined in order, the bottom axis over their x).
  void PonPuntos(const std::vector<Punto>& puntos);
  void Vacia() { PonPuntos({}); }
  void PonRangoY(double minimo, double maximo);
  // Bars show their values over them.
  void MarcasVisibles(bool visibles);

  std::string Titulo() const;
  std::string TituloEjeX() const;
  int NumeroPuntos() const;
  std::vector<std::string> Etiquetas() const;  // bars: the bottom axis' labels
  std::vector<double> Valores() const;
  double MinimoY() const;
  double MaximoY() const;

  // The chart as it is drawn now (its title above it), at its size on screen.
  QImage Imagen();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  Tipo tipo_;
  QLabel* etiqueta_titulo_;  // over the chart, wrapped (a chart's own title is cut short)
  QChart* chart_;
  QChartView* vista_;
  QAbstractSeries* serie_;
  QValueAxis* eje_y_;
  QValueAxis* eje_x_valores_ = nullptr;           // lines
  QBarCategoryAxis* eje_x_categorias_ = nullptr;  // bars
  std::string titulo_;
};

// ---- Surface ---------------------------------------------------------------------------
// The title runs above the surface and a band of ALTO_BANDA pixels stays free below it
// for the form's own controls (a widget cannot lie over the surface's OpenGL window).
class GraficaSuperficie : public QWidget {
 public:
  static constexpr int ALTO_BANDA = 34;
  explicit GraficaSuperficie(QWidget* padre);
  ~GraficaSuperficie() override;

  void PonTitulo(const std::string& titulo);
  // The bottom (x) and depth (z) axes: title, fixed range and the step of their marks.
  void PonEjeX(const std::string& titulo, double minimo, double maximo, double paso);
  void PonEjeZ(const std::string& titulo, double minimo, double maximo, double paso);
  // The points, given column by column (x) and, within a column, row by row (z), as a
  // full grid: a last column with fewer rows than the first is left out, since a
  // surface cannot hold a ragged edge.
  void PonPuntos(const std::vector<Punto>& puntos);
  void PonRangoY(double minimo, double maximo);
  // The view: turned `giro` degrees about the vertical, raised `elevacion` degrees,
  // at `zoom` percent.
  void PonVista(double giro, double elevacion, double zoom);

  // Whether the surface is drawn with OpenGL (known once the chart has been shown).
  bool EsOpenGL() const { return superficie_ != nullptr; }
  std::string Titulo() const { return titulo_; }
  int Filas() const { return filas_; }        // along z
  int Columnas() const { return columnas_; }  // along x
  double MinimoY() const { return minimo_y_; }
  double MaximoY() const { return maximo_y_; }

  // The chart as it is drawn now: the title above the surface, without the band.
  QImage Imagen();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  struct Eje {
    std::string titulo;
    double minimo = 0, maximo = 1, paso = 0;
  };
  // The 3D view is made the first time the chart is shown, so that a program whose
  // surface is never looked at opens no OpenGL context for it.
  void CreaSuperficie();
  void AplicaVista();  // axes and camera
  void AplicaDatos();  // the grid, after the axes and camera

  QLabel* etiqueta_titulo_;
  Q3DSurface* superficie_ = nullptr;  // owned by its container
  QSurface3DSeries* serie_ = nullptr;
  QWidget* contenedor_ = nullptr;
  QLabel* sustituto_ = nullptr;
  std::string titulo_;
  Eje eje_x_, eje_z_;
  double giro_ = 0, elevacion_ = 20, zoom_ = 100;
  std::vector<float> rejilla_;  // x, y, z of each point, row after row
  int filas_ = 0, columnas_ = 0;
  double minimo_y_ = 0, maximo_y_ = 1;
};

}  // namespace plataforma::grafica
