// Double heights in a project: rooms of one name drawn on consecutive storeys, one over
// the other, taken as one room, whose floor is the lowest piece's. The decision was made
// once, when the building was made, by the double heights' rule (reglas/regla_dobles_alturas.h),
// and the project records it on each upper piece (plataforma::ATRIBUTO_DOBLE_ALTURA); the
// user may change it. Every writer reads it here, one decision per pair (a piece over two
// namesakes may be one room with one and a room of its own over the other). A pair without
// a record (a project made before the record, or a name the user gave that makes a new
// pair) is decided by the rule, fed from the project as Trazor feeds it from its storeys
// (reglas/pares_dobles_alturas.h): the storeys with their levels, each space by its name
// without the namesakes' number, its floor and outline, each interior floor over a
// namesake of the storey below.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "reglas/pares_dobles_alturas.h"
#include "reglas/regla_dobles_alturas.h"

class XML_CERRAMIENTO;
class XML_PROYECTO;
class XML_LOCAL;
class XML_PLANTA;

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
  // The rooms kept a room per storey that might have been one room (what the rule tells
  // when it decides alone, of the pairs still a room per storey), and those joined (pair
  // indices into `pares`; their storeys, positions in `plantas`).
  std::vector<plataforma::REPETIDO_DICHO> dichos, juntadas;
  // The storeys in level order, whatever order the project lists them in.
  std::vector<const XML_PLANTA*> plantas;

  // The lower piece of the room that the interior floor `suelo` stands over; null when
  // it stands over no piece of its own room.
  const XML_LOCAL* Debajo(const XML_CERRAMIENTO* suelo) const;
  // How many pairs the project does not record.
  size_t SinRegistro() const;
};

DOBLES_ALTURAS_PROYECTO DoblesAlturasDeProyecto(const XML_PROYECTO& proyecto);

// DoblesAlturasDeProyecto(proyecto).altas.
std::map<const XML_LOCAL*, double> PiezasAltasDeDobleAltura(const XML_PROYECTO& proyecto);

// The user's word on the upper piece `arriba`: one room with its namesakes below, or a room
// of its own over each (recorded; RegistraDoblesAlturas then brings the floors to date).
void EligeDobleAltura(XML_LOCAL& arriba, bool una);

// Brings the project's record to date: every upper piece records its pairs' decisions (the
// rule's where there was none; "1" or "0" when they agree, else one per piece below), a space no longer over a namesake loses its record, and
// each space's "m2" (the floor it counts, when the project holds it) follows. Returns how
// many pairs had no record.
size_t RegistraDoblesAlturas(XML_PROYECTO& proyecto);

// A room kept a room per storey that might be one room, as the notes and notices tell it:
// its name as drawn, its storeys by level (from `base`, the lowest of the room its lowest
// piece belongs to when the pieces under it are taken as one room; `desde` its lowest piece
// kept apart; `hasta` its top) and the floor at stake (m2).
struct DICHO_DOBLE_ALTURA {
  std::string nombre;
  size_t base = 0, desde = 0, hasta = 0;
  double suelo = 0;
  // Its pieces as the grid names them ("Sala[[2]]"), lowest first.
  std::vector<std::string> piezas;
};
std::vector<DICHO_DOBLE_ALTURA> DichosDobleAltura(const DOBLES_ALTURAS_PROYECTO& dobles);
// Its pieces as the grid names them: "\"GIMNASIO[[1]]\" y \"GIMNASIO[[2]]\"".
std::string PiezasDichoDobleAltura(const DICHO_DOBLE_ALTURA& d);
// "\"GIMNASIO[[1]]\" y \"GIMNASIO[[2]]\" (plantas 1 a 2, 432.00 m2)", or with the storeys
// already one room "(plantas 1 a 4, de la 1 a la 2 un solo local, 48.00 m2 de las plantas 3
// a 4)".
std::string TextoDichoDobleAltura(const DICHO_DOBLE_ALTURA& d);
// How the user makes one of them one room: the label on the drawing, or the grid's row.
std::string ConsejoDobleAltura();

// The spaces named as a void label now reads (plataforma::EsEtiquetaDeVacio: "HUECO
// GIMNASIO", "VACIO SOBRE VESTIBULO") that the project holds as rooms with floor and loads
// (a project made when such a label did not join): a line naming them, with their floor and
// the way to decide; "" when there is none.
std::string LocalesConNombreDeHueco(const XML_PROYECTO& proyecto);

// The pairs taken as one room, by piece and by the names they bore, to tell what an edit
// undoes (a piece renamed in the grid is a room of its own from then on).
struct UNIDA_DOBLE_ALTURA {
  const XML_LOCAL* abajo = nullptr;
  const XML_LOCAL* arriba = nullptr;
  std::string nombreAbajo, nombreArriba;
  double suelo = 0;
};
std::vector<UNIDA_DOBLE_ALTURA> UnidasDobleAltura(const DOBLES_ALTURAS_PROYECTO& dobles);
// A line per pair of `antes` that is no longer one room in `despues`: which pieces, the
// floor and loads that count again, and how to keep it.
std::vector<std::string> DoblesAlturasDeshechas(const std::vector<UNIDA_DOBLE_ALTURA>& antes,
                                                const DOBLES_ALTURAS_PROYECTO& despues);
