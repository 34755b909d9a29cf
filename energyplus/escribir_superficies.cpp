#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "Utiles.h"
#include "XML_TEXTO_REAL.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_DATOSHU.h"
#include "XML_GEOMETRIA.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_SOMBRA_GRUPO.h"
#include "ancho_marco.h"
#include "doble_altura.h"
#include "idf_interno.h"
#include "os/nombres_idf.h"
#include "reglas_salidas.h"
#include "rangos_valores.h"
#include "reglas/construcciones_defecto.h"

namespace {

// How each kind of surface is written: its type, its outside boundary (nullptr: the sister
// surface) and exposure. Without a composition it takes its kind's default construction
// (plataforma::DefectoDeTipo), whose layers the file holds. A floor over a ventilated crawl
// space lies over the outside air, as a floor over a porch.
struct TipoSuperficie {
  const char* subtipo;
  const char* tipo;
  const char* frontera;
  const char* sol;
  const char* viento;
};

constexpr TipoSuperficie TIPOS[] = {
    {"Muro_Interior", "Wall,", nullptr, "NoSun,", "NoWind,"},
    {"Muro_Exterior", "Wall,", "Outdoors,", "SunExposed,", "WindExposed,"},
    {"Muro_Terreno", "Wall,", "Ground,", "NoSun,", "NoWind,"},
    {"Muro_Otro", "Wall,", "Adiabatic,", "NoSun,", "NoWind,"},
    {"Techo_Exterior", "Roof,", "Outdoors,", "SunExposed,", "WindExposed,"},
    {"Techo_Interior", "Roof,", nullptr, "NoSun,", "NoWind,"},
    {"Techo_Terreno", "Roof,", "Ground,", "NoSun,", "NoWind,"},
    {"Techo_Otro", "Roof,", "Adiabatic,", "NoSun,", "NoWind,"},
    {"Suelo_Terreno", "Floor,", "Ground,", "NoSun,", "NoWind,"},
    {"Suelo_Interior", "Floor,", nullptr, "NoSun,", "NoWind,"},
    {"Suelo_Exterior", "Floor,", "Outdoors,", "NoSun,", "NoWind,"},
    {"Suelo_Otro", "Floor,", "Adiabatic,", "NoSun,", "NoWind,"},
    {"Suelo_Vacio", "Floor,", "Outdoors,", "NoSun,", "NoWind,"},
};

// The default construction of a kind as a composition of the model, made once from the
// table every output reads; null for a kind the table lacks.
const XML_COMPOSICION_CERRAMIENTO* ComposicionPorDefecto(const char* subtipo) {
  struct Hechas {
    std::vector<std::unique_ptr<XML_CAPAMATERIAL>> capas;
    std::map<const plataforma::CONSTRUCCION_DEFECTO*, std::unique_ptr<XML_COMPOSICION_CERRAMIENTO>> de;
    Hechas() {
      for (const plataforma::DEFECTO_DE_TIPO& d : plataforma::DefectosDeTipos()) {
        auto& c = de[d.construccion];
        if (c) continue;
        c = std::make_unique<XML_COMPOSICION_CERRAMIENTO>();
        c->name = Utf8AAnsi(d.construccion->nombre);
        for (const plataforma::CAPA_DEFECTO& k : d.construccion->capas) {
          auto capa = std::make_unique<XML_CAPAMATERIAL>();
          capa->name = Utf8AAnsi(k.material);
          capa->TYPE = "PROPERTIES";
          capa->tipo_definicion_eplus = "propiedades";
          capa->THICKNESS = k.espesor;
          capa->CONDUCTIVITY = k.conductividad;
          capa->DENSITY = k.densidad;
          capa->SPECIFIC_HEAT = k.calor_especifico;
          c->capas.push_back(capa.get());
          capas.push_back(std::move(capa));
        }
      }
    }
  };
  static const Hechas hechas;
  const plataforma::DEFECTO_DE_TIPO* d = plataforma::DefectoDeTipo(subtipo);
  return d ? hechas.de.at(d->construccion).get() : nullptr;
}

const TipoSuperficie* TipoDe(const std::string& subtipo) {
  for (const TipoSuperficie& t : TIPOS)
    if (subtipo == t.subtipo) return &t;
  return nullptr;
}

// The absorptance in the names of a wall's construction and outer layer: to 3 decimals,
// more when the value has them, so two walls of one composition with 0.6004 and 0.6001
// get constructions of their own.
std::string Absortancia(double absortancia) { return TextoRealModelo(absortancia, 3); }

struct P3 {
  double x, y, z;
};

P3 Unitario(P3 v) {
  const double m = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return m > 0 ? P3{v.x / m, v.y / m, v.z / m} : P3{0, 0, 0};
}

double Escalar(const P3& a, const P3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

std::vector<P3> Puntos(const XML_POLYGON& p) {
  std::vector<P3> v;
  for (const auto& q : p.vertices) v.push_back({q->x, q->y, q->z});
  return v;
}

// Twice the area vector (Newell): along the normal the vertex order gives.
P3 VectorArea(const std::vector<P3>& v) {
  P3 a{0, 0, 0};
  for (size_t i = 0; i < v.size(); ++i) {
    const P3& p = v[i];
    const P3& q = v[(i + 1) % v.size()];
    a.x += p.y * q.z - p.z * q.y;
    a.y += p.z * q.x - p.x * q.z;
    a.z += p.x * q.y - p.y * q.x;
  }
  return a;
}

// The outward direction of a wall of a space, from the side of the space's outline its
// foot stands on (outside lies to the right of a counter-clockwise outline); else away
// from the middle of the outline; else the way the wall faces as stored.
P3 FueraDeMuro(const XML_LOCAL* local, const std::vector<P3>& muro) {
  const P3 propia = VectorArea(muro);
  const XML_POLYGON* contorno = local ? local->poligono : nullptr;
  if (!contorno || contorno->vertices.size() < 3 || muro.empty()) return propia;
  const std::vector<P3> c = Puntos(*contorno);
  const double sentido = VectorArea(c).z;
  double base = muro[0].z;
  for (const P3& m : muro) base = std::min(base, m.z);
  auto alPie = [&](const P3& q) {
    for (const P3& m : muro)
      if (std::fabs(m.z - base) < 0.01 && std::hypot(m.x - q.x, m.y - q.y) < 0.01) return true;
    return false;
  };
  for (size_t k = 0; k < c.size(); ++k) {
    const P3& a = c[k];
    const P3& b = c[(k + 1) % c.size()];
    if (std::hypot(b.x - a.x, b.y - a.y) < 0.01 || !alPie(a) || !alPie(b)) continue;
    const P3 derecha{b.y - a.y, a.x - b.x, 0};
    return sentido >= 0 ? derecha : P3{-derecha.x, -derecha.y, 0};
  }
  P3 centro{0, 0, 0}, medio{0, 0, 0};
  for (const P3& q : c) centro = {centro.x + q.x / c.size(), centro.y + q.y / c.size(), 0};
  for (const P3& q : muro) medio = {medio.x + q.x / muro.size(), medio.y + q.y / muro.size(), 0};
  const P3 lejos{medio.x - centro.x, medio.y - centro.y, 0};
  return Escalar(lejos, propia) != 0 ? lejos : propia;
}

// The way a surface leaves its space: floors down, roofs and ceilings up, walls outwards.
P3 FueraDe(const XML_CERRAMIENTO& c, const std::vector<P3>& v) {
  if (c.subtipo.rfind("Suelo", 0) == 0) return {0, 0, -1};
  if (c.subtipo.rfind("Techo", 0) == 0) return {0, 0, 1};
  return FueraDeMuro(c.local, v);
}

// The points in the order that makes them face along `fuera` (counter-clockwise seen
// from that side), from the vertex they start with.
void Orienta(std::vector<P3>& p, const P3& fuera) {
  if (Escalar(VectorArea(p), fuera) < 0) std::reverse(p.begin(), p.end());
}

// The building turned to its orientation: the general data's "Angulo orientación
// edificio", which the .ctehexml writes as the building's AZIMUTH, degrees clockwise from
// north to the building's y axis. The file holds world coordinates (the templates'
// GlobalGeometryRules), so the vertices themselves are turned about the vertical and the
// template's North Axis stays 0.
struct Giro {
  double c = 1.0, s = 0.0;
  P3 operator()(const P3& p) const { return {p.x * c + p.y * s, p.y * c - p.x * s, p.z}; }
};

Giro GiroDelEdificio(const XML_PROYECTO& proyecto) {
  const auto* d = dynamic_cast<const XML_DATOSHU*>(proyecto.objeto_de_tipo("DATOS_HU", 0));
  if (!d || d->angulo_edificio == 0 || !std::isfinite(d->angulo_edificio)) return {};
  const double a = d->angulo_edificio * std::acos(-1.0) / 180.0;
  return {std::cos(a), std::sin(a)};
}

void EscribeVertices(std::ostream& o, const std::vector<P3>& puntos, const Giro& giro) {
  for (size_t i = 0; i < puntos.size(); ++i) {
    const P3 v = giro(puntos[i]);
    o << CoordenadaIdf(v.x) << ",\n"
      << CoordenadaIdf(v.y) << ",\n"
      << CoordenadaIdf(v.z) << (i + 1 < puntos.size() ? ",\n" : ";\n");
  }
}

// `construccion`: the name of the construction it takes.
void Superficie(std::ostream& o, const XML_CERRAMIENTO& c, const TipoSuperficie& t,
                const std::set<const XML_CERRAMIENTO*>& omitidos,
                const std::vector<SUPERFICIE_RENOMBRADA>& otros, const Giro& giro,
                const std::string& construccion) {
  o << "BuildingSurface:Detailed,\n"
    << NombreSuperficieIdf(c, otros) << ",\n"
    << t.tipo << "\n"
    << construccion << ",\n"
    << NombreIdfDe(c.local) << ",\n";
  if (t.frontera) o << t.frontera << "\n,\n";
  else if (c.suphermano && !omitidos.count(c.suphermano))
    o << "Surface,\n" << NombreSuperficieIdf(*c.suphermano, otros) << ",\n";
  else o << "Outdoors,\n,\n";
  o << t.sol << "\n"
    << t.viento << "\n"
    << ",\n"
    << c.poligono->vertices.size() << ",\n";
  std::vector<P3> v = Puntos(*c.poligono);
  Orienta(v, FueraDe(c, v));
  EscribeVertices(o, v, giro);
}

// The materials of a construction not written yet (its colour layer and its layers, each
// once in the file), then the construction.
void Materiales(std::ostream& o, const CONSTRUCCION_SUPERFICIE& k, std::set<std::string>& materiales) {
  const std::string color = "color_" + Absortancia(k.absortancia);
  if (k.color && materiales.insert(color).second) {
    // The colour is what the finish absorbs of the sun's light; in the long wave render
    // and paint of any colour radiate alike, at the finish's thermal absorptance.
    const std::string abs = ValorIdf(k.absortancia);
    o << "Material,\n"
      << color << ",\n"
      << "MediumRough,\n"
      << "0.001,\n"
      << "100,\n"
      << "1000,\n"
      << "1000,\n"
      << NumeroIdf(ABSORTANCIA_TERMICA_ACABADO) << ",\n"
      << abs << ",\n"
      << abs << ";\n";
  }
  for (const XML_CAPAMATERIAL* capa : k.composicion->capas) {
    if (!capa) continue;
    const std::string n = nombre_idf(capa);
    if (!materiales.insert(n).second) continue;
    const MATERIAL_IDF tipo = MaterialIdfDe(*capa);
    if (tipo == MATERIAL_IDF::SinMasa) {
      o << "Material:NoMass,\n"
        << n << ",\n"
        << "MediumRough,\n"
        << ValorIdf(capa->RESISTANCE) << ";\n";
    } else if (tipo == MATERIAL_IDF::CamaraAire) {
      o << "Material:AirGap,\n" << n << ",\n" << ValorIdf(capa->RESISTANCE) << ";\n";
    } else {
      o << "Material,\n"
        << n << ",\n"
        << "MediumRough,\n"
        << ValorIdf(EspesorIdf(*capa)) << ",\n"
        << ValorIdf(capa->CONDUCTIVITY) << ",\n"
        << ValorIdf(capa->DENSITY) << ",\n"
        << ValorIdf(capa->SPECIFIC_HEAT) << ";\n";
    }
  }
  const std::vector<std::string> capas = CapasConstruccion(k);
  o << "Construction,\n" << NombreConstruccion(k) << ",\n";
  for (size_t i = 0; i < capas.size(); ++i) o << capas[i] << (i + 1 < capas.size() ? ",\n" : ";\n");
}

// The opening's frame width (AnchoMarcoHueco): its own, its frame's, or its composition's
// frame fraction of its polygon (the default opening's, `d`, without a composition).
double AnchoMarco(const XML_HUECO& h, const HUECO_POR_DEFECTO& d) {
  double area = 0, perimetro = 0;
  if (h.poligono) {
    const std::vector<P3> v = Puntos(*h.poligono);
    const P3 a = VectorArea(v);
    area = std::sqrt(Escalar(a, a)) / 2;
    for (size_t i = 0; i < v.size(); ++i) {
      const P3& p = v[i];
      const P3& q = v[(i + 1) % v.size()];
      perimetro +=
          std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z));
    }
  }
  return AnchoMarcoHueco(h.espesor_marco, AnchoPuestoEnMarco(h.composicion ? h.composicion->MARCO : nullptr),
                         h.composicion ? h.composicion->PORCENTAGE : d.porcentaje_marco, area, perimetro);
}

