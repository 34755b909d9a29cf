// Boolean operations on sets of polygon contours. This is the one place that talks to
// the polygon clipper; the stages see only these plain types.
#pragma once

#include <vector>

// A closed contour: vertex x and y in metres, the first vertex not repeated at the end.
struct CONTORNO {
  std::vector<double> x, y;
  bool agujero = false;  // in a result: true for a hole, false for an outer contour
};

// Operation codes, as the stages pass them.
enum OPERACION_RECORTE : unsigned char {
  RECORTE_DIFERENCIA = 0,  // subject minus clip
  RECORTE_INTERSECCION = 1,
  RECORTE_XOR = 2,
  RECORTE_UNION = 3,
  // The union of contours each of which is a region of its own (a contour inside another
  // adds nothing, whatever its winding; no contour is a hole). Merged a few neighbours at
  // a time, so thousands of pieces take time close to linear in their number.
  RECORTE_UNION_REGIONES = 4,
};

// Applies the operation to the subject and clip sets (even-odd fill within each set, so
// a contour inside another of the same set is a hole whatever its winding) and puts the
// result in `resultado`: contours in the clipper's tree order (each outer contour
// followed by its holes), outer contours clockwise (negative signed area, x right and
// y up), holes counter-clockwise, no repeated closing vertex, each starting at its
// lowest vertex (the leftmost of the lowest). An empty result means
// nothing remains. Coordinates are kept to a micrometre grid. Returns false, with an
// empty result, for an unknown code or a coordinate that is not a finite number within
// 1e9 m of the origin.
//
// With `sinAgujeros`, a result contour that has holes is cut into pieces without holes
// (by lines of constant x or y through its holes), and one that touches itself (pieces
// joined at a vertex or through a strip of no width, as the clipper may give them) is
// split into its loops, so the result holds simple outer contours only and covers the
// same area once.
bool RecortaPoligonos(unsigned char operacion, const std::vector<CONTORNO>& sujeto,
                      const std::vector<CONTORNO>& recorte, std::vector<CONTORNO>& resultado,
                      bool sinAgujeros = false);
