// A project (or the catalogue): an element with variables of its own, written as the
// root attributes of the project file, and the registry of all its elements.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "XML_FABRICA.h"
#include "XML_GESTOR.h"

class XML_POLYGON;
class XML_CAPAMATERIAL;
class XML_VIDRIO;
class XML_MARCO;
void AnidarPoligonos(std::vector<XML_POLYGON*>& lista);  // XML_GEOMETRIA.h

class XML_PROYECTO : public XML_GESTOR {
 public:
  std::string ctehexml_file;             // unified-tool project made from this one
  std::string sismoxml_file;             // a second file kept with the project
  std::string plantilla_ctehexml;        // unified-tool template (not saved)
  std::string plantilla_acs_calentador;  // hot-water template, heater (not saved)
  std::string plantilla_acs_acumulador;  // hot-water template, storage tank (not saved)
  bool TO_HULC = true;                   // may be passed to the unified tool

  // Base variables, tipo "PROYECTO_VORLANT", ctehexml_file, sismoxml_file, TO_HULC;
  // both fill the option lists.
  XML_PROYECTO();
  explicit XML_PROYECTO(const std::string& nombre);

  // A new, empty project with the variables copied.
  XML_BASE* clonar() const override;

  // First registered element with that name; "" and " " find nothing.
  XML_BASE* buscar_por_nombre(const std::string& nombre) const;
  // actualizar of every registered element, in registry order.
  void actualizar_todo();
  // Recomputes every id, tag by tag in the order of ETIQUETAS_XML, so that referenced
  // kinds settle before the kinds that refer to them.
  void recalcular_hashes();
  // recalcular_hashes, then every element whose id another one (earlier in the same
  // order) already has is renamed as the reader renames a clash, until all ids are
  // unique: elements alike in every variable would otherwise be saved under one id, and
  // reading the file back would rename one of them. `indice_al_dia`: the id index holds
  // every element under the id it has now (a read that has just registered them), so
  // that it needs no rebuilding when no id changes.
  // `ids`: RAPIDO hashes a wall or opening and its sibling in one go (the first of the
  // pair leaves the second its share: PASADA_IDS_CON_HERMANO), values through the hash
  // states remembered (SigueHashReal); EXACTO hashes each element from its whole text
  // (XML_BASE::calcular_hash_exacto), the renamed ones too. Both give the same ids.
  void recalcular_hashes_unicos(bool indice_al_dia = false, XML_CALCULO ids = XML_CALCULO::RAPIDO);
  // What a file's read remembers of the tags it makes elements of, for that read alone:
  // the maker of each tag and the description of its class, taken from the first element
  // made (null: not taken yet; `sin_diseno`: the class allows none).
  struct FABRICA_LECTURA {
    std::array<CreadorDescrito, NUM_ETIQUETAS_XML> creadores{};  // VARIABLES::DESCRITAS
    std::array<const DISENO_CLASE*, NUM_ETIQUETAS_XML> disenos{};
    std::array<bool, NUM_ETIQUETAS_XML> sin_diseno{};
    // A reader makes the elements of one tag one after another.
    std::string etiqueta;
    int indice = -1;
  };
  // A new, unregistered element of the class of the tag (a plain XML_BASE with that
  // tipo for a tag no class makes), named "Nuevo <tipo>", with that subtipo and its id
  // (left empty without `con_id`: for a reader that sets the id itself; the name too,
  // without `con_nombre`). Given a read's `lectura`, an element of a class that allows it
  // is made with its variables left to its class's description (DISENO_CLASE).
  XML_BASE* crear_objeto(const std::string& tipo, const std::string& subtipo, bool con_id = true,
                         bool con_nombre = true, FABRICA_LECTURA* lectura = nullptr) const;
  // Walls, then openings: a name repeated later in registry order gets "_k" appended
  // (k from 0 for each name, passing over the names other elements bear). Ids are not
  // recomputed.
  void nombres_unicos();

