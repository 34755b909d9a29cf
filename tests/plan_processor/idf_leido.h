// An EnergyPlus geometry file written by Trazor read back, with the checks every such
// file must pass: the outside checker (idfcheck.py with the EnergyPlus 8.6 dictionary)
// finds no error; every interzone surface names a twin that names it back, faces against
// it and has the mirrored construction; walls stand, floors face down, roofs up; windows
// face as their wall; every zone is closed (its area vectors add up to zero) and holds
// the volume given for it.
#pragma once

#include "edificio.h"
#include "escritores.h"
#include "geometria.h"

#include <map>
#include <string>
#include <vector>

struct SUPERFICIE_IDF {
  std::string nombre, tipo, construccion, zona, contorno, otraCara, base;
  std::vector<PUNTO3> puntos;
  bool ventana = false;
};

// Half the Newell vector: the area vector along the normal the vertex order gives.
PUNTO3 VectorAreaIdf(const std::vector<PUNTO3>& p);

// What differs between Trazor's geometry file and the IDF composed from a project.
struct OPCIONES_IDF {
  // Twins carry one construction and its reverse ("X" and "X_invertida").
  bool construccionesGemelas = true;
  // A zone is closed when its area vectors add up to less than this (m²) per m² of its
  // surfaces, and at most 1e-6 m² in all for a small zone.
  double cierre = 1e-6;
  // How far windows lie behind their wall's plane, into the space (m), and the play.
  double retranqueo = 0, holgura = 2e-3;
};

// Checks the file (gtest expectations) and gives its surfaces and windows: every name
// once, twins naming each other and facing against each other, walls standing, floors
// down, roofs up, every zone closed with a positive volume, every window facing as its
// wall, in its plane (at `retranqueo` behind it) and inside its outline. With
// `volumenes` empty the zones' volumes are not compared, but given in `obtenidos`.
std::vector<SUPERFICIE_IDF> CompruebaIdf(const std::string& ruta,
                                         const std::map<std::string, double>& volumenes,
                                         std::map<std::string, double>* obtenidos = nullptr,
                                         const OPCIONES_IDF& opciones = {});

// The outside checker on the file (which holds the template): no errors. Skips the
// test when python3 or the checker is missing.
void CompruebaConIdfcheck(const std::string& ruta, const char* version = "8.6");

// The volume each space was drawn with, by its IDF zone name: the area of each of its
// outlines times the height of the storey that outline stands on.
std::map<std::string, double> VolumenesDibujados(const std::vector<PLANTA*>& plantas);
