// Double heights in a project: rooms of one name drawn on consecutive storeys, one over
// the other, that the double heights' rule (os/regla_dobles_alturas.h) takes as one room,
// whose floor is the lowest piece's. The rule is the one Trazor applies to the slabs, fed
// here from the project: the storeys in the project's order with their heights, each
// space by its name without the namesakes' number, each interior floor over a namesake of
// the storey below.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "os/regla_dobles_alturas.h"

class XML_CERRAMIENTO;
class XML_PROYECTO;
class XML_LOCAL;

// The name without the number namesakes carry ("Sala[[2]]" gives "Sala").
std::string NombreSinNumero(const std::string& nombre);

struct DOBLES_ALTURAS_PROYECTO {
  // The upper pieces, each with the floor area that is its own (m2): what it has beyond
  // the floor over its lower piece (an overhang), 0 when it stands wholly over it (floors
  // under plataforma::SUELO_DESPRECIABLE do not count), the lower piece's floor and loads
  // then being the whole room's.
  std::map<const XML_LOCAL*, double> altas;
  std::set<std::pair<const XML_LOCAL*, const XML_LOCAL*>> unidas;  // (below, above), one room
  // The names kept a room per storey that might have been one room.
  std::vector<plataforma::REPETIDO_DICHO> dichos;

  // The lower piece of the room that the interior floor `suelo` stands over; null when
  // it stands over no piece of its own room.
  const XML_LOCAL* Debajo(const XML_CERRAMIENTO* suelo) const;
};

DOBLES_ALTURAS_PROYECTO DoblesAlturasDeProyecto(const XML_PROYECTO& proyecto);

// DoblesAlturasDeProyecto(proyecto).altas.
std::map<const XML_LOCAL*, double> PiezasAltasDeDobleAltura(const XML_PROYECTO& proyecto);
