// Tables of the wall and opening attributes, in written order.
#include "dxf/attributes/dxfCerramientos.h"

#include "dxfAtributoCampos.inl"

// Each campos() returns a span over a function-local static constexpr array, built at compile time
// and alive for the whole program, so the span never dangles. The array order is the written
// order, so moving an entry changes the output; dxfReal and dxfTexto choose the field kind and
// pair a name with the member it fills. ME has 14 entries and is, with TE, one of only two tables
// here carrying AngIncli and SolSombra.
std::span<const dxfCampo<dxfCamposCerramientoME>> dxfCamposCerramientoME::campos() {
  using C = dxfCamposCerramientoME;
  // Every table in this file passes false as third argument for DNILocal and DNIPost; entries
  // without it take the default of dxfReal or dxfTexto.
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("SuperficieL", &C::SuperficieL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("SuperficieNeta", &C::SuperficieNeta),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfTexto("identificador", &C::identificador),
      dxfReal("AltoL", &C::AltoL),
      dxfReal("DatoSuperficie", &C::DatoSuperficie),
      dxfReal("AngIncli", &C::AngIncli),
      dxfReal("AngOrient", &C::AngOrient),
      dxfTexto("Orient", &C::Orient),
      dxfTexto("PorCapa", &C::PorCapa),
      dxfReal("SolSombra", &C::SolSombra),
  };
  // The array converts to a span with its compile-time size, so adding or removing an entry needs
  // no count kept elsewhere.
  return tabla;
}
// Explicitly instantiates dxfAtributoCampos for dxfCerramientoME with this table, so its members,
// defined in the included .inl, are compiled in this file; each later template class line does the
// same for its own pair.
template class dxfAtributoCampos<dxfCerramientoME, dxfCamposCerramientoME>;

