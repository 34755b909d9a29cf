// The double-height rooms of the LIDER and CE3 texts. A SPACE of those texts is one
// polygon standing on one storey; a room drawn on several storeys under one name (its
// pieces) would be a SPACE per piece, each with the room's whole floor. A room whose
// pieces stand wholly one over the other, with the same outline, is written instead as one
// SPACE as high as all its storeys, placed by its lowest piece; which rooms can be is
// decided here once, for both texts.
//
// The rule, for pieces on consecutive storeys of the storey list:
// - each upper piece's floor is only the inactive interior slab to its namesake below (no
//   exterior floor, floor on the ground or interior floor over another space), and both
//   outlines have the same shape: every vertex of each lies on the other's boundary within
//   0.01 m (one may have extra vertices on the other's sides, split at a neighbour's
//   corner). A piece that does not fit ends the room below it;
// - no piece but the top one has a roof or a ceiling of its own;
// - per side of the lowest piece's outline (SPACE-V<k>), the walls of every piece on it
//   are all exterior (one EXTERIOR-WALL with every piece's windows, none across a vertex
//   of the side), all against the ground (one UNDERGROUND-WALL), all interior to spaces
//   written one storey high (each neighbour writes its own wall, next to the room), or all
//   interior, storey by storey, to the pieces of one other such room of the same storeys
//   (one INTERIOR-WALL of full height, written by the room met first).
// A room that fails keeps a SPACE per piece; the rooms fall in the order every writer of
// double heights follows (plataforma::DecideCaidas). Which namesakes are pieces of one room
// at all is decided before, with the slabs (LimpiaForjadosMismoEspacio): only those whose
// slab between them is inactive are.
#pragma once

#include "edificio.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A window of a double-height room's exterior side: its distance along the side from the
// side's first vertex.
struct VENTANA_LADO_CTE {
  HUECO* hueco = nullptr;
  double x = 0;
};

// What a double-height room writes on one side of its lowest piece's outline.
enum class LADO_CTE : unsigned char {
  EXTERIOR,  // one EXTERIOR-WALL with the windows
  TERRENO,   // one UNDERGROUND-WALL
  VECINOS,   // nothing: each neighbour writes its wall
  DOBLE,     // one INTERIOR-WALL next to another double-height room, written once
};

struct DOBLE_ALTURA_CTE;

struct LADO_DOBLE_CTE {
  LADO_CTE tipo = LADO_CTE::EXTERIOR;
  std::vector<CERRAMIENTO*> muros;           // of every piece, on the side
  std::vector<VENTANA_LADO_CTE> ventanas;    // EXTERIOR: in the pieces' order
  const DOBLE_ALTURA_CTE* vecino = nullptr;  // DOBLE: the room on the other side
};

// A double-height room written as one SPACE.
struct DOBLE_ALTURA_CTE {
  std::vector<ESPACIO*> piezas;  // one per storey, the lowest first
  size_t planta = 0;             // the lowest piece's position in the storey list
  double altura = 0;             // the sum of its pieces' storey heights
  // Its SPACE's name before the text's own rule: the room's name as drawn when no other
  // space bears it or a namesake of it; otherwise the lowest piece's.
  std::string nombre;
  std::vector<LADO_DOBLE_CTE> lados;  // per side of the lowest piece's outline, from V1
};

// A room of namesakes one over the other that the texts keep as a SPACE per piece.
struct DOBLE_ALTURA_NO_UNIDA_CTE {
  std::vector<ESPACIO*> piezas;  // the lowest first
  size_t planta = 0;             // the lowest piece's storey
  std::string nombre;            // the room's name as drawn
  std::string motivo;            // why, in the console's words
  double sueloDeMas = 0;         // the upper pieces' floor over their namesakes (m2)
};

class DOBLES_ALTURAS_CTE {
 public:
  DOBLES_ALTURAS_CTE() = default;
  DOBLES_ALTURAS_CTE(DOBLES_ALTURAS_CTE&&) = default;
  DOBLES_ALTURAS_CTE& operator=(DOBLES_ALTURAS_CTE&&) = default;

  // The room the space is a piece of; null for a space written as it is.
  const DOBLE_ALTURA_CTE* DeEspacio(const ESPACIO* e) const {
    const auto it = deEspacio_.find(e);
    return it == deEspacio_.end() ? nullptr : it->second;
  }
  // Whether the space has a SPACE block of its own (every space but the upper pieces).
  bool TieneBloque(const ESPACIO* e) const {
    const DOBLE_ALTURA_CTE* d = DeEspacio(e);
    return !d || d->piezas.front() == e;
  }
  // The name of the SPACE that holds the space, before the text's own rule.
  const std::string& NombreEspacio(const ESPACIO* e) const {
    const DOBLE_ALTURA_CTE* d = DeEspacio(e);
    return d ? d->nombre : e->nombre;
  }
  // The height of the SPACE the space heads, on a storey of that height.
  double Altura(const ESPACIO* e, double alturaPlanta) const {
    const DOBLE_ALTURA_CTE* d = DeEspacio(e);
    return d ? d->altura : alturaPlanta;
  }

  const std::vector<std::unique_ptr<DOBLE_ALTURA_CTE>>& Unidas() const { return unidas_; }
  const std::vector<DOBLE_ALTURA_NO_UNIDA_CTE>& NoUnidas() const { return noUnidas_; }

 private:
  friend DOBLES_ALTURAS_CTE DecideDoblesAlturas(const std::vector<PLANTA*>& plantas);
  std::vector<std::unique_ptr<DOBLE_ALTURA_CTE>> unidas_;
  std::vector<DOBLE_ALTURA_NO_UNIDA_CTE> noUnidas_;
  std::map<const ESPACIO*, const DOBLE_ALTURA_CTE*> deEspacio_;
};

// The double-height rooms of the building, as the rule above decides them (the walls,
// windows and slabs made, namesakes numbered and their slab marked inactive).
DOBLES_ALTURAS_CTE DecideDoblesAlturas(const std::vector<PLANTA*>& plantas);

// The console's lines for the rooms kept as a SPACE per piece: a first line naming how
// many and the floor the unified tool counts more than once, then one line per room; none
// when every room is one SPACE.
std::vector<std::string> AvisoDoblesAlturasNoUnidas(const DOBLES_ALTURAS_CTE& dobles,
                                                    const std::vector<PLANTA*>& plantas);
