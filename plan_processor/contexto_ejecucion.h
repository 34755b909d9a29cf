// The run object of Trazor, what every stage and writer that says something is handed:
// the console, the log and the report of left-out entities. The driver (ejecucion.h)
// makes it and runs the stages; a stage knows the run only through it.
#pragma once

#include "geometria.h"
#include "informe.h"
#include "registro.h"

#include <functional>
#include <string>

class dxfEntity;
class dxfModel;

// The run object: it owns what a run says and where, the console, the log and the report
// of left-out entities, and is handed by reference to every stage and writer that says
// something; nothing reaches them otherwise. The program makes one in main and sets its
// console in blocks; a test makes its own, whose console writes every line at once.
class EJECUCION {
 public:
  EJECUCION() : registro(consola) {}
  EJECUCION(const EJECUCION&) = delete;
  EJECUCION& operator=(const EJECUCION&) = delete;

  CONSOLA consola;
  REGISTRO registro;
  INFORME informe;

  // The moments at which another program's save would meet the run's writing of an
  // output: after the run's first check of the outputs, before the first is written; when
  // an output's file is written whole, before its last check and its putting in place;
  // and right after it is in place, before its record is written.
  enum class MOMENTO_ESCRITURA { ANTES_DE_ESCRIBIR, ANTES_DE_SUSTITUIR, SUSTITUIDO };
  // Called, when set, at each of those moments with the output's path (the tests save a
  // project just then; the program sets none).
  std::function<void(MOMENTO_ESCRITURA, const std::string& ruta)> alEscribir;

  void Mensaje(const std::string& linea) {  // standard output and the log
    consola.Linea(linea);
    registro.Linea(linea);
  }
  void MensajePantalla(const std::string& linea) { consola.Linea(linea); }   // standard output only
  void MensajeRegistro(const std::string& linea) { registro.Linea(linea); }  // the log only
  // What the geometry kit found (HALLAZGOS::Texto), to standard output and the log; the
  // list is left empty.
  void Dice(HALLAZGOS& hallazgos);

  // Reports one entity left out or changed: "AVISO: " + its situation + ": " + the reason.
  void Informa(INCIDENCIA tipo, dxfModel* modelo, const dxfEntity* entidad, const std::string& motivo,
               bool enPlano = false);
  // Reports a line already composed, counting `entidades` entities of the kind.
  void InformaLinea(INCIDENCIA tipo, const std::string& linea, int entidades = 1);
  // The report's summary (INFORME::Resumen), on standard output and in the log.
  void EscribeResumenIncidencias();
};
