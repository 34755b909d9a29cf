// A spatial index of axis-aligned boxes, so the stages that compare pairs of outlines,
// walls or slabs only look at the pairs that lie near each other. The boxes are held in
// a uniform grid of cells; a query gives, in ascending order, the indices of every box
// that meets the query box (closed boxes: touching counts). The stages keep their own
// exact tests: the index only drops pairs that those tests would refuse anyway.
#pragma once

#include <unordered_map>
#include <vector>

struct CAJA {
  double x0 = 0, y0 = 0, z0 = 0;  // lower corner
  double x1 = 0, y1 = 0, z1 = 0;  // upper corner
  // The box widened in x and y only.
  CAJA AmpliadaXY(double margen) const;
  bool Toca(const CAJA& otra) const;  // closed boxes meet
  // Area of the common part of the two boxes seen from above (0 when they do not meet).
  double AreaComunXY(const CAJA& otra) const;
};

// How a stage finds the pairs it compares: through the index, or every pair (the
// exhaustive comparison the index must agree with).
enum class BUSQUEDA { INDICE, EXHAUSTIVA };

class INDICE_ESPACIAL {
 public:
  explicit INDICE_ESPACIAL(std::vector<CAJA> cajas, BUSQUEDA busqueda = BUSQUEDA::INDICE);

  // Indices, ascending, of the boxes that meet `caja`. The exhaustive mode gives every
  // index.
  void Busca(const CAJA& caja, std::vector<int>& salida) const;
  int Tamano() const { return static_cast<int>(cajas.size()); }
  const CAJA& Caja(int i) const { return cajas[i]; }

 private:
  long long Clave(long long ix, long long iy, long long iz) const;
  void Celdas(const CAJA& c, long long& ix0, long long& iy0, long long& iz0, long long& ix1, long long& iy1,
              long long& iz1) const;

  std::vector<CAJA> cajas;
  BUSQUEDA busqueda;
  double lado = 1.0, ladoZ = 1.0;  // cell sizes
  double ox = 0, oy = 0, oz = 0;   // grid origin
  std::unordered_map<long long, std::vector<int>> celdas;
  std::vector<int> grandes;             // boxes over too many cells: always tested
  mutable std::vector<unsigned> marca;  // per box: last query that saw it
  mutable unsigned consulta = 0;
};
