// The XRECORD item "XRZONA": one thermal zone (loads, schedules, set points, ventilation
// and heat recovery, identifiers) and a list of names.
#pragma once

#include "dxf/attributes/dxfXRecordData.h"

struct dxfCamposZona {
  static constexpr int tipo = dxfZonaType;
  static constexpr const char* nombreTipo = "XRZONA";
  static constexpr int grupoMarca = 0;
  static constexpr bool conNombres = true;
  static constexpr int noEscritos[] = {3, 4, 70, 145, 270};
  static std::span<const dxfCampo<dxfCamposZona>> campos();
  dxfArray<const char*> nombres{4};  // group 4 values in file order, owned
  float Numero = 0;
  char* Nombre = nullptr;
  float CoefSeg = 0, CoefInst = 0, FSOcupantesZ = 0, FSLucesZ = 0, FSOCZ = 0;
  char *BOOcupantesZ = nullptr, *BOLucesZ = nullptr, *BOOCZ = nullptr, *DistriOcupantes = nullptr,
       *DistriLuces = nullptr, *DistriOC = nullptr, *TipoVentilacion = nullptr, *ControlVentilacion = nullptr,
       *TipoRecuperador = nullptr, *EfiRecuperador = nullptr, *ExtVent = nullptr, *EfiHumectador = nullptr;
  float TimpCalefZ = 0, TimpRefriZ = 0, Niguales = 0;
  char* Identificador = nullptr;
  float DNIPost = 0, DNIZonaPost = 0;
  double Totroequipo = 0, Wotroequipo = 0, TotroequipoInv = 0, WotroequipoInv = 0;
};
class dxfZona final : public dxfXRecordCampos<dxfZona, dxfCamposZona> {
 public:
  using dxfXRecordCampos::dxfXRecordCampos;
};
