// The double heights' rule fed from a building, the one way both programs ask it: Trazor
// from its storeys, spaces and slabs, Vorlant from the project's storeys, spaces and
// interior floors. Each says what it holds in the terms below (storeys in any order,
// rooms with their outlines, the interior floors that stand over a namesake) and reads the
// record of each pair; the pairs, their order, the heights and what is told are made here
// alike for both.
//
// The record of the decision is kept on the upper piece (ATRIBUTO_DOBLE_ALTURA), one
// decision per pair: "1" or "0" when every pair of the piece (a piece over one namesake,
// as most are) is decided alike, and otherwise the decision for each piece below, by its
// name: "1:Sala[[1]];0:Sala[[2]]" (a hall over a shop joined to it and over its loft kept
// apart). Every writer reads the same pairs from it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "regla_dobles_alturas.h"

namespace plataforma {

// A storey: its level and its own height (the highest storey's height is its own; every
// other is as high as the distance to the next level).
struct PLANTA_DOBLES_ALTURAS {
  double cota = 0, altura = 0;
};

// A room: its storey (position in the list of storeys), its name as drawn (without the
// number namesakes carry), its outline and its floor (m2).
struct SALA_DOBLES_ALTURAS {
  size_t planta = 0;
  std::string nombre;
  std::vector<PUNTO_PLANO> contorno;
  double suelo = 0;
  // The office's code of the room ("0.01"), "" when it has none: pieces whose codes differ
  // are two rooms, and make no pair.
  std::string codigo = {};
};

// An interior floor of room `arriba` over its namesake `abajo` (positions in the list of
// rooms), `area` m2. Floors between storeys that are not consecutive by level are no pair.
struct SUELO_DOBLES_ALTURAS {
  size_t abajo = 0, arriba = 0;
  double area = 0;
};

struct EDIFICIO_DOBLES_ALTURAS {
  std::vector<PLANTA_DOBLES_ALTURAS> plantas;
  std::vector<SALA_DOBLES_ALTURAS> salas;
  std::vector<SUELO_DOBLES_ALTURAS> suelos;
};

// What the rule decides of a building. `pares[k]` is the rooms (positions in the list of
// rooms) of the rule's pair k, `decision.casos[k]` its case; the storeys the decision
// names (REPETIDO_DICHO::desde, hasta) are positions in level order, `orden[k]` the
// position in the list of the k-th lowest storey. `decision.dichos` is what the rule tells
// when it decides alone (a record says what the building holds, not whether the rule had
// a doubt) of the pairs that are still a room per storey.
struct DOBLES_ALTURAS_EDIFICIO {
  std::vector<std::pair<size_t, size_t>> pares;  // (below, above)
  std::vector<size_t> orden;
  DECISION_REPETIDAS decision;
  std::vector<double> suelos;  // per pair: the upper room's floor over the lower one (m2)
};

// The rule on the building: `registro(abajo, arriba)` gives each pair's recorded (or
// labelled) decision, NINGUNA where there is none.
DOBLES_ALTURAS_EDIFICIO DecideDoblesAlturasEdificio(
    const EDIFICIO_DOBLES_ALTURAS& edificio,
    const std::function<ELECCION_REPETIDO(size_t abajo, size_t arriba)>& registro);

// The record on an upper piece, read: one decision for all its pairs, or one per piece
// below by name. `leido` is false for a text that is no record ("", "2", "sí"...): the
// rule then decides.
struct REGISTRO_DOBLE_ALTURA {
  bool leido = false;
  ELECCION_REPETIDO todas = ELECCION_REPETIDO::NINGUNA;
  std::vector<std::pair<std::string, ELECCION_REPETIDO>> porPieza;
  // The decision for the pair with the piece below named `abajo`; NINGUNA when the
  // record does not say.
  ELECCION_REPETIDO De(std::string_view abajo) const;
};
REGISTRO_DOBLE_ALTURA LeeRegistroDobleAltura(std::string_view texto);

// The record's text for an upper piece's pairs (each piece below by the name it is
// written under, and whether it is one room with it): "1" or "0" when all agree.
std::string TextoRegistroDobleAltura(const std::vector<std::pair<std::string, bool>>& pares);

}  // namespace plataforma
