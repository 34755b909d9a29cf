#include "escritores.h"

// Not written yet: nothing is produced.
bool EscribeCE3(dxfModel*, std::vector<PLANTA*>&, const std::string&, const std::string&, double) {
  return true;
}
