#include "doble_altura.h"

#include "os/nombres_bloques.h"

#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"

std::string NombreSinNumero(const std::string& nombre) {
  std::string base;
  return plataforma::BaseDeHomonimo(nombre, base) ? base : nombre;
}

std::map<const XML_LOCAL*, double> PiezasAltasDeDobleAltura(const XML_PROYECTO& proyecto) {
  auto sobreHomonimo = [](const XML_CERRAMIENTO* c) {
    const XML_LOCAL* abajo = c->suphermano ? c->suphermano->local : nullptr;
    return c->subtipo == "Suelo_Interior" && abajo && abajo != c->local &&
           plataforma::SonHomonimos(abajo->name, c->local->name);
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
