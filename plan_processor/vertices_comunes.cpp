#include "vertices_comunes.h"

void AnadeVerticesComunes(PLANTA*) {}
