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
#include "audita_ezdxf.h"
#include "colocacion_bloques.h"
#include "dibujo_contado.h"
#include "idf.h"
#include "idf_leido.h"
#include "planos_generados.h"
#include "poligono_simple.h"
#include "polilinea_dxf.h"
#include "proyecto_leido.h"
#include "salidas_por_planta.h"
#include "texto_cte_leido.h"

#include "../ejemplo_trazor.h"
#include "../hulc_exchange/compara_proyecto.h"

#include "OBJ2CTEHEXML.h"
#include "OBJ2XML.h"
#include "XML2OBJ.h"
#include "os/codepage.h"
#include "os/files.h"
#include "os/texto.h"
#include "XML_GEOMETRIA.h"
#include "comun/ficheros.h"
#include "doble_altura.h"
#include "comun/xmllint.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using comun::Lee;

using texto_cte::PlantillaLider;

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

double AreaConAgujeros(const std::vector<CONTORNO>& v) {
  double area = 0;
  for (const CONTORNO& c : v)
    area += (c.agujero ? -1 : 1) *
            std::fabs(AreaPoligonoXY(static_cast<int>(c.x.size()), c.x.data(), c.y.data()));
  return area;
}

// What the outlines of a storey cover, once: rooms drawn over one another share no volume.
std::vector<CONTORNO> Huella(const std::vector<CONTORNO>& v) {
  std::vector<CONTORNO> r;
  EXPECT_TRUE(RecortaPoligonos(RECORTE_UNION_REGIONES, v, {}, r));
  return r;
}

double AreaContornos(const std::vector<CONTORNO>& v) { return AreaConAgujeros(Huella(v)); }

double AreaComun(const std::vector<CONTORNO>& a, const std::vector<CONTORNO>& b) {
  std::vector<CONTORNO> r;
  EXPECT_TRUE(RecortaPoligonos(RECORTE_INTERSECCION, Huella(a), Huella(b), r));
  return AreaConAgujeros(r);
}

// The area each storey stands on, less what spaces joined with the storey below take.
std::vector<double> AreaPorPlanta(const GEOMETRIA_DIBUJADA& g) {
  std::vector<double> r;
  for (size_t i = 0; i < g.contornos.size(); ++i)
    r.push_back(AreaContornos(g.contornos[i]) - (i > 0 ? g.unidoEncima[i - 1] : 0));
  return r;
}

// The floor area each storey adds to the building: a double height's floor counts once.
std::vector<double> AreaContadaPorPlanta(const GEOMETRIA_DIBUJADA& g) {
  std::vector<double> r;
  for (size_t i = 0; i < g.contornos.size(); ++i)
    r.push_back(AreaContornos(g.contornos[i]) - (i > 0 && !g.dobleEncima.empty() ? g.dobleEncima[i - 1] : 0));
  return r;
}

// What a Zone object of an IDF says of its floor: no part of the building's ("Part of
// Total Floor Area" No), or an area of its own (its "Floor Area"; 0: its floor surfaces').
struct SUELO_ZONA {
  bool fuera = false;
  double area = 0;
};
std::map<std::string, SUELO_ZONA> SuelosDeZonas(const std::string& idf) {
  auto limpio = [](std::string t) {
    const size_t a = t.find_first_not_of(" \r\n\t"), b = t.find_last_not_of(" \r\n\t");
    return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
  };
  std::map<std::string, SUELO_ZONA> r;
  for (size_t i = 0; (i = idf.find("\nZone,", i)) != std::string::npos; ++i) {
    const size_t desde = i + 6, fin = idf.find(';', desde);
    std::vector<std::string> campos;
    for (size_t a = desde; a <= fin;) {
      const size_t b = std::min(idf.find(',', a), fin);
      campos.push_back(limpio(idf.substr(a, b - a)));
      a = b + 1;
    }
    SUELO_ZONA& z = r[campos[0]];
    z.fuera = campos.size() == 13 && campos[12] == "No";
    if (campos.size() >= 10 && !campos[9].empty()) z.area = std::stod(campos[9]);
  }
  return r;
}

// The zones that are upper pieces of a double height (no floor of the building, or only
// the floor of their own), and those of them without any.
std::pair<int, int> PiezasAltas(const std::string& idf) {
  std::pair<int, int> r{0, 0};
  for (const auto& [zona, suelo] : SuelosDeZonas(idf)) {
    if (suelo.fuera || suelo.area > 0) ++r.first;
    if (suelo.fuera) ++r.second;
  }
  return r;
}

// The floor area each storey adds to the building in an IDF: its floor surfaces, but for
// a zone that gives an area of its own (at its floor's level) or is no part of the
// building's floor.
std::vector<double> SuelosContadosPorPlanta(const std::vector<SUPERFICIE_IDF>& superficies,
                                            const std::string& idf, const std::vector<double>& cotas) {
  const std::map<std::string, SUELO_ZONA> zonas = SuelosDeZonas(idf);
  std::vector<SUPERFICIE_IDF> propias;
  std::map<std::string, double> nivel;
  for (const SUPERFICIE_IDF& s : superficies) {
    const auto z = zonas.find(s.zona);
    if (z == zonas.end() || (!z->second.fuera && !(z->second.area > 0))) {
      propias.push_back(s);
    } else if (z->second.area > 0 && !s.ventana && s.tipo == "Floor" && !s.puntos.empty()) {
      auto [it, nuevo] = nivel.emplace(s.zona, s.puntos[0].z);
      if (!nuevo) it->second = std::min(it->second, s.puntos[0].z);
    }
  }
  std::vector<double> r = SuelosIdfPorPlanta(propias, cotas);
  for (const auto& [zona, z] : nivel)
    for (size_t i = 0; i < cotas.size(); ++i)
      if (std::fabs(z - cotas[i]) < 1e-3) r[i] += zonas.at(zona).area;
  return r;
}

// Built and drawn areas: outlines of two storeys that do not quite meet (corners rounded
// to the millimetre on plans turned off the axes) take each other's vertices, and so move
// by under a millimetre.
bool Cerca(double a, double b, double escala = 1.0) {
  return std::fabs(a - b) <= 1e-4 * std::max(escala, std::fabs(b));
}

std::vector<PUNTO3> Vertices(const XML_POLYGON* p) {
  std::vector<PUNTO3> v;
  for (const auto& q : p->vertices) v.push_back({q->x, q->y, q->z});
  return v;
}

// Whether `b` holds the vertices of `a` in the opposite order, from any start.
bool MismosVertices(const std::vector<PUNTO3>& a, std::vector<PUNTO3> b) {
  if (a.size() != b.size()) return false;
  std::reverse(b.begin(), b.end());
  for (size_t s = 0; s < a.size(); ++s) {
    bool todos = true;
    for (size_t q = 0; q < a.size() && todos; ++q) todos = Longitud(a[q] - b[(q + s) % a.size()]) < 1e-6;
    if (todos) return true;
  }
  return false;
}

// ---- The building in the project file ---------------------------------------------------

void CompruebaEdificio(XML_PROYECTO& p, const GEOMETRIA_DIBUJADA& g, const ESPERADO& e) {
  std::vector<XML_BASE*> plantas, locales;
  p.objetos_de_tipo("PLANTA", plantas);
  p.objetos_de_tipo("LOCAL", locales);
  ASSERT_EQ(plantas.size(), g.cotas.size());
  for (size_t i = 0; i < plantas.size(); ++i) {
    auto* pl = dynamic_cast<XML_PLANTA*>(plantas[i]);
    ASSERT_TRUE(pl);
    EXPECT_NEAR(pl->cota, g.cotas[i], 1e-3) << "storey " << i;
    EXPECT_NEAR(pl->altura, g.alturas[i], 1e-3) << "storey " << i;
  }
  if (!e.nombres.empty()) {
    std::set<std::string> nombres;
    for (XML_BASE* l : locales) nombres.insert(l->name);
    EXPECT_EQ(nombres, e.nombres);
  }
  // Floors and ceilings by the level they lie at; interior ones apart.
  std::map<long, double> suelos, techos, si, ti;
  auto nivel = [](double z) { return std::lround(z * 1000); };
  double escala = 0;
  for (const auto& c : g.contornos) escala = std::max(escala, AreaContornos(c));

  // Surfaces by space and windows by wall, in registry order, gathered once.
  std::map<const XML_LOCAL*, std::vector<XML_CERRAMIENTO*>> deLocal;
  std::map<const XML_CERRAMIENTO*, std::vector<XML_HUECO*>> deMuro;
  for (XML_BASE* o : p.objetos) {
    if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(o)) deLocal[c->local].push_back(c);
    if (auto* h = dynamic_cast<XML_HUECO*>(o)) deMuro[h->cerramiento].push_back(h);
  }
  for (XML_BASE* b : locales) {
    auto* l = static_cast<XML_LOCAL*>(b);
    SCOPED_TRACE("space " + l->name);
    const std::vector<XML_CERRAMIENTO*>& sup = deLocal[l];
    PUNTO3 cierre;
    double total = 0;
    for (XML_CERRAMIENTO* c : sup) {
      ASSERT_TRUE(c->poligono) << c->hash;
      const std::vector<PUNTO3> v = Vertices(c->poligono);
      const PUNTO3 a = VectorAreaIdf(v);
      total += Longitud(a);
      const bool suelo = c->subtipo.rfind("Suelo_", 0) == 0, techo = c->subtipo.rfind("Techo_", 0) == 0;
      if (suelo || techo) {
        double z0 = v[0].z, z1 = v[0].z;
        for (const PUNTO3& q : v) z0 = std::min(z0, q.z), z1 = std::max(z1, q.z);
        EXPECT_NEAR(z0, z1, 1e-6) << c->hash << " is not level";
        // Slabs face up or down as the stages left them (the writers turn them): a floor
        // closes the space from below, a ceiling from above.
        cierre = cierre + PUNTO3{0, 0, (suelo ? -1 : 1) * Longitud(a)};
        (suelo ? suelos : techos)[nivel(z0)] += Longitud(a);
        if (suelo && z1 <= 1e-6) {
          EXPECT_NE(c->subtipo, "Suelo_Exterior") << c->hash << " over outside air at " << z1;
        }
        if (c->subtipo == "Suelo_Interior") si[nivel(z0)] += Longitud(a);
        if (c->subtipo == "Techo_Interior") ti[nivel(z0)] += Longitud(a);
      } else {
        EXPECT_NEAR(a.z, 0.0, 1e-6) << c->hash << " " << c->subtipo << " does not stand";
        cierre = cierre + a;
        // A wall whose top lies at or below level 0 is against the ground, unless it holds
        // a window; one against the ground lies there and holds none.
        double cima = -1e30;
        for (const PUNTO3& q : v) cima = std::max(cima, q.z);
        if (c->subtipo == "Muro_Terreno") {
          EXPECT_LE(cima, 1e-6) << c->hash << " against the ground up to " << cima;
        }
        if (c->subtipo == "Muro_Exterior" && cima <= 1e-6) {
          EXPECT_FALSE(deMuro[c].empty()) << c->hash << " below ground as an exterior wall without windows";
        }
      }
      // A twin is the same surface seen from the other space: a wall's faces against it;
      // a slab's lies in the same plane (slabs face as the stages left them).
      if (c->suphermano) {
        ASSERT_TRUE(c->suphermano->poligono);
        EXPECT_NE(c->suphermano->local, c->local) << c->hash;
        const std::vector<PUNTO3> t = Vertices(c->suphermano->poligono);
        const PUNTO3 b = VectorAreaIdf(t);
        if (suelo || techo) {
          EXPECT_NEAR(Longitud(a), Longitud(b), 1e-6 * std::max(1.0, Longitud(a))) << c->hash;
          EXPECT_NEAR(t[0].z, v[0].z, 1e-6) << c->hash;
        } else {
          // The two sides of a wall have the same vertices, in opposite order.
          EXPECT_LT(Longitud(a + b), 1e-6 * std::max(1.0, Longitud(a)))
              << c->hash << " does not face against its twin";
          EXPECT_TRUE(MismosVertices(v, t)) << c->hash << " and its twin do not share their vertices";
        }
      }
      // Every window lies in its wall's plane and inside the wall, facing as it does; the
      // windows of one wall do not overlap (a window drawn for another wall would).
      std::vector<std::pair<double, double>> tramos;
      for (XML_HUECO* h : deMuro[c]) {
        ASSERT_TRUE(h->poligono) << h->hash;
        EXPECT_EQ(c->subtipo, "Muro_Exterior") << h->hash;
        EXPECT_EQ(h->local, l) << h->hash;
        const PUNTO3 n = (1.0 / Longitud(a)) * a;
        const PUNTO3 u = (1.0 / Longitud(v[1] - v[0])) * (v[1] - v[0]);
        const PUNTO3 w = Vectorial(n, u);
        double u0 = 1e30, u1 = -1e30, w0 = 1e30, w1 = -1e30;
        for (const PUNTO3& q : v) {
          u0 = std::min(u0, Escalar(q - v[0], u)), u1 = std::max(u1, Escalar(q - v[0], u));
          w0 = std::min(w0, Escalar(q - v[0], w)), w1 = std::max(w1, Escalar(q - v[0], w));
        }
        const std::vector<PUNTO3> hv = Vertices(h->poligono);
        const PUNTO3 ha = VectorAreaIdf(hv);
        EXPECT_GT(Escalar(ha, n), 0.999 * Longitud(ha)) << h->hash << " does not face as its wall";
        double h0 = 1e30, h1 = -1e30;
        for (const PUNTO3& q : hv) {
          const PUNTO3 d = q - v[0];
          h0 = std::min(h0, Escalar(d, u)), h1 = std::max(h1, Escalar(d, u));
          EXPECT_NEAR(Escalar(d, n), 0.0, 1e-3) << h->hash << " out of its wall's plane";
          EXPECT_TRUE(Escalar(d, u) >= u0 - 2e-3 && Escalar(d, u) <= u1 + 2e-3 &&
                      Escalar(d, w) >= w0 - 2e-3 && Escalar(d, w) <= w1 + 2e-3)
              << h->hash << " sticks out of wall " << c->hash;
        }
        tramos.push_back({h0, h1});
      }
      std::sort(tramos.begin(), tramos.end());
      for (size_t k = 1; k < tramos.size(); ++k)
        EXPECT_GE(tramos[k].first, tramos[k - 1].second - 1e-3) << "windows over one another on " << c->hash;
    }
    // Closed: the area vectors of its surfaces add up to nothing.
    EXPECT_LT(Longitud(cierre), 1e-6 * std::max(1.0, total)) << "open by " << Longitud(cierre) << " m2";
  }

  // Each storey is covered once by floors at its level and once by ceilings at its top;
  // between two storeys the interior slabs cover their overlap, from both sides.
  const size_t n = g.cotas.size();
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE("storey " + std::to_string(i));
    const double area = AreaContornos(g.contornos[i]);
    const double debajo = i > 0 ? g.unidoEncima[i - 1] : 0, encima = i + 1 < n ? g.unidoEncima[i] : 0;
    EXPECT_TRUE(Cerca(suelos[nivel(g.cotas[i])], area - debajo, escala))
        << suelos[nivel(g.cotas[i])] << " of floors for " << area - debajo;
    const double cima = g.cotas[i] + g.alturas[i];
    // The next storey's floors may lie at this storey's top: count ceilings only.
    EXPECT_TRUE(Cerca(techos[nivel(cima)], area - encima, escala))
        << techos[nivel(cima)] << " of ceilings for " << area - encima;
    if (i + 1 < n) {
      const double comun = AreaComun(g.contornos[i], g.contornos[i + 1]) - encima;
      EXPECT_TRUE(Cerca(si[nivel(g.cotas[i + 1])], comun, escala))
          << si[nivel(g.cotas[i + 1])] << " SI for " << comun;
      EXPECT_TRUE(Cerca(ti[nivel(cima)], comun, escala)) << ti[nivel(cima)] << " TI for " << comun;
    }
  }
}

// A plan not drawn by the test: what the building stands on is what Trazor kept, as the
// results DXF holds it (the plan's outlines floored to the millimetre, without their
// close vertices), each outline on the storey at its level.
void GeometriaDeResultados(dxfModel* resultados, GEOMETRIA_DIBUJADA& g, ESPERADO& e) {
  g.contornos.assign(g.cotas.size(), {});
  g.unidoEncima.assign(g.cotas.size() - 1, 0.0);
  g.dobleEncima.assign(g.cotas.size() - 1, 0.0);
  e.espacios = 0;
  std::vector<dxfLWPolyline*> contornos;
  RecogePolilineas(resultados, "LIDER", contornos);
  for (dxfLWPolyline* c : contornos) {
    const std::string capa = c->getLayerName();
    if (capa == "ERROR_LIDER") ++e.contornosRechazados;
    std::vector<PUNTO3> q;
    PuntosDePolilinea(c, q);
    // An outline left with fewer than three vertices makes no space.
    if (capa != "LIDER" || q.size() < 3) continue;
    CONTORNO k;
    for (const PUNTO3& v : q) k.x.push_back(v.x), k.y.push_back(v.y);
    size_t planta = 0;
    for (size_t i = 0; i < g.cotas.size(); ++i)
      if (std::fabs(q[0].z - g.cotas[i]) < std::fabs(q[0].z - g.cotas[planta])) planta = i;
    g.contornos[planta].push_back(k);
    ++e.espacios;
  }
  EXPECT_GT(e.espacios, 0);
}

// What lies at or below level 0 stands against the ground (or another space), never in
// outside air: a floor there, and a wall whose top is there unless it holds a window.
void NadaEnterradoAlAire(const std::vector<SUPERFICIE_IDF>& superficies) {
  std::set<std::string> conVentana;
  for (const SUPERFICIE_IDF& s : superficies)
    if (s.ventana) conVentana.insert(s.base);
  for (const SUPERFICIE_IDF& s : superficies) {
    if (s.ventana || s.contorno != "Outdoors") continue;
    double z = -1e30;
    for (const PUNTO3& q : s.puntos) z = std::max(z, q.z);
    if (s.tipo == "Floor") {
      EXPECT_GT(z, 1e-6) << s.nombre << " lies on the ground over outside air";
    } else if (s.tipo == "Wall" && !conVentana.count(s.nombre)) {
      EXPECT_GT(z, 1e-6) << s.nombre << " stands in the ground in outside air";
    }
  }
}

