// The localities library: autonomous communities, their provinces and their towns, each
// town with its climate zone, altitude and position. Read once from the program's
// localities file and then only walked by index; names are held in Windows-1252.
#pragma once

#include <string>
#include <utility>
#include <vector>

class XML_LIB_LOCALIDAD {
 public:
  std::string nombre;
  std::string zonaClimatica;  // climate zone code of the building code, "D3"
  double latitud = 0.0;       // degrees, north positive
  double longitud = 0.0;      // degrees, east positive
  double altitud = 0.0;       // metres above sea level
  double huso_horario = 0.0;  // standard time, hours east of UTC
  bool posicion = false;      // latitud and longitud were read
  bool con_huso = false;      // huso_horario was read

  explicit XML_LIB_LOCALIDAD(std::string n) : nombre(std::move(n)) {}
};

class XML_LIB_PROVINCIA {
 public:
  std::string nombre;
  std::vector<XML_LIB_LOCALIDAD> localidades;  // file order

  explicit XML_LIB_PROVINCIA(std::string n) : nombre(std::move(n)) {}
};

class XML_LIB_COMUNIDAD {
 public:
  std::string nombre;
  std::vector<XML_LIB_PROVINCIA> provincias;  // file order

  explicit XML_LIB_COMUNIDAD(std::string n) : nombre(std::move(n)) {}
};

class XML_BD_LOCALIDADES {
 public:
  std::vector<XML_LIB_COMUNIDAD> comunidades;  // file order

  // Reads the file at `ruta` (root "comunidades_autonomas"). Nothing is reported: a
  // missing or unreadable file gives an empty library; a community, province or town
  // without a name is left out with everything inside it; a town keeps the values read
  // up to its first missing one (zonaClimatica, altitud, latitud, longitud, in this
  // order, then husoHorario) and the defaults for the rest.
  explicit XML_BD_LOCALIDADES(const std::string& ruta);
};
