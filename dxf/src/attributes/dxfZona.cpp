// Field table of the zone item, in written order.
#include "dxf/attributes/dxfZona.h"

#include "dxfXRecordCampos.inl"

// Each entry ties a keyword to a member pointer of dxfCamposZona. dxfReal, dxfDoble or dxfTexto
// chooses how that member is handled, and only DNIPost, DNIZonaPost and Identificador pass the
// extra false argument.
std::span<const dxfCampo<dxfCamposZona>> dxfCamposZona::campos() {
  using Cs = dxfCamposZona;
  // static constexpr gives one table shared by all calls, so the returned span never refers to a
  // destroyed array.
  static constexpr dxfCampo<Cs> tabla[] = {
      dxfReal("Numero", &Cs::Numero),
      dxfReal("CoefSeg", &Cs::CoefSeg),
      dxfReal("CoefInst", &Cs::CoefInst),
      dxfReal("FSOcupantesZ", &Cs::FSOcupantesZ),
      dxfReal("FSLucesZ", &Cs::FSLucesZ),
      dxfReal("FSOCZ", &Cs::FSOCZ),
      dxfReal("TimpCalefZ", &Cs::TimpCalefZ),
      dxfReal("TimpRefriZ", &Cs::TimpRefriZ),
      dxfReal("Niguales", &Cs::Niguales),
      dxfReal("DNIPost", &Cs::DNIPost, false),
      dxfReal("DNIZonaPost", &Cs::DNIZonaPost, false),
      dxfDoble("Totroequipo", &Cs::Totroequipo),
      dxfDoble("Wotroequipo", &Cs::Wotroequipo),
      dxfDoble("TotroequipoInv", &Cs::TotroequipoInv),
      dxfDoble("WotroequipoInv", &Cs::WotroequipoInv),
      dxfTexto("Nombre", &Cs::Nombre),
      dxfTexto("BOOcupantesZ", &Cs::BOOcupantesZ),
      dxfTexto("BOLucesZ", &Cs::BOLucesZ),
      dxfTexto("BOOCZ", &Cs::BOOCZ),
      dxfTexto("DistriOcupantes", &Cs::DistriOcupantes),
      dxfTexto("DistriLuces", &Cs::DistriLuces),
      dxfTexto("DistriOC", &Cs::DistriOC),
      dxfTexto("TipoVentilacion", &Cs::TipoVentilacion),
      dxfTexto("ControlVentilacion", &Cs::ControlVentilacion),
      dxfTexto("TipoRecuperador", &Cs::TipoRecuperador),
      dxfTexto("EfiRecuperador", &Cs::EfiRecuperador),
      dxfTexto("ExtVent", &Cs::ExtVent),
      dxfTexto("EfiHumectador", &Cs::EfiHumectador),
      dxfTexto("Identificador", &Cs::Identificador, false),
  };
  // The span covers all 29 entries.
  return tabla;
}
// Explicitly instantiates the generic code from dxfXRecordCampos.inl for the zone, so it is
// emitted in this translation unit.
template class dxfXRecordCampos<dxfZona, dxfCamposZona>;
