/*
 * Builds the seismic data objects of the project: general building data, the deficiency checklist,
 * one soil stratum and the ground profile that lists the strata. Each constructor sets the
 * object's tag and declares its fields as named variables through DeclaraVariable. The actualizar
 * methods change only which variables are shown, or leave that to ValoresSegunDefinicion. Each
 * clonar builds a fresh object before copying variables into it. The ground profile turns stratum
 * ids read from a file into entries of its list in enlazar_referencias, and writes them back as
 * numbered variables in volcar_referencias. registrar_sismo_datos ties each tag to a factory that
 * creates the matching object.
 */
#include "XML_SISMO_DATOS.h"

#include "Utiles.h"
#include "XML_DECLARA_VBLE.h"
#include "XML_FABRICA.h"
#include "XML_REFERENCIAS_NUMERADAS.h"

namespace {
// VE marks a variable as visible and editable. VEO adds VBLE_OPCIONES and is used only for the
// text variables that are declared with a trailing number.
constexpr int VE = VBLE_VISIBLE | VBLE_EDITABLE;
constexpr int VEO = VBLE_VISIBLE | VBLE_EDITABLE | VBLE_OPCIONES;

// Key prefix of the numbered stratum variables (ref_estrato0, ref_estrato1, ...), and the type
// code that those reference variables carry.
const std::string REF_ESTRATO = "ref_estrato";
const std::string TIPO_ESTRATO = "SISMO_ESTRATO";

// The base variable `name` of the seismic data is saved but neither shown nor edited.
void OcultaNombre(XML_BASE* e) {
  // Setting the flags to 0 leaves the value itself untouched. If no variable is keyed name, the
  // call does nothing.
  if (XML_VBLE* v = e->buscar_variable("name", 0)) v->flags = 0;
}
}  // namespace

// ---- XML_SISMO_DATOSGENERALES ------------------------------------------------------

XML_SISMO_DATOSGENERALES::XML_SISMO_DATOSGENERALES() {
  tipo = "SISMO_DATOS_GENERALES";
  // This runs in the constructor body, after the XML_BASE constructor, so the base's name variable
  // already exists when it is looked up.
  OcultaNombre(this);
  DeclaraVariable(this, "orig_esp_cap", &orig_esp_cap, "XML_STRING", VEO, "orig_esp_cap", 5);
  // Labels with accented letters go through Utf8AAnsi. Plain ASCII labels are passed as they are.
  DeclaraVariable(this, "prof_cimen_m", &prof_cimen_m, "XML_DOUBLE", VE, Utf8AAnsi("Prof cimentación [m]"));
  DeclaraVariable(this, "long_fachada_libre_m", &long_fachada_libre_m, "XML_DOUBLE", VE,
                  "Longitud fachada libre");
  DeclaraVariable(this, "posicion_manzana_riskue", &posicion_manzana_riskue, "XML_STRING", VEO,
                  Utf8AAnsi("Posición manzana riskue"), 6);
  DeclaraVariable(this, "dif_alt_edif_izq", &dif_alt_edif_izq, "XML_STRING", VEO, "Dif. altura izquierda", 7);
  DeclaraVariable(this, "dif_alt_edif_der", &dif_alt_edif_der, "XML_STRING", VEO, "Dif. altura derecha", 7);
  DeclaraVariable(this, "normativa", &normativa, "XML_STRING", VEO, "Normativa", 8);
  DeclaraVariable(this, "norm_japonesa", &norm_japonesa, "XML_STRING", VEO, "Norm. Japonesa", 9);
  DeclaraVariable(this, "estado_conservacion_riskue", &estado_conservacion_riskue, "XML_STRING", VEO,
                  Utf8AAnsi("Estado conservación"), 10);
  DeclaraVariable(this, "categoria_edificio", &categoria_edificio, "XML_STRING", VEO,
                  Utf8AAnsi("Categoría edificio"), 11);
  DeclaraVariable(this, "tipo_estructural", &tipo_estructural, "XML_STRING", VEO, "Tipo estructural", 27);
  DeclaraVariable(this, "anyo_contruccion", &anyo_contruccion, "XML_INT", VE,
                  Utf8AAnsi("Año de contrucción"));
  DeclaraVariable(this, "aceleracion_basica", &aceleracion_basica, "XML_DOUBLE", VE,
                  Utf8AAnsi("Aceleración básica"));
  // The two unit variables are visible but not editable.
  DeclaraVariable(this, "longitud_und", &longitud_und, "XML_STRING", VBLE_VISIBLE, "longitud_und");
  DeclaraVariable(this, "longitud_precision", &longitud_precision, "XML_STRING", VBLE_VISIBLE,
                  "longitud_precision");
  // The eight capacity values are always declared. Whether each one appears is decided only in
  // actualizar, from orig_esp_cap.
  DeclaraVariable(this, "PCSd", &PCSd, "XML_DOUBLE", VE, "PCSd");
  DeclaraVariable(this, "PCSa", &PCSa, "XML_DOUBLE", VE, "PCSa");
  DeclaraVariable(this, "PCUSd", &PCUSd, "XML_DOUBLE", VE, "PCUSd");
  DeclaraVariable(this, "PCUSa", &PCUSa, "XML_DOUBLE", VE, "PCUSa");
  DeclaraVariable(this, "Sd1", &Sd1, "XML_DOUBLE", VE, "Sd1");
  DeclaraVariable(this, "Sd2", &Sd2, "XML_DOUBLE", VE, "Sd2");
  DeclaraVariable(this, "Sd3", &Sd3, "XML_DOUBLE", VE, "Sd3");
  DeclaraVariable(this, "Sd4", &Sd4, "XML_DOUBLE", VE, "Sd4");
}

