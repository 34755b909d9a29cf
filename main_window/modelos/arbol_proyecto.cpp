/*
 * Builds the NodoArbol trees that the window later turns into widgets, and keeps the check that
 * tells whether a shown element is still registered. ArbolProyecto and ArbolSistemas query the
 * project through its objetos_de_tipo and *_de_* lookups, passing the same output vectors again
 * and again. They attach nodes through Elemento, for an element, or Encabezado, for a heading that
 * selects a kind. Node texts come from the Texto* helpers, which TextoNodo also exposes so that
 * one node's text can be recomputed alone. RegistroMostrado records each shown element's serie at
 * fill time, and Tiene compares it with the registry without reading the element.
 */
#include "arbol_proyecto.h"

#include <algorithm>

#include "Utiles.h"
#include "XML_CERRAMIENTO.h"
#include "XML_EPLUS.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"

namespace {

// The thirteen wall subtypes, in the order their headings appear in the by-typology tree; a wall
// whose subtipo is not in this list gets no node in that view.
const char* const SUBTIPOS_CERRAMIENTO[] = {"Muro_Exterior",  "Muro_Interior",  "Muro_Terreno",  "Muro_Otro",
                                            "Techo_Exterior", "Techo_Interior", "Techo_Terreno", "Techo_Otro",
                                            "Suelo_Exterior", "Suelo_Interior", "Suelo_Terreno", "Suelo_Otro",
                                            "Suelo_Vacio"};

// Suffix appended to the text of a non-habitable space, and to a wall whose sibling surface lies
// in one.
const char* const MARCA_NO_HABITABLE = "[No Hablitable]";

// Null-tolerant: a null space counts as habitable, so a wall whose sibling has no space gets no
// mark.
bool NoHabitable(const XML_LOCAL* local) { return local && local->TipoAcondicionado == "No habitable"; }

// "::" orientation "::" area "m2", for an element that has a polygon. A horizontal
// polygon (a floor, a flat roof or ceiling) faces no compass point: only its area. A
// pitched roof faces where its normal points seen from above.
std::string ParteGeometrica(const XML_POLYGON* poligono) {
  // A null polygon yields no geometric part, so the node text is only the kind and the name.
  if (!poligono) return "";
  const double inclinacion = poligono->inclinacion();
  std::string orientacion;
  // Only an inclination of exactly 0 or 180 counts as horizontal; any other value, however close,
  // gets an orientation.
  if (inclinacion != 0.0 && inclinacion != 180.0) {
    const std::unique_ptr<XML_VERTEX> n = poligono->normal();
    // The normal is flattened onto the horizontal plane and its angle to (0,-1,0) gives the
    // azimuth; a polygon without a normal falls back to its own azimut.
    const double azimut =
        n ? AnguloEntre(XML_VERTEX(n->x, n->y, 0.0), XML_VERTEX(0.0, -1.0, 0.0)) : poligono->azimut();
    orientacion = "::" + NombreOrientacion(azimut);
  }
  // A vertical wall gives "::" + orientation name + "::" + area + "m2"; a floor gives only "::" +
  // area + "m2".
  return orientacion + "::" + FormateaReal3(poligono->area()) + "m2";
}

std::string TextoLocal(const XML_LOCAL* local) {
  return local->name + (NoHabitable(local) ? MARCA_NO_HABITABLE : "");
}

std::string TextoCerramiento(const XML_CERRAMIENTO* c, bool por_plantas) {
  // By storey the subtipo prefixes the name ("Muro_Exterior::" + name + geometry). By typology the
  // heading already shows the subtipo, so it is left out.
  std::string t = (por_plantas ? c->subtipo + "::" : std::string()) + c->name + ParteGeometrica(c->poligono);
  // The mark comes from the space of the wall's sibling surface, not from the wall's own space.
  if (c->suphermano && NoHabitable(c->suphermano->local)) t += MARCA_NO_HABITABLE;
  return t;
}

std::string TextoHueco(const XML_HUECO* h, bool por_plantas) {
  return (por_plantas ? h->subtipo + "::" : std::string()) + h->name + ParteGeometrica(h->poligono);
}

// Returns a reference into padre.hijos. The next push_back to the same parent may reallocate and
// invalidate it, so the callers use it only until they add another sibling. The element must not
// be null, because its tipo and subtipo are read.
NodoArbol& Elemento(NodoArbol& padre, std::string texto, XML_BASE* e) {
  padre.hijos.push_back(NodoArbol{std::move(texto), e, e->tipo, e->subtipo, false, {}});
  return padre.hijos.back();
}

// A heading has no element and has selecciona_clase set, so a click selects every registered
// element of that tipo and subtipo.
NodoArbol& Encabezado(NodoArbol& padre, std::string texto, const std::string& tipo,
                      const std::string& subtipo) {
  padre.hijos.push_back(NodoArbol{std::move(texto), nullptr, tipo, subtipo, true, {}});
  return padre.hijos.back();
}

}  // namespace

