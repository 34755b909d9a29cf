// Storey plans made by the tests, as a user draws them: one DXF file per storey, room
// outlines on "LIDER", window lines on "V_LIDER" layers, zone names on "TEXTO_LIDER",
// written from the template in the DXF version asked for, as ASCII or binary DXF and
// with the outlines running either way; and a sample plan's room layer renamed.
#pragma once

#include "ayuda_modelos.h"
#include "edificio_rejilla.h"
#include "recortador.h"

#include "../dxf_binario.h"

#include "dxf/dxfOutput.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A room: its outline counter-clockwise seen from above, and the zone name written inside
// it at (tx, ty) ("" writes none; NAN places it at the mean of the vertices).
struct SALA {
  std::vector<std::pair<double, double>> puntos;
  std::string nombre;
  double tx = NAN, ty = NAN;
  bool rechazada = false;  // overlaps an earlier room: Trazor refuses it
};

struct LINEA_HUECO {
  double x0, y0, x1, y1;
  std::string capa = "V_LIDER";
};

struct PLANTA_DIBUJADA {
  double cota = 0;
  std::vector<SALA> salas;
  std::vector<LINEA_HUECO> huecos;
  // The structure: pillar sections on "SISMO_PILARES", and lines on the layer each names
  // ("SISMO_MUROSCARGA", "SISMO_VIGAS").
  std::vector<SALA> pilares;
  std::vector<LINEA_HUECO> estructura;
};

// How a plan file is written.
struct FORMATO_PLANO {
  const char* version = "AC1015";
  bool binario = false;
  bool horario = false;  // outlines drawn clockwise
  int unidades = -1;     // the units header ($INSUNITS); -1: the template's
};

// A plan at that level holding those rooms and window lines.
inline PLANTA_DIBUJADA Planta(double cota, std::vector<SALA> salas, std::vector<LINEA_HUECO> huecos = {}) {
  PLANTA_DIBUJADA p;
  p.cota = cota;
  p.salas = std::move(salas);
  p.huecos = std::move(huecos);
  return p;
}

inline SALA Rectangulo(double x0, double y0, double x1, double y1, const std::string& nombre = "") {
  return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, nombre};
}

inline CONTORNO ContornoDeSala(const SALA& s) {
  CONTORNO c;
  for (const auto& [x, y] : s.puntos) c.x.push_back(x), c.y.push_back(y);
  return c;
}

inline double AreaDeSala(const SALA& s) {
  CONTORNO c = ContornoDeSala(s);
  return AreaPoligonoXY(static_cast<int>(c.x.size()), c.x.data(), c.y.data());
}

// Writes the storey's plan to `ruta`, drawn at level 0. False when it cannot be written.
inline bool EscribePlano(const PLANTA_DIBUJADA& planta, const FORMATO_PLANO& formato,
                         const std::string& ruta) {
  using namespace rejilla_detalle;
  auto m = LeeDxf(PLANTILLA_VACIO);
  if (!m) return false;
  auto* cabecera = static_cast<dxfHeaderSection*>(m->sectionByName("HEADER"));
  if (!cabecera) return false;
  const int codigo = 1;
  dxfRecordValue version;
  version.s = formato.version;
  cabecera->setVariable("$ACADVER", &codigo, &version, 1, nullptr);
  if (formato.unidades >= 0) {
    const int entero = 70;
    dxfRecordValue unidades;
    unidades.i16 = static_cast<int16_t>(formato.unidades);
    cabecera->setVariable("$INSUNITS", &entero, &unidades, 1, nullptr);
  }
  for (const SALA& s : planta.salas) {
    std::vector<std::pair<double, double>> p = s.puntos;
    if (formato.horario) std::reverse(p.begin(), p.end());
    AseguraCapa(m.get(), "LIDER", 1);
    AnadeContorno(m.get(), m->layerByName("LIDER"), p);
    if (s.nombre.empty()) continue;
    double tx = s.tx, ty = s.ty;
    if (std::isnan(tx)) {
      tx = ty = 0;
      for (const auto& [x, y] : s.puntos) tx += x / s.puntos.size(), ty += y / s.puntos.size();
    }
    Texto(m.get(), s.nombre, tx, ty, 0);
  }
  for (const SALA& s : planta.pilares) {
    AseguraCapa(m.get(), "SISMO_PILARES", 2);
    AnadeContorno(m.get(), m->layerByName("SISMO_PILARES"), s.puntos);
  }
  for (const std::vector<LINEA_HUECO>* lineas : {&planta.huecos, &planta.estructura})
    for (const LINEA_HUECO& h : *lineas) Linea(m.get(), h.capa.c_str(), h.x0, h.y0, h.x1, h.y1, 0);
  const std::string ascii = formato.binario ? ruta + ".ascii" : ruta;
  {
    dxfOutput salida;
    if (!salida.openFile(ascii.c_str()) || !m->write(salida) || !salida.close()) return false;
  }
  if (!formato.binario) return true;
  const bool bien = AsciiABinario(ascii, ruta);
  std::filesystem::remove(ascii);
  return bien;
}

// Renames a layer in a DXF text: the entities' layer (group 8) and the LAYER entry's name.
inline std::string RenombraCapa(const std::string& texto, const std::string& capa, const std::string& nueva) {
  std::istringstream entrada(texto);
  std::string resultado, codigo, valor, ultimoCero;
  while (std::getline(entrada, codigo) && std::getline(entrada, valor)) {
    std::string fin;
    if (!valor.empty() && valor.back() == '\r') valor.pop_back(), fin = "\r";
    int c = std::atoi(codigo.c_str());
    if (c == 0) ultimoCero = valor;
    if (valor == capa && (c == 8 || (c == 2 && ultimoCero == "LAYER"))) valor = nueva;
    resultado += codigo + "\n" + valor + fin + "\n";
  }
  return resultado;
}

// The four sample floor plans and the layer that holds their rooms (Andorra's plan has no
// room layer: its pipes are closed outlines too).
struct PLANO_REAL {
  const char* archivo;
  const char* capa;
};
inline void PrintTo(const PLANO_REAL& p, std::ostream* os) { *os << p.archivo; }
inline const PLANO_REAL PLANOS_REALES[] = {
    {"Andorra_Low_Covid19_Escaldes_building.dxf", "Pipes"},
    {"ENSAL_building.dxf", "Meeting rooms"},
    {"IDB_Level_1_building.dxf", "Offices"},
    {"Learning_Center_building.dxf", "Offices"},
};
inline const std::string CARPETA_PLANOS_REALES = SAMPLES_DIR "/dxf/floorplans";
