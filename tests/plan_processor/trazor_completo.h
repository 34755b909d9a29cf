// Trazor from end to end: the program itself, run through a control file as Vorlant runs
// it, on buildings drawn by the test (storey plans written as a user's CAD program writes
// them: several DXF versions, ASCII and binary, outlines either way) and on the sample
// floor plans. Every run is checked through what it wrote: the building in the project
// file (spaces closed, walls paired both ways, floors and ceilings covering the storeys,
// the slabs between storeys covering their overlap, windows inside their walls), the
// project file read back as Vorlant reads it, the EnergyPlus geometry, the LIDER and CE3
// texts, the results DXF, and the unified tool's file written from the project. In every
// output that holds zones they are closed, and each storey's floors cover the area drawn
// on it, once, whatever the size of the slab pieces and however the rooms overlap.
//
// The runs' cases are grouped by subject in the trazor_completo_*_test.cpp files beside
// this one; the run and its checks are trazor_completo.cpp.
#pragma once

#include "planos_generados.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace trazor_completo {

// What a run must leave, besides the invariants every run keeps.
struct ESPERADO {
  int espacios = -1, huecos = -1;  // -1: not known beforehand
  int contornosRechazados = 0, huecosSinMuro = 0;
  std::set<std::string> nombres;  // the spaces' names in the project; empty: not compared
  int contornosRecortados = 0;    // outlines that lose their overlap with an earlier one
  // Spaces the unified tool's file names otherwise than the project (its block language
  // cannot hold their names), and lines the console must hold.
  int localesRenombradosHulc = 0;
  // Those names, each with the name the unified tool's file gives it (UTF-8), written out.
  std::map<std::string, std::string> nombresHulc = {};
  std::vector<std::string> dichos = {};
  // Space names that are also the id of a wall or slab of the run (the handle of its
  // polygon): the space takes another id.
  std::set<std::string> nombresDeMuros = {};
  // Upper pieces of double heights the LIDER and CE3 texts keep as spaces of their own; the
  // others are one SPACE with their lowest piece.
  int piezasAltasSueltasCte = 0;
};

// The outlines each storey stands on, by level, and the storey heights.
struct GEOMETRIA_DIBUJADA {
  std::vector<double> cotas, alturas;
  std::vector<std::vector<CONTORNO>> contornos;
  // Overlap between storey i and i + 1 of spaces joined into one (no slab between them).
  std::vector<double> unidoEncima;
  // Overlap between storey i and i + 1 of rooms of one name, joined or not: one double
  // height, whose floor is counted once; and how many upper pieces stay spaces of their own.
  std::vector<double> dobleEncima = {};
  int piezasAltas = 0;
  // The windows' height and sill the control file gives.
  double alturaHuecos = 1.2, elevacionHuecos = 0.9;
  // The plans' levels in the control file, when a plan gives no storey (empty: `cotas`).
  std::vector<double> cotasPlanos = {};
};

// ---- A whole run and everything it wrote ----------------------------------------------------

// A folder of the test's own under the build folder, named after the test (and the
// process), emptied when made and removed at the end unless the test failed.
class CarpetaDePrueba {
 public:
  CarpetaDePrueba();
  ~CarpetaDePrueba();
  CarpetaDePrueba(const CarpetaDePrueba&) = delete;
  CarpetaDePrueba& operator=(const CarpetaDePrueba&) = delete;
  std::string operator/(const std::string& f) const { return (ruta / f).string(); }
  std::filesystem::path ruta;
};

// Runs Trazor on the plans already in the folder ("p<i>.dxf" at the levels given) with every
// output asked for, and checks every output.
// The console's output is given in `dicho` when asked for.
void EjecutaYComprueba(const CarpetaDePrueba& carpeta, GEOMETRIA_DIBUJADA g, double alturaUltima, bool unir,
                       ESPERADO e, const std::vector<std::string>& planos, bool guardaDeNuevo = true,
                       std::string* dicho = nullptr);

// ---- Generated buildings --------------------------------------------------------------

struct CASO {
  const char* nombre;
  std::vector<PLANTA_DIBUJADA> plantas;
  std::vector<FORMATO_PLANO> formatos;  // storey i is written as formatos[i % size]
  ESPERADO esperado;
  double alturaUltima = 3.0;
  bool unir = false;
  std::string planoBajo = "p0.dxf";  // the name of the first storey's plan
  double alturaHuecos = 1.2, elevacionHuecos = 0.9;
  // Names repeated on consecutive storeys that stay a room per storey, each with its floor
  // (a typical floor, flats named per flat, a stair): no double height.
  std::set<std::string> porPlanta = {};
  // Names that stay a room per storey from a storey up (by index), one room below it.
  std::map<std::string, size_t> porPlantaDesde = {};
  // Each storey's plan file, when one file is listed at several levels (a typical floor,
  // written once from its first storey); empty: "p<i>.dxf".
  std::vector<std::string> planos = {};
};

inline void PrintTo(const CASO& c, std::ostream* os) { *os << c.nombre; }

// The storeys, heights and outlines the case draws, and what its run must build of them.
GEOMETRIA_DIBUJADA Geometria(const CASO& c);

// A generated building and what its run must say (parts of console lines).
struct CASO_DICHO {
  CASO caso;
  std::vector<std::string> avisos;
  std::vector<std::string> callados = {};  // what it must not say
};

inline void PrintTo(const CASO_DICHO& c, std::ostream* os) { *os << c.caso.nombre; }

// Runs the case and checks its outputs and that it says each of its lines.
void EjecutaYCompruebaDicho(const CASO_DICHO& caso);

// The walls against the ground a block file places by a side of their space.
size_t MurosEnterrados(const std::string& texto);

// A plan turned by an angle (corners rounded to the millimetre, as a CAD program stores
// them): a basement, a ground floor of two rooms with an accented name and an overhanging
// upper storey named as a room below; windows on walls along no axis, in the basement
// too, some from a corner of their wall.
CASO Girado(double grados, const char* nombre);

}  // namespace trazor_completo
