/*
 * Declares the variables of the project's general data and of its hot-water system, shows or hides
 * some of them as other values change, and sums the floor of the spaces for the project. Each
 * constructor binds its fields to variables in list order. actualizar only toggles visibility and
 * never changes a value. clonar makes a fresh element and copies the variable values into it. Both
 * floor sums share one walk over the LOCAL elements and differ only in the test a space must pass.
 */
#include "XML_DATOSHU.h"

#include <map>
#include <vector>

#include "Utiles.h"
#include "XML_DECLARA_VBLE.h"
#include "XML_FABRICA.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "doble_altura.h"

namespace {
constexpr int VE = VBLE_VISIBLE | VBLE_EDITABLE;
constexpr int VEO = VBLE_VISIBLE | VBLE_EDITABLE | VBLE_OPCIONES;
// Indexes into LISTAS_OPCIONES, the option list that DeclaraVariable attaches when the index is 0
// or more.
constexpr int LISTA_COMBUSTIBLES = 31;
constexpr int LISTA_SISTEMAS_ACS = 32;
constexpr int LISTA_TIPOS_VIVIENDA = 33;
}  // namespace

XML_DATOSHU::XML_DATOSHU() {
  tipo = "DATOS_HU";
  // Clears every flag of the inherited name variable, so it is neither shown nor editable; nothing
  // happens when there is no such variable.
  if (XML_VBLE* v = buscar_variable("name", 0)) v->flags = 0;
  DeclaraVariable(this, "nomPro", &nomPro, "XML_STRING", VE, "Nombre del proyecto");
  DeclaraVariable(this, "refCatastral", &refCatastral, "XML_STRING", VE, "Ref.Catastral");
  DeclaraVariable(this, "tipoVivienda", &tipoVivienda, "XML_STRING", VEO, "Tipo de vivienda",
                  LISTA_TIPOS_VIVIENDA);
  DeclaraVariable(this, "numViviendasBloque", &numViviendasBloque, "XML_INT", VE, "Num. viviendas bloque");
  DeclaraVariable(this, "anio", &anio, "XML_STRING", VE, Utf8AAnsi("Año construcción"));
  // The three places carry VBLE_OPCIONES with no list of their own: the editor offers
  // them from the localities library.
  DeclaraVariable(this, "comunidad", &comunidad, "XML_STRING", VEO, Utf8AAnsi("Comunidad Autónoma"));
  DeclaraVariable(this, "provincia", &provincia, "XML_STRING", VEO, "Provincia");
  DeclaraVariable(this, "poblacion", &poblacion, "XML_STRING", VEO, Utf8AAnsi("Población"));
  // Visible without VBLE_EDITABLE, so the user cannot type these two.
  DeclaraVariable(this, "zonaClimatica", &zonaClimatica, "XML_STRING", VBLE_VISIBLE,
                  Utf8AAnsi("Zona Climática"));
  DeclaraVariable(this, "altitud", &altitud, "XML_STRING", VBLE_VISIBLE, "Altitud");
  DeclaraVariable(this, "numRenovacionesHS3", &numRenovacionesHS3, "XML_DOUBLE", VE, "Renovaciones/h");
  DeclaraVariable(this, "imgEdif", &imgEdif, "XML_STRING", VE, "Imagen edificio");
  DeclaraVariable(this, "imgPlano", &imgPlano, "XML_STRING", VE, Utf8AAnsi("Plano situación"));
  DeclaraVariable(this, "angulo_edificio", &angulo_edificio, "XML_DOUBLE", VE,
                  Utf8AAnsi("Angulo orientación edificio"));
}

// The count keeps its value while hidden, and the test is exact, so any other spelling hides it.
void XML_DATOSHU::actualizar() { MuestraVariable(this, "numViviendasBloque", tipoVivienda == "Bloque"); }

XML_BASE* XML_DATOSHU::clonar() const {
  auto* copia = new XML_DATOSHU();
  copiar_variables(copia);
  return copia;
}

