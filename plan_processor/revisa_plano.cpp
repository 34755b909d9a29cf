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

// The scale of a plan whose rooms are too large for metres: millimetres (0.001) when its
// typical room (the median) would have 2 m² or more in them, else centimetres (0.01),
// whichever brings it nearer an ordinary room of about 20 m².
double FactorDeEscala(const std::vector<dxfLWPolyline*>& contornos) {
  std::vector<double> areas;
  for (dxfLWPolyline* c : contornos) {
    if (std::strstr(c->getLayerName(), CAPAS_ENTRADA::V_LIDER)) continue;
    const double a = std::fabs(AreaPolilinea(PoligonoDePolilinea(c)));
    if (std::isfinite(a) && a > 0) areas.push_back(a);
  }
  if (areas.empty()) return 1e-3;
  std::nth_element(areas.begin(), areas.begin() + static_cast<long>(areas.size() / 2), areas.end());
  return areas[areas.size() / 2] * 1e-6 >= 2.0 ? 1e-3 : 1e-2;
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
  // A header that gives no unit (none, or $INSUNITS 0) over rooms no building in metres
  // has: said all the same, with the factor that makes them a building's.
  if (unidades <= 0 && mayor >= AREA_PLANO_SIN_UNIDADES) {
    const double factor = FactorDeEscala(contornos);
    ejecucion.InformaLinea(INCIDENCIA::PLANO_EN_MILIMETROS,
                           "AVISO: EL PLANO " + ruta + " " +
                               (unidades < 0 ? "NO DECLARA UNIDADES EN SU CABECERA ($INSUNITS)"
                                             : "DECLARA QUE NO TIENE UNIDADES EN SU CABECERA ($INSUNITS 0)") +
                               " Y TOMADO EN METROS SUS ESPACIOS MIDEN HASTA " + Area(mayor) +
                               " m2, QUE NO SON LOS DE UN EDIFICIO: SI ESTA DIBUJADO EN " +
                               (factor == 1e-3 ? "MILIMETROS" : "CENTIMETROS") + ", ESCALADO POR " +
                               plataforma::FormateaNumero(factor) + " MEDIRIAN HASTA " +
                               Area(mayor * factor * factor) + " m2: REVISE LAS UNIDADES DEL DIBUJO");
  }
}

}  // namespace

void RevisaPlano(EJECUCION& ejecucion, dxfModel* plano, const std::string& ruta) {
  if (!plano) return;
  RevisaContornos(ejecucion, plano, ruta);
}
