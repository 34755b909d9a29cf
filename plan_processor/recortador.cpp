#include "recortador.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Integer units per metre. Plans are floored to the millimetre, so a micrometre grid
// keeps every input vertex exact and rounds computed crossings far below what matters.
constexpr double ESCALA = 1e6;
// Beyond this the scaled values would leave the clipper's range.
constexpr double LIMITE = 1e9;

bool AEntero(double v, ClipperLib::cInt& salida) {
  if (!std::isfinite(v) || std::fabs(v) > LIMITE) return false;
  salida = static_cast<ClipperLib::cInt>(std::llround(v * ESCALA));
  return true;
}

bool ARutas(const std::vector<CONTORNO>& contornos, ClipperLib::Paths& rutas) {
  for (const CONTORNO& c : contornos) {
    if (c.x.size() != c.y.size()) return false;
    ClipperLib::Path ruta;
    ruta.reserve(c.x.size());
    for (size_t i = 0; i < c.x.size(); ++i) {
      ClipperLib::IntPoint p;
      if (!AEntero(c.x[i], p.X) || !AEntero(c.y[i], p.Y)) return false;
      ruta.push_back(p);
    }
    rutas.push_back(std::move(ruta));
  }
  return true;
}

// Twice the signed area of an integer contour, positive when counter-clockwise.
double DobleArea(const ClipperLib::Path& ruta) {
  double a = 0;
  size_t n = ruta.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++)
    a += (static_cast<double>(ruta[j].X) + static_cast<double>(ruta[i].X)) *
         (static_cast<double>(ruta[j].Y) - static_cast<double>(ruta[i].Y));
  return -a;
}

// The box of a contour that has vertices (top is the least y).
ClipperLib::IntRect Caja(const ClipperLib::Path& ruta) {
  ClipperLib::IntRect caja{ruta[0].X, ruta[0].Y, ruta[0].X, ruta[0].Y};
  for (const ClipperLib::IntPoint& p : ruta) {
    caja.left = std::min(caja.left, p.X), caja.right = std::max(caja.right, p.X);
    caja.top = std::min(caja.top, p.Y), caja.bottom = std::max(caja.bottom, p.Y);
  }
  return caja;
}

CONTORNO AContorno(const ClipperLib::Path& ruta, bool agujero) {
  CONTORNO c;
  c.agujero = agujero;
  c.x.reserve(ruta.size());
  c.y.reserve(ruta.size());
  for (const ClipperLib::IntPoint& p : ruta) {
    c.x.push_back(static_cast<double>(p.X) / ESCALA);
    c.y.push_back(static_cast<double>(p.Y) / ESCALA);
  }
  // Outer contours run clockwise, holes counter-clockwise, whatever the clipper gave.
  if ((DobleArea(ruta) > 0) != agujero) {
    std::reverse(c.x.begin(), c.x.end());
    std::reverse(c.y.begin(), c.y.end());
  }
  // Every contour starts at its lowest vertex (the leftmost of the lowest), so a result
  // does not depend on which other contours the clipper was given.
  size_t inicio = 0;
  for (size_t i = 1; i < c.x.size(); ++i)
    if (c.y[i] < c.y[inicio] || (c.y[i] == c.y[inicio] && c.x[i] < c.x[inicio])) inicio = i;
  std::rotate(c.x.begin(), c.x.begin() + static_cast<long>(inicio), c.x.end());
  std::rotate(c.y.begin(), c.y.begin() + static_cast<long>(inicio), c.y.end());
  return c;
}

// An outer contour followed by the contours of its holes.
using REGION = ClipperLib::Paths;

// The regions of a clipper result: every outer contour with its holes, in tree order.
void Regiones(const ClipperLib::PolyTree& arbol, std::vector<REGION>& regiones) {
  for (ClipperLib::PolyNode* nodo = arbol.GetFirst(); nodo; nodo = nodo->GetNext()) {
    if (nodo->IsOpen() || nodo->IsHole() || nodo->Contour.size() < 3) continue;
    REGION r{nodo->Contour};
    for (ClipperLib::PolyNode* hijo : nodo->Childs)
      if (hijo->IsHole() && hijo->Contour.size() >= 3) r.push_back(hijo->Contour);
    regiones.push_back(std::move(r));
  }
}

