#include "graficos.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QLabel>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPainter>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DSurface>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QSurfaceDataProxy>
#include <QtDataVisualization/QValue3DAxis>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "gl/panel_gl.h"
#include "ui/texto.h"

namespace plataforma::chart {

namespace {

// Rainbow colour of a fraction 0..1 of the value range, in 21 steps: blue for the
// lowest values, red for the highest.
QColor ColorArcoIris(double fraccion) {
  if (!(fraccion >= 0)) fraccion = 0;
  if (fraccion > 1) fraccion = 1;
  const double paso = std::round(fraccion * 20) / 20;
  return QColor::fromHsvF(static_cast<float>((1 - paso) * 240.0 / 360.0), 1.0f, 1.0f);
}

QLinearGradient GradienteArcoIris() {
  QLinearGradient g(0, 0, 1, 100);
  for (int i = 0; i <= 20; ++i) g.setColorAt(i / 20.0, ColorArcoIris(i / 20.0));
  return g;
}

// Tick segments of a fixed axis: one per step up to 24 of them; beyond that the steps
// are gathered, a whole number of them a segment, into a dozen or fewer. The labels
// stand at the segments' ends: steps that do not fit the axis a whole number of times
// would put them between whole values (1, 2.9, 4.8... shown as 1, 3, 5, 7, 9, 11, 13,
// 14...), so such an axis gets a step of one.
int Segmentos(const EjeFijo& eje) {
  double pasos = eje.paso > 0 ? (eje.maximo - eje.minimo) / eje.paso : 1;
  if (std::abs(pasos - std::round(pasos)) > 1e-9) pasos = eje.maximo - eje.minimo;
  const int n = std::max(1, static_cast<int>(std::lround(std::min(pasos, 1e6))));
  if (n <= 24) return n;
  for (int k = (n + 11) / 12; k < n; ++k)
    if (n % k == 0) return n / k;
  return 12;
}

// A chart's title as the chart can show it, `ancho` pixels wide: each line (at most
// four) cut to LARGO_LINEA characters, then to the width with "..." in its middle, so
// that both ends of a long name (its object and its units) stay in view.
constexpr size_t LARGO_LINEA = 300;
QString TituloVisible(const std::string& texto, const QFont& letra, int ancho) {
  const QFontMetrics medida(letra);
  QStringList lineas;
  size_t i = 0;
  for (;;) {
    size_t fin = texto.find('\n', i);
    if (fin == std::string::npos) fin = texto.size();
    const std::string_view linea(texto.data() + i, std::min(fin - i, LARGO_LINEA));
    lineas << medida.elidedText(ui::AUnicode(linea), Qt::ElideMiddle, std::max(ancho, 1));
    if (fin >= texto.size() || lineas.size() == 4) break;
    i = fin + 1;
  }
  return lineas.join(QLatin1Char('\n'));
}

}  // namespace

// ---- Line chart -------------------------------------------------------------------------

GraficoLineas::GraficoLineas(QWidget* padre) : QWidget(padre) {
  grafico_ = new QChart;
  grafico_->legend()->hide();
  serie_ = new QLineSeries;
  grafico_->addSeries(serie_);
  eje_x_ = new QValueAxis;
  eje_y_ = new QValueAxis;
  eje_x_->setLabelFormat("%.0f");
  grafico_->addAxis(eje_x_, Qt::AlignBottom);
  grafico_->addAxis(eje_y_, Qt::AlignLeft);
  serie_->attachAxis(eje_x_);
  serie_->attachAxis(eje_y_);
  vista_ = new QChartView(grafico_, this);
  auto* caja = new QVBoxLayout(this);
  caja->setContentsMargins(0, 0, 0, 0);
  caja->addWidget(vista_);
}

void GraficoLineas::SetTitulo(const std::string& texto) {
  titulo_ = texto;
  resizeEvent(nullptr);
}

void GraficoLineas::resizeEvent(QResizeEvent*) {
  grafico_->setTitle(TituloVisible(titulo_, grafico_->titleFont(), width() - 20));
}

void GraficoLineas::SetTituloEjeInferior(const std::string& texto) {
  eje_x_->setTitleText(ui::AUnicode(texto));
}

void GraficoLineas::SetLeyenda(bool visible) { grafico_->legend()->setVisible(visible); }

void GraficoLineas::SetPuntos(std::vector<QPointF> puntos) {
  puntos_ = std::move(puntos);
  serie_->replace(QList<QPointF>(puntos_.begin(), puntos_.end()));
  if (puntos_.empty()) {
    eje_x_->setRange(0, 1);
    return;
  }
  const auto [menor, mayor] = std::minmax_element(
      puntos_.begin(), puntos_.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
  eje_x_->setRange(menor->x(), std::max(mayor->x(), menor->x() + 1));
}

void GraficoLineas::SetEjeIzquierdo(double minimo, double maximo) { eje_y_->setRange(minimo, maximo); }
double GraficoLineas::EjeIzquierdoMin() const { return eje_y_->min(); }
double GraficoLineas::EjeIzquierdoMax() const { return eje_y_->max(); }

QImage GraficoLineas::Imagen() { return vista_->grab().toImage(); }

void GraficoLineas::CopiaPortapapeles() { QApplication::clipboard()->setImage(Imagen()); }

// ---- Bar chart --------------------------------------------------------------------------

GraficoBarras::GraficoBarras(QWidget* padre) : QWidget(padre) {
  titulo_etiqueta_ = new QLabel(this);
  titulo_etiqueta_->setAlignment(Qt::AlignCenter);
  QFont letra = titulo_etiqueta_->font();
  letra.setBold(true);
  titulo_etiqueta_->setFont(letra);
  grafico_ = new QChart;
  grafico_->legend()->hide();
  serie_ = new QBarSeries;
  serie_->setLabelsVisible(true);
  serie_->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
  serie_->setLabelsPrecision(6);
  serie_->setLabelsFormat(QStringLiteral("@value"));
  grafico_->addSeries(serie_);
  eje_x_ = new QBarCategoryAxis;
  eje_y_ = new QValueAxis;
  eje_y_->setLabelFormat(QStringLiteral("%.6g"));  // 3.9996e+08, not 399960000.0
  grafico_->addAxis(eje_x_, Qt::AlignBottom);
  grafico_->addAxis(eje_y_, Qt::AlignLeft);
  serie_->attachAxis(eje_x_);
  serie_->attachAxis(eje_y_);
  vista_ = new QChartView(grafico_, this);
  vista_->setRenderHint(QPainter::Antialiasing);
  // A changed axis title or label moves its text: the whole view is drawn again, so no
  // piece of the old text is left behind.
  vista_->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  vista_->lower();
}

void GraficoBarras::resizeEvent(QResizeEvent*) {
  titulo_etiqueta_->setText(TituloVisible(titulo_, titulo_etiqueta_->font(), width() - 8));
  const int alto = titulo_etiqueta_->sizeHint().height() + 6;
  titulo_etiqueta_->setGeometry(0, 0, width(), alto);
  vista_->setGeometry(0, alto, width(), std::max(0, height() - alto));
}

void GraficoBarras::SetTitulo(const std::string& texto) {
  titulo_ = texto;
  resizeEvent(nullptr);  // another title may take another number of lines
}

void GraficoBarras::SetTituloEjeInferior(const std::string& texto) {
  eje_x_->setTitleText(ui::AUnicode(texto));
}
std::string GraficoBarras::TituloEjeInferior() const { return ui::AAnsi(eje_x_->titleText()); }

void GraficoBarras::SetBarras(std::vector<double> valores, std::vector<std::string> etiquetas) {
  valores_ = std::move(valores);
  etiquetas_ = std::move(etiquetas);
  etiquetas_.resize(valores_.size());
  serie_->clear();
  eje_x_->clear();
  if (valores_.empty()) return;
  // A value written across a narrow bar would run over its neighbours and past the
  // chart's edges: beside others, each stands upright on its bar's base, inside the plot.
  // A bar alone has the width of the chart, and its value stands over it.
  const bool varias = valores_.size() > 1;
  serie_->setLabelsAngle(varias ? -90 : 0);
  serie_->setLabelsPosition(varias ? QAbstractBarSeries::LabelsInsideBase
                                   : QAbstractBarSeries::LabelsOutsideEnd);
  eje_x_->setLabelsAngle(varias ? -90 : 0);
  auto* conjunto = new QBarSet(QString());
  conjunto->setLabelColor(palette().color(QPalette::WindowText));
  QStringList categorias;
  for (size_t i = 0; i < valores_.size(); ++i) {
    *conjunto << valores_[i];
    // Categories must differ: an unlabelled bar gets blanks of its own.
    QString c = ui::AUnicode(etiquetas_[i]);
    while (c.isEmpty() || categorias.contains(c)) c += QLatin1Char(' ');
    categorias << c;
  }
  serie_->append(conjunto);
  eje_x_->append(categorias);
}

void GraficoBarras::SetEjeIzquierdo(double minimo, double maximo) { eje_y_->setRange(minimo, maximo); }
double GraficoBarras::EjeIzquierdoMin() const { return eje_y_->min(); }
double GraficoBarras::EjeIzquierdoMax() const { return eje_y_->max(); }

QImage GraficoBarras::Imagen() {
  if (width() <= 0 || vista_->height() <= 0) return QImage();
  QImage imagen(width(), vista_->y() + vista_->height(), QImage::Format_RGB32);
  imagen.fill(palette().color(QPalette::Window));
  QPainter lienzo(&imagen);
  lienzo.drawPixmap(0, 0, titulo_etiqueta_->grab());
  lienzo.drawPixmap(vista_->pos(), vista_->grab());
  lienzo.end();
  return imagen;
}

void GraficoBarras::CopiaPortapapeles() { QApplication::clipboard()->setImage(Imagen()); }

// ---- Flat map of a surface ----------------------------------------------------------------
// Hours up, days across, each value a cell of its rainbow colour, with the axes' titles
// and ends.
class MapaSuperficie : public QWidget {
 public:
  explicit MapaSuperficie(const GraficoSuperficie* grafico, QWidget* padre)
      : QWidget(padre), grafico_(grafico) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter lienzo(this);
    const QFontMetrics medida(font());
    const int izquierda = medida.horizontalAdvance("0000") + medida.height() + 8;
    const int abajo = 2 * medida.height() + 8;
    const QRect zona(izquierda, 5, std::max(1, width() - izquierda - 10), std::max(1, height() - abajo - 5));
    lienzo.setPen(Qt::black);
    lienzo.drawRect(zona.adjusted(-1, -1, 0, 0));
    const auto& xs = grafico_->Xs();
    const auto& zs = grafico_->Zs();
    if (!xs.empty() && !zs.empty()) {
      double minimo = grafico_->Valor(0, 0), maximo = minimo;
      for (size_t j = 0; j < zs.size(); ++j)
        for (size_t i = 0; i < xs.size(); ++i) {
          minimo = std::min(minimo, grafico_->Valor(j, i));
          maximo = std::max(maximo, grafico_->Valor(j, i));
        }
      QImage celdas(static_cast<int>(xs.size()), static_cast<int>(zs.size()), QImage::Format_RGB32);
      for (size_t j = 0; j < zs.size(); ++j)
        for (size_t i = 0; i < xs.size(); ++i) {
          const double f = maximo > minimo ? (grafico_->Valor(j, i) - minimo) / (maximo - minimo) : 0;
          // Row 0 at the bottom, as the depth axis grows upwards here.
          celdas.setPixelColor(static_cast<int>(i), static_cast<int>(zs.size() - 1 - j), ColorArcoIris(f));
        }
      lienzo.drawImage(zona, celdas);
    }
    const EjeFijo& x = grafico_->EjeInferior();
    const EjeFijo& z = grafico_->EjeProfundidad();
    auto numero = [](double v) { return QString::number(v, 'f', 0); };
    const int base = zona.bottom() + medida.height() + 2;
    lienzo.drawText(zona.left(), base, numero(x.minimo));
    lienzo.drawText(zona.right() - medida.horizontalAdvance(numero(x.maximo)), base, numero(x.maximo));
    lienzo.drawText(zona.center().x() - medida.horizontalAdvance(ui::AUnicode(x.titulo)) / 2,
                    base + medida.height(), ui::AUnicode(x.titulo));
    const int margen = izquierda - medida.height() - 4;
    lienzo.drawText(QRect(medida.height() + 2, zona.bottom() - medida.height(), margen, medida.height()),
                    Qt::AlignRight, numero(z.minimo));
    lienzo.drawText(QRect(medida.height() + 2, zona.top(), margen, medida.height()), Qt::AlignRight,
                    numero(z.maximo));
    lienzo.save();
    lienzo.translate(medida.height(),
                     zona.center().y() + medida.horizontalAdvance(ui::AUnicode(z.titulo)) / 2);
    lienzo.rotate(-90);
    lienzo.drawText(0, 0, ui::AUnicode(z.titulo));
    lienzo.restore();
  }

 private:
  const GraficoSuperficie* grafico_;
};

// ---- Surface chart ----------------------------------------------------------------------

GraficoSuperficie::GraficoSuperficie(QWidget* padre) : QWidget(padre) {
  titulo_etiqueta_ = new QLabel(this);
  titulo_etiqueta_->setAlignment(Qt::AlignCenter);
  // A long title is cut to the chart's width: it never widens the chart.
  titulo_etiqueta_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  mapa_ = new MapaSuperficie(this, this);
  auto* caja = new QVBoxLayout(this);
  caja->setContentsMargins(0, 0, 0, 0);
  caja->setSpacing(2);
  caja->addWidget(titulo_etiqueta_);
  caja->addWidget(mapa_, 1);
}

GraficoSuperficie::~GraficoSuperficie() = default;

void GraficoSuperficie::SetTitulo(const std::string& texto) {
  titulo_ = texto;
  MuestraTitulo();
}

void GraficoSuperficie::MuestraTitulo() {
  titulo_etiqueta_->setText(TituloVisible(titulo_, titulo_etiqueta_->font(), width() - 8));
}

void GraficoSuperficie::SetLetraTitulo(int pixeles, bool negrita) {
  QFont letra = titulo_etiqueta_->font();
  letra.setPixelSize(pixeles);
  letra.setBold(negrita);
  titulo_etiqueta_->setFont(letra);
  MuestraTitulo();
}

void GraficoSuperficie::SetEjes(const EjeFijo& inferior, const EjeFijo& profundidad) {
  inferior_ = inferior;
  profundidad_ = profundidad;
  ColocaEjes();
  mapa_->update();
}

void GraficoSuperficie::SetCamara(double rotacion, double elevacion, double zoom) {
  rotacion_ = rotacion;
  elevacion_ = elevacion;
  zoom_ = zoom;
  if (!superficie_) return;
  superficie_->scene()->activeCamera()->setCameraPosition(
      static_cast<float>(rotacion_), static_cast<float>(std::clamp(elevacion_, -90.0, 90.0)),
      static_cast<float>(zoom_));
}

void GraficoSuperficie::SetEjeVertical(double minimo, double maximo) {
  eje_vertical_fijo_ = true;
  vertical_min_ = minimo;
  vertical_max_ = maximo;
  ColocaEjes();
}

int GraficoSuperficie::SegmentosEjeInferior() const {
  return superficie_ ? superficie_->axisX()->segmentCount() : 0;
}

int GraficoSuperficie::SegmentosEjeProfundidad() const {
  return superficie_ ? superficie_->axisZ()->segmentCount() : 0;
}

double GraficoSuperficie::TamanoLetraEjes() const {
  return superficie_ ? superficie_->activeTheme()->font().pointSizeF() : 0;
}

void GraficoSuperficie::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  MuestraTitulo();
  ColocaEjes();
}

