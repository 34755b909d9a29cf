// The XRECORD items "PROPIEDADES_EDIFICIO" (the building's property set: zone and space
// defaults, site and climate, envelope orientations and colours, opening sizes, thermal
// bridges, project titles), "PLANTA" (a storey) and "CONTORNO" (an outline). Every DXF
// model also holds one property set of its own, built empty with it.
#pragma once

#include "dxf/attributes/dxfXRecordData.h"

// Field members of the building's property set, plus the constants that dxfXRecordCampos reads to
// parse and write them; campos() tells which member each field name met after a group 2 fills.
struct dxfCamposPropiedadesEdificio {
  static constexpr int tipo = dxfPropiedadesEdificioType;
  static constexpr const char* nombreTipo = "PROPIEDADES_EDIFICIO";
  // This is the code of the flag fields: 145, the same code the reals use, so a flag's value group
  // looks like a real's.
  static constexpr int grupoMarca = 145;
  // No name list follows the fields, unlike PLANTA, CONTORNO and XRZONA.
  static constexpr bool conNombres = false;
  // The fields write 2, 3 and 145 themselves (the name, a text value, a real or flag value), so
  // kept records with these codes are left out on writing or they would appear twice; any other
  // kept group is written after the fields.
  static constexpr int noEscritos[] = {2, 3, 145};
  static std::span<const dxfCampo<dxfCamposPropiedadesEdificio>> campos();
  float CoefSegZ = 0, CoefInstZ = 0, FSOcupantesZ = 0, FSLucesZ = 0, FSOCZ = 0;
  char *TipoVentilacionZ = nullptr, *ControlVentilacionZ = nullptr, *TipoRecuperadorZ = nullptr,
       *EfiRecuperadorZ = nullptr, *ExtVentZ = nullptr, *EfiHumectador = nullptr;
  float TimpCalefZ = 0, TimpRefriZ = 0, CoefSegL = 0, CoefInstL = 0, TVL = 0, HVL = 0, TIL = 0, HIL = 0,
        AltoL = 0, VM3HM2L = 0, VM3HPERL = 0, VRENVHL = 0, VM3HL = 0, IM3HM2L = 0, IRENVHL = 0, IM3HL = 0;
  char *TipoRecuperadorL = nullptr, *ControlVentilacionL = nullptr, *EfiRecuperadorL = nullptr,
       *ExtVentL = nullptr, *TipoMueblesL = nullptr;
  float CantidadMueblesL = 0;
  char* AcabadoSueloL = nullptr;
  float ActividadOcupantesL = 0, M2NPVL = 0, NPVL = 0, M2NPIL = 0, NPIL = 0, WM2VIncL = 0, WVIncL = 0,
        WM2IIncL = 0, WIIncL = 0, WM2VFconL = 0, WVFconL = 0, WM2IFconL = 0, WIFconL = 0, WM2VFsinL = 0,
        WVFsinL = 0, WM2IFsinL = 0, WIFsinL = 0, WM2VOCSL = 0, WVOCSL = 0, WM2IOCSL = 0, WIOCSL = 0,
        WM2VOCLL = 0, WVOCLL = 0, WM2IOCLL = 0, WIOCLL = 0;
  char *DistriOcupantesL = nullptr, *DistriLucesL = nullptr, *DistriOCL = nullptr, *Capital = nullptr,
       *LocalidadD = nullptr;
  float AltitudD = 0, LatitudD = 0;
  char *ZonaD = nullptr, *LocalidadC = nullptr;
  float AltitudC = 0, LatitudC = 0, MaterialesCir = 0, Ro = 0, Turbiedad = 0, VelViento = 0, TsextmaxV = 0,
        HrV = 0, ThextV = 0, DTV = 0;
  char* NpV = nullptr;
  float OMD = 0, OMA = 0, TsextminI = 0, HrI = 0, ThextI = 0, DTI = 0;
  char* NpI = nullptr;
  float OMDinv = 0, TTerreno = 0;
  char *norma = nullptr, *ZGD = nullptr, *ZTT = nullptr, *DemandaUso = nullptr, *DemandaControl = nullptr,
       *DemandaCTEUso = nullptr, *DemandaCTEControl = nullptr;
  float CoefSegE = 0, CoefInstE = 0;
  char *CBOrientM1 = nullptr, *CBOrientM2 = nullptr, *CBOrientM3 = nullptr;
  float AngOrientM1 = 0, AngOrientM2 = 0, AngOrientM3 = 0;
  char *CBColorM1 = nullptr, *CBColorM2 = nullptr, *CBColorM3 = nullptr;
  float CoefAbsorM1 = 0, CoefAbsorM2 = 0, CoefAbsorM3 = 0;
  char* CBOrientT = nullptr;
  float AngOrientT = 0;
  char* CBColorT = nullptr;
  float CoefAbsorT = 0, AltoVE1 = 0, AnchoVE1 = 0, AltoVE2 = 0, AnchoVE2 = 0, AltoVE3 = 0, AnchoVE3 = 0,
        AltoVI = 0, AnchoVI = 0, LargoC = 0, AnchoC = 0, AltoPE = 0, AnchoPE = 0, AltoPI = 0, AnchoPI = 0;
  char *Version = nullptr, *Fecha = nullptr, *Empresa = nullptr, *Autor = nullptr, *Referencia = nullptr,
       *Titulo0 = nullptr, *Titulo1 = nullptr, *Titulo2 = nullptr, *Titulo3 = nullptr, *Titulo4 = nullptr,
       *Titulo5 = nullptr, *Titulo6 = nullptr;
  float DNIZonaPost = 0, DNIPost = 0, EHArranque = 0, EHParo = 0, CBPuenteFF = 0, EFiPuenteFF = 0,
        EfPuenteFF = 0, CBPuenteCF = 0, EFiPuenteCF = 0, EfPuenteCF = 0, CBPuenteSF = 0, EFiPuenteSF = 0,
        EfPuenteSF = 0, CBPuenteES = 0, EFiPuenteES = 0, EfPuenteES = 0, CBPuenteEE = 0, EFiPuenteEE = 0,
        EfPuenteEE = 0, CBPuenteHV = 0, EFiPuenteHV = 0, EfPuenteHV = 0, CBPuentePi = 0, EFiPuentePi = 0,
        EfPuentePi = 0, CBPuenteSP = 0, EFiPuenteSP = 0, EfPuenteSP = 0;
  char* TIPO_ESTUDIO = nullptr;
  float DNI_DEC_ELEMENTO = 0;
  // This is the one member that starts at 1 rather than zero or null, so the model's own set,
  // built empty, carries 1 until a value is read for it.
  unsigned char VisibleEnAutoCAD = 1;
};
// The template supplies reading, writing and copying; the class adds nothing and only names itself
// as Clase, so copy makes this type.
class dxfPropiedadesEdificio final
    : public dxfXRecordCampos<dxfPropiedadesEdificio, dxfCamposPropiedadesEdificio> {
 public:
  using dxfXRecordCampos::dxfXRecordCampos;
};

