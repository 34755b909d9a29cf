/*
 * Implements two chart widgets: a bar-or-line chart on Qt Charts and a 3D surface on Qt Data
 * Visualization, each with a wrapped bold title label that resizeEvent lays out above the plot.
 * Setters keep the texts, ranges and points they are given, so the getters can read back what
 * would be drawn without looking at pixels. The surface widget holds its axes, camera and grid in
 * members. It builds its 3D view, or a text notice when there is no OpenGL, only on first show or
 * on the first Imagen call; AplicaVista and AplicaDatos then push the stored state, so setters may
 * run before or after that point. Imagen joins title and plot into one picture for
 * CopiaAlPortapapeles.
 */
#include "chart/grafica.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPainter>
#include <QValueAxis>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DSurface>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QSurfaceDataProxy>
#include <QtDataVisualization/QValue3DAxis>
#include <algorithm>
#include <cmath>

#include "gl/panel_gl.h"
#include "ui/texto.h"

namespace plataforma::grafica {

namespace {

using plataforma::ui::AAnsi;
using plataforma::ui::AUnicode;

// The title of a chart: bold, centred, wrapped to the chart's width.
QLabel* EtiquetaTitulo(QWidget* padre) {
  // The label is a child of padre, so the widget deletes it; word wrap lets heightForWidth give
  // the height of several lines.
  auto* etiqueta = new QLabel(padre);
  etiqueta->setAlignment(Qt::AlignCenter);
  etiqueta->setWordWrap(true);
  QFont letra = etiqueta->font();
  letra.setBold(true);
  etiqueta->setFont(letra);
  return etiqueta;
}

// Lays the title at the top of the chart; returns the height it takes.
int ColocaTitulo(QLabel* etiqueta, int ancho) {
  // The height comes from heightForWidth under word wrap, plus 6 pixels of padding; for example,
  // two lines of 15 pixels give a height of 36.
  const int alto = etiqueta->heightForWidth(ancho) + 6;
  etiqueta->setGeometry(0, 0, ancho, alto);
  return alto;
}

// The rainbow of the surface: 21 steps from blue (low) to red (high).
QLinearGradient Arcoiris() {
  // The gradient runs along y from 0 to 100, and the surface's range-gradient style maps the
  // lowest y values to its start.
  QLinearGradient g(0, 0, 1, 100);
  constexpr int PASOS = 21;
  for (int i = 0; i < PASOS; ++i) {
    const double t = static_cast<double>(i) / (PASOS - 1);
    // The hue falls from 240 degrees to 0 as t grows; at i = 10, t is 0.5 and the hue is 120
    // degrees (green).
    g.setColorAt(t, QColor::fromHsvF(static_cast<float>((1.0 - t) * 240.0 / 360.0), 1.0f, 1.0f));
  }
  return g;
}

}  // namespace

bool CopiaAlPortapapeles(const QImage& imagen) {
  // A null image is refused before the clipboard is touched, and a missing clipboard also gives
  // false.
  if (imagen.isNull()) return false;
  QClipboard* portapapeles = QGuiApplication::clipboard();
  if (!portapapeles) return false;
  portapapeles->setImage(imagen);
  return true;
}

// ---- Bars and lines --------------------------------------------------------------------

Grafica2D::Grafica2D(QWidget* padre, Tipo tipo) : QWidget(padre), tipo_(tipo) {
  etiqueta_titulo_ = EtiquetaTitulo(this);
  chart_ = new QChart();
  chart_->legend()->hide();
  chart_->setAnimationOptions(QChart::NoAnimation);
  // The y axis is shared by both kinds, so it is added before the kind-specific series and bottom
  // axis.
  eje_y_ = new QValueAxis();
  chart_->addAxis(eje_y_, Qt::AlignLeft);
  if (tipo_ == Tipo::Barras) {
    auto* barras = new QBarSeries();
    barras->setLabelsVisible(true);
    barras->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    barras->setLabelsPrecision(6);
    barras->setLabelsFormat(QStringLiteral("@value"));
    serie_ = barras;
    eje_x_categorias_ = new QBarCategoryAxis();
    eje_x_categorias_->setLabelsAngle(-90);  // twelve month names fit a narrow chart
    chart_->addSeries(serie_);
    chart_->addAxis(eje_x_categorias_, Qt::AlignBottom);
    serie_->attachAxis(eje_x_categorias_);
  } else {
    auto* linea = new QLineSeries();
    linea->setPointsVisible(false);
    serie_ = linea;
    eje_x_valores_ = new QValueAxis();
    eje_x_valores_->setLabelFormat("%.0f");
    chart_->addSeries(serie_);
    chart_->addAxis(eje_x_valores_, Qt::AlignBottom);
    serie_->attachAxis(eje_x_valores_);
  }
  serie_->attachAxis(eje_y_);
  // The view is created after the axes and series are attached, so it shows the finished chart.
  vista_ = new QChartView(chart_, this);  // takes the chart
  vista_->setRenderHint(QPainter::Antialiasing);
  // A changed axis title or label moves its text: the whole view is drawn again, so no
  // piece of the old text is left behind.
  vista_->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  // The view is created after the title label, so it would otherwise lie on top of it; lowering it
  // keeps the title visible.
  vista_->lower();
}

void Grafica2D::resizeEvent(QResizeEvent*) {
  // The event argument is never read, which lets PonTitulo call this with nullptr to lay things
  // out again.
  const int alto_titulo = ColocaTitulo(etiqueta_titulo_, width());
  vista_->setGeometry(0, alto_titulo, width(), std::max(0, height() - alto_titulo));
}

void Grafica2D::PonTitulo(const std::string& titulo) {
  titulo_ = titulo;
  etiqueta_titulo_->setText(AUnicode(titulo));
  resizeEvent(nullptr);  // a longer title may take another line
}

void Grafica2D::PonTituloEjeX(const std::string& titulo) {
  // Exactly one of the two bottom axes exists for each Tipo, so this picks the one the constructor
  // made.
  QAbstractAxis* eje = eje_x_categorias_ ? static_cast<QAbstractAxis*>(eje_x_categorias_) : eje_x_valores_;
  eje->setTitleText(AUnicode(titulo));
}

void Grafica2D::PonPuntos(const std::vector<Punto>& puntos) {
  if (tipo_ == Tipo::Barras) {
    auto* barras = static_cast<QBarSeries*>(serie_);
    // Old bars and categories are removed first; with no points the chart is left empty.
    barras->clear();
    eje_x_categorias_->clear();
    if (puntos.empty()) return;
    auto* conjunto = new QBarSet(QString());
    conjunto->setLabelColor(palette().color(QPalette::WindowText));
    QStringList categorias;
    for (const Punto& p : puntos) {
      *conjunto << p.y;
      // Categories must differ: an unlabelled bar gets blanks of its own.
      QString c = AUnicode(p.etiqueta);
      while (c.isEmpty() || categorias.contains(c)) c += QLatin1Char(' ');
      // The labels "", "" and "Ene" become " ", "  " and "Ene", which keeps the three categories
      // distinct.
      categorias << c;
    }
    barras->append(conjunto);
    eje_x_categorias_->append(categorias);
  } else {
    QList<QPointF> lista;
    lista.reserve(static_cast<qsizetype>(puntos.size()));
    // These values are used only when the list is empty; the first point then replaces both with
    // its x.
    double minimo = 0, maximo = 1;
    for (const Punto& p : puntos) {
      lista.append(QPointF(p.x, p.y));
      if (lista.size() == 1) minimo = maximo = p.x;
      minimo = std::min(minimo, p.x);
      maximo = std::max(maximo, p.x);
    }
    static_cast<QLineSeries*>(serie_)->replace(lista);
    // When all x values are equal the range would be empty, so one unit is added; points all at x
    // = 5 give the range 5 to 6, and no points give 0 to 1.
    eje_x_valores_->setRange(minimo, maximo > minimo ? maximo : minimo + 1);
  }
}

void Grafica2D::PonRangoY(double minimo, double maximo) { eje_y_->setRange(minimo, maximo); }

void Grafica2D::MarcasVisibles(bool visibles) {
  // Lines have no value labels, so the call does nothing for them.
  if (tipo_ == Tipo::Barras) static_cast<QBarSeries*>(serie_)->setLabelsVisible(visibles);
}

std::string Grafica2D::Titulo() const { return titulo_; }

std::string Grafica2D::TituloEjeX() const {
  const QAbstractAxis* eje =
      eje_x_categorias_ ? static_cast<QAbstractAxis*>(eje_x_categorias_) : eje_x_valores_;
  return AAnsi(eje->titleText());
}

int Grafica2D::NumeroPuntos() const {
  if (tipo_ == Tipo::Lineas) return static_cast<int>(static_cast<QLineSeries*>(serie_)->count());
  const auto* barras = static_cast<QBarSeries*>(serie_);
  // The bar values sit in the single set built by PonPuntos; with no set there are no bars.
  return barras->count() ? static_cast<int>(barras->barSets().front()->count()) : 0;
}

std::vector<std::string> Grafica2D::Etiquetas() const {
  std::vector<std::string> e;
  if (eje_x_categorias_)
    for (const QString& c : eje_x_categorias_->categories()) e.push_back(AAnsi(c.trimmed()));
  return e;
}

std::vector<double> Grafica2D::Valores() const {
  std::vector<double> v;
  if (tipo_ == Tipo::Lineas) {
    for (const QPointF& p : static_cast<QLineSeries*>(serie_)->points()) v.push_back(p.y());
  } else if (const auto* barras = static_cast<QBarSeries*>(serie_); barras->count()) {
    const QBarSet* conjunto = barras->barSets().front();
    for (qsizetype i = 0; i < conjunto->count(); ++i) v.push_back(conjunto->at(i));
  }
  return v;
}

double Grafica2D::MinimoY() const { return eje_y_->min(); }
double Grafica2D::MaximoY() const { return eje_y_->max(); }

QImage Grafica2D::Imagen() {
  // A widget that has not been laid out yet gives a null image, which CopiaAlPortapapeles refuses.
  if (width() <= 0 || vista_->height() <= 0) return QImage();
  // The view lies directly below the title, so its bottom edge gives the height of title plus
  // chart.
  QImage imagen(width(), vista_->y() + vista_->height(), QImage::Format_RGB32);
  imagen.fill(palette().color(QPalette::Window));
  QPainter lienzo(&imagen);
  lienzo.drawPixmap(0, 0, etiqueta_titulo_->grab());
  lienzo.drawPixmap(vista_->pos(), vista_->grab());
  lienzo.end();
  return imagen;
}

// ---- Surface ---------------------------------------------------------------------------

GraficaSuperficie::GraficaSuperficie(QWidget* padre) : QWidget(padre) {
  etiqueta_titulo_ = EtiquetaTitulo(this);
  // The background is filled so the title area and the free band below the surface are painted.
  setAutoFillBackground(true);
}

GraficaSuperficie::~GraficaSuperficie() = default;

void GraficaSuperficie::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Only the first show creates anything: after that, one of the two pointers is set.
  if (!superficie_ && !sustituto_) CreaSuperficie();
}

