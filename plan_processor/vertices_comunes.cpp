#include "vertices_comunes.h"

// Not built yet: the stage does nothing.

void AnadeVerticesComunes(PLANTA*) {}
