#include "escritores.h"

// Not written yet: nothing is produced.
bool EscribeXmlBasico(const std::string&, dxfModel*, std::vector<PLANTA*>&, ELEMENTOS_SISMO&) {
  return true;
}
