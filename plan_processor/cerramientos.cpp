#include "cerramientos.h"

// Not built yet: these stages do nothing; no wall or opening is made.

void CreaHuecos(dxfModel*, PLANTA*) {}
void BuscaCerramientosVecinos(PLANTA*) {}
void CreaCerramientosVerticales(dxfModel*, ESPACIO*, int, int, double, double, double) {}
