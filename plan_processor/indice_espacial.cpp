/*
 * Answers which of a fixed set of boxes meet a query box, by filing each box under the cells of a
 * uniform 3D grid built once in the constructor. The constructor picks the cell side and origin
 * from the boxes and files each index under every cell it covers, or among the large boxes. Busca
 * visits only the large boxes and the cells the query covers, and uses per-box marks so each box
 * is tested with Toca at most once per query. In exhaustive mode no grid is built and every index
 * comes back untested.
 */
#include "indice_espacial.h"

#include <algorithm>
#include <cmath>

CAJA CAJA::AmpliadaXY(double m) const { return {x0 - m, y0 - m, z0, x1 + m, y1 + m, z1}; }

bool CAJA::Toca(const CAJA& o) const {
  // Closed intervals on each axis, so boxes that share only a face, edge or corner (x1 == o.x0,
  // say) meet.
  return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1 && z0 <= o.z1 && o.z0 <= z1;
}

double CAJA::AreaComunXY(const CAJA& o) const {
  double ancho = std::min(x1, o.x1) - std::max(x0, o.x0);
  double alto = std::min(y1, o.y1) - std::max(y0, o.y0);
  // [0,2]x[0,2] and [1,3]x[1,5] overlap 1 by 1, so the area is 1; boxes that only touch, or lie
  // apart, give 0.
  return ancho > 0 && alto > 0 ? ancho * alto : 0.0;
}

namespace {

// A box may cover at most this many cells; larger ones are tested on every query.
constexpr long long MAX_CELDAS = 64;

}  // namespace

INDICE_ESPACIAL::INDICE_ESPACIAL(std::vector<CAJA> cajas_, BUSQUEDA busqueda_)
    : cajas(std::move(cajas_)), busqueda(busqueda_) {
  if (busqueda == BUSQUEDA::EXHAUSTIVA || cajas.empty()) return;
  // The cell side follows the typical box: the median of the larger side of each box.
  std::vector<double> lados;
  lados.reserve(cajas.size());
  double minX = cajas[0].x0, minY = cajas[0].y0, minZ = cajas[0].z0;
  for (const CAJA& c : cajas) {
    double l = std::max(c.x1 - c.x0, c.y1 - c.y0);
    if (std::isfinite(l)) lados.push_back(l);
    minX = std::min(minX, c.x0), minY = std::min(minY, c.y0), minZ = std::min(minZ, c.z0);
  }
  if (!lados.empty()) {
    std::nth_element(lados.begin(), lados.begin() + lados.size() / 2, lados.end());
    lado = lados[lados.size() / 2];
  }
  // The negated test also catches NaN. A median of 0.01 or less, as with boxes that are points or
  // slivers, falls back to 1.
  if (!(lado > 0.01) || !std::isfinite(lado)) lado = 1.0;
  ox = std::isfinite(minX) ? minX : 0, oy = std::isfinite(minY) ? minY : 0;
  oz = std::isfinite(minZ) ? minZ : 0;
  marca.assign(cajas.size(), 0);
  for (int i = 0; i < static_cast<int>(cajas.size()); ++i) {
    long long ix0, iy0, iz0, ix1, iy1, iz1;
    Celdas(cajas[i], ix0, iy0, iz0, ix1, iy1, iz1);
    // A box goes to grandes when Celdas flagged it, or when it covers more than 64 cells (5 by 5
    // by 3 = 75, say). The clamp in Celdas keeps each span within 2000001 cells, so this product
    // stays below the long long limit.
    if (ix1 < ix0 || (ix1 - ix0 + 1) * (iy1 - iy0 + 1) * (iz1 - iz0 + 1) > MAX_CELDAS) {
      grandes.push_back(i);
      continue;
    }
    for (long long ix = ix0; ix <= ix1; ++ix)
      for (long long iy = iy0; iy <= iy1; ++iy)
        for (long long iz = iz0; iz <= iz1; ++iz) celdas[Clave(ix, iy, iz)].push_back(i);
  }
}

long long INDICE_ESPACIAL::Clave(long long ix, long long iy, long long iz) const {
  // Cells are counted from the grid origin; 21 bits per axis is ample for any plan.
  return ((ix & 0x1FFFFF) << 42) | ((iy & 0x1FFFFF) << 21) | (iz & 0x1FFFFF);
}

void INDICE_ESPACIAL::Celdas(const CAJA& c, long long& ix0, long long& iy0, long long& iz0, long long& ix1,
                             long long& iy1, long long& iz1) const {
  auto celda = [](double v, double origen, double l) -> long long {
    double k = std::floor((v - origen) / l);
    if (!std::isfinite(k)) return -1;
    return static_cast<long long>(std::clamp(k, -1.0e6, 1.0e6));
  };
  ix0 = celda(c.x0, ox, lado), ix1 = celda(c.x1, ox, lado);
  iy0 = celda(c.y0, oy, lado), iy1 = celda(c.y1, oy, lado);
  iz0 = celda(c.z0, oz, ladoZ), iz1 = celda(c.z1, oz, ladoZ);
  if (ix1 < ix0 || iy1 < iy0 || iz1 < iz0) ix1 = ix0 - 1;  // not a box: test it always
}

void INDICE_ESPACIAL::Busca(const CAJA& caja, std::vector<int>& salida) const {
  salida.clear();
  if (busqueda == BUSQUEDA::EXHAUSTIVA) {
    for (int i = 0; i < Tamano(); ++i) salida.push_back(i);
    return;
  }
  if (cajas.empty()) return;
  // marca holds, per box, the number of the last query that tested it, so a box filed under
  // several cells is tested once. After the counter wraps, every mark is cleared so that no old
  // mark equals the new number.
  if (++consulta == 0) {  // the counter wrapped: start the marks afresh
    std::fill(marca.begin(), marca.end(), 0);
    consulta = 1;
  }
  auto mira = [&](int i) {
    if (marca[i] == consulta) return;
    marca[i] = consulta;
    if (cajas[i].Toca(caja)) salida.push_back(i);
  };
  for (int i : grandes) mira(i);
  long long ix0, iy0, iz0, ix1, iy1, iz1;
  Celdas(caja, ix0, iy0, iz0, ix1, iy1, iz1);
  // The query's cell count is weighed against 4 × Tamano() + 64, which is 104 cells for 10 boxes.
  // Past that limit, or for a flagged query, every box is tested directly.
  if (ix1 < ix0 || (ix1 - ix0 + 1) * (iy1 - iy0 + 1) * (iz1 - iz0 + 1) > 4 * Tamano() + 64) {
    // A query larger than the whole grid is answered by looking at every box.
    for (int i = 0; i < Tamano(); ++i) mira(i);
  } else {
    for (long long ix = ix0; ix <= ix1; ++ix)
      for (long long iy = iy0; iy <= iy1; ++iy)
        for (long long iz = iz0; iz <= iz1; ++iz) {
          auto it = celdas.find(Clave(ix, iy, iz));
          if (it == celdas.end()) continue;
          for (int i : it->second) mira(i);
        }
  }
  // Cells and large boxes yield indices in no particular order, so the result is sorted into
  // ascending order.
  std::sort(salida.begin(), salida.end());
}
