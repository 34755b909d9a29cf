// The width of a window's frame, as the building's outputs give it: the width set on the
// opening, else the one set on its frame (AnchoPuestoEnMarco), else the one that makes the
// frame cover its composition's frame fraction.
#pragma once

#include <algorithm>
#include <cmath>

// The width w of a band along the edge of an opening of `area` and `perimetro` that
// covers `porcentaje` % of it, taking the band as a rectangle's (its area P w - 4 w^2):
// w = (P/2 - sqrt(P^2/4 - 4 f A)) / 4. A 2 m x 1 m window at 10 % gives 0.0341 m. Out of
// range fractions are taken as 0 or 100 %; an empty opening gives 0.
inline double AnchoMarcoPorFraccion(double porcentaje, double area, double perimetro) {
  if (!(area > 0) || !(perimetro > 0) || !(porcentaje > 0)) return 0.0;
  const double f = std::min(porcentaje, 100.0) / 100.0;
  const double medio = perimetro / 2;
  return (medio - std::sqrt(std::max(0.0, medio * medio - 4 * f * area))) / 4;
}

// The frame width of an opening: `espesor_marco` when it is positive (set on the
// opening), else `ancho_marco` when positive (set on its frame), else the frame
// fraction's width (`porcentaje` < 0: no fraction known, 0).
inline double AnchoMarcoHueco(double espesor_marco, double ancho_marco, double porcentaje, double area,
                              double perimetro) {
  if (espesor_marco > 0) return espesor_marco;
  if (ancho_marco > 0) return ancho_marco;
  return porcentaje < 0 ? 0.0 : AnchoMarcoPorFraccion(porcentaje, area, perimetro);
}
