// The element panel beside the property grid: for the cell last clicked, the help text
// and picture of the property, a wall composition's layers drawn to scale, an opening
// composition, a schedule's year as charts, a polygon's vertices and definition, or the
// hot-water system's picture.
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

#include "Cabecera.h"
#include "U_bd.h"
#include "U_graf.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_DATOSHU.h"
#include "XML_GEOMETRIA.h"
#include "XML_HORARIOS.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"
#include "chart/graficos.h"
#include "ui/texto.h"

using namespace plataforma::ui;
using plataforma::chart::EjeFijo;
using plataforma::chart::GraficoLineas;
using plataforma::chart::GraficoSuperficie;

namespace {

constexpr double PI = 3.141592653589793;
constexpr int ALTO_CAPAS = 74;

// A picture of the program folder; a null pixmap when it cannot be read.
QPixmap Dibujo(const std::string& ruta) {
  QPixmap p;
  if (ExisteFichero(ruta)) p.load(AUnicode(plataforma::RutaLocal(ruta)));
  return p;
}

}  // namespace

void TF_VORLANT::CreaPanelElemento() {
  // The year chart of the panel: the surface of its schedule.
  ChartDistri->SetTitulo("Demanda horaria");
  ChartDistri->SetEjes(EjeFijo{"dia", 1, 365, 1}, EjeFijo{"hora", 0, 23, 1});
  ChartDistri->SetCamara(-20, 30, 80);
  // The polygon panel's "Editar" has nothing to open: its vertices are edited in place.
  Button7->hide();
  // The buttons on show close up to the left.
  const int hueco = B_ADD_VERTEX->x() - Button7->x();
  B_ADD_VERTEX->move(B_ADD_VERTEX->x() - hueco, B_ADD_VERTEX->y());
  B_DEL_VERTEX->move(B_DEL_VERTEX->x() - hueco, B_DEL_VERTEX->y());
}

void TF_VORLANT::MuestraElemento() {
  if (!rejilla_activa) return;
  P_HELP_EDITOR->hide();
  I_HELP->hide();
  M_HELP->clear();
  for (QWidget* w :
       std::initializer_list<QWidget*>{P_HELP_COMPO_CERR, P_HELP_COMPO_HUECO, P_HELP_DISTRI, P_POLIGONO})
    w->hide();

  XML_BASE* e = ElementoCeldaSeleccionada(rejilla_activa, proyecto);
  XML_VBLE* v = VariableCeldaSeleccionada(rejilla_activa, proyecto);
  if (e && v) {
    if (e->tipo == "CERRAMIENTO" && v->name == "composicion") {
      P_HELP_COMPO_CERR->show();
      auto* compo = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(v->referencia());
      SG_MAT_COMPO_CERR->setVisible(compo != nullptr);
      I_COMPO->setVisible(compo != nullptr);
      if (compo) {
        std::vector<XML_BASE*> capas;
        for (XML_CAPAMATERIAL* c : compo->capas)
          if (c) capas.push_back(c);
        LlenaRejilla(SG_MAT_COMPO_CERR, capas, false);
        AjustaRejilla(SG_MAT_COMPO_CERR, true, false);
        // Showing never changes the element: the id is the one it holds.
        id_composicion_cerramiento = compo->hash;
        DibujaCapas(I_COMPO, compo->subtipo, compo);
      }
    } else if (e->tipo == "HUECO" && v->name == "composicion") {
      P_HELP_COMPO_HUECO->show();
      auto* compo = dynamic_cast<XML_COMPOSICION_HUECO*>(v->referencia());
      SG_COMPO_HUECO->setVisible(compo != nullptr);
      if (compo) {
        LlenaRejilla(SG_COMPO_HUECO, {compo}, true);
        AjustaRejilla(SG_COMPO_HUECO, true, true);
        id_composicion_hueco = compo->hash;
      }
    } else if (v->tipo == "DISTRIBUCION") {
      P_HELP_DISTRI->show();
      GraficaDistribucionSuperficie(dynamic_cast<XML_DISTRIBUCION*>(v->referencia()), ChartDistri);
    } else if (v->tipo == "POLYGON") {
      P_POLIGONO->show();
      P_DEFPOLI->show();
      LlenaRejillaVertices(dynamic_cast<XML_POLYGON*>(v->referencia()));
    } else if (e->tipo == "SOMBRA") {
      if (auto* s = dynamic_cast<XML_SOMBRA*>(e); s && s->ref_poligono) LlenaRejillaVertices(s->ref_poligono);
      P_POLIGONO->show();
      P_DEFPOLI->show();
    } else if (e->tipo == "SISTEMA_ACS") {
      P_HELP_EDITOR->show();
      M_HELP->appendPlainText(
          QString::fromUtf8("Sistema de acumulador con resistencia eléctrica o sistema de caldera."));
      const auto* acs = dynamic_cast<XML_SIST_ACS*>(e);
      const bool acumulador = acs && acs->tipoSistema == "Acumulador_electrico";
      const std::string imagen = RutaEnPrograma(
          dir_programa, acumulador ? "database/imagenes/acumulador.jpg" : "database/imagenes/caldera.jpg");
      if (ExisteFichero(imagen) && I_HELP->Carga(imagen)) I_HELP->show();
    } else {
      MuestraAyuda(e, v);
    }
  }
  // The grid takes back the room of a panel just hidden, also when no cell is chosen.
  FormResize();
  update();
}

