/*
 * Defines storeys (level and height) and spaces (area, volume, references to a storey, a polygon,
 * zones and schedule distributions, and internal load ratios), each field bound to a declared
 * variable. actualizar derives a space's area and volume from its polygon and storey, and relabels
 * the ventilation value by tipo_vent. Display labels are converted from UTF-8 to Windows-1252 once
 * and reused. registrar_planta_local ties the four tags to factories.
 */
#include "XML_PLANTA_LOCAL.h"

#include "Utiles.h"
#include "XML_DECLARA_VBLE.h"
#include "XML_FABRICA.h"
#include "XML_GEOMETRIA.h"
#include "XML_HORARIOS.h"

namespace {
constexpr int VE = VBLE_VISIBLE | VBLE_EDITABLE;
// VEP adds VBLE_SOLO_EPLUS to visible and editable; the schedule and internal-load variables of a
// space use it.
constexpr int VEP = VBLE_VISIBLE | VBLE_EDITABLE | VBLE_SOLO_EPLUS;

// Labels are held in Windows-1252 like every text in memory.
const std::string& L_VENT_PERSONA() {
  // A function-local static is converted on the first call only, and C++ makes that first
  // initialization thread-safe.
  static const std::string t = Utf8AAnsi("Ventilación [l/s_pers]");
  return t;
}
const std::string& L_VENT_RENH() {
  static const std::string t = Utf8AAnsi("Ventilación [ren/hora]");
  return t;
}
const std::string& L_VENT_CAUDAL() {
  static const std::string t = Utf8AAnsi("Ventilación [l/s]");
  return t;
}

}  // namespace

XML_PLANTA::XML_PLANTA(VARIABLES como) : XML_BASE(como) {
  tipo = "PLANTA";
  DeclaraVariable(this, "cota", &cota, "XML_DOUBLE", VBLE_VISIBLE, "Cota [m]");
  DeclaraVariable(this, "altura", &altura, "XML_DOUBLE", VBLE_VISIBLE, "Altura [m]");
}

XML_BASE* XML_PLANTA::clonar() const {
  auto* copia = new XML_PLANTA();
  copiar_variables(copia);
  return copia;
}

XML_LOCAL::XML_LOCAL(VARIABLES como) : XML_BASE(como) {
  // Display texts converted once, not for every element made.
  static const std::string termocal = Utf8AAnsi("Distribución Termostato Cal [ºC]"),
                           termoref = Utf8AAnsi("Distribución Termostato Ref [ºC]"),
                           ocupantes = Utf8AAnsi("Distribución ocupantes"),
                           iluminacion = Utf8AAnsi("Ratio iluminación [W/m2]"),
                           distri_iluminacion = Utf8AAnsi("Distribución iluminación"),
                           equipos = Utf8AAnsi("Distribución equipos"),
                           ventilacion = Utf8AAnsi("Tipo ventilación"),
                           distri_ventilacion = Utf8AAnsi("Distribución ventilación");
  tipo = "LOCAL";
  DeclaraVariable(this, "TipoAcondicionado", &TipoAcondicionado, "XML_STRING", VE | VBLE_OPCIONES,
                  "Acondicionamiento", 3);
  DeclaraVariable(this, "Superficie", &Superficie, "XML_DOUBLE", VBLE_VISIBLE, "Superficie [m2]");
  DeclaraVariable(this, "Volumen", &Volumen, "XML_DOUBLE", VBLE_VISIBLE, "Volumen [m3]");
  // The storey, polygon and zone references are declared with flags 0, unlike the editable fields;
  // actualizar needs both storey and polygon to derive area and volume.
  DeclaraVariable(this, "planta", &planta, "PLANTA", 0, "Planta");
  DeclaraVariable(this, "poligono", &poligono, "POLYGON", 0);
  DeclaraVariable(this, "distri_termocal", &distri_termocal, "DISTRIBUCION", VEP, termocal);
  DeclaraVariable(this, "distri_termoref", &distri_termoref, "DISTRIBUCION", VEP, termoref);
  DeclaraVariable(this, "m2_per", &m2_per, "XML_DOUBLE", VEP, "Ratio personas [m2/per]");
  DeclaraVariable(this, "w_per", &w_per, "XML_DOUBLE", VEP, "Actividad[W/persona]");
  DeclaraVariable(this, "distri_ocu", &distri_ocu, "DISTRIBUCION", VEP, ocupantes);
  DeclaraVariable(this, "ilu_wm2", &ilu_wm2, "XML_DOUBLE", VEP, iluminacion);
  DeclaraVariable(this, "distri_ilu", &distri_ilu, "DISTRIBUCION", VEP, distri_iluminacion);
  DeclaraVariable(this, "equ_sen_wm2", &equ_sen_wm2, "XML_DOUBLE", VEP, "Ratio equipos sensible [W/m2]");
  DeclaraVariable(this, "equ_lat_wm2", &equ_lat_wm2, "XML_DOUBLE", VEP, "Ratio equipos latente [W/m2]");
  DeclaraVariable(this, "distri_equ", &distri_equ, "DISTRIBUCION", VEP, equipos);
  DeclaraVariable(this, "tipo_vent", &tipo_vent, "XML_STRING", VEP | VBLE_OPCIONES, ventilacion, 36);
  // The declared label is the per-person one; actualizar swaps it to match tipo_vent.
  DeclaraVariable(this, "vent_renh", &vent_renh, "XML_DOUBLE", VEP, L_VENT_PERSONA());
  DeclaraVariable(this, "distri_ven", &distri_ven, "DISTRIBUCION", VEP, distri_ventilacion);
  DeclaraVariable(this, "zona_demanda", &zona_demanda, "ZONA_DEMANDA", 0);
  DeclaraVariable(this, "zona_ventilacion", &zona_ventilacion, "ZONA_VENTILACION", 0);
}

