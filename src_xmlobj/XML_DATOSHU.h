// Data the unified certification tool needs beyond the geometry: the project's general
// data and its domestic hot-water system.
#pragma once

#include <string>

#include "XML_BASE.h"

// General data of the project: name, cadastral reference, dwelling type, location and
// climate zone, ventilation rate, pictures and the building's orientation.
class XML_DATOSHU : public XML_BASE {
 public:
  std::string nomPro;
  std::string refCatastral;
  std::string tipoVivienda = "Unifamiliar";
  int numViviendasBloque = 1;
  std::string anio;
  std::string comunidad;      // offered from the localities library
  std::string provincia;      // offered from the localities library
  std::string poblacion;      // offered from the localities library
  std::string zonaClimatica;  // the chosen town's, set by the editor
  std::string altitud;        // the chosen town's, set by the editor
  double numRenovacionesHS3 = 0.5;
  std::string imgEdif;
  std::string imgPlano;
  double angulo_edificio = 0.0;
  // The building's use type: bound to no variable, so neither shown nor saved.
  std::string tipoUso;

  XML_DATOSHU();
  // Shows the number of dwellings only for a block of flats ("Bloque").
  void actualizar() override;
  // A copy of the same class (the use type, held by no variable, is not copied).
  XML_BASE* clonar() const override;
};

// Domestic hot-water system. The percentages are in percent, rendCaldera a fraction.
class XML_SIST_ACS : public XML_BASE {
 public:
  std::string tipoSistema = "Acumulador_electrico";
  int NumViviendas = 1;
  double porcentajeES = 50.0;
  double contribucionSolarMinima = 50.0;
  double rendCaldera = 0.9;
  std::string tipoEnergia = "Gas Natural";

  XML_SIST_ACS();
  // Hides the boiler's efficiency and fuel for an electric accumulator.
  void actualizar() override;
  XML_BASE* clonar() const override;
};

void registrar_datos_hu();  // DATOS_HU, SISTEMA_ACS
