// Storeys and spaces of a building.
#pragma once

#include <string>

#include "XML_BASE.h"

class XML_POLYGON;
class XML_DISTRIBUCION;

// A storey: level of its floor and its height (metres).
class XML_PLANTA : public XML_BASE {
 public:
  double cota = 0.0;
  double altura = 3.0;

  explicit XML_PLANTA(VARIABLES como = VARIABLES::PROPIAS);
  VARIABLES_DIFERIBLES(XML_PLANTA)
  XML_BASE* clonar() const override;
};

// The ventilation and demand zones a space belongs to (Trazor writes one of each, the
// spaces name them): an id and a name, nothing more.
class XML_ZONA_VENTILACION : public XML_BASE {
 public:
  XML_ZONA_VENTILACION() { tipo = "ZONA_VENTILACION"; }
  XML_BASE* clonar() const override;
};

class XML_ZONA_DEMANDA : public XML_BASE {
 public:
  XML_ZONA_DEMANDA() { tipo = "ZONA_DEMANDA"; }
  XML_BASE* clonar() const override;
};

// A space on one storey, with its floor outline, loads, schedules and ventilation.
// Superficie and Volumen follow the outline and the storey's height.
class XML_LOCAL : public XML_BASE {
 public:
  std::string TipoAcondicionado = "Acondicionado";
  double Superficie = 10.0;
  double Volumen = 10.0;
  XML_PLANTA* planta = nullptr;
  XML_POLYGON* poligono = nullptr;
  XML_DISTRIBUCION* distri_termocal = nullptr;
  XML_DISTRIBUCION* distri_termoref = nullptr;
  XML_DISTRIBUCION* distri_ocu = nullptr;
  XML_DISTRIBUCION* distri_ilu = nullptr;
  XML_DISTRIBUCION* distri_equ = nullptr;
  XML_DISTRIBUCION* distri_ven = nullptr;
  double m2_per = 50.0;
  double ilu_wm2 = 3.0;
  double equ_sen_wm2 = 3.0;
  double equ_lat_wm2 = 0.0;
  double w_per = 100.0;
  std::string tipo_vent = "por_persona";
  double vent_renh = 12.5;
  XML_ZONA_DEMANDA* zona_demanda = nullptr;
  XML_ZONA_VENTILACION* zona_ventilacion = nullptr;

  explicit XML_LOCAL(VARIABLES como = VARIABLES::PROPIAS);
  VARIABLES_DIFERIBLES(XML_LOCAL)
  // Floor area and volume from the outline and the storey (both needed), and the unit
  // of the ventilation rate's label from tipo_vent.
  void actualizar() override;
  XML_BASE* clonar() const override;
  void enlazar_referencias(XML_GESTOR* registro) override;
};

void registrar_planta_local();
