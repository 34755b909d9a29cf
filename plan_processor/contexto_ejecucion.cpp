/*
 * Carries out the run object's reporting: findings and report lines go to both the console and the
 * log, and each reported entity is counted in the report before its line is written.
 */
#include "contexto_ejecucion.h"

void EJECUCION::Dice(HALLAZGOS& hallazgos) {
  if (hallazgos.empty()) return;
  const std::string texto = hallazgos.Texto();
  // The list is cleared before writing, so passing the same object again says nothing twice.
  hallazgos = {};
  consola.Escribe(texto);
  registro.Escribe(texto);
}

void EJECUCION::Informa(INCIDENCIA tipo, dxfModel* modelo, const dxfEntity* entidad,
                        const std::string& motivo, bool enPlano) {
  InformaLinea(tipo, "AVISO: " + informe.Situacion(modelo, entidad, enPlano) + ": " + motivo);
}

void EJECUCION::InformaLinea(INCIDENCIA tipo, const std::string& linea, int entidades) {
  informe.Cuenta(tipo, entidades);
  Mensaje(linea);
}

void EJECUCION::EscribeResumenIncidencias() {
  for (const std::string& linea : informe.Resumen()) Mensaje(linea);
}
