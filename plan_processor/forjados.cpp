#include "forjados.h"

void CreaForjadosSuelo(dxfModel*, PLANTA*) {}
void CreaForjadosCubierta(dxfModel*, PLANTA*, double) {}
void CreaForjadosEntrePlantas(dxfModel*, PLANTA*, PLANTA*) {}
void CreaGrupos(dxfModel*, ESPACIO*) {}
