#include "geometria.h"

#include "os/area_poligono.h"
#include "os/texto.h"
#include "recortador.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <sstream>

PUNTO3 operator+(const PUNTO3& a, const PUNTO3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
PUNTO3 operator-(const PUNTO3& a, const PUNTO3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
PUNTO3 operator*(double k, const PUNTO3& a) { return {k * a.x, k * a.y, k * a.z}; }
double Escalar(const PUNTO3& a, const PUNTO3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
PUNTO3 Vectorial(const PUNTO3& a, const PUNTO3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Longitud(const PUNTO3& a) { return std::sqrt(Escalar(a, a)); }

namespace {

PUNTO3 Unitario(const PUNTO3& a) {
  double l = Longitud(a);
  return l > 0 ? (1.0 / l) * a : a;
}

// The OCS x and y axes of the extrusion direction n (DXF arbitrary-axis rule).
void EjesOcs(const PUNTO3& n, PUNTO3& ax, PUNTO3& ay) {
  const double umbral = 1.0 / 64.0;
  if (std::fabs(n.x) < umbral && std::fabs(n.y) < umbral) ax = Unitario(Vectorial({0, 1, 0}, n));
  else ax = Unitario(Vectorial({0, 0, 1}, n));
  ay = Unitario(Vectorial(n, ax));
}

double Distancia2D(const PUNTO3& a, const PUNTO3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

double DistanciaPuntoTramo(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

std::string HALLAZGOS::Texto() const {
  std::ostringstream s;
  for (const std::vector<PUNTO3>& puntos : sinPlano) {
    s << "EXISTEN VERTICES REPETIDOS\n";
    for (size_t i = 0; i < puntos.size(); ++i) {
      s << "X_" << i << ": " << puntos[i].x << '\n';
      s << "Y_" << i << ": " << puntos[i].y << '\n';
      s << "Z_" << i << ": " << puntos[i].z << '\n';
      s << '\n';
    }
  }
  return s.str();
}

PUNTO3 OcsAWcs(const PUNTO3& p, const PUNTO3& n) {
  PUNTO3 ax, ay;
  EjesOcs(n, ax, ay);
  return p.x * ax + p.y * ay + p.z * n;
}

PUNTO3 PuntoOcsAlMundo(const PUNTO3& p, const PUNTO3& n) {
  if (n.x == 0 && n.y == 0 && n.z == 1) return p;
  const double largo = Longitud(n);
  if (!(largo > 0) || !std::isfinite(largo)) return p;
  const PUNTO3 w = OcsAWcs(p, (1.0 / largo) * n);
  return std::isfinite(w.x) && std::isfinite(w.y) && std::isfinite(w.z) ? w : p;
}

PUNTO3 WcsAOcs(const PUNTO3& p, const PUNTO3& n, double elevacion) {
  PUNTO3 ax, ay;
  EjesOcs(n, ax, ay);
  PUNTO3 q = p - elevacion * n;
  PUNTO3 r{Escalar(q, ax), Escalar(q, ay), Escalar(q, n)};
  if (std::fabs(r.z) < 0.001) r.z = 0;
  return r;
}

double AreaPoligonoXY(int n, const double* x, const double* y) {
  if (n < 3) return 0.0;
  return plataforma::DobleAreaConSigno(
             static_cast<size_t>(n), [x](size_t i) { return x[i]; }, [y](size_t i) { return y[i]; }) *
         0.5;
}

double AreaPoligono3D(const std::vector<PUNTO3>& puntos) {
  std::vector<double> x, y;
  for (const PUNTO3& p : puntos) x.push_back(p.x), y.push_back(p.y);
  return AreaPoligonoXY(static_cast<int>(x.size()), x.data(), y.data());
}

double AreaPolilinea(const POLIGONO& p) { return AreaPoligonoXY(p.numVertices(), p.x.data(), p.y.data()); }

double PerimetroPolilinea(const POLIGONO& p) {
  int n = p.numVertices();
  if (n <= 1) return 0.0;
  double suma = 0.0;
  for (int k = 1; k < n; ++k) suma += std::hypot(p.x[k] - p.x[k - 1], p.y[k] - p.y[k - 1]);
  suma += std::hypot(p.x[0] - p.x[n - 1], p.y[0] - p.y[n - 1]);
  return suma;
}

PUNTO3 NormalPoligono(const std::vector<PUNTO3>& puntos, HALLAZGOS* hallazgos) {
  int n = static_cast<int>(puntos.size());
  // Taken from the first point: the projected areas are then sums of products of the
  // polygon's own size, and the normal does not depend on where the building sits.
  const PUNTO3 o = n > 0 ? puntos[0] : PUNTO3{};
  std::vector<double> x(n), y(n), z(n);
  for (int i = 0; i < n; ++i) x[i] = puntos[i].x - o.x, y[i] = puntos[i].y - o.y, z[i] = puntos[i].z - o.z;
  double nx = AreaPoligonoXY(n, y.data(), z.data());
  double ny = AreaPoligonoXY(n, z.data(), x.data());
  double nz = AreaPoligonoXY(n, x.data(), y.data());
  double l = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (l == 0.0) {
    if (hallazgos) hallazgos->sinPlano.push_back(puntos);
    return {0, 0, 0};
  }
  return {nx / l, ny / l, nz / l};
}

bool PolilineaDePuntos(const std::vector<PUNTO3>& puntos, POLIGONO& salida, HALLAZGOS* hallazgos) {
  PUNTO3 n = NormalPoligono(puntos, hallazgos);
  if (n.x == 0 && n.y == 0 && n.z == 0) return false;
  POLIGONO p;
  p.elevacion = Escalar(n, puntos[0]);
  p.extrusion = n;
  for (const PUNTO3& w : puntos) {
    PUNTO3 o = WcsAOcs(w, n, p.elevacion);
    p.x.push_back(o.x);
    p.y.push_back(o.y);
  }
  salida = std::move(p);
  return true;
}

bool PolilineaDeArray(int n, const PUNTO3* puntos, POLIGONO& salida, HALLAZGOS* hallazgos) {
  return PolilineaDePuntos(std::vector<PUNTO3>(puntos, puntos + n), salida, hallazgos);
}

void PuntosDePolilinea(const POLIGONO& p, std::vector<PUNTO3>& puntos) {
  for (int i = 0; i < p.numVertices(); ++i)
    puntos.push_back(OcsAWcs({p.x[i], p.y[i], p.elevacion}, p.extrusion));
}

bool InviertePolilinea(POLIGONO& p, HALLAZGOS* hallazgos) {
  std::vector<PUNTO3> w;
  PuntosDePolilinea(p, w);
  std::vector<PUNTO3> r(w.rbegin(), w.rend());
  POLIGONO invertido;
  if (!PolilineaDePuntos(r, invertido, hallazgos)) return false;
  p = std::move(invertido);
  return true;
}

bool RectanguloVertical(const PUNTO3& e0, const PUNTO3& e1, PUNTO3 direccion, double base, double altura,
                        POLIGONO& salida, HALLAZGOS* hallazgos) {
  PUNTO3 lo = base * direccion;
  PUNTO3 hi = (altura + base) * direccion;
  PUNTO3 esquinas[4] = {e0 + lo, e1 + lo, e1 + hi, e0 + hi};
  return PolilineaDeArray(4, esquinas, salida, hallazgos);
}

void LeeCorchetes(std::string texto, double& a, double& b) {
  const size_t no = std::string::npos;
  size_t p1 = texto.find('[');
  size_t p2 = texto.find(']');
  size_t p3 = p1 == no ? no : texto.find('[', p1 + 1);
  size_t p4 = p2 == no ? no : texto.find(']', p2 + 1);
  if (p1 != no && p1 > 0 && p2 != no && p2 > 0) a = plataforma::TextoAReal(texto.substr(p1 + 1));
  if (p3 != no && p4 != no) b = plataforma::TextoAReal(texto.substr(p3 + 1));
}

void OperaPoligonos(unsigned char operacion, const std::vector<POLIGONO>& a, const std::vector<POLIGONO>& b,
                    std::vector<POLIGONO>& resultado, bool sinAgujeros, double areaMinima, double cerca,
                    HALLAZGOS* hallazgos) {
  if (a.empty()) return;
  double z = a[0].elevacion;
  // The callers pass horizontal polygons facing up, whose OCS is the world system; a
  // polygon facing down is taken by its world points all the same, not mirrored.
  auto contornos = [](const std::vector<POLIGONO>& lista) {
    std::vector<CONTORNO> c;
    for (const POLIGONO& p : lista) {
      if (p.extrusion.x == 0 && p.extrusion.y == 0 && p.extrusion.z == 1) {
        c.push_back({p.x, p.y, false});
        continue;
      }
      std::vector<PUNTO3> w;
      PuntosDePolilinea(p, w);
      CONTORNO k;
      for (const PUNTO3& q : w) k.x.push_back(q.x), k.y.push_back(q.y);
      c.push_back(std::move(k));
    }
    return c;
  };
  if (a[0].extrusion.z == -1 && a[0].extrusion.x == 0 && a[0].extrusion.y == 0) z = -a[0].elevacion;
  std::vector<CONTORNO> piezas;
  if (!RecortaPoligonos(operacion, contornos(a), contornos(b), piezas, sinAgujeros)) return;

  // Vertices within `cerca` of the last kept one go (the first is always kept).
  auto limpia = [z](const CONTORNO& c, double tolerancia) {
    const size_t m = c.x.size();
    std::vector<PUNTO3> puntos{{c.x[0], c.y[0], z}};
    for (size_t k = 1; k < m; ++k) {
      PUNTO3 q{c.x[k], c.y[k], z};
      if (Distancia2D(q, puntos.back()) <= tolerancia) continue;
      if (k == m - 1 && Distancia2D(q, puntos.front()) <= tolerancia) continue;
      puntos.push_back(q);
    }
    return puntos;
  };
  for (const CONTORNO& c : piezas) {
    if (c.x.size() < 3) continue;
    std::vector<PUNTO3> puntos = limpia(c, cerca);
    if (areaMinima <= 0 && (puntos.size() < 3 || std::fabs(AreaPoligono3D(puntos)) <= AREA_SIN_SUPERFICIE)) {
      // Without a bound nothing that encloses area vanishes: a sliver narrower than the
      // tolerance keeps the vertices the clipper gave it.
      puntos = limpia(c, 0.0);
      if (puntos.size() < 3 || std::fabs(AreaPoligono3D(puntos)) <= AREA_SIN_SUPERFICIE) continue;
    }
    if (puntos.size() < 3) continue;
    PUNTO3 n = NormalPoligono(puntos, hallazgos);
    if (Longitud(n) < 0.01) continue;
    // Pieces under the bound (1 m²) make nothing; the relative tolerance keeps a piece of
    // exactly the bound whose computed area falls a few bits short.
    const double area = std::fabs(AreaPoligono3D(puntos));
    if (area < areaMinima * (1.0 - 1e-9)) continue;
    POLIGONO p;
    if (PolilineaDePuntos(puntos, p)) resultado.push_back(std::move(p));
  }
}

bool EliminaVerticesCercanos(POLIGONO& p) {
  int n = p.numVertices();
  std::vector<double> x, y;
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    if (std::hypot(p.x[j] - p.x[i], p.y[j] - p.y[i]) >= 0.1) {
      x.push_back(p.x[i]);
      y.push_back(p.y[i]);
    }
  }
  if (static_cast<int>(x.size()) == n) return false;
  p.x = std::move(x);
  p.y = std::move(y);
  return true;
}

bool ColapsaVerticesCercanos(POLIGONO& p, double tolerancia) {
  const int n = p.numVertices();
  if (n < 3) return false;
  // The vertices that carry the shape (Douglas-Peucker on the closed outline, from vertex
  // 0 and the vertex farthest from it): a vertex goes when it lies within `tolerancia` of
  // the chord its kept neighbours span.
  std::vector<char> guarda(static_cast<size_t>(n), 0);
  int lejos = 0;
  double maximo = -1;
  for (int i = 1; i < n; ++i) {
    const double d = std::hypot(p.x[i] - p.x[0], p.y[i] - p.y[0]);
    if (d > maximo) maximo = d, lejos = i;
  }
  guarda[0] = guarda[static_cast<size_t>(lejos)] = 1;
  std::vector<std::pair<int, int>> tramos{{0, lejos}, {lejos, n}};  // index n stands for vertex 0
  while (!tramos.empty()) {
    const auto [a, b] = tramos.back();
    tramos.pop_back();
    if (b - a < 2) continue;
    const double ax = p.x[a], ay = p.y[a], bx = p.x[b % n], by = p.y[b % n];
    const double dx = bx - ax, dy = by - ay, largo = std::hypot(dx, dy);
    int peor = -1;
    double desvio = tolerancia;
    for (int i = a + 1; i < b; ++i) {
      const double d = largo > 0 ? std::fabs(dx * (p.y[i] - ay) - dy * (p.x[i] - ax)) / largo
                                 : std::hypot(p.x[i] - ax, p.y[i] - ay);
      if (d > desvio) desvio = d, peor = i;
    }
    if (peor < 0) continue;
    guarda[static_cast<size_t>(peor)] = 1;
    tramos.push_back({a, peor});
    tramos.push_back({peor, b});
  }
  // Of what is left, a vertex closer than 0.1 to the last one kept goes (the first stays),
  // as does a last vertex that closes up on the first.
  std::vector<double> x, y;
  for (int i = 0; i < n; ++i) {
    if (!guarda[static_cast<size_t>(i)]) continue;
    if (!x.empty() && std::hypot(p.x[i] - x.back(), p.y[i] - y.back()) < 0.1) continue;
    x.push_back(p.x[i]);
    y.push_back(p.y[i]);
  }
  while (x.size() > 1 && std::hypot(x.back() - x.front(), y.back() - y.front()) < 0.1)
    x.pop_back(), y.pop_back();
  if (static_cast<int>(x.size()) == n) return false;
  p.x = std::move(x);
  p.y = std::move(y);
  return true;
}

void EliminaVerticesCercanos(std::vector<POLIGONO*>& lista) {
  for (POLIGONO* p : lista) EliminaVerticesCercanos(*p);
}

bool LimpiaVertices(POLIGONO& p) {
  int n = p.numVertices();
  bool movido = false;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (std::hypot(p.x[j] - p.x[i], p.y[j] - p.y[i]) < 0.01) {
        p.x[j] += 0.01;
        movido = true;
      }
  return movido;
}

void LimpiaVertices(std::vector<POLIGONO*>& lista) {
  for (POLIGONO* p : lista) LimpiaVertices(*p);
}

bool PrimerParCercano(const std::vector<PUNTO3>& puntos, double distancia, size_t& i, size_t& j) {
  const size_t n = puntos.size();
  auto cerca = [&](size_t a, size_t b) { return Longitud(puntos[a] - puntos[b]) < distancia; };
  if (n <= 32) {
    for (size_t a = 0; a < n; ++a)
      for (size_t b = a + 1; b < n; ++b)
        if (cerca(a, b)) return i = a, j = b, true;
    return false;
  }
  // A grid of cells as wide as the distance, in plan: a point's partners lie in its cell
  // or the eight around it. The points in order of their cell, then of their position.
  struct CELDA {
    long long cx, cy;
    size_t k;
    bool operator<(const CELDA& o) const { return std::tie(cx, cy, k) < std::tie(o.cx, o.cy, o.k); }
  };
  auto celda = [&](size_t k, long long dx, long long dy) {
    return CELDA{static_cast<long long>(std::floor(puntos[k].x / distancia)) + dx,
                 static_cast<long long>(std::floor(puntos[k].y / distancia)) + dy, 0};
  };
  std::vector<CELDA> rejilla(n);
  for (size_t k = 0; k < n; ++k) rejilla[k] = celda(k, 0, 0), rejilla[k].k = k;
  std::sort(rejilla.begin(), rejilla.end());
  for (size_t a = 0; a < n; ++a) {
    size_t mejor = n;
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy) {
        // The points of that cell after `a`, in order: the first close one is the earliest there.
        CELDA desde = celda(a, dx, dy);
        desde.k = a + 1;
        for (auto c = std::lower_bound(rejilla.begin(), rejilla.end(), desde);
             c != rejilla.end() && c->cx == desde.cx && c->cy == desde.cy && c->k < mejor; ++c)
          if (cerca(a, c->k)) {
            mejor = c->k;
            break;
          }
      }
    if (mejor < n) return i = a, j = mejor, true;
  }
  return false;
}

void VectorAArray(const std::vector<double>& lista, double* array) {
  for (size_t i = 0; i < lista.size(); ++i) array[i] = lista[i];
}