XML_SIST_ACS::XML_SIST_ACS() {
  tipo = "SISTEMA_ACS";
  DeclaraVariable(this, "tipoSistema", &tipoSistema, "XML_STRING", VEO, "Tipo sistema ACS",
                  LISTA_SISTEMAS_ACS);
  DeclaraVariable(this, "NumViviendas", &NumViviendas, "XML_INT", VE, Utf8AAnsi("Número de viviendas"));
  DeclaraVariable(this, "porcentajeES", &porcentajeES, "XML_DOUBLE", VE, "Porcentaje Solar");
  DeclaraVariable(this, "contribucionSolarMinima", &contribucionSolarMinima, "XML_DOUBLE", VE,
                  Utf8AAnsi("Porcentaje Solar mínimo"));
  DeclaraVariable(this, "rendCaldera", &rendCaldera, "XML_DOUBLE", VE, "Rendimiento caldera");
  DeclaraVariable(this, "tipoEnergia", &tipoEnergia, "XML_STRING", VEO, Utf8AAnsi("Tipo energía"),
                  LISTA_COMBUSTIBLES);
}

void XML_SIST_ACS::actualizar() {
  // A substring test: the default "Acumulador_electrico", or any type containing it, hides both;
  // any other type shows them.
  const bool caldera = tipoSistema.find("Acumulador_electrico") == std::string::npos;
  MuestraVariable(this, "rendCaldera", caldera);
  MuestraVariable(this, "tipoEnergia", caldera);
}

XML_BASE* XML_SIST_ACS::clonar() const {
  auto* copia = new XML_SIST_ACS();
  copiar_variables(copia);
  return copia;
}

namespace {

// The floor of the spaces `cuenta` takes, as the building counts it: each space's own, an
// upper piece of a double height with only the floor that is its own (what overhangs the
// piece below), so a room's floor counts once, with its lowest piece.
template <class F>
double SueloContado(const XML_PROYECTO& proyecto, const F& cuenta) {
  std::vector<XML_BASE*> locales;
  proyecto.objetos_de_tipo("LOCAL", locales);
  // With no spaces the result is 0, and the double-height map is never built.
  if (locales.empty()) return 0.0;
  const std::map<const XML_LOCAL*, double> altas = PiezasAltasDeDobleAltura(proyecto);
  double suma = 0.0;
  for (const XML_BASE* e : locales)
    if (const auto* l = dynamic_cast<const XML_LOCAL*>(e); l && cuenta(*l)) {
      const auto alta = altas.find(l);
      // Example: a lower piece of 30 m2 and an upper piece of 40 m2 that overhangs it by 10 m2 add
      // 30 + 10 = 40, not 70.
      suma += alta == altas.end() ? l->Superficie : alta->second;
    }
  return suma;
}

}  // namespace

// The conditioned floor area, for the hot-water block of the unified tool's file.
double XML_PROYECTO::superficie_acondicionada() const {
  return SueloContado(*this, [](const XML_LOCAL& l) { return l.TipoAcondicionado == "Acondicionado"; });
}

double XML_PROYECTO::superficie_habitable() const {
  // Every space not marked "No habitable" counts, whether conditioned or not, but only if it has a
  // polygon of three or more vertices; a space without a polygon adds nothing, even when
  // habitable.
  return SueloContado(*this, [](const XML_LOCAL& l) {
    return l.TipoAcondicionado != "No habitable" && l.poligono && l.poligono->vertices.size() >= 3;
  });
}

void registrar_datos_hu() {
  // No descriptive maker is given, so creador_descrito_de returns null for both tags.
  registrar_etiqueta("DATOS_HU", []() -> XML_BASE* { return new XML_DATOSHU(); });
  registrar_etiqueta("SISTEMA_ACS", []() -> XML_BASE* { return new XML_SIST_ACS(); });
}
