// Double heights in the unified tool's file. The tool knows no room of several storeys
// but a space taller than its storey, so a double-height room (PiezasAltasDeDobleAltura:
// spaces of one name on consecutive storeys, each upper piece wholly over the one below
// with the same outline) is written as one space: the lowest piece's name, outline and
// conditioning, as high as all its storeys, its walls placed by the sides of that
// outline. A room whose pieces cannot be written so keeps one space per piece, and says
// why. Which rooms are written as one is decided here, before anything is written.
#pragma once

#include <map>
#include <string>
#include <vector>

class XML_BASE;
class XML_CERRAMIENTO;
class XML_HUECO;
class XML_LOCAL;
class XML_PLANTA;
class XML_PROYECTO;

// A window of a side of the room: X along the side from its first vertex, Y its sill
// above the lowest piece's floor.
struct VENTANA_UNIDA {
  const XML_HUECO* hueco = nullptr;
  double x = 0, y = 0;
};

// What one side of the lowest piece's outline holds, storey by storey.
struct LADO_UNIDO {
  enum class Tipo {
    Exterior,  // one exterior wall with every piece's windows on the side
    Terreno,   // one wall against the ground
    Interior,  // one interior wall to another room written as one, storeys alike
    Vecinos,   // interior walls to spaces of one storey: each of them writes its own
  };
  Tipo tipo = Tipo::Vecinos;
  const XML_CERRAMIENTO* muro = nullptr;      // the lowest piece's wall on the whole side
  const XML_LOCAL* junto_a = nullptr;         // Interior: the other room's lowest piece
  std::vector<const XML_CERRAMIENTO*> muros;  // every piece's walls on the side
  std::vector<VENTANA_UNIDA> ventanas;        // Exterior: in the order of `muros`
};

struct SALA_UNIDA {
  std::vector<const XML_LOCAL*> piezas;  // one per storey, lowest first
  size_t planta = 0;                     // the lowest piece's storey (index)
  double altura = 0;                     // the sum of its storeys' heights
  std::vector<LADO_UNIDO> lados;         // lados[k - 1]: side k of the lowest outline
};

struct DOBLES_ALTURAS_HU {
  std::vector<SALA_UNIDA> salas;
  std::map<const XML_LOCAL*, size_t> sala_de_pieza;  // each piece of each room of `salas`
  // One line per double height kept as one space per piece (Windows-1252): why, and the
  // floor area the tool then counts more than once.
  std::vector<std::string> avisos;

  // The room written as one space `local` is a piece of; null when it is written alone.
  const SALA_UNIDA* sala(const XML_LOCAL* local) const;
  // The space a reference to `local` names in the file: its room's lowest piece.
  const XML_LOCAL* escrito(const XML_LOCAL* local) const;
};

// The project's double heights, decided for the file: `plantas` in the file's order with
// their heights, the surfaces of each space and the windows of each wall.
DOBLES_ALTURAS_HU DecideDoblesAlturasHU(
    const XML_PROYECTO& proyecto, const std::vector<XML_PLANTA*>& plantas, const std::vector<double>& alturas,
    const std::map<const XML_BASE*, std::vector<XML_CERRAMIENTO*>>& superficies,
    const std::map<const XML_BASE*, std::vector<XML_HUECO*>>& huecos);
