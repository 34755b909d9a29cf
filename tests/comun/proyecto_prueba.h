// Projects built in the tests, on one set of builders: the EnergyPlus writers' building
// of closed boxes (ConstruyeEdificio), which uses every surface kind, load, schedule,
// construction and window case, and the unified tool writer's two-storey house
// (CasaDosPlantas).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_DATOSHU.h"
#include "XML_GEOMETRIA.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"

namespace prueba {

// A path under the data/database folder, built from the SOURCE_DIR that the build defines.
inline std::string PlantillaDatos(const char* fichero) {
  return std::string(SOURCE_DIR) + "/data/database/" + fichero;
}

// Registers `e` under `nombre` (when given) with the id its values give, as the program
// registers what it makes (a clash renames it), and returns it.
template <class T>
T* Agrega(XML_PROYECTO& p, T* e, const std::string& nombre = "") {
  // An empty nombre keeps the name the element already has.
  if (!nombre.empty()) e->name = nombre;
  // The id comes from the values the element holds now, so every field meant to count in it is set
  // before this call.
  e->actualizar_hash();
  p.agregar_objeto(e, true);
  return e;
}

// The element of kind `tipo` named `nombre`; a failure of the test when there is none.
template <class T>
T* Elemento(XML_PROYECTO& p, const char* tipo, const std::string& nombre) {
  std::vector<XML_BASE*> todos;
  p.objetos_de_tipo(tipo, todos);
  // The first element of that kind with that name wins. A match that is not a T comes back as
  // nullptr with no failure added.
  for (XML_BASE* e : todos)
    if (e->name == nombre) return dynamic_cast<T*>(e);
  // ADD_FAILURE does not end the test, so the caller gets nullptr and must check it before use.
  ADD_FAILURE() << tipo << " " << nombre;
  return nullptr;
}

inline XML_POLYGON* Poligono(XML_PROYECTO& p, const std::string& nombre,
                             std::initializer_list<std::array<double, 3>> puntos) {
  auto* pol = new XML_POLYGON();
  // The vertices keep the order given, and that order sets which way the face looks.
  for (const auto& v : puntos) pol->agregar_vertice(v[0], v[1], v[2]);
  return Agrega(p, pol, nombre);
}

inline XML_POLYGON* Poligono(XML_PROYECTO& p, std::initializer_list<std::array<double, 3>> puntos) {
  // Every polygon made without a name is registered as "poligono", so these names repeat across
  // the project.
  return Poligono(p, "poligono", puntos);
}

inline XML_DIA_TIPO* DiaTipo(XML_PROYECTO& p, const std::string& nombre, double dia, double noche) {
  auto* d = new XML_DIA_TIPO();
  // Hours 8 to 19 take dia and the other 12 take noche. For example, "Calefaccion" is 20 from
  // 08:00 to 19:59 and 17 otherwise.
  for (int h = 0; h < 24; ++h) d->valores[static_cast<size_t>(h)] = (h >= 8 && h < 20) ? dia : noche;
  return Agrega(p, d, nombre);
}

// A distribution with working days `laborable` (Monday to Friday; 1 January is a
// Monday) and weekend days `festivo`.
inline XML_DISTRIBUCION* Distribucion(XML_PROYECTO& p, const std::string& nombre, XML_DIA_TIPO* laborable,
                                      XML_DIA_TIPO* festivo) {
  auto* d = new XML_DISTRIBUCION();
  for (int i = 0; i < XML_DISTRIBUCION::DIAS; ++i)
    d->dias[static_cast<size_t>(i)] = (i % 7 < 5) ? laborable : festivo;
  return Agrega(p, d, nombre);
}

inline XML_CAPAMATERIAL* Capa(XML_PROYECTO& p, const std::string& nombre, const std::string& definicion,
                              double espesor, double conductividad, double densidad, double resistencia = 0) {
  auto* c = new XML_CAPAMATERIAL();
  c->tipo_definicion_eplus = definicion;
  c->THICKNESS = espesor;
  c->CONDUCTIVITY = conductividad;
  c->DENSITY = densidad;
  // Every layer built here gets the same specific heat of 1000.
  c->SPECIFIC_HEAT = 1000;
  c->RESISTANCE = resistencia;
  return Agrega(p, c, nombre);
}

inline XML_COMPOSICION_CERRAMIENTO* Composicion(XML_PROYECTO& p, const std::string& nombre,
                                                std::initializer_list<XML_CAPAMATERIAL*> capas) {
  auto* c = new XML_COMPOSICION_CERRAMIENTO();
  for (XML_CAPAMATERIAL* capa : capas) c->capas.push_back(capa);
  // Called after the layers are pushed and before Agrega, so the element is registered with its
  // final list. An empty list is accepted, as "Sin capas" shows.
  c->regenerar_referencias();
  return Agrega(p, c, nombre);
}

inline XML_CERRAMIENTO* Cerramiento(XML_PROYECTO& p, const std::string& nombre, const std::string& subtipo,
                                    XML_LOCAL* local, XML_POLYGON* pol,
                                    XML_COMPOSICION_CERRAMIENTO* comp = nullptr, double absortancia = 0.6) {
  auto* c = new XML_CERRAMIENTO();
  c->subtipo = subtipo;
  c->local = local;
  c->poligono = pol;
  c->composicion = comp;
  c->ABSORPTANCE = absortancia;
  return Agrega(p, c, nombre);
}

inline void Hermanas(XML_CERRAMIENTO* a, XML_CERRAMIENTO* b) {
  // The link is set on both sides, so each wall of a pair names the other.
  a->suphermano = b;
  b->suphermano = a;
}

// The six faces of the box [x0,x1]x[y0,y1]x[z0,z1], each counter-clockwise seen from
// outside, except the floor, which the model holds facing up (as space outlines are).
struct Caja {
  // Each face's orientation relies on x0 < x1, y0 < y1 and z0 < z1, which every box here has.
  double x0, y0, z0, x1, y1, z1;
  XML_POLYGON* sur(XML_PROYECTO& p) const {
    // The face lies in the plane y = y0. Seen from negative y, with x to the right, the path
    // bottom-left, bottom-right, top-right, top-left is counter-clockwise.
    return Poligono(p, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}});
  }
  XML_POLYGON* este(XML_PROYECTO& p) const {
    return Poligono(p, {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}});
  }
  XML_POLYGON* norte(XML_PROYECTO& p) const {
    return Poligono(p, {{x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}});
  }
  XML_POLYGON* oeste(XML_PROYECTO& p) const {
    return Poligono(p, {{x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}});
  }
  XML_POLYGON* techo(XML_PROYECTO& p) const {
    // The roof lies in the plane z = z1, counter-clockwise seen from above.
    return Poligono(p, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}});
  }
  XML_POLYGON* suelo(XML_PROYECTO& p) const {
    // The floor repeats the roof's vertex order at z0, so it faces up. The space outline in
    // ConstruyeEdificio is made by this same call, with a separate polygon each time.
    return Poligono(p, {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}});
  }
};

