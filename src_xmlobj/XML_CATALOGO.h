// Construction catalogue elements: material layers, wall compositions (ordered layers),
// glazing, frames and opening compositions (one glazing and one frame).
#pragma once

#include <string>

#include "XML_BASE.h"

// A layer given by its properties (TYPE "PROPERTIES": thickness, conductivity,
// density) or by its thermal resistance (TYPE "RESISTANCE").
class XML_CAPAMATERIAL : public XML_BASE {
 public:
  std::string TYPE = "PROPERTIES";
  double THICKNESS = 0.01;
  std::string THICKNESS_CHANGE = "YES";
  double THICKNESS_MIN = 0.001;
  double THICKNESS_MAX = 10.0;
  double CONDUCTIVITY = 1.0;
  double DENSITY = 1000.0;
  double SPECIFIC_HEAT = 1000.0;
  double VAPOUR_DIFFUSIVITY_FACTOR = 10.0;
  std::string GROUP = "Usuario";
  std::string IMAGE;
  std::string NAME_CALENER;
  std::string LIBRARY = "NO";
  std::string UTIL = "YES";
  std::string OBSOLETE = "NO";
  double RESISTANCE = 0.0;
  std::string tipo_definicion_eplus = " ";
  int usuario = 0;

  XML_CAPAMATERIAL();
  // A user's own layer (usuario 1) is no library element, usable, not obsolete.
  void actualizar() override;
  XML_BASE* clonar() const override;
};

// The layers of a wall, roof or floor, outside first. The layers are elements of the
// same registry; the variables ref_capa_material0 ... name them in order.
class XML_COMPOSICION_CERRAMIENTO : public XML_BASE {
 public:
  LISTA_REFERENCIAS<XML_CAPAMATERIAL> capas;  // not owned
  std::string GROUP = "Usuario";
  std::string NAME_CALENER;
  std::string NAME;
  int TYPE_DEFINITION = 1;
  std::string LIBRARY = "NO";
  std::string UTIL = "YES";
  std::string IMAGE;
  std::string DEFAULT = "NO";
  int usuario = 0;

  XML_COMPOSICION_CERRAMIENTO();

  // Layer editing; refused (1, or nothing for quitar_capa) unless the element's own
  // flags hold VBLE_EDITABLE. Positions count from 0.
  int insertar_capa(XML_CAPAMATERIAL* capa, int posicion);  // negative appends
  void quitar_capa(int indice);
  int bajar_capa(int indice);  // swaps with the next layer
  int subir_capa(int indice);  // swaps with the previous layer
  // Rebuilds ref_capa_material0 ... from the layer list.
  void regenerar_referencias();

  // U of the layers alone, W/(m2 K) (no surface resistances); 0 without resistance.
  double calcular_U() const;
  // Mass per area, kg/m2, of the layers given by their properties.
  double calcular_peso() const;

  XML_BASE* clonar() const override;
  void enlazar_referencias(XML_GESTOR* registro) override;
  void volcar_referencias() override;
};

class XML_VIDRIO : public XML_BASE {
 public:
  std::string GROUP;
  std::string TYPE = "SHADING-COEF";
  double SHADING_COEF = 0.0;       // solar factor g
  double GLASS_CONDUCTANCE = 0.0;  // U, W/(m2 K)
  std::string NAME_CALENER;
  std::string LIBRARY = "NO";
  std::string UTIL = "YES";
  std::string CHANGE = "NO";
  int usuario = 0;

  XML_VIDRIO();
  void actualizar() override;
  XML_BASE* clonar() const override;
};

class XML_MARCO : public XML_BASE {
 public:
  std::string GROUP = "Usuario";
  double FRAME_WIDTH = 0.0;
  double FRAME_CONDUCT = 0.0;  // U, W/(m2 K)
  double FRAME_ABS = 0.0;      // solar absorptance
  std::string LIBRARY = "YES";
  std::string SOURCE = "CEC2009";
  int usuario = 0;

  XML_MARCO();
  void actualizar() override;
  XML_BASE* clonar() const override;
};

// A window or door construction: glazing, frame and the frame's share of the area.
class XML_COMPOSICION_HUECO : public XML_BASE {
 public:
  XML_VIDRIO* VIDRIO = nullptr;
  XML_MARCO* MARCO = nullptr;
  int TYPE = 1;
  std::string GROUP = "Usuario";
  double PORCENTAGE = 10.0;  // frame fraction, %
  double INF_COEF = 25.0;    // infiltration coefficient
  std::string NAME_CALENER;
  std::string IMAGE;
  double TRANSMITANCIA = 0.0;  // derived U
  double SHADING_COEF = 0.0;   // derived solar factor
  double SHADE_COEF_SUMMER = 1.0;
  double SHADE_COEF_WINTER = 1.0;
  double MARKER_SUMMER = 1.0;
  double MARKER_WINTER = 1.0;
  std::string LIBRARY = "NO";
  std::string UTIL = "YES";
  std::string ISDOOR = "NO";
  std::string DEFAULT = "NO";
  int usuario = 0;

  XML_COMPOSICION_HUECO();
  // Keeps PORCENTAGE within 0-100 and derives TRANSMITANCIA and SHADING-COEF.
  void actualizar() override;
  // Frame-weighted U of glazing and frame, and the glazing's solar factor times the
  // glazed fraction (a missing glazing or frame counts as 0).
  double calcular_U() const;
  double calcular_FS() const;
  XML_BASE* clonar() const override;
};

// Whether a catalogue element of subtipo `subtipo_elemento` suits a surface of subtipo
// `subtipo_superficie`: every element for "", vertical ones for walls ("Muro_"), the
// others for anything else.
bool ConvieneASuperficie(const std::string& subtipo_superficie, const std::string& subtipo_elemento);

void registrar_catalogo();
