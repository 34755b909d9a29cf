// The plan import: copies from one storey's plan the entities the later stages need into
// the combined model, lifted to the storey level, on fixed layers and with new handles of
// the combined model.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class dxfEntity;
class dxfModel;
class dxfMtext;
class EJECUCION;

// What the import keeps of the plans' texts beside their copies, for naming the rooms:
// the code of a room tag's copy (its numbering attribute, which the copy does not show),
// and the texts and tags that lie on other layers and name nothing, each as an MTEXT at
// its point (not in any model) with what it is and where ("INSERT 2F DEL BLOQUE
// "SELLO", CAPA "0": NUM "1", DEPENDENCIA "SALON"").
struct TEXTOS_DE_PLANOS {
  std::unordered_map<const dxfEntity*, std::string> codigos;
  std::vector<std::unique_ptr<dxfMtext>> ajenos;
  std::vector<std::string> queAjenos;
  TEXTOS_DE_PLANOS();
  ~TEXTOS_DE_PLANOS();
  TEXTOS_DE_PLANOS(const TEXTOS_DE_PLANOS&) = delete;
  TEXTOS_DE_PLANOS& operator=(const TEXTOS_DE_PLANOS&) = delete;
};

// What the reading of its zone texts left out of their names (the attributes of a room tag
// that do not name, a text's area and number lines, a stamp's finishes, a name cut for
// length) is told once for the plan, by kind, with its first text; `ruta` names the plan
// there.
// `textos`, when given, gathers what TEXTOS_DE_PLANOS keeps.
void ImportaPlanta(EJECUCION& ejecucion, dxfModel* combinado, dxfModel* plano, double cota,
                   const std::string& ruta = std::string(), TEXTOS_DE_PLANOS* textos = nullptr);

// An attribute's value as an MTEXT's text that shows it as the drawing program does: a
// multi-line attribute (AutoCAD 2008 and later) whole, whether its lines are all in its
// value joined by "\P" or the rest in its embedded MTEXT; a single-line one as a TEXT.
std::string ValorDeAtributo(const dxfEntity* atributo);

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
