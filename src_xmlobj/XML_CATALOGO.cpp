/*
 * Defines the construction catalogue elements. Each constructor sets the element's tag in tipo and
 * declares its variables: name, storage, type, flags, display label and, for option variables, an
 * option list. Each clonar makes a fresh element and copies those declared variables over. A wall
 * composition keeps a non-owned list of layers and mirrors it into ref_capa_material variables:
 * every edit rebuilds them, and enlazar_referencias turns their ids back into layers through the
 * registry. An opening composition derives its U and solar factor from its glazing and frame, and
 * registrar_catalogo binds each tag to a maker of that element.
 */
#include "XML_CATALOGO.h"

#include "Utiles.h"
#include "XML_DECLARA_VBLE.h"
#include "XML_FABRICA.h"
#include "XML_GESTOR.h"

namespace {
// Short aliases for the variable flags, combined with | in the declarations below.
constexpr int V = VBLE_VISIBLE;
constexpr int E = VBLE_EDITABLE;
constexpr int O = VBLE_OPCIONES;
constexpr int SI_NO = 1;  // option list "YES", "NO"
}  // namespace

// ---- XML_CAPAMATERIAL ----------------------------------------------------------------

XML_CAPAMATERIAL::XML_CAPAMATERIAL() {
  tipo = "CAPA_MATERIAL";
  DeclaraVariable(this, "THICKNESS", &THICKNESS, "XML_DOUBLE3", V | E, "Espesor[m]");
  // Compositions read TYPE: only "PROPERTIES" counts by thickness, conductivity and density, and
  // any other value counts by RESISTANCE.
  DeclaraVariable(this, "TYPE", &TYPE, "XML_STRING", O, "Tipo", 34);
  DeclaraVariable(this, "THICKNESS_CHANGE", &THICKNESS_CHANGE, "XML_STRING", O, "espesor variable", SI_NO);
  DeclaraVariable(this, "THICKNESS_MIN", &THICKNESS_MIN, "XML_DOUBLE3", 0, "Espesor_min[m]");
  DeclaraVariable(this, "THICKNESS_MAX", &THICKNESS_MAX, "XML_DOUBLE3", 0, "Espesor_max[m]");
  DeclaraVariable(this, "CONDUCTIVITY", &CONDUCTIVITY, "XML_DOUBLE3", V | E, "Conductividad[W/(mK)]");
  DeclaraVariable(this, "DENSITY", &DENSITY, "XML_DOUBLE", V | E, "Densidad[kg/m3]");
  DeclaraVariable(this, "SPECIFIC-HEAT", &SPECIFIC_HEAT, "XML_DOUBLE", V | E, "CalorEspecifico[J/(kgK)]");
  DeclaraVariable(this, "VAPOUR-DIFFUSIVITY-FACTOR", &VAPOUR_DIFFUSIVITY_FACTOR, "XML_DOUBLE", 0,
                  "Dif.Vapor");
  DeclaraVariable(this, "GROUP", &GROUP, "XML_STRING", 0, "Grupo");
  DeclaraVariable(this, "IMAGE", &IMAGE, "XML_STRING", 0, "Imagen");
  DeclaraVariable(this, "NAME_CALENER", &NAME_CALENER, "XML_STRING", 0, "NombreCalener");
  DeclaraVariable(this, "LIBRARY", &LIBRARY, "XML_STRING", O, "Libreria", SI_NO);
  DeclaraVariable(this, "UTIL", &UTIL, "XML_STRING", O, "Util", SI_NO);
  DeclaraVariable(this, "OBSOLETE", &OBSOLETE, "XML_STRING", O, "Obsoleto", SI_NO);
  DeclaraVariable(this, "RESISTANCE", &RESISTANCE, "XML_DOUBLE3", V | E, "Resistencia[m2K/W]");
  DeclaraVariable(this, "usuario", &usuario, "XML_INT", E);
  // The accented label goes through Utf8AAnsi, as every display text here with non-ASCII
  // characters does.
  DeclaraVariable(this, "tipo_definicion_eplus", &tipo_definicion_eplus, "XML_STRING",
                  V | E | O | VBLE_SOLO_EPLUS, Utf8AAnsi("Definición eplus"), 35);
}