void XML_SISMO_DATOSGENERALES::actualizar() {
  // Capacity values: "auto" hides all eight, "usuarcap" the four spectral
  // displacements only, anything else shows them all.
  const bool automaticas = orig_esp_cap == "auto";
  const bool solo_curva = orig_esp_cap == "usuarcap";
  for (const char* k : {"PCSd", "PCSa", "PCUSd", "PCUSa"}) MuestraVariable(this, k, !automaticas);
  for (const char* k : {"Sd1", "Sd2", "Sd3", "Sd4"}) MuestraVariable(this, k, !automaticas && !solo_curva);
  // For example, normativa "global" (the default) shows norm_japonesa. Any other code hides it,
  // but its value is kept and saved.
  MuestraVariable(this, "norm_japonesa", normativa == "global" || normativa == "SDCB_(JP)");
  // find matches anywhere in the text, so any type containing "mamp_" shows the facade length. The
  // default "ha_port_pil_vig" hides it.
  MuestraVariable(this, "long_fachada_libre_m", tipo_estructural.find("mamp_") != std::string::npos);
}

XML_BASE* XML_SISMO_DATOSGENERALES::clonar() const {
  // The copy is built by the constructor, so it already has the same tag and declared variables
  // before copiar_variables is applied.
  auto* copia = new XML_SISMO_DATOSGENERALES();
  copiar_variables(copia);
  return copia;
}

// ---- XML_SISMO_DEFICIENCIAS --------------------------------------------------------

XML_SISMO_DEFICIENCIAS::XML_SISMO_DEFICIENCIAS() {
  tipo = "SISMO_DEFICIENCIAS";
  OcultaNombre(this);
  // One row per deficiency: its key, its field and its number. The key also serves as the label.
  const struct {
    const char* clave;
    std::string* valor;
    int lista;
  } deficiencias[] = {
      {"golpeteo_edificios", &golpeteo_edificios, 12},
      {"piso_blando", &piso_blando, 13},
      {"columna_corta", &columna_corta, 28},
      {"planta_irregular", &planta_irregular, 13},
      {"ductilidad_union", &ductilidad_union, 15},
      {"anclaje_armada_chimenea", &anclaje_armada_chimenea, 14},
      {"anclaje_arriostrado_parapeto", &anclaje_arriostrado_parapeto, 14},
      {"anclaje_revestimiento_pesado_fachada", &anclaje_revestimiento_pesado_fachada, 14},
      {"anclaje_gran_acristalamiento", &anclaje_gran_acristalamiento, 14},
      {"anclaje_marquesina", &anclaje_marquesina, 14},
      {"estado_muro_mamposteria", &estado_muro_mamposteria, 16},
      {"estado_muros_ha", &estado_muros_ha, 17},
      {"estado_elementos_acero", &estado_elementos_acero, 19},
      {"estado_elementos_ha", &estado_elementos_ha, 18},
      {"estado_elementos_madera", &estado_elementos_madera, 20},
      {"atado_cimentacion", &atado_cimentacion, 21},
      {"riesgo_ladera", &riesgo_ladera, 13},
      {"aperturas_muros_mamposteria", &aperturas_muros_mamposteria, 22},
      {"enlace_forjado_muro_mamposteria", &enlace_forjado_muro_mamposteria, 14},
  };
  // All nineteen are declared the same way, with VEO and their key as label. Adding a deficiency
  // needs only a field and a row.
  for (const auto& d : deficiencias)
    DeclaraVariable(this, d.clave, d.valor, "XML_STRING", VEO, d.clave, d.lista);
}

XML_BASE* XML_SISMO_DEFICIENCIAS::clonar() const {
  auto* copia = new XML_SISMO_DEFICIENCIAS();
  copiar_variables(copia);
  return copia;
}