void Marco(std::ostream& o, const XML_HUECO& h, const HUECO_POR_DEFECTO& d) {
  // Without a composition, the default opening's frame; a composition without a frame
  // takes the one the .ctehexml writes for it.
  const HOJA_HUECO hoja =
      h.composicion ? HojaDeComposicion(*h.composicion) : HOJA_HUECO{d.u_marco, d.absortividad_marco};
  const std::string conductancia = NumeroIdf(ConductanciaMarcoIdf(hoja.u));
  const std::string absortividad = ValorIdf(hoja.absortancia);
  o << "WindowProperty:FrameAndDivider,\n"
    << "marco_" << NombreIdf(h.name) << ",                   !- Name\n"
    << NumeroIdf(AnchoMarco(h, d)) << ",                     !- Frame Width {m}\n"
    << ",                        !- Frame Outside Projection {m}\n"
    << ",                        !- Frame Inside Projection {m}\n"
    << conductancia << ",                       !- Frame Conductance {W/m2-K}\n"
    << "1,                       !- Ratio of Frame-Edge Glass Conductance to Center-Of-Glass Conductance\n"
    << absortividad << ",                     !- Frame Solar Absorptance\n"
    << absortividad << ",                     !- Frame Visible Absorptance\n"
    << "0.9,                     !- Frame Thermal Hemispherical Emissivity\n"
    << "DividedLite,             !- Divider Type\n"
    << ",                        !- Divider Width {m}\n"
    << ",                        !- Number of Horizontal Dividers\n"
    << ",                        !- Number of Vertical Dividers\n"
    << ",                        !- Divider Outside Projection {m}\n"
    << ",                        !- Divider Inside Projection {m}\n"
    << ",                        !- Divider Conductance {W/m2-K}\n"
    << "1,                       !- Ratio of Divider-Edge Glass Conductance to Center-Of-Glass Conductance\n"
    << ",                        !- Divider Solar Absorptance\n"
    << ",                        !- Divider Visible Absorptance\n"
    << "0.9,                     !- Divider Thermal Hemispherical Emissivity\n"
    << ",                        !- Outside Reveal Solar Absorptance\n"
    << ",                        !- Inside Sill Depth {m}\n"
    << ",                        !- Inside Sill Solar Absorptance\n"
    << ",                        !- Inside Reveal Depth {m}\n"
    << "0;                       !- Inside Reveal Solar Absorptance\n";
}

