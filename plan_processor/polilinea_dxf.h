// The polygon kit on LWPOLYLINE entities: a polyline turns into a POLIGONO (same vertex
// values, elevation and extrusion) and back.
#pragma once

#include "geometria.h"
#include "indice_espacial.h"
#include "reglas/lados_plano.h"

#include <vector>

class dxfEntity;
class dxfLWPolyline;
class dxfModel;

POLIGONO PoligonoDePolilinea(const dxfLWPolyline* polilinea);
// A new closed LWPOLYLINE holding the polygon (on layer "0", in no model).
dxfLWPolyline* PolilineaDePoligono(const POLIGONO& poligono);
// Replaces the polyline's vertices, elevation and extrusion by the polygon's.
void AsignaPoligono(dxfLWPolyline* polilinea, const POLIGONO& poligono);

double AreaPolilinea(const dxfLWPolyline* polilinea);
// Its vertices in plan, as the double heights' plan geometry takes them (reglas/lados_plano.h).
std::vector<plataforma::PUNTO_PLANO> VerticesPlano(const dxfLWPolyline* polilinea);
double PerimetroPolilinea(const dxfLWPolyline* polilinea);
void PuntosDePolilinea(const dxfLWPolyline* polilinea, std::vector<PUNTO3>& puntos);
// Reverses the polyline in place; false, unchanged, when it spans no plane (noted in
// `hallazgos`).
bool InviertePolilinea(dxfLWPolyline* polilinea, HALLAZGOS* hallazgos = nullptr);
// A new closed polyline through the points; null when they span no plane (noted in
// `hallazgos`).
dxfLWPolyline* PolilineaDePuntos(const std::vector<PUNTO3>& puntos, HALLAZGOS* hallazgos = nullptr);

// The box of the polyline's world points; its z range is the polyline's elevation (the
// level of an outline or a slab), not the world z.
CAJA CajaDePolilinea(const dxfLWPolyline* polilinea);

// Puts a new entity into the model: a new handle, on the layer `capa` (the model's layer
// of that name, or layer "0" when it has none).
void AnadeAlModelo(dxfModel* modelo, dxfEntity* entidad, const char* capa);
// Moves an entity to the layer `capa`, made with `color` when missing.
void MueveACapa(dxfModel* modelo, dxfEntity* entidad, const char* capa, short color);
