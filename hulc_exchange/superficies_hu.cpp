// Each space's walls, roofs and floors in the ".ctehexml": which surfaces a space writes
// (a double height written as one space gives each side of its outline once), the side
// of the outline each wall stands on, each kind of surface with its construction, the
// ground a storey stands on, and what cannot be placed, told as lost.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "OBJ2CTEHEXML.h"
#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "ctehexml_interno.h"
#include "reglas_salidas.h"
#include "reglas/construcciones_defecto.h"
#include "reglas/terreno_bloques.h"

using namespace ctehexml;

namespace {

// The side (from 1: side k runs from vertex k to the next) of the space's outline on which
// a wall stands: the side `k` when it stands there, else the side whose ends are the ends
// of the wall's base, in plan and at the storey's level; 0 when it stands on none. A wall
// without polygon stands on side k when the outline has that side.
int LadoDelMuro(const XML_POLYGON* contorno, const XML_CERRAMIENTO* muro, int k, double cota) {
  const size_t n = contorno ? contorno->vertices.size() : 0;
  const XML_POLYGON* p = muro->poligono;
  if (!p || p->vertices.size() < 2) return k >= 1 && static_cast<size_t>(k) <= n ? k : 0;
  const XML_PUNTO& a = *p->vertices[0];
  const XML_PUNTO& b = *p->vertices[1];
  if (std::fabs(a.z - cota) > 0.01 || std::fabs(b.z - cota) > 0.01) return 0;
  auto cerca = [](const XML_PUNTO& u, const XML_PUNTO& v) { return std::hypot(u.x - v.x, u.y - v.y) < 0.01; };
  auto sobre = [&](size_t lado) {
    const XML_PUNTO& u = *contorno->vertices[lado - 1];
    const XML_PUNTO& v = *contorno->vertices[lado % n];
    return (cerca(a, u) && cerca(b, v)) || (cerca(a, v) && cerca(b, u));
  };
  if (k >= 1 && static_cast<size_t>(k) <= n && sobre(k)) return k;
  for (size_t lado = 1; lado <= n; ++lado)
    if (sobre(lado)) return static_cast<int>(lado);
  return 0;
}

// The head of an exterior wall's or roof's block, up to its constructions (C, and C with
// the absorptance A): `absortancia` is its absorptance line as each writes it, `grado` its
// DEGREE_ABSORPTANCE.
void CabezaExterior(SALIDA_LINEAS& salida, const std::string& nombre, const std::string& absortancia,
                    const char* grado, const std::string& C, const std::string& A) {
  salida.escribir(Q(nombre) + " = EXTERIOR-WALL");
  salida.escribir(absortancia);
  salida.escribir("COMPROBAR-REQUISITOS-MINIMOS = YES");
  salida.escribir("TYPE_ABSORPTANCE = 1");
  salida.escribir("COLOR_ABSORPTANCE = 0");
  salida.escribir(std::string("DEGREE_ABSORPTANCE = ") + grado);
  salida.escribir("CONSTRUCCION_MURO  = " + Q(C));
  salida.escribir("CONSTRUCTION  = " + Q(C + A));
}

// The head of an interior wall's or floor's block, up to its construction C: `junto_a`
// is the space on its other side, as the file names it.
void CabezaInterior(SALIDA_LINEAS& salida, const std::string& nombre, const std::string& junto_a,
                    const std::string& C) {
  salida.escribir(Q(nombre) + " = INTERIOR-WALL");
  salida.escribir("INT-WALL-TYPE = STANDARD");
  salida.escribir("NEXT-TO       = " + junto_a);
  salida.escribir("COMPROBAR-REQUISITOS-MINIMOS = NO");
  salida.escribir("CONSTRUCTION  = " + Q(C));
}

// Where a roof's block lies (a ceiling's too): its polygon at the storey's height `h`,
// facing up.
void ColocaComoTecho(SALIDA_LINEAS& salida, const XML_CERRAMIENTO* s, double h) {
  salida.escribir("X             =0");
  salida.escribir("Y             =0");
  salida.escribir("Z             =" + F3(h));
  salida.escribir("AZIMUTH       = 180");
  salida.escribir("TILT          = 0");
  salida.escribir("POLYGON       = " + Q(NombrePoligono(s->poligono)));
}

// Where an interior floor's block lies: its polygon at the storey's floor, facing down.
void ColocaComoSueloInterior(SALIDA_LINEAS& salida, const XML_CERRAMIENTO* s) {
  for (const char* l :
       {"X             =0", "Y             =0", "Z             =0", "AZIMUTH       =0", "TILT          =180"})
    salida.escribir(l);
  salida.escribir("POLYGON       = " + Q(NombrePoligono(s->poligono)));
}

}  // namespace

