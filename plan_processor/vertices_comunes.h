// Shared vertices: every outline of a storey gets the vertices of its neighbours that lie
// on its edges, so that a stretch two neighbouring outlines share becomes an edge of both
// with the same end points.
#pragma once

#include "edificio.h"
#include "indice_espacial.h"

#include <vector>

// Floors the coordinates of the storey's outlines to the millimetre; then, for every
// pair of outlines, snaps the vertices of the later one that lie within 0.01 of an end of
// a collinear edge of the earlier one onto that end, and inserts into each edge the
// vertices of the other outline that lie on it. Last, a vertex that repeats the one
// before it is dropped, so no edge has length zero.
void AnadeVerticesComunes(PLANTA* planta, BUSQUEDA busqueda = BUSQUEDA::INDICE);

// Between two consecutive storeys: every outline gets, in its edges, the vertices of the
// other storey's outlines that lie within 0.01 of an edge but not on its line, as they
// are. Outlines drawn to meet from storey to storey (a corner of one on an edge of the
// other, each rounded to the millimetre on its own) then cut into slabs that tile both,
// without slivers between them; nothing moves.
void AnadeVerticesEntrePlantas(PLANTA* inferior, PLANTA* superior, BUSQUEDA busqueda = BUSQUEDA::INDICE);

// floor(x · 10^n) / 10^n; a value that lies on a mark of 10^-n (up to the last bits of
// its binary form) stays on it.
double RedondeaDecimales(double x, int n);

void VerticesAVectores(dxfLWPolyline* contorno, std::vector<double>& x, std::vector<double>& y);
void VectoresAVertices(dxfLWPolyline* contorno, const std::vector<double>& x, const std::vector<double>& y);

// Distance from the point P to the infinite line through L1 and L2, and the foot point F
// of the perpendicular. A line within 0.001 of vertical or horizontal takes the cross
// coordinate of F from L2.
double DistanciaPuntoRecta(double px, double py, double x1, double y1, double x2, double y2, double& fx,
                           double& fy);