void XML_LOCAL::actualizar() {
  // Without a polygon or a storey, Superficie and Volumen keep their last values. Example: a 20 m2
  // polygon on a storey 3 m high gives Volumen = 60 m3.
  if (poligono && planta) {
    Superficie = poligono->area();
    Volumen = Superficie * planta->altura;
  }
  // Static so the key is built once, not on each update.
  static const std::string clave_renh("vent_renh");
  // por_persona picks l/s_pers, ren_hora picks ren/hora, and any other value, an empty one
  // included, picks l/s.
  const std::string& etiqueta = tipo_vent == "por_persona" ? L_VENT_PERSONA()
                                : tipo_vent == "ren_hora"  ? L_VENT_RENH()
                                                           : L_VENT_CAUDAL();
  // Only the label at position 1 of vent_renh changes, so the unit text shown follows tipo_vent
  // while the stored value stays the same.
  cambiar_etiqueta(clave_renh, 1, etiqueta);
}

XML_BASE* XML_LOCAL::clonar() const {
  auto* copia = new XML_LOCAL();
  copiar_variables(copia);
  return copia;
}

// Does nothing: every variable stays bound to the member the constructor gave it.
void XML_LOCAL::enlazar_referencias(XML_GESTOR*) {}

// Each clonar makes a default element of the same class and copies the variables onto it.
XML_BASE* XML_ZONA_VENTILACION::clonar() const {
  auto* copia = new XML_ZONA_VENTILACION();
  copiar_variables(copia);
  return copia;
}

XML_BASE* XML_ZONA_DEMANDA::clonar() const {
  auto* copia = new XML_ZONA_DEMANDA();
  copiar_variables(copia);
  return copia;
}

void registrar_planta_local() {
  registrar_etiqueta("ZONA_VENTILACION", []() -> XML_BASE* { return new XML_ZONA_VENTILACION(); });
  registrar_etiqueta("ZONA_DEMANDA", []() -> XML_BASE* { return new XML_ZONA_DEMANDA(); });
  // PLANTA and LOCAL get their class's Crea and CreaDescrito instantiations; the zone tags get
  // plain lambdas that make a new element.
  registrar_etiqueta("PLANTA", Crea<XML_PLANTA>, CreaDescrito<XML_PLANTA>);
  registrar_etiqueta("LOCAL", Crea<XML_LOCAL>, CreaDescrito<XML_LOCAL>);
}
