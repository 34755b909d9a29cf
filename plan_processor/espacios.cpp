#include "espacios.h"

// The stages of spaces and storeys come with the building stages; until then the run
// goes on without spaces.

void CreaEspacios(dxfModel*, std::vector<ESPACIO*>&) {}
void BuscaPlantas(std::vector<ESPACIO*>&, std::vector<PLANTA*>&) {}
dxfMtext* IdentificaNombreZona(dxfModel*, ESPACIO*, std::vector<dxfMtext*>&) { return nullptr; }
void LimpiaForjadosMismoEspacio(std::vector<PLANTA*>&) {}
void UneEspacios(ESPACIO*, ESPACIO*, std::vector<PLANTA*>&, dxfModel*) {}
