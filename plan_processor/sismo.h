// Seismic elements: storey plans, pillars, load-bearing walls and beams. Not built yet:
// CreaElementosSismo does nothing.
#pragma once

#include "edificio.h"

#include <vector>

struct SISMO_PLANTA;
struct SISMO_PILAR;
struct SISMO_MUROCARGA;
struct SISMO_VIGA;

struct ELEMENTOS_SISMO {
  std::vector<SISMO_PLANTA*> plantas;
  std::vector<SISMO_PILAR*> pilares;
  std::vector<SISMO_MUROCARGA*> muros;
  std::vector<SISMO_VIGA*> vigas;
};

void CreaElementosSismo(dxfModel* modelo, std::vector<PLANTA*>& plantas,
                        std::vector<SISMO_PLANTA*>& plantasSismo,
                        std::vector<SISMO_PILAR*>& pilares,
                        std::vector<SISMO_MUROCARGA*>& muros, std::vector<SISMO_VIGA*>& vigas);
// Frees the seismic records (the DXF entities they point at stay in the model).
void LiberaElementosSismo(ELEMENTOS_SISMO& sismo);
