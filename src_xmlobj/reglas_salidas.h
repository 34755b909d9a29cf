// What the two building outputs (the unified tool's ".ctehexml" and the composed IDF)
// take of the model where a value could be read two ways: decided here once, so both
// files describe the same building, and told to the user in the same words.
#pragma once

#include <string>
#include <vector>

class XML_PROYECTO;
class XML_CERRAMIENTO;
class XML_HUECO;
class XML_MARCO;
class XML_CAPAMATERIAL;

// The overhang's width along the wall: OVERHANG_W when set (> 0); else the window's base
// plus OVERHANG_A on each side. It starts OVERHANG_A to the left of the window's left
// edge, so it stands out W - A - base on the right.
double AnchoVoladizo(const XML_HUECO& h);

// The width a frame gives every window that has it: the width set on a frame of the
// user's own (the frame editor offers it there), or 0 (a library frame's nominal width
// gives no window its width: the composition's frame fraction does).
double AnchoPuestoEnMarco(const XML_MARCO* marco);

// The kind a surface is written as. A wall against the ground cannot carry windows (the
// tool's underground walls have none; EnergyPlus puts none in the ground): one that has
// windows is written as an exterior wall, with them.
std::string SubtipoEscrito(const XML_CERRAMIENTO& c, bool con_huecos);

// Whether a layer is given by its thermal resistance in both outputs and in the
// composition's U (its type is not "PROPERTIES"); a layer of properties is its thickness
// and conductivity everywhere, whatever "Resistencia" holds.
bool CapaPorResistencia(const XML_CAPAMATERIAL& capa);

// What both exports tell of the project, one Windows-1252 line each: the walls against the
// ground written as exterior walls, the layers of properties whose resistance no output
// uses, and the names kept a room per storey that might be one double-height room.
std::vector<std::string> NotasDeLasSalidas(const XML_PROYECTO& proyecto);