// Every slab (floor, ceiling or roof) of a file is a simple polygon: pieces apart are
// surfaces apart, never one outline joined through strips of no width.
void LosasSimples(const std::vector<std::vector<PUNTO3>>& losas, const std::string& nombres,
                  const std::string& archivo) {
  for (const std::vector<PUNTO3>& v : losas) {
    std::vector<poligono_simple::P> q;
    for (const PUNTO3& p : v) q.push_back({p.x, p.y});
    const std::string defecto = poligono_simple::Defecto(q);
    EXPECT_EQ(defecto, "") << archivo << ": a slab of " << nombres;
  }
}

void LosasSimplesIdf(const std::vector<SUPERFICIE_IDF>& superficies, const std::string& archivo) {
  for (const SUPERFICIE_IDF& s : superficies)
    if (!s.ventana && s.tipo != "Wall") LosasSimples({s.puntos}, s.nombre, archivo);
}

// The walls against the ground a block file places by a side of their space.
size_t MurosEnterrados(const std::string& texto) {
  std::string error;
  size_t n = 0;
  for (const lector::Bloque& b : lector::LeeBloques(texto, error))
    if (b.clase == "UNDERGROUND-WALL" && lector::Nombre(b, "LOCATION").rfind("SPACE-V", 0) == 0) ++n;
  return n;
}

// The length of the edges of what the outlines of a storey cover.
double PerimetroHuella(const std::vector<CONTORNO>& v) {
  double largo = 0;
  for (const CONTORNO& c : Huella(v))
    for (size_t k = 0; k < c.x.size(); ++k) {
      const size_t s = (k + 1) % c.x.size();
      largo += std::hypot(c.x[s] - c.x[k], c.y[s] - c.y[k]);
    }
  return largo;
}

// Every floor on the ground of a block file carries its storey's ground: the area of all
// the storey's floors on the ground (as the project holds them) and their exposed
// perimeter, which for a storey wholly on the ground is the edge of what is drawn on it
// (the edges between its rooms are not exposed). On a real plan the outlines kept meet
// their neighbours only within the millimetres the walls are paired by, which the
// footprint does not know: there the two agree to 1 %.
void CompruebaTerreno(const lector::Edificio& leido, const XML_PROYECTO& p, const GEOMETRIA_DIBUJADA& g,
                      const std::string& salida, bool dibujadoPorLaPrueba) {
  SCOPED_TRACE(salida);
  std::map<const XML_BASE*, double> areaProyecto;
  for (XML_BASE* o : p.objetos)
    if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(o); c && c->subtipo == "Suelo_Terreno" && c->local)
      areaProyecto[c->local->planta] += c->poligono->area();
  std::vector<XML_BASE*> plantas;
  p.objetos_de_tipo("PLANTA", plantas);
  ASSERT_EQ(plantas.size(), leido.plantas.size());
  size_t suelos = 0;
  for (const lector::Superficie& s : leido.cerramientos) {
    if (std::isnan(s.area_terreno)) continue;
    ++suelos;
    const std::string& planta = leido.planta_de_espacio.at(s.espacio);
    const size_t i = std::find(leido.plantas.begin(), leido.plantas.end(), planta) - leido.plantas.begin();
    ASSERT_LT(i, plantas.size());
    const double area = areaProyecto[plantas[i]];
    EXPECT_NEAR(s.area_terreno, area, std::max(1e-3, 1e-4 * area)) << s.nombre << " on storey " << i;
    if (i == 0 && g.cotas[0] <= 0) {
      const double perimetro = PerimetroHuella(g.contornos[0]);
      EXPECT_NEAR(s.perimetro_terreno, perimetro,
                  std::max(1e-2, (dibujadoPorLaPrueba ? 1e-4 : 1e-2) * perimetro))
          << s.nombre;
    }
  }
  size_t enProyecto = 0;
  for (XML_BASE* o : p.objetos)
    if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(o); c && c->subtipo == "Suelo_Terreno") ++enProyecto;
  EXPECT_EQ(suelos, enProyecto);
}

// The pieces of the double heights the unified tool's file writes as one space, found as
// the project's spaces it does not hold (each an upper piece wholly over its namesake
// below, down to the piece the file holds); each storey's area less those pieces'
// (`area`), and how many they are (`altas`).
std::set<const XML_BASE*> PiezasDeEspaciosUnidos(const XML_PROYECTO& p, const lector::Edificio& leido,
                                                 const std::map<std::string, std::string>& cambiados,
                                                 std::vector<double>& area, size_t& altas) {
  std::set<const XML_BASE*> piezas;
  const DOBLES_ALTURAS_PROYECTO dobles = DoblesAlturasDeProyecto(p);
  const std::map<const XML_LOCAL*, double>& sobreHomonimo = dobles.altas;
  std::vector<XML_BASE*> plantas;
  p.objetos_de_tipo("PLANTA", plantas);
  for (size_t i = 0; i < plantas.size() && i < area.size(); ++i) {
    std::vector<XML_LOCAL*> locales;
    p.locales_de_planta(plantas[i], locales);
    for (const XML_LOCAL* l : locales) {
      const auto c = cambiados.find(l->name);
      if (leido.area_espacio.count(c != cambiados.end() ? c->second : AnsiAUtf8(l->name))) continue;
      ++altas;
      area[i] -= l->poligono->area();
      const auto propio = sobreHomonimo.find(l);
      EXPECT_TRUE(propio != sobreHomonimo.end() && propio->second < 0.01) << l->name << " is missing";
      // Down the room to its lowest piece.
      for (const XML_LOCAL* pieza = l; pieza && piezas.insert(pieza).second;) {
        const XML_LOCAL* abajo = nullptr;
        for (const XML_BASE* o : p.objetos)
          if (const auto* s = dynamic_cast<const XML_CERRAMIENTO*>(o); s && s->local == pieza)
            if (const XML_LOCAL* d = dobles.Debajo(s)) abajo = d;
        pieza = abajo;
      }
    }
  }
  return piezas;
}

// ---- A whole run and everything it wrote ----------------------------------------------------

class CarpetaDePrueba {
 public:
  CarpetaDePrueba() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string nombre = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : nombre)
      if (c == '/') c = '_';
    ruta =
        fs::path(PROGRAM_DIR).parent_path() / "pruebas_trazor" / (nombre + "_" + std::to_string(::getpid()));
    fs::remove_all(ruta);
    fs::create_directories(ruta);
  }
  ~CarpetaDePrueba() {
    if (!::testing::Test::HasFailure()) fs::remove_all(ruta);
  }
  std::string operator/(const std::string& f) const { return (ruta / f).string(); }
  fs::path ruta;
};

// Runs Trazor on the plans already in the folder ("p<i>.dxf" at the levels given) with every
// output asked for, and checks every output.
// The console's output is given in `dicho` when asked for.
void EjecutaYComprueba(const CarpetaDePrueba& carpeta, GEOMETRIA_DIBUJADA g, double alturaUltima, bool unir,
                       ESPERADO e, const std::vector<std::string>& planos, bool guardaDeNuevo = true,
                       std::string* dicho = nullptr) {
  ASSERT_TRUE(PreparaCarpetaTrazor(carpeta.ruta)) << "Trazor is not built";
  std::string control;
  char linea[256];
  const std::vector<double>& cotasPlanos = g.cotasPlanos.empty() ? g.cotas : g.cotasPlanos;
  for (size_t i = 0; i < planos.size(); ++i) {
    std::snprintf(linea, sizeof linea, "PLANTA\n%s,%g\n", planos[i].c_str(), cotasPlanos[i]);
    control += linea;
  }
  std::snprintf(linea, sizeof linea, "ALTURA_ULTIMA_PLANTA,%g\nALTURA_HUECOS,%g\nELEVACION_HUECOS,%g\n",
                alturaUltima, g.alturaHuecos, g.elevacionHuecos);
  control += linea;
  control += "OUT_FILE,Edificio.dxf\nESCRIBE_VORLANT,Edificio.xml\nGEOMETRIA_EPLUS\nPRINT_PROCESS_FILE\n";
  if (unir) control += "UNIR_ESPACIOS\n";
  const std::string lider = PlantillaLider();
  if (!lider.empty())
    control += "IN_LIDER," + lider + "\nLIDER_COMPLETO\nOUT_LIDER,Edificio.cte\nCE3_FILE," + lider +
               "\nOUT_CE3,Edificio.CE3\n";
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(carpeta / "CAD_TREL.txt", control));

  std::string salida;
  const int codigo = EjecutaTrazorEn(carpeta.ruta, &salida);
  // Namesakes joined into a space of several outlines, which the LIDER and CE3 texts
  // cannot hold: those two are refused, naming the joined spaces, and the run says an
  // output was not written. Any other run writes everything.
  const std::string noLider = "ERROR: NO SE ESCRIBE EL ARCHIVO LIDER ",
                    noCe3 = "ERROR: NO SE ESCRIBE EL ARCHIVO CE3 ";
  const bool textosRechazados = salida.find(noLider) != std::string::npos;
  ASSERT_EQ(codigo, textosRechazados ? 2 : 0) << salida;
  if (dicho) *dicho = salida;
  for (const std::string& linea : e.dichos)
    EXPECT_NE(salida.find(linea), std::string::npos) << linea << "\n" << salida;
  // No failure ("ERROR: ..."); the refused rooms and windows are named with their error layer.
  if (textosRechazados) {
    EXPECT_TRUE(unir);
    EXPECT_NE(salida.find(noCe3), std::string::npos) << salida;
    EXPECT_FALSE(fs::exists(carpeta / "Edificio.cte"));
    EXPECT_FALSE(fs::exists(carpeta / "Edificio.CE3"));
    std::string resto = salida;
    for (const std::string& quita :
         {noLider, noCe3, std::string("ERROR: NO SE HA PODIDO ESCRIBIR EL ARCHIVO: ")})
      for (size_t i; (i = resto.find(quita)) != std::string::npos;) resto.erase(i, quita.size());
    EXPECT_EQ(resto.find("ERROR:"), std::string::npos) << salida;
  } else {
    EXPECT_EQ(salida.find("ERROR:"), std::string::npos) << salida;
  }

  // The results DXF: every outline kept or refused, window lines on no wall set apart.
  auto resultados = LeeDxf(carpeta / "Edificio.dxf");
  ASSERT_TRUE(resultados) << "the results DXF does not read back";
  std::map<std::string, int> enCapa;
  for (dxfEntity* x : Entidades(resultados.get())) ++enCapa[x->getLayerName()];
  const bool dibujadoPorLaPrueba = !g.contornos.empty();
  if (!dibujadoPorLaPrueba) GeometriaDeResultados(resultados.get(), g, e);
  EXPECT_EQ(enCapa["ERROR_LIDER"], e.contornosRechazados);
  EXPECT_EQ(enCapa["ERROR_V_LIDER"], e.huecosSinMuro);
  // Real plans are not counted beforehand: whatever overlap was taken out is named.
  if (dibujadoPorLaPrueba) {
    int recortados = 0;
    for (size_t i = 0; (i = salida.find(": SE QUITA ESA PARTE DE ESTE CONTORNO", i)) != std::string::npos;
         ++i)
      ++recortados;
    EXPECT_EQ(recortados, e.contornosRecortados) << salida;
  }

  if (!e.nombresDeMuros.empty()) {
    std::set<std::string> muros;
    const XMLNode raiz = XMLNode::parseFile((carpeta / "Edificio.xml").c_str(), "PROYECTO_VORLANT");
    for (int i = 0; i < raiz.childCount(); ++i)
      if (std::string(raiz.child(i).name()) == "CERRAMIENTO")
        muros.insert(raiz.child(i).attributeNamed("hash"));
    for (const std::string& n : e.nombresDeMuros) EXPECT_TRUE(muros.count(n)) << n << " is no wall's id";
  }

  // The project file as Vorlant reads it: every reference resolved, pairs both ways.
  XML_PROYECTO p;
  const CUENTAS_PROYECTO cuentas = CompruebaProyectoLeido(carpeta / "Edificio.xml", guardaDeNuevo, &p);
  EXPECT_EQ(cuentas.plantas, static_cast<int>(g.cotas.size()));
  if (e.espacios >= 0) {
    EXPECT_EQ(cuentas.espacios, e.espacios);
  }
  if (e.huecos >= 0) {
    EXPECT_EQ(cuentas.huecos, e.huecos);
  }
  ASSERT_FALSE(p.objetos.empty());
  CompruebaEdificio(p, g, e);
  for (XML_BASE* o : p.objetos)
    if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(o);
        c && c->poligono && (c->subtipo.rfind("Suelo_", 0) == 0 || c->subtipo.rfind("Techo_", 0) == 0))
      LosasSimples({Vertices(c->poligono)}, c->hash, "project file");
  size_t enterrados = 0;
  for (XML_BASE* o : p.objetos)
    if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(o); c && c->subtipo == "Muro_Terreno") ++enterrados;
  {
    // Each plan's windows stand on its storey; a plan that gives no storey builds nothing.
    std::vector<std::pair<std::string, std::string>> dibujados;
    std::vector<double> cotas, techos;
    for (size_t i = 0; i < planos.size(); ++i)
      for (size_t k = 0; k < g.cotas.size(); ++k)
        if (std::fabs(g.cotas[k] - cotasPlanos[i]) < 1e-9) {
          dibujados.push_back({carpeta / planos[i], planos[i]});
          cotas.push_back(g.cotas[k]);
          techos.push_back(g.cotas[k] + g.alturas[k]);
        }
    // Namesakes joined make one space of several outlines, all left on "LIDER".
    int construidos = 0;
    for (dxfEntity* x : Entidades(resultados.get()))
      if (x->isOfType(dxfLWPolylineType) && std::string(x->getLayerName()) == "LIDER") ++construidos;
    dibujo_contado::CompruebaDibujoContado(dibujados, cotas, techos, salida, p,
                                           unir ? construidos : cuentas.espacios, enCapa["ERROR_LIDER"]);
    // Only a space joined from several outlines keeps the texts from being written.
    if (!PlantillaLider().empty()) {
      EXPECT_EQ(textosRechazados, construidos > cuentas.espacios);
    }
  }
  // A joined building is marked as one that cannot go to the unified tool, as "CREA 3D"
  // marks it.
  EXPECT_EQ(p.TO_HULC, !unir);

  // The EnergyPlus geometry: closed zones facing out holding the volume drawn, each
  // storey's floors covering what is drawn on it.
  const std::vector<double> areaPorPlanta = AreaPorPlanta(g);
  std::map<std::string, double> volumenes;
  const std::vector<SUPERFICIE_IDF> superficies =
      CompruebaIdf(carpeta / "Edificio_EPLUS.idf", {}, &volumenes);
  NadaEnterradoAlAire(superficies);
  // A double height's floor is counted once: its upper pieces' zones are no part of the
  // building's floor area.
  const std::vector<double> areaContada = AreaContadaPorPlanta(g);
  const std::string idfTrazor = Lee(carpeta / "Edificio_EPLUS.idf");
  EXPECT_EQ(PiezasAltas(idfTrazor).first, g.piezasAltas);
  CompruebaAreaPorPlanta(SuelosContadosPorPlanta(superficies, idfTrazor, g.cotas), areaContada,
                         "Trazor's IDF");
  LosasSimplesIdf(superficies, "Trazor's IDF");
  EXPECT_EQ(static_cast<int>(volumenes.size()), cuentas.espacios);
  double volumen = 0, dibujado = 0;
  for (const auto& [zona, v] : volumenes) volumen += v;
  for (size_t i = 0; i < g.cotas.size(); ++i) dibujado += AreaContornos(g.contornos[i]) * g.alturas[i];
  EXPECT_TRUE(Cerca(volumen, dibujado)) << volumen << " m3 in the zones for " << dibujado << " drawn";

  // The IDF composed from the project for every version and HVAC template: closed zones
  // facing out, twins naming each other, windows in their walls' planes (the project read
  // as Trazor wrote it, as "CREA 3D" gives it after moving its openings 5 cm out).
  for (const char* version : {"7.1", "8.6", "9.0"})
    for (const char* sistema : {"IdealLoadsAirSystem", "FanCoil"}) {
      SCOPED_TRACE(std::string("composed IDF ") + version + " " + sistema);
      CONFIG_IDF cfg;
      cfg.F_VERSION_EPLUS = version;
      cfg.F_TIPOSISTEMA = sistema;
      const std::string ruta = carpeta / (std::string("Compuesto_") + version + "_" + sistema + ".idf");
      const plataforma::Resultado escrito = escribir_idf(
          &p, SOURCE_DIR "/data/recursos/EPLUS/PLANTILLA_" + std::string(version) + ".idf", ruta, "", cfg);
      ASSERT_TRUE(escrito) << escrito.mensaje;
      OPCIONES_IDF opciones;
      opciones.construccionesGemelas = false;
      opciones.cierre = 1e-5;
      opciones.retranqueo = 0;
      std::map<std::string, double> compuestos;
      const std::vector<SUPERFICIE_IDF> compuesto = CompruebaIdf(ruta, {}, &compuestos, opciones);
      NadaEnterradoAlAire(compuesto);
      // The upper pieces of a double height: no floor of the building, no loads (the
      // room's people, lights and equipment are in its lowest piece).
      const std::string idfCompuesto = Lee(ruta);
      EXPECT_EQ(PiezasAltas(idfCompuesto), PiezasAltas(idfTrazor));
      CompruebaAreaPorPlanta(SuelosContadosPorPlanta(compuesto, idfCompuesto, g.cotas), areaContada,
                             "composed IDF");
      for (const char* carga : {"\nPeople,\n", "\nLights,\n", "\nElectricEquipment,\n"}) {
        int cargas = 0;
        for (size_t i = 0; (i = idfCompuesto.find(carga, i)) != std::string::npos; ++i) ++cargas;
        EXPECT_EQ(cargas, static_cast<int>(compuestos.size()) - PiezasAltas(idfCompuesto).second) << carga;
      }
      LosasSimplesIdf(compuesto, "composed IDF");
      EXPECT_EQ(compuestos.size(), volumenes.size());
      double total = 0;
      for (const auto& [zona, v] : compuestos) total += v;
      EXPECT_TRUE(Cerca(total, dibujado)) << total << " m3 for " << dibujado;
    }

  // The LIDER and CE3 texts: a block for every space, and the template's structure.
  std::vector<colocacion::VENTANA> ventanasCte;
  int espaciosCte = -1;  // the SPACE blocks of the LIDER text
  if (!lider.empty() && !textosRechazados) {
    const std::string cte = Lee(carpeta / "Edificio.cte"), ce3 = Lee(carpeta / "Edificio.CE3");
    texto_cte::CompruebaEstructura(Lee(lider), cte);
    ventanasCte = colocacion::CompruebaBloques(colocacion::SeccionesGeneradas(cte), "LIDER text", !unir);
    EXPECT_EQ(MurosEnterrados(colocacion::SeccionesGeneradas(cte)), enterrados) << "LIDER text";
    // A double height written as one SPACE counts its floor once, on its lowest storey.
    const int piezasEnUnEspacio = g.piezasAltas - e.piezasAltasSueltasCte;
    if (!unir) {
      const lector::Edificio leidoCte = EdificioDeTextoLider(colocacion::SeccionesGeneradas(cte));
      ASSERT_EQ(leidoCte.error, "");
      if (e.piezasAltasSueltasCte == 0)
        CompruebaAreaPorPlanta(AreaEspaciosPorPlanta(leidoCte), areaContada, "LIDER text");
      else if (piezasEnUnEspacio == 0)
        CompruebaAreaPorPlanta(AreaEspaciosPorPlanta(leidoCte), areaPorPlanta, "LIDER text");
      CompruebaTerreno(leidoCte, p, g, "LIDER text", dibujadoPorLaPrueba);
    }
    auto espacios = [](const std::string& t) {
      int n = 0;
      for (size_t i = 0; (i = t.find("\" = SPACE\r\n", i)) != std::string::npos; ++i) ++n;
      return n;
    };
    espaciosCte = espacios(cte);
    EXPECT_EQ(espaciosCte, cuentas.espacios - piezasEnUnEspacio);
    EXPECT_EQ(espacios(ce3), cuentas.espacios - piezasEnUnEspacio);
    EXPECT_EQ(texto_cte::Lineas(ce3).size(), static_cast<size_t>(std::count(ce3.begin(), ce3.end(), '\n')));
    for (size_t i = 0; (i = ce3.find('\n', i)) != std::string::npos; ++i)
      ASSERT_TRUE(i > 0 && ce3[i - 1] == '\r') << "a CE3 line end without CR at " << i;
  }

  // The unified tool's file written from the project: the same building, well formed.
  p.plantilla_acs_acumulador = SOURCE_DIR "/data/database/plantilla_sist_acs_acumulador.xml";
  p.plantilla_acs_calentador = SOURCE_DIR "/data/database/plantilla_sist_acs_calentador.xml";
  const std::string hulc = carpeta / "Edificio.ctehexml";
  OBJ2CTEHEXML escritor(SOURCE_DIR "/data/database/plantilla.ctehexml", &p, hulc, true);
  const plataforma::Resultado resultado = escritor.escribir();
  // A space joined from several outlines has walls on no side of its own outline: the
  // file cannot place them, and is not written, naming them and the windows they hold.
  if (textosRechazados) {
    EXPECT_FALSE(resultado.correcto);
    EXPECT_NE(resultado.mensaje.find("no puede llevar " + std::to_string(escritor.perdidos().size()) +
                                     " elementos del edificio"),
              std::string::npos)
        << resultado.mensaje;
    EXPECT_FALSE(escritor.perdidos().empty());
    for (const std::string& perdido : escritor.perdidos()) {
      EXPECT_TRUE(perdido.find(" no est\xC3\xA1 sobre el contorno del local ") != std::string::npos ||
                  perdido.find(", que no se escribe") != std::string::npos)
          << perdido;
      EXPECT_NE(resultado.mensaje.find(perdido), std::string::npos) << perdido;
    }
    EXPECT_FALSE(fs::exists(hulc));
    CompruebaConIdfcheck(carpeta / "Edificio_EPLUS.idf");
    return;
  }
  ASSERT_TRUE(resultado.correcto) << resultado.mensaje;
  EXPECT_TRUE(escritor.perdidos().empty());
  int renombrados = 0;
  for (const std::string& a : escritor.avisos())
    if (a.rfind("El nombre del local ", 0) == 0) ++renombrados;
    else if (a.rfind("La doble altura \"", 0) != 0) ADD_FAILURE() << a;
  EXPECT_EQ(renombrados, e.localesRenombradosHulc);
  const std::string texto = Lee(hulc);
  EXPECT_TRUE(plataforma::EsUtf8Valido(texto));
  std::string bloques;
  ASSERT_TRUE(lector::TextoBloques(texto, bloques));
  const std::vector<colocacion::VENTANA> ventanasHulc =
      colocacion::CompruebaBloques(bloques, "unified tool's file", !unir);
  if (!unir) {
    EXPECT_EQ(MurosEnterrados(bloques), enterrados) << "unified tool's file";
  }
  const lector::Edificio leido = lector::LeeEdificio(texto);
  ASSERT_EQ(leido.error, "");
  // A double height written as one space: its upper pieces have no space of their own, and
  // its pieces are compared as one room elsewhere (doble_altura_hu_test.cpp).
  std::vector<double> areaHulc = areaPorPlanta;
  size_t altas = 0;
  const std::set<const XML_BASE*> unidos = PiezasDeEspaciosUnidos(p, leido, e.nombresHulc, areaHulc, altas);
  // Both files place every window alike on its wall when they write the same double
  // heights as one space (a window of a merged room stands above the room's floor).
  if (!lider.empty() && !unir && espaciosCte == static_cast<int>(leido.area_espacio.size())) {
    auto claves = [](const std::vector<colocacion::VENTANA>& v) {
      std::vector<std::vector<long>> r;
      for (const auto& w : v)
        r.push_back({std::lround(w.x * 1000), std::lround(w.y * 1000), std::lround(w.alto * 1000),
                     std::lround(w.ancho * 1000)});
      std::sort(r.begin(), r.end());
      return r;
    };
    EXPECT_EQ(claves(ventanasCte), claves(ventanasHulc)) << "windows placed differently";
  }
  EXPECT_EQ(static_cast<int>(leido.area_espacio.size()), cuentas.espacios - static_cast<int>(altas));
  if (!unir) {
    ComparaConProyecto(p, leido, e.nombresHulc, unidos);
    CompruebaAreaPorPlanta(AreaEspaciosPorPlanta(leido), areaHulc, "unified tool's file");
    CompruebaTerreno(leido, p, g, "unified tool's file", dibujadoPorLaPrueba);
  }
  EXPECT_NE(XmlBienFormado(hulc), 0);
  EXPECT_NE(comun::XmllintAcepta(hulc), 0);

  CompruebaConIdfcheck(carpeta / "Edificio_EPLUS.idf");
}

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
  // Each storey's plan file, when one file is listed at several levels (a typical floor,
  // written once from its first storey); empty: "p<i>.dxf".
  std::vector<std::string> planos = {};
};

