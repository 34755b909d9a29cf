// Plan geometry of the double heights in the block-language files (LIDER's ".cte", the
// CE3 text and the unified tool's ".ctehexml"): whether the outlines of a room's pieces on
// two storeys are one, and which sides of an outline a wall's foot stands on. Trazor's
// texts and Vorlant's file decide by these same tests, so a room is one space in each alike.
#pragma once

#include <optional>
#include <vector>

namespace plataforma {

// A point in plan (metres).
struct PUNTO_PLANO {
  double x = 0, y = 0;
};

// How far a vertex may lie from the other outline, or a wall's foot or a window from the
// side it stands on (m).
constexpr double TOLERANCIA_LADO = 0.01;

// Whether two outlines (three vertices or more each) have one shape: every vertex of each
// lies on the other's boundary, so one may have extra vertices on the other's sides.
bool MismoContornoPlano(const std::vector<PUNTO_PLANO>& a, const std::vector<PUNTO_PLANO>& b);

// A side of an outline, from a to b: `largo` long along the unit vector (ux, uy).
struct LADO_PLANO {
  PUNTO_PLANO a, b;
  double largo = 0, ux = 0, uy = 0;
  // The distance of p's foot along the side from a, and of p off the side's line.
  double ALoLargo(PUNTO_PLANO p) const { return (p.x - a.x) * ux + (p.y - a.y) * uy; }
  double Fuera(PUNTO_PLANO p) const;
};

// The sides of an outline, side k from vertex k to the next.
std::vector<LADO_PLANO> LadosDeContorno(const std::vector<PUNTO_PLANO>& vertices);

// The stretch of side `lado` (from `desde` to `hasta` along it) that the segment p-q
// covers: when both ends lie on the side's line and they share more than TOLERANCIA_LADO.
struct TRAMO_LADO {
  double desde = 0, hasta = 0;
};
std::optional<TRAMO_LADO> TramoSobreLado(const LADO_PLANO& lado, PUNTO_PLANO p, PUNTO_PLANO q);

}  // namespace plataforma