// Only a user's own layer (usuario 1) has its status forced; other layers keep the values they
// were read with.
void XML_CAPAMATERIAL::actualizar() {
  if (usuario != 1) return;
  LIBRARY = "NO";
  UTIL = "YES";
  OBSOLETE = "NO";
}

// The copy gets the declared variables only; what is not declared keeps the constructor's
// defaults.
XML_BASE* XML_CAPAMATERIAL::clonar() const {
  auto* copia = new XML_CAPAMATERIAL();
  copiar_variables(copia);
  return copia;
}

// ---- XML_COMPOSICION_CERRAMIENTO ---------------------------------------------------

XML_COMPOSICION_CERRAMIENTO::XML_COMPOSICION_CERRAMIENTO() {
  tipo = "COMPOSICION_CERRAMIENTO";
  DeclaraVariable(this, "GROUP", &GROUP, "XML_STRING", V | E, "Grupo");
  DeclaraVariable(this, "NAME_CALENER", &NAME_CALENER, "XML_STRING", 0, "NombreCalener");
  DeclaraVariable(this, "NAME", &NAME, "XML_STRING", V | E, "Nombre");
  DeclaraVariable(this, "TYPE-DEFINITION", &TYPE_DEFINITION, "XML_INT", 0, "TipoDef");
  DeclaraVariable(this, "LIBRARY", &LIBRARY, "XML_STRING", O, "Libreria", SI_NO);
  DeclaraVariable(this, "UTIL", &UTIL, "XML_STRING", O, "Util", SI_NO);
  DeclaraVariable(this, "IMAGE", &IMAGE, "XML_STRING", 0, "Imagen");
  DeclaraVariable(this, "DEFAULT", &DEFAULT, "XML_STRING", O, "Defecto", SI_NO);
  DeclaraVariable(this, "usuario", &usuario, "XML_INT", E);
}

// Runs after every change to capas, because these variables, not the list, are what
// enlazar_referencias later reads back.
void XML_COMPOSICION_CERRAMIENTO::regenerar_referencias() {
  volcar_lista("ref_capa_material", capas, "CAPA_MATERIAL", V | E);
}

// Returns 1 when refused and 0 once inserted; posicion 0 puts the layer outermost and any negative
// value appends it.
int XML_COMPOSICION_CERRAMIENTO::insertar_capa(XML_CAPAMATERIAL* capa, int posicion) {
  if (!(flags & VBLE_EDITABLE) || !capa) return 1;
  if (posicion < 0) capas.push_back(capa);
  else capas.insert(static_cast<size_t>(posicion), capa);
  regenerar_referencias();
  return 0;
}

void XML_COMPOSICION_CERRAMIENTO::quitar_capa(int indice) {
  // An index out of range is ignored without any report.
  if (!(flags & VBLE_EDITABLE) || indice < 0 || static_cast<size_t>(indice) >= capas.size()) return;
  capas.erase(static_cast<size_t>(indice));
  regenerar_referencias();
}

int XML_COMPOSICION_CERRAMIENTO::bajar_capa(int indice) {
  // The last layer has no next one: with 3 layers, index 2 is refused because 3 >= 3. A null layer
  // on either side also refuses the swap.
  if (!(flags & VBLE_EDITABLE) || indice < 0 || static_cast<size_t>(indice) + 1 >= capas.size()) return 1;
  const size_t i = static_cast<size_t>(indice);
  if (!capas[i] || !capas[i + 1]) return 1;
  capas.intercambiar(i, i + 1);
  regenerar_referencias();
  return 0;
}

int XML_COMPOSICION_CERRAMIENTO::subir_capa(int indice) {
  // Index 0 has no previous layer, so it is refused.
  if (!(flags & VBLE_EDITABLE) || indice < 1 || static_cast<size_t>(indice) >= capas.size()) return 1;
  const size_t i = static_cast<size_t>(indice);
  if (!capas[i] || !capas[i - 1]) return 1;
  capas.intercambiar(i, i - 1);
  regenerar_referencias();
  return 0;
}