// A closed contour that touches itself (at a vertex, or along an edge that runs back over
// another: two pieces joined by a strip of no width, as the clipper gives them when the
// contours it cut touch along a line) split into the loops it is made of, each of them
// simple. Every vertex lying on an edge of the contour becomes a vertex of that edge too,
// so an edge run over twice becomes the same two vertices visited both ways; the contour
// is then cut at every vertex it passes twice, and the loops that enclose nothing go.
bool EnTramo(const ClipperLib::IntPoint& p, const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
  if (p == a || p == b) return false;
  if (p.X < std::min(a.X, b.X) || p.X > std::max(a.X, b.X) || p.Y < std::min(a.Y, b.Y) ||
      p.Y > std::max(a.Y, b.Y))
    return false;
  // Exact: the coordinates stay within 1e15, their products within 128 bits.
  const __int128 cruz =
      static_cast<__int128>(b.X - a.X) * (p.Y - a.Y) - static_cast<__int128>(b.Y - a.Y) * (p.X - a.X);
  return cruz == 0;
}

// The contour with every vertex that lies on one of its edges added to that edge. The
// vertices are found a cell of a grid at a time, so long contours cost little more than
// their length.
ClipperLib::Path ConVerticesEnLados(const ClipperLib::Path& ruta) {
  const size_t n = ruta.size();
  const ClipperLib::IntRect caja = Caja(ruta);
  const size_t lado = std::max<size_t>(1, static_cast<size_t>(std::sqrt(static_cast<double>(n))));
  const double ancho = static_cast<double>(caja.right - caja.left) / static_cast<double>(lado) + 1;
  const double alto = static_cast<double>(caja.bottom - caja.top) / static_cast<double>(lado) + 1;
  auto columna = [&](ClipperLib::cInt x) {
    return std::min(lado - 1, static_cast<size_t>(static_cast<double>(x - caja.left) / ancho));
  };
  auto fila = [&](ClipperLib::cInt y) {
    return std::min(lado - 1, static_cast<size_t>(static_cast<double>(y - caja.top) / alto));
  };
  std::vector<std::vector<size_t>> celdas(lado * lado);
  for (size_t k = 0; k < n; ++k) celdas[fila(ruta[k].Y) * lado + columna(ruta[k].X)].push_back(k);
  ClipperLib::Path resultado;
  resultado.reserve(n);
  std::vector<std::pair<double, size_t>> sobre;
  for (size_t k = 0; k < n; ++k) {
    const ClipperLib::IntPoint &a = ruta[k], &b = ruta[(k + 1) % n];
    resultado.push_back(a);
    sobre.clear();
    const size_t c0 = columna(std::min(a.X, b.X)), c1 = columna(std::max(a.X, b.X));
    const size_t f0 = fila(std::min(a.Y, b.Y)), f1 = fila(std::max(a.Y, b.Y));
    const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
    for (size_t f = f0; f <= f1; ++f)
      for (size_t c = c0; c <= c1; ++c)
        for (size_t v : celdas[f * lado + c])
          if (EnTramo(ruta[v], a, b))
            sobre.push_back(
                {static_cast<double>(ruta[v].X - a.X) * dx + static_cast<double>(ruta[v].Y - a.Y) * dy, v});
    std::sort(sobre.begin(), sobre.end());
    for (const auto& [t, v] : sobre)
      if (!(ruta[v] == resultado.back())) resultado.push_back(ruta[v]);
  }
  return resultado;
}

// The loops of a closed path, cut at every vertex it passes twice; the loops that enclose
// nothing go.
void CortaEnRepetidos(const ClipperLib::Path& v, std::vector<ClipperLib::Path>& lazos) {
  ClipperLib::Path pila;
  std::map<std::pair<ClipperLib::cInt, ClipperLib::cInt>, size_t> posicion;
  for (const ClipperLib::IntPoint& p : v) {
    auto it = posicion.find({p.X, p.Y});
    if (it == posicion.end()) {
      posicion.emplace(std::make_pair(p.X, p.Y), pila.size());
      pila.push_back(p);
      continue;
    }
    // The loop between the two visits goes out.
    ClipperLib::Path lazo(pila.begin() + static_cast<long>(it->second), pila.end());
    for (size_t k = it->second + 1; k < pila.size(); ++k) posicion.erase({pila[k].X, pila[k].Y});
    pila.resize(it->second + 1);
    if (lazo.size() >= 3 && DobleArea(lazo) != 0) lazos.push_back(std::move(lazo));
  }
  if (pila.size() >= 3 && DobleArea(pila) != 0) lazos.push_back(std::move(pila));
}

