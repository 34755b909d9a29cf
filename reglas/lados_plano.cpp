/*
 * Checks whether two plan outlines have the same shape within TOLERANCIA_LADO, and finds the
 * stretch of an outline's side that a segment lies on. MismoContornoPlano measures every vertex of
 * each outline against the other's closed boundary, in both directions. LadosDeContorno gives each
 * side its length and unit direction, which TramoSobreLado needs to project both ends of a segment
 * onto that side.
 */
#include "lados_plano.h"

#include <algorithm>
#include <cmath>

namespace plataforma {

namespace {

double DistanciaATramo(PUNTO_PLANO p, PUNTO_PLANO a, PUNTO_PLANO b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  // The projection is clamped to [0,1] so the nearest point stays on the segment, and a
  // zero-length segment measures to a: p=(1,1), a=(0,0), b=(2,0) gives t=0.5 and distance 1.
  const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Every vertex of `a` on the boundary of `b`.
bool SobreElBorde(const std::vector<PUNTO_PLANO>& a, const std::vector<PUNTO_PLANO>& b) {
  for (const PUNTO_PLANO& p : a) {
    bool sobre = false;
    for (size_t k = 0; k < b.size() && !sobre; ++k)
      sobre = DistanciaATramo(p, b[k], b[(k + 1) % b.size()]) <= TOLERANCIA_LADO;
    if (!sobre) return false;
  }
  return true;
}

}  // namespace

bool MismoContornoPlano(const std::vector<PUNTO_PLANO>& a, const std::vector<PUNTO_PLANO>& b) {
  return a.size() >= 3 && b.size() >= 3 && SobreElBorde(a, b) && SobreElBorde(b, a);
}

double LADO_PLANO::Fuera(PUNTO_PLANO p) const { return std::fabs((p.x - a.x) * uy - (p.y - a.y) * ux); }

std::vector<LADO_PLANO> LadosDeContorno(const std::vector<PUNTO_PLANO>& v) {
  std::vector<LADO_PLANO> lados;
  for (size_t k = 0; k < v.size(); ++k) {
    LADO_PLANO l{v[k], v[(k + 1) % v.size()]};
    l.largo = std::hypot(l.b.x - l.a.x, l.b.y - l.a.y);
    // A zero-length side keeps ux=uy=0, and TramoSobreLado rejects it by its largo.
    if (l.largo > 0) l.ux = (l.b.x - l.a.x) / l.largo, l.uy = (l.b.y - l.a.y) / l.largo;
    lados.push_back(l);
  }
  return lados;
}

std::optional<TRAMO_LADO> TramoSobreLado(const LADO_PLANO& lado, PUNTO_PLANO p, PUNTO_PLANO q) {
  if (lado.largo <= 0 || lado.Fuera(p) > TOLERANCIA_LADO || lado.Fuera(q) > TOLERANCIA_LADO)
    return std::nullopt;
  const double tp = lado.ALoLargo(p), tq = lado.ALoLargo(q);
  // The overlap is clipped to the side: on a 4 m side, tp=-1 and tq=2 give 0 to 2.
  const TRAMO_LADO t{std::max(0.0, std::min(tp, tq)), std::min(lado.largo, std::max(tp, tq))};
  if (t.hasta - t.desde <= TOLERANCIA_LADO) return std::nullopt;
  return t;
}

}  // namespace plataforma
