// Tables of the space attributes, in written order.
#include "dxf/attributes/dxfEspacios.h"

#include "dxfAtributoCampos.inl"

// The space tables follow the same pattern as the wall ones: a static constexpr array whose order
// is the written order, returned as a span sized by the compiler. dxfLocal's table is by far the
// longest, running from Numero and Nombre to longPTHuecoVentana, so an entry added anywhere but
// the end shifts every field written after it.
std::span<const dxfCampo<dxfCamposLocal>> dxfCamposLocal::campos() {
  using C = dxfCamposLocal;
  // Here DNIPost is unflagged while DNIPlanta, DNIZonaPost and Identificador pass false, whereas
  // every wall and opening table flags DNIPost false; the key is also spelled Identificador with a
  // capital, unlike the lowercase identificador of the wall tables.
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfTexto("Nombre", &C::Nombre),
      dxfReal("CoefSeg", &C::CoefSeg),
      dxfReal("CoefInst", &C::CoefInst),
      dxfTexto("DistriOcupantes", &C::DistriOcupantes),
      dxfTexto("DistriLuces", &C::DistriLuces),
      dxfTexto("DistriOC", &C::DistriOC),
      dxfTexto("TipoVentilacion", &C::TipoVentilacion),
      dxfTexto("ControlVentilacion", &C::ControlVentilacion),
      dxfTexto("TipoRecuperador", &C::TipoRecuperador),
      dxfTexto("EfiRecuperador", &C::EfiRecuperador),
      dxfTexto("ExtVent", &C::ExtVent),
      dxfReal("TVL", &C::TVL),
      dxfReal("HVL", &C::HVL),
      dxfReal("TIL", &C::TIL),
      dxfReal("HIL", &C::HIL),
      dxfReal("AltoL", &C::AltoL),
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("LargoL", &C::LargoL),
      dxfReal("SuperficieL", &C::SuperficieL),
      dxfReal("VM3HM2L", &C::VM3HM2L),
      dxfTexto("VM3HPERL", &C::VM3HPERL),
      dxfReal("VRENVHL", &C::VRENVHL),
      dxfReal("VM3HL", &C::VM3HL),
      dxfReal("IM3HM2L", &C::IM3HM2L),
      dxfReal("IRENVHL", &C::IRENVHL),
      dxfReal("IM3HL", &C::IM3HL),
      dxfTexto("TipoMueblesL", &C::TipoMueblesL),
      dxfReal("CantidadMuebles", &C::CantidadMuebles),
      dxfTexto("AcabadoSueloL", &C::AcabadoSueloL),
      dxfTexto("LocalClimatizadoL", &C::LocalClimatizadoL),
      dxfReal("ActividadOcupantesL", &C::ActividadOcupantesL),
      dxfTexto("M2NPVL", &C::M2NPVL),
      dxfReal("NPVL", &C::NPVL),
      dxfTexto("M2NPIL", &C::M2NPIL),
      dxfReal("NPIL", &C::NPIL),
      dxfReal("WM2VIncL", &C::WM2VIncL),
      dxfReal("WVIncL", &C::WVIncL),
      dxfReal("WM2IIncL", &C::WM2IIncL),
      dxfReal("WIIncL", &C::WIIncL),
      dxfReal("WM2VFconL", &C::WM2VFconL),
      dxfReal("WVFconL", &C::WVFconL),
      dxfReal("WM2IFconL", &C::WM2IFconL),
      dxfReal("WIFconL", &C::WIFconL),
      dxfReal("WM2VFsinL", &C::WM2VFsinL),
      dxfReal("WVFsinL", &C::WVFsinL),
      dxfReal("WM2IFsinL", &C::WM2IFsinL),
      dxfReal("WIFsinL", &C::WIFsinL),
      dxfReal("WM2VOCSL", &C::WM2VOCSL),
      dxfReal("WVOCSL", &C::WVOCSL),
      dxfReal("WM2IOCSL", &C::WM2IOCSL),
      dxfReal("WIOCSL", &C::WIOCSL),
      dxfReal("WM2VOCLL", &C::WM2VOCLL),
      dxfReal("WVOCLL", &C::WVOCLL),
      dxfReal("WM2IOCLL", &C::WM2IOCLL),
      dxfReal("WIOCLL", &C::WIOCLL),
      dxfTexto("DemandaUso", &C::DemandaUso),
      dxfTexto("DemandaControl", &C::DemandaControl),
      dxfReal("DNIZona", &C::DNIZona),
      dxfReal("DNIPlanta", &C::DNIPlanta, false),
      dxfReal("TVent", &C::TVent),
      dxfReal("TInf", &C::TInf),
      dxfReal("TperV", &C::TperV),
      dxfReal("TperI", &C::TperI),
      dxfReal("TIncV", &C::TIncV),
      dxfReal("TIncI", &C::TIncI),
      dxfReal("TFCV", &C::TFCV),
      dxfReal("TFCI", &C::TFCI),
      dxfReal("TFSV", &C::TFSV),
      dxfReal("TFSI", &C::TFSI),
      dxfReal("TMSV", &C::TMSV),
      dxfReal("TMSI", &C::TMSI),
      dxfReal("TMLV", &C::TMLV),
      dxfReal("TMLI", &C::TMLI),
      dxfReal("DatoSuperficie", &C::DatoSuperficie),
      dxfReal("Niguales", &C::Niguales),
      dxfTexto("Identificador", &C::Identificador, false),
      dxfReal("DNIPost", &C::DNIPost),
      dxfReal("DNIZonaPost", &C::DNIZonaPost, false),
      dxfReal("NPilares", &C::NPilares),
      dxfTexto("DemandaCTE", &C::DemandaCTE),
      dxfTexto("Higrometria", &C::Higrometria),
      dxfTexto("PorCapa", &C::PorCapa),
      dxfReal("longPTForjadoFachada", &C::longPTForjadoFachada),
      dxfReal("longPTCubiertaFachada", &C::longPTCubiertaFachada),
      dxfReal("longPTSueloEFachada", &C::longPTSueloEFachada),
      dxfReal("longPTSoleraPE", &C::longPTSoleraPE),
      dxfReal("longPTEsquinaSaliente", &C::longPTEsquinaSaliente),
      dxfReal("longPTEsquinaEntrante", &C::longPTEsquinaEntrante),
      dxfReal("longPTPilar", &C::longPTPilar),
      dxfReal("longPTHuecoVentana", &C::longPTHuecoVentana),
  };
  return tabla;
}
// Instantiated in this file like the wall tables, so dxfLocal's dxfAtributoCampos members are
// compiled from the included .inl.
template class dxfAtributoCampos<dxfLocal, dxfCamposLocal>;

