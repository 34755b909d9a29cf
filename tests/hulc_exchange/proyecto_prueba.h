// A small two-storey house built in code for the writer's tests: on the ground floor a
// living room (conditioned) and a garage (not habitable) side by side, sharing an
// interior wall; above the living room a bedroom that overhangs it to the north, so
// that it has an interior floor over the living room and an exterior floor beyond it.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_DATOSHU.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"

namespace prueba {

// Joins the build-time SOURCE_DIR with the database folder and does not check that the file
// exists. Callers pass a bare file name such as "plantilla.ctehexml".
inline std::string PlantillaDatos(const char* fichero) {
  return std::string(SOURCE_DIR) + "/data/database/" + fichero;
}

// Registers `e` (renaming on a clash) and returns it.
template <class T>
T* Alta(XML_PROYECTO& p, T* e, const std::string& nombre_ansi) {
  // The name is set before actualizar_hash and agregar_objeto so both work from the name given
  // here. The same pointer comes back, so a caller that needs the final name should read e->name
  // rather than assume nombre_ansi.
  e->name = nombre_ansi;
  e->actualizar_hash();
  p.agregar_objeto(e, true);
  return e;
}

inline XML_POLYGON* Pol(XML_PROYECTO& p, const std::string& nombre,
                        std::initializer_list<std::array<double, 3>> puntos) {
  auto* pol = new XML_POLYGON();
  // Vertices are kept in the order listed, so a polygon's winding is as written: the ground floors
  // below run (0,0)→(0,5)→(6,5)→(6,0), the reverse of their space's outline.
  for (const auto& v : puntos) pol->agregar_vertice(v[0], v[1], v[2]);
  return Alta(p, pol, nombre);
}

inline XML_CERRAMIENTO* Sup(XML_PROYECTO& p, XML_LOCAL* local, const std::string& nombre,
                            const std::string& subtipo, XML_POLYGON* pol) {
  // Only the space, subtype and polygon are set here; a composition, where wanted, is assigned by
  // the caller afterwards, as for S_sur.
  auto* c = new XML_CERRAMIENTO();
  c->local = local;
  c->subtipo = subtipo;
  c->poligono = pol;
  return Alta(p, c, nombre);
}

inline void Gemelos(XML_CERRAMIENTO* a, XML_CERRAMIENTO* b) {
  // The link goes both ways, so each side of a shared partition points at the other: the living
  // room's east wall with the garage's west wall, and the living room's ceiling with the bedroom's
  // floor.
  a->suphermano = b;
  b->suphermano = a;
}

// Builds the house. `acumulador` chooses the kind of hot-water system.
inline std::unique_ptr<XML_PROYECTO> CasaDosPlantas(bool acumulador = true) {
  // The project path is never opened here; the hot-water template paths are set on the project
  // before any object is registered.
  auto p = std::make_unique<XML_PROYECTO>(std::string("/proyectos/Casa/Casa.xml"));
  p->plantilla_acs_acumulador = PlantillaDatos("plantilla_sist_acs_acumulador.xml");
  p->plantilla_acs_calentador = PlantillaDatos("plantilla_sist_acs_calentador.xml");
  // A reference alias so the Alta calls and the lambdas below can use the project by name.
  XML_PROYECTO& P = *p;

  // Catalogue: a user's material, a library one, an air chamber given by its resistance.
  auto* ladrillo = new XML_CAPAMATERIAL();
  ladrillo->THICKNESS = 0.115;
  ladrillo->CONDUCTIVITY = 0.567;
  ladrillo->DENSITY = 1020;
  ladrillo->GROUP = Utf8AAnsi("Fábricas");
  ladrillo->IMAGE = Utf8AAnsi("C:\\Imágenes\\ladrillo.bmp");
  // Marks the brick as the user's own material; the other two layers are left without this mark.
  ladrillo->usuario = 1;
  // Called after every field is set, so it works from the final thickness, conductivity and
  // density.
  ladrillo->actualizar();
  // The name holds "½", which in ANSI is the byte the naming test looks for as "\xBD".
  Alta(P, ladrillo, Utf8AAnsi("Ladrillo perforado ½ pie"));
  auto* camara = new XML_CAPAMATERIAL();
  // The air chamber is given by its thermal resistance alone, with zero thickness, rather than by
  // conductivity and density.
  camara->TYPE = "RESISTANCE";
  camara->THICKNESS = 0;
  camara->RESISTANCE = 0.17;
  Alta(P, camara, Utf8AAnsi("Cámara de aire"));
  auto* yeso = new XML_CAPAMATERIAL();
  yeso->THICKNESS = 0.015;
  yeso->CONDUCTIVITY = 0.57;
  yeso->DENSITY = 1150;
  Alta(P, yeso, "Enlucido de yeso");
  auto* muro = new XML_COMPOSICION_CERRAMIENTO();
  muro->capas.push_back(ladrillo);
  muro->capas.push_back(camara);
  muro->capas.push_back(yeso);
  // Called after the three layers are pushed, outside to inside: brick, air chamber, plaster.
  muro->regenerar_referencias();
  muro->GROUP = "Fachadas";
  Alta(P, muro, "Muro de ladrillo");
  auto* vidrio = new XML_VIDRIO();
  vidrio->GROUP = "Dobles";
  vidrio->SHADING_COEF = 0.6;
  vidrio->GLASS_CONDUCTANCE = 1.8;
  Alta(P, vidrio, "Doble bajo emisivo 4-12-4");
  auto* marco = new XML_MARCO();
  marco->FRAME_WIDTH = 0.08;
  marco->FRAME_CONDUCT = 3.2;
  marco->FRAME_ABS = 0.4;
  Alta(P, marco, Utf8AAnsi("Aluminio con rotura de puente térmico"));
  auto* ventana = new XML_COMPOSICION_HUECO();
  ventana->VIDRIO = vidrio;
  ventana->MARCO = marco;
  ventana->PORCENTAGE = 20;
  ventana->INF_COEF = 27;
  Alta(P, ventana, "Ventana RPT");

  // Storeys.
  auto* baja = new XML_PLANTA();
  baja->cota = 0;
  // The ground storey's height of 3 m matches the top of its walls at z = 3.
  baja->altura = 3;
  Alta(P, baja, "Planta baja");
  auto* primera = new XML_PLANTA();
  // Level 3 = 0 + 3, so the first storey starts where the ground storey ends; with height 2.8 its
  // walls reach z = 5.8.
  primera->cota = 3;
  primera->altura = 2.8;
  Alta(P, primera, "Planta primera");

  // Spaces.
  auto local = [&](const std::string& nombre, XML_PLANTA* planta, XML_POLYGON* pol,
                   const char* acondicionado) {
    auto* l = new XML_LOCAL();
    l->planta = planta;
    l->poligono = pol;
    l->TipoAcondicionado = acondicionado;
    return Alta(P, l, nombre);
  };
  // Plan areas: living room 6 × 5 = 30 m², garage 4 × 5 = 20 m², bedroom 6 × 7 = 42 m² at z = 3.
  // The bedroom's extra 2 m in y, from 5 to 7, is the overhang.
  XML_LOCAL* salon =
      local(Utf8AAnsi("Salón"), baja, Pol(P, "pol_salon", {{0, 0, 0}, {6, 0, 0}, {6, 5, 0}, {0, 5, 0}}),
            "Acondicionado");
  XML_LOCAL* garaje = local(
      "Garaje", baja, Pol(P, "pol_garaje", {{6, 0, 0}, {10, 0, 0}, {10, 5, 0}, {6, 5, 0}}), "No habitable");
  XML_LOCAL* dormitorio =
      local("Dormitorio", primera, Pol(P, "pol_dormitorio", {{0, 0, 3}, {6, 0, 3}, {6, 7, 3}, {0, 7, 3}}),
            "Acondicionado");

  // Living room: walls in the order of its outline's edges, then floor and ceiling.
  XML_CERRAMIENTO* s1 = Sup(P, salon, "S_sur", "Muro_Exterior",
                            Pol(P, "pol_s_sur", {{0, 0, 0}, {6, 0, 0}, {6, 0, 3}, {0, 0, 3}}));
  s1->composicion = muro;
  XML_CERRAMIENTO* s2 = Sup(P, salon, "S_este", "Muro_Interior",
                            Pol(P, "pol_s_este", {{6, 0, 0}, {6, 5, 0}, {6, 5, 3}, {6, 0, 3}}));
  XML_CERRAMIENTO* s3 = Sup(P, salon, "S_norte", "Muro_Exterior",
                            Pol(P, "pol_s_norte", {{6, 5, 0}, {0, 5, 0}, {0, 5, 3}, {6, 5, 3}}));
  Sup(P, salon, "S_oeste", "Muro_Exterior",
      Pol(P, "pol_s_oeste", {{0, 5, 0}, {0, 0, 0}, {0, 0, 3}, {0, 5, 3}}));
  Sup(P, salon, "S_suelo", "Suelo_Terreno",
      Pol(P, "pol_s_suelo", {{0, 0, 0}, {0, 5, 0}, {6, 5, 0}, {6, 0, 0}}));
  XML_CERRAMIENTO* s6 = Sup(P, salon, "S_techo", "Techo_Interior",
                            Pol(P, "pol_s_techo", {{0, 0, 3}, {6, 0, 3}, {6, 5, 3}, {0, 5, 3}}));

  // Garage: three exterior walls, the twin of the living room's interior wall, floor, roof.
  Sup(P, garaje, "G_sur", "Muro_Exterior",
      Pol(P, "pol_g_sur", {{6, 0, 0}, {10, 0, 0}, {10, 0, 3}, {6, 0, 3}}));
  Sup(P, garaje, "G_este", "Muro_Exterior",
      Pol(P, "pol_g_este", {{10, 0, 0}, {10, 5, 0}, {10, 5, 3}, {10, 0, 3}}));
  Sup(P, garaje, "G_norte", "Muro_Exterior",
      Pol(P, "pol_g_norte", {{10, 5, 0}, {6, 5, 0}, {6, 5, 3}, {10, 5, 3}}));
  // Lies in the same plane as S_este, with the edge run the other way, and is made its twin just
  // below.
  XML_CERRAMIENTO* g4 = Sup(P, garaje, "G_oeste", "Muro_Interior",
                            Pol(P, "pol_g_oeste", {{6, 5, 0}, {6, 0, 0}, {6, 0, 3}, {6, 5, 3}}));
  Gemelos(s2, g4);
  Sup(P, garaje, "G_suelo", "Suelo_Terreno",
      Pol(P, "pol_g_suelo", {{6, 0, 0}, {6, 5, 0}, {10, 5, 0}, {10, 0, 0}}));
  Sup(P, garaje, "G_cubierta", "Techo_Exterior",
      Pol(P, "pol_g_cubierta", {{6, 0, 3}, {10, 0, 3}, {10, 5, 3}, {6, 5, 3}}));

  // Bedroom: four exterior walls, interior floor over the living room, exterior floor
  // over the garden, roof.
  XML_CERRAMIENTO* d1 = Sup(P, dormitorio, "D_sur", "Muro_Exterior",
                            Pol(P, "pol_d_sur", {{0, 0, 3}, {6, 0, 3}, {6, 0, 5.8}, {0, 0, 5.8}}));
  Sup(P, dormitorio, "D_este", "Muro_Exterior",
      Pol(P, "pol_d_este", {{6, 0, 3}, {6, 7, 3}, {6, 7, 5.8}, {6, 0, 5.8}}));
  Sup(P, dormitorio, "D_norte", "Muro_Exterior",
      Pol(P, "pol_d_norte", {{6, 7, 3}, {0, 7, 3}, {0, 7, 5.8}, {6, 7, 5.8}}));
  Sup(P, dormitorio, "D_oeste", "Muro_Exterior",
      Pol(P, "pol_d_oeste", {{0, 7, 3}, {0, 0, 3}, {0, 0, 5.8}, {0, 7, 5.8}}));
  // The bedroom's floor is split: y 0..5 over the living room (30 m², interior, twin of S_techo)
  // and y 5..7 over the garden (12 m², exterior). Together they make the 42 m² of the bedroom.
  XML_CERRAMIENTO* d5 = Sup(P, dormitorio, "D_suelo", "Suelo_Interior",
                            Pol(P, "pol_d_suelo", {{0, 0, 3}, {0, 5, 3}, {6, 5, 3}, {6, 0, 3}}));
  Gemelos(s6, d5);
  Sup(P, dormitorio, "D_voladizo", "Suelo_Exterior",
      Pol(P, "pol_d_voladizo", {{0, 5, 3}, {0, 7, 3}, {6, 7, 3}, {6, 5, 3}}));
  Sup(P, dormitorio, "D_cubierta", "Techo_Exterior",
      Pol(P, "pol_d_cubierta", {{0, 0, 5.8}, {6, 0, 5.8}, {6, 7, 5.8}, {0, 7, 5.8}}));

  // Windows: one with a composition, one without, one upstairs.
  auto hueco = [&](const std::string& nombre, XML_CERRAMIENTO* muro_h, XML_POLYGON* pol,
                   XML_COMPOSICION_HUECO* c) {
    auto* h = new XML_HUECO();
    // The opening takes its space from its wall, so a window always belongs to the same space as
    // the wall it is in.
    h->local = muro_h->local;
    h->cerramiento = muro_h;
    h->poligono = pol;
    h->composicion = c;
    return Alta(P, h, nombre);
  };
  // 1.5 × 1.2 = 1.8 m², inside S_sur's 0..6 by 0..3.
  XML_HUECO* v1 = hueco("V_salon_sur", s1,
                        Pol(P, "pol_v1", {{1.5, 0, 0.9}, {3, 0, 0.9}, {3, 0, 2.1}, {1.5, 0, 2.1}}), ventana);
  v1->SETBACK = 0.1;
  v1->OVERHANG_A = 0.2;
  v1->COEF1 = 0.75;
  // Has no composition, as the window left without one; 2 × 1.2 = 2.4 m² in S_norte.
  hueco("V_salon_norte", s3, Pol(P, "pol_v2", {{4, 5, 1}, {2, 5, 1}, {2, 5, 2.2}, {4, 5, 2.2}}), nullptr);
  // Sits at z 3.9..5.1, within D_sur's 3..5.8, on the upstairs south wall.
  hueco("V_dormitorio", d1, Pol(P, "pol_v3", {{2, 0, 3.9}, {4, 0, 3.9}, {4, 0, 5.1}, {2, 0, 5.1}}), ventana);

  // A shade in front of the south front.
  auto* sombra = new XML_SOMBRA();
  // A vertical plane 3 m south of the south front (y = -3), 10 × 6.5 = 65 m², as tall as the whole
  // house.
  sombra->ref_poligono = Pol(P, "pol_sombra", {{0, -3, 0}, {10, -3, 0}, {10, -3, 6.5}, {0, -3, 6.5}});
  Alta(P, sombra, "Sombra del vecino");

  // General data and hot water.
  auto* d = new XML_DATOSHU();
  // The project name holds "&", "<" and ">", characters that XML markup reserves, together with
  // accented letters.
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
  Alta(P, d, "Datos generales");
  auto* acs = new XML_SIST_ACS();
  // The only use of `acumulador`: it picks one of two system type strings.
  acs->tipoSistema = acumulador ? "Acumulador_electrico" : "Calentador";
  acs->NumViviendas = 1;
  acs->porcentajeES = 60;
  acs->contribucionSolarMinima = 60;
  acs->tipoEnergia = "Gas Natural";
  Alta(P, acs, "ACS");

  // Run once every object is registered, and before the project is handed to the caller.
  P.actualizar_todo();
  return p;
}

}  // namespace prueba
