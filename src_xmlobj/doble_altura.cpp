#include "doble_altura.h"

#include <algorithm>

#include "os/nombres_bloques.h"
#include "os/texto.h"

#include "XML_BASE.h"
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

size_t DOBLES_ALTURAS_PROYECTO::SinRegistro() const {
  size_t n = 0;
  for (const PAR_DOBLE_ALTURA& p : pares) n += p.registrado ? 0 : 1;
  return n;
}

namespace {

std::vector<plataforma::PUNTO_PLANO> Plano(const XML_POLYGON* p) {
  std::vector<plataforma::PUNTO_PLANO> r;
  if (p)
    for (const XML_PUNTO* v : p->vertices) r.push_back({v->x, v->y});
  return r;
}

// The record on a space, NINGUNA when it has none; read without making the space's
// variable list (a large project's spaces keep theirs unmade).
plataforma::ELECCION_REPETIDO Registro(const XML_LOCAL* l) {
  static const TEXTO_COMUN clave(plataforma::ATRIBUTO_DOBLE_ALTURA);
  std::string t;
  l->cada_variable([&](const VISTA_VBLE& v) {
    if (v.name() == clave) v.anadir_valor(t);
  });
  return t == "1"   ? plataforma::ELECCION_REPETIDO::UNA_SALA
         : t == "0" ? plataforma::ELECCION_REPETIDO::POR_PLANTA
                    : plataforma::ELECCION_REPETIDO::NINGUNA;
}

void PonTexto(XML_LOCAL& l, const std::string& clave, const std::string& valor, bool crea) {
  if (XML_VBLE* v = l.buscar_variable(clave); v && v->name == clave) {
    if (v->valor_a_texto() != valor) v->asignar_texto(valor);
  } else if (crea) {
    l.agregar_variable(new XML_VBLE(clave, valor, 0));
  }
}

// The rooms kept a room per storey that might be one room, as the rule tells them when it
// decides alone: a record says what the building holds, not whether the rule had a doubt
// (the record Trazor writes is the rule's own decision), so what the rule would tell is
// told again wherever the pair is still a room per storey.
std::vector<plataforma::REPETIDO_DICHO> DichosDeLaRegla(const std::vector<double>& alturas,
                                                        const std::vector<plataforma::PIEZA_REPETIDA>& piezas,
                                                        std::vector<plataforma::PAR_REPETIDO> pares,
                                                        const std::vector<plataforma::CASO_REPETIDO>& casos) {
  for (plataforma::PAR_REPETIDO& p : pares) p.eleccion = plataforma::ELECCION_REPETIDO::NINGUNA;
  std::vector<plataforma::REPETIDO_DICHO> dichos;
  for (plataforma::REPETIDO_DICHO& d : plataforma::DecideRepetidas(alturas, piezas, pares).dichos) {
    plataforma::REPETIDO_DICHO queda{d.nombre, 0, 0, 0.0, {}};
    for (const size_t k : d.pares) {
      if (plataforma::EsUnaSala(casos[k])) continue;
      const size_t abajo = piezas[pares[k].abajo].planta, arriba = piezas[pares[k].arriba].planta;
      queda.desde = queda.pares.empty() ? abajo : std::min(queda.desde, abajo);
      queda.hasta = std::max(queda.hasta, arriba);
      queda.suelo += pares[k].suelo;
      queda.pares.push_back(k);
    }
    if (!queda.pares.empty()) dichos.push_back(std::move(queda));
  }
  return dichos;
}

}  // namespace

