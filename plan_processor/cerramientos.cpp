#include "cerramientos.h"

void CreaHuecos(dxfModel*, PLANTA*) {}
void BuscaCerramientosVecinos(PLANTA*) {}
void CreaCerramientosVerticales(dxfModel*, ESPACIO*, int, int, double, double, double) {}
