// Seismic elements: the structure a seismic assessment needs, built from the storeys,
// their slabs and three kinds of drawing on the plans.
//
// - one seismic storey plan per storey whose top lies above level 0: the floor plate at
//   that level, the union of the roof and ceiling slabs below it and the floor slabs
//   above it, drawn on layer "SISMO_PLANTA";
// - one pillar per outline on a "SISMO_PILARES" layer drawn at the level of such a
//   storey, with one vertical face per side of the outline, as high as the storey;
// - one load-bearing wall per line on a "SISMO_MUROSCARGA" layer at such a level, with a
//   vertical rectangle as high as the storey;
// - one beam per line on a "SISMO_VIGAS" layer at such a level, with a band 0.3 m deep
//   under the top of the storey.
//
// The floor slabs taken into a plan (SE, and active SI) are reversed in place so that
// they face up, and every later writer sees them so. The records point at entities of
// the combined model and at the storeys without owning them.
#pragma once

#include "edificio.h"
#include "geometria.h"

#include <string>
#include <vector>

class dxfEntity;

struct SISMO_PLANTA {
  double cota = 0.0;                      // level of the plan: storey level + height
  std::vector<dxfLWPolyline*> poligonos;  // the plan polygons, on layer SISMO_PLANTA
  PLANTA* planta = nullptr;               // the storey whose top the plan is
  std::string nombre;                     // "Sismo_Planta_<level %.1f>m."
};

struct SISMO_PILAR {
  dxfLWPolyline* poligono = nullptr;      // the outline as drawn on the plan
  SISMO_PLANTA* planta = nullptr;         // the seismic plan of the pillar's storey
  std::vector<dxfLWPolyline*> poligonos;  // the vertical faces, one per side
};

struct SISMO_MUROCARGA {
  dxfLine* linea = nullptr;  // the wall's line as drawn on the plan
  SISMO_PLANTA* planta = nullptr;
  dxfLWPolyline* poligono3D = nullptr;  // the vertical rectangle
};

struct SISMO_VIGA {
  dxfLine* linea = nullptr;  // the beam's line as drawn on the plan
  SISMO_PLANTA* planta = nullptr;
  dxfLWPolyline* poligono3D = nullptr;  // the vertical band under the storey top
};

// The seismic records of a run, owned here.
struct ELEMENTOS_SISMO {
  LISTA_PROPIA<SISMO_PLANTA> plantas;
  LISTA_PROPIA<SISMO_PILAR> pilares;
  LISTA_PROPIA<SISMO_MUROCARGA> muros;
  LISTA_PROPIA<SISMO_VIGA> vigas;
};

// A pillar, load-bearing wall or beam drawn on the plans that no seismic plan takes, so
// that it gets no element: drawn at the level of a storey whose top lies at or below level
// 0 (`planta`, which has no seismic plan), or at the level of no storey (`planta` null).
struct SISMO_SIN_PLANTA {
  const dxfEntity* entidad;
  const char* clase;  // "PILAR", "MURO DE CARGA" or "VIGA"
  double cota;        // the level it is drawn at
  const PLANTA* planta;
};

// Layer on which the plan polygons are drawn, and its colour when the stage adds it.
constexpr const char* CAPA_SISMO_PLANTA = "SISMO_PLANTA";
constexpr short COLOR_SISMO_PLANTA = 30;
// A slab belongs to a plan when its height differs from the plan's level by less.
constexpr double TOLERANCIA_COTA_SISMO = 0.1;
// Depth of a beam's band under the top of its storey.
constexpr double CANTO_VIGA_SISMO = 0.3;

// Runs the stage: appends to the four lists (empty at the call) and puts every polygon
// it makes into the model with a new handle. Prints nothing: what the geometry kit finds
// on the way (a wall, beam or pillar side that spans no rectangle) is noted in
// `hallazgos`, for the run to say.
//
// Lines of zero length and pillar sides of zero length span no rectangle: such a wall or
// beam is dropped and such a side gets no face. A wall or beam on a plan without
// polygons rises along (0, 0, 1), as every plan polygon faces straight up. The pillars,
// walls and beams no plan takes are appended to `sinPlanta`, when given, in the order
// pillars, walls, beams, each in the drawing's order.
void CreaElementosSismo(dxfModel* modelo, std::vector<PLANTA*>& plantas,
                        LISTA_PROPIA<SISMO_PLANTA>& plantasSismo, LISTA_PROPIA<SISMO_PILAR>& pilares,
                        LISTA_PROPIA<SISMO_MUROCARGA>& muros, LISTA_PROPIA<SISMO_VIGA>& vigas,
                        HALLAZGOS* hallazgos = nullptr, std::vector<SISMO_SIN_PLANTA>* sinPlanta = nullptr);

// The faces of one pillar: one vertical rectangle per side of its outline (the closing
// side included, whether or not the outline is flagged closed), as high as the storey,
// on the layer named SISMO_PILARES.
void DibujaPilarSismo(dxfModel* modelo, SISMO_PILAR* pilar, HALLAZGOS* hallazgos = nullptr);

// The name of a seismic plan at a level: "Sismo_Planta_" the level with "%.1f" "m.".
std::string NombrePlantaSismo(double cota);
