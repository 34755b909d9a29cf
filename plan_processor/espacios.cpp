#include "espacios.h"

// Not built yet: these stages do nothing; the run goes on without spaces or storeys, and
// no zone text names anything.

void CreaEspacios(dxfModel*, std::vector<ESPACIO*>&) {}
void BuscaPlantas(std::vector<ESPACIO*>&, std::vector<PLANTA*>&) {}
dxfMtext* IdentificaNombreZona(dxfModel*, ESPACIO*, std::vector<dxfMtext*>&) { return nullptr; }
void LimpiaForjadosMismoEspacio(std::vector<PLANTA*>&) {}
void UneEspacios(ESPACIO*, ESPACIO*, std::vector<PLANTA*>&, dxfModel*) {}
