// The run of Trazor every end-to-end test makes, and the checks of everything it wrote
// (trazor_completo.h).
#include "trazor_completo.h"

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
#include "XML_DATOSHU.h"
#include "reglas_salidas.h"
#include "xmlParser.h"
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
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace trazor_completo {

// The walls against the ground a block file places by a side of their space.
size_t MurosEnterrados(const std::string& texto) {
  std::string error;
  size_t n = 0;
  for (const lector::Bloque& b : lector::LeeBloques(texto, error))
    if (b.clase == "UNDERGROUND-WALL" && lector::Nombre(b, "LOCATION").rfind("SPACE-V", 0) == 0) ++n;
  return n;
}

namespace {

using comun::Lee;

using texto_cte::PlantillaLider;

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

// A run of Trazor on a test's plans, and what the checks of each of its outputs leave for
// the checks of the next.
struct EJECUCION_DE_PRUEBA {
  const CarpetaDePrueba& carpeta;
  GEOMETRIA_DIBUJADA g;
  ESPERADO e;
  bool unir;
  const std::vector<std::string>& planos;
  const std::string lider = PlantillaLider();
  // What the console said; whether the LIDER and CE3 texts were refused.
  std::string salida = {};
  bool textosRechazados = false;
  // The results DXF and its entities by layer; whether the test drew the plans (a plan
  // not drawn by the test stands on what the results DXF holds).
  std::unique_ptr<dxfModel> resultados = {};
  std::map<std::string, int> enCapa = {};
  bool dibujadoPorLaPrueba = false;
  // The project file as Vorlant reads it, what it holds and its walls against the ground.
  XML_PROYECTO p = {};
  CUENTAS_PROYECTO cuentas = {};
  size_t enterrados = 0;
  // The area each storey stands on, and the floor area it adds to the building.
  std::vector<double> areaPorPlanta = {}, areaContada = {};
  // Trazor's IDF, its zones' volumes, and the volume drawn.
  std::string idfTrazor = {};
  std::map<std::string, double> volumenes = {};
  double dibujado = 0;
  // The windows the LIDER text places, and its SPACE blocks (-1: the text is not read).
  std::vector<colocacion::VENTANA> ventanasCte = {};
  int espaciosCte = -1;
};

// The control file, with every plan at its level and every output asked for.
void EscribeControl(EJECUCION_DE_PRUEBA& x, double alturaUltima) {
  const GEOMETRIA_DIBUJADA& g = x.g;
  ASSERT_TRUE(PreparaCarpetaTrazor(x.carpeta.ruta)) << "Trazor is not built";
  std::string control;
  char linea[256];
  const std::vector<double>& cotasPlanos = g.cotasPlanos.empty() ? g.cotas : g.cotasPlanos;
  for (size_t i = 0; i < x.planos.size(); ++i) {
    std::snprintf(linea, sizeof linea, "PLANTA\n%s,%g\n", x.planos[i].c_str(), cotasPlanos[i]);
    control += linea;
  }
  std::snprintf(linea, sizeof linea, "ALTURA_ULTIMA_PLANTA,%g\nALTURA_HUECOS,%g\nELEVACION_HUECOS,%g\n",
                alturaUltima, g.alturaHuecos, g.elevacionHuecos);
  control += linea;
  control += "OUT_FILE,Edificio.dxf\nESCRIBE_VORLANT,Edificio.xml\nGEOMETRIA_EPLUS\nPRINT_PROCESS_FILE\n";
  if (x.unir) control += "UNIR_ESPACIOS\n";
  if (!x.lider.empty())
    control += "IN_LIDER," + x.lider + "\nLIDER_COMPLETO\nOUT_LIDER,Edificio.cte\nCE3_FILE," + x.lider +
               "\nOUT_CE3,Edificio.CE3\n";
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(x.carpeta / "CAD_TREL.txt", control));
}

// Runs Trazor: its exit code and what it says. Namesakes joined into a space of several
// outlines, which the LIDER and CE3 texts cannot hold: those two are refused, naming the
// joined spaces, and the run says an output was not written. Any other run writes
// everything.
void EjecutaYCompruebaConsola(EJECUCION_DE_PRUEBA& x) {
  const CarpetaDePrueba& carpeta = x.carpeta;
  const int codigo = EjecutaTrazorEn(carpeta.ruta, &x.salida);
  const std::string& salida = x.salida;
  const std::string noLider = "ERROR: NO SE ESCRIBE EL ARCHIVO LIDER ",
                    noCe3 = "ERROR: NO SE ESCRIBE EL ARCHIVO CE3 ";
  x.textosRechazados = salida.find(noLider) != std::string::npos;
  ASSERT_EQ(codigo, x.textosRechazados ? 2 : 0) << salida;
  for (const std::string& linea : x.e.dichos)
    EXPECT_NE(salida.find(linea), std::string::npos) << linea << "\n" << salida;
  // No failure ("ERROR: ..."); the refused rooms and windows are named with their error layer.
  if (x.textosRechazados) {
    EXPECT_TRUE(x.unir);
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
}

// The results DXF: every outline kept or refused, window lines on no wall set apart.
void CompruebaDxfDeResultados(EJECUCION_DE_PRUEBA& x) {
  x.resultados = LeeDxf(x.carpeta / "Edificio.dxf");
  ASSERT_TRUE(x.resultados) << "the results DXF does not read back";
  for (dxfEntity* o : Entidades(x.resultados.get())) ++x.enCapa[o->getLayerName()];
  x.dibujadoPorLaPrueba = !x.g.contornos.empty();
  if (!x.dibujadoPorLaPrueba) GeometriaDeResultados(x.resultados.get(), x.g, x.e);
  EXPECT_EQ(x.enCapa["ERROR_LIDER"], x.e.contornosRechazados);
  EXPECT_EQ(x.enCapa["ERROR_V_LIDER"], x.e.huecosSinMuro);
  // Real plans are not counted beforehand: whatever overlap was taken out is named.
  if (x.dibujadoPorLaPrueba) {
    int recortados = 0;
    for (size_t i = 0; (i = x.salida.find(": SE QUITA ESA PARTE DE ESTE CONTORNO", i)) != std::string::npos;
         ++i)
      ++recortados;
    EXPECT_EQ(recortados, x.e.contornosRecortados) << x.salida;
  }
}

// The space names that are also a wall's or slab's id: each is still the id of one.
void CompruebaIdsDeMuros(const EJECUCION_DE_PRUEBA& x) {
  if (x.e.nombresDeMuros.empty()) return;
  std::set<std::string> muros;
  const XMLNode raiz = XMLNode::parseFile((x.carpeta / "Edificio.xml").c_str(), "PROYECTO_VORLANT");
  for (int i = 0; i < raiz.childCount(); ++i)
    if (std::string(raiz.child(i).name()) == "CERRAMIENTO")
      muros.insert(raiz.child(i).attributeNamed("hash"));
  for (const std::string& n : x.e.nombresDeMuros) EXPECT_TRUE(muros.count(n)) << n << " is no wall's id";
}

// The project file as Vorlant reads it: every reference resolved, pairs both ways, the
// building as drawn, every slab a simple polygon. A joined building is marked as one
// that cannot go to the unified tool, as "CREA 3D" marks it.
void CompruebaProyecto(EJECUCION_DE_PRUEBA& x, bool guardaDeNuevo) {
  XML_PROYECTO& p = x.p;
  x.cuentas = CompruebaProyectoLeido(x.carpeta / "Edificio.xml", guardaDeNuevo, &p);
  EXPECT_EQ(x.cuentas.plantas, static_cast<int>(x.g.cotas.size()));
  if (x.e.espacios >= 0) {
    EXPECT_EQ(x.cuentas.espacios, x.e.espacios);
  }
  if (x.e.huecos >= 0) {
    EXPECT_EQ(x.cuentas.huecos, x.e.huecos);
  }
  ASSERT_FALSE(p.objetos.empty());
  CompruebaEdificio(p, x.g, x.e);
  for (XML_BASE* o : p.objetos)
    if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(o);
        c && c->poligono && (c->subtipo.rfind("Suelo_", 0) == 0 || c->subtipo.rfind("Techo_", 0) == 0))
      LosasSimples({Vertices(c->poligono)}, c->hash, "project file");
  for (XML_BASE* o : p.objetos)
    if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(o); c && c->subtipo == "Muro_Terreno") ++x.enterrados;
  EXPECT_EQ(p.TO_HULC, !x.unir);
}

