// The polygons that the 3D view draws for a selected element.
#include <string>
#include <vector>

#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SISMO_ELEMENTOS.h"
#include "XML_SOMBRA_GRUPO.h"

namespace {

// Appends to the caller's two lists in step, so that nombres[k] always names poligonos[k]; the
// project is only read, for its child lookups and its list of spaces.
struct Recogida {
  const XML_PROYECTO& proyecto;
  std::vector<std::string>& nombres;
  std::vector<XML_POLYGON*>& poligonos;

  void agrega(XML_POLYGON* p, const std::string& nombre) {
    // A null polygon adds neither a polygon nor a name, which keeps the two lists the same length.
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
  // All walls of the space, then all its openings, each group in the registry order the project's
  // child lookups return.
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
    // The group key is the name up to "[[", so "Aula[[2]]" gives "Aula"; a name without "[[" gives
    // itself plus "[[", so "Aula" gathers only names containing "Aula[[". Other spaces match when
    // the key appears anywhere in their name.
    const size_t i = nombre.find("[[");
    const std::string clave = i == std::string::npos ? nombre + "[[" : nombre.substr(0, i);
    local(s);
    std::vector<XML_BASE*> locales;
    proyecto.objetos_de_tipo("LOCAL", locales);
    // The space itself was gathered first and is skipped here, so its polygons appear once.
    for (const XML_BASE* l : locales)
      if (l != s && l->name.find(clave) != std::string::npos) local(l);
  }
};

}  // namespace

void XML_PROYECTO::poligonos_3d(XML_BASE* objeto, std::vector<std::string>& nombres,
                                std::vector<XML_POLYGON*>& poligonos, bool limpiar) const {
  // Without limpiar the new polygons go after whatever the lists already hold.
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
    // Shadings come after all spaces, each named by its tag, so they all share one colour name.
    objetos_de_tipo("SOMBRA", lista);
    for (const XML_BASE* s : lista)
      if (auto* sombra = dynamic_cast<const XML_SOMBRA*>(s)) r.agrega(sombra->ref_poligono, s->tipo);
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
    std::vector<XML_POLYGON*> lista;
    // The list is local, so only this storey's slab polygons are nested among themselves; a failed
    // cast passes null and adds nothing.
    anidar_poligonos(dynamic_cast<const XML_SISMO_PLANTA*>(objeto), lista);
    for (XML_POLYGON* p : lista) r.agrega(p, t);
  } else if (t == "SISMO_PILAR") {
    if (auto* pilar = dynamic_cast<const XML_SISMO_PILAR*>(objeto))
      for (XML_POLYGON* p : pilar->poligonos3D) r.agrega(p, t);
  } else if (t == "SISMO_VIGA") {
    if (auto* viga = dynamic_cast<const XML_SISMO_VIGA*>(objeto)) r.agrega(viga->poligono3D, t);
  } else if (t == "SISMO_MUROCARGA") {
    if (auto* muro = dynamic_cast<const XML_SISMO_MUROCARGA*>(objeto)) r.agrega(muro->poligono3D, t);
  } else if (t == "SOMBRA") {
    if (auto* sombra = dynamic_cast<const XML_SOMBRA*>(objeto)) r.agrega(sombra->ref_poligono, t);
  }
}