std::string OBJ2CTEHEXML::construccion(const XML_CERRAMIENTO* c, const std::string& tipo) {
  // Of an element between two rooms, written once, the composition of the pair.
  const XML_CERRAMIENTO* gemelo =
      c->suphermano && c->suphermano != c && (tipo == "Muro_Interior" || tipo == "Suelo_Interior")
          ? c->suphermano
          : nullptr;
  const XML_COMPOSICION_CERRAMIENTO* composicion = gemelo ? ComposicionDelPar(*c, *gemelo) : c->composicion;
  if (gemelo && composicion == c->composicion && gemelo->composicion && composicion != gemelo->composicion &&
      !MismasCapas(*composicion, *gemelo->composicion))
    avisa(U(AvisoComposicionDelGemelo(*gemelo, *c, false)));
  if (composicion) return catalogo_escrito(composicion->name);
  // The template's default of its kind (the template's own text, already UTF-8): the same
  // construction as the IDF's default of that kind.
  const plataforma::DEFECTO_DE_TIPO* d = plataforma::DefectoDeTipo(tipo);
  for (int i = 0; d && i < 9; ++i)
    if (std::string_view(CLAVES_DEFECTO[i]) == d->clave) return construcciones_defecto[i];
  return std::string();
}

void OBJ2CTEHEXML::escribir_capas(const std::string& nombre, const std::string& construccion,
                                  const std::string* absortancia) {
  salida.escribir(Q(nombre) + " =  CONSTRUCTION");
  salida.escribir("TYPE   = LAYERS");
  salida.escribir("LAYERS = " + Q(construccion));
  if (absortancia) salida.escribir(*absortancia);
  salida.escribir("..");
}

const XML_LOCAL* OBJ2CTEHEXML::vecino_escrito(const XML_CERRAMIENTO* s) const {
  return s->suphermano && s->suphermano->local ? dobles_alturas_.escrito(s->suphermano->local) : nullptr;
}

bool OBJ2CTEHEXML::se_escribe_en_sala(const XML_CERRAMIENTO* s, const SALA_UNIDA* sala,
                                      const LADO_UNIDO*& unido, int& lado_unido) const {
  unido = nullptr;
  lado_unido = 0;
  if (!sala) return true;
  if (s->subtipo == "Suelo_Interior" && s->suphermano && dobles_alturas_.sala(s->suphermano->local) == sala)
    return false;
  if (s->subtipo == "Muro_Exterior" || s->subtipo == "Muro_Interior" || s->subtipo == "Muro_Terreno") {
    for (size_t j = 0; j < sala->lados.size() && !unido; ++j)
      if (sala->lados[j].muro == s && sala->lados[j].tipo != LADO_UNIDO::Tipo::Vecinos) {
        unido = &sala->lados[j];
        lado_unido = static_cast<int>(j) + 1;
      }
    if (!unido) return false;
  }
  return true;
}

