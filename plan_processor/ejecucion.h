// The run driver of Trazor: reads the storey plans the control file names, merges them
// into one DXF model started from the template "vacio.dxf", runs every stage of the
// building once, in a fixed order, calls the writers asked for and writes the results
// DXF. Its helpers below serve it and its tests; a stage knows the run only through the
// run object (contexto_ejecucion.h).
#pragma once

#include "contexto_ejecucion.h"
#include "edificio.h"

#include <string>
#include <vector>

#include "os/resultado.h"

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

// The zone name that a zone text (an MTEXT) gives: its text as a drawing program shows
// it. Its format codes (font, height, width, oblique, tracking, alignment, colour,
// paragraph, stacking, underline...) and group braces go, a stacked fraction shows as
// "1/2", a non-breaking space becomes one space, "\\", "\{" and "\}" their character;
// the text before and after a group stays. Its lines (paragraph breaks) are joined by one
// space, without those that hold only an area, a number or a room code and without a room
// stamp's finishes and height (LeeNombreDeZona). A text without a backslash, '{' or '}'
// is its name as it stands.
std::string NombreDeTextoZona(const char* texto);

// Appends "[[k]]" to spaces of equal name (as drawn, byte for byte): the first of a name
// gets "[[1]]", the later ones "[[2]]", "[[3]]"... in list order, each number kept in
// ESPACIO::homonimo. A number whose name another space is drawn with ("Sala[[2]]" typed
// in a plan beside two rooms "Sala") is passed over: that space keeps its own name.
void NumeraEspaciosIguales(std::vector<ESPACIO*>& espacios);
