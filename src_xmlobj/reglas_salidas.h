// What the two building outputs (the unified tool's ".ctehexml" and the composed IDF)
// take of the model where a value could be read two ways: decided here once, so both
// files describe the same building, and told to the user in the same words.
#pragma once

#include <string>
#include <vector>

class XML_PROYECTO;
class XML_GESTOR;
class XML_CERRAMIENTO;
class XML_HUECO;
class XML_MARCO;
class XML_CAPAMATERIAL;
class XML_COMPOSICION_HUECO;
class XML_COMPOSICION_CERRAMIENTO;

// The overhang's width along the wall: OVERHANG_W when set (> 0); else the window's base
// plus OVERHANG_A on each side. It starts OVERHANG_A to the left of the window's left
// edge, so it stands out W - A - base on the right.
double AnchoVoladizo(const XML_HUECO& h);

// The width a frame gives every window that has it: the width set on a frame of the
// user's own (the frame editor offers it there), or 0 (a library frame's nominal width
// gives no window its width: the composition's frame fraction does).
double AnchoPuestoEnMarco(const XML_MARCO* marco);

// What a window without an opening composition is in both building outputs: the opening
// composition the unified tool's template names as its default ("Doble 4-6-6 -- Marco
// PVC": VTIPO), with its glass, frame and frame fraction. The project's own composition of
// that name, with a glass and a frame, gives them when it has one; else the template's
// values below. The ".ctehexml" writes its GAP and glass by name and its frame; the IDF a
// construction of that name, its glass as a simple glazing system, and the frame.
struct HUECO_POR_DEFECTO {
  std::string composicion = "Doble 4-6-6 -- Marco PVC";
  std::string vidrio = "VER_DC_4-6-6";
  double u_vidrio = 3.3;  // W/m2K
  double factor_solar = 0.75;
  double porcentaje_marco = 10;  // % of the opening
  double u_marco = 2.2;          // W/m2K ("Marco PVC")
  double absortividad_marco = 0.7;
  double infiltracion = 25;                       // m3/hm2 at 100 Pa
  const XML_COMPOSICION_HUECO* propia = nullptr;  // the project's, when it gives them
};
HUECO_POR_DEFECTO HuecoPorDefecto(const XML_GESTOR& proyecto);

// The kind a surface is written as. A wall against the ground cannot carry windows (the
// tool's underground walls have none; EnergyPlus puts none in the ground): one that has
// windows is written as an exterior wall, with them.
std::string SubtipoEscrito(const XML_CERRAMIENTO& c, bool con_huecos);

// Whether a layer is given by its thermal resistance in both outputs and in the
// composition's U (its type is not "PROPERTIES"); a layer of properties is its thickness
// and conductivity everywhere, whatever "Resistencia" holds.
bool CapaPorResistencia(const XML_CAPAMATERIAL& capa);

// The composition an element between two rooms is written with in both files, where its
// two faces (a floor and the ceiling under it, the two sides of an inner wall) give two:
// the one a face has when the other has none, else the floor's (of two walls, the one
// written first, `primera`). Null when neither has one (its kind's default then).
const XML_COMPOSICION_CERRAMIENTO* ComposicionDelPar(const XML_CERRAMIENTO& primera,
                                                     const XML_CERRAMIENTO& segunda);
// Whether two compositions have the same layers (names and thicknesses, in order).
bool MismasCapas(const XML_COMPOSICION_CERRAMIENTO& a, const XML_COMPOSICION_CERRAMIENTO& b);
// What an export tells of a face written with its twin's composition (`guia`'s) and not
// with its own of other layers (Windows-1252). `idf`: the IDF, which writes the face with
// the twin's layers reversed; else the ".ctehexml", which writes the element once.
std::string AvisoComposicionDelGemelo(const XML_CERRAMIENTO& cara, const XML_CERRAMIENTO& guia, bool idf);

// What both exports tell of the project, one Windows-1252 line each: the walls against the
// ground written as exterior walls, the layers of properties whose resistance no output
// uses, the names kept a room per storey that might be one double-height room, and how
// many elements of each kind take their kind's default construction (an element between
// two rooms counted once, and only when neither face has a composition).
std::vector<std::string> NotasDeLasSalidas(const XML_PROYECTO& proyecto);