// Each plan's windows stand on its storey; a plan that gives no storey builds nothing.
// Only a space joined from several outlines keeps the texts from being written.
void CompruebaPlanosContados(EJECUCION_DE_PRUEBA& x) {
  const GEOMETRIA_DIBUJADA& g = x.g;
  const std::vector<double>& cotasPlanos = g.cotasPlanos.empty() ? g.cotas : g.cotasPlanos;
  std::vector<std::pair<std::string, std::string>> dibujados;
  std::vector<double> cotas, techos;
  for (size_t i = 0; i < x.planos.size(); ++i)
    for (size_t k = 0; k < g.cotas.size(); ++k)
      if (std::fabs(g.cotas[k] - cotasPlanos[i]) < 1e-9) {
        dibujados.push_back({x.carpeta / x.planos[i], x.planos[i]});
        cotas.push_back(g.cotas[k]);
        techos.push_back(g.cotas[k] + g.alturas[k]);
      }
  // Namesakes joined make one space of several outlines, all left on "LIDER".
  int construidos = 0;
  for (dxfEntity* o : Entidades(x.resultados.get()))
    if (o->isOfType(dxfLWPolylineType) && std::string(o->getLayerName()) == "LIDER") ++construidos;
  dibujo_contado::CompruebaDibujoContado(dibujados, cotas, techos, x.salida, x.p,
                                         x.unir ? construidos : x.cuentas.espacios,
                                         x.enCapa.at("ERROR_LIDER"));
  if (!PlantillaLider().empty()) {
    EXPECT_EQ(x.textosRechazados, construidos > x.cuentas.espacios);
  }
}

