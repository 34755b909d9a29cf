// The review of one storey plan before it is imported: what is almost surely a drawing
// mistake is said, on standard output and in the log, naming the plan and the entity
// (its handle in the plan). Nothing of the plan changes and the run goes on.
//
//  - a units header of millimetres or centimetres ($INSUNITS 4 or 5) over outlines whose
//    areas, in those units, come to a square metre or more (with what they are in metres);
//    with a header that gives no unit (none, or $INSUNITS 0), a room no building in metres
//    has (AREA_PLANO_SIN_UNIDADES), with the factor, 0.001 or 0.01, that would make the
//    plan a building's;
//  - arcs (bulges) in an outline, which the building takes as straight edges (with the
//    area drawn and the area taken).
#pragma once

#include <string>

class dxfModel;
class EJECUCION;

// Areas (m², read as metres) from which a plan in millimetres is taken for a mistake; in
// centimetres, the same area in centimetres (1e4).
constexpr double AREA_PLANO_EN_MILIMETROS = 1e6;
// A room of this area or more (m², read as metres: a square of about 316 m) is no
// building's: a plan whose header gives no unit is told for it.
constexpr double AREA_PLANO_SIN_UNIDADES = 1e5;

void RevisaPlano(EJECUCION& ejecucion, dxfModel* plano, const std::string& ruta);