void GraficoSuperficie::SetMargenInferior(int pixeles) { layout()->setContentsMargins(0, 0, 0, pixeles); }

double GraficoSuperficie::Valor(size_t fila, size_t columna) const {
  if (fila >= y_.size() || columna >= y_[fila].size()) return 0;
  return y_[fila][columna];
}

void GraficoSuperficie::SetValores(std::vector<double> xs, std::vector<double> zs,
                                   std::vector<std::vector<double>> y) {
  xs_ = std::move(xs);
  zs_ = std::move(zs);
  y_ = std::move(y);
  if (!superficie_ && !xs_.empty() && plataforma_gl::HayOpenGL()) CreaSuperficie();
  VuelcaSerie();
  mapa_->update();
}

void GraficoSuperficie::CreaSuperficie() {
  superficie_ = new Q3DSurface;
  superficie_->activeTheme()->setType(Q3DTheme::ThemeQt);
  superficie_->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
  serie_ = new QSurface3DSeries;
  serie_->setDrawMode(QSurface3DSeries::DrawSurface);
  serie_->setFlatShadingEnabled(true);
  serie_->setBaseGradient(GradienteArcoIris());
  serie_->setColorStyle(Q3DTheme::ColorStyleRangeGradient);
  superficie_->addSeries(serie_);
  // Both horizontal axes as long: hours and days read alike.
  superficie_->setHorizontalAspectRatio(1.0f);
  contenedor_ = QWidget::createWindowContainer(superficie_, this);
  contenedor_->setMinimumSize(10, 10);
  static_cast<QVBoxLayout*>(layout())->addWidget(contenedor_, 1);
  mapa_->hide();
  ColocaEjes();
  SetCamara(rotacion_, elevacion_, zoom_);
}

