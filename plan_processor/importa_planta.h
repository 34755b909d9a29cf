// The plan import: copies from one storey's plan the entities the later stages need into
// the combined model, lifted to the storey level, on fixed layers and with new handles of
// the combined model.
#pragma once

#include <string>

class dxfModel;
class EJECUCION;

void ImportaPlanta(EJECUCION& ejecucion, dxfModel* combinado, dxfModel* plano, double cota);

// The zone name a single-line text (TEXT) gives: its text without the underline,
// overline and strike-through switches ("%%u", "%%o", "%%k"), with the degree,
// plus-minus and diameter codes ("%%d", "%%p", "%%c") as their letters and "%%%" as '%'.
std::string NombreDeTextoSimple(const std::string& texto);