// A window in a south wall at y: a rectangle from (xa, za) to (xb, zb), held 0.05 m
// outside the wall as the window program holds openings after reading a building.
inline XML_POLYGON* VentanaSur(XML_PROYECTO& p, double y, double xa, double za, double xb, double zb) {
  // For example, VentanaSur(p, 0, 1, 1, 2.2, 2) puts a 1.2 m by 1 m rectangle in the plane y =
  // -0.05.
  const double ys = y - 0.05;
  return Poligono(p, {{xa, ys, za}, {xb, ys, za}, {xb, ys, zb}, {xa, ys, zb}});
}

inline XML_HUECO* Hueco(XML_PROYECTO& p, const std::string& nombre, XML_CERRAMIENTO* muro, XML_POLYGON* pol,
                        XML_COMPOSICION_HUECO* comp) {
  auto* h = new XML_HUECO();
  h->cerramiento = muro;
  // The space is taken from the wall, so a window with no wall (V6) also has no space.
  h->local = muro ? muro->local : nullptr;
  h->poligono = pol;
  h->composicion = comp;
  return Agrega(p, h, nombre);
}

// The building: storey 1 holds "Aula, 1" (A), "Sala;2" (B) and "Sotano" (E) side by
// side; storey 2 holds "Almacen" (C, unconditioned) over A and "Despacho" (D) over B;
// a third storey has no spaces. Every surface kind written to the file appears (an
// inner wall without its sister and a floor over a void only in the table tests).
inline void ConstruyeEdificio(XML_PROYECTO& p) {
  // Fractions (occupancy, lighting, equipment) and setpoint temperatures in °C (20/17, 25/30) are
  // held alike as day types.
  XML_DIA_TIPO* laborable = DiaTipo(p, "Laborable", 1.0, 0.1);
  XML_DIA_TIPO* festivo = DiaTipo(p, "Festivo", 0.2, 0.0);
  XML_DIA_TIPO* cal = DiaTipo(p, "Calefaccion", 20, 17);
  XML_DIA_TIPO* cal_festivo = DiaTipo(p, "Calefaccion festivo", 18, 17);
  XML_DIA_TIPO* ref = DiaTipo(p, "Refrigeracion", 25, 30);
  XML_DIA_TIPO* siempre = DiaTipo(p, "Siempre", 1, 1);
  XML_DIA_TIPO* media = DiaTipo(p, "Media", 0.5, 0.5);

  XML_DISTRIBUCION* ocu = Distribucion(p, "Ocupacion", laborable, festivo);
  XML_DISTRIBUCION* ilu = Distribucion(p, "Iluminacion", laborable, festivo);
  XML_DISTRIBUCION* equ = Distribucion(p, "Equipos", laborable, laborable);
  XML_DISTRIBUCION* tcal = Distribucion(p, "Consigna calor", cal, cal_festivo);
  XML_DISTRIBUCION* tref = Distribucion(p, "Consigna frio", ref, ref);
  XML_DISTRIBUCION* ven = Distribucion(p, "Ventilacion", siempre, siempre);
  // With festivo null, days 5 and 6 of each week hold no day type.
  XML_DISTRIBUCION* parcial = Distribucion(p, "Ventilacion parcial", siempre, nullptr);  // weekends empty
  XML_DISTRIBUCION* sombra = Distribucion(p, "Transmitancia toldo", media, media);       // shading only

  auto* p1 = Agrega(p, new XML_PLANTA(), "Planta 1");
  auto* p2 = Agrega(p, new XML_PLANTA(), "Planta 2");
  // Level 3 is the base of the storey-2 boxes, whose z runs from 3 to 6.
  p2->cota = 3;
  auto* p3 = Agrega(p, new XML_PLANTA(), "Planta vacia");
  p3->cota = 6;

  auto local = [&](const std::string& nombre, XML_PLANTA* planta, const Caja& caja, const std::string& vent,
                   double tasa) {
    // Every schedule and the ventilation data are set before Agrega, and actualizar runs only once
    // the space is registered.
    auto* l = new XML_LOCAL();
    l->planta = planta;
    l->poligono = caja.suelo(p);
    l->distri_ocu = ocu;
    l->distri_ilu = ilu;
    l->distri_equ = equ;
    l->distri_termocal = tcal;
    l->distri_termoref = tref;
    l->distri_ven = ven;
    l->tipo_vent = vent;
    l->vent_renh = tasa;
    Agrega(p, l, nombre);
    l->actualizar();
    return l;
  };
  // A (6 m wide), B (4 m) and E (4 m) sit in a row along x, 5 m deep and 3 m high. C and D repeat
  // A and B from z 3 to 6. So A east meets B west at x = 6, and B east meets E west at x = 10.
  const Caja ca{0, 0, 0, 6, 5, 3}, cb{6, 0, 0, 10, 5, 3}, ce{10, 0, 0, 14, 5, 3};
  const Caja cc{0, 0, 3, 6, 5, 6}, cd{6, 0, 3, 10, 5, 6};
  // The names carry a comma and a semicolon as given.
  XML_LOCAL* a = local("Aula, 1", p1, ca, "por_persona", 12.5);
  XML_LOCAL* b = local("Sala;2", p1, cb, "ren_hora", 2);
  XML_LOCAL* e = local("Sotano", p1, ce, "caudal", 30);
  XML_LOCAL* c = local("Almacen", p2, cc, "ren_hora", 0.5);
  XML_LOCAL* d = local("Despacho", p2, cd, "por_persona", 8);
  // These changes come after Agrega inside the lambda, on the registered spaces.
  b->distri_ven = nullptr;  // no ventilation schedule: outdoor air without schedule
  e->distri_ven = parcial;
  c->TipoAcondicionado = "No habitable";
  d->equ_sen_wm2 = 0;
  d->equ_lat_wm2 = 0;
  a->equ_lat_wm2 = 1;

  XML_CAPAMATERIAL* mortero = Capa(p, "Mortero, cemento", "propiedades", 0.015, 1.3, 1900);
  XML_CAPAMATERIAL* ladrillo = Capa(p, "Ladrillo", "propiedades", 0.115, 0.35, 780);
  // An air chamber 0.05 m thick, with zero conductivity and density and a resistance of 0.18.
  XML_CAPAMATERIAL* camara = Capa(p, "Camara", "camara_aire", 0.05, 0, 0, 0.18);
  XML_CAPAMATERIAL* aislante = Capa(p, "Aislante", "propiedades", 0.06, 0.035, 30);
  // Given by a resistance of 0.05 only, with zero thickness.
  XML_CAPAMATERIAL* placa = Capa(p, "Placa", "resistencia", 0, 0, 0, 0.05);
  XML_CAPAMATERIAL* yeso = Capa(p, "Yeso", "propiedades", 0.015, 0.57, 1150);
  XML_CAPAMATERIAL* lamina = Capa(p, "Lamina", "propiedades", 0, 0.2, 1000);  // thickness 0: 0.001
  XML_CAPAMATERIAL* forjado = Capa(p, "Forjado", "propiedades", 0.25, 1.3, 1240);
  XML_COMPOSICION_CERRAMIENTO* fachada =
      Composicion(p, "Fachada", {mortero, ladrillo, camara, aislante, placa, yeso});
  XML_COMPOSICION_CERRAMIENTO* entreplanta = Composicion(p, "Entreplanta", {yeso, forjado, mortero});
  XML_COMPOSICION_CERRAMIENTO* tabique = Composicion(p, "Tabique", {yeso, ladrillo, yeso});
  XML_COMPOSICION_CERRAMIENTO* cubierta =
      Composicion(p, "Cubierta plana", {mortero, lamina, aislante, forjado, yeso});
  // A composition with no layers, used by "A norte".
  XML_COMPOSICION_CERRAMIENTO* vacia = Composicion(p, "Sin capas", {});

  // Storey 1.
  XML_CERRAMIENTO* a_sur = Cerramiento(p, "A sur", "Muro_Exterior", a, ca.sur(p), fachada, 0.6);
  Cerramiento(p, "A oeste", "Muro_Terreno", a, ca.oeste(p), fachada, 0.4);
  Cerramiento(p, "A norte", "Muro_Otro", a, ca.norte(p), vacia);
  XML_CERRAMIENTO* a_este = Cerramiento(p, "A este", "Muro_Interior", a, ca.este(p), tabique);
  Cerramiento(p, "A suelo", "Suelo_Terreno", a, ca.suelo(p), nullptr);
  XML_CERRAMIENTO* a_techo = Cerramiento(p, "A techo", "Techo_Interior", a, ca.techo(p), entreplanta);

  XML_CERRAMIENTO* b_sur = Cerramiento(p, "B sur", "Muro_Exterior", b, cb.sur(p), fachada, 0.6);
  Cerramiento(p, "B norte", "Muro_Exterior", b, cb.norte(p), nullptr);
  XML_CERRAMIENTO* b_oeste = Cerramiento(p, "B oeste", "Muro_Interior", b, cb.oeste(p), tabique);
  XML_CERRAMIENTO* b_este = Cerramiento(p, "B este", "Muro_Interior", b, cb.este(p), nullptr);
  Cerramiento(p, "B suelo", "Suelo_Exterior", b, cb.suelo(p), entreplanta, 0.7);
  XML_CERRAMIENTO* b_techo = Cerramiento(p, "B techo", "Techo_Interior", b, cb.techo(p), nullptr);
  // Both walls lie in x = 6, over y 0 to 5 and z 0 to 3.
  Hermanas(a_este, b_oeste);

  Cerramiento(p, "E sur", "Muro_Exterior", e, ce.sur(p), nullptr);
  Cerramiento(p, "E este", "Muro_Terreno", e, ce.este(p), nullptr);
  Cerramiento(p, "E norte", "Muro_Otro", e, ce.norte(p), nullptr);
  XML_CERRAMIENTO* e_oeste = Cerramiento(p, "E oeste", "Muro_Interior", e, ce.oeste(p), nullptr);
  Cerramiento(p, "E suelo", "Suelo_Otro", e, ce.suelo(p), nullptr);
  Cerramiento(p, "E techo", "Techo_Otro", e, ce.techo(p), cubierta, 0.4);
  // Both walls lie in x = 10. E west has no composition, like B east.
  Hermanas(b_este, e_oeste);

  // Storey 2.
  XML_CERRAMIENTO* c_sur = Cerramiento(p, "C sur", "Muro_Exterior", c, cc.sur(p), fachada, 0.4);
  Cerramiento(p, "C oeste", "Muro_Exterior", c, cc.oeste(p), fachada, 0.6);
  Cerramiento(p, "C norte", "Muro_Exterior", c, cc.norte(p), fachada, 0.6);
  XML_CERRAMIENTO* c_este = Cerramiento(p, "C este", "Muro_Interior", c, cc.este(p), tabique);
  XML_CERRAMIENTO* c_suelo = Cerramiento(p, "C suelo", "Suelo_Interior", c, cc.suelo(p), entreplanta);
  Cerramiento(p, "C techo", "Techo_Exterior", c, cc.techo(p), cubierta, 0.7);
  // Both surfaces lie in z = 3, over x 0 to 6 and y 0 to 5.
  Hermanas(a_techo, c_suelo);

  XML_CERRAMIENTO* d_sur = Cerramiento(p, "D sur", "Muro_Exterior", d, cd.sur(p), fachada, 0.6);
  Cerramiento(p, "D este", "Muro_Otro", d, cd.este(p), nullptr);
  Cerramiento(p, "D norte", "Muro_Exterior", d, cd.norte(p), fachada, 0.6);
  XML_CERRAMIENTO* d_oeste = Cerramiento(p, "D oeste", "Muro_Interior", d, cd.oeste(p), tabique);
  XML_CERRAMIENTO* d_suelo = Cerramiento(p, "D suelo", "Suelo_Interior", d, cd.suelo(p), nullptr);
  Cerramiento(p, "D techo", "Techo_Terreno", d, cd.techo(p), nullptr);
  // C east and D west share x = 6 between z 3 and 6. B's ceiling and D's floor share z = 3 over x
  // 6 to 10.
  Hermanas(c_este, d_oeste);
  Hermanas(b_techo, d_suelo);

  // Glazing, frames and window compositions.
  auto* vidrio = Agrega(p, new XML_VIDRIO(), "Doble bajo emisivo");
  vidrio->GLASS_CONDUCTANCE = 1.8;
  vidrio->SHADING_COEF = 0.45;
  auto* claro = Agrega(p, new XML_VIDRIO(), "Simple claro");
  claro->GLASS_CONDUCTANCE = 5.7;
  claro->SHADING_COEF = 1.0;  // written as 0.99
  auto* marco = Agrega(p, new XML_MARCO(), "Aluminio RPT");
  marco->FRAME_CONDUCT = 3.2;
  marco->FRAME_ABS = 0.6;
  auto hueco_comp = [&](const std::string& nombre, XML_VIDRIO* v, XML_MARCO* m) {
    auto* c = new XML_COMPOSICION_HUECO();
    c->VIDRIO = v;
    c->MARCO = m;
    return Agrega(p, c, nombre);
  };
  XML_COMPOSICION_HUECO* doble = hueco_comp("Ventana doble", vidrio, marco);
  // "Ventana simple" has glazing with no frame, and "Hueco sin vidrio" has a frame with no
  // glazing.
  XML_COMPOSICION_HUECO* simple = hueco_comp("Ventana simple", claro, nullptr);
  XML_COMPOSICION_HUECO* sin_vidrio = hueco_comp("Hueco sin vidrio", nullptr, marco);

  // Lies on A's south face from x 1 to 2.2 and z 1 to 2, which is 1.2 m².
  XML_HUECO* v1 = Hueco(p, "V1", a_sur, VentanaSur(p, 0, 1, 1, 2.2, 2), doble);
  v1->espesor_marco = 0.1;
  v1->OVERHANG_D = 0.8;
  v1->OVERHANG_B = 0.2;
  v1->OVERHANG_A = 0.1;
  // Lies within B's south face, from x 7 to 8.5 (B spans 6 to 10) and z 1 to 2.2.
  XML_HUECO* v2 = Hueco(p, "V2", b_sur, VentanaSur(p, 0, 7, 1, 8.5, 2.2), sin_vidrio);
  v2->SETBACK = 0.1;
  v2->espesor_marco = 0.05;
  // A window with no composition.
  Hueco(p, "V3", c_sur, VentanaSur(p, 0, 2, 4, 3, 5), nullptr);
  // V4 and V5 share D's south wall: x 6.5 to 7.5 and 8 to 9.5, both from z 4 to 5.2, with 0.5 m
  // between them.
  XML_HUECO* v4 = Hueco(p, "V4", d_sur, VentanaSur(p, 0, 6.5, 4, 7.5, 5.2), simple);
  v4->OVERHANG_D = 0.5;
  v4->OVERHANG_ANGLE = 60;
  Hueco(p, "V5", d_sur, VentanaSur(p, 0, 8, 4, 9.5, 5.2), doble);
  Hueco(p, "V6 suelto", nullptr, VentanaSur(p, 0, 12, 1, 13, 2), doble);  // no wall: not written

  auto* toldo = Agrega(p, new XML_SOMBRA(), "Toldo");
  // A horizontal plane at z = 2.6, from the wall's plane y = 0 to 1.5 m out and from x 0.5 to 2.7,
  // above V1 (x 1 to 2.2, top at 2). Its transmittance follows "Transmitancia toldo", 0.5 at every
  // hour.
  toldo->ref_poligono = Poligono(p, {{0.5, -1.5, 2.6}, {2.7, -1.5, 2.6}, {2.7, 0, 2.6}, {0.5, 0, 2.6}});
  toldo->distri_transmitancia = sombra;
  auto* arbol = Agrega(p, new XML_SOMBRA(), "Pantalla");
  // A vertical screen 4 m out from the front at y = -4, spanning x 6 to 10 and 5 m high, facing
  // B's and D's south walls.
  arbol->ref_poligono = Poligono(p, {{6, -4, 0}, {10, -4, 0}, {10, -4, 5}, {6, -4, 5}});
  // A shade left without a polygon.
  Agrega(p, new XML_SOMBRA(), "Sombra sin poligono");
}