// The glazed part of an opening, facing as its wall leaves the space: put in its wall's
// plane (an opening read from the plan processor's file lies there, one moved by "CREA 3D"
// lies 0.05 m off it: both give the same window), set back by SETBACK (when positive) into
// the space, then shrunk in its plane by the frame width, every vertex moved from the
// corners as they were, so that a rectangle loses the width on every side. An opening
// without a wall polygon is taken as moved by "CREA 3D": 0.05 m back, then the setback.
// An opaque door (`opaca`) is all leaf: it stays whole, in its wall's plane.
std::vector<P3> PoligonoAcristalado(const XML_HUECO& h, const HUECO_POR_DEFECTO& d, bool opaca) {
  std::vector<P3> v = Puntos(*h.poligono);
  P3 fuera = Unitario(VectorArea(v));
  double retranqueo = (h.SETBACK > 0 && !opaca ? h.SETBACK : 0.0) + 0.05;
  if (h.cerramiento && h.cerramiento->poligono && !h.cerramiento->poligono->vertices.empty()) {
    const std::vector<P3> muro = Puntos(*h.cerramiento->poligono);
    const P3 f = FueraDe(*h.cerramiento, muro);
    if (Escalar(f, f) > 0) fuera = Unitario(Escalar(f, fuera) < 0 ? P3{-fuera.x, -fuera.y, -fuera.z} : fuera);
    Orienta(v, f);
    const P3 plano = Unitario(VectorArea(muro));
    if (Escalar(plano, plano) > 0) {
      for (P3& p : v) {
        const double d = Escalar({p.x - muro[0].x, p.y - muro[0].y, p.z - muro[0].z}, plano);
        p = {p.x - d * plano.x, p.y - d * plano.y, p.z - d * plano.z};
      }
      retranqueo -= 0.05;
    }
  }
  for (P3& p : v) {
    p.x -= retranqueo * fuera.x;
    p.y -= retranqueo * fuera.y;
    p.z -= retranqueo * fuera.z;
  }
  if (const double marco = opaca ? 0.0 : AnchoMarco(h, d); marco > 0) {
    const std::vector<P3> antes = v;
    const size_t k = antes.size();
    for (size_t i = 0; i < k; ++i) {
      const P3& p = antes[i];
      const P3& sig = antes[(i + 1) % k];
      const P3& ant = antes[(i + k - 1) % k];
      const P3 a = Unitario({sig.x - p.x, sig.y - p.y, sig.z - p.z});
      const P3 b = Unitario({ant.x - p.x, ant.y - p.y, ant.z - p.z});
      v[i] = {p.x + marco * (a.x + b.x), p.y + marco * (a.y + b.y), p.z + marco * (a.z + b.z)};
    }
  }
  return v;
}

