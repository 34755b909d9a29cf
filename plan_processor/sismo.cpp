#include "sismo.h"

void CreaElementosSismo(dxfModel*, std::vector<PLANTA*>&, std::vector<SISMO_PLANTA*>&,
                        std::vector<SISMO_PILAR*>&, std::vector<SISMO_MUROCARGA*>&,
                        std::vector<SISMO_VIGA*>&) {}

void LiberaElementosSismo(ELEMENTOS_SISMO& sismo) {
  // Nothing is made yet; the records get their destructors with the seismic stage.
  sismo.plantas.clear();
  sismo.pilares.clear();
  sismo.muros.clear();
  sismo.vigas.clear();
}