// 14 entries: Sentido and an unflagged DNIHermano are present, AngIncli and SolSombra are not, and
// PorCapa is written before AngOrient and Orient, the reverse of ME.
std::span<const dxfCampo<dxfCamposCerramientoMI>> dxfCamposCerramientoMI::campos() {
  using C = dxfCamposCerramientoMI;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("SuperficieL", &C::SuperficieL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("Sentido", &C::Sentido),
      dxfReal("SuperficieNeta", &C::SuperficieNeta),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfTexto("identificador", &C::identificador),
      dxfReal("AltoL", &C::AltoL),
      dxfReal("DNIHermano", &C::DNIHermano),
      dxfReal("DatoSuperficie", &C::DatoSuperficie),
      dxfTexto("PorCapa", &C::PorCapa),
      dxfReal("AngOrient", &C::AngOrient),
      dxfTexto("Orient", &C::Orient),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfCerramientoMI, dxfCamposCerramientoMI>;

// 15 entries, the most of the wall tables here; DNIHermano passes false, unlike MI, and
// factorCorreccionCTE_b, also flagged false, is written last.
std::span<const dxfCampo<dxfCamposCerramientoMO>> dxfCamposCerramientoMO::campos() {
  using C = dxfCamposCerramientoMO;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("SuperficieL", &C::SuperficieL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("SuperficieNeta", &C::SuperficieNeta),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfReal("DNIHermano", &C::DNIHermano, false),
      dxfReal("Sentido", &C::Sentido),
      dxfTexto("identificador", &C::identificador),
      dxfReal("AltoL", &C::AltoL),
      dxfReal("DatoSuperficie", &C::DatoSuperficie),
      dxfTexto("PorCapa", &C::PorCapa),
      dxfReal("AngOrient", &C::AngOrient),
      dxfTexto("Orient", &C::Orient),
      dxfReal("factorCorreccionCTE_b", &C::factorCorreccionCTE_b, false),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfCerramientoMO, dxfCamposCerramientoMO>;

// 11 entries with no SuperficieNeta and no angle or orientation fields; Sentido is written last.
std::span<const dxfCampo<dxfCamposCerramientoMT>> dxfCamposCerramientoMT::campos() {
  using C = dxfCamposCerramientoMT;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("SuperficieL", &C::SuperficieL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfReal("DNIHermano", &C::DNIHermano, false),
      dxfTexto("identificador", &C::identificador),
      dxfReal("AltoL", &C::AltoL),
      dxfReal("DatoSuperficie", &C::DatoSuperficie),
      dxfTexto("PorCapa", &C::PorCapa),
      dxfReal("Sentido", &C::Sentido),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfCerramientoMT, dxfCamposCerramientoMT>;

// Nine entries laid two per line; the layout changes nothing, the initializer order still runs
// left to right and top to bottom. LargoL stands where the M tables have AltoL.
std::span<const dxfCampo<dxfCamposCerramientoSE>> dxfCamposCerramientoSE::campos() {
  using C = dxfCamposCerramientoSE;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),           dxfReal("AnchoL", &C::AnchoL),
      dxfReal("SuperficieL", &C::SuperficieL), dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("DNIPost", &C::DNIPost, false),  dxfTexto("identificador", &C::identificador),
      dxfReal("LargoL", &C::LargoL),           dxfReal("DatoSuperficie", &C::DatoSuperficie),
      dxfTexto("PorCapa", &C::PorCapa),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfCerramientoSE, dxfCamposCerramientoSE>;

// The only table in this file whose identificador entry passes false; DNIHermano is unflagged
// here, unlike SO, ST, TI, TO and TT.
std::span<const dxfCampo<dxfCamposCerramientoSI>> dxfCamposCerramientoSI::campos() {
  using C = dxfCamposCerramientoSI;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("SuperficieL", &C::SuperficieL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfTexto("identificador", &C::identificador, false),
      dxfReal("LargoL", &C::LargoL),
      dxfReal("DNIHermano", &C::DNIHermano),
      dxfReal("DatoSuperficie", &C::DatoSuperficie),
      dxfTexto("PorCapa", &C::PorCapa),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfCerramientoSI, dxfCamposCerramientoSI>;

// Entry for entry the same as TO; Perimetro and a false-flagged factorCorreccionCTE_b follow
// PorCapa.
std::span<const dxfCampo<dxfCamposCerramientoSO>> dxfCamposCerramientoSO::campos() {
  using C = dxfCamposCerramientoSO;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("SuperficieL", &C::SuperficieL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfReal("DNIHermano", &C::DNIHermano, false),
      dxfTexto("identificador", &C::identificador),
      dxfReal("LargoL", &C::LargoL),
      dxfReal("DatoSuperficie", &C::DatoSuperficie),
      dxfTexto("PorCapa", &C::PorCapa),
      dxfReal("Perimetro", &C::Perimetro),
      dxfReal("factorCorreccionCTE_b", &C::factorCorreccionCTE_b, false),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfCerramientoSO, dxfCamposCerramientoSO>;

// SO without factorCorreccionCTE_b, so Perimetro ends the table.
std::span<const dxfCampo<dxfCamposCerramientoST>> dxfCamposCerramientoST::campos() {
  using C = dxfCamposCerramientoST;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("SuperficieL", &C::SuperficieL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfReal("DNIHermano", &C::DNIHermano, false),
      dxfTexto("identificador", &C::identificador),
      dxfReal("LargoL", &C::LargoL),
      dxfReal("DatoSuperficie", &C::DatoSuperficie),
      dxfTexto("PorCapa", &C::PorCapa),
      dxfReal("Perimetro", &C::Perimetro),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfCerramientoST, dxfCamposCerramientoST>;

// 11 entries ending with Eh and Ez, the two reals also found in the VacioSanitario space table;
// there is no DNIHermano.
std::span<const dxfCampo<dxfCamposCerramientoSV>> dxfCamposCerramientoSV::campos() {
  using C = dxfCamposCerramientoSV;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("SuperficieL", &C::SuperficieL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfTexto("identificador", &C::identificador),
      dxfReal("LargoL", &C::LargoL),
      dxfReal("DatoSuperficie", &C::DatoSuperficie),
      dxfTexto("PorCapa", &C::PorCapa),
      dxfReal("Eh", &C::Eh),
      dxfReal("Ez", &C::Ez),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfCerramientoSV, dxfCamposCerramientoSV>;

// The same 14 names as ME with LargoL for AltoL, but DatoSuperficie is written before
// SuperficieNeta here.
std::span<const dxfCampo<dxfCamposCerramientoTE>> dxfCamposCerramientoTE::campos() {
  using C = dxfCamposCerramientoTE;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("SuperficieL", &C::SuperficieL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("DatoSuperficie", &C::DatoSuperficie),
      dxfReal("SuperficieNeta", &C::SuperficieNeta),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfTexto("identificador", &C::identificador),
      dxfReal("LargoL", &C::LargoL),
      dxfReal("AngIncli", &C::AngIncli),
      dxfReal("AngOrient", &C::AngOrient),
      dxfTexto("Orient", &C::Orient),
      dxfTexto("PorCapa", &C::PorCapa),
      dxfReal("SolSombra", &C::SolSombra),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfCerramientoTE, dxfCamposCerramientoTE>;

// The same ten names as TT, but DNIHermano comes after LargoL here and before identificador in TT.
std::span<const dxfCampo<dxfCamposCerramientoTI>> dxfCamposCerramientoTI::campos() {
  using C = dxfCamposCerramientoTI;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("SuperficieL", &C::SuperficieL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfTexto("identificador", &C::identificador),
      dxfReal("LargoL", &C::LargoL),
      dxfReal("DNIHermano", &C::DNIHermano, false),
      dxfReal("DatoSuperficie", &C::DatoSuperficie),
      dxfTexto("PorCapa", &C::PorCapa),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfCerramientoTI, dxfCamposCerramientoTI>;

// Identical in content to SO, yet a separate array is needed because each entry's member pointer
// is typed to its own struct.
std::span<const dxfCampo<dxfCamposCerramientoTO>> dxfCamposCerramientoTO::campos() {
  using C = dxfCamposCerramientoTO;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("SuperficieL", &C::SuperficieL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfReal("DNIHermano", &C::DNIHermano, false),
      dxfTexto("identificador", &C::identificador),
      dxfReal("LargoL", &C::LargoL),
      dxfReal("DatoSuperficie", &C::DatoSuperficie),
      dxfTexto("PorCapa", &C::PorCapa),
      dxfReal("Perimetro", &C::Perimetro),
      dxfReal("factorCorreccionCTE_b", &C::factorCorreccionCTE_b, false),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfCerramientoTO, dxfCamposCerramientoTO>;

std::span<const dxfCampo<dxfCamposCerramientoTT>> dxfCamposCerramientoTT::campos() {
  using C = dxfCamposCerramientoTT;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("Numero", &C::Numero),
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("SuperficieL", &C::SuperficieL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfReal("DNIHermano", &C::DNIHermano, false),
      dxfTexto("identificador", &C::identificador),
      dxfReal("LargoL", &C::LargoL),
      dxfReal("DatoSuperficie", &C::DatoSuperficie),
      dxfTexto("PorCapa", &C::PorCapa),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfCerramientoTT, dxfCamposCerramientoTT>;

// The opening tables start at AnchoL with no Numero and add a false-flagged DNIMuro; in this one
// PorCapa is written before Niguales.
std::span<const dxfCampo<dxfCamposPuertaE>> dxfCamposPuertaE::campos() {
  using C = dxfCamposPuertaE;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("DNIMuro", &C::DNIMuro, false),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfTexto("identificador", &C::identificador),
      dxfReal("AltoL", &C::AltoL),
      dxfTexto("PorCapa", &C::PorCapa),
      dxfReal("Niguales", &C::Niguales),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfPuertaE, dxfCamposPuertaE>;

// Entry for entry the same as VentanaI, with an unflagged DNIHermano.
std::span<const dxfCampo<dxfCamposPuertaI>> dxfCamposPuertaI::campos() {
  using C = dxfCamposPuertaI;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("DNIMuro", &C::DNIMuro, false),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfTexto("identificador", &C::identificador),
      dxfReal("AltoL", &C::AltoL),
      dxfReal("Niguales", &C::Niguales),
      dxfReal("DNIHermano", &C::DNIHermano),
      dxfTexto("PorCapa", &C::PorCapa),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfPuertaI, dxfCamposPuertaI>;

// The names of PuertaE with Niguales and PorCapa in swapped order.
std::span<const dxfCampo<dxfCamposVentanaE>> dxfCamposVentanaE::campos() {
  using C = dxfCamposVentanaE;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("DNIMuro", &C::DNIMuro, false),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfTexto("identificador", &C::identificador),
      dxfReal("AltoL", &C::AltoL),
      dxfReal("Niguales", &C::Niguales),
      dxfTexto("PorCapa", &C::PorCapa),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfVentanaE, dxfCamposVentanaE>;

std::span<const dxfCampo<dxfCamposVentanaI>> dxfCamposVentanaI::campos() {
  using C = dxfCamposVentanaI;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("DNIMuro", &C::DNIMuro, false),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfTexto("identificador", &C::identificador),
      dxfReal("AltoL", &C::AltoL),
      dxfReal("Niguales", &C::Niguales),
      dxfReal("DNIHermano", &C::DNIHermano),
      dxfTexto("PorCapa", &C::PorCapa),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfVentanaI, dxfCamposVentanaI>;

// VentanaE with LargoL in place of AltoL.
std::span<const dxfCampo<dxfCamposClaraboya>> dxfCamposClaraboya::campos() {
  using C = dxfCamposClaraboya;
  static constexpr dxfCampo<C> tabla[] = {
      dxfReal("AnchoL", &C::AnchoL),
      dxfReal("DNILocal", &C::DNILocal, false),
      dxfReal("DNIMuro", &C::DNIMuro, false),
      dxfReal("DNIPost", &C::DNIPost, false),
      dxfTexto("identificador", &C::identificador),
      dxfReal("LargoL", &C::LargoL),
      dxfReal("Niguales", &C::Niguales),
      dxfTexto("PorCapa", &C::PorCapa),
  };
  return tabla;
}
template class dxfAtributoCampos<dxfClaraboya, dxfCamposClaraboya>;