void OBJ2CTEHEXML::escribir_cerramientos_local(const XML_LOCAL* local, int n_planta, double h, double cota,
                                               const SALA_UNIDA* sala, int desde) {
  const std::vector<XML_CERRAMIENTO*>& superficies = superficies_de_local_[local];
  const std::string espacio = escrito_local(dobles_alturas_.escrito(local)->name);
  int k = desde;
  for (const XML_CERRAMIENTO* s : superficies) {
    ++k;
    // A room written as one: the slab between its pieces is none of its surfaces, and
    // each side of its outline is written once, by the lowest piece's wall on it (a side
    // between spaces of one storey is written by each of them).
    const LADO_UNIDO* unido = nullptr;
    int lado_unido = 0;
    if (!se_escribe_en_sala(s, sala, unido, lado_unido)) continue;
    const std::string nombre = nombre_derivado(espacio + "_" + I(k));
    // A wall against the ground with windows is written as an exterior wall (SubtipoEscrito).
    const auto con_huecos = huecos_de_muro_.find(s);
    const std::string tipo =
        SubtipoEscrito(*s, con_huecos != huecos_de_muro_.end() && !con_huecos->second.empty());
    const std::string A = NE(s->ABSORPTANCE);
    // A floor over a ventilated crawl space lies over the outside air (the tool has no
    // such floor): it is written as a floor over a porch.
    const bool exterior = tipo == "Suelo_Exterior" || tipo == "Suelo_Vacio";
    const bool necesita_poligono = tipo == "Techo_Exterior" || tipo == "Suelo_Interior" ||
                                   tipo == "Suelo_Terreno" || tipo == "Techo_Terreno" ||
                                   tipo == "Techo_Otro" || tipo == "Suelo_Otro" ||
                                   (exterior && n_planta != 1);
    if (necesita_poligono && (!s->poligono || s->poligono->vertices.size() < 3)) {
      pierde("El cerramiento " + U(s->name) + " no tiene polígono");
      continue;
    }
    // A wall is placed only by the side of the space's outline it stands on: one that
    // stands on none (a space joined from several outlines) cannot be placed.
    int lado = lado_unido;
    if (!unido && (tipo == "Muro_Exterior" || tipo == "Muro_Interior" || tipo == "Muro_Terreno" ||
                   tipo == "Muro_Otro")) {
      if (tipo == "Muro_Interior" && gemelos_escritos_.count(s)) continue;
      lado = LadoDelMuro(local->poligono, s, k - desde, cota);
      if (lado == 0) {
        pierde("El cerramiento " + U(s->name) + " no está sobre el contorno del local " + espacio);
        for (const XML_HUECO* v : huecos_de_muro_[s])
          pierde("El hueco " + U(v->name) + " está en el cerramiento " + U(s->name) + ", que no se escribe");
        continue;
      }
    }
    if (tipo == "Muro_Exterior") escribir_muro_exterior(s, nombre, A, lado, unido, cota);
    else if (tipo == "Muro_Interior") escribir_muro_interior(s, nombre, lado, unido);
    else if (tipo == "Techo_Exterior") escribir_techo_exterior(s, nombre, A, h);
    else if (exterior) escribir_suelo_exterior(s, nombre, A, n_planta);
    else if (tipo == "Suelo_Interior") escribir_suelo_interior(s, nombre);
    else if (tipo == "Muro_Terreno") escribir_muro_terreno(s, nombre, lado, cota);
    else if (tipo == "Suelo_Terreno") escribir_suelo_terreno(s, nombre, local);
    else if (tipo == "Techo_Terreno") escribir_techo_terreno(s, nombre, h, cota);
    else if (tipo == "Muro_Otro" || tipo == "Techo_Otro" || tipo == "Suelo_Otro")
      escribir_adiabatico(s, nombre, tipo, lado, h);
    // A ceiling is written by the floor over it, from the space above (Suelo_Interior).
  }
}

void OBJ2CTEHEXML::escribir_muro_exterior(const XML_CERRAMIENTO* s, const std::string& nombre,
                                          const std::string& A, int lado, const LADO_UNIDO* unido,
                                          double cota) {
  const std::string C = construccion(s, "Muro_Exterior");
  const std::string abs = "ABSORPTANCE   = " + A;
  CabezaExterior(salida, nombre, abs, "0", C, A);
  salida.escribir("LOCATION      = SPACE-V" + I(lado));
  salida.escribir("..");
  escribir_capas(C + A, C, &abs);
  if (unido) {
    int m = 0;
    for (const VENTANA_UNIDA& v : unido->ventanas)
      escribir_ventana(v.hueco, nombre_derivado(nombre + "_" + I(++m)), v.x, v.y);
  } else {
    escribir_ventanas(s, nombre, cota);
  }
}

