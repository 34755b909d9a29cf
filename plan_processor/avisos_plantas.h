// What the run says of the building as the storeys make it, once the walls and slabs are
// made: where a rule of levels decided something the plans do not show (walls set against
// the ground by their level, storeys as high as the distance to the next plan) and slab
// pieces the unified tool's full geometry will refuse. Nothing here changes the building.
#pragma once

#include "contexto_ejecucion.h"
#include "edificio.h"

#include <set>
#include <vector>

class dxfModel;

// The slab pieces made where two storeys meet with two vertices closer than the unified
// tool's full geometry takes, each named with its space and storeys (an interior pair once,
// by its floor). The floors and roofs that copy an outline are named with the outline.
void InformaVerticesCercanosForjados(EJECUCION& ejecucion, dxfModel* modelo,
                                     const std::vector<PLANTA*>& plantas);

// Per storey, the walls the level rule set against the ground (their top at or below level
// 0, without a window), with the area of each and of all: the rule knows levels, not the
// terrain, so a wall standing in the open on a slope is listed here to be set back to
// exterior.
void InformaMurosContraTerreno(EJECUCION& ejecucion, dxfModel* modelo, const std::vector<PLANTA*>& plantas);

// The lowest storey above level 0 (a ground floor drawn at +0.45): the level rule writes
// its floor over the outside air. One line with the storey and that floor's area, and how
// to give a raised ground floor or a ventilated crawl space instead.
void InformaSueloSobreElAire(EJECUCION& ejecucion, const std::vector<PLANTA*>& plantas);

// Spaces that look like a split level drawn one plan per storey of each wing, where every
// storey is only as high as the distance to the next plan: a space whose roof lies in the
// open under a space of a higher storey (outside air between the two), or one whose windows
// were cut at its wall's top on a storey lower than the one above, unless it is one room
// with the space over it: as the double heights' rule decided (its slab between them
// inactive), or, when `unidos` (spaces of one name joined), a space of its name. One line
// per space.
void InformaPlantasPartidas(EJECUCION& ejecucion, dxfModel* modelo, const std::vector<PLANTA*>& plantas,
                            const std::set<const ESPACIO*>& ventanasRecortadas, bool unidos = false);

// A gap between two spaces of a storey narrower than this (m) holds no room: their walls
// across it are a thick wall drawn as the gap between the outlines, perhaps.
inline constexpr double HUECO_MENOR_QUE_UN_ESPACIO = 1.0;

// The spaces whose exterior walls face an exterior wall of another space of their storey
// across a gap narrower than HUECO_MENOR_QUE_UN_ESPACIO: those walls are written as façade
// (an edge no other space shares is exterior), which a thick wall drawn as the gap between
// two outlines is not. One message for the run, then a line per space with the storey, the
// area of its walls facing the gap and each space it faces, with the gap's width.
void InformaMurosFrenteAEspacios(EJECUCION& ejecucion, const std::vector<PLANTA*>& plantas);