void GraficaSuperficie::CreaSuperficie() {
  if (plataforma_gl::HayOpenGL()) {
    superficie_ = new Q3DSurface();
    // The surface is a window rather than a widget, so it must be wrapped in a container to sit
    // inside this widget.
    contenedor_ = QWidget::createWindowContainer(superficie_, this);  // owns the surface
    // Lowering the container keeps the title label above it.
    contenedor_->lower();
    superficie_->setAxisX(new QValue3DAxis);
    superficie_->setAxisY(new QValue3DAxis);
    superficie_->setAxisZ(new QValue3DAxis);
    superficie_->setSelectionMode(QAbstract3DGraph::SelectionNone);
    superficie_->activeTheme()->setType(Q3DTheme::ThemeQt);
    serie_ = new QSurface3DSeries();
    serie_->setDrawMode(QSurface3DSeries::DrawSurface);
    serie_->setFlatShadingEnabled(false);
    serie_->setBaseGradient(Arcoiris());
    serie_->setColorStyle(Q3DTheme::ColorStyleRangeGradient);
    superficie_->addSeries(serie_);
    contenedor_->show();
  } else {
    sustituto_ = new QLabel(this);
    sustituto_->setAlignment(Qt::AlignCenter);
    sustituto_->setWordWrap(true);
    sustituto_->setText(
        QString::fromUtf8("La superficie necesita OpenGL, que esta pantalla no ofrece. "
                          "Marque \"Vista en 2D\" para ver la variable hora a hora."));
    sustituto_->show();
  }
  // Sizes the new area and then pushes any axes, camera and points that were set before the chart
  // was shown.
  resizeEvent(nullptr);
  AplicaDatos();
}

