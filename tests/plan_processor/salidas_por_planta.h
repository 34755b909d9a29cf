// What every output of a run holds storey by storey, whichever program reads it: the
// floors of each storey cover the area drawn on it, once. The EnergyPlus files give their
// floor surfaces; the LIDER text and the unified tool's file give each space's plan
// polygon under its storey.
#pragma once

#include "idf_leido.h"

#include "../hulc_exchange/lector_bloques.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

// The area of the floor surfaces of an IDF at each storey's level (within a millimetre).
inline std::vector<double> SuelosIdfPorPlanta(const std::vector<SUPERFICIE_IDF>& superficies,
                                              const std::vector<double>& cotas) {
  std::vector<double> r(cotas.size(), 0.0);
  for (const SUPERFICIE_IDF& s : superficies) {
    if (s.ventana || s.tipo != "Floor" || s.puntos.empty()) continue;
    for (size_t i = 0; i < cotas.size(); ++i)
      if (std::fabs(s.puntos[0].z - cotas[i]) < 1e-3) r[i] += Longitud(VectorAreaIdf(s.puntos));
  }
  return r;
}

// The plan area of the spaces of each storey, in the order the file lists its storeys.
inline std::vector<double> AreaEspaciosPorPlanta(const lector::Edificio& e) {
  std::map<std::string, double> porPlanta;
  for (const auto& [espacio, area] : e.area_espacio) porPlanta[e.planta_de_espacio.at(espacio)] += area;
  std::vector<double> r;
  for (const std::string& p : e.plantas) r.push_back(porPlanta[p]);
  return r;
}

// The spaces of a LIDER text (its generated sections, as colocacion::SeccionesGeneradas
// gives them) read as the unified tool's file is read.
inline lector::Edificio EdificioDeTextoLider(const std::string& secciones) {
  return lector::LeeEdificio("<EntradaGraficaLIDER><![CDATA[" + secciones + "]]>");
}

// Each storey's value against the area drawn on it (a ten-thousandth of the largest
// storey's area of play: outlines of two storeys that do not quite meet take each
// other's vertices and move by under a millimetre).
inline void CompruebaAreaPorPlanta(const std::vector<double>& obtenida, const std::vector<double>& dibujada,
                                   const std::string& salida) {
  ASSERT_EQ(obtenida.size(), dibujada.size()) << salida;
  double escala = 1.0;
  for (double a : dibujada) escala = std::max(escala, a);
  for (size_t i = 0; i < dibujada.size(); ++i)
    EXPECT_NEAR(obtenida[i], dibujada[i], 1e-4 * escala)
        << salida << ": storey " << i << " holds " << obtenida[i] << " m2 of floor for " << dibujada[i]
        << " drawn";
}
