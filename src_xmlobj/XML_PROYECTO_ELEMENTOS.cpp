// The operations of a project that belong to its element classes: moving openings off
// their walls and the catalogue look-ups of the composition editors.
#include <algorithm>

#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PROYECTO.h"

// Only elements that are XML_HUECO and have a polygon are moved; walls are not touched, so the
// openings move d off their walls' planes.
void XML_PROYECTO::desplazar_huecos(double d) {
  std::vector<XML_BASE*> huecos;
  objetos_de_tipo("HUECO", huecos);
  for (XML_BASE* o : huecos) {
    auto* h = dynamic_cast<XML_HUECO*>(o);
    if (h && h->poligono) h->poligono->desplazar(d);
  }
}

namespace {

// Groups go in first-seen order, and a group already in lista, whether from the caller or earlier
// in this pass, is never added again: groups A, B, A append A and B.
template <class T>
void Grupos(const XML_PROYECTO& p, const char* tipo, std::vector<std::string>& lista,
            const std::string& subtipo) {
  std::vector<XML_BASE*> objetos;
  p.objetos_de_tipo(tipo, objetos);
  for (XML_BASE* o : objetos) {
    const T* e = dynamic_cast<const T*>(o);
    // Elements of the tag that are not of class T, or whose subtipo does not suit the surface
    // asked for, are skipped.
    if (!e || !ConvieneASuperficie(subtipo, e->subtipo)) continue;
    if (std::find(lista.begin(), lista.end(), e->GROUP) == lista.end()) lista.push_back(e->GROUP);
  }
}

// GROUP must match exactly; lista is not emptied first, so matches are added after what the caller
// passed.
template <class T>
void DeGrupo(const XML_PROYECTO& p, const char* tipo, const std::string& grupo, std::vector<T*>& lista,
             const std::string& subtipo) {
  std::vector<XML_BASE*> objetos;
  p.objetos_de_tipo(tipo, objetos);
  for (XML_BASE* o : objetos) {
    T* e = dynamic_cast<T*>(o);
    if (e && e->GROUP == grupo && ConvieneASuperficie(subtipo, e->subtipo)) lista.push_back(e);
  }
}

}  // namespace

// The tag text picks which registered elements are looked at; the class decides which of them
// count.
void XML_PROYECTO::grupos_capa_material(std::vector<std::string>& lista, const std::string& subtipo) const {
  Grupos<XML_CAPAMATERIAL>(*this, "CAPA_MATERIAL", lista, subtipo);
}
void XML_PROYECTO::grupos_vidrio(std::vector<std::string>& lista, const std::string& subtipo) const {
  Grupos<XML_VIDRIO>(*this, "VIDRIO", lista, subtipo);
}
void XML_PROYECTO::grupos_marco(std::vector<std::string>& lista, const std::string& subtipo) const {
  Grupos<XML_MARCO>(*this, "MARCO", lista, subtipo);
}
// The element lists use the same tag and class pairs, with the class deduced from lista.
void XML_PROYECTO::capas_material_de_grupo(const std::string& grupo, std::vector<XML_CAPAMATERIAL*>& lista,
                                           const std::string& subtipo) const {
  DeGrupo(*this, "CAPA_MATERIAL", grupo, lista, subtipo);
}
void XML_PROYECTO::vidrios_de_grupo(const std::string& grupo, std::vector<XML_VIDRIO*>& lista,
                                    const std::string& subtipo) const {
  DeGrupo(*this, "VIDRIO", grupo, lista, subtipo);
}
void XML_PROYECTO::marcos_de_grupo(const std::string& grupo, std::vector<XML_MARCO*>& lista,
                                   const std::string& subtipo) const {
  DeGrupo(*this, "MARCO", grupo, lista, subtipo);
}