// Between a double height's pieces the room is open: the floor there, and no other, is
// of the open boundary's construction (as much as the drawing's pieces overlap), and the
// air of each pair of pieces is mixed.
void CompruebaFronterasAbiertas(const std::vector<SUPERFICIE_IDF>& superficies, const std::string& idf,
                                const GEOMETRIA_DIBUJADA& g, bool unir, const char* cual) {
  double abierta = 0, doble = 0;
  for (const SUPERFICIE_IDF& s : superficies)
    if (s.construccion == "Frontera_abierta_doble_altura") {
      EXPECT_TRUE(s.tipo == "Floor" || s.tipo == "Roof") << cual << ": " << s.nombre;
      if (s.tipo == "Floor") abierta += Longitud(VectorAreaIdf(s.puntos));
    }
  for (double d : g.dobleEncima) doble += d;
  // Plans turned and floored to the millimetre move an outline by a few cm2.
  EXPECT_NEAR(abierta, unir ? 0.0 : doble, 1e-3 + 1e-4 * doble) << cual;
  size_t mezclas = 0;
  for (size_t i = idf.find("ZoneCrossMixing,"); i != std::string::npos;
       i = idf.find("ZoneCrossMixing,", i + 1))
    ++mezclas;
  EXPECT_EQ(mezclas > 0, !unir && doble > 0) << cual;
  EXPECT_GE(mezclas, unir ? 0u : static_cast<size_t>(g.piezasAltas > 0)) << cual;
}

