// Building-wide and site data of the seismic assessment: general data, the checklist
// of structural deficiencies, and the ground profile as an ordered list of strata.
// A project normally holds one of each (one ground profile with its strata).
#pragma once

#include <string>

#include "XML_BASE.h"

// General seismic data of the building. Option texts outside their lists are kept
// and saved; they only fail the comparisons of actualizar.
class XML_SISMO_DATOSGENERALES : public XML_BASE {
 public:
  std::string orig_esp_cap = "auto";
  double prof_cimen_m = 1.5;
  double long_fachada_libre_m = 5.5;
  std::string posicion_manzana_riskue = "entre_medianeras";
  std::string dif_alt_edif_izq = "vecino_igual";
  std::string dif_alt_edif_der = "vecino_igual";
  std::string normativa = "global";
  std::string norm_japonesa = "seguro_vidas";
  std::string estado_conservacion_riskue = "intermedio";
  std::string categoria_edificio = "II";
  std::string tipo_estructural = "ha_port_pil_vig";
  int anyo_contruccion = 2005;  // key spelt as the rest of the program looks it up
  double aceleracion_basica = 0.1;
  std::string longitud_und = "m";
  std::string longitud_precision = "mm";
  double PCSd = 0.5;
  double PCSa = 0.35;
  double PCUSd = 3.6;
  double PCUSa = 0.95;
  double Sd1 = 0.4;
  double Sd2 = 0.8;
  double Sd3 = 1.5;
  double Sd4 = 3.0;

  XML_SISMO_DATOSGENERALES();
  // Which values are shown (no value changes): the capacity values by their origin,
  // the Japanese limit by the code, the free facade length for masonry structures.
  void actualizar() override;
  XML_BASE* clonar() const override;
};

// Nineteen structural deficiencies, each a choice from a short list.
class XML_SISMO_DEFICIENCIAS : public XML_BASE {
 public:
  std::string golpeteo_edificios = "forjados_vecinos_no_casan";
  std::string piso_blando = "si";
  std::string columna_corta = "corto";
  std::string planta_irregular = "si";
  std::string ductilidad_union = "baja";
  std::string anclaje_armada_chimenea = "no";
  std::string anclaje_arriostrado_parapeto = "no";
  std::string anclaje_revestimiento_pesado_fachada = "no";
  std::string anclaje_gran_acristalamiento = "no";
  std::string anclaje_marquesina = "no_aplicable";
  std::string estado_muro_mamposteria = "no_aplicable";
  std::string estado_muros_ha = "bueno";
  std::string estado_elementos_acero = "no_aplicable";
  std::string estado_elementos_ha = "bueno";
  std::string estado_elementos_madera = "no_aplicable";
  std::string atado_cimentacion = "ningun";
  std::string riesgo_ladera = "no";
  std::string aperturas_muros_mamposteria = "no_aplicable";
  std::string enlace_forjado_muro_mamposteria = "no_aplicable";

  XML_SISMO_DEFICIENCIAS();
  XML_BASE* clonar() const override;
};

// One soil stratum: thickness, soil type and five soil properties.
class XML_SISMO_ESTRATO : public XML_BASE {
 public:
  std::string tipo_definicion = "Automatica";
  double espesor = 0.0;
  std::string tipoestrato = "blando";
  double pesoespap_kN_m3 = 0.0;
  double vs_m_s = 0.0;
  double nspt = 0.0;
  double cu_kN_m2 = 0.0;
  double amortiguacion_x100 = 0.0;

  XML_SISMO_ESTRATO();
  // "Automatica": the five properties are 0 and hidden; otherwise they are shown.
  void actualizar() override;
  XML_BASE* clonar() const override;
};

// The ground profile (tag SISMO_TERRENO): the strata in order, not owned, travelling in
// the file as ref_estrato0, ref_estrato1, ...
class XML_SISMO_ESTRATOS : public XML_BASE {
 public:
  LISTA_REFERENCIAS<XML_SISMO_ESTRATO> estratos;

  XML_SISMO_ESTRATOS();
  // A copy with a stratum list of its own (the same strata).
  XML_BASE* clonar() const override;
  // Every text variable whose key contains "ref_estrato" and whose text is a
  // stratum's id becomes an entry of `estratos`, in attribute order, its variable
  // renumbered ref_estrato<n> at the end of the list. Others stay as they were read.
  void enlazar_referencias(XML_GESTOR* registro) override;
  // Rebuilds the numbered variables when `estratos` was changed in memory.
  void volcar_referencias() override;
};

void registrar_sismo_datos();