void GraficaSuperficie::resizeEvent(QResizeEvent*) {
  const int alto_titulo = ColocaTitulo(etiqueta_titulo_, width());
  // The area lies between the title and the band; for a widget 400 pixels high with a 26-pixel
  // title it is 400 − 26 − 34 = 340 pixels high.
  const QRect resto(0, alto_titulo, width(), std::max(0, height() - alto_titulo - ALTO_BANDA));
  if (contenedor_) contenedor_->setGeometry(resto);
  if (sustituto_) sustituto_->setGeometry(resto);
}

void GraficaSuperficie::PonTitulo(const std::string& titulo) {
  titulo_ = titulo;
  etiqueta_titulo_->setText(AUnicode(titulo));
  resizeEvent(nullptr);  // a longer title may take another line
}

static void PonEje(QValue3DAxis* eje, const std::string& titulo, double minimo, double maximo, double paso) {
  eje->setTitle(AUnicode(titulo));
  eje->setTitleVisible(true);
  eje->setRange(static_cast<float>(minimo), static_cast<float>(maximo));
  eje->setAutoAdjustRange(false);
  // The step becomes a segment count, at least 1; an axis from 0 to 24 with a step of 6 gets 4
  // segments. A step of 0 or less leaves the count unchanged.
  if (paso > 0) eje->setSegmentCount(std::max(1, static_cast<int>(std::lround((maximo - minimo) / paso))));
  eje->setLabelFormat("%.0f");
}

