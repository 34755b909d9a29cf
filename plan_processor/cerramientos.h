// Walls and openings: one wall per outline edge, the openings on the walls, the walls two
// spaces share, and the vertical wall and window polygons.
#pragma once

#include "edificio.h"
#include "indice_espacial.h"

// One wall (type 0) per outline edge, in edge order, the last on the closing edge.
void CreaCerramientosEspacio(ESPACIO* espacio);
// The walls of every space of the storey, then its openings: each window line of the
// storey's level goes to the first space with a wall that carries it; a line that fits
// no wall goes to the layer "ERROR_V_LIDER".
void CreaHuecos(dxfModel* modelo, PLANTA* planta, BUSQUEDA busqueda = BUSQUEDA::INDICE);
// The line y = m·x + b through two points (m = 1e6 for a vertical line).
void RectaPorDosPuntos(double x1, double y1, double x2, double y2, double& m, double& b);
// The first wall of the space that carries the window line, or none. A line matched by
// the general test is moved onto the wall.
CERRAMIENTO* BuscaCerramientoDeHueco(ESPACIO* espacio, dxfLine* linea);
// Pairs the walls that two spaces of the storey share (interior, type 4, linked to each
// other); every other wall is exterior (type 3).
void BuscaCerramientosVecinos(PLANTA* planta, BUSQUEDA busqueda = BUSQUEDA::INDICE);
// The wall rectangles of the space (storey height `altura`) and the window rectangles of
// its exterior walls (sill and height from the arguments or the window layer's name);
// openings on interior walls are dropped. A wall or window without area is reported and
// left out.
void CreaCerramientosVerticales(dxfModel* modelo, ESPACIO* espacio, int planta, int indice, double altura,
                                double elevacionHuecos, double alturaHuecos);