// Terreno, VacioSanitario and Vecino all start with Numero, Nombre, Identificador and DNIPost and
// end with DNIPlanta and DNIZonaPost, with the same flags as dxfLocal; PROFUNDIDAD is the only
// field of its own here.
std::span<const dxfCampo<dxfCamposTerreno>> dxfCamposTerreno::campos() {
  using C = dxfCamposTerreno;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfTexto("Nombre", &C::Nombre),
      dxfTexto("Identificador", &C::Identificador, false),
      dxfReal("DNIPost", &C::DNIPost),
      dxfReal("PROFUNDIDAD", &C::PROFUNDIDAD),
      dxfReal("DNIPlanta", &C::DNIPlanta, false),
      dxfReal("DNIZonaPost", &C::DNIZonaPost, false),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfTerreno, dxfCamposTerreno>;

// Eh and Ez sit between DNIPost and DNIPlanta, so they are written in that slot.
std::span<const dxfCampo<dxfCamposVacioSanitario>> dxfCamposVacioSanitario::campos() {
  using C = dxfCamposVacioSanitario;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfTexto("Nombre", &C::Nombre),
      dxfTexto("Identificador", &C::Identificador, false),
      dxfReal("DNIPost", &C::DNIPost),
      dxfReal("Eh", &C::Eh),
      dxfReal("Ez", &C::Ez),
      dxfReal("DNIPlanta", &C::DNIPlanta, false),
      dxfReal("DNIZonaPost", &C::DNIZonaPost, false),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfVacioSanitario, dxfCamposVacioSanitario>;

// 13 entries; its own texts and reals go between DNIPost and the trailing DNIPlanta and
// DNIZonaPost.
std::span<const dxfCampo<dxfCamposVecino>> dxfCamposVecino::campos() {
  using C = dxfCamposVecino;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfTexto("Nombre", &C::Nombre),
      dxfTexto("Identificador", &C::Identificador, false),
      dxfReal("DNIPost", &C::DNIPost),
      dxfTexto("TipoLocal", &C::TipoLocal),
      dxfTexto("DatosLocal", &C::DatosLocal),
      dxfTexto("NivelEstanqueidad", &C::NivelEstanqueidad),
      dxfReal("TVLVEC", &C::TVLVEC),
      dxfReal("TILVEC", &C::TILVEC),
      dxfTexto("AislaVecino", &C::AislaVecino),
      dxfReal("AREAVEC", &C::AREAVEC),
      dxfReal("DNIPlanta", &C::DNIPlanta, false),
      dxfReal("DNIZonaPost", &C::DNIZonaPost, false),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfVecino, dxfCamposVecino>;