// The simple loops of a contour, as above; a contour that touches itself nowhere is its
// one loop. An edge run both ways (a strip of no width) goes; the edges left are walked
// into loops, each cut where it passes a vertex twice. The loops keep the contour's
// direction, but for a hole the contour reached through a strip, which runs the other way.
std::vector<ClipperLib::Path> LazosSimples(const ClipperLib::Path& ruta) {
  const ClipperLib::Path v = ConVerticesEnLados(ruta);
  std::vector<ClipperLib::Path> lazos;
  if (v.size() == ruta.size()) {
    // No vertex on another's edge: simple unless a vertex comes twice.
    std::vector<std::pair<ClipperLib::cInt, ClipperLib::cInt>> orden;
    for (const ClipperLib::IntPoint& p : v) orden.emplace_back(p.X, p.Y);
    std::sort(orden.begin(), orden.end());
    if (std::adjacent_find(orden.begin(), orden.end()) == orden.end()) {
      if (v.size() >= 3 && DobleArea(v) != 0) lazos.push_back(v);
      return lazos;
    }
  }
  using PUNTO = std::pair<ClipperLib::cInt, ClipperLib::cInt>;
  const size_t n = v.size();
  std::vector<bool> vivo(n, true);
  std::map<std::pair<PUNTO, PUNTO>, std::vector<size_t>> sinPareja;
  for (size_t k = 0; k < n; ++k) {
    const PUNTO a{v[k].X, v[k].Y}, b{v[(k + 1) % n].X, v[(k + 1) % n].Y};
    auto inversa = sinPareja.find({b, a});
    if (inversa != sinPareja.end() && !inversa->second.empty()) {
      vivo[inversa->second.back()] = vivo[k] = false;
      inversa->second.pop_back();
    } else {
      sinPareja[{a, b}].push_back(k);
    }
  }
  // The edges left, by their first vertex; each walk prefers the edge that followed in the
  // contour.
  std::map<PUNTO, std::vector<size_t>> salen;
  for (size_t k = 0; k < n; ++k)
    if (vivo[k]) salen[{v[k].X, v[k].Y}].push_back(k);
  std::vector<bool> usado(n, false);
  for (size_t inicio = 0; inicio < n; ++inicio) {
    if (!vivo[inicio] || usado[inicio]) continue;
    ClipperLib::Path lazo;
    size_t k = inicio;
    while (true) {
      usado[k] = true;
      lazo.push_back(v[k]);
      const ClipperLib::IntPoint& b = v[(k + 1) % n];
      if (b == v[inicio]) break;
      const size_t siguiente = (k + 1) % n;
      size_t elegido = n;
      if (vivo[siguiente] && !usado[siguiente]) {
        elegido = siguiente;
      } else {
        for (size_t c : salen[{b.X, b.Y}])
          if (!usado[c]) {
            elegido = c;
            break;
          }
      }
      if (elegido == n) break;  // not closed: cannot happen on a closed contour
      k = elegido;
    }
    CortaEnRepetidos(lazo, lazos);
  }
  return lazos;
}

// Whether a hole loop lies inside an outer loop it may touch: one of its vertices, or of
// its edges' midpoints, strictly inside.
bool DentroDe(const ClipperLib::Path& agujero, const ClipperLib::Path& exterior) {
  for (size_t k = 0, n = agujero.size(); k < n; ++k) {
    const ClipperLib::IntPoint &a = agujero[k], &b = agujero[(k + 1) % n];
    if (ClipperLib::PointInPolygon(a, exterior) == 1 ||
        ClipperLib::PointInPolygon({a.X + (b.X - a.X) / 2, a.Y + (b.Y - a.Y) / 2}, exterior) == 1)
      return true;
  }
  return false;
}

