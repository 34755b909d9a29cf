/*
 * Builds the storey-by-storey structural elements of the seismic model: slab, column, load-bearing
 * wall and beam. Constructors set the tag and declare fields as variables. Pointers to storeys,
 * polygons and lines are declared with a type code in place of a value type. The slab and the
 * column turn polygon ids read from a file into pointers and lists in enlazar_referencias, and
 * rebuild their variables from those in volcar_referencias. Their clonar reattaches these
 * references to the copy's own members. registrar_sismo_elementos ties each tag to its factory.
 */
#include "XML_SISMO_ELEMENTOS.h"

#include "XML_DECLARA_VBLE.h"
#include "XML_FABRICA.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_REFERENCIAS_NUMERADAS.h"

namespace {
constexpr int VE = VBLE_VISIBLE | VBLE_EDITABLE;
constexpr int VEO = VBLE_VISIBLE | VBLE_EDITABLE | VBLE_OPCIONES;

// Type codes as the program has always given them: the storey reference of columns,
// walls and beams reads "SISM0" with a zero. Type codes are never written to a file;
// a reference's code only marks it as one.
const std::string TIPO_PLANTA_SISMO = "SISM0_PLANTA";
const std::string TIPO_POLIGONO = "XML_POLYGON";
const std::string TIPO_LINEA = "XML_LINEA";

// REF_POLIGONO is a prefix of REF_POLIGONO_3D, so a search for "ref_poligono" inside a key also
// finds the 3D keys. The column therefore tests the outline key for exact equality.
const std::string REF_POLIGONO = "ref_poligono";
const std::string REF_POLIGONO_3D = "ref_poligono3D";

// The reference variable keyed exactly `clave`, or null.
XML_VBLE* ReferenciaDeClave(const XML_BASE* e, const std::string& clave) {
  // Only reference variables count. A plain text variable with the same key, as read before
  // linking, is not returned.
  for (XML_VBLE* v : e->variables)
    if (v->es_referencia() && v->name == clave) return v;
  return nullptr;
}
}  // namespace

// ---- XML_SISMO_PLANTA --------------------------------------------------------------

XML_SISMO_PLANTA::XML_SISMO_PLANTA() {
  tipo = "SISMO_PLANTA";
  // The storey pointer is declared with flags 0, so it is neither shown nor edited.
  DeclaraVariable(this, "planta", &planta, "PLANTA", 0);
  DeclaraVariable(this, "zr_m", &zr_m, "XML_DOUBLE", VE);
  DeclaraVariable(this, "canto_m", &canto_m, "XML_DOUBLE", VE);
  DeclaraVariable(this, "pp_kN_m2", &pp_kN_m2, "XML_DOUBLE", VE);
  DeclaraVariable(this, "cp_kN_m2", &cp_kN_m2, "XML_DOUBLE", VE);
  DeclaraVariable(this, "su_kN_m2", &su_kN_m2, "XML_DOUBLE", VE);
}

void XML_SISMO_PLANTA::actualizar() {
  // For example, a storey with cota 3.0 and altura 2.8 gives zr_m = 5.8.
  if (planta) zr_m = planta->cota + planta->altura;
}

XML_BASE* XML_SISMO_PLANTA::clonar() const {
  auto* copia = new XML_SISMO_PLANTA();
  copiar_variables(copia);
  // This runs after copiar_variables, on the copy's own poligonos, so the copy's numbered
  // variables belong to its own list.
  ReenlazaNumeradas(copia, REF_POLIGONO, copia->poligonos);
  return copia;
}

void XML_SISMO_PLANTA::enlazar_referencias(XML_GESTOR* registro) {
  EnlazaTextosLeidos(
      this, registro, [](const std::string& clave) { return clave.find(REF_POLIGONO) != std::string::npos; },
      [this](const std::string&, XML_BASE* destino) {
        auto* p = dynamic_cast<XML_POLYGON*>(destino);
        // The slab polygons are added with flags 0, so they are hidden. A target that is not a
        // polygon leaves its variable as read.
        if (p) AgregaNumerada(this, poligonos, p, REF_POLIGONO, TIPO_POLIGONO, 0);
        return p != nullptr;
      });
  NumeraReferencias(this, REF_POLIGONO);
}