void GraficaSuperficie::PonEjeX(const std::string& titulo, double minimo, double maximo, double paso) {
  // The axis is stored even before the surface exists; CreaSuperficie applies it later through
  // AplicaDatos.
  eje_x_ = {titulo, minimo, maximo, paso};
  AplicaVista();
}

void GraficaSuperficie::PonEjeZ(const std::string& titulo, double minimo, double maximo, double paso) {
  eje_z_ = {titulo, minimo, maximo, paso};
  AplicaVista();
}

void GraficaSuperficie::PonPuntos(const std::vector<Punto>& puntos) {
  // Columns: runs of points with the same x; the grid's height is the first column's.
  std::vector<std::pair<size_t, size_t>> columnas;  // first point, count
  for (size_t i = 0; i < puntos.size(); ++i) {
    // Columns are split wherever x changes, by exact comparison: x values of 1,1,1,2,2,2,3,3 give
    // runs of 3, 3 and 2 points.
    if (columnas.empty() || puntos[i].x != puntos[columnas.back().first].x) columnas.push_back({i, 0});
    ++columnas.back().second;
  }
  // The column at the end that differs from the first column's count is removed, so that example
  // keeps 2 columns of 3 rows.
  const size_t filas = columnas.empty() ? 0 : columnas.front().second;
  while (!columnas.empty() && columnas.back().second != filas) columnas.pop_back();
  rejilla_.clear();
  filas_ = columnas_ = 0;
  // A surface needs two rows and two columns; less is drawn as nothing.
  if (filas >= 2 && columnas.size() >= 2) {
    filas_ = static_cast<int>(filas);
    columnas_ = static_cast<int>(columnas.size());
    rejilla_.reserve(filas * columnas.size() * 3);
    // Row f takes the f-th point of every column, so each row of the grid runs along x at a single
    // depth.
    for (size_t f = 0; f < filas; ++f)
      for (const auto& c : columnas) {
        const Punto& p = puntos[c.first + f];
        rejilla_.insert(rejilla_.end(),
                        {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
      }
  }
  AplicaDatos();
}

void GraficaSuperficie::PonRangoY(double minimo, double maximo) {
  minimo_y_ = minimo;
  maximo_y_ = maximo;
  AplicaVista();
}

void GraficaSuperficie::PonVista(double giro, double elevacion, double zoom) {
  giro_ = giro;
  elevacion_ = elevacion;
  zoom_ = zoom;
  AplicaVista();
}

void GraficaSuperficie::AplicaVista() {
  // Without the 3D view there is nothing to set; the stored values wait until CreaSuperficie.
  if (!superficie_) return;
  PonEje(superficie_->axisX(), eje_x_.titulo, eje_x_.minimo, eje_x_.maximo, eje_x_.paso);
  PonEje(superficie_->axisZ(), eje_z_.titulo, eje_z_.minimo, eje_z_.maximo, eje_z_.paso);
  superficie_->axisY()->setRange(static_cast<float>(minimo_y_), static_cast<float>(maximo_y_));
  superficie_->axisY()->setAutoAdjustRange(false);
  superficie_->scene()->activeCamera()->setCameraPosition(
      static_cast<float>(giro_), static_cast<float>(elevacion_), static_cast<float>(zoom_));
}

void GraficaSuperficie::AplicaDatos() {
  AplicaVista();
  if (!superficie_) return;
  PonEje(superficie_->axisX(), eje_x_.titulo, eje_x_.minimo, eje_x_.maximo, eje_x_.paso);
  PonEje(superficie_->axisZ(), eje_z_.titulo, eje_z_.minimo, eje_z_.maximo, eje_z_.paso);
  superficie_->axisY()->setRange(static_cast<float>(minimo_y_), static_cast<float>(maximo_y_));
  superficie_->axisY()->setAutoAdjustRange(false);
  superficie_->scene()->activeCamera()->setCameraPosition(
      static_cast<float>(giro_), static_cast<float>(elevacion_), static_cast<float>(zoom_));
  // An empty grid (filas_ = 0) gives an empty array, which clears the surface.
  auto* datos = new QSurfaceDataArray;
  datos->reserve(filas_);
  size_t k = 0;
  for (int f = 0; f < filas_; ++f) {
    auto* fila = new QSurfaceDataRow(columnas_);
    for (int c = 0; c < columnas_; ++c, k += 3)
      (*fila)[c].setPosition(QVector3D(rejilla_[k], rejilla_[k + 1], rejilla_[k + 2]));
    datos->append(fila);
  }
  // The proxy takes over the array and its rows, so they are not deleted here.
  serie_->dataProxy()->resetArray(datos);
}

QImage GraficaSuperficie::Imagen() {
  // A chart that has never been shown builds its view now, so there is an area to picture.
  if (!superficie_ && !sustituto_) CreaSuperficie();
  QWidget* area = contenedor_ ? contenedor_ : static_cast<QWidget*>(sustituto_);
  if (width() <= 0 || area->height() <= 0) return QImage();
  // The height stops at the bottom of the area, so the band for the form's controls is left out.
  QImage imagen(width(), area->y() + area->height(), QImage::Format_RGB32);
  imagen.fill(palette().color(QPalette::Window));
  QPainter lienzo(&imagen);
  lienzo.drawPixmap(0, 0, etiqueta_titulo_->grab());
  // The surface is drawn by its own window, which a widget grab does not see.
  if (superficie_) lienzo.drawImage(area->pos(), superficie_->renderToImage(0, area->size()));
  else lienzo.drawPixmap(area->pos(), sustituto_->grab());
  lienzo.end();
  return imagen;
}

}  // namespace plataforma::grafica
