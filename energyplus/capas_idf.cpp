#include <set>

#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "idf_interno.h"

std::string ComposicionesConDemasiadasCapas(const XML_PROYECTO& proyecto) {
  std::set<const XML_COMPOSICION_CERRAMIENTO*> vistas;
  std::string lista;
  for (const XML_CERRAMIENTO* c : ObjetosIdf<XML_CERRAMIENTO>(proyecto, "CERRAMIENTO")) {
    const XML_COMPOSICION_CERRAMIENTO* compo = c->composicion;
    if (!compo || !vistas.insert(compo).second) continue;
    size_t capas = 0;
    for (const XML_CAPAMATERIAL* capa : compo->capas) capas += capa != nullptr;
    // The construction of a wall is its composition's layers under the colour of its face.
    if (capas + 1 > MAX_CAPAS_IDF) lista += "\n\"" + compo->name + "\": " + std::to_string(capas) + " capas";
  }
  if (lista.empty()) return lista;
  return Utf8AAnsi("EnergyPlus admite como mucho ") + std::to_string(MAX_CAPAS_IDF) +
         Utf8AAnsi(
             " capas en una construcción, y la de cada cerramiento lleva, además de las capas de su "
             "composición, una de su color exterior. Estas composiciones tienen más de ") +
         std::to_string(MAX_CAPAS_IDF - 1) + Utf8AAnsi(" capas: quite o junte capas en ellas.") + lista;
}
