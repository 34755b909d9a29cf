// The run of Trazor: reads the storey plans the control file names, merges them into one
// DXF model started from the template "vacio.dxf", runs every stage of the building once,
// in a fixed order, calls the writers asked for and writes the results DXF.
#pragma once

#include "edificio.h"
#include "geometria.h"
#include "informe.h"
#include "registro.h"

#include <string>
#include <vector>

#include "os/resultado.h"

class dxfEntity;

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

// Exit codes of the program.
enum CODIGO_SALIDA {
  SALIDA_CORRECTA = 0,       // the run finished
  SALIDA_SIN_PLANTILLA = 1,  // the template "vacio.dxf" is missing or unusable
  SALIDA_DETENIDA = 2,       // the run stopped after a reported problem
};

// Runs Trazor in the current folder (the program folder, which holds "vacio.dxf") with the
// given control file, stage after stage in the order of the run, saying it through
// `ejecucion`. Returns the exit code.
int EjecutaTrazor(EJECUCION& ejecucion, const std::string& archivoControl);

// True when the model holds an LWPOLYLINE on a layer of the generated surfaces: the
// drawing is the result of an earlier run.
bool ContieneEdificio(dxfModel* modelo);

// Floors the coordinates of the outlines ("LIDER") and the window lines ("V_LIDER") to
// the millimetre, towards minus infinity.
void RedondeaCoordenadas(dxfModel* modelo);
void RedondeaPolilinea(dxfLWPolyline* polilinea);
void RedondeaLinea(dxfLine* linea);
// One value floored to the millimetre. A value that lies on a millimetre (up to the last
// bits of its binary form) stays on it: 4.35 is 4.350, not 4.349.
double RedondeaMilimetro(double valor);

// Writes the whole model to `ruta` as it stands (the caller has made it ready with
// dxfModel::prepareForWrite since it last added to it), through a temporary file renamed
// into place, so a failed write leaves any old file as it was; then an empty line to
// standard output and, unless `lineaEnRegistro` is false (the results DXF), to the log. A
// failure's message is "ERROR: NO SE HA PODIDO ESCRIBIR EL ARCHIVO: <ruta>"
// (TextoNoEscrito), for the caller to print.
plataforma::Resultado EscribeDxf(EJECUCION& ejecucion, const dxfModel& modelo, const std::string& ruta,
                                 bool lineaEnRegistro = true);

// The summary of the generated elements, to the log.
void EscribeResumenElementos(EJECUCION& ejecucion, const std::vector<PLANTA*>& plantas);

// The zone name that a zone text gives: its text, or, for a text with a font change
// ("{\f"), the part between its first ';' and its first '}'.
std::string NombreDeTextoZona(const char* texto);

// Appends "[[k]]" to spaces of equal name: the first of a name gets "[[1]]", the later
// ones "[[2]]", "[[3]]"... in list order.
void NumeraEspaciosIguales(std::vector<ESPACIO*>& espacios);