// Cuts a region into pieces without holes: a line of constant x through the middle of
// its first hole (of constant y when the hole is too narrow) splits it in two, which
// opens that hole; the pieces are cut again while they hold a hole.
bool PartePorAgujeros(const REGION& region, std::vector<ClipperLib::Path>& piezas) {
  std::vector<REGION> pendientes{region};
  // Holes found in loops are cut open too, a bounded number of times: a cut that gave
  // back the shape it cut would otherwise go on.
  size_t cortes = 0;
  const size_t limite = 64 + 4 * region.size();
  while (!pendientes.empty()) {
    REGION r = std::move(pendientes.back());
    pendientes.pop_back();
    if (r.size() == 1) {
      // A piece that touches itself is as many pieces as its loops; a loop running the
      // other way is a hole of the loop around it, which is cut open as any other.
      std::vector<ClipperLib::Path> lazos = LazosSimples(r[0]);
      const bool exterior = DobleArea(r[0]) < 0;
      std::vector<REGION> partes;
      std::vector<ClipperLib::Path> agujeros;
      for (ClipperLib::Path& l : lazos)
        if ((DobleArea(l) < 0) == exterior) partes.push_back({std::move(l)});
        else agujeros.push_back(std::move(l));
      for (ClipperLib::Path& a : agujeros)
        for (REGION& p : partes)
          if (DentroDe(a, p[0])) {
            p.push_back(std::move(a));
            break;
          }
      for (REGION& p : partes)
        if (p.size() == 1 || ++cortes > limite) {
          piezas.push_back(std::move(p[0]));
        } else {
          pendientes.push_back(std::move(p));
        }
      continue;
    }
    ClipperLib::IntRect marco = Caja(r[0]);
    const ClipperLib::IntRect agujero = Caja(r[1]);
    marco.left -= 1, marco.top -= 1, marco.right += 1, marco.bottom += 1;
    ClipperLib::Path lado1, lado2;
    if (agujero.right - agujero.left >= 2) {
      const ClipperLib::cInt c = agujero.left + (agujero.right - agujero.left) / 2;
      lado1 = {{marco.left, marco.top}, {c, marco.top}, {c, marco.bottom}, {marco.left, marco.bottom}};
      lado2 = {{c, marco.top}, {marco.right, marco.top}, {marco.right, marco.bottom}, {c, marco.bottom}};
    } else if (agujero.bottom - agujero.top >= 2) {
      const ClipperLib::cInt c = agujero.top + (agujero.bottom - agujero.top) / 2;
      lado1 = {{marco.left, marco.top}, {marco.right, marco.top}, {marco.right, c}, {marco.left, c}};
      lado2 = {{marco.left, c}, {marco.right, c}, {marco.right, marco.bottom}, {marco.left, marco.bottom}};
    } else {
      // A hole of no width encloses nothing: it is left out.
      r.erase(r.begin() + 1);
      pendientes.push_back(std::move(r));
      continue;
    }
    for (const ClipperLib::Path* lado : {&lado1, &lado2}) {
      ClipperLib::Clipper clipper;
      clipper.ReverseSolution(true);
      clipper.AddPaths(r, ClipperLib::ptSubject, true);
      clipper.AddPath(*lado, ClipperLib::ptClip, true);
      ClipperLib::PolyTree arbol;
      if (!clipper.Execute(ClipperLib::ctIntersection, arbol, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd))
        return false;
      Regiones(arbol, pendientes);
    }
  }
  return true;
}

// The union of closed paths wound counter-clockwise (non-zero fill), a few at a time:
// the clipper's cost grows with the square of the pieces it holds at once, so the paths
// are split by position (a k-d split on their centres) and the halves' unions merged.
// Every result holds outer contours counter-clockwise and holes clockwise, which the
// non-zero fill of the next merge reads right.
constexpr size_t HOJA_UNION = 16;

