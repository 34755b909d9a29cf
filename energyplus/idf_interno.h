// Helpers shared by the IDF writers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "XML_PROYECTO.h"
#include "idf.h"
#include "rangos_valores.h"

class XML_CERRAMIENTO;
class XML_COMPOSICION_CERRAMIENTO;
class XML_COMPOSICION_HUECO;
class XML_HUECO;
class XML_LOCAL;

// A space set "No habitable": neither heated nor cooled, and with no people, lights,
// equipment or ventilation of its own (the unified tool's UNHABITED space).
bool EspacioNoHabitable(const XML_LOCAL& l);

// The registered elements of one tag that are of class T, in registry order.
template <class T>
std::vector<T*> ObjetosIdf(const XML_PROYECTO& proyecto, const char* tipo) {
  std::vector<XML_BASE*> todos;
  proyecto.objetos_de_tipo(tipo, todos);
  std::vector<T*> lista;
  for (XML_BASE* e : todos)
    if (T* t = dynamic_cast<T*>(e)) lista.push_back(t);
  return lista;
}

// Why the IDF composed from the project cannot keep its objects apart by name, naming
// both elements ("" when every name names one object): two elements of the project, or
// one and an object of the template, that come to one IDF name (letter case aside) in a
// list EnergyPlus keeps apart (zones and zone lists; surfaces; constructions; materials
// and glass; schedules; day schedules), unless both are one object; or a name the writer
// prefixes (a space's thermostat, a window's frame) past what EnergyPlus keeps.
std::string ChoqueDeNombresIdf(const XML_PROYECTO& proyecto, const CONFIG_IDF& configuracion);

// The construction a surface is written with, from its composition: the layers from its
// outside face to its room (the composition's order, reversed for a floor's, as the
// catalogue lists a horizontal element top layer first), under a colour layer of its
// absorptance when the outside air reaches that face (none against the ground or another
// zone). The two faces of an element between zones take one composition, one face's
// layers the other's reversed.
struct CONSTRUCCION_SUPERFICIE {
  const XML_COMPOSICION_CERRAMIENTO* composicion = nullptr;
  bool invertida = false;  // the layers from the last to the first
  bool color = false;      // the colour layer outside them
  double absortancia = 0;  // of that layer
};
// Its name: the composition's, "_" and the absorptance when it has the colour layer
// ("Fachada_0.600"), then "_invertida" when its layers run from the last.
std::string NombreConstruccion(const CONSTRUCCION_SUPERFICIE& k);
// Its layers' material names (nombre_idf), the outside first.
std::vector<std::string> CapasConstruccion(const CONSTRUCCION_SUPERFICIE& k);
// Every surface escribir_superficies writes with a construction of a composition, in the
// order it writes them, with that construction.
std::vector<std::pair<const XML_CERRAMIENTO*, CONSTRUCCION_SUPERFICIE>> ConstruccionesDeSuperficies(
    const XML_PROYECTO& proyecto);

// What the catalogue's U of a window's frame, and of a door's leaf, holds besides the
// frame: the films of an opening in a façade, 0.13 m2K/W inside and 0.04 outside.
// EnergyPlus takes the frame's conductance without them, and adds its own.
inline constexpr double RESISTENCIA_SUPERFICIAL_HUECO = 0.17;
// The smallest resistance EnergyPlus takes for a Material:NoMass (m2K/W).
inline constexpr double RESISTENCIA_MINIMA_IDF = 0.001;
// The thermal (long-wave) absorptance of a finish: render, paint, a door's leaf.
inline constexpr double ABSORTANCIA_TERMICA_ACABADO = 0.9;
static_assert(1.0 / U_MARCO_MAXIMA - RESISTENCIA_SUPERFICIAL_HUECO >= RESISTENCIA_MINIMA_IDF,
              "every frame U the catalogue takes is a frame and a door EnergyPlus takes");

// The frame of an opening composition, or the leaf of a door's: its U (with the films)
// and its solar absorptance. A composition without a frame takes 2 W/m2K and 0.7, as the
// .ctehexml writes it.
struct HOJA_HUECO {
  double u = 2.0;
  double absortancia = 0.7;
};
HOJA_HUECO HojaDeComposicion(const XML_COMPOSICION_HUECO& c);
// An opening whose composition has no glazing and is a door's (ISDOOR) or all frame: an
// opaque door, all leaf ("Puerta de madera maciza"), whatever the opening's kind.
// EnergyPlus's Door of its composition's construction, no frame: the one layer
// MaterialPuertaIdf. (A window's composition without glazing takes the template's.)
bool PuertaOpacaIdf(const XML_HUECO& h);
// The conductance of a frame of U `u` without the films (Frame Conductance); 0 for 0.
double ConductanciaMarcoIdf(double u);
// The resistance of a door's leaf of U `u` without the films (its Material:NoMass).
double ResistenciaPuertaIdf(double u);
// That material's name: "puerta_" + U + "_" + absortance, each to 3 decimals.
std::string MaterialPuertaIdf(const HOJA_HUECO& hoja);

// The wall, window and shading surfaces whose IDF name (letter case aside) is a zone's
// or a zone list's in `idf`, the file as written with every surface under its own name,
// each with the name it is written under instead: its own with "_S" (then "_S2",
// "_S3"...) that no object of `idf` bears, cut to EnergyPlus's limit. In registry
// order, walls, then windows, then shading.
std::vector<SUPERFICIE_RENOMBRADA> SuperficiesConNombreDeZona(const XML_PROYECTO& proyecto,
                                                              std::string_view idf);

// The IDF name of an element ("" for none).
inline std::string NombreIdfDe(const XML_BASE* e) { return e ? NombreIdf(e->name) : std::string(); }

// The schedule named for a distribution: its name, or the template's "Always On"
// when the space has none.
inline std::string HorarioIdf(const XML_BASE* distribucion) {
  return distribucion ? NombreIdf(distribucion->name) : std::string(HORARIO_SIEMPRE);
}

// Writes text line by line, each line ended by a line feed (a Windows line end counts
// as one; a last line without one gets one).
void CopiaLineasIdf(std::ostream& o, std::string_view datos);