// dynamic_cast of a null e gives null at each step, so only the storey check needs its own guard.
// Storeys are recognised by tipo alone. On false, texto is left untouched.
bool TextoNodo(const XML_BASE* e, bool por_plantas, std::string& texto) {
  if (auto* local = dynamic_cast<const XML_LOCAL*>(e)) texto = TextoLocal(local);
  else if (auto* c = dynamic_cast<const XML_CERRAMIENTO*>(e)) texto = TextoCerramiento(c, por_plantas);
  else if (auto* h = dynamic_cast<const XML_HUECO*>(e)) texto = TextoHueco(h, por_plantas);
  else if (e && e->tipo == "PLANTA") texto = e->name;
  else return false;
  return true;
}

NodoArbol ArbolProyecto(const XML_PROYECTO& proy, bool por_plantas, bool modo_hulc,
                        const std::function<void(int, int)>& paso) {
  // The root stands for the whole project: it has no element and selects no class.
  NodoArbol raiz{"Edificio", nullptr, "PROYECTO", "", false, {}};
  if (modo_hulc) {
    // In the unified tool's mode, only the first object (index 0) of each of these two kinds is
    // shown, labelled with its kind; a kind with no object is skipped.
    for (const char* tipo : {"DATOS_HU", "SISTEMA_ACS"})
      if (XML_BASE* e = proy.objeto_de_tipo(tipo, 0)) Elemento(raiz, tipo, e);
  }

  std::vector<XML_BASE*> lista;
  if (por_plantas) {
    proy.objetos_de_tipo("PLANTA", lista);
    const int total = static_cast<int>(lista.size());
    int hechas = 0;
    std::vector<XML_LOCAL*> locales;
    std::vector<XML_CERRAMIENTO*> cerramientos;
    std::vector<XML_HUECO*> huecos;
    for (XML_BASE* planta : lista) {
      // paso is told before each storey is built, so it sees 0 to total-1 and never total itself.
      if (paso) paso(hechas++, total);
      NodoArbol& n_planta = Elemento(raiz, planta->name, planta);
      // The three vectors are refilled for each parent, so a lookup's results are used only before
      // the next lookup into the same vector.
      proy.locales_de_planta(planta, locales);
      for (XML_LOCAL* local : locales) {
        NodoArbol& n_local = Elemento(n_planta, TextoLocal(local), local);
        proy.cerramientos_de_local(local, cerramientos);
        for (XML_CERRAMIENTO* c : cerramientos) {
          NodoArbol& n_cerr = Elemento(n_local, TextoCerramiento(c, true), c);
          proy.huecos_de_cerramiento(c, huecos);
          for (XML_HUECO* h : huecos) Elemento(n_cerr, TextoHueco(h, true), h);
        }
      }
    }
    // The by-storey view ends here: it has no headings and no shading nodes.
    return raiz;
  }

  // The typology view adds its headings in a fixed order: spaces, the thirteen wall subtypes,
  // exterior windows, then shadings.
  NodoArbol& n_locales = Encabezado(raiz, "LOCAL", "LOCAL", "");
  proy.objetos_de_tipo("LOCAL", lista);
  for (XML_BASE* e : lista)
    if (auto* local = dynamic_cast<XML_LOCAL*>(e)) Elemento(n_locales, TextoLocal(local), local);
  proy.objetos_de_tipo("CERRAMIENTO", lista);
  // A heading is added for each subtype even when it has no walls; the wall list is scanned once
  // per subtype.
  for (const char* subtipo : SUBTIPOS_CERRAMIENTO) {
    NodoArbol& cabecera = Encabezado(raiz, std::string("CERRAMIENTO::") + subtipo, "CERRAMIENTO", subtipo);
    for (XML_BASE* e : lista)
      if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(e); c && c->subtipo == subtipo)
        Elemento(cabecera, TextoCerramiento(c, false), c);
  }
  // Only exterior windows appear in this view; openings of any other subtipo get no node.
  NodoArbol& n_huecos = Encabezado(raiz, "HUECO::Ventana_Exterior", "HUECO", "Ventana_Exterior");
  proy.objetos_de_tipo("HUECO", lista);
  for (XML_BASE* e : lista)
    if (auto* h = dynamic_cast<XML_HUECO*>(e); h && h->subtipo == "Ventana_Exterior")
      Elemento(n_huecos, TextoHueco(h, false), h);
  // The shadings, so that their polygon panel can be reached; the heading selects them
  // all.
  proy.objetos_de_tipo("SOMBRA", lista);
  // Unlike the other headings, the shading heading is added only when there is at least one
  // shading.
  if (!lista.empty()) {
    NodoArbol& n_sombras = Encabezado(raiz, "SOMBRA", "SOMBRA", "");
    for (XML_BASE* e : lista) Elemento(n_sombras, e->name, e);
  }
  return raiz;
}

