// Which rooms drawn under one name on consecutive storeys are one room. Offices draw a
// room on every plan its height crosses under one name (a double height), and they also
// give rooms the same names on every storey (the flats' "SALON A", a typical floor listed
// at several levels, the stair and the toilets of every storey). The rule below tells
// them apart from what the drawing shows. It is applied once, when the building is made;
// the project records the decision for each upper piece, and every writer reads that
// record (Trazor's slabs, project file and texts, Vorlant's file for the unified tool and
// composed IDF), so a room is one room, or a room per storey, in all of them alike.
//
// A pair is a room over a namesake on the storey below, a slab between them. In order:
// - the user's word (`PAR_REPETIDO::eleccion`), when there is one;
// - one room, a sub-storey plan: the lower piece (with the pieces under it already taken
//   as one room) is lower than a room can be (ALTURA_PLANTA_COMPLETA) and at least
//   PARTE_SUBE_PLANTA_BAJA of its storey's floor goes on up under the same names (a 4.4 m
//   ground floor drawn again at +2.2, split levels drawn one plan per wing storey, a shop
//   and its loft; not a garage basement whose stair and toilet alone go on up);
// - one room, a double height: the outlines are equal (DESVIO_MISMO_CONTORNO), the name is
//   of a use that can be open to the storey above (EsUsoDeDobleAltura), the upper storey
//   is not a repeated storey (EsPlantaRepetida) and the equal outlines stand on fewer
//   than three full storeys;
// - otherwise a room per storey, each with its floor: stacked bathrooms, stairs, kitchens,
//   bedrooms and names no list knows, a smaller or larger namesake, typical floors, flats
//   with a room renamed, a hall-like name on three storeys or more.
// The floor is kept where the drawing cannot tell (the error that loses nothing); the
// rooms so kept that might be one room are told: every pair whose upper piece lies over its
// namesake (equal outlines, or the upper one within the lower: a gallery's void over a
// reading room) but those of a use that stacks (EsUsoQueSeApila); on a storey that
// repeats, only the hall-like uses but a dwelling's living room, and every such pair at
// stake when the storey repeats only thanks to them and is no whole copy of the one below
// (a health centre's first floor whose waiting room, hall and chapel are drawn again under
// their own names beside a room of its own); outlines nearly
// equal; a hall-like name over another outline.
//
// Names are judged by their words (plataforma::PalabrasDeNombre: "de", "la", brackets and
// abbreviations' dots never decide): the use is the first word after a house's or flat's
// own name ("Casa 1 - Escalera" is a stair), or X of "Sala (de) X" and "Cuarto (de) X".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lados_plano.h"

