#include "sismo.h"

// Not built yet: the seismic stage does nothing; the four lists stay empty.

void CreaElementosSismo(dxfModel*, std::vector<PLANTA*>&, std::vector<SISMO_PLANTA*>&,
                        std::vector<SISMO_PILAR*>&, std::vector<SISMO_MUROCARGA*>&,
                        std::vector<SISMO_VIGA*>&) {}

void LiberaElementosSismo(ELEMENTOS_SISMO& sismo) {
  // Nothing is made yet (the stage above is not built); the records get their
  // destructors with the seismic stage.
  sismo.plantas.clear();
  sismo.pilares.clear();
  sismo.muros.clear();
  sismo.vigas.clear();
}
