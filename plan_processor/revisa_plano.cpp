#include "revisa_plano.h"
#include "contexto_ejecucion.h"

#include "colectores.h"
#include "edificio.h"
#include "polilinea_dxf.h"

#include "os/texto.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"
#include "dxf/sections/dxfSection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Handle(dxfModel* plano, dxfEntity* e) {
  const char* h = plano->handleOfElement(e);
  return h && *h ? h : "(sin handle)";
}

std::string Area(double a) { return plataforma::FormateaReal2(a); }

// The value of $INSUNITS, or -1 when the header has none.
int Unidades(dxfModel* plano) {
  auto* cabecera = static_cast<dxfHeaderSection*>(plano->sectionByName("HEADER"));
  if (!cabecera || !cabecera->isOfType(dxfHeaderSectionType)) return -1;
  int codigos[2];
  dxfRecordValue valores[2];
  if (cabecera->getVariable("$INSUNITS", codigos, valores, 2) < 1 || codigos[0] != 70) return -1;
  return valores[0].i16;
}

// Signed area that the arcs of an outline add to its straight edges: the circular
// segment of every edge with a bulge, on the side the bulge says.
double AreaDeArcos(dxfLWPolyline* l) {
  const double* b = l->getBulges();
  const double* x = l->getXCoords();
  const double* y = l->getYCoords();
  const int n = l->getNumVertices();
  if (!b || !x || !y) return 0;
  double suma = 0;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(b[i]) || std::fabs(b[i]) < 1e-9) continue;
    const int j = (i + 1) % n;
    const double cuerda = std::hypot(x[j] - x[i], y[j] - y[i]);
    if (cuerda == 0) continue;
    const double angulo = 4 * std::atan(std::fabs(b[i]));  // the arc's included angle
    const double radio = cuerda / (2 * std::sin(angulo / 2));
    suma += std::copysign(radio * radio / 2 * (angulo - std::sin(angulo)), b[i]);
  }
  return suma;
}

bool TieneArcos(dxfLWPolyline* l) {
  const double* b = l->getBulges();
  for (int i = 0; b && i < l->getNumVertices(); ++i)
    if (std::isfinite(b[i]) && std::fabs(b[i]) >= 1e-9) return true;
  return false;
}

struct TRAMO {
  double x0, y0, x1, y1;
  double xmin() const { return std::min(x0, x1); }
  double xmax() const { return std::max(x0, x1); }
};