// Adds up the layers' resistances. For example, a PROPERTIES layer 0.2 m thick with conductivity
// 0.5 gives 0.4, and a layer with RESISTANCE 0.1 brings the sum to 0.5, so U is 2.0.
double XML_COMPOSICION_CERRAMIENTO::calcular_U() const {
  double r = 0.0;
  for (const XML_CAPAMATERIAL* c : capas) {
    if (!c) continue;
    if (c->TYPE != "PROPERTIES") r += c->RESISTANCE;
    else if (c->THICKNESS > 0.0 && c->CONDUCTIVITY > 0.0) r += c->THICKNESS / c->CONDUCTIVITY;
  }
  // An empty or resistance-free composition gives 0, not a division by zero.
  return r > 0.0 ? 1.0 / r : 0.0;
}

// Only PROPERTIES layers add mass: 0.2 m at 1000 kg/m3 gives 200 kg/m2. Resistance layers and
// layers with a non-positive thickness or density add nothing.
double XML_COMPOSICION_CERRAMIENTO::calcular_peso() const {
  double m = 0.0;
  for (const XML_CAPAMATERIAL* c : capas)
    if (c && c->TYPE == "PROPERTIES" && c->THICKNESS > 0.0 && c->DENSITY > 0.0)
      m += c->THICKNESS * c->DENSITY;
  return m;
}

XML_BASE* XML_COMPOSICION_CERRAMIENTO::clonar() const {
  auto* copia = new XML_COMPOSICION_CERRAMIENTO();
  copiar_variables(copia);
  // The copy points at the same layer objects; no layer is cloned.
  for (XML_CAPAMATERIAL* c : capas) copia->capas.push_back(c);
  copia->regenerar_referencias();
  return copia;
}

// Turns the stored id texts back into layers. Ids are taken from every text variable whose name
// contains ref_capa_material, in the order they are listed, and each is resolved through the
// registry. With a null registry, every id is dropped and the composition is left empty.
void XML_COMPOSICION_CERRAMIENTO::enlazar_referencias(XML_GESTOR* registro) {
  // Ids of layers held as text, in attribute order.
  std::vector<std::string> ids;
  for (const XML_VBLE* v : variables)
    if (v->name.find("ref_capa_material") != std::string::npos && v->tipo == "XML_STRING")
      ids.push_back(v->valor_a_texto());
  // The old variables go before capas is rebuilt, so regenerar_referencias does not add a second
  // set beside them.
  quitar_variables_con("ref_capa_material");
  capas.clear();
  for (const std::string& id : ids) {
    // Only material layers are layers; an id of anything else is dropped.
    auto* capa = dynamic_cast<XML_CAPAMATERIAL*>(registro ? registro->buscar_por_hash(id) : nullptr);
    if (capa) capas.push_back(capa);
  }
  regenerar_referencias();
}

// Writing the references back only needs the variables rebuilt from capas.
void XML_COMPOSICION_CERRAMIENTO::volcar_referencias() { regenerar_referencias(); }

// ---- XML_VIDRIO ------------------------------------------------------------------------

XML_VIDRIO::XML_VIDRIO() {
  tipo = "VIDRIO";
  DeclaraVariable(this, "GROUP", &GROUP, "XML_STRING", V | E, "Grupo");
  DeclaraVariable(this, "TYPE", &TYPE, "XML_STRING", V | E, "Tipo");
  DeclaraVariable(this, "SHADING-COEF", &SHADING_COEF, "XML_DOUBLE", V | E, "FactorSolar");
  DeclaraVariable(this, "GLASS-CONDUCTANCE", &GLASS_CONDUCTANCE, "XML_DOUBLE3", V | E, "U [W/m2K]");
  DeclaraVariable(this, "NAME_CALENER", &NAME_CALENER, "XML_STRING", E, "NombreCalener");
  DeclaraVariable(this, "LIBRARY", &LIBRARY, "XML_STRING", E | O, "Libreria", SI_NO);
  DeclaraVariable(this, "UTIL", &UTIL, "XML_STRING", E | O, "Util", SI_NO);
  DeclaraVariable(this, "CHANGE", &CHANGE, "XML_STRING", E | O, "Cambiable", SI_NO);
  DeclaraVariable(this, "usuario", &usuario, "XML_INT", E);
}

