#include "forjados.h"

// Not built yet: these stages do nothing; no slab or group is made.

void CreaForjadosSuelo(dxfModel*, PLANTA*) {}
void CreaForjadosCubierta(dxfModel*, PLANTA*, double) {}
void CreaForjadosEntrePlantas(dxfModel*, PLANTA*, PLANTA*) {}
void CreaGrupos(dxfModel*, ESPACIO*) {}