void PrintTo(const CASO& c, std::ostream* os) { *os << c.nombre; }

GEOMETRIA_DIBUJADA Geometria(const CASO& c) {
  GEOMETRIA_DIBUJADA g;
  g.alturaHuecos = c.alturaHuecos;
  g.elevacionHuecos = c.elevacionHuecos;
  const size_t n = c.plantas.size();
  for (size_t i = 0; i < n; ++i) {
    g.cotas.push_back(c.plantas[i].cota);
    g.alturas.push_back(i + 1 < n ? c.plantas[i + 1].cota - c.plantas[i].cota : c.alturaUltima);
    g.contornos.emplace_back();
    for (const SALA& s : c.plantas[i].salas)
      if (!s.rechazada) g.contornos.back().push_back(ContornoDeSala(s));
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    double unido = 0;
    if (c.unir)
      for (const SALA& a : c.plantas[i].salas)
        for (const SALA& b : c.plantas[i + 1].salas)
          if (!a.nombre.empty() && a.nombre == b.nombre && !a.rechazada && !b.rechazada)
            unido += AreaComun({ContornoDeSala(a)}, {ContornoDeSala(b)});
    g.unidoEncima.push_back(unido);
    double doble = 0;
    for (const SALA& b : c.plantas[i + 1].salas) {
      if (!c.unir && c.porPlanta.count(b.nombre)) continue;
      double bajo = 0;
      for (const SALA& a : c.plantas[i].salas)
        if (!a.nombre.empty() && a.nombre == b.nombre && !a.rechazada && !b.rechazada)
          bajo += AreaComun({ContornoDeSala(a)}, {ContornoDeSala(b)});
      doble += bajo;
      if (bajo > 0 && !c.unir) ++g.piezasAltas;
    }
    g.dobleEncima.push_back(doble);
  }
  return g;
}

class EdificioGenerado : public ::testing::TestWithParam<CASO> {};

TEST_P(EdificioGenerado, TrazorDeExtremoAExtremo) {
  const CASO& c = GetParam();
  CarpetaDePrueba carpeta;
  std::vector<std::string> planos;
  for (size_t i = 0; i < c.plantas.size(); ++i) {
    planos.push_back(i == 0 ? c.planoBajo : "p" + std::to_string(i) + ".dxf");
    ASSERT_TRUE(EscribePlano(c.plantas[i], c.formatos[i % c.formatos.size()], carpeta / planos.back()));
  }
  EjecutaYComprueba(carpeta, Geometria(c), c.alturaUltima, c.unir, c.esperado, planos);
}

// Rooms of 5 x 4 m in two rows, a window on a wall of each kind of line, one room left
// without a name, and an outline drawn over two rooms (refused).
CASO UnaPlanta() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 5, 4, "Salon"), Rectangulo(5, 0, 10, 4, "Cocina"),
             Rectangulo(0, 4, 5, 8, "Dormitorio"), Rectangulo(5, 4, 10, 8)};
  SALA solape = Rectangulo(3, 0, 6, 2);
  solape.rechazada = true;
  p.salas.push_back(solape);
  p.huecos = {{1, 0, 3, 0}, {0, 5, 0, 7}, {9, 8, 6, 8}, {10, 1, 10, 3, "V_LIDER[1.5][0.8]"}};
  return {"una_planta", {p}, {{"AC1015"}}, {4, 4, 1, 0, {"Salon", "Cocina", "Dormitorio", "P1_E4"}}};
}

// Three storeys of different heights: the first overhangs the ground floor to the west and
// north, the top storey is smaller; drawn clockwise, as ASCII and binary drawings.
CASO VoladizosYAticoMenor() {
  PLANTA_DIBUJADA baja, primera, atico;
  baja.salas = {Rectangulo(0, 0, 6, 5, "A"), Rectangulo(6, 0, 12, 5, "B")};
  baja.huecos = {{1, 0, 4, 0}};
  primera.cota = 3;
  primera.salas = {Rectangulo(-2, 0, 6, 5, "C"), Rectangulo(6, 0, 12, 7, "D")};
  primera.huecos = {{-2, 1, -2, 3}, {7, 7, 9, 7}};
  atico.cota = 6.5;
  atico.salas = {Rectangulo(2, 1, 8, 4, "E")};
  atico.huecos = {{3, 1, 5, 1}};
  return {"voladizos_y_atico_menor",
          {baja, primera, atico},
          {{"AC1018", false, true}, {"AC1018", true, true}},
          {5, 4, 0, 0, {"A", "B", "C", "D", "E"}},
          2.8};
}

// A basement below level 0 under two storeys.
CASO Sotano() {
  PLANTA_DIBUJADA sotano, baja, primera;
  sotano.cota = -3;
  sotano.salas = {Rectangulo(0, 0, 10, 8, "Garaje")};
  sotano.huecos = {{2, 0, 4, 0}};
  baja.salas = {Rectangulo(0, 0, 5, 8, "G1"), Rectangulo(5, 0, 10, 8, "G2")};
  baja.huecos = {{1, 0, 3, 0}, {8, 8, 6, 8}};
  primera.cota = 3;
  primera.salas = {Rectangulo(0, 0, 10, 8, "F")};
  primera.huecos = {{0, 2, 0, 4}};
  return {"sotano", {sotano, baja, primera}, {{"AC1024", true}}, {4, 4, 0, 0, {"Garaje", "G1", "G2", "F"}}};
}

// Eight rooms around a courtyard, windows on the courtyard; above them one U-shaped room
// open to the courtyard on the north.
CASO Patio() {
  PLANTA_DIBUJADA baja, primera;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (i != 1 || j != 1)
        baja.salas.push_back(Rectangulo(4 * i, 4 * j, 4 * i + 4, 4 * j + 4, "R" + std::to_string(3 * j + i)));
  baja.huecos = {{5, 4, 7, 4}, {8, 5, 8, 7}, {7, 8, 5, 8}, {4, 7, 4, 5}};
  primera.cota = 3;
  SALA u{{{0, 0}, {12, 0}, {12, 12}, {8, 12}, {8, 4}, {4, 4}, {4, 12}, {0, 12}}, "U", 2, 2};
  primera.salas = {u};
  primera.huecos = {{8, 6, 8, 10}};
  std::set<std::string> nombres = {"U"};
  for (int k : {0, 1, 2, 3, 5, 6, 7, 8}) nombres.insert("R" + std::to_string(k));
  return {"patio", {baja, primera}, {{"AC1027"}}, {9, 5, 0, 0, nombres}};
}

// Rooms of one name side by side and one above the other, numbered or joined; the name
// carries an accent (a UTF-8 text in the newer drawings).
CASO Homonimos(bool unir) {
  PLANTA_DIBUJADA baja, primera;
  baja.salas = {Rectangulo(0, 0, 5, 5, "Sal\xF3n"), Rectangulo(5, 0, 10, 5, "Sal\xF3n"),
                Rectangulo(10, 0, 15, 5, "Cocina")};
  baja.huecos = {{1, 0, 3, 0}, {6, 0, 8, 0}};
  primera.cota = 3;
  primera.salas = {Rectangulo(0, 0, 5, 5, "Sal\xF3n")};
  if (unir)
    return {"homonimos_unidos", {baja, primera}, {{"AC1021"}}, {2, 2, 0, 0, {"Salon", "Cocina"}}, 3.0, true};
  // The upper room stands over one of the two below, its side against the other: it
  // stays a space per storey in the LIDER and CE3 texts.
  CASO r{"homonimos_numerados",
         {baja, primera},
         {{"AC1032", true}},
         {4, 2, 0, 0, {"Salon[[1]]", "Salon[[2]]", "Salon[[3]]", "Cocina"}}};
  r.esperado.piezasAltasSueltasCte = 1;
  return r;
}

// One 10 x 10 m room of one name on two plans, a window on each, taken as one double
// height: joined into one space of two outlines, or two spaces one over the other.
CASO DobleAltura(bool unir) {
  const PLANTA_DIBUJADA baja = Planta(0, {Rectangulo(0, 0, 10, 10, "Sala")}, {{2, 0, 4, 0}});
  const PLANTA_DIBUJADA primera = Planta(3, {Rectangulo(0, 0, 10, 10, "Sala")}, {{6, 0, 8, 0}});
  if (unir) return {"doble_altura_unida", {baja, primera}, {{"AC1021"}}, {1, 2, 0, 0, {"Sala"}}, 3.0, true};
  return {"doble_altura", {baja, primera}, {{"AC1021"}}, {2, 2, 0, 0, {"Sala[[1]]", "Sala[[2]]"}}};
}

// Walls that end in the middle of another room's wall: a window on the shared stretch is
// dropped, one across the joint is split between the two walls and dropped with both.
CASO UnionesEnT() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 10, 4, "A"), Rectangulo(0, 4, 4, 8, "B"), Rectangulo(4, 4, 10, 8, "C"),
             Rectangulo(10, 0, 14, 8, "D")};
  p.huecos = {{6, 4, 8, 4}, {3, 4, 5, 4}, {14, 2, 14, 6}};
  return {"uniones_en_t", {p}, {{"AC1014"}}, {4, 1, 0, 0, {"A", "B", "C", "D"}}};
}

// A window of every kind: on a slanting wall (exactly on it, and 5 cm off), 5 cm off a
// straight wall, drawn backwards, on an interior wall (dropped), on no wall and longer
// than its wall (both set apart), and with height and sill in the layer's name.
CASO Ventanas() {
  PLANTA_DIBUJADA p;
  p.salas = {{{{0, 0}, {8, 0}, {10, 6}, {0, 6}}, "Diagonal"}, Rectangulo(0, 6, 10, 10, "Norte")};
  p.huecos = {{8.2, 0.6, 8.8, 2.4},
              {9.15, 3.3, 9.85, 5.4},
              {1, 0.05, 3, 0.05},
              {0, 5, 0, 1},
              {2, 6, 4, 6},
              {3, 3, 5, 3},
              {-1, 10, 11, 10},
              {2, 10, 4, 10, "V_LIDER[0][0.8]"},
              {10, 7, 10, 9, "V_LIDER[1.2][-1]"}};
  return {"ventanas", {p}, {{"AC1018", true, true}}, {2, 6, 0, 2, {"Diagonal", "Norte"}}};
}

