#include "vertices_comunes.h"

#include "polilinea_dxf.h"

#include "dxf/entities/dxfLWPolyline.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr double CERCA = 0.01;       // a vertex on a line, two vertices one
constexpr double REPETIDO = 0.0005;  // below the millimetre: the same vertex

// Outlines whose boxes lie further apart than this never meet in this stage; the margin
// covers the few millimetres their vertices may move while the pairs run.
constexpr double MARGEN_INDICE = 0.5;

bool EnCaja(double px, double py, double ax, double ay, double bx, double by) {
  return std::min(ax, bx) <= px && px <= std::max(ax, bx) && std::min(ay, by) <= py && py <= std::max(ay, by);
}

double Distancia(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

void Inserta(std::vector<double>& x, std::vector<double>& y, size_t indice, double px, double py) {
  x.insert(x.begin() + static_cast<long>(indice), px);
  y.insert(y.begin() + static_cast<long>(indice), py);
}

CAJA CajaDeVectores(const std::vector<double>& x, const std::vector<double>& y) {
  CAJA c;
  if (x.empty()) return c;
  c.x0 = *std::min_element(x.begin(), x.end());
  c.x1 = *std::max_element(x.begin(), x.end());
  c.y0 = *std::min_element(y.begin(), y.end());
  c.y1 = *std::max_element(y.begin(), y.end());
  return c;
}

// One pair of outlines: A's vertices are copied into B's edges and B's into A's; B's
// vertices near A's edge ends snap onto them. True in `cambiaA`/`cambiaB` when a list
// changed.
void ProcesaPar(std::vector<double>& xa, std::vector<double>& ya, std::vector<double>& xb,
                std::vector<double>& yb, bool& cambiaA, bool& cambiaB) {
  for (size_t k = 0; k < xa.size(); ++k) {
    const size_t k1 = k == xa.size() - 1 ? 0 : k + 1;
    double a1x = xa[k], a1y = ya[k], a2x = xa[k1], a2y = ya[k1];
    for (size_t l = 0; l < xb.size(); ++l) {
      const size_t l1 = l == xb.size() - 1 ? 0 : l + 1;
      double b1x = xb[l], b1y = yb[l], b2x = xb[l1], b2y = yb[l1];
      double f1x, f1y, f2x, f2y;  // feet on A's line, unused
      const double d1 = DistanciaPuntoRecta(b1x, b1y, a1x, a1y, a2x, a2y, f1x, f1y);
      const double d2 = DistanciaPuntoRecta(b2x, b2y, a1x, a1y, a2x, a2y, f2x, f2y);
      if (!(d1 < CERCA && d2 < CERCA)) continue;
      bool a1Unido = false, a2Unido = false;
      const double d11 = Distancia(a1x, a1y, b1x, b1y), d21 = Distancia(a2x, a2y, b1x, b1y);
      const double d12 = Distancia(a1x, a1y, b2x, b2y), d22 = Distancia(a2x, a2y, b2x, b2y);
      // An end of B's edge: snapped onto an end of A's edge, or put into A's edge.
      auto extremoDeB = [&](size_t indice, double bx, double by, double dA1, double dA2) {
        if (dA1 < CERCA) {
          xb[indice] = a1x, yb[indice] = a1y, cambiaB = true, a1Unido = true;
        } else if (dA2 < CERCA) {
          xb[indice] = a2x, yb[indice] = a2y, cambiaB = true, a2Unido = true;
        } else if (EnCaja(bx, by, a1x, a1y, a2x, a2y)) {
          // The vertex itself, not its foot on A's edge: the walls the two outlines
          // then share end at the same points on both sides.
          Inserta(xa, ya, k1, bx, by);
          cambiaA = true;
          ++k;
        }
      };
      extremoDeB(l, b1x, b1y, d11, d21);
      extremoDeB(l1, b2x, b2y, d12, d22);
      // An end of A's edge that matched neither end of B's: put into B's edge.
      auto extremoDeA = [&](bool unido, double ax, double ay) {
        if (unido || !EnCaja(ax, ay, b1x, b1y, b2x, b2y)) return;
        Inserta(xb, yb, l1, ax, ay);
        cambiaB = true;
        ++l;
      };
      extremoDeA(a1Unido, a1x, a1y);
      extremoDeA(a2Unido, a2x, a2y);
    }
  }
}

// Drops every vertex that repeats the one kept before it (the last one also when it
// repeats the first), and every spike that returns to the vertex it left. True when any
// went.
bool QuitaRepetidos(std::vector<double>& x, std::vector<double>& y) {
  std::vector<double> nx, ny;
  for (size_t i = 0; i < x.size(); ++i) {
    if (!nx.empty() && Distancia(x[i], y[i], nx.back(), ny.back()) < REPETIDO) continue;
    nx.push_back(x[i]);
    ny.push_back(y[i]);
  }
  while (nx.size() > 1 && Distancia(nx.back(), ny.back(), nx.front(), ny.front()) < REPETIDO)
    nx.pop_back(), ny.pop_back();
  // A vertex taken from a neighbour just past this outline's corner leaves a spike that
  // goes out and comes back to the same point (A, B, A): it encloses nothing and would
  // make the outline touch itself, so the tip and the return go.
  for (bool quitada = true; quitada && nx.size() > 3;) {
    quitada = false;
    const size_t n = nx.size();
    for (size_t i = 0; i < n; ++i) {
      const size_t antes = (i + n - 1) % n, despues = (i + 1) % n;
      if (Distancia(nx[antes], ny[antes], nx[despues], ny[despues]) >= REPETIDO) continue;
      const size_t primero = std::max(i, despues), segundo = std::min(i, despues);
      nx.erase(nx.begin() + static_cast<long>(primero)), ny.erase(ny.begin() + static_cast<long>(primero));
      nx.erase(nx.begin() + static_cast<long>(segundo)), ny.erase(ny.begin() + static_cast<long>(segundo));
      quitada = true;
      break;
    }
  }
  if (nx.size() == x.size()) return false;
  x.swap(nx);
  y.swap(ny);
  return true;
}

// Inserts into A's edges the vertices of B that lie within CERCA of an edge, inside its
// span, off its line (a vertex on it cuts the slabs exactly as it is) and on no vertex of
// A. True when A changed.
bool InsertaVerticesDe(std::vector<double>& xa, std::vector<double>& ya, const std::vector<double>& xb,
                       const std::vector<double>& yb) {
  bool cambia = false;
  for (size_t l = 0; l < xb.size(); ++l) {
    const double px = xb[l], py = yb[l];
    bool enVertice = false;
    for (size_t k = 0; k < xa.size() && !enVertice; ++k)
      enVertice = Distancia(px, py, xa[k], ya[k]) < REPETIDO;
    if (enVertice) continue;
    for (size_t k = 0; k < xa.size(); ++k) {
      const size_t k1 = k + 1 == xa.size() ? 0 : k + 1;
      const double dx = xa[k1] - xa[k], dy = ya[k1] - ya[k], largo = std::hypot(dx, dy);
      if (largo < REPETIDO) continue;
      const double t = ((px - xa[k]) * dx + (py - ya[k]) * dy) / largo;
      const double d = std::fabs((px - xa[k]) * dy - (py - ya[k]) * dx) / largo;
      if (d >= CERCA || d < 1e-7 || t <= REPETIDO || t >= largo - REPETIDO) continue;
      Inserta(xa, ya, k1, px, py);
      cambia = true;
      break;
    }
  }
  return cambia;
}

}  // namespace

