// Double heights in a project: rooms of one name drawn on consecutive storeys, one over
// the other, are one room whose floor is the lowest piece's.
#pragma once

#include <map>
#include <string>

class XML_PROYECTO;
class XML_LOCAL;

// The name without the number namesakes carry ("Sala[[2]]" gives "Sala").
std::string NombreSinNumero(const std::string& nombre);

// The upper pieces of the project's double heights, each with the floor area that is its
// own (m2): the spaces with an interior floor whose other side belongs to another piece of
// the same room (plataforma::SonHomonimos), as Trazor makes them of namesakes on
// consecutive plans. Such a floor is the lower piece's; the upper piece's own floor is what it has
// beyond (an overhang), 0 when it stands wholly over its lower piece, whose floor and
// loads are then the whole room's.
std::map<const XML_LOCAL*, double> PiezasAltasDeDobleAltura(const XML_PROYECTO& proyecto);
