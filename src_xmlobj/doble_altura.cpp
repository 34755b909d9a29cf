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

namespace {

// The space under an interior floor, when it bears the floor's space's name.
const XML_LOCAL* HomonimoDebajo(const XML_CERRAMIENTO* c) {
  const XML_LOCAL* abajo = c->suphermano ? c->suphermano->local : nullptr;
  if (c->subtipo != "Suelo_Interior" || !c->local || !abajo || abajo == c->local) return nullptr;
  return plataforma::SonHomonimos(abajo->name, c->local->name) ? abajo : nullptr;
}

}  // namespace

const XML_LOCAL* DOBLES_ALTURAS_PROYECTO::Debajo(const XML_CERRAMIENTO* suelo) const {
  const XML_LOCAL* abajo = HomonimoDebajo(suelo);
  return abajo && unidas.count({abajo, suelo->local}) ? abajo : nullptr;
}

DOBLES_ALTURAS_PROYECTO DoblesAlturasDeProyecto(const XML_PROYECTO& proyecto) {
  // The storeys in the project's order, each as high as the distance to the next one
  // (the last one its own height), and the spaces on them.
  std::vector<const XML_PLANTA*> plantas;
  std::map<const XML_PLANTA*, size_t> indice;
  for (const XML_BASE* o : proyecto.objetos)
    if (const auto* p = dynamic_cast<const XML_PLANTA*>(o)) {
      indice[p] = plantas.size();
      plantas.push_back(p);
    }
  std::vector<double> alturas;
  for (size_t i = 0; i < plantas.size(); ++i)
    alturas.push_back(i + 1 < plantas.size() ? plantas[i + 1]->cota - plantas[i]->cota : plantas[i]->altura);
  std::vector<plataforma::PIEZA_REPETIDA> piezas;
  std::map<const XML_LOCAL*, size_t> pieza;
  for (const XML_BASE* o : proyecto.objetos)
    if (const auto* l = dynamic_cast<const XML_LOCAL*>(o)) {
      const auto i = indice.find(l->planta);
      if (i == indice.end()) continue;
      pieza[l] = piezas.size();
      piezas.push_back({i->second, NombreSinNumero(l->name)});
    }

  std::vector<plataforma::PAR_REPETIDO> pares;
  std::vector<std::pair<const XML_LOCAL*, const XML_LOCAL*>> locales;
  std::map<std::pair<const XML_LOCAL*, const XML_LOCAL*>, size_t> par;
  for (const XML_BASE* o : proyecto.objetos) {
    const auto* c = dynamic_cast<const XML_CERRAMIENTO*>(o);
    const XML_LOCAL* abajo = c ? HomonimoDebajo(c) : nullptr;
    if (!abajo || !pieza.count(abajo) || !pieza.count(c->local)) continue;
    const size_t a = pieza[abajo], b = pieza[c->local];
    if (piezas[a].planta + 1 != piezas[b].planta) continue;
    const auto [it, nuevo] = par.emplace(std::make_pair(abajo, c->local), pares.size());
    if (nuevo) {
      pares.push_back({a, b, 0.0});
      locales.emplace_back(abajo, c->local);
    }
    if (c->poligono) pares[it->second].suelo += c->poligono->area();
  }

  DOBLES_ALTURAS_PROYECTO r;
  plataforma::DECISION_REPETIDAS decision = plataforma::DecideRepetidas(alturas, piezas, pares);
  r.dichos = std::move(decision.dichos);
  for (size_t k = 0; k < pares.size(); ++k)
    if (plataforma::EsUnaSala(decision.casos[k])) {
      r.unidas.insert(locales[k]);
      r.altas[locales[k].second] = 0.0;
    }
  for (const XML_BASE* o : proyecto.objetos) {
    const auto* c = dynamic_cast<const XML_CERRAMIENTO*>(o);
    if (!c || !c->poligono || c->subtipo.rfind("Suelo_", 0) != 0 || r.Debajo(c)) continue;
    if (const auto a = r.altas.find(c->local); a != r.altas.end()) a->second += c->poligono->area();
  }
  for (auto& [alta, propio] : r.altas)
    if (propio < plataforma::SUELO_DESPRECIABLE) propio = 0.0;
  return r;
}

std::map<const XML_LOCAL*, double> PiezasAltasDeDobleAltura(const XML_PROYECTO& proyecto) {
  return DoblesAlturasDeProyecto(proyecto).altas;
}
