#include "recortador.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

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

}  // namespace

bool RecortaPoligonos(unsigned char operacion, const std::vector<CONTORNO>& sujeto,
                      const std::vector<CONTORNO>& recorte, std::vector<CONTORNO>& resultado) {
  resultado.clear();
  ClipperLib::ClipType tipo;
  switch (operacion) {
    case RECORTE_DIFERENCIA: tipo = ClipperLib::ctDifference; break;
    case RECORTE_INTERSECCION: tipo = ClipperLib::ctIntersection; break;
    case RECORTE_XOR: tipo = ClipperLib::ctXor; break;
    case RECORTE_UNION: tipo = ClipperLib::ctUnion; break;
    default: return false;
  }
  ClipperLib::Paths rutasSujeto, rutasRecorte;
  if (!ARutas(sujeto, rutasSujeto) || !ARutas(recorte, rutasRecorte)) return false;

  ClipperLib::PolyTree arbol;
  try {
    ClipperLib::Clipper clipper;
    clipper.ReverseSolution(true);  // outer contours clockwise
    // Contours of fewer than three distinct points are refused here; they enclose nothing.
    bool algo = clipper.AddPaths(rutasSujeto, ClipperLib::ptSubject, true);
    algo = clipper.AddPaths(rutasRecorte, ClipperLib::ptClip, true) || algo;
    if (!algo) return true;  // nothing encloses any area: nothing remains
    if (!clipper.Execute(tipo, arbol, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd))
      return false;
  } catch (const ClipperLib::clipperException&) {
    return false;
  }

  for (ClipperLib::PolyNode* nodo = arbol.GetFirst(); nodo; nodo = nodo->GetNext()) {
    if (nodo->IsOpen() || nodo->Contour.size() < 3) continue;
    double area = DobleArea(nodo->Contour);
    if (area == 0) continue;
    CONTORNO c;
    c.agujero = nodo->IsHole();
    c.x.reserve(nodo->Contour.size());
    c.y.reserve(nodo->Contour.size());
    for (const ClipperLib::IntPoint& p : nodo->Contour) {
      c.x.push_back(static_cast<double>(p.X) / ESCALA);
      c.y.push_back(static_cast<double>(p.Y) / ESCALA);
    }
    // Outer contours run clockwise, holes counter-clockwise, whatever the clipper gave.
    if ((area > 0) != c.agujero) {
      std::reverse(c.x.begin(), c.x.end());
      std::reverse(c.y.begin(), c.y.end());
    }
    resultado.push_back(std::move(c));
  }
  return true;
}
