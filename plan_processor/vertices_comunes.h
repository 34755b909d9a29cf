// Shared vertices: every outline of a storey gets the vertices of its neighbours that lie
// on its edges. Not built yet: it does nothing.
#pragma once

#include "edificio.h"

void AnadeVerticesComunes(PLANTA* planta);
