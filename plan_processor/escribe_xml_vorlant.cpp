#include "escritores.h"

// Not written yet: nothing is produced.
bool EscribeXmlVorlant(const std::string&, dxfModel*, std::vector<PLANTA*>&) { return true; }
