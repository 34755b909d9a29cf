// The construction each kind of wall, roof and floor takes when it has no composition of
// its own, one for every output: the unified tool's ".ctehexml" names it (the template's
// defaults block, read by its key, names these very layers), and both EnergyPlus files
// (the IDF composed from a project and `Trazor`'s geometry file) write its layers, so an
// element without a composition has one U in the three files.
//
// Layers run as the catalogue lists them: a wall's from the outside in, a roof's, a
// ceiling's and a floor's from the top down. Names are UTF-8, as the unified tool's
// template holds them.
#pragma once

#include <string_view>
#include <vector>

namespace plataforma {

// A layer given by its thickness and properties.
struct CAPA_DEFECTO {
  const char* material;
  double espesor;           // m
  double conductividad;     // W/mK
  double densidad;          // kg/m3
  double calor_especifico;  // J/kgK
};

struct CONSTRUCCION_DEFECTO {
  const char* nombre;  // "Fachada por defecto"
  std::vector<CAPA_DEFECTO> capas;
};

// What a kind of surface (a model "Subtipo") takes without a composition.
struct DEFECTO_DE_TIPO {
  const char* subtipo;  // "Muro_Exterior"
  const char* clave;    // the template's defaults key, "PEConstruccionV"
  const CONSTRUCCION_DEFECTO* construccion;
  const char* elementos;  // what the export's note calls them, "muros exteriores"
};

// Every kind the model's "Subtipo" offers, in the grid's order; null for any other text.
const std::vector<DEFECTO_DE_TIPO>& DefectosDeTipos();
const DEFECTO_DE_TIPO* DefectoDeTipo(std::string_view subtipo);

// The absorptance a wall, roof or floor has until the user gives it another (colour
// "Medio"): the outer colour layer of an exposed face in both EnergyPlus files.
inline constexpr double ABSORTANCIA_POR_DEFECTO = 0.6;

// U of the layers alone, W/m2K (no surface resistances).
double UCapas(const CONSTRUCCION_DEFECTO& c);

}  // namespace plataforma