namespace plataforma {

// A storey lower than this (floor to floor, m) holds no room of its own height: a room
// drawn on it and on the plan above may be one room.
constexpr double ALTURA_PLANTA_COMPLETA = 2.5;

// The share of a low storey's floor that must go on up, under the same names, for its
// rooms to be taken with the plan above as one room (a mezzanine plan carries about all
// of its storey; a garage basement's stair and toilet about a fifth).
constexpr double PARTE_SUBE_PLANTA_BAJA = 0.45;

// Two outlines at most this far apart (m, DesvioContornos) are one outline; at most
// DESVIO_CASI_MISMO_CONTORNO, nearly one (kept a room per storey, and told).
constexpr double DESVIO_MISMO_CONTORNO = 0.01;
constexpr double DESVIO_CASI_MISMO_CONTORNO = 0.10;

// An upper piece lies within its namesake below when at least all of its floor but this
// share (or SUELO_DESPRECIABLE) stands over it.
constexpr double PARTE_SUELO_DENTRO = 0.02;

// A storey is a repeated one when at least this share of its rooms (services aside) stands
// over a namesake of equal outline.
constexpr double PARTE_PLANTA_REPETIDA = 0.75;

// A floor smaller than this (m2) is no floor of its own for a double height's piece: what
// polygons leave between outlines that are one. Both checks of a double height written as
// one space (Trazor's texts, Vorlant's file for the unified tool) pass over a floor or a
// ceiling this small.
constexpr double SUELO_DESPRECIABLE = 0.01;

// The project's record of the decision, on each space over a namesake of the storey below:
// "1" one room with it, "0" a room of its own. A project without it (made before) gets
// the rule when it is opened.
constexpr const char* ATRIBUTO_DOBLE_ALTURA = "doble_altura";
// The variable of a space that keeps the office's code of the room ("0.01"), beside its
// name.
constexpr const char* ATRIBUTO_CODIGO_LOCAL = "codigo";

// What the user (or the drawing's own label) says of a pair.
enum class ELECCION_REPETIDO : unsigned char {
  NINGUNA,     // the rule decides
  UNA_SALA,    // one room with the piece below
  POR_PLANTA,  // a room of its own
};

// A room on one storey: the storey's position in the storey list (by level), its name as
// drawn (without the number namesakes carry) and its outline's floor (m2).
struct PIEZA_REPETIDA {
  size_t planta = 0;
  std::string nombre;
  double suelo = 0;
};

// A room (`arriba`) over a namesake (`abajo`) of the storey below, indices of the pieces.
struct PAR_REPETIDO {
  size_t abajo = 0, arriba = 0;
  double suelo = 0;   // the upper piece's floor over the lower one (m2)
  double desvio = 0;  // how far apart their outlines are (m, DesvioContornos)
  ELECCION_REPETIDO eleccion = ELECCION_REPETIDO::NINGUNA;
};

enum class CASO_REPETIDO : unsigned char {
  SALA_BAJA,          // one room: a sub-storey plan
  DOBLE_ALTURA,       // one room: a double height
  PLANTA_REPETIDA,    // a room per storey: the upper storey repeats the one below
  NOMBRE_REPETIDO,    // a room per storey: equal outlines on three full storeys or more
  USO_POR_PLANTA,     // a room per storey: a use that keeps to its storey, or unknown
  OTRO_CONTORNO,      // a room per storey: the outlines differ
  ELEGIDA_UNA_SALA,   // one room: the user's word
  ELEGIDA_POR_PLANTA  // a room per storey: the user's word
};

inline bool EsUnaSala(CASO_REPETIDO c) {
  return c == CASO_REPETIDO::SALA_BAJA || c == CASO_REPETIDO::DOBLE_ALTURA ||
         c == CASO_REPETIDO::ELEGIDA_UNA_SALA;
}

// A room of namesakes one over the other (pairs linked piece to piece), kept a room per
// storey though it might be one room, or taken as one room: its storeys (the lowest
// pair's lower piece to the highest's upper one), the upper pieces' floor over their
// namesakes (m2, the floor at stake), and its pairs, lowest first.
struct REPETIDO_DICHO {
  std::string nombre;
  size_t desde = 0, hasta = 0;
  double suelo = 0;
  std::vector<size_t> pares;
};

struct DECISION_REPETIDAS {
  std::vector<CASO_REPETIDO> casos;    // per pair, in the pairs' order
  std::vector<REPETIDO_DICHO> dichos;  // kept that might be one room, by lowest storey, name
  std::vector<REPETIDO_DICHO> unidas;  // taken as one room, in the same order
};

// The rule above. `alturas`: each storey's height, by position in the storey list.
DECISION_REPETIDAS DecideRepetidas(const std::vector<double>& alturas,
                                   const std::vector<PIEZA_REPETIDA>& piezas,
                                   const std::vector<PAR_REPETIDO>& pares);

// Whether a room's name (read as words, PalabrasDeNombre) is of a use that can be open to
// the storey above: hall, vestíbulo, salón, sala, estar, comedor, gimnasio, piscina,
// biblioteca, atrio, auditorio, local, recepción, nave... judged by its use word ("Sala de
// estar" and "SALA ESTAR" are, "Sala de reuniones" and "SALA ESPERA" are not).
bool EsUsoDeDobleAltura(std::string_view nombre);

// Whether a room's name is of a service left out when a storey's repetition is weighed:
// stairs, lifts, shafts, corridors, landings, bathrooms.
bool EsUsoDeServicio(std::string_view nombre);

// Whether a room's name is of a use that stacks, one room per storey, so that a pair of it
// kept a room per storey is not told: the services, bedrooms, classrooms, offices,
// consulting rooms, kitchens, studies, meeting rooms, store rooms, a "cuarto" that is no
// living room, the school's and clinic's offices... ("Sala de X" by X).
bool EsUsoQueSeApila(std::string_view nombre);

// Whether a room's name is of a dwelling's living room (salón, estar, comedor, living),
// which a typical floor of flats repeats.
bool EsEstanciaDeVivienda(std::string_view nombre);

// How far apart two outlines are (m): the farthest any vertex or side's midpoint of each
// lies from the other's boundary; a large figure when either has fewer than 3 vertices.
double DesvioContornos(const std::vector<PUNTO_PLANO>& a, const std::vector<PUNTO_PLANO>& b);

// Each storey's height as the distance from its level to the next level above, by
// position in the storey list, whatever order the list is in; the highest storey (and a
// storey sharing the top level) its own height.
std::vector<double> AlturasHastaLaSiguiente(const std::vector<double>& cotas,
                                            const std::vector<double>& propias);

// The storeys' positions in level order (a stable sort of `cotas`): result[k] is the
// position in the list of the k-th lowest storey.
std::vector<size_t> OrdenDeNiveles(const std::vector<double>& cotas);

// The order in which double heights that cannot be written as one space fall, for every
// writer alike. `falla(i, porOtra)` says why candidate i cannot stand while the others
// still standing stand ("" when it can), and sets `porOtra` when only another standing
// candidate keeps it (they meet over other storeys). Each round, every candidate that
// falls whatever the others are falls; when only those kept by another are left to fall,
// the first of them falls alone, which may let the other stand. Until none falls;
// `cae(i, motivo)` marks each as it falls, `enPie(i)` says which still stand, and
// `empiezaRonda` (when given) is called before each round.
void DecideCaidas(size_t candidatas, const std::function<bool(size_t)>& enPie,
                  const std::function<std::string(size_t, bool&)>& falla,
                  const std::function<void(size_t, std::string)>& cae,
                  const std::function<void()>& empiezaRonda = nullptr);

}  // namespace plataforma
