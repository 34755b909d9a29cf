#include "U_eplusresults.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include "Utiles.h"
#include "graficas_resultados.h"
#include "os/files.h"
#include "ui/dialogos.h"
#include "ui/progreso.h"
#include "ui/texto.h"

using plataforma::chart::GraficoBarras;
using plataforma::chart::GraficoLineas;
using plataforma::chart::GraficoSuperficie;
using plataforma::ui::CasillaVerificacion;
using plataforma::ui::ListaDesplegable;

namespace {

const char* const PISTA_COPIAR = "Pone el contenido del gráfico en el portapapeles";

QPushButton* BotonCopiar(QWidget* padre, const char* nombre) {
  auto* b = new QPushButton(QStringLiteral("Copiar"), padre);
  b->setObjectName(nombre);
  b->setToolTip(QString::fromUtf8(PISTA_COPIAR));
  b->adjustSize();
  return b;
}

CasillaVerificacion* Casilla(QWidget* padre, const char* nombre, const char* texto) {
  auto* c = new CasillaVerificacion(Utf8AAnsi(texto), padre);
  c->setObjectName(nombre);
  c->adjustSize();
  return c;
}

// Room under the surface for its "Copiar" and its check box.
constexpr int BANDA_CONTROLES = 34;

}  // namespace

TF_EPLUSRES::TF_EPLUSRES(QWidget* Owner) : QWidget(Owner, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("F_EPLUSRES");
  setWindowTitle(QStringLiteral("Resultados EnergyPlus"));
  resize(900, 650);

  CB_VBLES = new ListaDesplegable(this);
  CB_VBLES->setObjectName("CB_VBLES");
  CB_VBLES->setPlaceholderText(QStringLiteral("Variables"));

  Chart3D = new GraficoSuperficie(this);
  Chart3D->setObjectName("Chart3D");
  Chart3D->SetTitulo("Demanda horaria");
  Chart3D->SetLetraTitulo(13, true);
  // Every hour its label: the day's 24 hours in 23 steps of one.
  Chart3D->SetEjes({"dia", 1, 365, 1}, {"hora", 1, 24, 1});
  Chart3D->SetCamara(-16, 23, 100);
  Chart3D->SetMargenInferior(BANDA_CONTROLES);
  CB_CHART2D = Casilla(Chart3D, "CB_CHART2D", "Vista en 2D");
  BitBtn2 = BotonCopiar(Chart3D, "BitBtn2");

  Chart2D = new GraficoBarras(this);
  Chart2D->setObjectName("Chart2D");
  Chart2D->SetTitulo("Vbles");
  Chart2D->SetTituloEjeInferior("mes");
  CB_J2KWH = Casilla(Chart2D, "CB_J2KWH", "Pasar a kWh");
  BitBtn1 = BotonCopiar(Chart2D, "BitBtn1");

  ChartHorario = new GraficoLineas(this);
  ChartHorario->setObjectName("ChartHorario");
  ChartHorario->SetTitulo("Vbles");
  ChartHorario->SetTituloEjeInferior("hora");
  CB_CHART3D = Casilla(ChartHorario, "CB_CHART3D", "Vista en 3D");
  BitBtn6 = BotonCopiar(ChartHorario, "BitBtn6");

  // Until a variable is drawn, the (empty) bars.
  Chart3D->hide();
  ChartHorario->hide();
  Conecta();
  FormResize();
}

void TF_EPLUSRES::Conecta() {
  CB_VBLES->OnChange = [this] { CB_VBLESChange(); };
  CB_J2KWH->OnClick = [this] { CB_J2KWHClick(); };
  CB_CHART2D->OnClick = [this] { CB_CHART2DClick(); };
  CB_CHART3D->OnClick = [this] { CB_CHART3DClick(); };
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
}

void TF_EPLUSRES::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FormResize();
}

