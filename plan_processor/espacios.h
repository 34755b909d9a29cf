// Spaces and storeys: the spaces made from the outlines, the storeys they form, their
// zone names, and the spaces of equal name. Not built yet: they do nothing.
#pragma once

#include "edificio.h"

#include <vector>

class dxfMtext;

void CreaEspacios(dxfModel* modelo, std::vector<ESPACIO*>& espacios);
void BuscaPlantas(std::vector<ESPACIO*>& espacios, std::vector<PLANTA*>& plantas);
// The zone text that names the space, or none.
dxfMtext* IdentificaNombreZona(dxfModel* modelo, ESPACIO* espacio,
                               std::vector<dxfMtext*>& textos);
void LimpiaForjadosMismoEspacio(std::vector<PLANTA*>& plantas);
// Joins `otro` into `espacio` (spaces of equal name).
void UneEspacios(ESPACIO* espacio, ESPACIO* otro, std::vector<PLANTA*>& plantas,
                 dxfModel* modelo);
