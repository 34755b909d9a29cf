// The writers of the outputs the control file asks for. A writer returns false when its
// file could not be written; the run reports it.
// Not built yet: every writer here writes nothing and returns true.
#pragma once

#include "edificio.h"
#include "sismo.h"

#include <string>
#include <vector>

bool EscribeLider(dxfModel* modelo, std::vector<PLANTA*>& plantas, const std::string& plantilla,
                  const std::string& salida, double alturaUltimaPlanta, bool completo);
bool EscribeCE3(dxfModel* modelo, std::vector<PLANTA*>& plantas, const std::string& plantilla,
                const std::string& salida, double alturaUltimaPlanta);
bool EscribeEplus(dxfModel* modelo, std::vector<PLANTA*>& plantas, const std::string& salida);
bool EscribeXmlBasico(const std::string& ruta, dxfModel* modelo, std::vector<PLANTA*>& plantas,
                      ELEMENTOS_SISMO& sismo);
bool EscribeXmlDormiket(const std::string& ruta, dxfModel* modelo,
                        std::vector<PLANTA*>& plantas, ELEMENTOS_SISMO& sismo);
bool EscribeXmlVorlant(const std::string& ruta, dxfModel* modelo, std::vector<PLANTA*>& plantas);
