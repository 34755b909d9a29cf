#include "escritores.h"

// Not written yet: nothing is produced.
bool EscribeLider(dxfModel*, std::vector<PLANTA*>&, const std::string&, const std::string&, double,
                  bool) {
  return true;
}