DOBLES_ALTURAS_PROYECTO DoblesAlturasDeProyecto(const XML_PROYECTO& proyecto) {
  // The storeys in level order (a project may list them otherwise), each as high as the
  // distance to the next level (the highest its own height), and the spaces on them.
  std::vector<const XML_PLANTA*> lista;
  for (const XML_BASE* o : proyecto.objetos)
    if (const auto* p = dynamic_cast<const XML_PLANTA*>(o)) lista.push_back(p);
  std::vector<double> cotas, propias;
  for (const XML_PLANTA* p : lista) {
    cotas.push_back(p->cota);
    propias.push_back(p->altura);
  }
  const std::vector<double> enLista = plataforma::AlturasHastaLaSiguiente(cotas, propias);
  const std::vector<size_t> orden = plataforma::OrdenDeNiveles(cotas);
  std::map<const XML_PLANTA*, size_t> indice;
  std::vector<double> alturas;
  for (size_t k = 0; k < orden.size(); ++k) {
    indice[lista[orden[k]]] = k;
    alturas.push_back(enLista[orden[k]]);
  }
  std::vector<plataforma::PIEZA_REPETIDA> piezas;
  std::map<const XML_LOCAL*, size_t> pieza;
  for (const XML_BASE* o : proyecto.objetos)
    if (const auto* l = dynamic_cast<const XML_LOCAL*>(o)) {
      const auto i = indice.find(l->planta);
      if (i == indice.end()) continue;
      pieza[l] = piezas.size();
      piezas.push_back({i->second, NombreSinNumero(l->name), l->poligono ? l->poligono->area() : 0.0});
    }

  std::vector<plataforma::PAR_REPETIDO> pares;
  std::vector<PAR_DOBLE_ALTURA> locales;
  std::map<std::pair<const XML_LOCAL*, const XML_LOCAL*>, size_t> par;
  for (const XML_BASE* o : proyecto.objetos) {
    const auto* c = dynamic_cast<const XML_CERRAMIENTO*>(o);
    const XML_LOCAL* abajo = c ? HomonimoDebajo(c) : nullptr;
    if (!abajo || !pieza.count(abajo) || !pieza.count(c->local)) continue;
    const size_t a = pieza[abajo], b = pieza[c->local];
    if (piezas[a].planta + 1 != piezas[b].planta) continue;
    const auto [it, nuevo] = par.emplace(std::make_pair(abajo, c->local), pares.size());
    if (nuevo) {
      const plataforma::ELECCION_REPETIDO registro = Registro(c->local);
      pares.push_back({a, b, 0.0,
                       plataforma::DesvioContornos(Plano(abajo->poligono), Plano(c->local->poligono)),
                       registro});
      PAR_DOBLE_ALTURA p;
      p.abajo = abajo;
      p.arriba = c->local;
      p.registrado = registro != plataforma::ELECCION_REPETIDO::NINGUNA;
      locales.push_back(p);
    }
    if (c->poligono) pares[it->second].suelo += c->poligono->area();
  }

  DOBLES_ALTURAS_PROYECTO r;
  plataforma::DECISION_REPETIDAS decision = plataforma::DecideRepetidas(alturas, piezas, pares);
  r.juntadas = std::move(decision.unidas);
  r.dichos = DichosDeLaRegla(alturas, piezas, pares, decision.casos);
  for (size_t k = 0; k < pares.size(); ++k) {
    locales[k].caso = decision.casos[k];
    locales[k].suelo = pares[k].suelo;
    if (!locales[k].una()) continue;
    r.unidas.insert({locales[k].abajo, locales[k].arriba});
    r.altas[locales[k].arriba] = 0.0;
  }
  r.pares = std::move(locales);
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

void EligeDobleAltura(XML_LOCAL& arriba, bool una) {
  PonTexto(arriba, plataforma::ATRIBUTO_DOBLE_ALTURA, una ? "1" : "0", true);
}

namespace {

// The record shown in the grid, where the user changes it, with the room below and the
// floor at stake.
void MuestraRegistro(XML_LOCAL& arriba, const std::string& abajo, double suelo) {
  // Chosen from a list, so that nothing but a decision can be written there.
  static const std::vector<std::string> decisiones{"1", "0"};
  arriba.ajustar_flags(plataforma::ATRIBUTO_DOBLE_ALTURA, VBLE_VISIBLE | VBLE_EDITABLE | VBLE_OPCIONES, 0);
  if (XML_VBLE* v = arriba.buscar_variable(plataforma::ATRIBUTO_DOBLE_ALTURA);
      v && v->name == plataforma::ATRIBUTO_DOBLE_ALTURA)
    v->opciones = &decisiones;
  arriba.cambiar_etiqueta(plataforma::ATRIBUTO_DOBLE_ALTURA, 1,
                          "Doble altura con " + abajo + " (1: un solo espacio; 0: uno por planta, " +
                              plataforma::FormateaReal2(suelo) + " m2 de suelo)");
}

}  // namespace

size_t RegistraDoblesAlturas(XML_PROYECTO& proyecto) {
  const DOBLES_ALTURAS_PROYECTO d = DoblesAlturasDeProyecto(proyecto);
  std::map<const XML_LOCAL*, const PAR_DOBLE_ALTURA*> par;
  for (const PAR_DOBLE_ALTURA& p : d.pares)
    if (!par.count(p.arriba) || p.una()) par[p.arriba] = &p;
  for (XML_BASE* o : proyecto.objetos) {
    auto* l = dynamic_cast<XML_LOCAL*>(o);
    if (!l) continue;
    const auto p = par.find(l);
    const bool registrado = Registro(l) != plataforma::ELECCION_REPETIDO::NINGUNA;
    if (p != par.end()) {
      EligeDobleAltura(*l, p->second->una());
      MuestraRegistro(*l, p->second->abajo->name, p->second->suelo);
    } else if (registrado) {
      // No longer over a namesake (renamed): a room of its own, with its floor.
      for (size_t i = l->variables.size(); i > 0; --i)
        if (l->variables[i - 1]->name == plataforma::ATRIBUTO_DOBLE_ALTURA) l->quitar_variable(i - 1);
    } else {
      continue;
    }
    const auto alta = d.altas.find(l);
    const double m2 = alta != d.altas.end() ? alta->second : l->poligono ? l->poligono->area() : 0.0;
    PonTexto(*l, "m2", plataforma::FormateaReal3(m2), false);
  }
  return d.SinRegistro();
}