// An opening: a window (a glass door, when the opening is a door) of its composition's
// glazing in its frame, the default opening without a composition, the template's
// "Ventana" when a window's composition has no glazing; an opaque door a door of its own
// construction (PuertaOpacaIdf), no frame.
void Ventana(std::ostream& o, const XML_HUECO& h, const CONFIG_IDF& configuracion,
             const std::vector<SUPERFICIE_RENOMBRADA>& otros, const Giro& giro, const HUECO_POR_DEFECTO& d) {
  const bool opaca = PuertaOpacaIdf(h);
  o << "FenestrationSurface:Detailed,\n"
    << NombreSuperficieIdf(h, otros) << ",\n"
    << (opaca                               ? "Door"
        : h.subtipo.rfind("Puerta", 0) == 0 ? "GlassDoor"
                                            : "Window")
    << ",\n"
    << (opaca || (h.composicion && h.composicion->VIDRIO) ? NombreIdf(h.composicion->name)
        : h.composicion                                   ? std::string("Ventana")
                                                          : NombreIdf(d.composicion))
    << ",\n"
    << NombreSuperficieIdf(*h.cerramiento, otros) << ",\n"
    << ",\n"
    << ",\n";
  if (configuracion.F_VERSION_EPLUS != "9.0") o << ",\n";
  o << (opaca ? std::string() : "marco_" + NombreIdf(h.name)) << ",\n"
    << ",\n"
    << h.poligono->vertices.size() << ",\n";
  EscribeVertices(o, PoligonoAcristalado(h, d, opaca), giro);
}

