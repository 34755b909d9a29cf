// Spaces and storeys: the spaces made from the outlines, the storeys they form, their
// zone names, and the spaces of equal name.
#pragma once

#include "edificio.h"
#include "geometria.h"
#include "indice_espacial.h"
#include "reglas/regla_dobles_alturas.h"

#include <memory>
#include <string>

#include <vector>

class dxfMtext;
class EJECUCION;

// Why an outline makes no space, in the words of the message that says so.
enum class MOTIVO_CONTORNO {
  SIN_SUPERFICIE,  // fewer than 3 vertices, or no area
  SE_CORTA,        // two of its edges cross
  SE_TOCA,         // it touches itself: a spike out and back, a courtyard drawn with a slit
  SOLAPA,          // it overlaps an earlier outline of its level
  FUERA,           // a coordinate that is no number or lies beyond COORDENADA_MAXIMA_PLANO
};
bool CoordenadaPosible(double v);
const char* TextoMotivoContorno(MOTIVO_CONTORNO motivo);
// "AVISO: EL CONTORNO <handle> <motivo>: NO SE CREA ESPACIO".
std::string AvisoContornoRechazado(const std::string& handle, MOTIVO_CONTORNO motivo);
// True, with the reason, when the outline crosses or touches itself (two of its edges,
// or an edge and a vertex not its own, within 2 mm; an edge turning back along the one
// before it).
bool ContornoSeToca(const POLIGONO& p, MOTIVO_CONTORNO& motivo);

// True when two edges of the outline other than neighbours meet other than end to end
// (a crossing, an end of one inside the other, an overlap along one line of more than a
// millimetre), exactly as drawn.
bool ContornoSeCruza(const POLIGONO& p);

// One space per usable outline on a "LIDER" layer. Close vertices are dropped first
// (runs of them that would take the shape along are collapsed to the vertices that keep
// it, and reported; an outline that crossed or touched itself only there is mended so,
// and reported with its areas); two outlines of one level never share area (see CompruebaSolapes);
// an outline that encloses no area, keeps fewer than 3 vertices, or touches or crosses
// itself, is reported and goes to "ERROR_LIDER" too.
std::vector<std::unique_ptr<ESPACIO>> CreaEspacios(EJECUCION& ejecucion, dxfModel* modelo,
                                                   BUSQUEDA busqueda = BUSQUEDA::INDICE);
// Of two outlines of one level that overlap (slivers under 2 mm wide, left by corners
// rounded apart, aside), the later one loses the overlap when it is 2 m² at most and what
// remains is one piece without holes holding more than half of the outline; otherwise the
// later one is removed from the list and moved to "ERROR_LIDER". Either is reported,
// naming both outlines and the area.
void CompruebaSolapes(EJECUCION& ejecucion, dxfModel* modelo, std::vector<dxfLWPolyline*>& contornos,
                      BUSQUEDA busqueda = BUSQUEDA::INDICE);
// Groups the spaces into storeys, in the order the storeys are first met: a space joins the
// first storey whose level lies within 0.1 of its own (signed levels: a basement at -3 and
// a storey at +3 are two storeys).
std::vector<std::unique_ptr<PLANTA>> BuscaPlantas(const std::vector<ESPACIO*>& espacios);
// The zone text that names the space (the first of the list at its level inside its
// outline), or none.
dxfMtext* IdentificaNombreZona(dxfModel* modelo, ESPACIO* espacio, std::vector<dxfMtext*>& textos);
// The same through an index of the texts' insertion points (IndiceDeTextos), so that
// thousands of spaces on a storey do not each try every text; `candidatos` is room for
// the query.
INDICE_ESPACIAL IndiceDeTextos(const std::vector<dxfMtext*>& textos);
dxfMtext* IdentificaNombreZona(ESPACIO* espacio, const std::vector<dxfMtext*>& textos,
                               const INDICE_ESPACIAL& indice, std::vector<int>& candidatos);
// Every zone text inside the space, as IdentificaNombreZona finds the first: positions
// in `textos`, ascending, into `dentro`.
void TextosDeZona(ESPACIO* espacio, const std::vector<dxfMtext*>& textos, const INDICE_ESPACIAL& indice,
                  std::vector<int>& candidatos, std::vector<int>& dentro);
// A room labelled as a void ("DOBLE ALTURA", "HUECO", "VACIO", letters folded) that is not
// drawn over exactly one room of the storey below, as the run tells it: its storey, its
// label as drawn, the room it was joined to ("" when no room stands under it: it stays a
// room as drawn, with its floor and loads) with the floor over it and how far apart their
// outlines are (m), and its floor of its own: over each other room of the storey below,
// and over the open air, the ground or no room of the storey below.
struct VACIO_DICHO {
  const ESPACIO* espacio = nullptr;
  size_t planta = 0;
  std::string etiqueta, unido;
  double sueloUnido = 0, desvio = 0;
  std::vector<std::pair<std::string, double>> otros;
  double alAire = 0;
};
// Clears `activo` of the interior slabs between two spaces of the same name on
// consecutive storeys that the double heights' rule (DecideRepetidas) takes as one room;
// the slabs between namesakes it keeps a room per storey stay. Each upper piece records
// the decision of each pair (ESPACIO::dobleAltura). A room labelled as a void takes the
// name of the room below most of its floor and is one room with it; what such a label
// keeps of floor of its own, and a label over nothing, go to `vacios`. The result: the
// rule's decision, with the rooms joined and those kept that might have been one room, to
// be told.
// `piezas`, when given, gets the pieces of each room told (REPETIDO_DICHO), in its order:
// the pieces of its pairs, lowest first, so that the message names them as numbered.
plataforma::DECISION_REPETIDAS LimpiaForjadosMismoEspacio(
    std::vector<PLANTA*>& plantas, std::vector<VACIO_DICHO>* vacios = nullptr,
    std::vector<std::vector<const ESPACIO*>>* piezas = nullptr);
// Joins `otro` into `espacio` (spaces of equal name): the walls and slabs between the
// two go to layer "0" and are freed; the rest of `otro` passes to `espacio`, and `otro`
// leaves its storey.
void UneEspacios(ESPACIO* espacio, ESPACIO* otro, std::vector<PLANTA*>& plantas, dxfModel* modelo);
// Joins every later space of the list into the first of its name, in list order, and
// moves the joined ones from `espacios` to `unidos` (their owner keeps them until the
// building goes).
void UneEspaciosIguales(std::vector<ESPACIO*>& espacios, std::vector<PLANTA*>& plantas, dxfModel* modelo,
                        std::vector<ESPACIO*>& unidos);
