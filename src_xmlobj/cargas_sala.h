// The loads of a room joined over storeys (a double height): its people, lighting and
// equipment, with their schedules, are its lowest piece's, worked out on the room's floor;
// an upper piece with no floor of its own has none in any export. A load typed on such a
// piece is the room's: the grid takes it to the lowest piece, and says so on the piece's
// load lines.
#pragma once

#include <string>

#include "doble_altura.h"

class XML_LOCAL;
class XML_PROYECTO;

// Whether `clave` is one of a space's loads: "m2_per", "w_per", "distri_ocu", "ilu_wm2",
// "distri_ilu", "equ_sen_wm2", "equ_lat_wm2", "distri_equ".
bool EsCargaDeLocal(const std::string& clave);

// The space whose loads `local`'s room takes when they are not its own: the lowest piece
// of the room an upper piece with no floor of its own is joined in; null for any other
// space (an upper piece with floor of its own carries its loads, on that floor).
XML_LOCAL* PiezaDeCargas(const DOBLES_ALTURAS_PROYECTO& dobles, const XML_LOCAL& local);

// Each space's load lines labelled as they are: an upper piece whose loads are its
// room's says where they are taken from ("Ratio personas [m2/per] (doble altura: se toma
// de Aula[[1]])"); every other space keeps its class's labels. Without `todos` only the
// pieces over a namesake are looked at (enough for a project just read, whose spaces
// hold their class's labels).
void RotulaCargasDeSalas(XML_PROYECTO& proyecto, const DOBLES_ALTURAS_PROYECTO& dobles, bool todos);

// RegistraDoblesAlturas, then the load lines labelled by the record as it now stands.
size_t RegistraDoblesAlturasYCargas(XML_PROYECTO& proyecto, bool todos);