void Voladizo(std::ostream& o, const XML_HUECO& h, const std::vector<SUPERFICIE_RENOMBRADA>& otros) {
  o << "Shading:Overhang,\n"
    << "overhang_" << NombreIdf(h.name) << ",\n"
    << NombreSuperficieIdf(h, otros) << ",\n"
    << ValorIdf(h.OVERHANG_B) << ",\n"
    << ValorIdf(h.OVERHANG_ANGLE) << ",\n"
    << ValorIdf(h.OVERHANG_A) << ",\n"
    << NumeroIdf(AnchoVoladizo(h) - h.OVERHANG_A - h.poligono->longitud_base()) << ",\n"
    << ValorIdf(h.OVERHANG_D) << ";\n";
}

bool ConPoligono(const XML_POLYGON* p) { return p && !p->vertices.empty(); }

// A polygon EnergyPlus can take: at least three vertices, every coordinate a number. A
// surface with any other is left out, with a warning naming it (`que` is its kind).
bool PoligonoValido(const XML_POLYGON& p, const char* que, const std::string& nombre,
                    std::vector<std::string>* avisos) {
  const char* motivo = nullptr;
  if (p.vertices.size() < 3) motivo = "tiene menos de 3 vértices";
  for (const auto& v : p.vertices)
    if (!motivo && (!v || !std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->z)))
      motivo = "tiene coordenadas que no son números";
  if (!motivo) return true;
  if (avisos)
    avisos->push_back(Utf8AAnsi(std::string(que) + " ") + nombre +
                      Utf8AAnsi(std::string(" ") + motivo + ": no se escribe"));
  return false;
}

// The surfaces the file holds, each with how it is written; those left out (a polygon
// EnergyPlus cannot take); and the slabs open between a double height's pieces.
struct SUPERFICIES_IDF {
  std::vector<std::pair<const XML_CERRAMIENTO*, const TipoSuperficie*>> lista;
  std::set<const XML_CERRAMIENTO*> omitidos, abiertas;
  DOBLES_ALTURAS_PROYECTO dobles;
};

SUPERFICIES_IDF SuperficiesIdf(const XML_PROYECTO& proyecto, std::vector<std::string>* avisos) {
  SUPERFICIES_IDF s;
  std::set<const XML_CERRAMIENTO*> con_huecos;
  for (const XML_HUECO* h : ObjetosIdf<XML_HUECO>(proyecto, "HUECO"))
    if (h->cerramiento) con_huecos.insert(h->cerramiento);
  for (const XML_LOCAL* l : ObjetosIdf<XML_LOCAL>(proyecto, "LOCAL")) {
    std::vector<XML_CERRAMIENTO*> propias;
    proyecto.cerramientos_de_local(l, propias);
    for (const XML_CERRAMIENTO* c : propias) {
      // A wall against the ground with windows is written as an exterior wall (SubtipoEscrito).
      const TipoSuperficie* t = TipoDe(SubtipoEscrito(*c, con_huecos.count(c) > 0));
      if (!t || !ConPoligono(c->poligono)) continue;
      if (PoligonoValido(*c->poligono, "El cerramiento", c->name, avisos)) s.lista.emplace_back(c, t);
      else s.omitidos.insert(c);
    }
  }
  // Between a double height's pieces the room is open: no slab.
  s.dobles = DoblesAlturasDeProyecto(proyecto);
  for (const auto& [c, t] : s.lista)
    if (s.dobles.Debajo(c) && c->suphermano && !s.omitidos.count(c) && !s.omitidos.count(c->suphermano))
      s.abiertas.insert({c, c->suphermano});
  return s;
}

bool EsSuelo(const TipoSuperficie& t) { return std::string_view(t.tipo) == "Floor,"; }

// The layers' material names, in the composition's order.
std::vector<std::string> NombresCapas(const XML_COMPOSICION_CERRAMIENTO& composicion) {
  std::vector<std::string> r;
  for (const XML_CAPAMATERIAL* capa : composicion.capas)
    if (capa) r.push_back(nombre_idf(capa));
  return r;
}