void OBJ2CTEHEXML::escribir_muro_interior(const XML_CERRAMIENTO* s, const std::string& nombre, int lado,
                                          const LADO_UNIDO* unido) {
  if (unido) {
    // Between two rooms written as one, over the same storeys: written once.
    if (gemelos_escritos_.count(s)) return;
    for (const XML_CERRAMIENTO* m : unido->muros) gemelos_escritos_.insert(m->suphermano);
  }
  const XML_LOCAL* otro = unido ? unido->junto_a : vecino_escrito(s);
  if (!otro) {
    pierde("El cerramiento " + U(s->name) + " no tiene cerramiento gemelo en otro local");
    return;
  }
  gemelos_escritos_.insert(s->suphermano);
  const std::string C = construccion(s, "Muro_Interior");
  CabezaInterior(salida, nombre, nombre_local(otro), C);
  salida.escribir("LOCATION      = SPACE-V" + I(lado));
  salida.escribir("..");
  escribir_capas(C, C, nullptr);
}

void OBJ2CTEHEXML::escribir_techo_exterior(const XML_CERRAMIENTO* s, const std::string& nombre,
                                           const std::string& A, double h) {
  const std::string C = construccion(s, "Techo_Exterior");
  const std::string abs = "ABSORPTANCE   =  " + A;
  CabezaExterior(salida, nombre, abs, "1", C, A);
  ColocaComoTecho(salida, s, h);
  salida.escribir("..");
  escribir_capas(C + A, C, &abs);
}

void OBJ2CTEHEXML::escribir_suelo_exterior(const XML_CERRAMIENTO* s, const std::string& nombre,
                                           const std::string& A, int n_planta) {
  const std::string C = construccion(s, s->subtipo);
  salida.escribir(Q(nombre) + " = EXTERIOR-WALL");
  salida.escribir("ABSORPTANCE   =  " + A);
  salida.escribir("COMPROBAR-REQUISITOS-MINIMOS = YES");
  salida.escribir("CONSTRUCTION  = " + Q(C));
  if (n_planta == 1) {
    salida.escribir("LOCATION      = BOTTOM");
  } else {
    salida.escribir("X             =0");
    salida.escribir("Y             =0");
    salida.escribir("Z             =0");
    salida.escribir("AZIMUTH       = 0");
    salida.escribir("TILT          = 180");
    salida.escribir("POLYGON       = " + Q(NombrePoligono(s->poligono)));
  }
  salida.escribir("..");
  escribir_capas(C, C, nullptr);
}

void OBJ2CTEHEXML::escribir_suelo_interior(const XML_CERRAMIENTO* s, const std::string& nombre) {
  const XML_LOCAL* otro = vecino_escrito(s);
  if (!otro) {
    pierde("El cerramiento " + U(s->name) + " no tiene cerramiento gemelo en otro local");
    return;
  }
  const std::string C = construccion(s, "Suelo_Interior");
  CabezaInterior(salida, nombre, nombre_local(otro), C);
  ColocaComoSueloInterior(salida, s);
  salida.escribir("..");
  escribir_capas(C, C, nullptr);
}

void OBJ2CTEHEXML::escribir_muro_terreno(const XML_CERRAMIENTO* s, const std::string& nombre, int lado,
                                         double cota) {
  // Against the ground from the storey's floor up, as the unified tool writes them.
  const std::string C = construccion(s, "Muro_Terreno");
  salida.escribir(Q(nombre) + " = UNDERGROUND-WALL");
  salida.escribir("Z-GROUND      = " + Coord(cota));
  salida.escribir("COMPROBAR-REQUISITOS-MINIMOS = YES");
  salida.escribir("CONSTRUCTION  = " + Q(C));
  salida.escribir("LOCATION      = SPACE-V" + I(lado));
  salida.escribir("..");
  escribir_capas(C, C, nullptr);
}

void OBJ2CTEHEXML::escribir_suelo_terreno(const XML_CERRAMIENTO* s, const std::string& nombre,
                                          const XML_LOCAL* local) {
  const std::string C = construccion(s, "Suelo_Terreno");
  salida.escribir(Q(nombre) + " = UNDERGROUND-WALL");
  salida.escribir("Z-GROUND      =              0");
  salida.escribir("COMPROBAR-REQUISITOS-MINIMOS = YES");
  salida.escribir("CONSTRUCTION  = " + Q(C));
  salida.escribir("LOCATION      = BOTTOM");
  const Terreno& terreno = terreno_de_planta(local->planta);
  salida.escribir("AREA      =        " + N(terreno.area));
  salida.escribir("PERIMETRO     =        " + N(terreno.perimetro));
  salida.escribir("..");
  escribir_capas(C, C, nullptr);
}

