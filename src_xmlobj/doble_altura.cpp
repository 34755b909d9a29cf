#include "doble_altura.h"

#include <cctype>

#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"

std::string NombreSinNumero(const std::string& nombre) {
  if (nombre.size() < 5 || nombre.compare(nombre.size() - 2, 2, "]]") != 0) return nombre;
  size_t i = nombre.size() - 2;
  while (i > 0 && std::isdigit(static_cast<unsigned char>(nombre[i - 1]))) --i;
  if (i == nombre.size() - 2 || i < 2 || nombre.compare(i - 2, 2, "[[") != 0) return nombre;
  return nombre.substr(0, i - 2);
}

std::map<const XML_LOCAL*, double> PiezasAltasDeDobleAltura(const XML_PROYECTO& proyecto) {
  auto sobreHomonimo = [](const XML_CERRAMIENTO* c) {
    const XML_LOCAL* abajo = c->suphermano ? c->suphermano->local : nullptr;
    return c->subtipo == "Suelo_Interior" && abajo && abajo != c->local &&
           NombreSinNumero(abajo->name) == NombreSinNumero(c->local->name);
  };
  std::map<const XML_LOCAL*, double> altas;
  for (const XML_BASE* o : proyecto.objetos)
    if (const auto* c = dynamic_cast<const XML_CERRAMIENTO*>(o); c && c->local && sobreHomonimo(c))
      altas[c->local] = 0.0;
  for (const XML_BASE* o : proyecto.objetos) {
    const auto* c = dynamic_cast<const XML_CERRAMIENTO*>(o);
    if (!c || !c->poligono || c->subtipo.rfind("Suelo_", 0) != 0 || sobreHomonimo(c)) continue;
    if (const auto a = altas.find(c->local); a != altas.end()) a->second += c->poligono->area();
  }
  return altas;
}