// ---- XML_SISMO_ESTRATO -------------------------------------------------------------

XML_SISMO_ESTRATO::XML_SISMO_ESTRATO() {
  tipo = "SISMO_ESTRATO";
  // tipo_definicion is declared with an empty label.
  DeclaraVariable(this, "tipo_definicion", &tipo_definicion, "XML_STRING", VEO, {}, 29);
  DeclaraVariable(this, "espesor", &espesor, "XML_DOUBLE", VE, "espesor");
  // DeclaraVariable returns the variable, which gets "Tipo" as an extra label.
  DeclaraVariable(this, "tipoestrato", &tipoestrato, "XML_STRING", VEO, "Tipo de estrato", 26)
      ->etiquetas.push_back("Tipo");
  DeclaraVariable(this, "pesoespap_kN_m3", &pesoespap_kN_m3, "XML_DOUBLE", VE, "pesoespap_kN_m3");
  DeclaraVariable(this, "vs_m_s", &vs_m_s, "XML_DOUBLE", VE, "vs_m_s");
  DeclaraVariable(this, "nspt", &nspt, "XML_DOUBLE", VE, "nspt");
  DeclaraVariable(this, "cu_kN_m2", &cu_kN_m2, "XML_DOUBLE", VE, "cu_kN_m2");
  DeclaraVariable(this, "amortiguacion_x100", &amortiguacion_x100, "XML_DOUBLE", VE, "amortiguacion_x100");
}

void XML_SISMO_ESTRATO::actualizar() {
  // Only the five soil properties are handed over, by key and address, to be set according to
  // tipo_definicion. espesor and tipoestrato are not in the list, so they stay shown and keep
  // their values under any definition.
  ValoresSegunDefinicion(this, tipo_definicion,
                         {{"pesoespap_kN_m3", &pesoespap_kN_m3},
                          {"vs_m_s", &vs_m_s},
                          {"nspt", &nspt},
                          {"cu_kN_m2", &cu_kN_m2},
                          {"amortiguacion_x100", &amortiguacion_x100}});
}

XML_BASE* XML_SISMO_ESTRATO::clonar() const {
  auto* copia = new XML_SISMO_ESTRATO();
  copiar_variables(copia);
  return copia;
}

// ---- XML_SISMO_ESTRATOS ------------------------------------------------------------

XML_SISMO_ESTRATOS::XML_SISMO_ESTRATOS() { tipo = "SISMO_TERRENO"; }

XML_BASE* XML_SISMO_ESTRATOS::clonar() const {
  auto* copia = new XML_SISMO_ESTRATOS();
  copiar_variables(copia);
  // This runs after copiar_variables and on copia->estratos, so the copy's numbered ref_estrato
  // variables belong to the copy's own list rather than to this one's.
  ReenlazaNumeradas(copia, REF_ESTRATO, copia->estratos);
  return copia;
}

void XML_SISMO_ESTRATOS::enlazar_referencias(XML_GESTOR* registro) {
  // The first lambda picks which read text variables may be stratum references. The second
  // receives each resolved target and accepts it only if it is a stratum.
  EnlazaTextosLeidos(
      this, registro, [](const std::string& clave) { return clave.find(REF_ESTRATO) != std::string::npos; },
      [this](const std::string&, XML_BASE* destino) {
        auto* e = dynamic_cast<XML_SISMO_ESTRATO*>(destino);
        if (e) AgregaNumerada(this, estratos, e, REF_ESTRATO, TIPO_ESTRATO, VE);
        // Returning false for a target that is not a stratum leaves its variable as it was read.
        return e != nullptr;
      });
  // Numbering runs once, after every entry was added, so the keys come out as ref_estrato0,
  // ref_estrato1, ... with no gaps.
  NumeraReferencias(this, REF_ESTRATO);
}

void XML_SISMO_ESTRATOS::volcar_referencias() {
  VuelcaNumeradas(this, REF_ESTRATO, estratos, TIPO_ESTRATO, VE);
}

void registrar_sismo_datos() {
  registrar_etiqueta("SISMO_DATOS_GENERALES", []() -> XML_BASE* { return new XML_SISMO_DATOSGENERALES(); });
  registrar_etiqueta("SISMO_DEFICIENCIAS", []() -> XML_BASE* { return new XML_SISMO_DEFICIENCIAS(); });
  registrar_etiqueta("SISMO_ESTRATO", []() -> XML_BASE* { return new XML_SISMO_ESTRATO(); });
  // The ground profile is created from the tag SISMO_TERRENO, not from its class name.
  registrar_etiqueta("SISMO_TERRENO", []() -> XML_BASE* { return new XML_SISMO_ESTRATOS(); });
}
