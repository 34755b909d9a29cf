// The plan import: copies from one storey's plan the entities the later stages need into
// the combined model, lifted to the storey level, on fixed layers and with new handles of
// the combined model.
#pragma once

#include <string>

class dxfEntity;
class dxfModel;
class EJECUCION;

// What the reading of its zone texts left out of their names (the attributes of a room tag
// that do not name, a text's area and number lines, a stamp's finishes, a name cut for
// length) is told once for the plan, by kind, with its first text; `ruta` names the plan
// there.
void ImportaPlanta(EJECUCION& ejecucion, dxfModel* combinado, dxfModel* plano, double cota,
                   const std::string& ruta = std::string());

// The zone name a single-line text (TEXT) gives: its text without the underline,
// overline and strike-through switches ("%%u", "%%o", "%%k"), with the degree,
// plus-minus and diameter codes ("%%d", "%%p", "%%c") as their letters and "%%%" as '%'.
std::string NombreDeTextoSimple(const std::string& texto);

// Where a single-line text (TEXT) or a block's attribute (ATTRIB) stands, as DXF places
// it: at its first point (group 10) when it is left-justified on its baseline (groups 72
// and 73, 74 for an attribute, both 0 or absent); at its alignment point (group 11) when
// justified otherwise; halfway between the two when aligned or fitted between them
// (72 = 3 or 5). A text whose alignment point is missing stands at its first point. The
// point is in the world: taken from the text's own coordinate system by its extrusion
// direction (210, 220, 230), so a mirrored text (0, 0, -1) stands where it is drawn.
// False when it has no first point.
bool PuntoDeTextoSimple(const dxfEntity* texto, double& x, double& y);

// A single-line text as an MTEXT that shows it: its '\', '{' and '}' written as the codes
// that show them ("\\", "\{", "\}"); a text without them as it stands.
std::string TextoComoMtext(const std::string& texto);