void TF_VORLANT::MuestraAyuda(const XML_BASE* e, const XML_VBLE* v) {
  const std::string texto = ayuda.buscar_ayuda(e->tipo, v->name, "ayuda");
  std::string imagen = ayuda.buscar_ayuda(e->tipo, v->name, v->valor_a_texto());
  if (imagen.empty()) imagen = ayuda.buscar_ayuda(e->tipo, v->name, "defecto");
  if (texto.empty() && imagen.empty()) return;
  P_HELP_EDITOR->show();
  M_HELP->appendPlainText(AUnicode(Utf8AAnsi(texto)));
  if (!imagen.empty()) {
    const std::string ruta = RutaEnPrograma(dir_programa, Utf8AAnsi(imagen));
    if (ExisteFichero(ruta) && I_HELP->Carga(ruta)) I_HELP->show();
  }
}

// ---- Layers of a wall composition --------------------------------------------------------

void TF_VORLANT::DibujaCapas(Imagen* imagen, const std::string& subtipo, XML_COMPOSICION_CERRAMIENTO* compo) {
  if (!imagen) return;
  const std::string materiales = "database/Materiales/";
  // Each piece at its width and height, left to right.
  std::vector<std::pair<QPixmap, QSize>> piezas;
  if (subtipo == "Muro_Terreno") {
    const QPixmap terreno = Dibujo(RutaEnPrograma(dir_programa, materiales + "TerrenoPared.bmp"));
    if (!terreno.isNull()) piezas.emplace_back(terreno, terreno.size());
  }
  const QPixmap sin_dibujo = Dibujo(RutaEnPrograma(dir_programa, materiales + "CapaSinDibujo.bmp"));
  if (compo) {
    for (const XML_CAPAMATERIAL* capa : compo->capas) {
      if (!capa) continue;
      QPixmap dibujo;
      if (!capa->IMAGE.empty() && capa->IMAGE != " ")
        dibujo = Dibujo(RutaEnPrograma(dir_programa, materiales + capa->IMAGE));
      if (dibujo.isNull()) dibujo = sin_dibujo;
      // Two pixels a centimetre.
      const int ancho = static_cast<int>(std::floor(capa->THICKNESS * 100 * 2 + 0.004));
      piezas.emplace_back(dibujo, QSize(std::max(0, ancho), dibujo.isNull() ? ALTO_CAPAS : dibujo.height()));
    }
  }
  int ancho = 0;
  for (const auto& p : piezas) ancho += p.second.width();
  QPixmap resultado(std::max(1, ancho), ALTO_CAPAS);
  resultado.fill(Qt::white);
  const QPixmap fondo = Dibujo(RutaEnPrograma(dir_programa, materiales + "vacio.bmp"));
  QPainter lienzo(&resultado);
  if (!fondo.isNull()) lienzo.drawPixmap(0, 0, fondo);
  int x = 0;
  for (const auto& [dibujo, tamano] : piezas) {
    const QRect zona(QPoint(x, 0), tamano);
    // A picture that could not be read at all is drawn as a hatched strip.
    if (dibujo.isNull()) {
      lienzo.fillRect(zona, QBrush(Qt::lightGray, Qt::BDiagPattern));
      lienzo.setPen(Qt::gray);
      lienzo.drawRect(zona.adjusted(0, 0, -1, -1));
    } else {
      lienzo.drawPixmap(zona, dibujo);
    }
    x += tamano.width();
  }
  lienzo.end();
  if (ancho == 0) resultado = QPixmap();
  imagen->setPixmap(resultado);
  imagen->resize(ancho, ALTO_CAPAS);
  imagen->update();
}

