/*
 * Builds the HVAC system and equipment elements. Both show their subtipo, and the equipment adds
 * two variables naming its system and its space, each bound to a pointer field.
 */
#include "XML_EPLUS.h"

#include "Utiles.h"
#include "XML_DECLARA_VBLE.h"
#include "XML_FABRICA.h"
#include "XML_PLANTA_LOCAL.h"

namespace {
constexpr int VEP = VBLE_VISIBLE | VBLE_EDITABLE | VBLE_SOLO_EPLUS;

// Both classes show their kind: subtipo keeps VBLE_EDITABLE and becomes visible.
void MuestraSubtipo(XML_BASE* e) {
  // The OR keeps the base flags, so subtipo stays editable; nothing happens without the variable.
  if (XML_VBLE* v = e->buscar_variable("subtipo", 0)) v->flags |= VBLE_VISIBLE;
}
}  // namespace

XML_EPLUS_SISTEMA::XML_EPLUS_SISTEMA() {
  tipo = "EPLUS_SISTEMA";
  MuestraSubtipo(this);
}

XML_BASE* XML_EPLUS_SISTEMA::clonar() const {
  auto* copia = new XML_EPLUS_SISTEMA();
  copiar_variables(copia);
  return copia;
}

XML_EPLUS_EQUIPO::XML_EPLUS_EQUIPO() {
  tipo = "EPLUS_EQUIPO";
  MuestraSubtipo(this);
  DeclaraVariable(this, "sistema", &sistema, "EPLUS_SISTEMA", VEP, Utf8AAnsi("Sistema climatización"));
  DeclaraVariable(this, "local", &local, "LOCAL", VEP, "Local");
}

XML_BASE* XML_EPLUS_EQUIPO::clonar() const {
  auto* copia = new XML_EPLUS_EQUIPO();
  copiar_variables(copia);
  return copia;
}

void registrar_eplus() {
  // Registered without a descriptive maker.
  registrar_etiqueta("EPLUS_SISTEMA", []() -> XML_BASE* { return new XML_EPLUS_SISTEMA(); });
  registrar_etiqueta("EPLUS_EQUIPO", []() -> XML_BASE* { return new XML_EPLUS_EQUIPO(); });
}
