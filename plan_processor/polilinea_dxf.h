// The polygon kit on LWPOLYLINE entities: a polyline turns into a POLIGONO (same vertex
// values, elevation and extrusion) and back.
#pragma once

#include "geometria.h"

#include <vector>

class dxfLWPolyline;

POLIGONO PoligonoDePolilinea(dxfLWPolyline* polilinea);
// A new closed LWPOLYLINE holding the polygon (on layer "0", in no model).
dxfLWPolyline* PolilineaDePoligono(const POLIGONO& poligono);
// Replaces the polyline's vertices, elevation and extrusion by the polygon's.
void AsignaPoligono(dxfLWPolyline* polilinea, const POLIGONO& poligono);

double AreaPolilinea(dxfLWPolyline* polilinea);
double PerimetroPolilinea(dxfLWPolyline* polilinea);
void PuntosDePolilinea(dxfLWPolyline* polilinea, std::vector<PUNTO3>& puntos);
// Reverses the polyline in place; false, unchanged, when it spans no plane.
bool InviertePolilinea(dxfLWPolyline* polilinea);
// A new closed polyline through the points; null when they span no plane.
dxfLWPolyline* PolilineaDePuntos(const std::vector<PUNTO3>& puntos);
