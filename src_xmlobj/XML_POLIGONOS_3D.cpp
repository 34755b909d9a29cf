// The polygons that the 3D view draws for a selected element.
#include <string>
#include <vector>

#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"

namespace {

// The polygon a variable stands for: its target when it is a reference, or the
// registered element whose id it holds when it was read as plain text (the numbered
// polygon references of the seismic elements stay text until resolved).
XML_POLYGON* PoligonoDeVariable(const XML_VBLE* v, const XML_PROYECTO& proyecto) {
  if (!v) return nullptr;
  if (v->es_referencia()) return dynamic_cast<XML_POLYGON*>(v->referencia());
  if (v->tipo == "XML_STRING") return dynamic_cast<XML_POLYGON*>(proyecto.buscar_por_hash(v->valor_a_texto()));
  return nullptr;
}

// The polygon of the variable with exactly that key.
XML_POLYGON* PoligonoDeClave(const XML_BASE* e, const std::string& clave, const XML_PROYECTO& proyecto) {
  for (const XML_VBLE* v : e->variables)
    if (v->name == clave) return PoligonoDeVariable(v, proyecto);
  return nullptr;
}

// The polygons of every variable whose key passes `acepta`, in variable order.
template <class F>
std::vector<XML_POLYGON*> PoligonosDeClaves(const XML_BASE* e, const XML_PROYECTO& proyecto, F acepta) {
  std::vector<XML_POLYGON*> lista;
  for (const XML_VBLE* v : e->variables)
    if (acepta(v->name))
      if (XML_POLYGON* p = PoligonoDeVariable(v, proyecto)) lista.push_back(p);
  return lista;
}

struct Recogida {
  const XML_PROYECTO& proyecto;
  std::vector<std::string>& nombres;
  std::vector<XML_POLYGON*>& poligonos;

  void agrega(XML_POLYGON* p, const std::string& nombre) {
    if (!p) return;
    poligonos.push_back(p);
    nombres.push_back(nombre);
  }
  void cerramiento(const XML_BASE* e) {
    if (auto* c = dynamic_cast<const XML_CERRAMIENTO*>(e)) agrega(c->poligono, c->subtipo);
  }
  void hueco(const XML_BASE* e) {
    if (auto* h = dynamic_cast<const XML_HUECO*>(e)) agrega(h->poligono, h->subtipo);
  }
  void local(const XML_BASE* l) {
    std::vector<XML_CERRAMIENTO*> cerramientos;
    proyecto.cerramientos_de_local(l, cerramientos);
    for (XML_CERRAMIENTO* c : cerramientos) cerramiento(c);
    std::vector<XML_HUECO*> huecos;
    proyecto.huecos_de_local(l, huecos);
    for (XML_HUECO* h : huecos) hueco(h);
  }
  // The space first, then every other space whose name holds the key of its group.
  void grupo_de_local(const XML_BASE* s) {
    const std::string& nombre = s->name;
    const size_t i = nombre.find("[[");
    const std::string clave = i == std::string::npos ? nombre + "[[" : nombre.substr(0, i);
    local(s);
    std::vector<XML_BASE*> locales;
    proyecto.objetos_de_tipo("LOCAL", locales);
    for (const XML_BASE* l : locales)
      if (l != s && l->name.find(clave) != std::string::npos) local(l);
  }
};

}  // namespace

void XML_PROYECTO::poligonos_3d(XML_BASE* objeto, std::vector<std::string>& nombres,
                                std::vector<XML_POLYGON*>& poligonos, bool limpiar) const {
  if (limpiar) {
    nombres.clear();
    poligonos.clear();
  }
  if (!objeto) return;
  Recogida r{*this, nombres, poligonos};
  const std::string& t = objeto->tipo;

  if (t == "PROYECTO_VORLANT") {
    std::vector<XML_BASE*> lista;
    objetos_de_tipo("LOCAL", lista);
    for (const XML_BASE* l : lista) r.local(l);
    objetos_de_tipo("SOMBRA", lista);
    for (const XML_BASE* s : lista) r.agrega(PoligonoDeClave(s, "ref_poligono", *this), s->tipo);
  } else if (t == "PLANTA") {
    std::vector<XML_LOCAL*> locales;
    locales_de_planta(objeto, locales);
    for (const XML_LOCAL* l : locales) r.local(l);
  } else if (t == "LOCAL") {
    r.grupo_de_local(objeto);
  } else if (t == "CERRAMIENTO") {
    r.cerramiento(objeto);
  } else if (t == "HUECO") {
    r.hueco(objeto);
  } else if (t == "SISMO_PLANTA") {
    // The slab polygons (ref_poligono0, ref_poligono1, ... in list order), nested.
    std::vector<XML_POLYGON*> lista = PoligonosDeClaves(objeto, *this, [](const std::string& k) {
      return k.find("ref_poligono") != std::string::npos;
    });
    AnidarPoligonos(lista);
    for (XML_POLYGON* p : lista) r.agrega(p, t);
  } else if (t == "SISMO_PILAR") {
    for (XML_POLYGON* p : PoligonosDeClaves(objeto, *this, [](const std::string& k) {
           return k.rfind("ref_poligono3D", 0) == 0;
         }))
      r.agrega(p, t);
  } else if (t == "SISMO_VIGA" || t == "SISMO_MUROCARGA") {
    r.agrega(PoligonoDeClave(objeto, "ref_poligono3D", *this), t);
  } else if (t == "SOMBRA") {
    r.agrega(PoligonoDeClave(objeto, "ref_poligono", *this), t);
  }
}