ClipperLib::Paths UneRegiones(std::vector<std::pair<ClipperLib::IntPoint, ClipperLib::Path*>>& piezas,
                              size_t desde, size_t hasta) {
  ClipperLib::Paths resultado;
  ClipperLib::Clipper clipper;
  if (hasta - desde <= HOJA_UNION) {
    for (size_t i = desde; i < hasta; ++i) clipper.AddPath(*piezas[i].second, ClipperLib::ptSubject, true);
  } else {
    ClipperLib::cInt x0 = piezas[desde].first.X, x1 = x0, y0 = piezas[desde].first.Y, y1 = y0;
    for (size_t i = desde; i < hasta; ++i) {
      x0 = std::min(x0, piezas[i].first.X), x1 = std::max(x1, piezas[i].first.X);
      y0 = std::min(y0, piezas[i].first.Y), y1 = std::max(y1, piezas[i].first.Y);
    }
    const bool porX = x1 - x0 >= y1 - y0;
    const size_t medio = desde + (hasta - desde) / 2;
    std::nth_element(
        piezas.begin() + static_cast<long>(desde), piezas.begin() + static_cast<long>(medio),
        piezas.begin() + static_cast<long>(hasta), [porX](const auto& a, const auto& b) {
          return porX ? (a.first.X < b.first.X || (a.first.X == b.first.X && a.first.Y < b.first.Y))
                      : (a.first.Y < b.first.Y || (a.first.Y == b.first.Y && a.first.X < b.first.X));
        });
    clipper.AddPaths(UneRegiones(piezas, desde, medio), ClipperLib::ptSubject, true);
    clipper.AddPaths(UneRegiones(piezas, medio, hasta), ClipperLib::ptSubject, true);
  }
  clipper.Execute(ClipperLib::ctUnion, resultado, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return resultado;
}

bool UneTodasLasRegiones(ClipperLib::Paths& rutas, ClipperLib::PolyTree& arbol) {
  std::vector<std::pair<ClipperLib::IntPoint, ClipperLib::Path*>> piezas;
  for (ClipperLib::Path& r : rutas) {
    if (r.size() < 3) continue;
    if (!ClipperLib::Orientation(r)) ClipperLib::ReversePath(r);
    const ClipperLib::IntRect b = Caja(r);
    piezas.push_back({{b.left + (b.right - b.left) / 2, b.top + (b.bottom - b.top) / 2}, &r});
  }
  if (piezas.empty()) return true;
  const ClipperLib::Paths unidas = UneRegiones(piezas, 0, piezas.size());
  // Once more into a tree, which tells the holes.
  ClipperLib::Clipper clipper;
  clipper.ReverseSolution(true);
  clipper.AddPaths(unidas, ClipperLib::ptSubject, true);
  return clipper.Execute(ClipperLib::ctUnion, arbol, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
}

// The box of a contour that is an axis-parallel rectangle: four corners of a box of some
// area, joined by edges along the axes. False for any other contour.
bool Rectangulo(const ClipperLib::Path& ruta, ClipperLib::IntRect& caja) {
  if (ruta.size() != 4) return false;
  caja = Caja(ruta);
  if (caja.left == caja.right || caja.top == caja.bottom) return false;
  for (size_t i = 0; i < 4; ++i) {
    const ClipperLib::IntPoint &a = ruta[i], &b = ruta[(i + 1) % 4];
    if ((a.X != caja.left && a.X != caja.right) || (a.Y != caja.top && a.Y != caja.bottom)) return false;
    if ((a.X == b.X) == (a.Y == b.Y)) return false;  // along neither axis, or no edge
  }
  return true;
}

// The outer contour of a rectangle as the clipper's results come out of AContorno:
// clockwise from its lowest, leftmost corner.
CONTORNO ContornoDeCaja(const ClipperLib::IntRect& c) {
  auto x = [](ClipperLib::cInt v) { return static_cast<double>(v) / ESCALA; };
  return {
      {x(c.left), x(c.left), x(c.right), x(c.right)}, {x(c.top), x(c.bottom), x(c.bottom), x(c.top)}, false};
}

// The difference and the intersection of axis-parallel rectangles, which storeys stacked
// one on another give by the thousand, worked out without the clipper: a rectangle minus a
// set holding the same rectangle and nothing else over it is nothing, and the common part
// of two rectangles is a rectangle. False when the operation is not of that kind.
bool RecortaRectangulos(unsigned char operacion, const ClipperLib::Paths& sujeto,
                        const ClipperLib::Paths& recorte, std::vector<CONTORNO>& resultado) {
  ClipperLib::IntRect a, b;
  if (sujeto.size() != 1 || !Rectangulo(sujeto[0], a)) return false;
  if (operacion == RECORTE_INTERSECCION) {
    if (recorte.size() != 1 || !Rectangulo(recorte[0], b)) return false;
    const ClipperLib::IntRect c{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                                std::min(a.bottom, b.bottom)};
    if (c.left < c.right && c.top < c.bottom) resultado.push_back(ContornoDeCaja(c));
    return true;
  }
  if (operacion != RECORTE_DIFERENCIA) return false;
  bool igual = false;
  for (const ClipperLib::Path& r : recorte) {
    if (!igual && Rectangulo(r, b) && b.left == a.left && b.top == a.top && b.right == a.right &&
        b.bottom == a.bottom) {
      igual = true;
      continue;
    }
    // Any other contour reaching into the rectangle (under even-odd fill a second copy
    // would give it back): the clipper decides.
    if (r.empty()) continue;
    const ClipperLib::IntRect c = Caja(r);
    if (std::max(a.left, c.left) < std::min(a.right, c.right) &&
        std::max(a.top, c.top) < std::min(a.bottom, c.bottom))
      return false;
  }
  return igual;
}

}  // namespace

bool RecortaPoligonos(unsigned char operacion, const std::vector<CONTORNO>& sujeto,
                      const std::vector<CONTORNO>& recorte, std::vector<CONTORNO>& resultado,
                      bool sinAgujeros) {
  resultado.clear();
  ClipperLib::ClipType tipo;
  switch (operacion) {
    case RECORTE_DIFERENCIA: tipo = ClipperLib::ctDifference; break;
    case RECORTE_INTERSECCION: tipo = ClipperLib::ctIntersection; break;
    case RECORTE_XOR: tipo = ClipperLib::ctXor; break;
    case RECORTE_UNION:
    case RECORTE_UNION_REGIONES: tipo = ClipperLib::ctUnion; break;
    default: return false;
  }
  ClipperLib::Paths rutasSujeto, rutasRecorte;
  if (!ARutas(sujeto, rutasSujeto) || !ARutas(recorte, rutasRecorte)) return false;
  if (RecortaRectangulos(operacion, rutasSujeto, rutasRecorte, resultado)) return true;

  ClipperLib::PolyTree arbol;
  try {
    if (operacion == RECORTE_UNION_REGIONES) {
      rutasSujeto.insert(rutasSujeto.end(), rutasRecorte.begin(), rutasRecorte.end());
      if (!UneTodasLasRegiones(rutasSujeto, arbol)) return false;
    } else {
      ClipperLib::Clipper clipper;
      clipper.ReverseSolution(true);  // outer contours clockwise
      // Contours of fewer than three distinct points are refused here; they enclose nothing.
      bool algo = clipper.AddPaths(rutasSujeto, ClipperLib::ptSubject, true);
      algo = clipper.AddPaths(rutasRecorte, ClipperLib::ptClip, true) || algo;
      if (!algo) return true;  // nothing encloses any area: nothing remains
      if (!clipper.Execute(tipo, arbol, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd)) return false;
    }
  } catch (const ClipperLib::clipperException&) {
    return false;
  }

  if (sinAgujeros) {
    std::vector<REGION> regiones;
    Regiones(arbol, regiones);
    try {
      for (const REGION& r : regiones) {
        std::vector<ClipperLib::Path> piezas;
        if (!PartePorAgujeros(r, piezas)) {
          resultado.clear();
          return false;
        }
        for (const ClipperLib::Path& p : piezas)
          if (p.size() >= 3 && DobleArea(p) != 0) resultado.push_back(AContorno(p, false));
      }
    } catch (const ClipperLib::clipperException&) {
      resultado.clear();
      return false;
    }
    return true;
  }
  for (ClipperLib::PolyNode* nodo = arbol.GetFirst(); nodo; nodo = nodo->GetNext()) {
    if (nodo->IsOpen() || nodo->Contour.size() < 3) continue;
    if (DobleArea(nodo->Contour) == 0) continue;
    resultado.push_back(AContorno(nodo->Contour, nodo->IsHole()));
  }
  return true;
}
