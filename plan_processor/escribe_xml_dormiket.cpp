#include "escritores.h"

// Not written yet: nothing is produced.
bool EscribeXmlDormiket(const std::string&, dxfModel*, std::vector<PLANTA*>&, ELEMENTOS_SISMO&) {
  return true;
}