// The construction of each surface written from a composition, in the order the surfaces
// are written (see ConstruccionesDeSuperficies), telling in `avisos` of a face that takes
// its sister's composition.
std::vector<std::pair<const XML_CERRAMIENTO*, CONSTRUCCION_SUPERFICIE>> Construcciones(
    const SUPERFICIES_IDF& s, std::vector<std::string>* avisos) {
  std::map<const XML_CERRAMIENTO*, size_t> indice;
  for (size_t i = 0; i < s.lista.size(); ++i) indice.emplace(s.lista[i].first, i);
  // Whose other face is a surface of another zone, written: the two are one element.
  auto entre_zonas = [&](const XML_CERRAMIENTO* c, const TipoSuperficie* t) {
    return !t->frontera && c->suphermano && !s.omitidos.count(c->suphermano);
  };
  auto pareja = [&](const XML_CERRAMIENTO* c, const TipoSuperficie* t) -> const XML_CERRAMIENTO* {
    if (!entre_zonas(c, t) || s.abiertas.count(c)) return nullptr;
    const auto it = indice.find(c->suphermano);
    if (it == indice.end()) return nullptr;
    const auto& [otra, tipo] = s.lista[it->second];
    return otra != c && otra->suphermano == c && entre_zonas(otra, tipo) && !s.abiertas.count(otra) ? otra
                                                                                                    : nullptr;
  };
  // Its composition, else its kind's default.
  auto composicion = [](const XML_CERRAMIENTO* c, const TipoSuperficie* t) {
    return c->composicion ? c->composicion : ComposicionPorDefecto(t->subtipo);
  };
  std::vector<std::pair<const XML_CERRAMIENTO*, CONSTRUCCION_SUPERFICIE>> r;
  for (size_t i = 0; i < s.lista.size(); ++i) {
    const auto& [c, t] = s.lista[i];
    if (s.abiertas.count(c)) continue;
    const XML_CERRAMIENTO* otra = pareja(c, t);
    if (!otra) {
      // Its layers from its outside face to its room: a floor's reversed, as the
      // catalogue lists every horizontal element top layer first. Only a face the outside
      // air reaches (or none: adiabatic) takes the colour layer.
      CONSTRUCCION_SUPERFICIE k{composicion(c, t), EsSuelo(*t), false, c->ABSORPTANCE};
      k.color = !entre_zonas(c, t) && !(t->frontera && std::string_view(t->frontera) == "Ground,");
      if (NombresCapas(*k.composicion).empty()) k.color = true;  // a construction has a layer
      r.emplace_back(c, k);
      continue;
    }
    // The two faces of one element: EnergyPlus takes the construction of one as the other
    // one's reversed. The pair's composition is the one its faces have (a floor's before
    // its ceiling's, else the first face's), each face's layers running from its outside
    // to its room; neither takes a colour, as no sun reaches them. Without any, the
    // pair's guide takes its kind's default (a floor's before a ceiling's).
    const TipoSuperficie* t_otra = s.lista[indice.at(otra)].second;
    auto guia = [&](const XML_CERRAMIENTO* a, const TipoSuperficie* ta, const XML_CERRAMIENTO* b,
                    const TipoSuperficie* tb) {
      if ((a->composicion != nullptr) != (b->composicion != nullptr)) return a->composicion != nullptr;
      if (EsSuelo(*ta) != EsSuelo(*tb)) return EsSuelo(*ta);
      return indice.at(a) < indice.at(b);
    };
    const bool propia = guia(c, t, otra, t_otra);
    const XML_CERRAMIENTO* g = propia ? c : otra;
    const bool invertida_guia = EsSuelo(*(propia ? t : t_otra));
    CONSTRUCCION_SUPERFICIE k{composicion(g, propia ? t : t_otra), propia ? invertida_guia : !invertida_guia,
                              false, g->ABSORPTANCE};
    if (NombresCapas(*k.composicion).empty()) k.color = true;
    r.emplace_back(c, k);
    if (!propia && avisos && c->composicion && g->composicion &&
        NombresCapas(*c->composicion) != NombresCapas(*g->composicion))
      avisos->push_back(AvisoComposicionDelGemelo(*c, *g, true));
  }
  return r;
}

}  // namespace

MATERIAL_IDF MaterialIdfDe(const XML_CAPAMATERIAL& capa) {
  if (capa.tipo_definicion_eplus == "resistencia") return MATERIAL_IDF::SinMasa;
  if ((CapaPorResistencia(capa) && capa.RESISTANCE > 0) || capa.tipo_definicion_eplus == "camara_aire")
    return MATERIAL_IDF::CamaraAire;
  return MATERIAL_IDF::Propiedades;
}