// The EnergyPlus geometry: closed zones facing out holding the volume drawn, each
// storey's floors covering what is drawn on it. A double height's floor is counted once:
// its upper pieces' zones are no part of the building's floor area.
void CompruebaIdfDeTrazor(EJECUCION_DE_PRUEBA& x) {
  const GEOMETRIA_DIBUJADA& g = x.g;
  x.areaPorPlanta = AreaPorPlanta(g);
  const std::vector<SUPERFICIE_IDF> superficies =
      CompruebaIdf(x.carpeta / "Edificio_EPLUS.idf", {}, &x.volumenes);
  NadaEnterradoAlAire(superficies);
  x.areaContada = AreaContadaPorPlanta(g);
  x.idfTrazor = Lee(x.carpeta / "Edificio_EPLUS.idf");
  EXPECT_EQ(PiezasAltas(x.idfTrazor).first, g.piezasAltas);
  CompruebaAreaPorPlanta(SuelosContadosPorPlanta(superficies, x.idfTrazor, g.cotas), x.areaContada,
                         "Trazor's IDF");
  CompruebaFronterasAbiertas(superficies, x.idfTrazor, g, x.unir, "Trazor's IDF");
  LosasSimplesIdf(superficies, "Trazor's IDF");
  EXPECT_EQ(static_cast<int>(x.volumenes.size()), x.cuentas.espacios);
  double volumen = 0;
  for (const auto& [zona, v] : x.volumenes) volumen += v;
  for (size_t i = 0; i < g.cotas.size(); ++i) x.dibujado += AreaContornos(g.contornos[i]) * g.alturas[i];
  EXPECT_TRUE(Cerca(volumen, x.dibujado)) << volumen << " m3 in the zones for " << x.dibujado << " drawn";
}

// The IDF composed from the project for every version and HVAC template: closed zones
// facing out, twins naming each other, windows in their walls' planes (the project read
// as Trazor wrote it, as "CREA 3D" gives it after moving its openings 5 cm out).
void CompruebaIdfsCompuestos(EJECUCION_DE_PRUEBA& x) {
  for (const char* version : {"7.1", "8.6", "9.0"})
    for (const char* sistema : {"IdealLoadsAirSystem", "FanCoil"}) {
      SCOPED_TRACE(std::string("composed IDF ") + version + " " + sistema);
      CONFIG_IDF cfg;
      cfg.F_VERSION_EPLUS = version;
      cfg.F_TIPOSISTEMA = sistema;
      const std::string ruta = x.carpeta / (std::string("Compuesto_") + version + "_" + sistema + ".idf");
      const plataforma::Resultado escrito = escribir_idf(
          &x.p, SOURCE_DIR "/data/recursos/EPLUS/PLANTILLA_" + std::string(version) + ".idf", ruta, "", cfg);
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
      EXPECT_EQ(PiezasAltas(idfCompuesto), PiezasAltas(x.idfTrazor));
      CompruebaAreaPorPlanta(SuelosContadosPorPlanta(compuesto, idfCompuesto, x.g.cotas), x.areaContada,
                             "composed IDF");
      CompruebaFronterasAbiertas(compuesto, idfCompuesto, x.g, x.unir, "composed IDF");
      CompruebaConIdfcheck(ruta, version);
      for (const char* carga : {"\nPeople,\n", "\nLights,\n", "\nElectricEquipment,\n"}) {
        int cargas = 0;
        for (size_t i = 0; (i = idfCompuesto.find(carga, i)) != std::string::npos; ++i) ++cargas;
        EXPECT_EQ(cargas, static_cast<int>(compuestos.size()) - PiezasAltas(idfCompuesto).second) << carga;
      }
      LosasSimplesIdf(compuesto, "composed IDF");
      EXPECT_EQ(compuestos.size(), x.volumenes.size());
      double total = 0;
      for (const auto& [zona, v] : compuestos) total += v;
      EXPECT_TRUE(Cerca(total, x.dibujado)) << total << " m3 for " << x.dibujado;
    }
}

