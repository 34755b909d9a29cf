// A small building for the 3D view's tests, centred on the origin (metres): one storey,
// one space "Sala" 30 x 30 m and 3 m high with its floor, a roof with a 6 x 6 m
// skylight well (a hole, so the floor shows through), four exterior walls with a window
// in the south one, and a shading square east of it at 0.5 m.
#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"

struct EdificioPrueba {
  XML_PROYECTO proyecto;
  XML_PLANTA* planta = nullptr;
  XML_LOCAL* sala = nullptr;
  XML_POLYGON *suelo = nullptr, *techo = nullptr, *hueco_techo = nullptr, *ventana = nullptr,
              *sombra = nullptr;
  XML_CERRAMIENTO* muro_sur = nullptr;
  XML_BASE* composicion = nullptr;  // an element that is no part of the building

  static constexpr double kLado = 15.0;  // half the side
  static constexpr double kAlto = 3.0;
  static constexpr double kHueco0 = 5.0, kHueco1 = 11.0;     // the roof's hole, x and y
  static constexpr double kSombra0 = 25.0, kSombra1 = 35.0;  // x; y from -5 to 5

  template <class T>
  T* Registra(T* e, const std::string& nombre) {
    e->name = nombre;
    e->actualizar_hash();
    proyecto.agregar_objeto(e, true);
    return e;
  }
  XML_POLYGON* Poligono(const std::string& nombre, std::initializer_list<std::array<double, 3>> puntos) {
    auto* p = new XML_POLYGON();
    for (const auto& v : puntos) p->agregar_vertice(v[0], v[1], v[2]);
    return Registra(p, nombre);
  }
  XML_CERRAMIENTO* Cerramiento(const std::string& subtipo, XML_POLYGON* p) {
    auto* c = new XML_CERRAMIENTO();
    c->local = sala;
    c->poligono = p;
    c->subtipo = subtipo;
    return Registra(c, subtipo + "_" + p->name);
  }

  EdificioPrueba() {
    const double L = kLado, H = kAlto;
    planta = Registra(new XML_PLANTA(), "PB");
    sala = new XML_LOCAL();
    sala->planta = planta;
    Registra(sala, "Sala");
    suelo = Poligono("suelo", {{-L, -L, 0}, {-L, L, 0}, {L, L, 0}, {L, -L, 0}});
    techo = Poligono("techo", {{-L, -L, H}, {L, -L, H}, {L, L, H}, {-L, L, H}});
    hueco_techo = Poligono(
        "hueco_techo",
        {{kHueco0, kHueco0, H}, {kHueco1, kHueco0, H}, {kHueco1, kHueco1, H}, {kHueco0, kHueco1, H}});
    techo->poligonos_interiores.push_back(hueco_techo);
    Cerramiento("Suelo_Terreno", suelo);
    Cerramiento("Techo_Exterior", techo);
    muro_sur =
        Cerramiento("Muro_Exterior", Poligono("sur", {{-L, -L, 0}, {L, -L, 0}, {L, -L, H}, {-L, -L, H}}));
    Cerramiento("Muro_Exterior", Poligono("este", {{L, -L, 0}, {L, L, 0}, {L, L, H}, {L, -L, H}}));
    Cerramiento("Muro_Exterior", Poligono("norte", {{L, L, 0}, {-L, L, 0}, {-L, L, H}, {L, L, H}}));
    Cerramiento("Muro_Exterior", Poligono("oeste", {{-L, L, 0}, {-L, -L, 0}, {-L, -L, H}, {-L, L, H}}));
    // Openings stand a little out of their wall, as the project moves them.
    const double yv = -L - 0.05;
    ventana = Poligono("ventana", {{-5, yv, 1}, {5, yv, 1}, {5, yv, 2}, {-5, yv, 2}});
    auto* v = new XML_HUECO();
    v->local = sala;
    v->cerramiento = muro_sur;
    v->poligono = ventana;
    v->subtipo = "Ventana_Exterior";
    Registra(v, "V1");
    sombra = Poligono("sombra",
                      {{kSombra0, -5, 0.5}, {kSombra1, -5, 0.5}, {kSombra1, 5, 0.5}, {kSombra0, 5, 0.5}});
    auto* s = new XML_SOMBRA();
    s->ref_poligono = sombra;
    Registra(s, "S1");
    composicion = new XML_BASE();
    composicion->tipo = "COMPOSICION_CERRAMIENTO";
    Registra(composicion, "Fachada");
  }
};