HOJA_HUECO HojaDeComposicion(const XML_COMPOSICION_HUECO& c) {
  return c.MARCO ? HOJA_HUECO{c.MARCO->FRAME_CONDUCT, c.MARCO->FRAME_ABS} : HOJA_HUECO{};
}

bool PuertaOpacaIdf(const XML_HUECO& h) {
  const XML_COMPOSICION_HUECO* c = h.composicion;
  return c && !c->VIDRIO && (c->ISDOOR == "YES" || c->PORCENTAGE >= 100);
}

double ConductanciaMarcoIdf(double u) {
  if (!(u > 0)) return 0.0;
  return 1.0 / std::max(1.0 / u - RESISTENCIA_SUPERFICIAL_HUECO, RESISTENCIA_MINIMA_IDF);
}

double ResistenciaPuertaIdf(double u) {
  // The catalogue gives U to the thousandth: none is smaller than 0.001 but 0.
  return std::max(1.0 / std::max(u, 0.001) - RESISTENCIA_SUPERFICIAL_HUECO, RESISTENCIA_MINIMA_IDF);
}

std::string MaterialPuertaIdf(const HOJA_HUECO& hoja) {
  return "puerta_" + TextoRealModelo(hoja.u, 3) + "_" + Absortancia(hoja.absortancia);
}

double EspesorIdf(const XML_CAPAMATERIAL& capa) { return capa.THICKNESS > 0 ? capa.THICKNESS : 0.001; }

std::string nombre_idf(const XML_CAPAMATERIAL* capa) {
  if (!capa) return std::string();
  const bool por_resistencia = MaterialIdfDe(*capa) != MATERIAL_IDF::Propiedades;
  return NombreIdf(capa->name + "_" +
                   TextoRealModelo(por_resistencia ? capa->RESISTANCE : EspesorIdf(*capa), 3));
}

std::string NombreConstruccion(const CONSTRUCCION_SUPERFICIE& k) {
  return NombreIdf(k.composicion->name + (k.color ? "_" + Absortancia(k.absortancia) : std::string()) +
                   (k.invertida ? "_invertida" : ""));
}

std::vector<std::string> CapasConstruccion(const CONSTRUCCION_SUPERFICIE& k) {
  std::vector<std::string> capas = NombresCapas(*k.composicion);
  if (k.invertida) std::reverse(capas.begin(), capas.end());
  if (k.color) capas.insert(capas.begin(), "color_" + Absortancia(k.absortancia));
  return capas;
}

std::vector<std::pair<const XML_CERRAMIENTO*, CONSTRUCCION_SUPERFICIE>> ConstruccionesDeSuperficies(
    const XML_PROYECTO& proyecto) {
  return Construcciones(SuperficiesIdf(proyecto, nullptr), nullptr);
}

void escribir_vertices(std::ostream& o, const XML_POLYGON& poligono, bool invertido) {
  const size_t n = poligono.vertices.size();
  for (size_t k = 0; k < n; ++k) {
    const XML_PUNTO& v = *poligono.vertices[invertido ? n - 1 - k : k];
    o << CoordenadaIdf(v.x) << ",\n"
      << CoordenadaIdf(v.y) << ",\n"
      << CoordenadaIdf(v.z) << (k + 1 < n ? ",\n" : ";\n");
  }
}

