// Slabs (floor, roof and between storeys) and the DXF group of each space.
#pragma once

#include "edificio.h"
#include "geometria.h"
#include "indice_espacial.h"

// A floor slab per space of the lowest storey: on the ground ("ST_OSTREL") at or below
// level 0, over outside air ("SE_OSTREL") above it. The outlines are set to the level.
void CreaForjadosSuelo(dxfModel* modelo, PLANTA* planta);
// A roof slab per space of the top storey, the storey's height above its level:
// exterior ("TE_OSTREL") above level 0, against the ground ("TT_OSTREL") otherwise.
void CreaForjadosCubierta(dxfModel* modelo, PLANTA* planta);
// The slabs between two consecutive storeys: exterior floors where the upper storey
// overhangs (floors on the ground when the upper storey lies at or below level 0),
// exterior roofs where the lower one stands out, and an interior floor over
// an interior ceiling, linked, where an upper space lies over a lower one. A piece with
// holes is cut into pieces without holes, and pieces that touch are written apart, so no area
// counts twice and every piece is a simple polygon. Prints nothing: what
// the geometry kit finds on the way is noted in `hallazgos`, for the run to say.
void CreaForjadosEntrePlantas(dxfModel* modelo, PLANTA* inferior, PLANTA* superior,
                              BUSQUEDA busqueda = BUSQUEDA::INDICE, HALLAZGOS* hallazgos = nullptr);
// The layer of the spaces' name labels in the results DXF.
constexpr const char* CAPA_NOMBRES_ESPACIOS = "NOMBRES_OSTREL";
// The space's DXF group, filed under its name in the "ACAD_GROUP" dictionary: a label
// with the name (the number namesakes carry included) on the room, at its level, on
// CAPA_NOMBRES_ESPACIOS (shown; the layer turns them off), then the polygons of its slabs, walls and openings. A name the
// dictionary already holds gets no group.
void CreaGrupos(dxfModel* modelo, ESPACIO* espacio);