void AnadeVerticesEntrePlantas(PLANTA* inferior, PLANTA* superior, BUSQUEDA busqueda) {
  if (!inferior || !superior) return;
  std::vector<CAJA> cajas;
  for (ESPACIO* e : superior->espacios) {
    CAJA c = CajaDePolilinea(e->contorno);
    c.z0 = c.z1 = 0;
    cajas.push_back(c.AmpliadaXY(CERCA));
  }
  INDICE_ESPACIAL indice(cajas, busqueda);
  std::vector<int> candidatos;
  std::vector<double> xa, ya, xb, yb;
  for (ESPACIO* a : inferior->espacios) {
    CAJA c = CajaDePolilinea(a->contorno);
    c.z0 = c.z1 = 0;
    indice.Busca(c.AmpliadaXY(CERCA), candidatos);
    for (int j : candidatos) {
      ESPACIO* b = superior->espacios[j];
      VerticesAVectores(a->contorno, xa, ya);
      VerticesAVectores(b->contorno, xb, yb);
      const std::vector<double> xb0 = xb, yb0 = yb;
      if (InsertaVerticesDe(xb, yb, xa, ya)) VectoresAVertices(b->contorno, xb, yb);
      if (InsertaVerticesDe(xa, ya, xb0, yb0)) VectoresAVertices(a->contorno, xa, ya);
    }
  }
}