NodoArbol ArbolSistemas(const XML_PROYECTO& proy) {
  NodoArbol raiz{"SistemasEnergyPlus", nullptr, "PROYECTO", "", false, {}};
  // An equipment node reads "subtipo::name" and, when the equipment has a space, holds that space
  // as its child.
  auto equipo = [](NodoArbol& padre, XML_EPLUS_EQUIPO* e) {
    NodoArbol& n = Elemento(padre, e->subtipo + "::" + e->name, e);
    if (e->local) Elemento(n, e->local->name, e->local);
  };
  std::vector<XML_BASE*> sistemas;
  proy.objetos_de_tipo("EPLUS_SISTEMA", sistemas);
  std::vector<XML_EPLUS_EQUIPO*> equipos;
  for (XML_BASE* s : sistemas) {
    NodoArbol& n = Elemento(raiz, s->subtipo + "::" + s->name, s);
    // A system's equipment hangs under that system's node.
    proy.equipos_de_sistema(s, equipos);
    for (XML_EPLUS_EQUIPO* e : equipos) equipo(n, e);
  }
  std::vector<XML_BASE*> sueltos;
  proy.objetos_de_tipo("EPLUS_EQUIPO", sueltos);
  // Equipment that belongs to no system hangs directly from the root, after every system.
  for (XML_BASE* b : sueltos)
    if (auto* e = dynamic_cast<XML_EPLUS_EQUIPO*>(b); e && !e->sistema) equipo(raiz, e);
  return raiz;
}

// A snapshot taken at fill time: the registry and its serie and change counters. With a null
// registry both counters stay 0.
RegistroMostrado::RegistroMostrado(const XML_GESTOR* registro)
    : registro_(registro),
      serie_registro_(registro ? registro->serie() : 0),
      cambios_(registro ? registro->cambios() : 0) {}

void RegistroMostrado::Anota(const XML_BASE* elemento) {
  // The element's serie is read now, so the element must be alive. Noting the same element again
  // overwrites its number.
  if (elemento) series_[elemento] = elemento->serie();
}

// elemento is used only as a map key and is never dereferenced, so a freed pointer can be passed
// in.
bool RegistroMostrado::Tiene(const XML_GESTOR* registro, const XML_BASE* elemento) const {
  if (!registro || !elemento) return false;
  const auto anotado = series_.find(elemento);
  if (anotado == series_.end()) return false;
  // Fast path: if the registry is the one filled from and neither counter has moved, every element
  // noted at fill is still there.
  if (registro == registro_ && registro->serie() == serie_registro_ && registro->cambios() == cambios_)
    return true;
  // Otherwise an address-to-serie map of the registry's live objects is rebuilt, but only once per
  // registry state. A walk that calls Tiene for every node therefore scans the registry a single
  // time.
  if (visto_ != registro || serie_visto_ != registro->serie() || cambios_visto_ != registro->cambios()) {
    // What the registry holds is alive: its numbers are read now.
    registrados_.clear();
    for (const XML_BASE* o : registro->objetos) registrados_.emplace(o, o->serie());
    visto_ = registro;
    serie_visto_ = registro->serie();
    cambios_visto_ = registro->cambios();
  }
  const auto i = registrados_.find(elemento);
  // A matching address is not enough: the live object at that address must also carry the serie
  // noted at fill.
  return i != registrados_.end() && i->second == anotado->second;
}
