// The area of a polygon, worked out one way wherever the programs need it: Trazor's
// outlines and slabs (the floor it writes in the project) and the project's polygons
// (a space's "Superficie", the floors Vorlant counts and writes). The sums run over the
// fan of triangles from the first vertex, so a building drawn far from the origin keeps
// its figures, and every triangle counts, however thin (a curved outline is made of
// many).
#pragma once

#include <cmath>
#include <cstddef>

namespace plataforma {

// Twice the signed area of a polygon's projection on a coordinate plane, positive when it
// turns counter-clockwise; `a(i)` and `b(i)` give vertex i's two coordinates. 0 under
// three vertices.
template <class A, class B>
double DobleAreaConSigno(size_t n, const A& a, const B& b) {
  if (n < 3) return 0.0;
  const double a0 = a(0), b0 = b(0);
  double suma = 0.0;
  for (size_t i = 1; i + 1 < n; ++i) suma += (a(i) - a0) * (b(i + 1) - b0) - (b(i) - b0) * (a(i + 1) - a0);
  return suma;
}

// The area of a planar polygon in space: half the length of its vector area, whose
// components are the doubled areas of its projections. A horizontal polygon's is exactly
// the absolute value of its plan's (DobleAreaConSigno of x and y, halved).
template <class X, class Y, class Z>
double AreaPoligono(size_t n, const X& x, const Y& y, const Z& z) {
  const double ax = DobleAreaConSigno(n, y, z), ay = DobleAreaConSigno(n, z, x),
               az = DobleAreaConSigno(n, x, y);
  return std::sqrt(ax * ax + ay * ay + az * az) / 2.0;
}

}  // namespace plataforma