struct dxfCamposPlanta {
  static constexpr int tipo = dxfPlantaType;
  static constexpr const char* nombreTipo = "PLANTA";
  // 0 means no flag fields: these members hold only reals, texts and the name list.
  static constexpr int grupoMarca = 0;
  // The name list follows the fields; for the names A and B it is 70 2, then 4 A and 4 B.
  static constexpr bool conNombres = true;
  // The codes the fields and the name list write themselves (3, 4, 70, 145), and 270, are left out
  // of the kept records on writing.
  static constexpr int noEscritos[] = {3, 4, 70, 145, 270};
  static std::span<const dxfCampo<dxfCamposPlanta>> campos();
  dxfArray<const char*> nombres{4};  // group 4 values in file order, owned
  float Numero = 0;
  char *Nombre = nullptr, *Identificador = nullptr;
  float DNIPost = 0, Niguales = 0;
};
class dxfPlanta final : public dxfXRecordCampos<dxfPlanta, dxfCamposPlanta> {
 public:
  using dxfXRecordCampos::dxfXRecordCampos;
};

// This has the same shape and the same left-out codes as PLANTA; the members differ only in
// DNIZonaPost standing where PLANTA has Niguales.
struct dxfCamposContorno {
  static constexpr int tipo = dxfContornoType;
  static constexpr const char* nombreTipo = "CONTORNO";
  static constexpr int grupoMarca = 0;
  static constexpr bool conNombres = true;
  static constexpr int noEscritos[] = {3, 4, 70, 145, 270};
  static std::span<const dxfCampo<dxfCamposContorno>> campos();
  dxfArray<const char*> nombres{4};  // group 4 values in file order, owned
  float Numero = 0;
  char *Nombre = nullptr, *Identificador = nullptr;
  float DNIPost = 0, DNIZonaPost = 0;
};
class dxfContorno final : public dxfXRecordCampos<dxfContorno, dxfCamposContorno> {
 public:
  using dxfXRecordCampos::dxfXRecordCampos;
};