// As for layers, only a user's own glazing (usuario 1) has LIBRARY, UTIL and CHANGE forced.
void XML_VIDRIO::actualizar() {
  if (usuario != 1) return;
  LIBRARY = "NO";
  UTIL = "YES";
  CHANGE = "NO";
}

XML_BASE* XML_VIDRIO::clonar() const {
  auto* copia = new XML_VIDRIO();
  copiar_variables(copia);
  return copia;
}

// ---- XML_MARCO ---------------------------------------------------------------------------

XML_MARCO::XML_MARCO() {
  tipo = "MARCO";
  DeclaraVariable(this, "GROUP", &GROUP, "XML_STRING", V | E, "Grupo");
  DeclaraVariable(this, "FRAME-WIDTH", &FRAME_WIDTH, "XML_DOUBLE", V | E, "Espesor [m]");
  DeclaraVariable(this, "FRAME-CONDUCT", &FRAME_CONDUCT, "XML_DOUBLE3", V | E, "U [W/m2K]");
  DeclaraVariable(this, "FRAME-ABS", &FRAME_ABS, "XML_DOUBLE", V | E, "Absortividad");
  DeclaraVariable(this, "LIBRARY", &LIBRARY, "XML_STRING", E | O, "Libreria", SI_NO);
  DeclaraVariable(this, "SOURCE", &SOURCE, "XML_STRING", E, "Fuente");
  DeclaraVariable(this, "usuario", &usuario, "XML_INT", E);
}

// Only LIBRARY is reset for a user's frame, which otherwise keeps its default "YES".
void XML_MARCO::actualizar() {
  if (usuario == 1) LIBRARY = "NO";
}

XML_BASE* XML_MARCO::clonar() const {
  auto* copia = new XML_MARCO();
  copiar_variables(copia);
  return copia;
}

// ---- XML_COMPOSICION_HUECO ---------------------------------------------------------

XML_COMPOSICION_HUECO::XML_COMPOSICION_HUECO() {
  tipo = "COMPOSICION_HUECO";
  DeclaraVariable(this, "TYPE", &TYPE, "XML_INT", 0, "Tipo");
  DeclaraVariable(this, "GROUP", &GROUP, "XML_STRING", V | E, "Grupo");
  // Glazing and frame are references to other elements, and calcular_U and calcular_FS read them;
  // either may be null.
  DeclaraVariable(this, "VIDRIO", &VIDRIO, "XML_VIDRIO", V | E, "Vidrio");
  DeclaraVariable(this, "MARCO", &MARCO, "XML_MARCO", V | E, "Marco");
  DeclaraVariable(this, "PORCENTAGE", &PORCENTAGE, "XML_DOUBLE", V | E, "Porcentaje");
  DeclaraVariable(this, "INF-COEF", &INF_COEF, "XML_DOUBLE", E, "Infiltraciones");
  DeclaraVariable(this, "NAME_CALENER", &NAME_CALENER, "XML_STRING", 0, "NombreCalener");
  DeclaraVariable(this, "IMAGE", &IMAGE, "XML_STRING", 0, "Imagen");
  // The flags are 0 because actualizar overwrites TRANSMITANCIA and SHADING-COEF every time.
  DeclaraVariable(this, "TRANSMITANCIA", &TRANSMITANCIA, "XML_DOUBLE", 0, "U [W/m2K]");
  DeclaraVariable(this, "SHADING-COEF", &SHADING_COEF, "XML_DOUBLE", 0, "Factor Solar");
  // Each seasonal value has its own storage.
  DeclaraVariable(this, "SHADE-COEF-SUMMER", &SHADE_COEF_SUMMER, "XML_DOUBLE", 0, "SHADE-COEF-SUMMER");
  DeclaraVariable(this, "SHADE-COEF-WINTER", &SHADE_COEF_WINTER, "XML_DOUBLE", 0, "SHADE-COEF-WINTER");
  DeclaraVariable(this, "MARKER-SUMMER", &MARKER_SUMMER, "XML_DOUBLE", 0, "MARKER-SUMMER");
  DeclaraVariable(this, "MARKER-WINTER", &MARKER_WINTER, "XML_DOUBLE", 0, "MARKER-WINTER");
  DeclaraVariable(this, "LIBRARY", &LIBRARY, "XML_STRING", O, "Libreria", SI_NO);
  DeclaraVariable(this, "UTIL", &UTIL, "XML_STRING", O, "Util", SI_NO);
  DeclaraVariable(this, "ISDOOR", &ISDOOR, "XML_STRING", 0, "ISDOOR");
  DeclaraVariable(this, "DEFAULT", &DEFAULT, "XML_STRING", 0, "DEFAULT");
  DeclaraVariable(this, "usuario", &usuario, "XML_INT", E);
}