void TF_EPLUSRES::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TF_EPLUSRES::FormResize() {
  CB_VBLES->setGeometry(0, 0, std::max(0, width() - 30), CB_VBLES->sizeHint().height());
  const int arriba = CB_VBLES->y() + CB_VBLES->height() + 10;
  const QRect area(0, arriba, CB_VBLES->width(), std::max(0, height() - 50 - arriba));
  for (QWidget* grafica : std::initializer_list<QWidget*>{Chart3D, Chart2D, ChartHorario})
    grafica->setGeometry(area);
  // Each chart's "Copiar" at its bottom left corner, its check box beside it.
  auto coloca = [&](QPushButton* boton, QWidget* casilla) {
    boton->move(0, area.height() - boton->height());
    casilla->move(boton->width() + 10, boton->y() + (boton->height() - casilla->height()) / 2);
    boton->raise();
    casilla->raise();
  };
  coloca(BitBtn2, CB_CHART2D);
  coloca(BitBtn1, CB_J2KWH);
  coloca(BitBtn6, CB_CHART3D);
}

// ---- Loading and listing ---------------------------------------------------------------

void TF_EPLUSRES::cargar_csv(const std::string& ruta) {
  // A missing file leaves everything as it was (the caller tells the user).
  if (ruta.empty() || !ExisteFichero(ruta)) return;
  plataforma::Resultado leido;
  plataforma::ui::EjecutaConProgreso(Utf8AAnsi("Leyendo los resultados de EnergyPlus..."),
                                     [&] { leido = documento.cargar(ruta); });
  // A file that cannot be read leaves no columns: it has no data to show either. One the
  // reader refuses for a reason (UTF-16, a zero byte, too large) says why; one without a
  // variable to offer (the time column alone, unnamed columns) has no data.
  if (leido && !FiltraVariables(documento, "").nombres.empty()) {
    rellenar_variables("");
    if (const std::string aviso = documento.aviso_filas_cortas(); !aviso.empty())
      plataforma::ui::Mensaje(aviso, "Aviso");
  } else if (!leido && leido.mensaje != "Cannot open file.") {
    plataforma::ui::Mensaje(leido.mensaje, "Aviso");
  } else {
    plataforma::ui::Mensaje("No existen datos en el archivo", "Aviso");
  }
}

void TF_EPLUSRES::rellenar_variables(const std::string& filtro) {
  ListaVariables lista = FiltraVariables(documento, filtro);
  // The list shows each name as a title shows it; the item picks the name it stands for.
  QStringList textos;
  textos.reserve(static_cast<qsizetype>(lista.nombres.size()));
  for (const std::string& n : lista.nombres) textos << plataforma::ui::AUnicode(TituloDeColumna(n));
  nombres_lista_ = std::move(lista.nombres);
  CB_VBLES->ClearItems();
  CB_VBLES->addItems(textos);
  CB_VBLES->SetItemIndex(lista.elegida);
  CB_VBLESChange();
}

// ---- Drawing ---------------------------------------------------------------------------

void TF_EPLUSRES::CB_VBLESChange() {
  const int i = CB_VBLES->ItemIndex();
  const std::string nombre =
      i >= 0 && static_cast<size_t>(i) < nombres_lista_.size() ? nombres_lista_[static_cast<size_t>(i)] : "";
  const CSV_VBLE variable = documento.obtener_variable(nombre);
  if (TipoDeVariable(nombre) == TipoVariable::Horaria) {
    Chart2D->hide();
    ChartHorario->setVisible(CB_CHART2D->Checked());
    Chart3D->setVisible(!CB_CHART2D->Checked());
    // Placed by the CSV's own times: the run period's days on their dates.
    const std::vector<FechaCsv> fechas = FechasDeColumna(documento, variable);
    DibujaSuperficie(ModeloSuperficie(variable.nombre, variable.valores, fechas));
    DibujaLinea(ModeloLinea(variable.nombre, variable.valores, fechas));
  } else {
    Chart3D->hide();
    ChartHorario->hide();
    Chart2D->show();
    // Only an energy is passed to kWh: the box of any other variable does nothing, and
    // says why.
    const bool energia = EsEnergia(variable.nombre);
    CB_J2KWH->setEnabled(energia);
    CB_J2KWH->setToolTip(energia ? QString() : QString::fromUtf8("Solo las energías (en J) se pasan a kWh"));
    DibujaBarras(ModeloBarras(variable.nombre, variable.valores, CB_J2KWH->Checked(),
                              FechasDeColumna(documento, variable)));
  }
}

