#include <set>

#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "idf_interno.h"

std::string ComposicionesConDemasiadasCapas(const XML_PROYECTO& proyecto) {
  std::set<const XML_COMPOSICION_CERRAMIENTO*> vistas;
  std::string lista;
  // Each construction as the file writes it: the composition's layers, and the colour
  // layer only on a face the outside air reaches.
  for (const auto& [c, k] : ConstruccionesDeSuperficies(proyecto)) {
    if (CapasConstruccion(k).size() <= MAX_CAPAS_IDF || !vistas.insert(k.composicion).second) continue;
    size_t capas = 0;
    for (const XML_CAPAMATERIAL* capa : k.composicion->capas) capas += capa != nullptr;
    lista += "\n\"" + k.composicion->name + "\": " + std::to_string(capas) + " capas";
  }
  if (lista.empty()) return lista;
  return Utf8AAnsi("EnergyPlus admite como mucho ") + std::to_string(MAX_CAPAS_IDF) +
         Utf8AAnsi(
             " capas en una construcción, y la de un cerramiento al que llega el aire exterior lleva, "
             "además de las capas de su composición, una de su color. Estas composiciones no caben en "
             "alguno de los cerramientos que las usan: quite o junte capas en ellas.") +
         lista;
}