// The LIDER and CE3 texts: a block for every space, and the template's structure.
void CompruebaTextosCte(EJECUCION_DE_PRUEBA& x) {
  if (x.lider.empty() || x.textosRechazados) return;
  const std::string cte = Lee(x.carpeta / "Edificio.cte"), ce3 = Lee(x.carpeta / "Edificio.CE3");
  texto_cte::CompruebaEstructura(Lee(x.lider), cte);
  x.ventanasCte = colocacion::CompruebaBloques(colocacion::SeccionesGeneradas(cte), "LIDER text", !x.unir);
  EXPECT_EQ(MurosEnterrados(colocacion::SeccionesGeneradas(cte)), x.enterrados) << "LIDER text";
  // A double height written as one SPACE counts its floor once, on its lowest storey.
  const int piezasEnUnEspacio = x.g.piezasAltas - x.e.piezasAltasSueltasCte;
  if (!x.unir) {
    const lector::Edificio leidoCte = EdificioDeTextoLider(colocacion::SeccionesGeneradas(cte));
    ASSERT_EQ(leidoCte.error, "");
    if (x.e.piezasAltasSueltasCte == 0)
      CompruebaAreaPorPlanta(AreaEspaciosPorPlanta(leidoCte), x.areaContada, "LIDER text");
    else if (piezasEnUnEspacio == 0)
      CompruebaAreaPorPlanta(AreaEspaciosPorPlanta(leidoCte), x.areaPorPlanta, "LIDER text");
    CompruebaTerreno(leidoCte, x.p, x.g, "LIDER text", x.dibujadoPorLaPrueba);
  }
  auto espacios = [](const std::string& t) {
    int n = 0;
    for (size_t i = 0; (i = t.find("\" = SPACE\r\n", i)) != std::string::npos; ++i) ++n;
    return n;
  };
  x.espaciosCte = espacios(cte);
  EXPECT_EQ(x.espaciosCte, x.cuentas.espacios - piezasEnUnEspacio);
  EXPECT_EQ(espacios(ce3), x.cuentas.espacios - piezasEnUnEspacio);
  EXPECT_EQ(texto_cte::Lineas(ce3).size(), static_cast<size_t>(std::count(ce3.begin(), ce3.end(), '\n')));
  for (size_t i = 0; (i = ce3.find('\n', i)) != std::string::npos; ++i)
    ASSERT_TRUE(i > 0 && ce3[i - 1] == '\r') << "a CE3 line end without CR at " << i;
}

// A space joined from several outlines has walls on no side of its own outline: the
// unified tool's file cannot place them, and is not written, naming them and the windows
// they hold.
void CompruebaHulcRechazado(const OBJ2CTEHEXML& escritor, const plataforma::Resultado& resultado,
                            const std::string& hulc) {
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
}

// The unified tool's file as written: only spaces renamed, double heights and rooms kept
// per storey that might be one, and the template's locality told, well formed, UTF-8, its blocks placed, its walls
// against the ground the project's.
void CompruebaHulcEscrito(const EJECUCION_DE_PRUEBA& x, const OBJ2CTEHEXML& escritor, const std::string& hulc,
                          std::vector<colocacion::VENTANA>& ventanasHulc) {
  EXPECT_TRUE(escritor.perdidos().empty());
  int renombrados = 0;
  for (const std::string& a : escritor.avisos())
    if (a.rfind("El nombre del local ", 0) == 0) ++renombrados;
    else if (a.rfind("La doble altura \"", 0) != 0 && a.rfind("Los locales \"", 0) != 0 &&
             a.rfind("El proyecto no tiene localidad: ", 0) != 0 &&
             a.rfind("Sin composici\xC3\xB3n propia, estos cerramientos llevan", 0) != 0)
      ADD_FAILURE() << a;
  EXPECT_EQ(renombrados, x.e.localesRenombradosHulc);
  const std::string texto = Lee(hulc);
  EXPECT_TRUE(plataforma::EsUtf8Valido(texto));
  std::string bloques;
  ASSERT_TRUE(lector::TextoBloques(texto, bloques));
  ventanasHulc = colocacion::CompruebaBloques(bloques, "unified tool's file", !x.unir);
  if (!x.unir) {
    EXPECT_EQ(MurosEnterrados(bloques), x.enterrados) << "unified tool's file";
  }
}

