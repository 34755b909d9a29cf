// Helpers shared by the IDF writers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "XML_PROYECTO.h"
#include "idf.h"

class XML_CERRAMIENTO;
class XML_COMPOSICION_CERRAMIENTO;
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