// A plan turned by an angle (corners rounded to the millimetre, as a CAD program stores
// them): a basement, a ground floor of two rooms with an accented name and an overhanging
// upper storey named as a room below; windows on walls along no axis, in the basement
// too, some from a corner of their wall.
CASO Girado(double grados, const char* nombre) {
  const double c = std::cos(grados * M_PI / 180), s = std::sin(grados * M_PI / 180);
  auto gira = [&](double x, double y) {
    return std::pair{std::round((c * x - s * y) * 1000) / 1000, std::round((s * x + c * y) * 1000) / 1000};
  };
  auto sala = [&](double x0, double y0, double x1, double y1, const std::string& n) {
    SALA r = Rectangulo(x0, y0, x1, y1, n);
    for (auto& p : r.puntos) p = gira(p.first, p.second);
    return r;
  };
  auto hueco = [&](double x0, double y0, double x1, double y1) {
    const auto a = gira(x0, y0), b = gira(x1, y1);
    return LINEA_HUECO{a.first, a.second, b.first, b.second};
  };
  PLANTA_DIBUJADA sotano, baja, primera;
  sotano.cota = -3;
  sotano.salas = {sala(0, 0, 10, 5, "Bodega")};
  sotano.huecos = {hueco(2, 0, 4, 0), hueco(10, 0, 10, 2)};
  baja.salas = {sala(0, 0, 5, 5, "Sal\xF3n"), sala(5, 0, 10, 5, "Cocina")};
  baja.huecos = {hueco(1, 0, 3, 0), hueco(10, 1, 10, 3), hueco(9, 5, 7, 5), hueco(0, 5, 0, 3.5)};
  primera.cota = 3;
  primera.salas = {sala(0, 0, 10, 7, "Cocina")};
  primera.huecos = {hueco(0, 2, 0, 4), hueco(4, 7, 6, 7), hueco(8, 0, 10, 0)};
  // The kitchen above is larger than the one below: a space per storey in the LIDER and
  // CE3 texts.
  CASO r{nombre,
         {sotano, baja, primera},
         {{"AC1027"}},
         {4, 9, 0, 0, {"Bodega", "Salon", "Cocina[[1]]", "Cocina[[2]]"}}};
  r.esperado.piezasAltasSueltasCte = 1;
  return r;
}

// Rooms a few centimetres apart with a window drawn on each of their facing edges: each
// window goes to the wall it is drawn on. The plan's name holds a comma.
CASO VentanasEnfrentadas() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 5, 4, "A"), Rectangulo(5.05, 0, 10, 4, "B"), Rectangulo(10.02, 0, 15, 4, "C")};
  p.huecos = {{5, 1, 5, 3}, {5.05, 1, 5.05, 3}, {10, 3.5, 10, 0.5}, {10.02, 0.5, 10.02, 3.5}};
  CASO c{"ventanas_enfrentadas", {p}, {{"AC1018"}}, {3, 4, 0, 0, {"A", "B", "C"}}};
  c.planoBajo = "Planta, baja.dxf";
  return c;
}

// A ground storey at level 0 half over a basement: the rest of its floor is on the ground.
CASO BajaSobreMedioSotano() {
  PLANTA_DIBUJADA sotano, baja;
  sotano.cota = -3;
  sotano.salas = {Rectangulo(0, 0, 5, 8, "Sotano")};
  baja.salas = {Rectangulo(0, 0, 5, 8, "Estar"), Rectangulo(5, 0, 12, 8, "Taller")};
  baja.huecos = {{1, 0, 3, 0}, {12, 2, 12, 5}};
  return {
      "baja_sobre_medio_sotano", {sotano, baja}, {{"AC1015"}}, {3, 2, 0, 0, {"Sotano", "Estar", "Taller"}}};
}

// Outlines that touch themselves, refused: a spike out and back along one line, and a
// courtyard drawn as one outline with a slit to it.
CASO PuntaYRanura() {
  PLANTA_DIBUJADA p;
  SALA punta{{{0, 0}, {5, 0}, {5, 2}, {7, 2}, {5, 2}, {5, 4}, {0, 4}}, "Punta"};
  punta.rechazada = true;
  SALA ranura{{{20, 0},
               {26, 0},
               {26, 4},
               {24, 4},
               {24, 8},
               {28, 8},
               {28, 4},
               {26, 4},
               {26, 0},
               {32, 0},
               {32, 12},
               {20, 12}},
              "Ranura"};
  ranura.rechazada = true;
  p.salas = {punta, ranura, Rectangulo(0, 10, 5, 14, "Sana")};
  p.huecos = {{1, 10, 3, 10}};
  return {"punta_y_ranura", {p}, {{"AC1015"}}, {1, 1, 2, 0, {"Sana"}}};
}

// Slab pieces under 1 m², each part of its space's envelope: an upper room 12 cm past the
// partition below, an upper outline leaving a triangle of 0.5 m² over nothing, and a
// storey set back by 8 cm.
CASO PiezasPequenas(const char* nombre) {
  PLANTA_DIBUJADA baja, primera;
  primera.cota = 3;
  const std::string caso = nombre;
  if (caso == "voladizo_12_cm") {
    baja.salas = {Rectangulo(0, 0, 10, 8, "A"), Rectangulo(10, 0, 20, 8, "B")};
    primera.salas = {Rectangulo(0, 0, 10.12, 8, "C")};
    primera.huecos = {{2, 0, 4, 0}};
  } else if (caso == "triangulo_de_medio_m2") {
    baja.salas = {Rectangulo(0, 0, 10, 10, "A")};
    primera.salas = {{{{0, 0}, {11, 0}, {10, 1}, {10, 10}, {0, 10}}, "C"}};
  } else {
    baja.salas = {Rectangulo(0, 0, 10, 10, "A")};
    primera.salas = {Rectangulo(0.08, 0, 10, 10, "C")};
  }
  baja.huecos.push_back({1, 0, 3, 0});
  std::set<std::string> nombres{"C"};
  for (const SALA& s : baja.salas) nombres.insert(s.nombre);
  return {nombre, {baja, primera}, {{"AC1015"}}, {static_cast<int>(nombres.size()), -1, 0, 0, nombres}};
}

// Rooms of one storey overlapping by 1 m² (a wall drawn 20 cm into the room beside it):
// the later one loses the overlap, named; on one storey and on two stacked.
CASO SolapeDeUnMetro(int plantas) {
  std::vector<PLANTA_DIBUJADA> p(static_cast<size_t>(plantas));
  std::set<std::string> nombres;
  for (int i = 0; i < plantas; ++i) {
    const std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
    p[static_cast<size_t>(i)].cota = 3.0 * i;
    p[static_cast<size_t>(i)].salas = {Rectangulo(0, 0, 5, 5, a), Rectangulo(4.8, 0, 10, 5, b)};
    p[static_cast<size_t>(i)].huecos = {{1, 0, 3, 0}, {7, 0, 9, 0}};
    nombres.insert(a), nombres.insert(b);
  }
  ESPERADO e{2 * plantas, 2 * plantas, 0, 0, nombres, plantas};
  return {plantas == 1 ? "solape_de_1_m2" : "solape_de_1_m2_en_dos_plantas", p, {{"AC1018"}}, e};
}

// Rooms named as the block files cannot hold between double quotes (a double quote, a
// line break that would end the block and forge another, control characters) and as XML
// cannot hold at all: every file keeps one block for each room, every reference defined;
// the names each file changes are told, old and new, and counted; the run ends 0.
CASO NombresHostiles() {
  PLANTA_DIBUJADA baja, primera;
  baja.salas = {Rectangulo(0, 0, 5, 4, "SALA \"A\""), Rectangulo(5, 0, 10, 4, "B\n..\n\"EVIL\" = SPACE"),
                Rectangulo(0, 4, 5, 8, "C;Zone,EVIL;!x"), Rectangulo(5, 4, 10, 8, "D\" = FLOOR")};
  baja.huecos = {{1, 0, 3, 0}, {6, 0, 8, 0}};
  primera.cota = 3;
  primera.salas = {Rectangulo(0, 0, 5, 8, "E\x01\x0b\x1f"), Rectangulo(5, 0, 10, 8, "SALA 'A'")};
  primera.huecos = {{1, 0, 3, 0}};
  ESPERADO e{6,
             3,
             0,
             0,
             {"SALA \"A\"", "B\n..\n\"EVIL\" = SPACE", "C;Zone,EVIL;!x", "D\" = FLOOR", "E___", "SALA 'A'"}};
  e.localesRenombradosHulc = 3;
  e.nombresHulc = {{"SALA \"A\"", "SALA 'A'[[1]]"},  // a namesake of the room kept as it is
                   {"B\n..\n\"EVIL\" = SPACE", "B_.._'EVIL' = SPACE"},
                   {"D\" = FLOOR", "D' = FLOOR"}};
  // The LIDER text's names are told where the run has a LIDER template of its own
  // (Trazor.NombresQueLasComillasNoGuardanSeCambianYSeDicen); here it is the samples'.
  e.dichos = {
      "EL NOMBRE DEL ESPACIO \"E\\U+0001\\U+000B\\U+001F\" TIENE CARACTERES DE CONTROL QUE EL XML NO "
      "ADMITE: SE ESCRIBE \"E___\"",
      "  ESPACIOS CON OTRO NOMBRE EN EL PROYECTO: 1"};
  return {"nombres_hostiles", {baja, primera}, {{"AC1018"}}, e};
}

// Rooms named as architects code them ("A1", "B2", "C1", "101"), which are also the
// handles walls and slabs take as their ids: every id of the project names one element,
// and every pair of walls and slabs keeps its twin in every output.
CASO NombresComoIdentificadores() {
  PLANTA_DIBUJADA baja, primera;
  baja.salas = {Rectangulo(0, 0, 6, 7, "A1"), Rectangulo(6, 0, 12, 7, "B2")};
  baja.huecos = {{1, 0, 3, 0}};
  primera.cota = 3;
  primera.salas = {Rectangulo(0, 0, 6, 7, "C1"), Rectangulo(6, 0, 12, 7, "101")};
  std::vector<PLANTA_DIBUJADA> plantas = {baja, primera};
  std::set<std::string> nombres = {"A1", "B2", "C1", "101"};
  // Storeys enough for the walls' handles to reach 0x101.
  for (int i = 2; i < 16; ++i) {
    PLANTA_DIBUJADA p;
    p.cota = 3.0 * i;
    for (const char* lado : {"_1", "_2"}) nombres.insert("N" + std::to_string(i) + lado);
    p.salas = {Rectangulo(0, 0, 6, 7, "N" + std::to_string(i) + "_1"),
               Rectangulo(6, 0, 12, 7, "N" + std::to_string(i) + "_2")};
    plantas.push_back(p);
  }
  ESPERADO e{32, 1, 0, 0, nombres};
  e.nombresDeMuros = {"A1", "B2", "C1", "101"};
  return {"nombres_como_identificadores", plantas, {{"AC1015"}}, e};
}

INSTANTIATE_TEST_SUITE_P(Nombres, EdificioGenerado,
                         ::testing::Values(NombresHostiles(), NombresComoIdentificadores()),
                         [](const ::testing::TestParamInfo<CASO>& i) { return std::string(i.param.nombre); });

INSTANTIATE_TEST_SUITE_P(PiezasYSolapes, EdificioGenerado,
                         ::testing::Values(PiezasPequenas("voladizo_12_cm"),
                                           PiezasPequenas("triangulo_de_medio_m2"),
                                           PiezasPequenas("retranqueo_de_8_cm"), SolapeDeUnMetro(1),
                                           SolapeDeUnMetro(2)),
                         [](const ::testing::TestParamInfo<CASO>& i) { return std::string(i.param.nombre); });

INSTANTIATE_TEST_SUITE_P(Casos, EdificioGenerado,
                         ::testing::Values(UnaPlanta(), VoladizosYAticoMenor(), Sotano(), Patio(),
                                           Homonimos(false), Homonimos(true), DobleAltura(false),
                                           DobleAltura(true), UnionesEnT(), Ventanas(),
                                           Girado(30, "girado_30"), Girado(0.05, "girado_0_05"),
                                           Girado(0.2, "girado_0_2"), Girado(0.5, "girado_0_5"),
                                           Girado(1, "girado_1"), VentanasEnfrentadas(),
                                           BajaSobreMedioSotano(), PuntaYRanura()),
                         [](const ::testing::TestParamInfo<CASO>& i) { return std::string(i.param.nombre); });

// ---- Window lines as plans draw them ----------------------------------------------------

// A generated building and what its run must say (parts of console lines).
struct CASO_DICHO {
  CASO caso;
  std::vector<std::string> avisos;
  std::vector<std::string> callados = {};  // what it must not say
};

void PrintTo(const CASO_DICHO& c, std::ostream* os) { *os << c.caso.nombre; }

// Runs the case and checks its outputs and that it says each of its lines.
void EjecutaYCompruebaDicho(const CASO_DICHO& caso) {
  const CASO& c = caso.caso;
  CarpetaDePrueba carpeta;
  std::vector<std::string> planos;
  for (size_t i = 0; i < c.plantas.size(); ++i) {
    planos.push_back(c.planos.empty() ? "p" + std::to_string(i) + ".dxf" : c.planos[i]);
    if (std::find(planos.begin(), planos.end() - 1, planos.back()) == planos.end() - 1) {
      ASSERT_TRUE(EscribePlano(c.plantas[i], c.formatos[i % c.formatos.size()], carpeta / planos.back()));
    }
  }
  std::string dicho;
  EjecutaYComprueba(carpeta, Geometria(c), c.alturaUltima, c.unir, c.esperado, planos, true, &dicho);
  for (const std::string& aviso : caso.avisos) {
    size_t veces = 0;
    for (size_t i = 0; (i = dicho.find(aviso, i)) != std::string::npos; ++i) ++veces;
    EXPECT_GT(veces, 0u) << aviso << " is not said:\n" << dicho;
  }
  for (const std::string& callado : caso.callados)
    EXPECT_EQ(dicho.find(callado), std::string::npos) << callado << " is said:\n" << dicho;
}

class LineasDeVentana : public ::testing::TestWithParam<CASO_DICHO> {};

TEST_P(LineasDeVentana, TrazorDeExtremoAExtremo) { EjecutaYCompruebaDicho(GetParam()); }

// Two identical lines on one wall, and two lines 1 mm apart on another: one window each.
CASO_DICHO VentanasSuperpuestas() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 6, 5, "A")};
  p.huecos = {{1, 0, 3, 0}, {1, 0, 3, 0}, {6, 1, 6, 3}, {6.001, 3, 6.001, 1}};
  return {{"superpuestas", {p}, {{"AC1015"}}, {1, 2, 0, 0, {"A"}}},
          {"LINE 2", "LAS DOS FORMAN UNA SOLA VENTANA DE 2.000 m",
           "LINEAS DE VENTANA SOBRE OTRA (UNA SOLA VENTANA): 2"}};
}

// A room drawn twice, each with its window on the same wall (one window), and a window
// drawn only on the copy (on the kept room's wall): both named with the copy.
CASO_DICHO SalaRepetidaConVentana() {
  PLANTA_DIBUJADA p;
  SALA copia = Rectangulo(0, 0, 6, 5);
  copia.rechazada = true;
  p.salas = {Rectangulo(0, 0, 6, 5, "A"), copia};
  p.huecos = {{1, 0, 3, 0}, {1, 0, 3, 0}, {4, 5, 2, 5}};
  return {{"sala_repetida_con_ventana", {p}, {{"AC1015"}}, {1, 2, 1, 0, {"A"}}},
          {"QUE NO CREA ESPACIO: NO CREA VENTANA PROPIA",
           "QUE NO CREA ESPACIO: SU VENTANA VA AL MURO DEL ESPACIO \"A\""}};
}

// A window line across a collinear vertex of its room, one across the T point where two
// rooms meet the façade, and one 6 cm past a corner (cut, named).
CASO_DICHO VentanasSobreVertices() {
  PLANTA_DIBUJADA p;
  p.salas = {{{{0, 0}, {4, 0}, {10, 0}, {10, 8}, {0, 8}}, "A"},
             Rectangulo(10, 0, 16, 4, "B"),
             Rectangulo(10, 4, 16, 8, "C")};
  p.huecos = {{2, 0, 6, 0}, {16, 3, 16, 5}, {14.5, 0, 16.06, 0}};
  return {{"sobre_vertices", {p}, {{"AC1018"}}, {3, 5, 0, 0, {"A", "B", "C"}}},
          {"SE RECORTA DE 1.560 m A 1.500 m"}};
}

// Window ends 5 to 9 cm from a corner, and a 0.2 m window on a 0.3 m wall: built as drawn.
CASO_DICHO ExtremosCercaDeEsquinas() {
  PLANTA_DIBUJADA p;
  p.salas = {{{{0, 0}, {4, 0}, {4, 2}, {4.3, 2}, {4.3, 3}, {0, 3}}, "A"}};
  p.huecos = {{0.05, 0, 3.95, 0}, {0, 0.09, 0, 2.93}, {4.05, 2, 4.25, 2}, {4.3, 2.08, 4.3, 2.94}};
  return {{"extremos_cerca_de_esquinas", {p}, {{"AC1015"}}, {1, 4, 0, 0, {"A"}}}, {}};
}

// A 6 x 5 m room drawn in centimetres under a centimetres header: said.
CASO_DICHO PlanoEnCentimetros() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 600, 500, "A")};
  p.huecos = {{100, 0, 300, 0}};
  FORMATO_PLANO f{"AC1015"};
  f.unidades = 5;
  return {{"centimetros", {p}, {f}, {1, 1, 0, 0, {"A"}}},
          {"DECLARA CENTIMETROS EN SU CABECERA ($INSUNITS 5)", "(30.00 m2 EN METROS)"}};
}