void escribir_superficies(std::ostream& o, const XML_PROYECTO& proyecto, const CONFIG_IDF& configuracion,
                          std::vector<std::string>* avisos, const std::vector<SUPERFICIE_RENOMBRADA>& otros) {
  // Surfaces whose polygon EnergyPlus cannot take are left out; their sisters face the
  // outside instead, and their windows are left out with them.
  const SUPERFICIES_IDF s = SuperficiesIdf(proyecto, avisos);
  const std::set<const XML_CERRAMIENTO*>& omitidos = s.omitidos;
  const Giro giro = GiroDelEdificio(proyecto);
  const auto construcciones = Construcciones(s, avisos);
  std::map<const XML_CERRAMIENTO*, std::string> nombres;
  for (const auto& [c, k] : construcciones) nombres.emplace(c, NombreConstruccion(k));
  // Between a double height's pieces the room is open: long-wave radiation and sunlight
  // through an infrared-transparent layer, and the air of each pair of pieces mixed both
  // ways (0.5 air changes an hour of the upper piece, what EnergyPlus mixes through an
  // air boundary unless told).
  for (const auto& [c, t] : s.lista)
    Superficie(o, *c, *t, omitidos, otros, giro,
               s.abiertas.count(c) ? std::string(plataforma::FRONTERA_ABIERTA_IDF) : nombres.at(c));
  if (!s.abiertas.empty()) {
    // Its air mixing runs on HORARIO_SIEMPRE, which the templates define.
    o << plataforma::TextoFronteraAbiertaIdf();
    std::set<std::pair<const XML_LOCAL*, const XML_LOCAL*>> mezclados;
    int n = 0;
    for (const auto& [c, t] : s.lista) {
      const XML_LOCAL* abajo = s.abiertas.count(c) ? s.dobles.Debajo(c) : nullptr;
      if (!abajo || !mezclados.insert({abajo, c->local}).second) continue;
      o << plataforma::TextoMezclaDobleAlturaIdf(++n, NombreIdfDe(c->local), NombreIdfDe(abajo),
                                                 HORARIO_SIEMPRE);
    }
  }

  std::set<std::string> materiales, escritas_opacas;
  for (const auto& [c, k] : construcciones)
    if (escritas_opacas.insert(NombreConstruccion(k)).second) Materiales(o, k, materiales);

  const HUECO_POR_DEFECTO defecto = HuecoPorDefecto(proyecto);
  bool con_defecto = false;  // a window written without a composition
  std::vector<const XML_COMPOSICION_HUECO*> composiciones, puertas;
  for (const XML_HUECO* h : ObjetosIdf<XML_HUECO>(proyecto, "HUECO")) {
    if (!h->cerramiento || !ConPoligono(h->poligono)) continue;
    if (omitidos.count(h->cerramiento)) {
      if (avisos)
        avisos->push_back("El hueco " + h->name + " no se escribe: su cerramiento " + h->cerramiento->name +
                          " no se escribe");
      continue;
    }
    if (!PoligonoValido(*h->poligono, "El hueco", h->name, avisos)) continue;
    if (PuertaOpacaIdf(*h)) puertas.push_back(h->composicion);
    else Marco(o, *h, defecto);
    Ventana(o, *h, configuracion, otros, giro, defecto);
    if (h->composicion && h->composicion->VIDRIO) composiciones.push_back(h->composicion);
    if (!h->composicion) {
      if (defecto.propia) composiciones.push_back(defecto.propia);
      else con_defecto = true;
    }
    if (h->OVERHANG_D != 0) Voladizo(o, *h, otros);
  }

  std::set<std::string> escritas;
  std::vector<const XML_VIDRIO*> vidrios;
  for (const XML_COMPOSICION_HUECO* c : composiciones)
    if (escritas.insert(NombreIdf(c->name)).second) {
      o << "Construction,\n" << NombreIdf(c->name) << ",\n" << NombreIdf(c->VIDRIO->name) << ";\n";
      vidrios.push_back(c->VIDRIO);
    }
  // An opaque door's construction: one layer, its leaf, of the resistance that with the
  // films gives its U, outside the absorptance of its frame.
  for (const XML_COMPOSICION_HUECO* c : puertas)
    if (escritas.insert(NombreIdf(c->name)).second) {
      const HOJA_HUECO hoja = HojaDeComposicion(*c);
      const std::string material = MaterialPuertaIdf(hoja);
      if (materiales.insert(material).second)
        o << "Material:NoMass,\n"
          << material << ",\n"
          << "MediumRough,\n"
          << NumeroIdf(ResistenciaPuertaIdf(hoja.u)) << ",\n"
          << NumeroIdf(ABSORTANCIA_TERMICA_ACABADO) << ",\n"
          << ValorIdf(hoja.absortancia) << ",\n"
          << ValorIdf(hoja.absortancia) << ";\n";
      o << "Construction,\n" << NombreIdf(c->name) << ",\n" << material << ";\n";
    }
  std::set<std::string> vidrios_escritos;
  for (const XML_VIDRIO* v : vidrios)
    if (vidrios_escritos.insert(NombreIdf(v->name)).second)
      o << "WindowMaterial:SimpleGlazingSystem,\n"
        << NombreIdf(v->name) << ",\n"
        << ValorIdf(v->GLASS_CONDUCTANCE) << ",\n"
        << ValorIdf(ValorExportado(*v, "SHADING-COEF", v->SHADING_COEF)) << ";\n";
  if (con_defecto && escritas.insert(NombreIdf(defecto.composicion)).second) {
    o << "Construction,\n" << NombreIdf(defecto.composicion) << ",\n" << NombreIdf(defecto.vidrio) << ";\n";
    if (vidrios_escritos.insert(NombreIdf(defecto.vidrio)).second)
      o << "WindowMaterial:SimpleGlazingSystem,\n"
        << NombreIdf(defecto.vidrio) << ",\n"
        << ValorIdf(defecto.u_vidrio) << ",\n"
        << ValorIdf(defecto.factor_solar) << ";\n";
  }

  for (const XML_SOMBRA* s : ObjetosIdf<XML_SOMBRA>(proyecto, "SOMBRA")) {
    if (!ConPoligono(s->ref_poligono) || !PoligonoValido(*s->ref_poligono, "La sombra", s->name, avisos))
      continue;
    o << "Shading:Building:Detailed,\n"
      << NombreSuperficieIdf(*s, otros) << ",\n"
      << NombreIdfDe(s->distri_transmitancia) << ",\n"
      << "autocalculate,\n";
    EscribeVertices(o, Puntos(*s->ref_poligono), giro);
  }
}
