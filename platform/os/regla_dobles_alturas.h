// Which rooms drawn under one name on consecutive storeys are one room. Offices draw a
// room on every plan its height crosses under one name (a double height), and they also
// give rooms the same names on every storey (the flats' "SALON A", a typical floor listed
// at several levels, the stair and the toilets of every storey). The rule below tells
// them apart from what the drawing shows, and every writer reads it: Trazor's slabs,
// project file and texts, and Vorlant's file for the unified tool and composed IDF, so a
// room is one room, or a room per storey, in all of them alike.
//
// A pair is a room over a namesake on the storey below, a slab between them. In order:
// - one room: the lower piece (with the pieces under it already taken as one room) is
//   lower than a room can be (ALTURA_PLANTA_COMPLETA): split levels drawn one plan per
//   wing storey, a ground floor drawn again at its mezzanine's level;
// - a room per storey: every room of the upper storey (two or more) repeats the storey
//   below (a typical floor, a plan listed at several levels, a block of flats named per
//   flat);
// - a room per storey: the name stands on three storeys or more (a room of a full storey
//   counted once however many sub-storey plans it crosses), as names of use do ("Aseo",
//   "Escalera");
// - otherwise one room: a name on two full storeys among rooms that do not repeat (a
//   double-height hall, a living room, a pool hall).
// The floor is kept where the drawing cannot tell (the error that loses nothing): the
// pairs kept for their name, which might be a room of three storeys, are told, once per
// building, by the caller; a typical storey is not.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plataforma {

// A storey lower than this (floor to floor, m) holds no room of its own height: a room
// drawn on it and on the plan above is one room.
constexpr double ALTURA_PLANTA_COMPLETA = 2.5;

// A floor smaller than this (m2) is no floor of its own for a double height's piece: what
// polygons leave between outlines that are one.
constexpr double SUELO_DESPRECIABLE = 0.01;

// A room on one storey: the storey's position in the storey list (by level) and its name
// as drawn (without the number namesakes carry).
struct PIEZA_REPETIDA {
  size_t planta = 0;
  std::string nombre;
};

// A room (`arriba`) over a namesake (`abajo`) of the storey below, indices of the pieces.
struct PAR_REPETIDO {
  size_t abajo = 0, arriba = 0;
  double suelo = 0;  // the upper piece's floor over the lower one (m2)
};

enum class CASO_REPETIDO : unsigned char {
  SALA_BAJA,        // one room: the storey below is lower than a room
  DOBLE_ALTURA,     // one room: two full storeys among rooms that do not repeat
  PLANTA_REPETIDA,  // a room per storey: the whole storey repeats the one below
  NOMBRE_REPETIDO,  // a room per storey: the name stands on three storeys or more
};

inline bool EsUnaSala(CASO_REPETIDO c) {
  return c == CASO_REPETIDO::SALA_BAJA || c == CASO_REPETIDO::DOBLE_ALTURA;
}

// A name whose pieces were kept a room per storey though they might be one room: the
// storeys of those pairs (the lowest's lower piece to the highest's upper one) and the
// upper pieces' floor over their namesakes (m2).
struct REPETIDO_DICHO {
  std::string nombre;
  size_t desde = 0, hasta = 0;
  double suelo = 0;
};

struct DECISION_REPETIDAS {
  std::vector<CASO_REPETIDO> casos;    // per pair, in the pairs' order
  std::vector<REPETIDO_DICHO> dichos;  // in the order of their lowest storey, then name
};

// The rule above. `alturas`: each storey's height, by position in the storey list.
DECISION_REPETIDAS DecideRepetidas(const std::vector<double>& alturas,
                                   const std::vector<PIEZA_REPETIDA>& piezas,
                                   const std::vector<PAR_REPETIDO>& pares);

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