// ---- Vertices of a polygon ----------------------------------------------------------------

void TF_VORLANT::LlenaRejillaVertices(XML_POLYGON* poligono) {
  SG_VERTEX->ClearCells();
  SG_VERTEX->SetRowCount(1);
  for (int f = 0; f < 7; ++f) SG_PROP_POLI->SetCell(1, f, "");
  if (!poligono) return;
  const auto& v = poligono->vertices;
  const int n = static_cast<int>(v.size());
  SG_VERTEX->SetColCount(4);
  SG_VERTEX->SetRowCount(1 + n);
  SG_VERTEX->SetFixedRows(n > 0 ? 1 : 0);
  SG_VERTEX->SetFixedCols(1);
  const char* cabecera[] = {"", "X", "Y", "Z"};
  for (int c = 0; c < 4; ++c) SG_VERTEX->SetCell(c, 0, cabecera[c]);
  for (int k = 1; k <= n; ++k) {
    const XML_PUNTO& p = *v[static_cast<size_t>(k - 1)];
    SG_VERTEX->SetCell(0, k, Utf8AAnsi("Vértice_") + FormateaEntero(k));
    SG_VERTEX->SetCell(1, k, FormateaReal2(p.x));
    SG_VERTEX->SetCell(2, k, FormateaReal2(p.y));
    SG_VERTEX->SetCell(3, k, FormateaReal2(p.z));
  }

  const std::string rotulos[] = {"Azimut", Utf8AAnsi("Inclinación"), "X", "Y", "Z", "Longitud", "Altura"};
  for (int f = 0; f < 7; ++f) SG_PROP_POLI->SetCell(0, f, rotulos[f]);
  double azimut, inclinacion, longitud = 0, altura = 0;
  if (n > 3) {
    longitud = XML_VERTEX::distancia(*v[0], *v[1]);
    altura = XML_VERTEX::distancia(*v[1], *v[2]);
    const XML_VERTEX base(v[1]->x - v[0]->x, v[1]->y - v[0]->y, v[1]->z - v[0]->z);
    azimut = AnguloEntre(base, XML_VERTEX(1, 0, 0));
    const double a = (azimut + 90) * PI / 180;
    const XML_VERTEX lado(v[2]->x - v[1]->x, v[2]->y - v[1]->y, v[2]->z - v[1]->z);
    inclinacion = AnguloEntre(XML_VERTEX(std::cos(a), std::sin(a), 0), lado);
  } else {
    azimut = poligono->azimut_norte();
    inclinacion = poligono->inclinacion();
  }
  const double x = n > 0 ? v[0]->x : 0, y = n > 0 ? v[0]->y : 0, z = n > 0 ? v[0]->z : 0;
  const double valores[] = {azimut, inclinacion, x, y, z, longitud, altura};
  for (int f = 0; f < 7; ++f) SG_PROP_POLI->SetCell(1, f, FormateaReal2(valores[f]));
}

