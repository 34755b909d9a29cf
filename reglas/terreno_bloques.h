// The ground a storey stands on, as the block language of LIDER's ".cte" and the unified
// tool's ".ctehexml" gives it: every floor on the ground of a storey carries the area of
// all the storey's floors on the ground and their exposed perimeter, the length of their
// edges that lie under an exterior wall or a wall against the ground (an edge between two
// spaces, or between a floor on the ground and one over a basement, is not exposed). From
// the two the tool works out the floor's characteristic dimension, and so its U.
#pragma once

#include <vector>

namespace plataforma {

// A stretch in plan (metres).
struct TRAMO_PLANO {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The length of the edges of `bordes` that lies along the stretches of `muros` (within a
// few millimetres of the edge's line), each part of an edge counted once however many
// stretches lie on it.
double LongitudExpuesta(const std::vector<TRAMO_PLANO>& bordes, const std::vector<TRAMO_PLANO>& muros);

}  // namespace plataforma