// The building the unified tool's file holds is the project's: its spaces, their areas
// storey by storey, their ground, and the windows placed as the LIDER text places them.
void ComparaHulcConProyecto(const EJECUCION_DE_PRUEBA& x, const std::string& hulc,
                            const std::vector<colocacion::VENTANA>& ventanasHulc) {
  const lector::Edificio leido = lector::LeeEdificio(Lee(hulc));
  ASSERT_EQ(leido.error, "");
  // A double height written as one space: its upper pieces have no space of their own, and
  // its pieces are compared as one room elsewhere (doble_altura_hu_test.cpp).
  std::vector<double> areaHulc = x.areaPorPlanta;
  size_t altas = 0;
  const std::set<const XML_BASE*> unidos =
      PiezasDeEspaciosUnidos(x.p, leido, x.e.nombresHulc, areaHulc, altas);
  // Both files place every window alike on its wall when they write the same double
  // heights as one space (a window of a merged room stands above the room's floor).
  if (!x.lider.empty() && !x.unir && x.espaciosCte == static_cast<int>(leido.area_espacio.size())) {
    auto claves = [](const std::vector<colocacion::VENTANA>& v) {
      std::vector<std::vector<long>> r;
      for (const auto& w : v)
        r.push_back({std::lround(w.x * 1000), std::lround(w.y * 1000), std::lround(w.alto * 1000),
                     std::lround(w.ancho * 1000)});
      std::sort(r.begin(), r.end());
      return r;
    };
    EXPECT_EQ(claves(x.ventanasCte), claves(ventanasHulc)) << "windows placed differently";
  }
  EXPECT_EQ(static_cast<int>(leido.area_espacio.size()), x.cuentas.espacios - static_cast<int>(altas));
  if (!x.unir) {
    ComparaConProyecto(x.p, leido, x.e.nombresHulc, unidos);
    CompruebaAreaPorPlanta(AreaEspaciosPorPlanta(leido), areaHulc, "unified tool's file");
    CompruebaTerreno(leido, x.p, x.g, "unified tool's file", x.dibujadoPorLaPrueba);
  }
  EXPECT_NE(XmlBienFormado(hulc), 0);
  EXPECT_NE(comun::XmllintAcepta(hulc), 0);
}

// The unified tool's file written from the project: the same building, well formed; or
// refused for a space joined from several outlines.
void CompruebaFicheroHulc(EJECUCION_DE_PRUEBA& x) {
  XML_PROYECTO& p = x.p;
  p.plantilla_acs_acumulador = SOURCE_DIR "/data/database/plantilla_sist_acs_acumulador.xml";
  p.plantilla_acs_calentador = SOURCE_DIR "/data/database/plantilla_sist_acs_calentador.xml";
  const std::string hulc = x.carpeta / "Edificio.ctehexml";
  OBJ2CTEHEXML escritor(SOURCE_DIR "/data/database/plantilla.ctehexml", &p, hulc, true);
  const plataforma::Resultado resultado = escritor.escribir();
  if (x.textosRechazados) {
    CompruebaHulcRechazado(escritor, resultado, hulc);
    return;
  }
  ASSERT_TRUE(resultado.correcto) << resultado.mensaje;
  std::vector<colocacion::VENTANA> ventanasHulc;
  ASSERT_NO_FATAL_FAILURE(CompruebaHulcEscrito(x, escritor, hulc, ventanasHulc));
  ComparaHulcConProyecto(x, hulc, ventanasHulc);
}

// The names Trazor kept a room per storey that might be one room are those both exports
// of the project tell, a note each.
void CompruebaRepetidosDichos(EJECUCION_DE_PRUEBA& x) {
  if (x.unir) return;
  size_t dichos = 0;
  if (const size_t i = x.salida.find(" EN PLANTAS CONSECUTIVAS, UN ESPACIO SOBRE OTRO");
      i != std::string::npos) {
    const size_t aviso = x.salida.rfind("AVISO: ", i);
    ASSERT_NE(aviso, std::string::npos);
    dichos = std::stoul(x.salida.substr(aviso + 7));
  }
  size_t notas = 0;
  for (const std::string& n : NotasDeLasSalidas(x.p)) {
    if (n.find("que una doble altura contar") == std::string::npos) continue;
    ++notas;
    // The same storeys as Trazor's notice: "de las plantas 1 a 4" and "(PLANTAS 1 A 4".
    const size_t i = n.find(" de las plantas ") + 16, a = n.find(" a ", i);
    ASSERT_NE(a, std::string::npos) << n;
    const size_t fin = n.find_first_not_of("0123456789", a + 3);
    EXPECT_NE(x.salida.find("(PLANTAS " + n.substr(i, a - i) + " A " + n.substr(a + 3, fin - a - 3)),
              std::string::npos)
        << n;
  }
  EXPECT_EQ(notas, dichos);
}