// Clamps before deriving, so the weights stay within 0-100: 120 becomes 100, and -5 becomes 0.
void XML_COMPOSICION_HUECO::actualizar() {
  if (PORCENTAGE > 100.0) PORCENTAGE = 100.0;
  // Written as !(>= 0) so that a NaN is also reset to 0.
  if (!(PORCENTAGE >= 0.0)) PORCENTAGE = 0.0;
  TRANSMITANCIA = calcular_U();
  SHADING_COEF = calcular_FS();
}

// Area-weighted by the frame share. For example, PORCENTAGE 10, glazing U 2.8 and frame U 5.7 give
// 0.9*2.8 + 0.1*5.7 = 3.09.
double XML_COMPOSICION_HUECO::calcular_U() const {
  const double ug = VIDRIO ? VIDRIO->GLASS_CONDUCTANCE : 0.0;
  const double uf = MARCO ? MARCO->FRAME_CONDUCT : 0.0;
  return (100.0 - PORCENTAGE) * ug * 0.01 + PORCENTAGE * uf * 0.01;
}

// Only the glazed share lets sun through: g 0.75 with a 10 % frame gives 0.675, and the frame adds
// nothing.
double XML_COMPOSICION_HUECO::calcular_FS() const {
  const double g = VIDRIO ? VIDRIO->SHADING_COEF : 0.0;
  return (100.0 - PORCENTAGE) * g * 0.01;
}

XML_BASE* XML_COMPOSICION_HUECO::clonar() const {
  auto* copia = new XML_COMPOSICION_HUECO();
  copiar_variables(copia);
  return copia;
}

// ---- Catalogue look-ups ------------------------------------------------------------

bool ConvieneASuperficie(const std::string& s, const std::string& t) {
  // A surface with no subtipo accepts every element.
  if (s.empty()) return true;
  // For example, a "Muro_Exterior" surface takes only elements whose subtipo contains "Vertical",
  // and any other surface takes only the rest.
  const bool vertical = t.find("Vertical") != std::string::npos;
  return s.find("Muro_") != std::string::npos ? vertical : !vertical;
}

// The tag strings match the tipo each constructor sets, and each maker returns a new element with
// its defaults.
void registrar_catalogo() {
  registrar_etiqueta("CAPA_MATERIAL", []() -> XML_BASE* { return new XML_CAPAMATERIAL(); });
  registrar_etiqueta("COMPOSICION_CERRAMIENTO",
                     []() -> XML_BASE* { return new XML_COMPOSICION_CERRAMIENTO(); });
  registrar_etiqueta("VIDRIO", []() -> XML_BASE* { return new XML_VIDRIO(); });
  registrar_etiqueta("MARCO", []() -> XML_BASE* { return new XML_MARCO(); });
  registrar_etiqueta("COMPOSICION_HUECO", []() -> XML_BASE* { return new XML_COMPOSICION_HUECO(); });
}
