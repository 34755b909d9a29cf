// The review of one storey plan before it is imported: what is almost surely a drawing
// mistake is said, on standard output and in the log, naming the plan and the entity
// (its handle in the plan). Nothing of the plan changes and the run goes on.
//
//  - a units header of millimetres ($INSUNITS 4) over outlines whose areas, read as
//    metres, come to a million square metres or more (with what they would be in metres);
//  - an outline that crosses itself (its computed area is not the area drawn);
//  - window lines that overlap one another on one line (each would make a window, and
//    together more glass than the wall holds);
//  - arcs (bulges) in an outline, which the building takes as straight edges (with the
//    area drawn and the area taken).
#pragma once

#include <string>

class dxfModel;

// Areas (m², read as metres) from which a plan in millimetres is taken for a mistake.
constexpr double AREA_PLANO_EN_MILIMETROS = 1e6;

void RevisaPlano(dxfModel* plano, const std::string& ruta);
