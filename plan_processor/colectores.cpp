/*
 * Gathers entities from a DXF model's ENTITIES section by kind and by a case-sensitive substring
 * of their layer name, all through one template, Recoge, which walks the section in order and
 * appends each match to the caller's list. The public collectors only fix the entity type, plus
 * the entity name "TEXT" for single-line texts, which arrive as uninterpreted entities. Attribute
 * gathering builds on the insertion collector: each insertion's attributes are filtered by layer
 * (AtributoEnCapa) and by visibility (AtributoOculto, which reads the layer table through
 * CapaOculta), then grouped per insertion.
 */
#include "colectores.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfBlock.h"
#include "dxf/entities/dxfCircle.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"
#include "dxf/entities/dxfMtext.h"
#include "dxf/sections/dxfSection.h"
#include "dxf/tables/dxfTable.h"

#include <cstring>
#include <utility>

namespace {

// Appends and never clears. A null model, or one whose ENTITIES section is missing or of another
// type, adds nothing. An empty `capa` matches every named layer, since strstr finds the empty
// string in any name. Entities with no layer name are skipped. The static_cast to T holds only
// because `tipo` is checked first.
template <class T>
void Recoge(const dxfModel* modelo, const std::string& capa, int tipo, std::vector<T*>& lista,
            const char* nombreTipo = nullptr) {
  if (!modelo) return;
  dxfSection* seccion = modelo->sectionByName("ENTITIES");
  if (!seccion || !seccion->isOfType(dxfEntitiesSectionType)) return;
  auto* entidades = static_cast<dxfEntitiesSection*>(seccion);
  for (int i = 0; i < entidades->getNumEntities(); ++i) {
    dxfEntity* e = entidades->getEntity(i);
    if (!e || !e->isOfType(tipo)) continue;
    // The type code alone puts every uninterpreted entity in one group, so the entity name is what
    // picks TEXT among them.
    if (nombreTipo && std::strcmp(e->getEntityName(), nombreTipo) != 0) continue;
    const char* nombre = e->getLayerName();
    if (nombre && std::strstr(nombre, capa.c_str())) lista.push_back(static_cast<T*>(e));
  }
}

}  // namespace

void RecogePolilineas(dxfModel* modelo, std::string capa, std::vector<dxfLWPolyline*>& lista) {
  Recoge(modelo, capa, dxfLWPolylineType, lista);
}
void RecogeLineas(dxfModel* modelo, std::string capa, std::vector<dxfLine*>& lista) {
  Recoge(modelo, capa, dxfLineType, lista);
}
void RecogeTextos(dxfModel* modelo, std::string capa, std::vector<dxfMtext*>& lista) {
  Recoge(modelo, capa, dxfMtextType, lista);
}
void RecogeCirculos(dxfModel* modelo, std::string capa, std::vector<dxfCircle*>& lista) {
  Recoge(modelo, capa, dxfCircleType, lista);
}
void RecogeTextosSimples(dxfModel* modelo, std::string capa, std::vector<dxfEntity*>& lista) {
  Recoge(modelo, capa, dxfUnknownEntityType, lista, "TEXT");
}
bool AtributoEnCapa(const dxfEntity* insercion, const dxfEntity* atributo, const std::string& capa) {
  if (!insercion || !atributo || std::strcmp(atributo->getEntityName(), "ATTRIB") != 0) return false;
  dxfRecordValue banderas;
  // Bit 1 of group code 70 is the DXF invisible-attribute flag; such an attribute is refused
  // whatever its layer.
  if (atributo->getRecord(70, banderas) && (banderas.i16 & 1)) return false;  // invisible
  const char* suya = atributo->getLayerName();
  if (suya && std::strstr(suya, capa.c_str())) return true;
  const char* deInsercion = insercion->getLayerName();
  // An attribute on layer "0" is matched through its insertion's layer. An attribute on any other
  // layer must match on its own name.
  return suya && std::strcmp(suya, "0") == 0 && deInsercion && std::strstr(deInsercion, capa.c_str());
}

bool CapaOculta(const dxfModel* modelo, const char* capa) {
  const dxfLayerTable* t = modelo && capa ? modelo->layerEntryByName(capa) : nullptr;
  // Following the DXF layer table, a layer is hidden when its colour number is negative (off) or
  // bit 1 of its flags is set (frozen). A null model, a null name or an unknown layer counts as
  // shown.
  return t && (t->getColorNumber() < 0 || (t->getLayerFlags() & 1));
}

bool AtributoOculto(const dxfModel* modelo, const dxfEntity* insercion, const dxfEntity* atributo) {
  const char* suya = atributo ? atributo->getLayerName() : nullptr;
  // An attribute on layer "0" shows on its insertion's layer.
  if (suya && std::strcmp(suya, "0") == 0 && insercion) return CapaOculta(modelo, insercion->getLayerName());
  return CapaOculta(modelo, suya);
}

void RecogeInserciones(dxfModel* modelo, std::vector<dxfInsert*>& lista) {
  Recoge(modelo, "", dxfInsertType, lista);
}

// Both filters apply to each attribute. An insertion left with no attribute adds no empty group,
// so every inner list has at least one entry.
void RecogeAtributos(dxfModel* modelo, std::string capa, std::vector<std::vector<dxfEntity*>>& etiquetas) {
  std::vector<dxfInsert*> inserciones;
  Recoge(modelo, "", dxfInsertType, inserciones);
  for (const dxfInsert* i : inserciones) {
    std::vector<dxfEntity*> leidos;
    for (int k = 0; k < i->getNumAttributes(); ++k)
      if (AtributoEnCapa(i, i->getAttribute(k), capa) && !AtributoOculto(modelo, i, i->getAttribute(k)))
        leidos.push_back(i->getAttribute(k));
    if (!leidos.empty()) etiquetas.push_back(std::move(leidos));
  }
}

void RecogePolilineas(const dxfModel& modelo, std::string capa, std::vector<const dxfLWPolyline*>& lista) {
  Recoge(&modelo, capa, dxfLWPolylineType, lista);
}