// ---- Charts of a schedule ---------------------------------------------------------------------

void TF_VORLANT::GraficaDistribucionSuperficie(XML_DISTRIBUCION* distribucion, GraficoSuperficie* grafico) {
  if (!distribucion || !grafico) return;
  grafico->SetTitulo(distribucion->name);
  std::vector<double> dias(XML_DISTRIBUCION::DIAS), horas(24);
  for (int d = 0; d < XML_DISTRIBUCION::DIAS; ++d) dias[static_cast<size_t>(d)] = d + 1;
  for (int h = 0; h < 24; ++h) horas[static_cast<size_t>(h)] = h;
  std::vector<std::vector<double>> valores(24, std::vector<double>(XML_DISTRIBUCION::DIAS, 0.0));
  for (int d = 0; d < XML_DISTRIBUCION::DIAS; ++d) {
    const XML_DIA_TIPO* dia = distribucion->dias[static_cast<size_t>(d)];
    if (!dia) continue;
    for (int h = 0; h < 24; ++h)
      valores[static_cast<size_t>(h)][static_cast<size_t>(d)] = dia->valores[static_cast<size_t>(h)];
  }
  grafico->SetValores(std::move(dias), std::move(horas), std::move(valores));
}

void TF_VORLANT::GraficaDistribucionLinea(XML_DISTRIBUCION* distribucion, GraficoLineas* grafico) {
  if (!distribucion || !grafico) return;
  grafico->SetTitulo(distribucion->name);
  std::vector<QPointF> puntos;
  puntos.reserve(XML_DISTRIBUCION::HORAS);
  double minimo = 0, maximo = 0;
  for (int t = 0; t < XML_DISTRIBUCION::HORAS; ++t) {
    const double valor = distribucion->valor_hora(t);
    puntos.emplace_back(t, valor);
    minimo = std::min(minimo, valor);
    maximo = std::max(maximo, valor);
  }
  grafico->SetPuntos(std::move(puntos));
  double abajo = minimo < 0 ? minimo * 1.1 : minimo * 0.9;
  double arriba = maximo < 0 ? maximo * 0.9 : maximo * 1.1;
  if (arriba - abajo < 0.005) {
    arriba += 0.005;
    abajo -= 0.005;
  }
  grafico->SetEjeIzquierdo(abajo, arriba);
  grafico->update();
}

void TF_VORLANT::B_DISTRIVIEWClick() {
  XML_BASE* e = ElementoCeldaSeleccionada(rejilla_activa, proyecto);
  XML_VBLE* v = VariableCeldaSeleccionada(rejilla_activa, proyecto);
  if (!e || !v || v->tipo != "DISTRIBUCION" || !F_DB) return;
  CB_VISTA3D->SetChecked(false);
  F_DB->mostrar_bd(v);
}

void TF_VORLANT::Button10Click() {
  const XML_BASE* e = ElementoCeldaSeleccionada(rejilla_activa, proyecto);
  const XML_VBLE* v = VariableCeldaSeleccionada(rejilla_activa, proyecto);
  if (!e || !v || v->tipo != "DISTRIBUCION" || !U_GRAFICA) return;
  auto* distribucion = dynamic_cast<XML_DISTRIBUCION*>(v->referencia());
  GraficaDistribucionSuperficie(distribucion, U_GRAFICA->C_3D);
  GraficaDistribucionLinea(distribucion, U_GRAFICA->C_2D);
  U_GRAFICA->FormResize();
  U_GRAFICA->show();
  U_GRAFICA->raise();
}