void GraficoSuperficie::ColocaEjes() {
  if (!superficie_) return;
  // The 3D scene scales its labels with the chart: a small chart gets larger letters,
  // and fewer of them, so that they stay readable.
  const int lado = std::max(1, std::min(width(), height()));
  const bool pequena = lado < 450;
  QFont letra = superficie_->activeTheme()->font();
  letra.setPointSizeF(std::clamp(60.0 * 600.0 / lado, 60.0, 150.0));
  superficie_->activeTheme()->setFont(letra);
  auto coloca = [pequena](QValue3DAxis* eje, const EjeFijo& fijo) {
    eje->setTitle(ui::AUnicode(fijo.titulo));
    eje->setTitleVisible(true);
    eje->setRange(static_cast<float>(fijo.minimo), static_cast<float>(fijo.maximo));
    int segmentos = Segmentos(fijo);
    // A whole number of the axis's own segments in each, at most four.
    if (pequena)
      for (int k = 1; k <= segmentos; ++k)
        if (segmentos % k == 0 && segmentos / k <= 4) {
          segmentos /= k;
          break;
        }
    eje->setSegmentCount(segmentos);
    eje->setLabelFormat("%.0f");
  };
  coloca(superficie_->axisX(), inferior_);
  coloca(superficie_->axisZ(), profundidad_);
  if (eje_vertical_fijo_) {
    superficie_->axisY()->setRange(static_cast<float>(vertical_min_), static_cast<float>(vertical_max_));
    superficie_->axisY()->setAutoAdjustRange(false);
  }
}

void GraficoSuperficie::VuelcaSerie() {
  if (!serie_) return;
  auto* filas = new QSurfaceDataArray;
  filas->reserve(static_cast<qsizetype>(zs_.size()));
  for (size_t j = 0; j < zs_.size(); ++j) {
    auto* fila = new QSurfaceDataRow(static_cast<qsizetype>(xs_.size()));
    for (size_t i = 0; i < xs_.size(); ++i)
      (*fila)[static_cast<qsizetype>(i)].setPosition(
          QVector3D(static_cast<float>(xs_[i]), static_cast<float>(Valor(j, i)), static_cast<float>(zs_[j])));
    filas->append(fila);
  }
  serie_->dataProxy()->resetArray(filas);
}

QImage GraficoSuperficie::Imagen() {
  if (superficie_ && contenedor_) return superficie_->renderToImage(0, contenedor_->size());
  return grab().toImage();
}

void GraficoSuperficie::CopiaPortapapeles() { QApplication::clipboard()->setImage(Imagen()); }

}  // namespace plataforma::chart