double RedondeaDecimales(double x, int n) {
  const double escala = std::pow(10.0, n);
  const double v = x * escala;
  if (!std::isfinite(v)) return x;  // a value beyond any drawing stays as it is, to be refused
  // The product of a value on a mark may fall a few bits short of the whole number
  // (4.35 · 1000 = 4349.999...): such a value is taken as lying on it.
  const double tolerancia = std::max(1e-6, std::fabs(v) * 8 * DBL_EPSILON);
  double entero = std::floor(v);
  if (v - entero > 1.0 - tolerancia) entero += 1.0;
  return entero / escala;
}

void VerticesAVectores(dxfLWPolyline* contorno, std::vector<double>& x, std::vector<double>& y) {
  x.clear();
  y.clear();
  const int n = contorno->getNumVertices();
  const double* cx = contorno->getXCoords();
  const double* cy = contorno->getYCoords();
  if (n <= 0 || !cx || !cy) return;
  x.assign(cx, cx + n);
  y.assign(cy, cy + n);
}

void VectoresAVertices(dxfLWPolyline* contorno, const std::vector<double>& x, const std::vector<double>& y) {
  const size_t n = std::min(x.size(), y.size());
  contorno->setNumVertices(static_cast<int>(n));
  if (n == 0) return;
  contorno->setXCoords(x.data());
  contorno->setYCoords(y.data());
}

double DistanciaPuntoRecta(double px, double py, double x1, double y1, double x2, double y2, double& fx,
                           double& fy) {
  if (std::fabs(x2 - x1) < 0.001) {
    fx = x2, fy = py;
    return std::fabs(px - x2);
  }
  if (std::fabs(y2 - y1) < 0.001) {
    fx = px, fy = y2;
    return std::fabs(py - y2);
  }
  const double m = (y2 - y1) / (x2 - x1);
  const double b = y1 - m * x1;
  const double t = px / m + py - b;
  fx = m / (m * m + 1) * t;
  fy = m * m / (m * m + 1) * t + b;
  return std::fabs(m * px - py + b) / std::sqrt(m * m + 1);
}

void AnadeVerticesComunes(PLANTA* planta, BUSQUEDA busqueda) {
  if (!planta) return;
  std::vector<ESPACIO*>& espacios = planta->espacios;
  const int n = static_cast<int>(espacios.size());
  std::vector<double> xa, ya, xb, yb;
  // Every coordinate down to the millimetre.
  for (ESPACIO* e : espacios) {
    VerticesAVectores(e->contorno, xa, ya);
    for (double& v : xa) v = RedondeaDecimales(v, 3);
    for (double& v : ya) v = RedondeaDecimales(v, 3);
    VectoresAVertices(e->contorno, xa, ya);
  }

  // Every pair once, in order; each pair sees what the pairs before it changed.
  std::vector<CAJA> cajas;
  cajas.reserve(n);
  for (ESPACIO* e : espacios) {
    VerticesAVectores(e->contorno, xa, ya);
    cajas.push_back(CajaDeVectores(xa, ya));
  }
  std::vector<CAJA> ampliadas;
  for (const CAJA& c : cajas) ampliadas.push_back(c.AmpliadaXY(MARGEN_INDICE));
  INDICE_ESPACIAL indice(ampliadas, busqueda);
  std::vector<int> candidatos;
  for (int i = 0; i < n; ++i) {
    indice.Busca(ampliadas[i], candidatos);
    for (int j : candidatos) {
      if (j <= i) continue;
      // Outlines further apart than the snapping distance leave each other as they are.
      if (busqueda == BUSQUEDA::INDICE && !cajas[i].AmpliadaXY(2 * CERCA).Toca(cajas[j])) continue;
      dxfLWPolyline* a = espacios[i]->contorno;
      dxfLWPolyline* b = espacios[j]->contorno;
      VerticesAVectores(a, xa, ya);
      VerticesAVectores(b, xb, yb);
      bool cambiaA = false, cambiaB = false;
      ProcesaPar(xa, ya, xb, yb, cambiaA, cambiaB);
      if (cambiaA) {
        VectoresAVertices(a, xa, ya);
        cajas[i] = CajaDeVectores(xa, ya);
      }
      if (cambiaB) {
        VectoresAVertices(b, xb, yb);
        cajas[j] = CajaDeVectores(xb, yb);
      }
    }
  }

  // A point inserted once for each of two edges stands twice in a row: one goes.
  for (ESPACIO* e : espacios) {
    VerticesAVectores(e->contorno, xa, ya);
    if (QuitaRepetidos(xa, ya)) VectoresAVertices(e->contorno, xa, ya);
  }
}
