// Walls and openings: the openings on the outline edges, the walls two spaces share, and
// the vertical wall and window polygons. Not built yet: they do nothing.
#pragma once

#include "edificio.h"

void CreaHuecos(dxfModel* modelo, PLANTA* planta);
void BuscaCerramientosVecinos(PLANTA* planta);
void CreaCerramientosVerticales(dxfModel* modelo, ESPACIO* espacio, int planta, int indice,
                                double altura, double elevacionHuecos, double alturaHuecos);
