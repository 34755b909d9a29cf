// The structure of the building for the seismic assessment, storey by storey: the
// slab on top of each storey, its columns, load-bearing walls and beams. They point at
// polygons, lines and storeys of the project and own nothing but their variables.
#pragma once

#include <string>

#include "XML_BASE.h"

class XML_PLANTA;
class XML_POLYGON;
class XML_LINE;

// The structural slab on top of a storey: its level, depth, area loads (kN/m2) and
// the plan polygons of the slab. The polygons travel in the file as ref_poligono0,
// ref_poligono1, ...
class XML_SISMO_PLANTA : public XML_BASE {
 public:
  XML_PLANTA* planta = nullptr;
  double zr_m = 0.0;
  double canto_m = 0.25;
  double pp_kN_m2 = 6.25;
  double cp_kN_m2 = 1.5;
  double su_kN_m2 = 2.0;
  LISTA_REFERENCIAS<XML_POLYGON> poligonos;

  XML_SISMO_PLANTA();
  // zr_m := level + height of the storey below (unchanged without a storey).
  void actualizar() override;
  // A copy with a polygon list of its own (the same polygons).
  XML_BASE* clonar() const override;
  // Every text variable whose key contains "ref_poligono" and whose text is a polygon's
  // id becomes an entry of `poligonos`, in attribute order, with its variable
  // renumbered ref_poligono<n> at the end of the list. Others stay as they were read.
  void enlazar_referencias(XML_GESTOR* registro) override;
  // Rebuilds the numbered variables when `poligonos` was changed in memory.
  void volcar_referencias() override;
};

// A column: how its section is given, material, section area (cm2), moments of
// inertia (cm4), its seismic storey, its plan outline (ref_poligono) and its 3D faces
// (ref_poligono3D0, ref_poligono3D1, ...).
class XML_SISMO_PILAR : public XML_BASE {
 public:
  std::string tipo_definicion = "Automatica";
  std::string material = "HA";
  double area_cm2 = 0.0;
  double ia_cm4 = 0.0;
  double ic_cm4 = 0.0;
  XML_SISMO_PLANTA* planta = nullptr;
  XML_POLYGON* poligono = nullptr;
  LISTA_REFERENCIAS<XML_POLYGON> poligonos3D;

  XML_SISMO_PILAR();
  // "Automatica": the section values are 0 and hidden; otherwise they are shown.
  void actualizar() override;
  XML_BASE* clonar() const override;
  // ref_poligono3D<any> texts become entries of `poligonos3D` (renumbered from 0), a
  // text keyed exactly ref_poligono becomes `poligono`; both at the end of the list.
  void enlazar_referencias(XML_GESTOR* registro) override;
  // Rebuilds the polygon variables when `poligono` or `poligonos3D` changed in memory.
  void volcar_referencias() override;
};

// A load-bearing wall: kind, thickness, seismic storey, 3D polygon and axis line.
class XML_SISMO_MUROCARGA : public XML_BASE {
 public:
  std::string tipomurocarga = "muro_mamp";
  double espesor_m = 0.2;
  XML_SISMO_PLANTA* planta = nullptr;
  XML_POLYGON* poligono3D = nullptr;
  XML_LINE* linea = nullptr;

  XML_SISMO_MUROCARGA();
  XML_BASE* clonar() const override;
};

// A beam: section definition, material, width and depth (m), section area (cm2), two
// moments of inertia (cm4), seismic storey, 3D polygon and axis line.
class XML_SISMO_VIGA : public XML_BASE {
 public:
  std::string tipo_definicion = "Automatica";
  std::string material = "HA";
  double ancho_m = 0.3;
  double canto_m = 0.3;
  double area_cm2 = 0.0;
  double ih_cm4 = 0.0;
  double iv_cm4 = 0.0;
  XML_SISMO_PLANTA* planta = nullptr;
  XML_POLYGON* poligono3D = nullptr;
  XML_LINE* linea = nullptr;

  XML_SISMO_VIGA();
  // "Automatica": the section values are 0 and hidden; otherwise they are shown.
  void actualizar() override;
  XML_BASE* clonar() const override;
};

void registrar_sismo_elementos();