INSTANTIATE_TEST_SUITE_P(Casos, LineasDeVentana,
                         ::testing::Values(VentanasSuperpuestas(), SalaRepetidaConVentana(),
                                           VentanasSobreVertices(), ExtremosCercaDeEsquinas(),
                                           PlanoEnCentimetros()),
                         [](const ::testing::TestParamInfo<CASO_DICHO>& i) {
                           return std::string(i.param.caso.nombre);
                         });

// ---- Storeys below ground -----------------------------------------------------------------

class BajoRasante : public ::testing::TestWithParam<CASO_DICHO> {};

TEST_P(BajoRasante, TrazorDeExtremoAExtremo) { EjecutaYCompruebaDicho(GetParam()); }

// A block of flats over a basement car park at -3.20 m. The car park's outer walls are
// against the ground but the one that holds a window; its pillars, load-bearing wall and
// beam get no seismic plan (its top is level 0), while the flats' pillars get theirs.
// The flats repeat their rooms' names on every storey, as architects draw them: every
// storey repeats the one below, so each keeps its rooms and their floor, nothing said.
CASO_DICHO Aparcamiento() {
  PLANTA_DIBUJADA sotano;
  sotano.cota = -3.2;
  sotano.salas = {Rectangulo(0, 0, 24, 16, "APARCAMIENTO"), Rectangulo(24, 0, 30, 16, "TRASTEROS")};
  sotano.huecos = {{30, 4, 30, 6}};
  for (double x : {6.0, 12.0, 18.0}) sotano.pilares.push_back(Rectangulo(x, 6, x + 0.4, 6.4));
  sotano.pilares.push_back(Rectangulo(20, 10, 20.4, 10.4));
  sotano.estructura = {{0, 8, 6, 8, "SISMO_MUROSCARGA"}, {6, 6.2, 18, 6.2, "SISMO_VIGAS"}};
  std::vector<PLANTA_DIBUJADA> plantas = {sotano};
  std::set<std::string> nombres = {"APARCAMIENTO", "TRASTEROS"};
  for (int i = 0; i < 3; ++i) {
    PLANTA_DIBUJADA p;
    p.cota = 3.0 * i;
    p.salas = {Rectangulo(0, 0, 15, 8, "SALON A"), Rectangulo(0, 8, 15, 16, "COCINA A"),
               Rectangulo(15, 0, 30, 8, "SALON B"), Rectangulo(15, 8, 30, 16, "COCINA B")};
    p.huecos = {{2, 0, 6, 0}, {20, 0, 24, 0}};
    p.pilares = {Rectangulo(6, 6, 6.4, 6.4)};
    plantas.push_back(p);
    for (const SALA& s : p.salas) nombres.insert(s.nombre + "[[" + std::to_string(i + 1) + "]]");
  }
  CASO caso{"aparcamiento", plantas, {{"AC1018"}}, {14, 7, 0, 0, nombres}, 3.2};
  caso.porPlanta = {"SALON A", "COCINA A", "SALON B", "COCINA B"};
  return {caso,
          {"\"TRASTEROS\", BAJO EL TERRENO (DE -3.200 m A 0.000 m): EL MURO SE ESCRIBE COMO EXTERIOR",
           "VENTANAS BAJO EL TERRENO (SU MURO SE ESCRIBE COMO EXTERIOR): 1",
           "PILAR SIN PLANTA SISMICA: SU PLANTA (COTA -3.200) ACABA EN LA COTA 0.000, NO POR ENCIMA DE LA "
           "COTA 0: NO SE CREA",
           "MURO DE CARGA SIN PLANTA SISMICA: SU PLANTA (COTA -3.200)", "VIGA SIN PLANTA SISMICA: SU PLANTA",
           "ELEMENTOS ESTRUCTURALES SIN PLANTA SISMICA (NO SE CREAN): 6"},
          {"DOBLE ALTURA", "SE REPITEN EN PLANTAS CONSECUTIVAS"}};
}

// A half-sunken storey from -1.5 m to 1.5 m: its outer walls cross level 0 and stay
// exterior, named; the rooms above are named once per storey, so nothing is double height.
CASO_DICHO Semisotano() {
  PLANTA_DIBUJADA semi, baja;
  semi.cota = -1.5;
  semi.salas = {Rectangulo(0, 0, 8, 6, "TALLER"), Rectangulo(8, 0, 12, 6, "ALMACEN")};
  semi.huecos = {{2, 0, 5, 0}};
  baja.cota = 1.5;
  baja.salas = {Rectangulo(0, 0, 12, 6, "OFICINA")};
  baja.huecos = {{2, 6, 6, 6}};
  return {{"semisotano", {semi, baja}, {{"AC1015"}}, {3, 2, 0, 0, {"TALLER", "ALMACEN", "OFICINA"}}},
          {"LOS MUROS ",
           " DEL ESPACIO \"TALLER\" QUEDAN EN PARTE BAJO EL TERRENO (DE -1.500 m A 1.500 m): "
           "SE ESCRIBEN COMO EXTERIORES",
           "MUROS EN PARTE BAJO EL TERRENO (SE ESCRIBEN COMO EXTERIORES): 6"}};
}

INSTANTIATE_TEST_SUITE_P(Casos, BajoRasante, ::testing::Values(Aparcamiento(), Semisotano()),
                         [](const ::testing::TestParamInfo<CASO_DICHO>& i) {
                           return std::string(i.param.caso.nombre);
                         });

// ---- Names repeated on consecutive storeys -----------------------------------------------

class PlantasRepetidas : public ::testing::TestWithParam<CASO_DICHO> {};

TEST_P(PlantasRepetidas, TrazorDeExtremoAExtremo) { EjecutaYCompruebaDicho(GetParam()); }

// Four storeys of two flats over a basement car park, every flat's rooms named alike on
// every storey, the stair and the lift on every storey and in the basement: every room
// keeps its floor, loads and its storey's height in every output. The storeys above the
// ground floor repeat it whole (nothing to tell); the stair and the lift over the
// basement's might be rooms of several storeys: told once, in one line.
CASO_DICHO BloqueDePisos() {
  PLANTA_DIBUJADA sotano =
      Planta(-3, {Rectangulo(0, 0, 20, 16, "GARAJE"), Rectangulo(20, 0, 24, 8, "ESCALERA"),
                  Rectangulo(20, 8, 24, 16, "ASCENSOR")});
  std::vector<PLANTA_DIBUJADA> plantas = {sotano};
  std::set<std::string> nombres = {"GARAJE", "ESCALERA[[1]]", "ASCENSOR[[1]]"};
  for (int i = 0; i < 4; ++i) {
    plantas.push_back(Planta(3.0 * i,
                             {Rectangulo(0, 0, 10, 8, "SAL\xD3N A"), Rectangulo(0, 8, 10, 16, "COCINA A"),
                              Rectangulo(10, 0, 20, 8, "SAL\xD3N B"), Rectangulo(10, 8, 20, 16, "COCINA B"),
                              Rectangulo(20, 0, 24, 8, "ESCALERA"), Rectangulo(20, 8, 24, 16, "ASCENSOR")},
                             {{2, 0, 6, 0}, {12, 0, 16, 0}, {6, 16, 2, 16}}));
    const std::string k = "[[" + std::to_string(i + 1) + "]]";
    for (const char* n : {"SALON A", "COCINA A", "SALON B", "COCINA B"}) nombres.insert(n + k);
    nombres.insert("ESCALERA[[" + std::to_string(i + 2) + "]]");
    nombres.insert("ASCENSOR[[" + std::to_string(i + 2) + "]]");
  }
  CASO caso{"bloque_de_pisos", plantas, {{"AC1018"}}, {27, 12, 0, 0, nombres}};
  caso.porPlanta = {"SAL\xD3N A", "COCINA A", "SAL\xD3N B", "COCINA B", "ESCALERA", "ASCENSOR"};
  return {
      caso,
      {"AVISO: 2 NOMBRES SE REPITEN EN PLANTAS CONSECUTIVAS, UN ESPACIO SOBRE OTRO, SIN QUE EL DIBUJO DIGA "
       "SI "
       "ES UNA DOBLE ALTURA: SE TOMA UN ESPACIO POR PLANTA, CADA UNO CON SU SUELO (64.00 m2 QUE UNA DOBLE "
       "ALTURA CONTARIA UNA SOLA VEZ): \"ASCENSOR\" (PLANTAS 1 A 2, 32.00 m2), \"ESCALERA\" (PLANTAS 1 A 2, "
       "32.00 m2). UNA DOBLE ALTURA ES UN SOLO ESPACIO"},
      {"SE TOMAN COMO UN SOLO ESPACIO", "TOMADOS COMO UN ESPACIO DE DOBLE ALTURA"}};
}

// A hospital's ward floor drawn once ("planta tipo") and listed at three levels over a
// ground floor: each level is a storey of its own, every ward counted on each.
CASO_DICHO PlantaTipo() {
  const PLANTA_DIBUJADA baja =
      Planta(0, {Rectangulo(0, 0, 12, 8, "VESTIBULO"), Rectangulo(12, 0, 20, 8, "ADMISION")}, {{2, 0, 6, 0}});
  std::vector<PLANTA_DIBUJADA> plantas = {baja};
  std::set<std::string> nombres = {"VESTIBULO", "ADMISION"};
  for (int i = 1; i <= 3; ++i) {
    plantas.push_back(Planta(3.5 * i,
                             {Rectangulo(0, 0, 6, 8, "HABITACION 1"), Rectangulo(6, 0, 12, 8, "HABITACION 2"),
                              Rectangulo(12, 0, 20, 8, "CONTROL")},
                             {{1, 0, 3, 0}, {7, 0, 9, 0}}));
    for (const char* n : {"HABITACION 1", "HABITACION 2", "CONTROL"})
      nombres.insert(std::string(n) + "[[" + std::to_string(i) + "]]");
  }
  CASO caso{"planta_tipo", plantas, {{"AC1015"}}, {11, 7, 0, 0, nombres}, 3.5};
  caso.porPlanta = {"HABITACION 1", "HABITACION 2", "CONTROL"};
  caso.planos = {"baja.dxf", "tipo.dxf", "tipo.dxf", "tipo.dxf"};
  return {caso, {"ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: NINGUNA"}, {"DOBLE ALTURA"}};
}

// A two-storey living room among rooms that do not repeat, beside a stair drawn on all
// three storeys: the living room is one room of two storeys (one space, its floor counted
// once, told without counting it as a change), the stair a room per storey (told).
CASO_DICHO DobleAlturaEntreOtras() {
  const PLANTA_DIBUJADA baja = Planta(0,
                                      {Rectangulo(0, 0, 8, 6, "Sal\xF3n"), Rectangulo(8, 0, 12, 6, "Cocina"),
                                       Rectangulo(12, 0, 14, 6, "Escalera")},
                                      {{2, 0, 6, 0}});
  const PLANTA_DIBUJADA primera =
      Planta(3,
             {Rectangulo(0, 0, 8, 6, "Sal\xF3n"), Rectangulo(8, 0, 12, 6, "Dormitorio"),
              Rectangulo(12, 0, 14, 6, "Escalera")},
             {{3, 0, 5, 0}, {9, 0, 11, 0}});
  const PLANTA_DIBUJADA segunda =
      Planta(6, {Rectangulo(0, 0, 12, 6, "Estudio"), Rectangulo(12, 0, 14, 6, "Escalera")}, {{2, 0, 4, 0}});
  CASO caso{"doble_altura_entre_otras",
            {baja, primera, segunda},
            {{"AC1015"}},
            {8,
             4,
             0,
             0,
             {"Salon[[1]]", "Salon[[2]]", "Cocina", "Dormitorio", "Estudio", "Escalera[[1]]", "Escalera[[2]]",
              "Escalera[[3]]"}}};
  caso.porPlanta = {"Escalera"};
  return {caso,
          {"LOS ESPACIOS \"Sal\xC3\xB3n\" DE LA PLANTA 1 (COTA 0.000) Y DE LA PLANTA 2 (COTA 3.000) SE TOMAN "
           "COMO UN "
           "SOLO ESPACIO DE DOBLE ALTURA",
           "AVISO: 1 NOMBRE SE REPITE EN PLANTAS CONSECUTIVAS", "\"Escalera\" (PLANTAS 1 A 3, 24.00 m2)",
           "ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: NINGUNA\n"
           "PARES DE PLANTAS Y NOMBRES TOMADOS COMO UN ESPACIO DE DOBLE ALTURA (NADA SE DEJA FUERA NI SE "
           "CAMBIA): 1"},
          {"NO CABE"}};
}

// A shop whose mezzanine is drawn on its own plan 2.2 m up, the shop drawn again there as
// the guide says: a storey lower than a room could be, so the shop is one room as high as
// both (its floor counted once).
CASO_DICHO Entresuelo() {
  const PLANTA_DIBUJADA baja =
      Planta(0, {Rectangulo(0, 0, 10, 8, "Tienda"), Rectangulo(10, 0, 14, 8, "Almacen")}, {{2, 0, 8, 0}});
  const PLANTA_DIBUJADA altillo =
      Planta(2.2, {Rectangulo(0, 0, 10, 8, "Tienda"), Rectangulo(10, 0, 14, 8, "Altillo")});
  const PLANTA_DIBUJADA primera = Planta(4.4, {Rectangulo(0, 0, 14, 8, "Vivienda")}, {{2, 0, 4, 0}});
  CASO caso{"entresuelo",
            {baja, altillo, primera},
            {{"AC1015"}},
            {5, 2, 0, 0, {"Tienda[[1]]", "Tienda[[2]]", "Almacen", "Altillo", "Vivienda"}}};
  return {caso, {"SE TOMAN COMO UN SOLO ESPACIO DE DOBLE ALTURA"}, {"SE REPITEN EN PLANTAS", "NO CABE"}};
}

INSTANTIATE_TEST_SUITE_P(Casos, PlantasRepetidas,
                         ::testing::Values(BloqueDePisos(), PlantaTipo(), DobleAlturaEntreOtras(),
                                           Entresuelo()),
                         [](const ::testing::TestParamInfo<CASO_DICHO>& i) {
                           return std::string(i.param.caso.nombre);
                         });

// ---- What Trazor says is what it builds -------------------------------------------------

class DichoYConstruido : public ::testing::TestWithParam<CASO_DICHO> {};

TEST_P(DichoYConstruido, TrazorDeExtremoAExtremo) { EjecutaYCompruebaDicho(GetParam()); }

// A room whose outline runs 3 cm back along its own edge (a spike of a real plan): built
// without the spike, and said so with its area before and after.
CASO_DICHO PuntaDeTresCentimetros() {
  PLANTA_DIBUJADA p;
  p.salas = {{{{0, 6}, {0, 1}, {0, 1.03}, {2, 0}, {10, 0}, {10, 6}}, "Sala"}};
  p.huecos = {{3, 0, 5, 0}};
  return {{"punta_de_3_cm", {p}, {{"AC1015"}}, {1, 1, 0, 0, {"Sala"}}},
          {"SE QUITAN ESOS VERTICES (DE 6 QUEDAN 5) Y SU AREA PASA DE 58.97 m2 A 58.97 m2",
           "ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: 1\n"
           "  CONTORNOS QUE SE CORTABAN O TOCABAN ENTRE VERTICES A MENOS DE 0.1 m (REPARADOS): 1\n"}};
}

// Windows taller than their walls: the control file's 2.5 m from 0.9 m on a 3 m storey,
// 3 m from 1 m on a top storey of 2.6 m (both cut at the wall's top), and a sill of 2.7 m
// there (left out).
CASO_DICHO VentanasMasAltasQueSuMuro() {
  PLANTA_DIBUJADA baja, atico;
  baja.salas = {Rectangulo(0, 0, 8, 5, "Baja")};
  baja.huecos = {{1, 0, 3, 0}};
  atico.cota = 3;
  atico.salas = {Rectangulo(0, 0, 8, 5, "Atico")};
  atico.huecos = {{1, 0, 3, 0, "V_LIDER[3.0][1.0]"}, {5, 0, 7, 0, "V_LIDER[1][2.7]"}};
  return {
      {"ventanas_mas_altas_que_su_muro",
       {baja, atico},
       {{"AC1018"}},
       {2, 2, 0, 0, {"Baja", "Atico"}},
       2.6,
       false,
       "p0.dxf",
       2.5},
      {"DE 2.500 m DE ALTO DESDE 0.900 m DEL SUELO SE SALE POR ENCIMA DE SU MURO DE 3.000 m: SE RECORTA A "
       "2.100 m DE ALTO",
       "DE 3.000 m DE ALTO DESDE 1.000 m DEL SUELO SE SALE POR ENCIMA DE SU MURO DE 2.600 m: SE RECORTA A "
       "1.600 m DE ALTO",
       "EMPIEZA A 2.700 m DEL SUELO Y SU MURO MIDE 2.600 m DE ALTO: NO SE CREA",
       "  VENTANAS MAS ALTAS QUE SU MURO (RECORTADAS): 2\n  VENTANAS POR ENCIMA DE SU MURO (NO SE CREAN): "
       "1\n"}};
}

// A 1 m2 shaft drawn before the room around it: the room is refused, for the true reason.
CASO_DICHO PatinilloAntesQueSuSala() {
  PLANTA_DIBUJADA p;
  SALA sala = Rectangulo(0, 0, 10, 10);
  sala.rechazada = true;
  p.salas = {Rectangulo(4, 4, 5, 5, "Patinillo"), sala};
  return {
      {"patinillo_antes_que_su_sala", {p}, {{"AC1015"}}, {1, 0, 1, 0, {"Patinillo"}}},
      {"SE SOLAPA 1.00 m2 (DENTRO DE ESTE CONTORNO: SIN ESA PARTE TENDRIA UN AGUJERO, Y UN ESPACIO NO PUEDE "
       "TENERLO) CON EL CONTORNO ANTERIOR"}};
}

