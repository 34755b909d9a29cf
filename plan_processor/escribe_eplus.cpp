#include "escritores.h"

// Not written yet: nothing is produced.
bool EscribeEplus(dxfModel*, std::vector<PLANTA*>&, const std::string&) { return true; }