// The unified tool's daily hot water is worked out from the conditioned floor as the
// building counts it: a double height's floor once, whatever its upper pieces' outlines.
void CompruebaAcsDiario(EJECUCION_DE_PRUEBA& x) {
  if (x.unir || x.textosRechazados || x.areaContada.empty()) return;
  XML_PROYECTO& p = x.p;
  auto* acs = new XML_SIST_ACS();
  acs->name = "ACS";
  acs->actualizar_hash();
  ASSERT_TRUE(p.agregar_objeto(acs, false));
  const std::string hulc = x.carpeta / "Edificio_acs.ctehexml";
  ASSERT_TRUE(
      OBJ2CTEHEXML(SOURCE_DIR "/data/database/plantilla.ctehexml", &p, hulc, true).escribir().correcto);
  const std::string texto = Lee(hulc);
  const size_t i = texto.find("<conACSDiario>");
  ASSERT_NE(i, std::string::npos);
  double suelo = 0;
  for (double a : x.areaContada) suelo += a;
  // Written to the thousandth, from the floor with the play CompruebaAreaPorPlanta allows
  // (outlines of two storeys that do not quite meet move by under a millimetre).
  EXPECT_NEAR(std::stod(texto.substr(i + std::strlen("<conACSDiario>"))), 0.33 * suelo,
              2e-3 + 0.33 * 1e-4 * suelo)
      << "floor counted " << suelo;
}

}  // namespace

CarpetaDePrueba::CarpetaDePrueba() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string nombre = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : nombre)
    if (c == '/') c = '_';
  ruta = fs::path(PROGRAM_DIR).parent_path() / "pruebas_trazor" / (nombre + "_" + std::to_string(::getpid()));
  fs::remove_all(ruta);
  fs::create_directories(ruta);
}

CarpetaDePrueba::~CarpetaDePrueba() {
  if (!::testing::Test::HasFailure()) fs::remove_all(ruta);
}

void EjecutaYComprueba(const CarpetaDePrueba& carpeta, GEOMETRIA_DIBUJADA g, double alturaUltima, bool unir,
                       ESPERADO e, const std::vector<std::string>& planos, bool guardaDeNuevo,
                       std::string* dicho) {
  EJECUCION_DE_PRUEBA x{carpeta, std::move(g), std::move(e), unir, planos};
  ASSERT_NO_FATAL_FAILURE(EscribeControl(x, alturaUltima));
  ASSERT_NO_FATAL_FAILURE(EjecutaYCompruebaConsola(x));
  if (dicho) *dicho = x.salida;
  ASSERT_NO_FATAL_FAILURE(CompruebaDxfDeResultados(x));
  CompruebaIdsDeMuros(x);
  ASSERT_NO_FATAL_FAILURE(CompruebaProyecto(x, guardaDeNuevo));
  CompruebaPlanosContados(x);
  CompruebaIdfDeTrazor(x);
  ASSERT_NO_FATAL_FAILURE(CompruebaIdfsCompuestos(x));
  ASSERT_NO_FATAL_FAILURE(CompruebaTextosCte(x));
  ASSERT_NO_FATAL_FAILURE(CompruebaFicheroHulc(x));
  CompruebaAcsDiario(x);
  CompruebaRepetidosDichos(x);
  CompruebaConIdfcheck(carpeta / "Edificio_EPLUS.idf");
}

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
      const auto desde = c.porPlantaDesde.find(b.nombre);
      if (!c.unir && (c.porPlanta.count(b.nombre) || (desde != c.porPlantaDesde.end() && i >= desde->second)))
        continue;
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
  // The kitchen above is larger than the one below: a room per storey, each with its floor.
  CASO r{nombre,
         {sotano, baja, primera},
         {{"AC1027"}},
         {4, 9, 0, 0, {"Bodega", "Salon", "Cocina[[1]]", "Cocina[[2]]"}}};
  r.porPlanta = {"Cocina"};
  return r;
}

}  // namespace trazor_completo