// Flats and corridors whose partitions meet their common wall 25 cm apart: each of the two
// outlines that take the other's vertex is named, as the full export to HULC would refuse it.
CASO_DICHO TabiquesA25Centimetros() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 6, 4, "A"), Rectangulo(6, 0, 12, 4, "B"), Rectangulo(0, 4, 6.25, 6, "P1"),
             Rectangulo(6.25, 4, 12, 6, "P2")};
  p.huecos = {{1, 0, 3, 0}};
  return {{"tabiques_a_25_cm", {p}, {{"AC1015"}}, {4, 1, 0, 0, {"A", "B", "P1", "P2"}}},
          {"EL CONTORNO DEL ESPACIO \"B\" TIENE LOS VERTICES",
           "EL CONTORNO DEL ESPACIO \"P1\" TIENE LOS VERTICES (6.000, 4.000) Y (6.250, 4.000) A 0.250 m "
           "(CONTANDO "
           "LOS QUE TOMA DE SUS VECINOS), A MENOS DE 0.3 m: NO PASA A HULC CON LA GEOMETRIA COMPLETA",
           "  CONTORNOS CON VERTICES A MENOS DE 0.3 m (NO PASAN A HULC CON LA GEOMETRIA COMPLETA): 2\n"}};
}

INSTANTIATE_TEST_SUITE_P(Casos, DichoYConstruido,
                         ::testing::Values(PuntaDeTresCentimetros(), VentanasMasAltasQueSuMuro(),
                                           PatinilloAntesQueSuSala(), TabiquesA25Centimetros()),
                         [](const ::testing::TestParamInfo<CASO_DICHO>& i) {
                           return std::string(i.param.caso.nombre);
                         });

// ---- Split levels, sloping sites and slabs where storeys meet ---------------------------

class PlantasQueSeEncuentran : public ::testing::TestWithParam<CASO_DICHO> {};

TEST_P(PlantasQueSeEncuentran, TrazorDeExtremoAExtremo) { EjecutaYCompruebaDicho(GetParam()); }

// Two wings half a storey apart, drawn one plan per wing storey (levels -1.75, 0, 1.75 and
// 3.5): every storey is 1.75 m high, the distance to the next plan, and each wing's roof
// lies in the open under its next storey; said for each space, and for the windows cut on
// the storey lower than the one above.
CASO_DICHO PlantaPartidaPorAlas() {
  std::vector<PLANTA_DIBUJADA> p(4);
  const char* nombres[] = {"B0", "A0", "B1", "A1"};
  for (size_t i = 0; i < 4; ++i) {
    p[i].cota = -1.75 + 1.75 * static_cast<double>(i);
    p[i].salas = {i % 2 ? Rectangulo(0, 0, 20, 10, nombres[i]) : Rectangulo(20, 0, 30, 10, nombres[i])};
  }
  p[1].huecos = {{2, 0, 6, 0}};
  p[2].huecos = {{22, 0, 26, 0}};
  return {
      {"planta_partida_por_alas", p, {{"AC1015"}}, {4, 2, 0, 0, {"A0", "A1", "B0", "B1"}}, 3.5},
      {"EL ESPACIO \"B0\" DE LA PLANTA 1 (COTA -1.750) MIDE 1.750 m DE ALTO, HASTA EL PLANO SIGUIENTE (COTA "
       "0.000) Y SU TECHO QUEDA AL EXTERIOR BAJO EL ESPACIO \"B1\" DE LA PLANTA 3 (COTA 1.750), CON 1.750 m "
       "DE "
       "AIRE EXTERIOR ENTRE ELLOS: SI ES UNA PLANTA PARTIDA, DIBUJE EL ESPACIO CON SU NOMBRE EN CADA PLANO "
       "QUE "
       "CRUZA SU ALTURA",
       "EL ESPACIO \"A0\" DE LA PLANTA 2 (COTA 0.000) MIDE 1.750 m DE ALTO, HASTA EL PLANO SIGUIENTE (COTA "
       "1.750) Y SU TECHO QUEDA AL EXTERIOR BAJO EL ESPACIO \"A1\" DE LA PLANTA 4 (COTA 3.500)",
       "EL ESPACIO \"B1\" DE LA PLANTA 3 (COTA 1.750) MIDE 1.750 m DE ALTO, HASTA EL PLANO SIGUIENTE (COTA "
       "3.500): SUS VENTANAS SE RECORTAN A ESA ALTURA",
       "  ESPACIOS DE UNA POSIBLE PLANTA PARTIDA (SU ALTURA ES LA DISTANCIA AL PLANO SIGUIENTE): 3\n"}};
}

// A storey sunk from -1.75 m to 0 under an office, its walls without windows: all six go
// against the ground by their level, listed with their areas, storey by storey.
CASO_DICHO Ladera() {
  PLANTA_DIBUJADA bajo, oficina;
  bajo.cota = -1.75;
  bajo.salas = {Rectangulo(0, 0, 10, 8, "TALLER"), Rectangulo(10, 0, 16, 8, "ALMACEN")};
  oficina.salas = {Rectangulo(0, 0, 16, 8, "OFICINA")};
  oficina.huecos = {{2, 0, 6, 0}};
  return {
      {"ladera", {bajo, oficina}, {{"AC1015"}}, {3, 1, 0, 0, {"TALLER", "ALMACEN", "OFICINA"}}},
      {"AVISO: PLANTA 1 (COTA -1.750): 6 MUROS SIN VENTANAS SE ESCRIBEN CONTRA EL TERRENO POR SU COTA (DE "
       "-1.750 m A 0.000 m), 84.00 m2: LA REGLA SOLO CONOCE LAS COTAS, NO EL TERRENO; UN MURO AL AIRE SE "
       "PASA A "
       "Muro_Exterior EN VORLANT\n  ESPACIO \"TALLER\": ",
       " (17.50 m2), ", " (14.00 m2)\n  ESPACIO \"ALMACEN\": ",
       "  MUROS CONTRA EL TERRENO POR SU COTA, NO POR EL TERRENO (SE PUEDEN PASAR A EXTERIOR EN VORLANT): "
       "6\n"}};
}

// A room at level 0 under three rooms that overhang it, two of them notched 0.6 x 0.8 m at
// the corridor: the roof left is two pieces apart, each a slab of its own (the harness
// checks every slab of every output is a simple polygon).
CASO_DICHO MuescasJuntoAlPasillo() {
  PLANTA_DIBUJADA baja, alta;
  baja.salas = {Rectangulo(20, 12, 30, 20, "SALON")};
  baja.huecos = {{22, 12, 24, 12}};
  alta.cota = 3;
  alta.salas = {
      Rectangulo(18, 11, 32, 18.2, "PASILLO"),
      {{{18, 18.2}, {22, 18.2}, {22, 19}, {22.6, 19}, {22.6, 18.2}, {26, 18.2}, {26, 22}, {18, 22}}, "HAB1"},
      {{{26, 19}, {26.6, 19}, {26.6, 18.2}, {32, 18.2}, {32, 22}, {26, 22}}, "HAB2"}};
  return {{"muescas_junto_al_pasillo",
           {baja, alta},
           {{"AC1015"}},
           {4, 1, 0, 0, {"SALON", "PASILLO", "HAB1", "HAB2"}}},
          {}};
}

// A bathroom whose wall stands 0.2 m past the lobby edge below it: the floor piece over
// nothing is 0.2 m wide, named as the full geometry will refuse it.
CASO_DICHO BanoSobreVestibulo() {
  const PLANTA_DIBUJADA baja = Planta(0, {Rectangulo(20, 0, 28, 10, "VESTIBULO")}, {{22, 0, 26, 0}});
  const PLANTA_DIBUJADA alta = Planta(3, {Rectangulo(20, 0, 28.2, 10, "BANO")}, {{22, 0, 26, 0}});
  return {
      {"bano_sobre_vestibulo", {baja, alta}, {{"AC1015"}}, {2, 2, 0, 0, {"VESTIBULO", "BANO"}}},
      {"DEL ESPACIO \"BANO\", DONDE SE ENCUENTRAN LA PLANTA 1 (COTA 0.000) Y LA PLANTA 2 (COTA 3.000), TIENE "
       "LOS VERTICES (28.000, ",
       " A 0.200 m, A MENOS DE 0.3 m: NO PASA A HULC CON LA GEOMETRIA COMPLETA",
       "  FORJADOS ENTRE PLANTAS CON VERTICES A MENOS DE 0.3 m (NO PASAN A HULC CON LA GEOMETRIA COMPLETA): "
       "1\n"}};
}

INSTANTIATE_TEST_SUITE_P(Casos, PlantasQueSeEncuentran,
                         ::testing::Values(PlantaPartidaPorAlas(), Ladera(), MuescasJuntoAlPasillo(),
                                           BanoSobreVestibulo()),
                         [](const ::testing::TestParamInfo<CASO_DICHO>& i) {
                           return std::string(i.param.caso.nombre);
                         });

// The case's plans written in the folder, "p<i>.dxf"; those written, in storey order.
std::vector<std::string> EscribePlanos(const CASO& c, const CarpetaDePrueba& carpeta) {
  std::vector<std::string> planos;
  for (size_t i = 0; i < c.plantas.size(); ++i) {
    const std::string plano = "p" + std::to_string(i) + ".dxf";
    if (!EscribePlano(c.plantas[i], c.formatos[i % c.formatos.size()], carpeta / plano)) break;
    planos.push_back(plano);
  }
  return planos;
}

// The same two wings drawn as the guide says: each room on every plan its height crosses,
// under one name. Built right, and nothing is said of a split level.
TEST(PlantasQueSeEncuentran, PlantaPartidaBienDibujadaNoSeNombra) {
  std::vector<PLANTA_DIBUJADA> p(4);
  for (size_t i = 0; i < 4; ++i) p[i].cota = -1.75 + 1.75 * static_cast<double>(i);
  p[0].salas = {Rectangulo(20, 0, 30, 10, "AULA B")};
  p[1].salas = {Rectangulo(0, 0, 20, 10, "AULA A"), Rectangulo(20, 0, 30, 10, "AULA B")};
  p[2].salas = {Rectangulo(0, 0, 20, 10, "AULA A"), Rectangulo(20, 0, 30, 10, "AULA D")};
  p[3].salas = {Rectangulo(0, 0, 20, 10, "AULA C"), Rectangulo(20, 0, 30, 10, "AULA D")};
  p[1].huecos = {{2, 0, 6, 0}};
  p[2].huecos = {{22, 0, 26, 0}};
  CASO c{"planta_partida_bien_dibujada", p, {{"AC1015"}}, {}, 1.75};
  // AULA B stands in the ground below and beside AULA A above; AULA A's side meets AULA B
  // below and AULA D above: each stays a space per storey in the LIDER and CE3 texts.
  c.esperado.piezasAltasSueltasCte = 2;
  CarpetaDePrueba carpeta;
  const std::vector<std::string> planos = EscribePlanos(c, carpeta);
  ASSERT_EQ(planos.size(), p.size());
  std::string dicho;
  EjecutaYComprueba(carpeta, Geometria(c), c.alturaUltima, false, c.esperado, planos, true, &dicho);
  EXPECT_EQ(dicho.find("PLANTA PARTIDA"), std::string::npos) << dicho;
  EXPECT_NE(
      dicho.find("AVISO: 2 ESPACIOS DE DOBLE ALTURA NO CABEN EN UN SOLO ESPACIO DE LOS TEXTOS LIDER Y CE3"),
      std::string::npos)
      << dicho;
}

// A wall the level rule set against the ground, set back to exterior as Vorlant's grid
// does (its "subtipo"): saved, read again and exported, it is an exterior wall in the
// project, the unified tool's file and every composed IDF.
TEST(PlantasQueSeEncuentran, MuroDevueltoAExteriorEnCadaSalida) {
  const CASO_DICHO caso = Ladera();
  CarpetaDePrueba carpeta;
  const std::vector<std::string> planos = EscribePlanos(caso.caso, carpeta);
  ASSERT_EQ(planos.size(), caso.caso.plantas.size());
  EjecutaYComprueba(carpeta, Geometria(caso.caso), caso.caso.alturaUltima, false, caso.caso.esperado, planos);
  XML_PROYECTO leido;
  ASSERT_TRUE(XML2OBJ(carpeta / "Edificio.xml", &leido, true).leer());
  XML_CERRAMIENTO* muro = nullptr;
  int enterrados = 0;
  for (XML_BASE* o : leido.objetos)
    if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(o); c && c->subtipo == "Muro_Terreno") {
      ++enterrados;
      if (!muro) muro = c;
    }
  ASSERT_EQ(enterrados, 6);
  XML_VBLE* subtipo = muro->buscar_variable("subtipo", 0);
  ASSERT_TRUE(subtipo && (subtipo->flags & VBLE_EDITABLE));
  subtipo->asignar_texto("Muro_Exterior");
  muro->actualizar();
  const std::string nombre = muro->name;
  ASSERT_TRUE(OBJ2XML(carpeta / "Editado.xml", &leido).escribir());

  XML_PROYECTO p;
  ASSERT_TRUE(XML2OBJ(carpeta / "Editado.xml", &p, true).leer());
  int exteriores = 0;
  enterrados = 0;
  for (XML_BASE* o : p.objetos)
    if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(o)) {
      enterrados += c->subtipo == "Muro_Terreno";
      exteriores += c->subtipo == "Muro_Exterior" && c->name == nombre;
    }
  EXPECT_EQ(enterrados, 5);
  EXPECT_EQ(exteriores, 1);

  p.plantilla_acs_acumulador = SOURCE_DIR "/data/database/plantilla_sist_acs_acumulador.xml";
  p.plantilla_acs_calentador = SOURCE_DIR "/data/database/plantilla_sist_acs_calentador.xml";
  const std::string hulc = carpeta / "Editado.ctehexml";
  OBJ2CTEHEXML escritor(SOURCE_DIR "/data/database/plantilla.ctehexml", &p, hulc, true);
  ASSERT_TRUE(escritor.escribir().correcto);
  std::string bloques;
  ASSERT_TRUE(lector::TextoBloques(Lee(hulc), bloques));
  EXPECT_EQ(MurosEnterrados(bloques), 5u) << "unified tool's file";

  for (const char* version : {"7.1", "8.6", "9.0"}) {
    const std::string ruta = carpeta / (std::string("Editado_") + version + ".idf");
    CONFIG_IDF cfg;
    cfg.F_VERSION_EPLUS = version;
    ASSERT_TRUE(escribir_idf(&p, SOURCE_DIR "/data/recursos/EPLUS/PLANTILLA_" + std::string(version) + ".idf",
                             ruta, "", cfg));
    OPCIONES_IDF opciones;
    opciones.construccionesGemelas = false;
    opciones.cierre = 1e-5;
    opciones.retranqueo = 0;
    int suelo = 0, aire = 0;
    for (const SUPERFICIE_IDF& s : CompruebaIdf(ruta, {}, nullptr, opciones)) {
      if (s.tipo != "Wall" || s.ventana) continue;
      double cima = -1e30;
      for (const PUNTO3& q : s.puntos) cima = std::max(cima, q.z);
      if (cima > 1e-6) continue;
      suelo += s.contorno == "Ground";
      aire += s.contorno == "Outdoors";
    }
    EXPECT_EQ(suelo, 5) << version;
    EXPECT_EQ(aire, 1) << version;
  }
}

// ---- The sample floor plans ------------------------------------------------------------

class PlanoReal : public ::testing::TestWithParam<PLANO_REAL> {};

TEST_P(PlanoReal, TrazorDeExtremoAExtremo) {
  if (!fs::is_directory(CARPETA_PLANOS_REALES)) GTEST_SKIP() << CARPETA_PLANOS_REALES << " is missing";
  CarpetaDePrueba carpeta;
  const std::string fuente = Lee(CARPETA_PLANOS_REALES + "/" + GetParam().archivo);
  ASSERT_FALSE(fuente.empty());
  ASSERT_TRUE(
      plataforma::EscribeFicheroAtomico(carpeta / "p0.dxf", RenombraCapa(fuente, GetParam().capa, "LIDER")));
  // The model's save and re-read, checked on the generated buildings, is left out: it
  // takes most of the time on a plan of hundreds of rooms under the sanitizers.
  EjecutaYComprueba(carpeta, {{0.0}, {3.0}, {}, {}}, 3.0, false, {}, {"p0.dxf"}, false);
  // The results drawing of a real plan opens in the outside reader without audit errors.
  AuditaConEzdxf(carpeta / "Edificio.dxf");
}

INSTANTIATE_TEST_SUITE_P(Muestras, PlanoReal, ::testing::ValuesIn(PLANOS_REALES),
                         [](const ::testing::TestParamInfo<PLANO_REAL>& i) {
                           std::string n = i.param.archivo;
                           n = n.substr(0, n.find('_'));
                           return n;
                         });

// A sample plan turned 17° (its corners rounded to the millimetre, as a CAD program
// stores them) and stacked three storeys: rooms that met on the axes now overlap by
// slips, and every storey's outlines meet those above and below them only nearly.
class PlanoRealGirado : public ::testing::TestWithParam<PLANO_REAL> {};

TEST_P(PlanoRealGirado, TresPlantasDeExtremoAExtremo) {
  if (!fs::is_directory(CARPETA_PLANOS_REALES)) GTEST_SKIP() << CARPETA_PLANOS_REALES << " is missing";
  CarpetaDePrueba carpeta;
  auto plano = LeeDxf(CARPETA_PLANOS_REALES + "/" + GetParam().archivo);
  ASSERT_TRUE(plano);
  std::vector<dxfLWPolyline*> salas;
  RecogePolilineas(plano.get(), GetParam().capa, salas);
  const double c = std::cos(17 * M_PI / 180), s = std::sin(17 * M_PI / 180);
  PLANTA_DIBUJADA planta;
  for (dxfLWPolyline* l : salas) {
    if (std::string(l->getLayerName()) != GetParam().capa) continue;
    std::vector<PUNTO3> q;
    PuntosDePolilinea(l, q);
    SALA sala;
    for (const PUNTO3& v : q)
      sala.puntos.push_back(
          {std::round((c * v.x - s * v.y) * 1000) / 1000, std::round((s * v.x + c * v.y) * 1000) / 1000});
    planta.salas.push_back(sala);
  }
  ASSERT_FALSE(planta.salas.empty());
  std::vector<std::string> planos;
  GEOMETRIA_DIBUJADA g;
  for (int i = 0; i < 3; ++i) {
    planos.push_back("p" + std::to_string(i) + ".dxf");
    ASSERT_TRUE(EscribePlano(planta, {"AC1018"}, carpeta / planos.back()));
    g.cotas.push_back(3.0 * i);
    g.alturas.push_back(3.0);
  }
  EjecutaYComprueba(carpeta, g, 3.0, false, {}, planos, false);
}

