// Double heights in a project: rooms of one name drawn on consecutive storeys, one over
// the other, taken as one room, whose floor is the lowest piece's. The decision was made
// once, when the building was made, by the double heights' rule (reglas/regla_dobles_alturas.h),
// and the project records it on each upper piece (plataforma::ATRIBUTO_DOBLE_ALTURA); the
// user may change it. Every writer reads it here. A pair without a record (a project made
// before the record, or a name the user gave that makes a new pair) is decided by the
// rule, fed from the project: the storeys in level order with their heights, each space by
// its name without the namesakes' number, its floor and outline, each interior floor over
// a namesake of the storey below.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "reglas/regla_dobles_alturas.h"

class XML_CERRAMIENTO;
class XML_PROYECTO;
class XML_LOCAL;

// The name without the number namesakes carry ("Sala[[2]]" gives "Sala").
std::string NombreSinNumero(const std::string& nombre);

// A space over a namesake of the storey below, and what is decided of them.
struct PAR_DOBLE_ALTURA {
  const XML_LOCAL* abajo = nullptr;
  const XML_LOCAL* arriba = nullptr;
  double suelo = 0;  // the upper piece's floor over the lower one (m2): the floor at stake
  plataforma::CASO_REPETIDO caso = plataforma::CASO_REPETIDO::USO_POR_PLANTA;
  bool registrado = false;  // the project records it
  bool una() const { return plataforma::EsUnaSala(caso); }
};

struct DOBLES_ALTURAS_PROYECTO {
  // The upper pieces, each with the floor area that is its own (m2): what it has beyond
  // the floor over its lower piece (an overhang), 0 when it stands wholly over it (floors
  // under plataforma::SUELO_DESPRECIABLE do not count), the lower piece's floor and loads
  // then being the whole room's.
  std::map<const XML_LOCAL*, double> altas;
  std::set<std::pair<const XML_LOCAL*, const XML_LOCAL*>> unidas;  // (below, above), one room
  // Every pair, from the lowest storey up.
  std::vector<PAR_DOBLE_ALTURA> pares;
  // The rooms kept a room per storey that might have been one room, and those joined
  // (pair indices into `pares`).
  std::vector<plataforma::REPETIDO_DICHO> dichos, juntadas;

  // The lower piece of the room that the interior floor `suelo` stands over; null when
  // it stands over no piece of its own room.
  const XML_LOCAL* Debajo(const XML_CERRAMIENTO* suelo) const;
  // How many pairs the project does not record.
  size_t SinRegistro() const;
};

DOBLES_ALTURAS_PROYECTO DoblesAlturasDeProyecto(const XML_PROYECTO& proyecto);

// DoblesAlturasDeProyecto(proyecto).altas.
std::map<const XML_LOCAL*, double> PiezasAltasDeDobleAltura(const XML_PROYECTO& proyecto);

// The user's word on the upper piece `arriba`: one room with its namesake below, or a room
// of its own (recorded; RegistraDoblesAlturas then brings the floors to date).
void EligeDobleAltura(XML_LOCAL& arriba, bool una);

// Brings the project's record to date: every upper piece records its pair's decision (the
// rule's where there was none), a space no longer over a namesake loses its record, and
// each space's "m2" (the floor it counts, when the project holds it) follows. Returns how
// many pairs had no record.
size_t RegistraDoblesAlturas(XML_PROYECTO& proyecto);