void XML_SISMO_PLANTA::volcar_referencias() {
  VuelcaNumeradas(this, REF_POLIGONO, poligonos, TIPO_POLIGONO, 0);
}

// ---- XML_SISMO_PILAR ---------------------------------------------------------------

XML_SISMO_PILAR::XML_SISMO_PILAR() {
  tipo = "SISMO_PILAR";
  DeclaraVariable(this, "tipo_definicion", &tipo_definicion, "XML_STRING", VEO, {}, 29);
  DeclaraVariable(this, "material", &material, "XML_STRING", VEO, {}, 23);
  DeclaraVariable(this, "area_cm2", &area_cm2, "XML_DOUBLE", VE);
  DeclaraVariable(this, "ia_cm4", &ia_cm4, "XML_DOUBLE", VE);
  DeclaraVariable(this, "ic_cm4", &ic_cm4, "XML_DOUBLE", VE);
  // The storey reference is visible but not editable.
  DeclaraVariable(this, "planta", &planta, TIPO_PLANTA_SISMO, VBLE_VISIBLE);
}

void XML_SISMO_PILAR::actualizar() {
  // Only the three section values depend on tipo_definicion. material and planta are left alone.
  ValoresSegunDefinicion(this, tipo_definicion,
                         {{"ia_cm4", &ia_cm4}, {"ic_cm4", &ic_cm4}, {"area_cm2", &area_cm2}});
}

XML_BASE* XML_SISMO_PILAR::clonar() const {
  auto* copia = new XML_SISMO_PILAR();
  copiar_variables(copia);
  for (XML_VBLE*& v : copia->variables)
    if (v->es_referencia() && v->name == REF_POLIGONO) v = RehaceReferencia(v, &copia->poligono);
  ReenlazaNumeradas(copia, REF_POLIGONO_3D, copia->poligonos3D);
  return copia;
}

void XML_SISMO_PILAR::enlazar_referencias(XML_GESTOR* registro) {
  EnlazaTextosLeidos(
      this, registro,
      [](const std::string& clave) {
        // Face keys match by containment, while the outline key must be exactly ref_poligono.
        return clave.find(REF_POLIGONO_3D) != std::string::npos || clave == REF_POLIGONO;
      },
      [this](const std::string& clave, XML_BASE* destino) {
        auto* p = dynamic_cast<XML_POLYGON*>(destino);
        if (!p) return false;
        if (clave.find(REF_POLIGONO_3D) != std::string::npos) {
          AgregaNumerada(this, poligonos3D, p, REF_POLIGONO_3D, TIPO_POLIGONO, 0);
        } else {
          // A later outline overwrites an earlier one. For example, two ref_poligono texts read in
          // order leave poligono at the second polygon.
          poligono = p;
          // A second ref_poligono of one element names the outline again: one variable.
          if (!ReferenciaDeClave(this, REF_POLIGONO))
            agregar_variable(new XML_VBLE(REF_POLIGONO, &poligono, TIPO_POLIGONO, 0));
        }
        return true;
      });
  // Only the face variables are renumbered, from 0. The outline keeps its single unnumbered key.
  NumeraReferencias(this, REF_POLIGONO_3D);
}

void XML_SISMO_PILAR::volcar_referencias() {
  const XML_VBLE* contorno = ReferenciaDeClave(this, REF_POLIGONO);
  // With an outline variable, it must point at this poligono. Without one, poligono must be null.
  // If this holds and the faces already reflect poligonos3D, nothing is rebuilt.
  const bool contorno_al_dia = contorno ? contorno->valor() == &poligono : !poligono;
  if (contorno_al_dia && NumeradasReflejan(this, REF_POLIGONO_3D, poligonos3D)) return;
  // The outline, then the faces, as after a read. An outline set in memory takes the
  // place of an id read from the file that named nothing.
  const bool con_contorno = poligono || contorno;
  // The loop walks backwards so that quitar_variable(i - 1) shifts no entry still to be visited. A
  // text ref_poligono is removed only when poligono is set; otherwise it stays and is saved as
  // read.
  for (size_t i = variables.size(); i > 0; --i) {
    const XML_VBLE* v = variables[i - 1];
    if (v->name == REF_POLIGONO && (v->es_referencia() || poligono)) quitar_variable(i - 1);
  }
  QuitaReferenciasNumeradas(this, REF_POLIGONO_3D);
  // When poligono is null but an outline variable existed, the new variable holds a null outline.
  if (con_contorno) agregar_variable(new XML_VBLE(REF_POLIGONO, &poligono, TIPO_POLIGONO, 0));
  VuelcaNumeradas(this, REF_POLIGONO_3D, poligonos3D, TIPO_POLIGONO, 0);
}