// The office plans: the larger one's rooms overlap by a few millimetres once turned.
INSTANTIATE_TEST_SUITE_P(Muestras, PlanoRealGirado, ::testing::Values(PLANOS_REALES[2], PLANOS_REALES[3]),
                         [](const ::testing::TestParamInfo<PLANO_REAL>& i) {
                           std::string n = i.param.archivo;
                           n = n.substr(0, n.find('_'));
                           return n;
                         });

// A project file Trazor wrote, cut anywhere (inside a tag, inside a value, right after a
// whole element), is refused with a message; the project in memory and the file stay as
// they were.
TEST(ProyectoDeTrazor, CortadoEnCualquierPuntoSeRechaza) {
  CarpetaDePrueba carpeta;
  const std::string xml = EjecutaTrazorEnElEjemplo(carpeta.ruta);
  if (xml.empty()) GTEST_SKIP() << "Trazor is not built";
  const std::string entero = Lee(xml);
  ASSERT_GT(entero.size(), 1000u);
  std::vector<size_t> cortes;
  for (size_t k = 1; k < 16; ++k) cortes.push_back(entero.size() * k / 16);
  for (size_t desde : {entero.size() / 3, entero.size() / 2, entero.size() * 3 / 4}) {
    cortes.push_back(entero.find('\n', desde) + 1);   // after a whole element
    cortes.push_back(entero.find("=\"", desde) + 3);  // inside a value
  }
  cortes.push_back(entero.rfind("</"));  // everything but the root's end tag
  for (size_t corte : cortes) {
    SCOPED_TRACE("cut at byte " + std::to_string(corte) + " of " + std::to_string(entero.size()));
    const std::string cortado = entero.substr(0, corte), ruta = carpeta / "cortado.xml";
    ASSERT_TRUE(plataforma::EscribeFicheroAtomico(ruta, cortado));
    XML_PROYECTO p("antes.xml");
    XML2OBJ lector(ruta, &p, true);
    const plataforma::Resultado resultado = lector.leer();
    EXPECT_FALSE(resultado.correcto);
    EXPECT_NE(resultado.mensaje.find("cortado.xml"), std::string::npos) << resultado.mensaje;
    EXPECT_TRUE(p.objetos.empty());
    EXPECT_EQ(p.name, "antes.xml");
    EXPECT_EQ(Lee(ruta), cortado);
  }
}

// A project Trazor wrote for a building turned 20 degrees (its vertices to the
// millimetre), saved by the model and read back: every vertex where it was, every
// derived area as before, the same ids, every reference to the same element.
TEST(ProyectoDeTrazor, GuardadoYLeidoDejaCadaVerticeDondeEstaba) {
  CarpetaDePrueba carpeta;
  if (!PreparaCarpetaTrazor(carpeta.ruta)) GTEST_SKIP() << "Trazor is not built";
  const CASO c = Girado(20, "girado_20");
  std::string control;
  for (size_t i = 0; i < c.plantas.size(); ++i) {
    const std::string plano = "p" + std::to_string(i) + ".dxf";
    ASSERT_TRUE(EscribePlano(c.plantas[i], c.formatos[0], carpeta / plano));
    control += "PLANTA\n" + plano + "," + plataforma::FormateaNumero(c.plantas[i].cota) + "\n";
  }
  control +=
      "ALTURA_ULTIMA_PLANTA,3\nALTURA_HUECOS,1.2\nELEVACION_HUECOS,0.9\nOUT_FILE,Edificio.dxf\n"
      "ESCRIBE_VORLANT,Edificio.xml\n";
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(carpeta / "CAD_TREL.txt", control));
  std::string salida;
  ASSERT_EQ(EjecutaTrazorEn(carpeta.ruta, &salida), 0) << salida;

  XML_PROYECTO trazor, releido;
  ASSERT_TRUE(XML2OBJ(carpeta / "Edificio.xml", &trazor, true).leer());
  ASSERT_TRUE(OBJ2XML(carpeta / "Guardado.xml", &trazor).escribir());
  ASSERT_TRUE(XML2OBJ(carpeta / "Guardado.xml", &releido, true).leer());
  ASSERT_EQ(releido.objetos.size(), trazor.objetos.size());
  std::map<const XML_BASE*, size_t> sitio;
  for (size_t i = 0; i < trazor.objetos.size(); ++i) sitio[trazor.objetos[i]] = i;
  for (size_t i = 0; i < releido.objetos.size(); ++i) sitio[releido.objetos[i]] = i;
  size_t vertices = 0, fuera_de_milimetro = 0;
  for (size_t i = 0; i < trazor.objetos.size(); ++i) {
    const XML_BASE* a = trazor.objetos[i];
    const XML_BASE* b = releido.objetos[i];
    SCOPED_TRACE(a->tipo + " " + a->name);
    ASSERT_EQ(b->tipo, a->tipo);
    EXPECT_EQ(b->hash, a->hash);
    const std::vector<XML_VBLE*>& va = a->variables;
    const std::vector<XML_VBLE*>& vb = b->variables;
    ASSERT_EQ(vb.size(), va.size());
    for (size_t k = 0; k < va.size(); ++k) {
      if (!va[k]->es_referencia()) continue;
      const XML_BASE* ra = va[k]->referencia();
      const XML_BASE* rb = vb[k]->referencia();
      ASSERT_EQ(ra == nullptr, rb == nullptr) << va[k]->name;
      if (ra) {
        EXPECT_EQ(sitio.at(rb), sitio.at(ra)) << va[k]->name;
      }
    }
    const auto* pa = dynamic_cast<const XML_POLYGON*>(a);
    const auto* pb = dynamic_cast<const XML_POLYGON*>(b);
    if (!pa) continue;
    ASSERT_TRUE(pb);
    ASSERT_EQ(pb->vertices.size(), pa->vertices.size());
    for (size_t k = 0; k < pa->vertices.size(); ++k) {
      const XML_PUNTO &u = *pa->vertices[k], &w = *pb->vertices[k];
      ++vertices;
      const double d = std::max({std::fabs(u.x - w.x), std::fabs(u.y - w.y), std::fabs(u.z - w.z)});
      if (d > 0.0005) ++fuera_de_milimetro;
      // Read from the millimetres Trazor wrote: none is lost, none is rounded.
      EXPECT_EQ(w.x, u.x);
      EXPECT_EQ(w.y, u.y);
      EXPECT_EQ(w.z, u.z);
    }
    EXPECT_EQ(pb->area(), pa->area());
  }
  EXPECT_GT(vertices, 100u);
  EXPECT_EQ(fuera_de_milimetro, 0u);
  // The file holds the millimetres: a vertex written with three decimals.
  const std::string texto = Lee(carpeta / "Guardado.xml");
  size_t con_milimetros = 0;
  for (size_t p = texto.find(" x_"); p != std::string::npos; p = texto.find(" x_", p + 1)) {
    const size_t abre = texto.find('"', p), cierra = texto.find('"', abre + 1);
    const std::string valor = texto.substr(abre + 1, cierra - abre - 1);
    const size_t punto = valor.find('.');
    if (punto != std::string::npos && valor.size() - punto - 1 == 3) ++con_milimetros;
  }
  EXPECT_GT(con_milimetros, 0u);
}

}  // namespace

// ---- Plans as architects' offices draw them ----------------------------------------------

namespace {

// A storey plan's DXF text changed as an office's drawing differs from the guide's.
using RETOQUE = std::function<std::string(const std::string&)>;

// The entities' text of a DXF text: [desde, hasta) of its ENTITIES section's body.
bool CuerpoDeSeccion(const std::string& texto, const std::string& seccion, size_t& desde, size_t& hasta) {
  const size_t s = texto.find("\n" + seccion + "\n");
  if (s == std::string::npos) return false;
  desde = s + seccion.size() + 2;
  hasta = texto.find("  0\nENDSEC\n", desde);
  return hasta != std::string::npos;
}

RETOQUE AnadeEntidades(const std::string& entidades) {
  return [entidades](const std::string& texto) {
    size_t desde = 0, hasta = 0;
    if (!CuerpoDeSeccion(texto, "ENTITIES", desde, hasta)) return std::string();
    return texto.substr(0, hasta) + entidades + texto.substr(hasta);
  };
}

// The plan's entities moved into the block "SALAS", inserted once on layer "0".
std::string EnBloque(const std::string& texto) {
  size_t desde = 0, hasta = 0, bloques = 0, finBloques = 0;
  if (!CuerpoDeSeccion(texto, "ENTITIES", desde, hasta) ||
      !CuerpoDeSeccion(texto, "BLOCKS", bloques, finBloques) || finBloques > desde)
    return std::string();
  const std::string entidades = texto.substr(desde, hasta - desde);
  return texto.substr(0, finBloques) +
         "0\nBLOCK\n5\nFFF1\n8\n0\n2\nSALAS\n70\n0\n10\n0\n20\n0\n30\n0\n3\nSALAS\n" + entidades +
         "0\nENDBLK\n5\nFFF2\n8\n0\n" + texto.substr(finBloques, desde - finBloques) +
         "0\nINSERT\n5\nFFF0\n8\n0\n2\nSALAS\n10\n0\n20\n0\n30\n0\n" + texto.substr(hasta);
}

// Layer names as some offices write them, in small letters.
std::string EnMinusculas(const std::string& texto) {
  return RenombraCapa(RenombraCapa(RenombraCapa(texto, "LIDER", "Lider"), "TEXTO_LIDER", "texto_lider"),
                      "V_LIDER", "v_lider");
}

// A header without its unit ($INSUNITS).
std::string SinUnidades(const std::string& texto) {
  std::string r = texto;
  const size_t i = r.find("  9\n$INSUNITS\n");
  if (i == std::string::npos) return std::string();
  size_t fin = i;
  for (int lineas = 0; lineas < 4; ++lineas) fin = r.find('\n', fin) + 1;  // the name, 70 and its value
  r.erase(i, fin - i);
  return r;
}

struct CASO_OFICINA {
  CASO caso;                           // every plan of the control file, as the guide draws it
  std::map<size_t, RETOQUE> retoques;  // by plan
  std::set<size_t> sinEspacios;        // the plans that give no storey
  std::vector<std::string> dichos = {}, callados = {};
  // A point inside the room each name must name in the project (x, y).
  std::map<std::string, std::pair<double, double>> nombradas = {};
};

void PrintTo(const CASO_OFICINA& c, std::ostream* os) { *os << c.caso.nombre; }

class PlanosDeOficina : public ::testing::TestWithParam<CASO_OFICINA> {};

TEST_P(PlanosDeOficina, TrazorDeExtremoAExtremo) {
  const CASO_OFICINA& c = GetParam();
  CarpetaDePrueba carpeta;
  std::vector<std::string> planos;
  CASO construido = c.caso;
  construido.plantas.clear();
  std::vector<double> cotasPlanos;
  for (size_t i = 0; i < c.caso.plantas.size(); ++i) {
    planos.push_back("p" + std::to_string(i) + ".dxf");
    ASSERT_TRUE(EscribePlano(c.caso.plantas[i], c.caso.formatos[0], carpeta / planos.back()));
    if (const auto r = c.retoques.find(i); r != c.retoques.end()) {
      const std::string retocado = r->second(Lee(carpeta / planos.back()));
      ASSERT_FALSE(retocado.empty()) << planos.back();
      ASSERT_TRUE(plataforma::EscribeFicheroAtomico(carpeta / planos.back(), retocado));
    }
    cotasPlanos.push_back(c.caso.plantas[i].cota);
    if (!c.sinEspacios.count(i)) construido.plantas.push_back(c.caso.plantas[i]);
  }
  GEOMETRIA_DIBUJADA g = Geometria(construido);
  g.cotasPlanos = cotasPlanos;
  std::string dicho;
  EjecutaYComprueba(carpeta, g, c.caso.alturaUltima, c.caso.unir, c.caso.esperado, planos, true, &dicho);
  for (const std::string& linea : c.dichos)
    EXPECT_NE(dicho.find(linea), std::string::npos) << linea << "\n" << dicho;
  for (const std::string& linea : c.callados)
    EXPECT_EQ(dicho.find(linea), std::string::npos) << linea << "\n" << dicho;
  if (c.nombradas.empty()) return;
  XML_PROYECTO p;
  ASSERT_TRUE(XML2OBJ(carpeta / "Edificio.xml", &p, true).leer());
  std::vector<XML_BASE*> locales;
  p.objetos_de_tipo("LOCAL", locales);
  for (const auto& [nombre, punto] : c.nombradas) {
    const XML_LOCAL* l = nullptr;
    for (XML_BASE* b : locales)
      if (b->name == nombre) l = static_cast<const XML_LOCAL*>(b);
    ASSERT_TRUE(l && l->poligono) << nombre << " names no room";
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (const XML_PUNTO* v : l->poligono->vertices)
      x0 = std::min(x0, v->x), y0 = std::min(y0, v->y), x1 = std::max(x1, v->x), y1 = std::max(y1, v->y);
    EXPECT_TRUE(punto.first > x0 && punto.first < x1 && punto.second > y0 && punto.second < y1)
        << nombre << " names the room from (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
  }
}

PLANTA_DIBUJADA Oficinas(double cota, const std::string& a, const std::string& b) {
  PLANTA_DIBUJADA p;
  p.cota = cota;
  p.salas = {Rectangulo(0, 0, 10, 8, a), Rectangulo(10, 0, 20, 8, b)};
  p.huecos = {{2, 0, 4, 0}};
  return p;
}

// Four plans, the second with its layers in small letters, the third drawn inside a block
// inserted on layer "0": neither gives a storey, each is named with why, and the ground
// floor's height up to the fourth is said.
CASO_OFICINA CapasYBloques() {
  CASO_OFICINA c{{"capas_en_minusculas_y_bloques",
                  {Oficinas(0, "Recepcion", "Sala de espera"), Oficinas(3, "Despacho 1", "Despacho 2"),
                   Oficinas(6, "Despacho 3", "Despacho 4"), Oficinas(9, "Direccion", "Archivo")},
                  {{"AC1015"}},
                  {4, 2, 0, 0, {"Recepcion", "Sala de espera", "Direccion", "Archivo"}}},
                 {{1, EnMinusculas}, {2, EnBloque}},
                 {1, 2}};
  const std::string alturas = ": LA PLANTA DE COTA 0.000 LLEGA HASTA LA COTA 9.000 (9.000 m DE ALTO)";
  c.dichos = {
      "AVISO: EL PLANO \"p1.dxf\" (COTA 3.000) NO DA NINGUN ESPACIO: NINGUNA DE SUS CAPAS TIENE \"LIDER\" "
      "EN SU NOMBRE; LAS CAPAS \"Lider\", \"texto_lider\", \"v_lider\" SOLO SE DISTINGUEN DE LAS DEL "
      "PROGRAMA EN MAYUSCULAS Y MINUSCULAS Y NO SE LEEN" +
          alturas,
      "AVISO: EL PLANO \"p2.dxf\" (COTA 6.000) NO DA NINGUN ESPACIO: NINGUNA DE SUS CAPAS TIENE \"LIDER\" "
      "EN SU NOMBRE; LOS BLOQUES INSERTADOS FUERA DE ESAS CAPAS CON ENTIDADES EN ELLAS NO SE DESCOMPONEN "
      "(INSERT FFF0 EN LA CAPA \"0\")" +
          alturas,
      "CAPA \"Lider\": 2 LWPOLYLINE NO SE LEEN (",
      "): EL NOMBRE DE LA CAPA LLEVA \"LIDER\" CON OTRAS MAYUSCULAS Y MINUSCULAS",
      "CAPA \"v_lider\", LINE ",
      "INSERT NO SE LEE: EL BLOQUE \"SALAS\" TIENE ENTIDADES EN LA CAPA \"LIDER\", QUE NO SE LEEN",
      "  PLANOS QUE NO DAN NINGUN ESPACIO: 2"};
  return c;
}

// Names in MTEXT with their format codes, and a centred TEXT in a narrow toilet whose first
// point lies in the room beside it: each room gets the name its drawing shows, and the
// rooms of one name one over the other are paired.
CASO_OFICINA NombresConCodigos() {
  PLANTA_DIBUJADA baja, primera;
  baja.salas = {Rectangulo(0, 0, 6, 5, "Despacho {\\fArial|b1;1.02 (Direcci\xF3n)}"),
                Rectangulo(6, 0, 12, 5, "\\A1;Comedor de personal"),
                Rectangulo(12, 0, 16, 5,
                           "Archivo\\~&\\~reprograf\xED"
                           "a"),
                Rectangulo(16, 0, 18.5, 5), Rectangulo(0, 5, 6, 10, "Despacho 3\\P(Gerencia)")};
  baja.huecos = {{1, 0, 3, 0}, {17, 0, 18, 0}};
  primera.cota = 3;
  primera.salas = {Rectangulo(0, 0, 6, 5, "Sala {\\C1;de} juntas"),
                   Rectangulo(0, 5, 6, 10, "Despacho 3\\P(Gerencia)")};
  primera.huecos = {{1, 0, 3, 0}};
  CASO_OFICINA c{
      {"nombres_con_codigos",
       {baja, primera},
       {{"AC1015"}},
       {7,
        3,
        0,
        0,
        {"Despacho 1.02 (Direccion)", "Comedor de personal", "Archivo & reprografia", "Aseo Mujeres / PMR",
         "Despacho 3 (Gerencia)[[1]]", "Despacho 3 (Gerencia)[[2]]", "Sala de juntas"}}},
      {{0, AnadeEntidades("0\nTEXT\n5\nFFF0\n8\nTEXTO_LIDER\n10\n14.5\n20\n2.4\n30\n0\n40\n0.3\n1\nAseo "
                          "Mujeres / PMR\n72\n1\n11\n17.25\n21\n2.5\n31\n0\n73\n2\n")}},
      {}};
  c.dichos = {
      "LOS ESPACIOS \"Despacho 3 (Gerencia)\" DE LA PLANTA 1 (COTA 0.000) Y DE LA PLANTA 2 (COTA 3.000) SE "
      "TOMAN COMO UN SOLO ESPACIO DE DOBLE ALTURA"};
  c.callados = {
      "QUE YA NOMBRA OTRO TEXTO ANTERIOR", "NO ESTA DENTRO DE NINGUN ESPACIO", "\\A1", "\\P", "\\~", "{"};
  return c;
}

// An office drawn in millimetres whose header gives no unit: said, with the factor.
CASO_OFICINA EnMilimetros() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 10000, 8000, "Sala"), Rectangulo(10000, 0, 16000, 8000, "Aseo")};
  p.huecos = {{2000, 0, 4000, 0}};
  return {
      {"oficina_en_milimetros", {p}, {{"AC1015"}}, {2, 1, 0, 0, {"Sala", "Aseo"}}},
      {{0, SinUnidades}},
      {},
      {"AVISO: EL PLANO p0.dxf NO DECLARA UNIDADES EN SU CABECERA ($INSUNITS) Y TOMADO EN METROS SUS "
       "ESPACIOS "
       "MIDEN HASTA 80000000.00 m2, QUE NO SON LOS DE UN EDIFICIO: SI ESTA DIBUJADO EN MILIMETROS, ESCALADO "
       "POR 0.001 MEDIRIAN HASTA 80.00 m2: REVISE LAS UNIDADES DEL DIBUJO",
       "  PLANOS EN MILIMETROS O CENTIMETROS: 1"}};
}

