// Whether a closed polygon is simple: no vertex repeated, no edge touching or crossing an
// edge other than its two neighbours, and no edge running back over its neighbour. Exact
// for the coordinates the outputs hold (the millimetre plans and their crossings): points
// closer than a micrometre are one.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace poligono_simple {

struct P {
  double x, y;
};

inline double Cruz(const P& o, const P& a, const P& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether segments ab and cd share a point (touching counts).
inline bool SeTocan(const P& a, const P& b, const P& c, const P& d) {
  constexpr double E = 1e-12;
  auto escala = [](const P& u, const P& v) { return std::max(1.0, std::hypot(v.x - u.x, v.y - u.y)); };
  auto enTramo = [&](const P& o, const P& u, const P& v) {
    return std::fabs(Cruz(u, v, o)) <= E * escala(u, v) * escala(u, v) + 1e-6 * escala(u, v) &&
           o.x >= std::min(u.x, v.x) - 1e-6 && o.x <= std::max(u.x, v.x) + 1e-6 &&
           o.y >= std::min(u.y, v.y) - 1e-6 && o.y <= std::max(u.y, v.y) + 1e-6;
  };
  const double d1 = Cruz(c, d, a), d2 = Cruz(c, d, b), d3 = Cruz(a, b, c), d4 = Cruz(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return enTramo(a, c, d) || enTramo(b, c, d) || enTramo(c, a, b) || enTramo(d, a, b);
}

// "" when simple; otherwise what is wrong, for the failure message.
inline std::string Defecto(const std::vector<P>& v) {
  const size_t n = v.size();
  if (n < 3) return "fewer than three vertices";
  auto texto = [&](size_t k) { return "(" + std::to_string(v[k].x) + ", " + std::to_string(v[k].y) + ")"; };
  for (size_t i = 0; i < n; ++i) {
    const P &a = v[i], &b = v[(i + 1) % n];
    // An edge running back over the next one: a spike of no width.
    const P& c = v[(i + 2) % n];
    const double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
    if (std::fabs(Cruz(a, b, c)) <= 1e-9 && dot < 0) return "spike at " + texto((i + 1) % n);
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing vertex
      if (SeTocan(a, b, v[j], v[(j + 1) % n]))
        return "edges from " + texto(i) + " and " + texto(j) + " touch";
    }
  }
  return "";
}

}  // namespace poligono_simple
