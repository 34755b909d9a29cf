// Walls and openings: one wall per outline edge, the openings on the walls, the walls two
// spaces share, and the vertical wall and window polygons.
#pragma once

#include "edificio.h"
#include "geometria.h"
#include "indice_espacial.h"

// One wall (type 0) per outline edge, in edge order, the last on the closing edge.
void CreaCerramientosEspacio(ESPACIO* espacio);
// The walls of every space of the storey, then its openings: each window line of the
// storey's level goes to the wall it is drawn on (the nearest that carries it, see
// ColocaHuecoEnMuro), moved onto that wall's line; a line that fits no wall goes to the
// layer "ERROR_V_LIDER".
void CreaHuecos(dxfModel* modelo, PLANTA* planta, BUSQUEDA busqueda = BUSQUEDA::INDICE);
// The same with the drawing's window lines gathered once for every storey (RecogeLineas
// on "V_LIDER", in the drawing's order): a storey takes those of its level.
void CreaHuecos(dxfModel* modelo, PLANTA* planta, const std::vector<dxfLine*>& lineas,
                BUSQUEDA busqueda = BUSQUEDA::INDICE);
// Where a window line would lie on a wall: both its ends within 0.1 of the wall's line
// (an end within 0.1 of a wall end taking that end) and inside the wall, projected onto
// the wall's line whatever its angle. False when the wall cannot carry the line.
struct HUECO_EN_MURO {
  CERRAMIENTO* muro = nullptr;
  double distancia = 0;  // the larger distance of the line's ends from the wall's line
  PUNTO3 p0, p1;         // the window on the wall, running as the wall runs
};
bool ColocaHuecoEnMuro(CERRAMIENTO* muro, dxfLine* linea, HUECO_EN_MURO& colocado);
// Pairs the walls that two spaces of the storey share (interior, type 4, linked to each
// other); every other wall is exterior (type 3).
void BuscaCerramientosVecinos(PLANTA* planta, BUSQUEDA busqueda = BUSQUEDA::INDICE);
// The wall rectangles of the space (storey height `altura`) and the window rectangles of
// its exterior walls (sill and height from the arguments or the window layer's name);
// openings on interior walls are dropped. A wall or window without area is reported and
// left out.
void CreaCerramientosVerticales(dxfModel* modelo, ESPACIO* espacio, int planta, int indice, double altura,
                                double elevacionHuecos, double alturaHuecos);