// Windows from 0.40 m up to their storey's top on storeys of 3.60 m whose levels the
// differences of doubles leave a hair short of it: they fit, unsaid.
CASO_OFICINA VentanasHastaElTecho() {
  std::vector<PLANTA_DIBUJADA> plantas;
  for (double cota : {0.8, 4.4, 8.0}) {
    PLANTA_DIBUJADA p;
    p.cota = cota;
    p.salas = {Rectangulo(0, 0, 10, 8, "Planta " + plataforma::FormateaNumero(cota))};
    p.huecos = {{2, 0, 4, 0, "V_LIDER[3.2][0.4]"}};
    plantas.push_back(p);
  }
  return {{"ventanas_hasta_el_techo",
           plantas,
           {{"AC1015"}},
           {3, 3, 0, 0, {"Planta 0.8", "Planta 4.4", "Planta 8"}},
           3.6},
          {},
          {},
          {},
          {"SE SALE POR ENCIMA", "VENTANAS MAS ALTAS"}};
}

// A hall with a mezzanine over part of it at +2.20 m, drawn alone on its plan (the hall's
// tall window is cut at 2.20 m and the rest of the hall gets a roof there): said once,
// with the plan and the guide's way; drawn the guide's way (the ground floor's rooms
// again on the mezzanine's plan, with their names), not said.
CASO_OFICINA Entreplanta(bool comoLaGuia) {
  PLANTA_DIBUJADA baja, altillo, primera;
  baja.salas = {Rectangulo(0, 0, 10, 10, "Hall"), Rectangulo(10, 0, 20, 10, "Oficina")};
  baja.huecos = {{2, 0, 8, 0, "V_LIDER[3.2][0.5]"}, {12, 0, 14, 0}};
  altillo.cota = 2.2;
  altillo.salas = {Rectangulo(0, 5, 10, 10, "Altillo")};
  if (comoLaGuia)
    altillo.salas.insert(altillo.salas.begin(),
                         {Rectangulo(0, 0, 10, 5, "Hall"), Rectangulo(10, 0, 20, 10, "Oficina")});
  primera.cota = 4.4;
  primera.salas = {Rectangulo(0, 0, 20, 10, "Planta primera")};
  primera.huecos = {{2, 0, 4, 0}};
  const std::string dicho =
      "AVISO: LA PLANTA 1 (COTA 0.000) MIDE 2.200 m DE ALTO, HASTA LA COTA 2.200 DEL PLANO \"p1.dxf\", QUE "
      "SOLO "
      "CUBRE 50.00 DE SUS 200.00 m2: SE RECORTAN O NO SE CREAN 1 DE SUS VENTANAS Y LOS 150.00 m2 SIN CUBRIR "
      "QUEDAN "
      "CON CUBIERTA EXTERIOR A ESA COTA. SI ESE PLANO ES UNA ENTREPLANTA, DIBUJE EN EL TAMBIEN LOS ESPACIOS "
      "DE LA "
      "PLANTA 1 QUE NO CUBRE, CON SUS MISMOS NOMBRES: CADA UNO SE TOMA COMO UN SOLO ESPACIO DE DOBLE ALTURA";
  if (comoLaGuia) {
    // The hall's upper piece covers half of it: the LIDER and CE3 texts keep it a space
    // per storey, and say so.
    CASO_OFICINA r{
        {"entreplanta_como_la_guia",
         {baja, altillo, primera},
         {{"AC1015"}},
         {6,
          3,
          0,
          0,
          {"Hall[[1]]", "Hall[[2]]", "Oficina[[1]]", "Oficina[[2]]", "Altillo", "Planta primera"}}},
        {},
        {},
        {"SE TOMAN COMO UN SOLO ESPACIO DE DOBLE ALTURA",
         "  ESPACIO \"Hall\" DE LAS PLANTAS 1 A 2 (COTAS 0.000 A 2.200): SUS PIEZAS DE LAS PLANTAS 1 Y 2 "
         "NO TIENEN EL MISMO CONTORNO; SU SUELO CUENTA 50.00 m2 DE MAS"},
        {"SOLO CUBRE", "ENTREPLANTAS"}};
    r.caso.esperado.piezasAltasSueltasCte = 1;
    return r;
  }
  return {{"entreplanta_sola",
           {baja, altillo, primera},
           {{"AC1015"}},
           {4, 3, 0, 0, {"Hall", "Oficina", "Altillo", "Planta primera"}}},
          {},
          {},
          {dicho, "  PLANTAS QUE ACABAN EN UN PLANO QUE SOLO CUBRE PARTE DE ELLAS (ENTREPLANTAS): 1"}};
}

// The block "ETIQUETA" of a room tag, its drawing and its attribute's definition on
// layer "0", added to the plan's BLOCKS section, and the entities given added to ENTITIES.
RETOQUE ConEtiquetas(const std::string& entidades) {
  return [entidades](const std::string& texto) {
    size_t desde = 0, hasta = 0, bloques = 0, finBloques = 0;
    if (!CuerpoDeSeccion(texto, "ENTITIES", desde, hasta) ||
        !CuerpoDeSeccion(texto, "BLOCKS", bloques, finBloques) || finBloques > desde)
      return std::string();
    return texto.substr(0, finBloques) +
           "0\nBLOCK\n5\nFF00\n8\n0\n2\nETIQUETA\n70\n2\n10\n0\n20\n0\n30\n0\n3\nETIQUETA\n"
           "0\nLWPOLYLINE\n5\nFF01\n8\n0\n90\n4\n70\n1\n10\n-0.6\n20\n-0.4\n10\n0.6\n20\n-0.4\n10\n0."
           "6\n20\n0.4\n"
           "10\n-0.6\n20\n0.4\n"
           "0\nATTDEF\n5\nFF02\n8\n0\n10\n0\n20\n0\n30\n0\n40\n0.3\n1\nSALA\n3\nNOMBRE\n2\nNOMBRE\n70\n0\n"
           "0\nENDBLK\n5\nFF03\n8\n0\n" +
           texto.substr(finBloques, hasta - finBloques) + entidades + texto.substr(hasta);
  };
}

// An office drawn across the origin, its names as CAD programs leave them: single-line
// texts of mirrored blocks exploded (extrusion (0, 0, -1), their x running the other way),
// one centred on its alignment point; room tags inserted on layer "0" whose name
// attribute lies on TEXTO_LIDER, one of them mirrored, with an area attribute on "0" and
// an invisible code on TEXTO_LIDER; and a tag inserted on TEXTO_LIDER whose attribute lies
// on "0", where the CAD program shows it on the tag's layer. Each room is named as drawn.
CASO_OFICINA NombresEnEspejoYEtiquetas() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 10, 8), Rectangulo(-10, 0, 0, 8), Rectangulo(10, 0, 16, 8),
             Rectangulo(16, 0, 20, 8), Rectangulo(20, 0, 24, 8)};
  p.huecos = {{2, 0, 4, 0}};
  const std::string espejo = "210\n0\n220\n0\n230\n-1\n";
  const std::string entidades =
      "0\nTEXT\n5\nFFE0\n8\nTEXTO_LIDER\n10\n-3.9\n20\n3.85\n30\n0\n40\n0.3\n1\nSala "
      "A\n72\n1\n11\n-5\n21\n4\n"
      "31\n0\n" +
      espejo + "0\nTEXT\n5\nFFE1\n8\nTEXTO_LIDER\n10\n5\n20\n4\n30\n0\n40\n0.3\n1\nSala B\n" + espejo +
      "0\nINSERT\n5\nFFE2\n8\n0\n66\n1\n2\nETIQUETA\n10\n-13\n20\n4\n30\n0\n" + espejo +
      "0\nATTRIB\n5\nFFE3\n8\nTEXTO_LIDER\n10\n-13\n20\n4\n30\n0\n40\n0.3\n1\nDespacho\n2\nNOMBRE\n70\n0\n" +
      espejo + "0\nATTRIB\n5\nFFE4\n8\n0\n10\n-13\n20\n3\n30\n0\n40\n0.2\n1\n48.00 m2\n2\nAREA\n70\n0\n" +
      espejo + "0\nSEQEND\n5\nFFE5\n8\n0\n" +
      "0\nINSERT\n5\nFFE6\n8\n0\n66\n1\n2\nETIQUETA\n10\n18\n20\n4\n30\n0\n"
      "0\nATTRIB\n5\nFFE7\n8\nTEXTO_LIDER\n10\n17.6\n20\n3.9\n30\n0\n40\n0."
      "3\n1\nAseo\n2\nNOMBRE\n70\n0\n72\n1\n"
      "11\n18\n21\n4\n31\n0\n74\n2\n"
      "0\nATTRIB\n5\nFFE8\n8\nTEXTO_LIDER\n10\n18\n20\n3\n30\n0\n40\n0.2\n1\nA-12\n2\nCODIGO\n70\n1\n"
      "0\nSEQEND\n5\nFFE9\n8\n0\n"
      "0\nINSERT\n5\nFFEA\n8\nTEXTO_LIDER\n66\n1\n2\nETIQUETA\n10\n22\n20\n4\n30\n0\n"
      "0\nATTRIB\n5\nFFEB\n8\n0\n10\n22\n20\n4\n30\n0\n40\n0.3\n1\nAlmacen\n2\nNOMBRE\n70\n0\n"
      "0\nSEQEND\n5\nFFEC\n8\n0\n";
  CASO_OFICINA c{{"nombres_en_espejo_y_etiquetas",
                  {p},
                  {{"AC1015"}},
                  {5, 1, 0, 0, {"Sala A", "Sala B", "Despacho", "Aseo", "Almacen"}}},
                 {{0, ConEtiquetas(entidades)}},
                 {}};
  c.dichos = {
      "CAPA \"TEXTO_LIDER\", ATTRIB FFE8 EN (18.000, 3.000): ATTRIB NO SE LEE: ES UN ATRIBUTO "
      "INVISIBLE: SOLO SE LEEN LOS VISIBLES",
      "ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: 1\n  ENTIDADES QUE SU CAPA NO LEE: 1\n"};
  c.callados = {"NO ESTA DENTRO DE NINGUN ESPACIO", "QUE YA NOMBRA", "INSERT NO SE LEE", "P1_E"};
  c.nombradas = {{"Sala A", {5, 4}},
                 {"Sala B", {-5, 4}},
                 {"Despacho", {13, 4}},
                 {"Aseo", {18, 4}},
                 {"Almacen", {22, 4}}};
  return c;
}

// Radiology rooms drawn to their inner faces, the 0.4 m lead-lined wall between them left
// as a slit closed by corridors at both ends: the slit's faces are façade, as the guide's
// rule makes them, and the rooms are named with the gap and the area, in one list.
CASO_OFICINA MurosGruesosComoHuecos() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 6, 5, "Rayos 1"), Rectangulo(6.4, 0, 12.4, 5, "Rayos 2"),
             Rectangulo(0, 5, 12.4, 7, "Pasillo norte"), Rectangulo(0, -2, 12.4, 0, "Pasillo sur")};
  p.huecos = {{1, -2, 3, -2}};
  return {
      {"muros_gruesos_como_huecos",
       {p},
       {{"AC1015"}},
       {4, 1, 0, 0, {"Rayos 1", "Rayos 2", "Pasillo norte", "Pasillo sur"}}},
      {},
      {},
      {"AVISO: 2 ESPACIOS TIENEN MUROS EXTERIORES FRENTE A OTRO ESPACIO DE SU PLANTA, A MENOS DE 1.000 m: "
       "ESOS 30.00 m2 SE ESCRIBEN COMO FACHADA, AL SOL Y AL VIENTO (UN LADO QUE NO COMPARTE OTRO ESPACIO "
       "ES EXTERIOR); SI ENTRE ELLOS HAY UN MURO GRUESO, DIBUJE LOS CONTORNOS HASTA SU EJE\n"
       "  PLANTA 1 (COTA 0.000), ESPACIO \"Rayos 1\": 15.00 m2 FRENTE A \"Rayos 2\" (A 0.400 m)\n"
       "  PLANTA 1 (COTA 0.000), ESPACIO \"Rayos 2\": 15.00 m2 FRENTE A \"Rayos 1\" (A 0.400 m)\n",
       "  ESPACIOS CON FACHADA FRENTE A OTRO ESPACIO A MENOS DE 1 m (UN MURO GRUESO DIBUJADO COMO HUECO): "
       "2"}};
}

// Names that differ as drawn are rooms of their own, however a file's letters fold them:
// "Salón" under "Salon", "Sala[[7]]" (the user's text) over "Sala"; and two double heights
// side by side, "Baño" and "Bano", each one room of two pieces. Every output keeps a space
// for each room drawn, with its floor and loads.
CASO_OFICINA NombresQueSoloDifierenAlEscribirse() {
  PLANTA_DIBUJADA baja = Planta(0,
                                {Rectangulo(0, 0, 5, 5, "Sal\xF3n"), Rectangulo(5, 0, 10, 5, "Sala"),
                                 Rectangulo(10, 0, 15, 5, "Ba\xF1o"), Rectangulo(15, 0, 20, 5, "Bano")},
                                {{1, 0, 3, 0}});
  const PLANTA_DIBUJADA primera =
      Planta(3, {Rectangulo(0, 0, 5, 5, "Salon"), Rectangulo(5, 0, 10, 5, "Sala[[7]]"),
                 Rectangulo(10, 0, 15, 5, "Ba\xF1o"), Rectangulo(15, 0, 20, 5, "Bano")});
  CASO_OFICINA c{{"nombres_que_solo_difieren_al_escribirse",
                  {baja, primera},
                  {{"AC1015"}},
                  {8,
                   1,
                   0,
                   0,
                   {"Salon (2)", "Sala", "Bano (2)[[1]]", "Bano[[1]]", "Salon", "Sala[[7]]", "Bano (2)[[2]]",
                    "Bano[[2]]"}}},
                 {},
                 {}};
  c.dichos = {
      "EL NOMBRE DEL ESPACIO \"Sal\xC3\xB3n\" SE ESCRIBIRIA EN EL PROYECTO COMO EL DE OTRO ESPACIO "
      "(\"Salon\"): SE ESCRIBE \"Salon (2)\"",
      "EL NOMBRE DEL ESPACIO \"Ba\xC3\xB1o[[2]]\" SE ESCRIBIRIA EN EL PROYECTO COMO EL DE OTRO ESPACIO "
      "(\"Bano[[2]]\"): SE ESCRIBE \"Bano (2)[[2]]\"",
      "  ESPACIOS CON OTRO NOMBRE EN EL PROYECTO: 3"};
  c.callados = {"LOS ESPACIOS \"Sala", "LOS ESPACIOS \"Sal\xC3\xB3n", "LOS ESPACIOS \"Salon"};
  c.nombradas = {{"Salon (2)", {2, 2}},
                 {"Salon", {2, 2}},
                 {"Sala[[7]]", {7, 2}},
                 {"Bano (2)[[1]]", {12, 2}},
                 {"Bano[[2]]", {17, 2}}};
  return c;
}

INSTANTIATE_TEST_SUITE_P(Casos, PlanosDeOficina,
                         ::testing::Values(CapasYBloques(), NombresConCodigos(), EnMilimetros(),
                                           VentanasHastaElTecho(), Entreplanta(false), Entreplanta(true),
                                           NombresEnEspejoYEtiquetas(), MurosGruesosComoHuecos(),
                                           NombresQueSoloDifierenAlEscribirse()),
                         [](const ::testing::TestParamInfo<CASO_OFICINA>& i) {
                           return std::string(i.param.caso.nombre);
                         });

}  // namespace