void TF_EPLUSRES::grafica_horaria_3d(const std::string& nombre, std::vector<double> valores) {
  DibujaSuperficie(ModeloSuperficie(nombre, valores));
}

void TF_EPLUSRES::DibujaSuperficie(const ModeloGrafica& m) {
  Chart3D->SetTitulo(m.titulo);
  Chart3D->SetEjes({"dia", 1, static_cast<double>(m.dias_ano), 1}, {"hora", 1, 24, 1});
  // Day after day, 24 hours each: the whole days make the grid (a surface has no ragged
  // edge; the line shows the hours of a last day cut short).
  const size_t dias = m.puntos.size() / 24;
  std::vector<double> xs(dias), zs(24);
  std::vector<std::vector<double>> y(24, std::vector<double>(dias));
  for (size_t h = 0; h < 24; ++h) zs[h] = static_cast<double>(h + 1);
  for (size_t d = 0; d < dias; ++d) {
    xs[d] = m.puntos[d * 24].x;
    for (size_t h = 0; h < 24; ++h) y[h][d] = m.puntos[d * 24 + h].y;
  }
  Chart3D->SetValores(std::move(xs), dias ? std::move(zs) : std::vector<double>(), std::move(y));
  Chart3D->SetEjeVertical(m.eje_y.minimo, m.eje_y.maximo);
}

void TF_EPLUSRES::grafica_horaria(const std::string& nombre, std::vector<double> valores) {
  DibujaLinea(ModeloLinea(nombre, valores));
}

void TF_EPLUSRES::DibujaLinea(const ModeloGrafica& m) {
  ChartHorario->SetTitulo(m.titulo);
  std::vector<QPointF> puntos;
  puntos.reserve(m.puntos.size());
  for (const PuntoGrafica& p : m.puntos) puntos.emplace_back(p.x, p.y);
  ChartHorario->SetPuntos(std::move(puntos));
  ChartHorario->SetEjeIzquierdo(m.eje_y.minimo, m.eje_y.maximo);
}

void TF_EPLUSRES::grafica_mensual(const std::string& nombre, std::vector<double> valores) {
  DibujaBarras(ModeloBarras(nombre, valores, CB_J2KWH->Checked()));
}

void TF_EPLUSRES::DibujaBarras(const ModeloGrafica& m) {
  Chart2D->SetTitulo(m.titulo);
  std::vector<double> alturas;
  std::vector<std::string> etiquetas;
  for (const PuntoGrafica& p : m.puntos) {
    alturas.push_back(p.y);
    etiquetas.push_back(p.etiqueta);
  }
  Chart2D->SetBarras(std::move(alturas), std::move(etiquetas));
  if (!m.titulo_x.empty()) Chart2D->SetTituloEjeInferior(m.titulo_x);
  Chart2D->SetEjeIzquierdo(m.eje_y.minimo, m.eje_y.maximo);
}

// ---- Check boxes and buttons -----------------------------------------------------------

void TF_EPLUSRES::Marca(CasillaVerificacion* casilla, bool marcada) {
  const QSignalBlocker sin_avisos(casilla);
  casilla->setChecked(marcada);
}

void TF_EPLUSRES::CB_J2KWHClick() { CB_VBLESChange(); }

void TF_EPLUSRES::CB_CHART2DClick() {
  Marca(CB_CHART3D, false);
  CB_VBLESChange();
}

void TF_EPLUSRES::CB_CHART3DClick() {
  Marca(CB_CHART2D, false);
  CB_VBLESChange();
}

void TF_EPLUSRES::BitBtn2Click() { Chart3D->CopiaPortapapeles(); }
void TF_EPLUSRES::BitBtn1Click() { Chart2D->CopiaPortapapeles(); }
void TF_EPLUSRES::BitBtn6Click() { ChartHorario->CopiaPortapapeles(); }
