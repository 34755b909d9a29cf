/*
 * Builds a project's double heights by feeding its storeys, spaces and interior floors to the
 * platform rule, with each upper piece's record deciding its own pairs. From the rule's answer it
 * derives the pairs, the joined set, each upper piece's own floor and the storeys in level order.
 * DoblesAlturasDeProyecto is the hub: RegistraDoblesAlturas writes its decisions back into the
 * spaces (record, grid row and "m2"), and the notice builders turn its results into text. Results
 * hold pointers to the project's spaces and storeys, so they are meaningful only while those
 * objects live.
 */
#include "doble_altura.h"

#include <algorithm>
#include <set>

#include "os/nombres_bloques.h"
#include "os/texto.h"
#include "reglas/palabras_nombre.h"

#include "XML_BASE.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "Utiles.h"
#include "XML_PROYECTO.h"

// A name without a namesake number comes back unchanged.
std::string NombreSinNumero(const std::string& nombre) {
  std::string base;
  return plataforma::BaseDeHomonimo(nombre, base) ? base : nombre;
}

namespace {

// The space under an interior floor, when it bears the floor's space's name.
const XML_LOCAL* HomonimoDebajo(const XML_CERRAMIENTO* c) {
  // The floor's twin belongs to the space below; the namesake test compares names, not storeys.
  const XML_LOCAL* abajo = c->suphermano ? c->suphermano->local : nullptr;
  if (c->subtipo != "Suelo_Interior" || !c->local || !abajo || abajo == c->local) return nullptr;
  return plataforma::SonHomonimos(abajo->name, c->local->name) ? abajo : nullptr;
}

}  // namespace

const XML_LOCAL* DOBLES_ALTURAS_PROYECTO::Debajo(const XML_CERRAMIENTO* suelo) const {
  const XML_LOCAL* abajo = HomonimoDebajo(suelo);
  // The namesake below counts only when that pair is joined as one room.
  return abajo && unidas.count({abajo, suelo->local}) ? abajo : nullptr;
}

size_t DOBLES_ALTURAS_PROYECTO::SinRegistro() const {
  size_t n = 0;
  for (const PAR_DOBLE_ALTURA& p : pares) n += p.registrado ? 0 : 1;
  return n;
}

namespace {

// A null polygon gives an empty outline; only x and y of each vertex are kept.
std::vector<plataforma::PUNTO_PLANO> Plano(const XML_POLYGON* p) {
  std::vector<plataforma::PUNTO_PLANO> r;
  if (p)
    for (const XML_PUNTO* v : p->vertices) r.push_back({v->x, v->y});
  return r;
}

// The record on a space as the project holds it ("" when it has none); read without making
// the space's variable list (a large project's spaces keep theirs unmade).
std::string TextoDeVariable(const XML_LOCAL* l, const char* nombre) {
  const TEXTO_COMUN clave(nombre);
  std::string t;
  l->cada_variable([&](const VISTA_VBLE& v) {
    if (v.name() == clave) v.anadir_valor(t);
  });
  return t;
}
std::string TextoRegistro(const XML_LOCAL* l) {
  return TextoDeVariable(l, plataforma::ATRIBUTO_DOBLE_ALTURA);
}

void PonTexto(XML_LOCAL& l, const std::string& clave, const std::string& valor, bool crea) {
  // The name is checked because buscar_variable's result is only used when its name matches the
  // key; the text is written only when it differs from the current one.
  if (XML_VBLE* v = l.buscar_variable(clave); v && v->name == clave) {
    if (v->valor_a_texto() != valor) v->asignar_texto(valor);
  } else if (crea) {
    l.agregar_variable(new XML_VBLE(clave, valor, 0));
  }
}

}  // namespace

