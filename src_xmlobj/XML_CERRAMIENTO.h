// The envelope of the spaces: surfaces (walls, roofs, floors) and the openings in them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "XML_BASE.h"

class XML_LOCAL;
class XML_POLYGON;
class XML_COMPOSICION_CERRAMIENTO;
class XML_COMPOSICION_HUECO;

// A wall, roof or floor of one space (subtipo "Muro_Exterior" ... "Suelo_Vacio"). A
// surface between two spaces exists once for each; the two point at each other
// (suphermano) and share one composition.
class XML_CERRAMIENTO : public XML_BASE {
 public:
  XML_LOCAL* local = nullptr;
  XML_POLYGON* poligono = nullptr;
  XML_CERRAMIENTO* suphermano = nullptr;
  XML_COMPOSICION_CERRAMIENTO* composicion = nullptr;
  double ABSORPTANCE = 0.6;
  std::string color = "Medio";
  std::string orientacion;
  double Superficie = 0.0;  // m2 of the polygon
  double U = 0.0;           // W/(m2 K) of the composition
  double PESO = 0.0;        // kg/m2 of the composition

  explicit XML_CERRAMIENTO(VARIABLES como = VARIABLES::PROPIAS);
  VARIABLES_DIFERIBLES(XML_CERRAMIENTO)
  // The id, with the sibling counted by what it is rather than by its id (which counts
  // this surface in turn), so that the ids of a pair settle.
  std::string calcular_hash() const override;
  std::string calcular_hash_exacto() const override;
  std::string calcular_hash_en(PASADA_IDS_CON_HERMANO& pasada) const override;
  const TEXTO_COMUN* clave_hermano() const override;
  // The sibling takes a composition given to this wall since its last update (the first
  // update, of a project just read, gives nothing: each face keeps the one its file holds,
  // and the exports say which of two the element is written with), then absorptance from
  // the colour, orientation, area, U and mass, and which of these variables are shown.
  void actualizar() override;
  XML_BASE* clonar() const override;
  // Points the sibling back at this surface.
  void enlazar_referencias(XML_GESTOR* registro) override;
  void volcar_referencias() override;

 private:
  const XML_COMPOSICION_CERRAMIENTO* composicion_vista_ = nullptr;  // at the last update
  bool actualizado_ = false;
};

// What a window's correction factor (solar factor or U, installed or not) holds once read
// or brought up to date: above 1 it is 1, and 0 or less (or no number) 0.01; anything else
// stays as it is.
double CorrectorAdmitido(double valor);

// A window or door of one space, lying in one surface, with its shading devices and the
// correction factors of the exports.
class XML_HUECO : public XML_BASE {
 public:
  XML_LOCAL* local = nullptr;
  XML_CERRAMIENTO* cerramiento = nullptr;
  XML_POLYGON* poligono = nullptr;
  XML_HUECO* suphermano = nullptr;  // the same opening seen from the adjacent space
  XML_COMPOSICION_HUECO* composicion = nullptr;
  double SETBACK = 0.0;
  double OVERHANG_A = 0.0, OVERHANG_B = 0.0, OVERHANG_W = 0.0, OVERHANG_D = 0.0;
  double OVERHANG_ANGLE = 90.0;
  double LEFT_FIN_A = 0.0, LEFT_FIN_B = 0.0, LEFT_FIN_H = 0.0, LEFT_FIN_D = 0.0;
  double RIGHT_FIN_A = 0.0, RIGHT_FIN_B = 0.0, RIGHT_FIN_H = 0.0, RIGHT_FIN_D = 0.0;
  double COEF1 = 1.0, COEF2 = 1.0, COEF3 = 1.0, COEF4 = 1.0;
  double espesor_marco = 0.0;
  std::string orientacion;
  double Superficie = 0.0;
  double U = 0.0;
  double FS = 0.0;

  explicit XML_HUECO(VARIABLES como = VARIABLES::PROPIAS);
  VARIABLES_DIFERIBLES(XML_HUECO)
  // The id, with the sibling counted as for surfaces.
  std::string calcular_hash() const override;
  std::string calcular_hash_exacto() const override;
  std::string calcular_hash_en(PASADA_IDS_CON_HERMANO& pasada) const override;
  const TEXTO_COMUN* clave_hermano() const override;
  // Correction factors as CorrectorAdmitido takes them, orientation, area, U and solar
  // factor.
  void actualizar() override;
  XML_BASE* clonar() const override;
  // Points the sibling opening back at this one.
  void enlazar_referencias(XML_GESTOR* registro) override;
  void volcar_referencias() override;
};

// What a pass over the ids of the elements of the tag `etiqueta` keeps between them
// (XML_PROYECTO::recalcular_ids, one tag at a time, changing nothing but their ids): given
// to calcular_hash_en, the id of a surface or opening walks the text of each element of a
// pair once, for its own id and for its sibling's. The ids are those calcular_hash gives.
class PASADA_IDS_CON_HERMANO {
 public:
  // An element's text split at its sibling's place: the hash state of what comes before,
  // that of what comes after (from zero) and 65599 to the length of what comes after.
  // The sibling is the one the variable points at. Not `partible` when the text cannot be kept for the pass (more than one sibling
  // variable, or a reference to an element whose id the pass may change).
  struct Partes {
    uint32_t antes = 0, despues = 0, potencia = 1;
    const XML_BASE* hermano = nullptr;
    bool partible = true;
  };

  explicit PASADA_IDS_CON_HERMANO(std::string_view etiqueta) : etiqueta_(etiqueta) {}
  PASADA_IDS_CON_HERMANO(const PASADA_IDS_CON_HERMANO&) = delete;
  PASADA_IDS_CON_HERMANO& operator=(const PASADA_IDS_CON_HERMANO&) = delete;
  std::string_view etiqueta() const { return etiqueta_; }
  // The first of a pair that name each other leaves the second its parts and the hash
  // state of its sibling's text (whose id goes into its own); the second takes them
  // (true) when its turn comes. Only the shares not yet taken are held.
  void dejar(const XML_BASE* e, const Partes& partes, uint32_t estado_hermano);
  bool tomar(const XML_BASE* e, Partes& partes, uint32_t& estado_hermano);

 private:
  std::string_view etiqueta_;
  // By element: the shares left and not yet taken (a few hundred in a large building).
  struct Dejada {
    Partes partes;
    uint32_t estado_hermano = 0;
  };
  std::unordered_map<const XML_BASE*, Dejada> dejadas_;
};

void registrar_cerramientos();