// ---- XML_SISMO_MUROCARGA -----------------------------------------------------------

XML_SISMO_MUROCARGA::XML_SISMO_MUROCARGA() {
  tipo = "SISMO_MUROCARGA";
  DeclaraVariable(this, "tipomurocarga", &tipomurocarga, "XML_STRING", VEO, "Tipo muro", 24);
  DeclaraVariable(this, "espesor_m", &espesor_m, "XML_DOUBLE", VE, "espesor_m");
  DeclaraVariable(this, "planta", &planta, TIPO_PLANTA_SISMO, VBLE_VISIBLE, "Planta");
  // The wall declares its 3D polygon and its line directly, under the keys ref_poligono3D and
  // ref_linea, with flags 0. It has no linking or numbering of its own.
  DeclaraVariable(this, REF_POLIGONO_3D, &poligono3D, TIPO_POLIGONO, 0, "Poligono");
  DeclaraVariable(this, "ref_linea", &linea, TIPO_LINEA, 0, "Linea");
}

XML_BASE* XML_SISMO_MUROCARGA::clonar() const {
  auto* copia = new XML_SISMO_MUROCARGA();
  copiar_variables(copia);
  return copia;
}

// ---- XML_SISMO_VIGA ----------------------------------------------------------------

XML_SISMO_VIGA::XML_SISMO_VIGA() {
  tipo = "SISMO_VIGA";
  DeclaraVariable(this, "tipo_definicion", &tipo_definicion, "XML_STRING", VEO, {}, 29);
  DeclaraVariable(this, "material", &material, "XML_STRING", VEO, "material", 25);
  DeclaraVariable(this, "ancho_m", &ancho_m, "XML_DOUBLE", VE, "ancho_m");
  DeclaraVariable(this, "canto_m", &canto_m, "XML_DOUBLE", VE, "canto_m");
  DeclaraVariable(this, "area_cm2", &area_cm2, "XML_DOUBLE", VE, "area_cm2");
  DeclaraVariable(this, "ih_cm4", &ih_cm4, "XML_DOUBLE", VE, "ih_cm4");
  DeclaraVariable(this, "iv_cm4", &iv_cm4, "XML_DOUBLE", VE, "iv_cm4");
  DeclaraVariable(this, "planta", &planta, TIPO_PLANTA_SISMO, VBLE_VISIBLE);
  // Like the wall, the beam declares its polygon and line as single hidden references, so clonar
  // needs no reattaching.
  DeclaraVariable(this, REF_POLIGONO_3D, &poligono3D, TIPO_POLIGONO, 0, "Poligono");
  DeclaraVariable(this, "ref_linea", &linea, TIPO_LINEA, 0, "Linea");
}

void XML_SISMO_VIGA::actualizar() {
  // Only the three section values depend on tipo_definicion. ancho_m and canto_m are not in the
  // list, so they stay shown under any definition.
  ValoresSegunDefinicion(this, tipo_definicion,
                         {{"ih_cm4", &ih_cm4}, {"iv_cm4", &iv_cm4}, {"area_cm2", &area_cm2}});
}

XML_BASE* XML_SISMO_VIGA::clonar() const {
  auto* copia = new XML_SISMO_VIGA();
  copiar_variables(copia);
  return copia;
}

void registrar_sismo_elementos() {
  registrar_etiqueta("SISMO_PLANTA", []() -> XML_BASE* { return new XML_SISMO_PLANTA(); });
  registrar_etiqueta("SISMO_PILAR", []() -> XML_BASE* { return new XML_SISMO_PILAR(); });
  registrar_etiqueta("SISMO_MUROCARGA", []() -> XML_BASE* { return new XML_SISMO_MUROCARGA(); });
  registrar_etiqueta("SISMO_VIGA", []() -> XML_BASE* { return new XML_SISMO_VIGA(); });
}