void OBJ2CTEHEXML::escribir_techo_terreno(const XML_CERRAMIENTO* s, const std::string& nombre, double h,
                                          double cota) {
  // A roof against the ground: the tool's underground surface, placed as a roof is.
  const std::string C = construccion(s, "Techo_Terreno");
  salida.escribir(Q(nombre) + " = UNDERGROUND-WALL");
  salida.escribir("Z-GROUND      = " + Coord(cota + h));
  salida.escribir("COMPROBAR-REQUISITOS-MINIMOS = YES");
  salida.escribir("CONSTRUCTION  = " + Q(C));
  ColocaComoTecho(salida, s, h);
  salida.escribir("..");
  escribir_capas(C, C, nullptr);
}

void OBJ2CTEHEXML::escribir_adiabatico(const XML_CERRAMIENTO* s, const std::string& nombre,
                                       const std::string& tipo, int lado, double h) {
  // Towards a space the project does not hold (an unheated attic, garage or store): the
  // tool's adiabatic interior wall, as it writes a party wall, placed as the element's kind
  // is (a wall by its side, a ceiling as a roof, a floor as an interior floor). EnergyPlus
  // takes it as adiabatic too.
  const std::string C = construccion(s, tipo);
  salida.escribir(Q(nombre) + " = INTERIOR-WALL");
  salida.escribir("INT-WALL-TYPE = ADIABATIC");
  salida.escribir("COMPROBAR-REQUISITOS-MINIMOS = NO");
  salida.escribir("CONSTRUCTION  = " + Q(C));
  if (tipo == "Muro_Otro") {
    salida.escribir("LOCATION      = SPACE-V" + I(lado));
  } else if (tipo == "Techo_Otro") {
    ColocaComoTecho(salida, s, h);
  } else {
    ColocaComoSueloInterior(salida, s);
  }
  salida.escribir("..");
  escribir_capas(C, C, nullptr);
}

const OBJ2CTEHEXML::Terreno& OBJ2CTEHEXML::terreno_de_planta(const XML_PLANTA* planta) {
  const auto hecho = terreno_.find(planta);
  if (hecho != terreno_.end()) return hecho->second;
  Terreno& t = terreno_[planta];
  std::vector<XML_LOCAL*> locales;
  proyecto->locales_de_planta(planta, locales);
  for (const XML_LOCAL* l : locales) {
    const std::vector<XML_CERRAMIENTO*>& superficies = superficies_de_local_[l];
    std::vector<plataforma::TRAMO_PLANO> bordes, muros;
    for (const XML_CERRAMIENTO* s : superficies) {
      if (s->subtipo != "Suelo_Terreno" || !s->poligono) continue;
      t.area += s->poligono->area();
      const auto& v = s->poligono->vertices;
      for (size_t k = 0; k < v.size(); ++k)
        bordes.push_back({v[k]->x, v[k]->y, v[(k + 1) % v.size()]->x, v[(k + 1) % v.size()]->y});
    }
    if (bordes.empty()) continue;
    // A wall's foot: its edges at its lowest level.
    for (const XML_CERRAMIENTO* s : superficies) {
      if ((s->subtipo != "Muro_Exterior" && s->subtipo != "Muro_Terreno") || !s->poligono) continue;
      const auto& v = s->poligono->vertices;
      if (v.empty()) continue;
      double z = v[0]->z;
      for (const auto* q : v) z = std::min(z, q->z);
      for (size_t k = 0; k < v.size(); ++k) {
        const auto* a = v[k];
        const auto* b = v[(k + 1) % v.size()];
        if (std::fabs(a->z - z) < 1e-3 && std::fabs(b->z - z) < 1e-3)
          muros.push_back({a->x, a->y, b->x, b->y});
      }
    }
    t.perimetro += plataforma::LongitudExpuesta(bordes, muros);
  }
  return t;
}
