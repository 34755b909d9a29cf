// Walls and openings: one wall per outline edge, the openings on the walls, the walls two
// spaces share, and the vertical wall and window polygons.
#pragma once

#include "edificio.h"
#include "geometria.h"
#include "indice_espacial.h"

class EJECUCION;

// One wall (type 0) per outline edge, in edge order, the last on the closing edge.
void CreaCerramientosEspacio(ESPACIO* espacio);
// The walls of every space of the storey, then its openings: each window line of the
// storey's level goes to the walls it is drawn along (TramosDeHueco), moved onto their
// lines. A line that runs along several walls (across a vertex of its outline, or past the
// corner where a neighbour's wall meets it) makes one window per wall; a part on no wall
// (less than 0.1 m past a corner) is cut off and named. Lines over one another on a wall
// make one window, and the later one is named. A line on no wall goes to the layer
// "ERROR_V_LIDER"; one drawn along an outline that made no space (`rechazados`) is named
// with that outline. The lines named for making no window of their own are added to
// `unidas`.
void CreaHuecos(EJECUCION& ejecucion, dxfModel* modelo, PLANTA* planta, BUSQUEDA busqueda = BUSQUEDA::INDICE);
// The same with the drawing's window lines gathered once for every storey (RecogeLineas
// on "V_LIDER", in the drawing's order): a storey takes those of its level.
void CreaHuecos(EJECUCION& ejecucion, dxfModel* modelo, PLANTA* planta, const std::vector<dxfLine*>& lineas,
                BUSQUEDA busqueda = BUSQUEDA::INDICE);
void CreaHuecos(EJECUCION& ejecucion, dxfModel* modelo, PLANTA* planta, const std::vector<dxfLine*>& lineas,
                const std::vector<dxfLWPolyline*>& rechazados, std::vector<const dxfLine*>& unidas,
                BUSQUEDA busqueda = BUSQUEDA::INDICE);
// The outlines on "ERROR_LIDER" that are no space's outline: those the spaces stage refused.
std::vector<dxfLWPolyline*> ContornosSinEspacio(dxfModel* modelo, const std::vector<ESPACIO*>& espacios);
// The stretch of a window line a wall carries: the part of the line that lies alongside
// the wall, between its ends, within 0.1 of its line. `s0` < `s1` along the line from its
// first point; `t0` < `t1` the same stretch on the wall, from its start. False when the
// wall carries none of it (another level, or not along it).
struct TRAMO_EN_MURO {
  double s0 = 0, s1 = 0;
  double t0 = 0, t1 = 0;
  double distancia = 0;    // the larger distance of the stretch's ends from the wall's line
  bool invertido = false;  // the wall runs against the line
};
bool TramoEnMuro(const PUNTO3& w0, const PUNTO3& w1, const PUNTO3& h0, const PUNTO3& h1,
                 TRAMO_EN_MURO& tramo);
// Pairs the walls that two spaces of the storey share (interior, type 4, linked to each
// other); every other wall is exterior (type 3).
void BuscaCerramientosVecinos(PLANTA* planta, BUSQUEDA busqueda = BUSQUEDA::INDICE);
// The wall rectangles of the space (storey height `altura`) and the window rectangles of
// its exterior walls (sill and height from the arguments or the window layer's name);
// openings on interior walls are dropped. A window that runs past the wall's top is cut
// there, one whose sill is at the top or above is left out, and a wall or window without
// area too; each is reported. An exterior wall whose top lies at or below level 0 is a wall
// against the ground (type 5, "MT_OSTREL") unless it holds a window; such a window, and
// the exterior walls across level 0, are named.
void CreaCerramientosVerticales(EJECUCION& ejecucion, dxfModel* modelo, ESPACIO* espacio, int planta,
                                int indice, double altura, double elevacionHuecos, double alturaHuecos);