double Cruz(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Whether two segments meet other than end to end: a crossing, an end of one inside the
// other, or an overlap of some length along one line. Meeting at their ends is not
// counted (the neighbouring edges of an outline do that).
bool SeCortan(const TRAMO& a, const TRAMO& b) {
  const double dax = a.x1 - a.x0, day = a.y1 - a.y0, dbx = b.x1 - b.x0, dby = b.y1 - b.y0;
  const double d = Cruz(dax, day, dbx, dby);
  const double escala = std::max({std::fabs(dax), std::fabs(day), std::fabs(dbx), std::fabs(dby), 1e-12});
  if (std::fabs(d) > 1e-12 * escala * escala) {
    const double t = Cruz(b.x0 - a.x0, b.y0 - a.y0, dbx, dby) / d;
    const double u = Cruz(b.x0 - a.x0, b.y0 - a.y0, dax, day) / d;
    // A crossing, or an end of one lying inside the other.
    const double e = 1e-9;
    const bool dentroA = t > e && t<1 - e, dentroB = u> e && u < 1 - e;
    return (dentroA && u >= -e && u <= 1 + e) || (dentroB && t >= -e && t <= 1 + e);
  }
  // Parallel: along one line, and overlapping by more than a millimetre?
  const double largo = std::hypot(dax, day);
  if (largo == 0 || std::fabs(Cruz(dax, day, b.x0 - a.x0, b.y0 - a.y0)) / largo > 1e-6) return false;
  const double s0 = ((b.x0 - a.x0) * dax + (b.y0 - a.y0) * day) / largo;
  const double s1 = ((b.x1 - a.x0) * dax + (b.y1 - a.y0) * day) / largo;
  return std::min(largo, std::max(s0, s1)) - std::max(0.0, std::min(s0, s1)) > 1e-3;
}

// Pairs of segments that meet, found by a sweep along x. `vecinos` says which pairs
// may touch without counting (the adjacent edges of one outline).
template <class VECINOS>
void Cortes(const std::vector<TRAMO>& tramos, VECINOS vecinos, std::vector<std::pair<size_t, size_t>>& pares,
            size_t maximo) {
  std::vector<size_t> orden(tramos.size());
  for (size_t i = 0; i < orden.size(); ++i) orden[i] = i;
  std::sort(orden.begin(), orden.end(),
            [&](size_t a, size_t b) { return tramos[a].xmin() < tramos[b].xmin(); });
  for (size_t k = 0; k < orden.size() && pares.size() < maximo; ++k) {
    const TRAMO& a = tramos[orden[k]];
    for (size_t m = k + 1; m < orden.size() && tramos[orden[m]].xmin() <= a.xmax() + 1e-9; ++m) {
      const size_t i = std::min(orden[k], orden[m]), j = std::max(orden[k], orden[m]);
      const TRAMO& b = tramos[orden[m]];
      if (std::min(a.y0, a.y1) > std::max(b.y0, b.y1) + 1e-9 ||
          std::min(b.y0, b.y1) > std::max(a.y0, a.y1) + 1e-9)
        continue;
      if (vecinos(i, j) || !SeCortan(tramos[i], tramos[j])) continue;
      pares.push_back({i, j});
      if (pares.size() >= maximo) break;
    }
  }
}

void RevisaContornos(EJECUCION& ejecucion, dxfModel* plano, const std::string& ruta) {
  std::vector<dxfLWPolyline*> contornos;
  RecogePolilineas(plano, CAPAS_ENTRADA::LIDER, contornos);
  double mayor = 0;
  for (dxfLWPolyline* c : contornos) {
    if (std::strstr(c->getLayerName(), CAPAS_ENTRADA::V_LIDER)) continue;
    const POLIGONO p = PoligonoDePolilinea(c);
    const int n = p.numVertices();
    if (n < 3) continue;
    const double area = AreaPolilinea(p);
    if (std::isfinite(area)) mayor = std::max(mayor, std::fabs(area));

    std::vector<TRAMO> lados;
    for (int i = 0; i < n; ++i) lados.push_back({p.x[i], p.y[i], p.x[(i + 1) % n], p.y[(i + 1) % n]});
    std::vector<std::pair<size_t, size_t>> cortes;
    const size_t ultimo = lados.size() - 1;
    Cortes(
        lados, [&](size_t i, size_t j) { return j == i + 1 || (i == 0 && j == ultimo); }, cortes, 1);
    // Said here, by the plan's own handle; the outline is then refused (and counted) when
    // the spaces are made.
    if (!cortes.empty())
      ejecucion.Mensaje("AVISO: EL CONTORNO " + Handle(plano, c) + " DEL PLANO " + ruta +
                        " SE CORTA A SI MISMO: PASA A LA CAPA ERROR_LIDER Y NO SE CREA ESPACIO");

    if (TieneArcos(c)) {
      const double conArcos = area + AreaDeArcos(c);
      ejecucion.InformaLinea(INCIDENCIA::CONTORNO_CON_ARCOS,
                             "AVISO: EL CONTORNO " + Handle(plano, c) + " DEL PLANO " + ruta +
                                 " TIENE ARCOS QUE SE TOMAN COMO RECTAS: SU AREA PASA DE " +
                                 Area(std::fabs(conArcos)) + " m2 A " + Area(std::fabs(area)) + " m2");
    }
  }
  // A plan whose header says millimetres or centimetres, with rooms of those sizes, is
  // read as metres all the same: said, with the areas in metres.
  const int unidades = Unidades(plano);
  const double metro = unidades == 4 ? 1e-3 : unidades == 5 ? 1e-2 : 0;
  if (metro > 0 && mayor * metro * metro >= AREA_PLANO_EN_MILIMETROS * 1e-6)
    ejecucion.InformaLinea(
        INCIDENCIA::PLANO_EN_MILIMETROS,
        "AVISO: EL PLANO " + ruta + " DECLARA " + (unidades == 4 ? "MILIMETROS" : "CENTIMETROS") +
            " EN SU CABECERA ($INSUNITS " + std::to_string(unidades) +
            ") Y TOMADO EN METROS SUS ESPACIOS MIDEN HASTA " + Area(mayor) + " m2 (" +
            Area(mayor * metro * metro) + " m2 EN METROS): REVISE LAS UNIDADES DEL DIBUJO");
}

}  // namespace

void RevisaPlano(EJECUCION& ejecucion, dxfModel* plano, const std::string& ruta) {
  if (!plano) return;
  RevisaContornos(ejecucion, plano, ruta);
}
