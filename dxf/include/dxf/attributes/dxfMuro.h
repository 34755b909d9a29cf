// The XRECORD items "MURO" (a wall build-up: its overall properties and its material
// layers in order) and "HUECO" (an opening: frame, glazing, sizes, shading and 21 flags).
#pragma once

#include "dxf/attributes/dxfXRecordData.h"

// A wall build-up. Its own fields are read from 3 or 412 (texts) and 45 or 50 (reals)
// and written with 3 and 45; each layer opens with 6 or 414 (its name, written 6) and its
// fields come from 4 or 413 and 40 or 140 (written 4 and 40).
class dxfMuro final : public dxfXRecordData {
 public:
  // One material layer; its texts belong to the wall.
  struct capa {
    char* Capa = nullptr;
    char* Ini = nullptr;
    char* Dibu = nullptr;
    float Espesor = 0, K = 0, Cp = 0, Den = 0, Resist = 0, Resisv = 0;
    char* Grupo = nullptr;
    char* CTE = nullptr;
    char* IniIVE = nullptr;
    char* Aplicacion = nullptr;
    char* Material = nullptr;
  };

  explicit dxfMuro(dxfMemHandler* pool) : capas(4), memHandler(pool) {}
  ~dxfMuro() override;
  int typeId() const override { return dxfMuroType; }
  bool isOfType(int t) const override { return t == dxfMuroType || dxfXRecordData::isOfType(t); }
  const char* getTypeName() const override { return "MURO"; }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  bool shouldWriteRecord(int groupCode) const override;
  bool write(dxfOutput& out) const override;
  // Every field and every layer; kept records are not copied.
  dxfXRecordData* copy(dxfModel* model) const override;

  // The wall's fields and a layer's fields, in written order.
  static std::span<const dxfCampo<dxfMuro>> campos();
  static std::span<const dxfCampo<capa>> camposCapa();

  char *Identificador = nullptr, *Nombre = nullptr;
  float U = 0, Peso = 0;
  char* Path = nullptr;
  float Resisvapor = 0, NumeroC = 0, He = 0, Hi = 0;
  char* Mctv = nullptr;
  dxfArray<capa> capas;
  char *Subtipo = nullptr, *QueEs2 = nullptr, *Color = nullptr;
  float CoefAbsor = 0, ELongAisla = 0, EResistAisla = 0;
  dxfMemHandler* memHandler;
  float capaActual = -1;                  // index of the layer being read (the last one)
  const char* nombrePendiente = nullptr;  // field named by the last group 2 (the table's text)

 private:
  bool agregaCapa(const char* nombre, dxfMemHandler* pool);
};

struct dxfCamposHueco {
  static constexpr int tipo = dxfHuecoType;
  static constexpr const char* nombreTipo = "HUECO";
  static constexpr int grupoMarca = 175;
  static constexpr bool conNombres = false;
  static constexpr int noEscritos[] = {2, 3, 145, 175};
  static std::span<const dxfCampo<dxfCamposHueco>> campos();
  char* Nombre = nullptr;
  float Altura = 0, Anchura = 0, K = 0, Nvi = 0;
  char *Carpinteria = nullptr, *FamiliaCarpinteria = nullptr, *Cristal = nullptr, *FamiliaCristal = nullptr,
       *ColorCristal = nullptr;
  float FactorSolarCristal = 0, Espesor1 = 0, EspesorCamara = 0, Espesor2 = 0;
  unsigned char Elad1 = 0, Elad2 = 0, Elad3 = 0, Elad4 = 0, Elad5 = 0, Elad6 = 0, Elad7 = 0, Elad8 = 0,
                Elad9 = 0, Elad10 = 0, Elad11 = 0, Elad12 = 0, Elad13 = 0, Elad14 = 0, Elad15 = 0, Elad16 = 0,
                Elad17 = 0, Elad18 = 0, Elad19 = 0, Elad20 = 0, Elad21 = 0;
  float A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0, H = 0, I = 0, J = 0, Angulo = 0, L = 0,
        RGAdicionales = 0, FSCTE = 0, Sci = 0, Sce = 0, GradoActElAd = 0, M = 0, N = 0;
  char* ColorCarpinteria = nullptr;
  float CoefAbsorcionCarp = 0;
  char *DarK = nullptr, *Identificador = nullptr, *TipoTelaToldo = nullptr, *CTECristal = nullptr,
       *CTEMarco = nullptr;
  float KCristal = 0, KCarp = 0, LH = 0, LV = 0, alfaA = 0, alfaB = 0, XZ = 0, YZ = 0, Permeabilidad = 0,
        TantoporcienCristal = 0;
  char* QueEs2 = nullptr;
};
class dxfHueco final : public dxfXRecordCampos<dxfHueco, dxfCamposHueco> {
 public:
  using dxfXRecordCampos::dxfXRecordCampos;
};