DOBLES_ALTURAS_PROYECTO DoblesAlturasDeProyecto(const XML_PROYECTO& proyecto) {
  // The building as the rule takes it: the storeys as the project lists them, each space
  // on its storey by its name without the namesakes' number, and each interior floor over
  // a namesake.
  plataforma::EDIFICIO_DOBLES_ALTURAS edificio;
  // Positions in project order, which the rule's storey indices and `decidido.orden` refer to.
  std::map<const XML_PLANTA*, size_t> indice;
  std::vector<const XML_PLANTA*> lista;
  for (const XML_BASE* o : proyecto.objetos)
    if (const auto* p = dynamic_cast<const XML_PLANTA*>(o)) {
      indice.emplace(p, lista.size());
      lista.push_back(p);
      edificio.plantas.push_back({p->cota, p->altura});
    }
  std::vector<const XML_LOCAL*> locales;
  std::map<const XML_LOCAL*, size_t> sala;
  for (const XML_BASE* o : proyecto.objetos)
    if (const auto* l = dynamic_cast<const XML_LOCAL*>(o)) {
      const auto i = indice.find(l->planta);
      // A space on a storey that is not among the project's objects stays out of the building and
      // of every pair.
      if (i == indice.end()) continue;
      // The index of a space in `sala` equals its index in `locales` and `edificio.salas`, which
      // is how the rule's answers map back to spaces.
      sala[l] = locales.size();
      locales.push_back(l);
      edificio.salas.push_back({i->second, NombreSinNumero(l->name), Plano(l->poligono),
                                l->poligono ? l->poligono->area() : 0.0,
                                TextoDeVariable(l, plataforma::ATRIBUTO_CODIGO_LOCAL)});
    }
  for (const XML_BASE* o : proyecto.objetos) {
    const auto* c = dynamic_cast<const XML_CERRAMIENTO*>(o);
    const XML_LOCAL* abajo = c ? HomonimoDebajo(c) : nullptr;
    // A floor counts only when both of its spaces made it into the building.
    if (!abajo || !sala.count(abajo) || !sala.count(c->local)) continue;
    edificio.suelos.push_back({sala[abajo], sala[c->local], c->poligono ? c->poligono->area() : 0.0});
  }
  // Each upper piece's record, read once.
  std::map<size_t, plataforma::REGISTRO_DOBLE_ALTURA> registros;
  const plataforma::DOBLES_ALTURAS_EDIFICIO decidido =
      plataforma::DecideDoblesAlturasEdificio(edificio, [&](size_t abajo, size_t arriba) {
        auto it = registros.find(arriba);
        if (it == registros.end())
          it = registros.emplace(arriba, plataforma::LeeRegistroDobleAltura(TextoRegistro(locales[arriba])))
                   .first;
        return it->second.De(locales[abajo]->name);
      });

  DOBLES_ALTURAS_PROYECTO r;
  r.juntadas = decidido.decision.unidas;
  r.dichos = decidido.decision.dichos;
  for (size_t k = 0; k < decidido.pares.size(); ++k) {
    PAR_DOBLE_ALTURA p;
    p.abajo = locales[decidido.pares[k].first];
    p.arriba = locales[decidido.pares[k].second];
    p.caso = decidido.decision.casos[k];
    p.suelo = decidido.suelos[k];
    // True when the upper piece's record holds a decision for this lower piece by name; a pair the
    // rule decided alone has none.
    p.registrado =
        registros[decidido.pares[k].second].De(p.abajo->name) != plataforma::ELECCION_REPETIDO::NINGUNA;
    r.pares.push_back(p);
    // Only joined pairs enter `unidas` and `altas`; each upper piece's own floor starts at 0 and
    // is summed below.
    if (!p.una()) continue;
    r.unidas.insert({p.abajo, p.arriba});
    r.altas[p.arriba] = 0.0;
  }
  for (const size_t o : decidido.orden) r.plantas.push_back(lista[o]);
  for (const XML_BASE* o : proyecto.objetos) {
    const auto* c = dynamic_cast<const XML_CERRAMIENTO*>(o);
    // Every floor of a joined upper piece counts as its own, except an interior floor over a piece
    // of its own room; for example, a 60 m2 piece with 50 m2 over its lower piece and a 10 m2
    // exterior floor ends with 10.
    if (!c || !c->poligono || c->subtipo.rfind("Suelo_", 0) != 0 || r.Debajo(c)) continue;
    if (const auto a = r.altas.find(c->local); a != r.altas.end()) a->second += c->poligono->area();
  }
  // Slivers below the threshold become 0, so the piece counts as standing wholly over its room,
  // and PiezaDeCargas sends its loads down.
  for (auto& [alta, propio] : r.altas)
    if (propio < plataforma::SUELO_DESPRECIABLE) propio = 0.0;
  return r;
}

std::map<const XML_LOCAL*, double> PiezasAltasDeDobleAltura(const XML_PROYECTO& proyecto) {
  return DoblesAlturasDeProyecto(proyecto).altas;
}

void EligeDobleAltura(XML_LOCAL& arriba, bool una) {
  // Replaces the whole record with one decision for every pair of the piece, creating the variable
  // if the space has none.
  PonTexto(arriba, plataforma::ATRIBUTO_DOBLE_ALTURA, una ? "1" : "0", true);
}