  // Children, in registry order: the elements of one tag whose reference variable
  // (planta, sistema, local, cerramiento) points at the given element. Templates so
  // that the element classes need only be complete where they are called.
  template <class L>
  void locales_de_planta(const XML_BASE* planta, std::vector<L*>& lista) const {
    hijos_tipados(planta, "LOCAL", "planta", lista);
  }
  template <class E>
  void equipos_de_sistema(const XML_BASE* sistema, std::vector<E*>& lista) const {
    hijos_tipados(sistema, "EPLUS_EQUIPO", "sistema", lista);
  }
  template <class C>
  void cerramientos_de_local(const XML_BASE* local, std::vector<C*>& lista) const {
    hijos_tipados(local, "CERRAMIENTO", "local", lista);
  }
  template <class H>
  void huecos_de_local(const XML_BASE* local, std::vector<H*>& lista) const {
    hijos_tipados(local, "HUECO", "local", lista);
  }
  template <class H>
  void huecos_de_cerramiento(const XML_BASE* cerramiento, std::vector<H*>& lista) const {
    hijos_tipados(cerramiento, "HUECO", "cerramiento", lista);
  }
  // The same lookup for any tag and key, untyped: XML_GESTOR::hijos_de.

  // Defined with the element classes
  // Appends the slab polygons of a seismic storey (nothing for null) and nests the list:
  // a polygon inside an earlier one becomes one of its holes and leaves the list.
  // S is XML_SISMO_PLANTA (XML_SISMO_ELEMENTOS.h), whose `poligonos` it reads.
  template <class S>
  void anidar_poligonos(const S* planta_sismo, std::vector<XML_POLYGON*>& lista) const {
    if (!planta_sismo) return;
    for (XML_POLYGON* p : planta_sismo->poligonos) lista.push_back(p);
    AnidarPoligonos(lista);
  }
  // Polygons of the 3D view for an element and what hangs from it (the project: every
  // space, then every shading; a storey: its spaces; a space: its group of namesakes;
  // a wall or opening: its own polygon; a seismic element: its polygons; a shading:
  // its polygon), appended to `poligonos` with, at the same index of `nombres`, the
  // name that picks the colour (a wall's or opening's subtipo, else the element's
  // tag). With `limpiar` both lists are emptied first. A seismic storey's polygons are
  // nested (their holes attached) on the way. The polygons stay the project's.
  void poligonos_3d(XML_BASE* objeto, std::vector<std::string>& nombres, std::vector<XML_POLYGON*>& poligonos,
                    bool limpiar) const;
  // Moves the polygon of every opening d metres along its normal (ids not recomputed).
  void desplazar_huecos(double d);
  // Sum of the floor areas (m2) of the spaces whose TipoAcondicionado is exactly
  // "Acondicionado", as the building counts them (an upper piece of a double height with
  // its own floor only); 0 without any.
  double superficie_acondicionada() const;
  // The same of the habitable spaces (those not "No habitable") that have an outline: the
  // building's floor area in the unified tool's general data.
  double superficie_habitable() const;
  // Catalogue look-ups for a surface subtipo ("" takes every element; walls take the
  // vertical ones, other surfaces the rest). The group lists append each GROUP not yet
  // in the list; the element lists append the elements of the group, registry order.
  void grupos_capa_material(std::vector<std::string>& lista, const std::string& subtipo) const;
  void grupos_vidrio(std::vector<std::string>& lista, const std::string& subtipo) const;
  void grupos_marco(std::vector<std::string>& lista, const std::string& subtipo) const;
  void capas_material_de_grupo(const std::string& grupo, std::vector<XML_CAPAMATERIAL*>& lista,
                               const std::string& subtipo) const;
  void vidrios_de_grupo(const std::string& grupo, std::vector<XML_VIDRIO*>& lista,
                        const std::string& subtipo) const;
  void marcos_de_grupo(const std::string& grupo, std::vector<XML_MARCO*>& lista,
                       const std::string& subtipo) const;

 private:
  // recalcular_hashes; true when some id changed (the id index is then rebuilt).
  bool recalcular_ids(XML_CALCULO ids = XML_CALCULO::RAPIDO);
  template <class T>
  void hijos_tipados(const XML_BASE* padre, const std::string& tipo, const std::string& clave,
                     std::vector<T*>& lista) const {
    std::vector<XML_BASE*> hijos;
    hijos_de(padre, tipo, clave, hijos);
    lista.clear();
    for (XML_BASE* h : hijos)
      if (T* t = dynamic_cast<T*>(h)) lista.push_back(t);
  }
};
