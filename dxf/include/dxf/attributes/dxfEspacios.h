// Field-list attributes of spaces and of what lies next to them: "LOCAL" (a space),
// "TERRENO" (the ground), "VACIOSANITARIO" (a crawl space) and "VECINO" (a neighbouring
// space or building). Members are declared in the class's own order; the table in the
// source gives the written order and what a copy carries.
#pragma once

#include "dxf/attributes/dxfAtributo.h"

// A 1040 that follows a pending name is always taken; "atributo" is no name here.
inline constexpr dxfReglaCampos dxfReglaLocal{false, true, nullptr};
// The same, and the name "DNIPlantaPost" is accepted although it names no field.
inline constexpr dxfReglaCampos dxfReglaVecindad{false, true, "DNIPlantaPost"};

// Fields of the LOCAL attribute under dxfReglaLocal. A 1040 after any pending name is taken and
// ends the wait, also when that name is no real field, and "atributo" is not accepted as a name
// here.
struct dxfCamposLocal {
  static constexpr int tipo = dxfLocalType;
  static constexpr const char* palabraClave = "LOCAL";
  static constexpr dxfReglaCampos regla = dxfReglaLocal;
  static std::span<const dxfCampo<dxfCamposLocal>> campos();
  float Numero = 0;
  char* Nombre = nullptr;
  float CoefSeg = 0, CoefInst = 0;
  // Each of these texts is owned, starts null and is written as an empty value until set. Copying
  // goes through the table, so a text member left out of it would not be copied.
  char *DistriOcupantes = nullptr, *DistriLuces = nullptr, *DistriOC = nullptr, *TipoVentilacion = nullptr,
       *ControlVentilacion = nullptr, *TipoRecuperador = nullptr, *EfiRecuperador = nullptr,
       *ExtVent = nullptr;
  float TVL = 0, HVL = 0, TIL = 0, HIL = 0, AltoL = 0, AnchoL = 0, LargoL = 0, SuperficieL = 0, VM3HM2L = 0;
  char* VM3HPERL = nullptr;
  float VRENVHL = 0, VM3HL = 0, IM3HM2L = 0, IRENVHL = 0, IM3HL = 0;
  char* TipoMueblesL = nullptr;
  float CantidadMuebles = 0;
  char *AcabadoSueloL = nullptr, *LocalClimatizadoL = nullptr;
  float ActividadOcupantesL = 0;
  char* M2NPVL = nullptr;
  float NPVL = 0;
  char* M2NPIL = nullptr;
  // All 4-byte floats written with six significant digits; their written order comes from the
  // table, not from this declarator list.
  float NPIL = 0, WM2VIncL = 0, WVIncL = 0, WM2IIncL = 0, WIIncL = 0, WM2VFconL = 0, WVFconL = 0,
        WM2IFconL = 0, WIFconL = 0, WM2VFsinL = 0, WVFsinL = 0, WM2IFsinL = 0, WIFsinL = 0, WM2VOCSL = 0,
        WVOCSL = 0, WM2IOCSL = 0, WIOCSL = 0, WM2VOCLL = 0, WVOCLL = 0, WM2IOCLL = 0, WIOCLL = 0;
  char *DemandaUso = nullptr, *DemandaControl = nullptr;
  float DNIZona = 0, TVent = 0, TInf = 0, TperV = 0, TperI = 0, TIncV = 0, TIncI = 0, TFCV = 0, TFCI = 0,
        TFSV = 0, TFSI = 0, TMSV = 0, TMSI = 0, TMLV = 0, TMLI = 0, DatoSuperficie = 0, Niguales = 0;
  char* Identificador = nullptr;
  float DNIPost = 0, DNIPlanta = 0, DNIZonaPost = 0;
  char *PorCapa = nullptr, *DemandaCTE = nullptr, *Higrometria = nullptr;
  float NPilares = 0, longPTForjadoFachada = 0, longPTCubiertaFachada = 0, longPTSueloEFachada = 0,
        longPTSoleraPE = 0, longPTEsquinaSaliente = 0, longPTEsquinaEntrante = 0, longPTPilar = 0,
        longPTHuecoVentana = 0;
};
// Inherits the pool constructor; copy builds another dxfLocal, from the model's pool when it has
// one.
class dxfLocal final : public dxfAtributoCampos<dxfLocal, dxfCamposLocal> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

// TERRENO, VACIOSANITARIO and VECINO share dxfReglaVecindad. A 1000 "DNIPlantaPost" is accepted as
// a name and the 1040 after it is taken, yet no member receives that value, so write never emits
// it.
struct dxfCamposTerreno {
  static constexpr int tipo = dxfTerrenoType;
  static constexpr const char* palabraClave = "TERRENO";
  static constexpr dxfReglaCampos regla = dxfReglaVecindad;
  static std::span<const dxfCampo<dxfCamposTerreno>> campos();
  float PROFUNDIDAD = 0, Numero = 0;
  char *Nombre = nullptr, *Identificador = nullptr;
  float DNIPost = 0, DNIZonaPost = 0, DNIPlanta = 0;
};
class dxfTerreno final : public dxfAtributoCampos<dxfTerreno, dxfCamposTerreno> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

struct dxfCamposVacioSanitario {
  static constexpr int tipo = dxfVacioSanitarioType;
  static constexpr const char* palabraClave = "VACIOSANITARIO";
  static constexpr dxfReglaCampos regla = dxfReglaVecindad;
  static std::span<const dxfCampo<dxfCamposVacioSanitario>> campos();
  // Eh and Ez open this class as they close CERRAMIENTOSV; like every real here they start at 0.
  float Eh = 0, Ez = 0, Numero = 0;
  char *Nombre = nullptr, *Identificador = nullptr;
  float DNIPost = 0, DNIZonaPost = 0, DNIPlanta = 0;
};
class dxfVacioSanitario final : public dxfAtributoCampos<dxfVacioSanitario, dxfCamposVacioSanitario> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};

struct dxfCamposVecino {
  static constexpr int tipo = dxfVecinoType;
  static constexpr const char* palabraClave = "VECINO";
  static constexpr dxfReglaCampos regla = dxfReglaVecindad;
  static std::span<const dxfCampo<dxfCamposVecino>> campos();
  float Numero = 0;
  char *Nombre = nullptr, *Identificador = nullptr;
  float DNIPost = 0, DNIZonaPost = 0;
  // Three owned texts; an unset one is written as an empty 1000 value rather than left out.
  char *TipoLocal = nullptr, *DatosLocal = nullptr, *NivelEstanqueidad = nullptr;
  float TVLVEC = 0, TILVEC = 0;
  char* AislaVecino = nullptr;
  float AREAVEC = 0, DNIPlanta = 0;
};
class dxfVecino final : public dxfAtributoCampos<dxfVecino, dxfCamposVecino> {
 public:
  using dxfAtributoCampos::dxfAtributoCampos;
};
