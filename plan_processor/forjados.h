// Slabs (floor, roof and between storeys) and the DXF group of each space. Not built
// yet: they do nothing.
#pragma once

#include "edificio.h"

void CreaForjadosSuelo(dxfModel* modelo, PLANTA* planta);
void CreaForjadosCubierta(dxfModel* modelo, PLANTA* planta, double alturaUltimaPlanta);
void CreaForjadosEntrePlantas(dxfModel* modelo, PLANTA* inferior, PLANTA* superior);
void CreaGrupos(dxfModel* modelo, ESPACIO* espacio);
