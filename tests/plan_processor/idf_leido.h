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

// Checks the file (gtest expectations) and gives its surfaces and windows. With
// `volumenes` empty the zones' volumes are not compared, but given in `obtenidos`.
std::vector<SUPERFICIE_IDF> CompruebaIdf(const std::string& ruta,
                                         const std::map<std::string, double>& volumenes,
                                         std::map<std::string, double>* obtenidos = nullptr);

// The outside checker on the file (which holds the template): no errors. Skips the
// test when python3 or the checker is missing.
void CompruebaConIdfcheck(const std::string& ruta);

// The volume each space was drawn with, by its IDF zone name: the area of each of its
// outlines times the height of the storey that outline stands on.
std::map<std::string, double> VolumenesDibujados(const std::vector<PLANTA*>& plantas);
