#include "terreno_bloques.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plataforma {

namespace {

// Plans are floored to the millimetre: a wall and the floor under it share their vertices
// to within that.
constexpr double TOLERANCIA = 0.005;

}  // namespace

double LongitudExpuesta(const std::vector<TRAMO_PLANO>& bordes, const std::vector<TRAMO_PLANO>& muros) {
  double total = 0.0;
  std::vector<std::pair<double, double>> sobre;
  for (const TRAMO_PLANO& b : bordes) {
    const double dx = b.x1 - b.x0, dy = b.y1 - b.y0;
    const double largo = std::hypot(dx, dy);
    if (largo < TOLERANCIA) continue;
    const double ux = dx / largo, uy = dy / largo;
    // The stretches on the edge's line, as intervals along it.
    sobre.clear();
    for (const TRAMO_PLANO& m : muros) {
      const double d0 = (m.x0 - b.x0) * uy - (m.y0 - b.y0) * ux;
      const double d1 = (m.x1 - b.x0) * uy - (m.y1 - b.y0) * ux;
      if (std::fabs(d0) > TOLERANCIA || std::fabs(d1) > TOLERANCIA) continue;
      double t0 = (m.x0 - b.x0) * ux + (m.y0 - b.y0) * uy;
      double t1 = (m.x1 - b.x0) * ux + (m.y1 - b.y0) * uy;
      if (t0 > t1) std::swap(t0, t1);
      t0 = std::max(t0, 0.0);
      t1 = std::min(t1, largo);
      if (t1 > t0) sobre.emplace_back(t0, t1);
    }
    std::sort(sobre.begin(), sobre.end());
    double hasta = 0.0;
    for (const auto& [t0, t1] : sobre) {
      const double desde = std::max(t0, hasta);
      if (t1 > desde) total += t1 - desde;
      hasta = std::max(hasta, t1);
    }
  }
  return total;
}

}  // namespace plataforma