namespace {

// The record shown in the grid, where the user changes it, with the room below and the
// floor at stake.
void MuestraRegistro(XML_LOCAL& arriba, const std::string& abajo, double suelo) {
  // Chosen from a list, so that nothing but a decision can be written there.
  static const std::vector<std::string> decisiones{"1", "0"};
  // The row is made visible, editable and a choice between the listed values.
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
  // Per upper piece, its pairs in the rule's order.
  std::map<const XML_LOCAL*, std::vector<const PAR_DOBLE_ALTURA*>> pares;
  // Pointers into `d.pares`, which lives until the function returns.
  for (const PAR_DOBLE_ALTURA& p : d.pares) pares[p.arriba].push_back(&p);
  for (XML_BASE* o : proyecto.objetos) {
    auto* l = dynamic_cast<XML_LOCAL*>(o);
    if (!l) continue;
    const auto p = pares.find(l);
    // Read before anything is written, so it tells whether the space held a record on entry.
    const bool registrado = !TextoRegistro(l).empty();
    if (p != pares.end()) {
      std::vector<std::pair<std::string, bool>> decisiones;
      std::string abajo;
      double suelo = 0;
      for (const PAR_DOBLE_ALTURA* q : p->second) {
        decisiones.emplace_back(q->abajo->name, q->una());
        abajo += (abajo.empty() ? "" : " y ") + q->abajo->name;
        suelo += q->suelo;
      }
      // Rewritten on every call from the decisions as they stand, so the rule's decisions become
      // recorded ones.
      PonTexto(*l, plataforma::ATRIBUTO_DOBLE_ALTURA, plataforma::TextoRegistroDobleAltura(decisiones), true);
      MuestraRegistro(*l, abajo, suelo);
    } else if (registrado) {
      // No longer over a namesake (renamed): a room of its own, with its floor.
      for (size_t i = l->variables.size(); i > 0; --i)
        if (l->variables[i - 1]->name == plataforma::ATRIBUTO_DOBLE_ALTURA) l->quitar_variable(i - 1);
    } else {
      // A space with no pair and no record keeps its "m2" untouched.
      continue;
    }
    const auto alta = d.altas.find(l);
    // A joined upper piece counts only its own floor (0 when wholly over its room); any other
    // space counts its outline's area.
    const double m2 = alta != d.altas.end() ? alta->second : l->poligono ? l->poligono->area() : 0.0;
    PonTexto(*l, "m2", plataforma::FormateaReal3(m2), false);
  }
  // Counted on `d`, built before the writing, so it gives the pairs that had no record on entry.
  return d.SinRegistro();
}

std::vector<DICHO_DOBLE_ALTURA> DichosDobleAltura(const DOBLES_ALTURAS_PROYECTO& dobles) {
  std::vector<DICHO_DOBLE_ALTURA> r;
  const std::vector<const XML_PLANTA*>& plantas = dobles.plantas;
  for (const plataforma::REPETIDO_DICHO& d : dobles.dichos) {
    size_t base = d.desde;
    // Walks down while the storey at `base` holds a joined upper piece of this room. For example,
    // with storeys 0 and 1 joined and 1–2 kept apart, `desde` is 1, the piece on 1 is joined,
    // `base` becomes 0, and the walk stops there.
    while (base > 0 && base < plantas.size() &&
           std::any_of(dobles.unidas.begin(), dobles.unidas.end(), [&](const auto& par) {
             return par.second->planta == plantas[base] && NombreSinNumero(par.second->name) == d.nombre;
           }))
      --base;
    DICHO_DOBLE_ALTURA dicho{d.nombre, base, d.desde, d.hasta, d.suelo, {}};
    // Pair indices out of range are skipped; names are deduplicated so a piece shared by two pairs
    // appears once, lower before upper.
    for (const size_t k : d.pares)
      if (k < dobles.pares.size())
        for (const XML_LOCAL* l : {dobles.pares[k].abajo, dobles.pares[k].arriba})
          if (std::find(dicho.piezas.begin(), dicho.piezas.end(), l->name) == dicho.piezas.end())
            dicho.piezas.push_back(l->name);
    r.push_back(std::move(dicho));
  }
  return r;
}

std::string PiezasDichoDobleAltura(const DICHO_DOBLE_ALTURA& d) {
  // With no pieces, the room's name stands for them.
  if (d.piezas.empty()) return plataforma::NombreVisible(d.nombre);
  std::string r;
  for (size_t k = 0; k < d.piezas.size(); ++k)
    r += (k == 0 ? "" : k + 1 == d.piezas.size() ? " y " : ", ") + plataforma::NombreVisible(d.piezas[k]);
  return r;
}

std::string TextoDichoDobleAltura(const DICHO_DOBLE_ALTURA& d) {
  // Storey positions count from 0; the text numbers them from 1.
  const auto numero = [](size_t k) { return plataforma::FormateaEntero(static_cast<long long>(k + 1)); };
  // When the lower storeys are already one room, the floor figure is said to be that of storeys
  // `desde`+1 to `hasta`.
  return PiezasDichoDobleAltura(d) + " (plantas " + numero(d.base) + " a " + numero(d.hasta) +
         (d.base < d.desde ? ", de la " + numero(d.base) + " a la " + numero(d.desde) + " un solo local"
                           : "") +
         ", " + plataforma::FormateaReal2(d.suelo) + " m2" +
         (d.base < d.desde ? " de las plantas " + numero(d.desde + 1) + " a " + numero(d.hasta) : "") + ")";
}

std::string ConsejoDobleAltura() {
  return Utf8AAnsi(
      "Si alguno es un solo local de doble altura, nombre «DOBLE ALTURA» su hueco en el plano de arriba y "
      "vuelva a crear el edificio, o elija 1 en la fila «Doble altura con» de su pieza de arriba en la "
      "rejilla del espacio");
}

std::vector<UNIDA_DOBLE_ALTURA> UnidasDobleAltura(const DOBLES_ALTURAS_PROYECTO& dobles) {
  std::vector<UNIDA_DOBLE_ALTURA> r;
  for (const PAR_DOBLE_ALTURA& p : dobles.pares)
    if (p.una()) r.push_back({p.abajo, p.arriba, p.abajo->name, p.arriba->name, p.suelo});
  return r;
}

std::vector<std::string> DoblesAlturasDeshechas(const std::vector<UNIDA_DOBLE_ALTURA>& antes,
                                                const DOBLES_ALTURAS_PROYECTO& despues) {
  std::vector<std::string> r;
  for (const UNIDA_DOBLE_ALTURA& u : antes) {
    // Pairs still joined after the edit are skipped; the `antes` pointers must still point to live
    // spaces.
    if (despues.unidas.count({u.abajo, u.arriba})) continue;
    // The message names the old and new name of the lower piece when it changed, else those of the
    // upper piece.
    const bool renombrada = u.abajo->name != u.nombreAbajo || u.arriba->name != u.nombreArriba;
    r.push_back(Utf8AAnsi("La doble altura de ") + plataforma::NombreVisible(u.nombreAbajo) + " y " +
                plataforma::NombreVisible(u.nombreArriba) +
                (renombrada ? Utf8AAnsi(" se deshace al renombrar ") +
                                  plataforma::NombreVisible(u.abajo->name != u.nombreAbajo ? u.nombreAbajo
                                                                                           : u.nombreArriba) +
                                  Utf8AAnsi(" como ") +
                                  plataforma::NombreVisible(u.abajo->name != u.nombreAbajo ? u.abajo->name
                                                                                           : u.arriba->name)
                            : Utf8AAnsi(" se deshace")) +
                Utf8AAnsi(": son un local por planta y los ") + plataforma::FormateaReal2(u.suelo) +
                Utf8AAnsi(" m2 de suelo de la pieza de arriba vuelven a contar, con sus cargas, en cada "
                          "exportación. Para mantenerla, devuelva a la pieza su nombre o dé a las dos piezas "
                          "un mismo nombre con su número ([[k]]), y elija 1 en la fila «Doble altura con» de "
                          "la pieza de arriba"));
  }
  return r;
}

std::string LocalesConNombreDeHueco(const XML_PROYECTO& proyecto) {
  const DOBLES_ALTURAS_PROYECTO dobles = DoblesAlturasDeProyecto(proyecto);
  std::set<const XML_LOCAL*> deUnaSala;
  // Any space in a joined pair is left out, whatever its name.
  for (const auto& [abajo, arriba] : dobles.unidas) deUnaSala.insert(abajo), deUnaSala.insert(arriba);
  std::string lista;
  double suelo = 0;
  for (const XML_BASE* o : proyecto.objetos) {
    const auto* l = dynamic_cast<const XML_LOCAL*>(o);
    // The void label is tested on the name without its namesake number.
    if (!l || deUnaSala.count(l) || !plataforma::EsEtiquetaDeVacio(NombreSinNumero(l->name))) continue;
    const double area = l->poligono ? l->poligono->area() : 0.0;
    suelo += area;
    lista += (lista.empty() ? "" : ", ") + plataforma::NombreVisible(l->name) + " (" +
             plataforma::FormateaReal2(area) + " m2)";
  }
  // An empty string means no such space, so no line is shown.
  if (lista.empty()) return std::string();
  return Utf8AAnsi(
             "Estos locales se llaman como una etiqueta del hueco de una doble altura, pero el proyecto "
             "los tiene como locales, con su suelo y sus cargas (") +
         plataforma::FormateaReal2(suelo) + " m2): " + lista +
         Utf8AAnsi(
             ". Si son el hueco de una doble altura, vuelva a crear el edificio desde sus planos, "
             "donde la etiqueta une cada hueco al local que abre, o dele el nombre de ese local con su "
             "número ([[k]]) y elija 1 en la fila «Doble altura con»; si son locales, deles un nombre "
             "propio.");
}
