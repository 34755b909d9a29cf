// The largest coordinates the programs take, in metres from the origin: which limit holds
// where, and why. No building comes near either; each only keeps out what cannot be one.
#pragma once

namespace plataforma {

// Plans: `Trazor` refuses an outline with a coordinate beyond this, naming it. The polygon
// clipper works on integers of a ten-thousandth of a metre, and 1e9 m keeps those, and
// their products, within the clipper's range.
constexpr double COORDENADA_MAXIMA_PLANO = 1e9;

// Projects: the project reader refuses a polygon vertex beyond this, naming it, and the
// window's cells refuse a real beyond it. It lies far above the plans' limit, so every
// project `Trazor` writes opens, and areas and the 3D view's single-precision figures made
// from such values stay finite.
constexpr double MEDIDA_MAXIMA_PROYECTO = 1e12;

// The unified tool's full geometry: a polygon with two vertices closer than this (in
// metres, in space) is refused at the export, naming the element and the two vertices;
// `Trazor` names the outlines it builds so when it builds them.
constexpr double DISTANCIA_VERTICES_HU = 0.3;

}  // namespace plataforma
