// Surfaces named like a zone. EnergyPlus looks a surface's outside boundary object up in
// one list that holds zones, surfaces and subsurfaces, letter case aside: a wall "A1"
// beside a room "A1" (an architect's code for both) would make "Surface, A1" the zone's.
// Such a surface is written under a name of its own, and everything that names it names
// that one.
#include <algorithm>
#include <set>

#include "XML_CERRAMIENTO.h"
#include "XML_SOMBRA_GRUPO.h"
#include "idf_interno.h"
#include "os/nombres_bloques.h"
#include "os/nombres_idf.h"
#include "os/nombres_propios.h"
#include "os/texto.h"

namespace {

using plataforma::Minusculas;
using plataforma::Recorta;

// The names of the objects of an IDF text (each object's first field after its type),
// in lower case; those of its zones and zone lists in `zonas` too.
std::set<std::string> NombresDeObjetos(std::string_view idf, std::set<std::string>& zonas) {
  std::set<std::string> nombres;
  std::vector<std::string> campos;
  std::string campo;
  bool comentario = false;
  for (const char c : idf) {
    if (comentario) {
      comentario = c != '\n';
      continue;
    }
    if (c == '!') {
      comentario = true;
    } else if (c == ',' || c == ';') {
      campos.push_back(Recorta(campo));
      campo.clear();
      if (c == ';') {
        if (campos.size() > 1) {
          const std::string nombre = Minusculas(campos[1]);
          nombres.insert(nombre);
          const std::string tipo = Minusculas(campos[0]);
          if (tipo == "zone" || tipo == "zonelist") zonas.insert(nombre);
        }
        campos.clear();
      }
    } else {
      campo += c;
    }
  }
  return nombres;
}

}  // namespace

std::vector<SUPERFICIE_RENOMBRADA> SuperficiesConNombreDeZona(const XML_PROYECTO& proyecto,
                                                              std::string_view idf) {
  std::set<std::string> zonas;
  // Every object of the file holds its name: the surface's own with "_S", "_S2"... that
  // none bears.
  plataforma::NOMBRES_PROPIOS tomados(plataforma::REGLA_SUPERFICIE_IDF, NombresDeObjetos(idf, zonas));
  std::vector<SUPERFICIE_RENOMBRADA> renombradas;
  for (const char* tipo : {"CERRAMIENTO", "HUECO", "SOMBRA"})
    for (const XML_BASE* e : ObjetosIdf<XML_BASE>(proyecto, tipo)) {
      const std::string propio = NombreIdf(e->name);
      if (zonas.count(Minusculas(propio))) renombradas.push_back({e, tipo, tomados.Numerado(propio)});
    }
  return renombradas;
}

std::string NombreSuperficieIdf(const XML_BASE& superficie, const std::vector<SUPERFICIE_RENOMBRADA>& otros) {
  const auto r = std::find_if(otros.begin(), otros.end(),
                              [&](const SUPERFICIE_RENOMBRADA& s) { return s.elemento == &superficie; });
  return r != otros.end() ? r->nombre : NombreIdf(superficie.name);
}

std::string AvisoSuperficieRenombrada(const SUPERFICIE_RENOMBRADA& s) {
  const std::string tipo = s.tipo;
  const char* que = tipo == "CERRAMIENTO" ? "El cerramiento " : tipo == "HUECO" ? "El hueco " : "La sombra ";
  return que + plataforma::NombreVisible(s.elemento->name) + " se escribe como " + s.nombre;
}
