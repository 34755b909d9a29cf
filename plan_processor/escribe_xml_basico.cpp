/*
 * Writes the basic project XML under the root "PROYECTO_TREL_NDR" through the shared project
 * writer, handing it the seismic elements.
 */
#include "escritores.h"

const FORMATO_XML_PROYECTO FORMATO_XML_BASICO = {"PROYECTO_TREL_NDR", false, true, true};

plataforma::Resultado EscribeXmlBasico(EJECUCION& ejecucion, const std::string& ruta, const dxfModel& modelo,
                                       const std::vector<PLANTA*>& plantas, const ELEMENTOS_SISMO& sismo) {
  // The seismic elements reach the file only if this format's seismic flag is set.
  return EscribeXmlProyecto(ejecucion, ruta, modelo, plantas, FORMATO_XML_BASICO, &sismo);
}