// The building with every value as the exports write it (the layer of no thickness at
// 0.001 m, the solar factor of 1 at 0.99): what a window says of it is then only what
// the test is about.
inline void SinValoresAjustados(XML_PROYECTO& p) {
  // dynamic_cast on a null pointer gives null, so a missing element is skipped.
  if (auto* lamina = dynamic_cast<XML_CAPAMATERIAL*>(p.buscar_por_nombre("Lamina")))
    lamina->THICKNESS = 0.001;
  if (auto* claro = dynamic_cast<XML_VIDRIO*>(p.buscar_por_nombre("Simple claro")))
    claro->SHADING_COEF = 0.99;
}

// Builds the house. `acumulador` chooses the kind of hot-water system.
inline std::unique_ptr<XML_PROYECTO> CasaDosPlantas(bool acumulador = true) {
  auto p = std::make_unique<XML_PROYECTO>(std::string("/proyectos/Casa/Casa.xml"));
  // Both templates are set whatever acumulador is; acumulador only chooses tipoSistema.
  p->plantilla_acs_acumulador = PlantillaDatos("plantilla_sist_acs_acumulador.xml");
  p->plantilla_acs_calentador = PlantillaDatos("plantilla_sist_acs_calentador.xml");
  XML_PROYECTO& P = *p;

  // Catalogue: a user's material, a library one, an air chamber given by its resistance.
  auto* ladrillo = new XML_CAPAMATERIAL();
  ladrillo->THICKNESS = 0.115;
  ladrillo->CONDUCTIVITY = 0.567;
  ladrillo->DENSITY = 1020;
  // Text with non-ASCII letters (names, groups, image paths) goes through Utf8AAnsi, and plain
  // ASCII text is given directly.
  ladrillo->GROUP = Utf8AAnsi("Fábricas");
  ladrillo->IMAGE = Utf8AAnsi("C:\\Imágenes\\ladrillo.bmp");
  ladrillo->usuario = 1;
  // usuario and actualizar are set before Agrega, like every field meant to count in the id.
  ladrillo->actualizar();
  Agrega(P, ladrillo, Utf8AAnsi("Ladrillo perforado ½ pie"));
  auto* camara = new XML_CAPAMATERIAL();
  // Given only by its resistance of 0.17 with zero thickness. The brick and plaster keep the
  // default TYPE and give conductivity and density instead.
  camara->TYPE = "RESISTANCE";
  camara->THICKNESS = 0;
  camara->RESISTANCE = 0.17;
  Agrega(P, camara, Utf8AAnsi("Cámara de aire"));
  auto* yeso = new XML_CAPAMATERIAL();
  yeso->THICKNESS = 0.015;
  yeso->CONDUCTIVITY = 0.57;
  yeso->DENSITY = 1150;
  Agrega(P, yeso, "Enlucido de yeso");
  auto* muro = new XML_COMPOSICION_CERRAMIENTO();
  muro->capas.push_back(ladrillo);
  muro->capas.push_back(camara);
  muro->capas.push_back(yeso);
  // Called after the three layers are pushed, which run brick, chamber, plaster.
  muro->regenerar_referencias();
  muro->GROUP = "Fachadas";
  Agrega(P, muro, "Muro de ladrillo");
  auto* vidrio = new XML_VIDRIO();
  vidrio->GROUP = "Dobles";
  vidrio->SHADING_COEF = 0.6;
  vidrio->GLASS_CONDUCTANCE = 1.8;
  Agrega(P, vidrio, "Doble bajo emisivo 4-12-4");
  auto* marco = new XML_MARCO();
  marco->FRAME_WIDTH = 0.08;
  marco->FRAME_CONDUCT = 3.2;
  marco->FRAME_ABS = 0.4;
  Agrega(P, marco, Utf8AAnsi("Aluminio con rotura de puente térmico"));
  auto* ventana = new XML_COMPOSICION_HUECO();
  ventana->VIDRIO = vidrio;
  ventana->MARCO = marco;
  ventana->PORCENTAGE = 20;
  ventana->INF_COEF = 27;
  Agrega(P, ventana, "Ventana RPT");

  // Storeys.
  auto* baja = new XML_PLANTA();
  baja->cota = 0;
  baja->altura = 3;
  Agrega(P, baja, "Planta baja");
  auto* primera = new XML_PLANTA();
  primera->cota = 3;
  // Level 3 with a height of 2.8 puts the top of the upper storey at 5.8, the z of the bedroom's
  // wall tops and roof.
  primera->altura = 2.8;
  Agrega(P, primera, "Planta primera");

  // Spaces.
  auto local = [&](const std::string& nombre, XML_PLANTA* planta, XML_POLYGON* pol,
                   const char* acondicionado) {
    auto* l = new XML_LOCAL();
    l->planta = planta;
    l->poligono = pol;
    l->TipoAcondicionado = acondicionado;
    return Agrega(P, l, nombre);
  };
  XML_LOCAL* salon =
      local(Utf8AAnsi("Salón"), baja, Poligono(P, "pol_salon", {{0, 0, 0}, {6, 0, 0}, {6, 5, 0}, {0, 5, 0}}),
            "Acondicionado");
  XML_LOCAL* garaje =
      local("Garaje", baja, Poligono(P, "pol_garaje", {{6, 0, 0}, {10, 0, 0}, {10, 5, 0}, {6, 5, 0}}),
            "No habitable");
  // The bedroom is 6 by 7 m at z = 3. Its first 5 m in y lie over the living room and the last 2 m
  // (y 5 to 7) over the garden.
  XML_LOCAL* dormitorio =
      local("Dormitorio", primera,
            Poligono(P, "pol_dormitorio", {{0, 0, 3}, {6, 0, 3}, {6, 7, 3}, {0, 7, 3}}), "Acondicionado");

  // Living room: walls in the order of its outline's edges, then floor and ceiling.
  XML_CERRAMIENTO* s1 = Cerramiento(P, "S_sur", "Muro_Exterior", salon,
                                    Poligono(P, "pol_s_sur", {{0, 0, 0}, {6, 0, 0}, {6, 0, 3}, {0, 0, 3}}));
  // Only the living room's south wall gets the brick composition; every other surface has none.
  s1->composicion = muro;
  XML_CERRAMIENTO* s2 = Cerramiento(P, "S_este", "Muro_Interior", salon,
                                    Poligono(P, "pol_s_este", {{6, 0, 0}, {6, 5, 0}, {6, 5, 3}, {6, 0, 3}}));
  XML_CERRAMIENTO* s3 = Cerramiento(P, "S_norte", "Muro_Exterior", salon,
                                    Poligono(P, "pol_s_norte", {{6, 5, 0}, {0, 5, 0}, {0, 5, 3}, {6, 5, 3}}));
  Cerramiento(P, "S_oeste", "Muro_Exterior", salon,
              Poligono(P, "pol_s_oeste", {{0, 5, 0}, {0, 0, 0}, {0, 0, 3}, {0, 5, 3}}));
  Cerramiento(P, "S_suelo", "Suelo_Terreno", salon,
              Poligono(P, "pol_s_suelo", {{0, 0, 0}, {0, 5, 0}, {6, 5, 0}, {6, 0, 0}}));
  XML_CERRAMIENTO* s6 = Cerramiento(P, "S_techo", "Techo_Interior", salon,
                                    Poligono(P, "pol_s_techo", {{0, 0, 3}, {6, 0, 3}, {6, 5, 3}, {0, 5, 3}}));

  // Garage: three exterior walls, the twin of the living room's interior wall, floor, roof.
  Cerramiento(P, "G_sur", "Muro_Exterior", garaje,
              Poligono(P, "pol_g_sur", {{6, 0, 0}, {10, 0, 0}, {10, 0, 3}, {6, 0, 3}}));
  Cerramiento(P, "G_este", "Muro_Exterior", garaje,
              Poligono(P, "pol_g_este", {{10, 0, 0}, {10, 5, 0}, {10, 5, 3}, {10, 0, 3}}));
  Cerramiento(P, "G_norte", "Muro_Exterior", garaje,
              Poligono(P, "pol_g_norte", {{10, 5, 0}, {6, 5, 0}, {6, 5, 3}, {10, 5, 3}}));
  XML_CERRAMIENTO* g4 = Cerramiento(P, "G_oeste", "Muro_Interior", garaje,
                                    Poligono(P, "pol_g_oeste", {{6, 5, 0}, {6, 0, 0}, {6, 0, 3}, {6, 5, 3}}));
  // Both walls lie in x = 6, over y 0 to 5 and z 0 to 3.
  Hermanas(s2, g4);
  Cerramiento(P, "G_suelo", "Suelo_Terreno", garaje,
              Poligono(P, "pol_g_suelo", {{6, 0, 0}, {6, 5, 0}, {10, 5, 0}, {10, 0, 0}}));
  Cerramiento(P, "G_cubierta", "Techo_Exterior", garaje,
              Poligono(P, "pol_g_cubierta", {{6, 0, 3}, {10, 0, 3}, {10, 5, 3}, {6, 5, 3}}));

  // Bedroom: four exterior walls, interior floor over the living room, exterior floor
  // over the garden, roof.
  XML_CERRAMIENTO* d1 =
      Cerramiento(P, "D_sur", "Muro_Exterior", dormitorio,
                  Poligono(P, "pol_d_sur", {{0, 0, 3}, {6, 0, 3}, {6, 0, 5.8}, {0, 0, 5.8}}));
  Cerramiento(P, "D_este", "Muro_Exterior", dormitorio,
              Poligono(P, "pol_d_este", {{6, 0, 3}, {6, 7, 3}, {6, 7, 5.8}, {6, 0, 5.8}}));
  Cerramiento(P, "D_norte", "Muro_Exterior", dormitorio,
              Poligono(P, "pol_d_norte", {{6, 7, 3}, {0, 7, 3}, {0, 7, 5.8}, {6, 7, 5.8}}));
  Cerramiento(P, "D_oeste", "Muro_Exterior", dormitorio,
              Poligono(P, "pol_d_oeste", {{0, 7, 3}, {0, 0, 3}, {0, 0, 5.8}, {0, 7, 5.8}}));
  XML_CERRAMIENTO* d5 = Cerramiento(P, "D_suelo", "Suelo_Interior", dormitorio,
                                    Poligono(P, "pol_d_suelo", {{0, 0, 3}, {0, 5, 3}, {6, 5, 3}, {6, 0, 3}}));
  // Both surfaces lie in z = 3, over x 0 to 6 and y 0 to 5.
  Hermanas(s6, d5);
  Cerramiento(P, "D_voladizo", "Suelo_Exterior", dormitorio,
              Poligono(P, "pol_d_voladizo", {{0, 5, 3}, {0, 7, 3}, {6, 7, 3}, {6, 5, 3}}));
  Cerramiento(P, "D_cubierta", "Techo_Exterior", dormitorio,
              Poligono(P, "pol_d_cubierta", {{0, 0, 5.8}, {6, 0, 5.8}, {6, 7, 5.8}, {0, 7, 5.8}}));

  // Windows: one with a composition, one without, one upstairs.
  XML_HUECO* v1 =
      Hueco(P, "V_salon_sur", s1,
            Poligono(P, "pol_v1", {{1.5, 0, 0.9}, {3, 0, 0.9}, {3, 0, 2.1}, {1.5, 0, 2.1}}), ventana);
  v1->SETBACK = 0.1;
  v1->OVERHANG_A = 0.2;
  v1->COEF1 = 0.75;
  // Runs from x = 4 to x = 2, the way its north wall runs from 6 to 0, and has no composition.
  Hueco(P, "V_salon_norte", s3, Poligono(P, "pol_v2", {{4, 5, 1}, {2, 5, 1}, {2, 5, 2.2}, {4, 5, 2.2}}),
        nullptr);
  // From z 3.9 to 5.1, inside D_sur's height of 3 to 5.8.
  Hueco(P, "V_dormitorio", d1, Poligono(P, "pol_v3", {{2, 0, 3.9}, {4, 0, 3.9}, {4, 0, 5.1}, {2, 0, 5.1}}),
        ventana);

  // A shade in front of the south front.
  auto* sombra = new XML_SOMBRA();
  // A 10 by 6.5 m vertical screen 3 m south of the front. It covers both storeys and reaches 0.7 m
  // above the bedroom roof.
  sombra->ref_poligono = Poligono(P, "pol_sombra", {{0, -3, 0}, {10, -3, 0}, {10, -3, 6.5}, {0, -3, 6.5}});
  Agrega(P, sombra, "Sombra del vecino");

  // General data and hot water.
  auto* d = new XML_DATOSHU();
  // The name carries &, < and > as plain text.
  d->nomPro = Utf8AAnsi("Casa & jardín <dos plantas>");
  d->refCatastral = "1234567AB1234C0001XY";
  d->anio = "2026";
  d->comunidad = Utf8AAnsi("Castilla y León");
  d->provincia = Utf8AAnsi("León");
  d->poblacion = Utf8AAnsi("León");
  d->zonaClimatica = "E1";
  d->altitud = "837";
  d->numRenovacionesHS3 = 0.63;
  d->angulo_edificio = 15;
  Agrega(P, d, "Datos generales");
  auto* acs = new XML_SIST_ACS();
  // Only the system type depends on acumulador; every other hot-water value is fixed.
  acs->tipoSistema = acumulador ? "Acumulador_electrico" : "Calentador";
  acs->NumViviendas = 1;
  acs->porcentajeES = 60;
  acs->contribucionSolarMinima = 60;
  acs->tipoEnergia = "Gas Natural";
  Agrega(P, acs, "ACS");

  // Runs once every element is registered, before the project is handed back.
  P.actualizar_todo();
  return p;
}

}  // namespace prueba
