/*
 * Converts between DXF lightweight polylines and POLIGONO values, so the POLIGONO geometry
 * routines also serve polylines. Each polyline wrapper reads the entity into a POLIGONO, calls the
 * POLIGONO overload, and writes the result back only where the entity changes. PolilineaDePoligono
 * and PolilineaDePuntos create new entities, and AnadeAlModelo and MueveACapa then give an entity
 * its handle and layer in a model.
 */
#include "polilinea_dxf.h"

#include "edificio.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLWPolyline.h"

#include <algorithm>

POLIGONO PoligonoDePolilinea(const dxfLWPolyline* l) {
  POLIGONO p;
  int n = l->getNumVertices();
  const double* x = l->getXCoords();
  const double* y = l->getYCoords();
  // An empty polyline, or one without coordinate arrays, gives empty vertex lists but still
  // carries its elevation and extrusion.
  if (n > 0 && x && y) {
    p.x.assign(x, x + n);
    p.y.assign(y, y + n);
  }
  p.elevacion = l->getElevation();
  const dxfVec3f& e = l->getExtrusionDir();
  p.extrusion = {e.x, e.y, e.z};
  return p;
}

namespace {

// Gives a new[] array holding the vector's values, in the form the dxfLWPolyline constructor
// takes.
double* Copia(const std::vector<double>& v) {
  double* a = new double[v.size()];
  for (size_t i = 0; i < v.size(); ++i) a[i] = v[i];
  return a;
}

}  // namespace

dxfLWPolyline* PolilineaDePoligono(const POLIGONO& p) {
  auto* l = new dxfLWPolyline(p.elevacion, p.numVertices(), Copia(p.x), Copia(p.y));
  l->setClosed(true);
  l->setExtrusionDir(dxfVec3f(p.extrusion.x, p.extrusion.y, p.extrusion.z));
  return l;
}

void AsignaPoligono(dxfLWPolyline* l, const POLIGONO& p) {
  l->setNumVertices(p.numVertices());
  // With zero vertices only the count changes; the coordinate arrays are left as they were.
  if (p.numVertices() > 0) {
    l->setXCoords(p.x.data());
    l->setYCoords(p.y.data());
  }
  l->setElevation(p.elevacion);
  l->setExtrusionDir(dxfVec3f(p.extrusion.x, p.extrusion.y, p.extrusion.z));
}

double AreaPolilinea(const dxfLWPolyline* l) { return AreaPolilinea(PoligonoDePolilinea(l)); }

std::vector<plataforma::PUNTO_PLANO> VerticesPlano(const dxfLWPolyline* l) {
  std::vector<plataforma::PUNTO_PLANO> v;
  if (!l) return v;
  for (int k = 0; k < l->getNumVertices(); ++k) v.push_back({l->getXCoords()[k], l->getYCoords()[k]});
  return v;
}

double PerimetroPolilinea(const dxfLWPolyline* l) { return PerimetroPolilinea(PoligonoDePolilinea(l)); }

void PuntosDePolilinea(const dxfLWPolyline* l, std::vector<PUNTO3>& puntos) {
  PuntosDePolilinea(PoligonoDePolilinea(l), puntos);
}

bool InviertePolilinea(dxfLWPolyline* l, HALLAZGOS* hallazgos) {
  POLIGONO p = PoligonoDePolilinea(l);
  // The entity is written only after a successful reversal, so a failure leaves it unchanged.
  if (!InviertePolilinea(p, hallazgos)) return false;
  AsignaPoligono(l, p);
  return true;
}

dxfLWPolyline* PolilineaDePuntos(const std::vector<PUNTO3>& puntos, HALLAZGOS* hallazgos) {
  POLIGONO p;
  if (!PolilineaDePuntos(puntos, p, hallazgos)) return nullptr;
  return PolilineaDePoligono(p);
}

CAJA CajaDePolilinea(const dxfLWPolyline* l) {
  CAJA c;
  std::vector<PUNTO3> puntos;
  PuntosDePolilinea(l, puntos);
  // With no points, z is still set and x and y keep CAJA's defaults. For example, points (1,2),
  // (4,0) and (3,5) give x 1..4 and y 0..5.
  c.z0 = c.z1 = l->getElevation();
  if (puntos.empty()) return c;
  c.x0 = c.x1 = puntos[0].x;
  c.y0 = c.y1 = puntos[0].y;
  for (const PUNTO3& p : puntos) {
    c.x0 = std::min(c.x0, p.x), c.x1 = std::max(c.x1, p.x);
    c.y0 = std::min(c.y0, p.y), c.y1 = std::max(c.y1, p.y);
  }
  return c;
}

void AnadeAlModelo(dxfModel* modelo, dxfEntity* entidad, const char* capa) {
  char handle[32];
  // The handle text in this buffer is not kept; only the entity's new handle matters.
  modelo->giveHandle(entidad, handle);
  entidad->setLayer(modelo->layerByName(capa));
}

void MueveACapa(dxfModel* modelo, dxfEntity* entidad, const char* capa, short color) {
  // The layer is made first so that layerByName finds it.
  AseguraCapa(modelo, capa, color);
  entidad->setLayer(modelo->layerByName(capa));
}
