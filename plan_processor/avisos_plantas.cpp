/*
 * Builds warnings about the storeys of a plan for a run's report: floors and roofs with vertices
 * closer than DISTANCIA_VERTICES_HU, walls written against the ground by level, a lowest storey
 * above level 0 whose floor goes to exterior air, spaces that look like split levels, and exterior
 * walls facing another space of their storey across a narrow gap. Each function walks plantas in
 * index order, with index i named as storey i+1, and reports through EJECUCION. It uses Informa
 * with a place in the model, InformaLinea with a count, or Mensaje lines after a heading. The
 * functions share only the helpers below.
 */
#include "avisos_plantas.h"

#include "indice_espacial.h"
#include "polilinea_dxf.h"
#include "recortador.h"
#include "texto_cte.h"

#include "os/limites.h"
#include "os/nombres_bloques.h"
#include "os/texto.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

// Only x and y are shown, each with three decimals.
std::string Punto(const PUNTO3& q) {
  return "(" + plataforma::FormateaReal3(q.x) + ", " + plataforma::FormateaReal3(q.y) + ")";
}

// Storeys are numbered from 1, e.g. index 0 at level 3 gives "PLANTA 1 (COTA 3.000)" in
// FormateaReal3's format.
std::string Planta(const std::vector<PLANTA*>& plantas, size_t i) {
  return "PLANTA " + std::to_string(i + 1) + " (COTA " + plataforma::FormateaReal3(plantas[i]->cota) + ")";
}

// The area of a plane polygon in space (Newell's vector area).
double AreaEnEspacio(const std::vector<PUNTO3>& v) {
  // Each component sums twice the polygon's area projected on one axis plane. Half the vector's
  // length is the area whatever plane the polygon lies in, and it does not depend on winding. For
  // example, the unit square in z = 0 gives a.z = 2 and an area of 1.
  PUNTO3 a{0, 0, 0};
  for (size_t i = 0, n = v.size(); i < n; ++i) {
    const PUNTO3 &p = v[i], &q = v[(i + 1) % n];
    a.x += (p.y - q.y) * (p.z + q.z);
    a.y += (p.z - q.z) * (p.x + q.x);
    a.z += (p.x - q.x) * (p.y + q.y);
  }
  return 0.5 * std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

// The plan outline of a polyline: its points with z dropped.
CONTORNO ContornoDe(const dxfLWPolyline* p) {
  std::vector<PUNTO3> v;
  PuntosDePolilinea(p, v);
  CONTORNO c;
  for (const PUNTO3& q : v) c.x.push_back(q.x), c.y.push_back(q.y);
  return c;
}

struct CAJA_XY {
  // The bounds start inverted, so the first point sets both sides. An empty outline keeps them
  // inverted and overlaps no box.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  explicit CAJA_XY(const CONTORNO& c) {
    for (size_t k = 0; k < c.x.size(); ++k)
      x0 = std::min(x0, c.x[k]), x1 = std::max(x1, c.x[k]), y0 = std::min(y0, c.y[k]),
      y1 = std::max(y1, c.y[k]);
  }
  // The comparisons are strict: boxes that only touch do not overlap.
  bool Solapa(const CAJA_XY& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Whether two outlines share area in plan (more than a square centimetre).
bool ComparteArea(const CONTORNO& a, const CONTORNO& b) {
  std::vector<CONTORNO> comun;
  // A failed clip counts as no shared area.
  if (!RecortaPoligonos(RECORTE_INTERSECCION, {a}, {b}, comun)) return false;
  double area = 0;
  for (const CONTORNO& c : comun) {
    double s = 0;
    // Shoelace sum over each piece of the intersection. Holes subtract their area, outer pieces
    // add theirs.
    for (size_t i = 0, n = c.x.size(), j = n - 1; i < n; j = i++) s += c.x[j] * c.y[i] - c.x[i] * c.y[j];
    area += (c.agujero ? -1 : 1) * std::fabs(s) / 2;
  }
  // 1e-4 m2 is one square centimetre. Smaller slivers from touching outlines do not count.
  return area > 1e-4;
}

}  // namespace

void InformaVerticesCercanosForjados(EJECUCION& ejecucion, dxfModel* modelo,
                                     const std::vector<PLANTA*>& plantas) {
  const size_t n = plantas.size();
  std::vector<PUNTO3> puntos;
  for (size_t i = 0; i < n; ++i)
    for (ESPACIO* e : plantas[i]->espacios)
      for (const FORJADO* f : e->forjados) {
        // Made where two storeys meet: the floors of every storey but the lowest, the roofs of
        // every storey but the top one; a ceiling is its floor's copy, named with it.
        const bool suelo =
            f->tipo == TIPO_SUELO_EXTERIOR || f->tipo == TIPO_SUELO_INTERIOR || f->tipo == TIPO_SUELO_TERRENO;
        // Skipped: ceilings, which copy a floor; the lowest storey's floors; the top storey's
        // roofs; and pieces without a polygon. This also keeps i-1 and i+1 valid below.
        if (f->tipo == TIPO_TECHO_INTERIOR || (suelo && i == 0) || (!suelo && i + 1 == n) || !f->poligono)
          continue;
        puntos.clear();
        PuntosDePolilinea(f->poligono, puntos);
        size_t a = 0, b = 0;
        // Only the first close pair found is named, so the message gives one pair per piece.
        if (!PrimerParCercano(puntos, plataforma::DISTANCIA_VERTICES_HU, a, b)) continue;
        // A floor meets the storey below and a roof the storey above. The message names the lower
        // storey first.
        const size_t otra = suelo ? i - 1 : i + 1;
        // Only an interior floor names the space it lies over.
        const std::string vecino = f->tipo == TIPO_SUELO_INTERIOR
                                       ? " SOBRE EL ESPACIO " + plataforma::NombreVisible(f->espacioVecino)
                                       : "";
        ejecucion.Informa(
            INCIDENCIA::FORJADO_VERTICES_HULC, modelo, e->contorno,
            std::string(suelo ? "EL SUELO" : "EL TECHO") + " FORJ_" + HandleDe(*modelo, f->poligono) +
                " DEL ESPACIO " + plataforma::NombreVisible(e->nombre) + vecino +
                ", DONDE SE ENCUENTRAN LA " + Planta(plantas, std::min(i, otra)) + " Y LA " +
                Planta(plantas, std::max(i, otra)) + ", TIENE LOS VERTICES " + Punto(puntos[a]) + " Y " +
                Punto(puntos[b]) + " A " + plataforma::FormateaReal3(Longitud(puntos[a] - puntos[b])) +
                " m, A MENOS DE " + plataforma::FormateaNumero(plataforma::DISTANCIA_VERTICES_HU) +
                " m: NO PASA A HULC CON LA GEOMETRIA COMPLETA (ALINEE LOS BORDES DE LAS DOS PLANTAS "
                "O SEPARELOS 0.3 m)");
      }
}

// For each storey, counts and measures its ground walls and lists them by space. Storeys without
// any such wall write nothing.
void InformaMurosContraTerreno(EJECUCION& ejecucion, dxfModel* modelo, const std::vector<PLANTA*>& plantas) {
  std::vector<PUNTO3> puntos;
  std::vector<std::string> porEspacio;
  for (size_t i = 0; i < plantas.size(); ++i) {
    porEspacio.clear();
    int muros = 0;
    double total = 0;
    for (const ESPACIO* e : plantas[i]->espacios) {
      std::string lista;
      for (const CERRAMIENTO* c : e->cerramientos) {
        if (c->tipo != TIPO_MURO_TERRENO || !c->poligono) continue;
        puntos.clear();
        PuntosDePolilinea(c->poligono, puntos);
        // The area is taken in space, from the wall polygon's own plane, not from its plan.
        const double area = AreaEnEspacio(puntos);
        total += area;
        ++muros;
        lista += std::string(lista.empty() ? "" : ", ") + HandleDe(*modelo, c->poligono) + " (" +
                 plataforma::FormateaReal2(area) + " m2)";
      }
      if (!lista.empty())
        porEspacio.push_back("  ESPACIO " + plataforma::NombreVisible(e->nombre) + ": " + lista);
    }
    if (!muros) continue;
    // The storey's line, then a line per space: one space's walls make a line of bounded
    // length, the storey's might not.
    const PLANTA* p = plantas[i];
    // The count is passed along with the storey's line.
    ejecucion.InformaLinea(
        INCIDENCIA::MURO_CONTRA_TERRENO_POR_COTA,
        "AVISO: " + Planta(plantas, i) + ": " + std::to_string(muros) +
            (muros == 1 ? " MURO SIN VENTANAS SE ESCRIBE" : " MUROS SIN VENTANAS SE ESCRIBEN") +
            " CONTRA EL TERRENO POR SU COTA (DE " + plataforma::FormateaReal3(p->cota) + " m A " +
            plataforma::FormateaReal3(p->cota + p->altura) + " m), " + plataforma::FormateaReal2(total) +
            " m2: LA REGLA SOLO CONOCE LAS COTAS, NO EL TERRENO; UN MURO AL AIRE SE PASA A "
            "Muro_Exterior EN VORLANT",
        muros);
    for (const std::string& linea : porEspacio) ejecucion.Mensaje(linea);
  }
}

void InformaSueloSobreElAire(EJECUCION& ejecucion, const std::vector<PLANTA*>& plantas) {
  // plantas[0] is taken as the lowest storey. The check as !(cota > 0) also skips a level that is
  // not a number.
  if (plantas.empty() || !(plantas[0]->cota > 0.0)) return;
  double suelo = 0;
  int espacios = 0;
  for (const ESPACIO* e : plantas[0]->espacios) {
    bool alAire = false;
    for (const FORJADO* f : e->forjados)
      if (f->tipo == TIPO_SUELO_EXTERIOR && f->poligono) {
        // The floor area is summed as an absolute value, so the total does not depend on the sign
        // AreaPolilinea returns.
        suelo += std::fabs(AreaPolilinea(f->poligono));
        alAire = true;
      }
    // A space counts once, however many exterior floor pieces it has.
    espacios += alAire ? 1 : 0;
  }
  if (!espacios) return;
  ejecucion.Mensaje(
      "AVISO: LA " + Planta(plantas, 0) + ", LA MAS BAJA, ESTA SOBRE EL NIVEL 0: EL SUELO DE SUS " +
      std::to_string(espacios) + (espacios == 1 ? " ESPACIO, " : " ESPACIOS, ") +
      plataforma::FormateaReal2(suelo) +
      " m2, SE ESCRIBE SOBRE EL AIRE EXTERIOR (Suelo_Exterior): LA REGLA SOLO CONOCE LAS COTAS. "
      "UNA PLANTA BAJA ELEVADA SOBRE EL TERRENO SE DIBUJA A COTA 0 (O SU SUELO SE PASA A "
      "Suelo_Terreno EN VORLANT); UN FORJADO SANITARIO VENTILADO QUEDA SOBRE EL AIRE EXTERIOR, "
      "CON LA COMPOSICION DE ESE FORJADO");
}

void InformaPlantasPartidas(EJECUCION& ejecucion, dxfModel* modelo, const std::vector<PLANTA*>& plantas,
                            const std::set<const ESPACIO*>& ventanasRecortadas, bool unidos) {
  const size_t n = plantas.size();
  // The outlines of every storey, with their boxes, made once.
  std::vector<std::vector<std::pair<CONTORNO, CAJA_XY>>> contornos(n);
  for (size_t j = 0; j < n; ++j)
    for (const ESPACIO* e : plantas[j]->espacios) {
      CONTORNO c = ContornoDe(e->contorno);
      CAJA_XY caja(c);
      contornos[j].emplace_back(std::move(c), caja);
    }
  const std::string consejo =
      ": SI ES UNA PLANTA PARTIDA, DIBUJE EL ESPACIO CON SU NOMBRE EN CADA PLANO QUE CRUZA SU ALTURA";
  // The top storey has no next plane to compare with, so it is never checked.
  for (size_t i = 0; i + 1 < n; ++i) {
    const PLANTA* p = plantas[i];
    const double techo = p->cota + p->altura;
    const std::string alto = "MIDE " + plataforma::FormateaReal3(p->altura) +
                             " m DE ALTO, HASTA EL PLANO SIGUIENTE (COTA " +
                             plataforma::FormateaReal3(techo) + ")";
    for (size_t k = 0; k < p->espacios.size(); ++k) {
      const ESPACIO* e = p->espacios[k];
      // The first space of a higher storey over one of its exterior roof pieces.
      const ESPACIO* encima = nullptr;
      size_t plantaEncima = 0;
      for (const FORJADO* f : e->forjados) {
        // Once a space above is found, the remaining roof pieces are skipped.
        if (f->tipo != TIPO_TECHO_EXTERIOR || !f->poligono || encima) continue;
        const CONTORNO pieza = ContornoDe(f->poligono);
        const CAJA_XY caja(pieza);
        // The search starts two storeys up: such a space leaves exterior air above this one's
        // roof. For example, a roof at 3 m under a space at level 6 m gives a 3 m gap.
        for (size_t j = i + 2; j < n && !encima; ++j)
          for (size_t l = 0; l < contornos[j].size() && !encima; ++l)
            if (caja.Solapa(contornos[j][l].second) && ComparteArea(pieza, contornos[j][l].first))
              encima = plantas[j]->espacios[l], plantaEncima = j;
      }
      // Windows cut at the top of a storey lower than the one above it.
      const bool recortadas = ventanasRecortadas.count(e) > 0 && p->altura < plantas[i + 1]->altura - 1e-3;
      bool dobleAltura = false;
      // A double-height space is one with an interior ceiling that is linked back to itself when
      // spaces are joined, or inactive otherwise. Cut windows in such a space alone do not raise
      // the warning.
      if (recortadas && !encima)
        for (const FORJADO* f : e->forjados)
          dobleAltura = dobleAltura || (f->tipo == TIPO_TECHO_INTERIOR &&
                                        (unidos ? f->espacioVecino == e->nombre : !f->activo));
      if (!encima && (!recortadas || dobleAltura)) continue;
      std::string motivo =
          "EL ESPACIO " + plataforma::NombreVisible(e->nombre) + " DE LA " + Planta(plantas, i) + " " + alto;
      // The air gap runs from this storey's top to the level of the storey above.
      if (encima)
        motivo += " Y SU TECHO QUEDA AL EXTERIOR BAJO EL ESPACIO " +
                  plataforma::NombreVisible(encima->nombre) + " DE LA " + Planta(plantas, plantaEncima) +
                  ", CON " + plataforma::FormateaReal3(plantas[plantaEncima]->cota - techo) +
                  " m DE AIRE EXTERIOR ENTRE ELLOS";
      if (recortadas)
        motivo +=
            encima ? ", Y SUS VENTANAS SE RECORTAN A ESA ALTURA" : ": SUS VENTANAS SE RECORTAN A ESA ALTURA";
      ejecucion.Informa(INCIDENCIA::PLANTA_PARTIDA, modelo, e->contorno, motivo + consejo);
    }
  }
}

namespace {

// An exterior wall seen from above: its foot, the direction along it and the one out of
// its space (its space's outline runs counter-clockwise).
struct PIE_MURO {
  // a is the wall's start and u the unit vector along it. n = (u.y, -u.x) is u turned clockwise,
  // which points outward for a counter-clockwise outline. largo is the wall's length.
  const ESPACIO* espacio;
  PUNTO3 a, u, n;
  double largo;
};

}  // namespace

void InformaMurosFrenteAEspacios(EJECUCION& ejecucion, const std::vector<PLANTA*>& plantas) {
  // Two walls face each other when they run opposite ways (within 5 degrees), the other
  // lies outside this one at the same distance from it along their common stretch, and
  // that stretch is 0.1 m long or more.
  constexpr double PARALELOS = 0.996, TRAMO_MINIMO = 0.1, SEPARADOS = 2e-3;
  struct FRENTE {
    double area = 0;
    std::map<std::string, double> vecinos;  // the space faced -> the narrowest gap
  };
  std::vector<std::string> lineas;
  double total = 0;
  for (size_t i = 0; i < plantas.size(); ++i) {
    const PLANTA* p = plantas[i];
    std::vector<PIE_MURO> pies;
    std::vector<CAJA> cajas;
    for (const ESPACIO* e : p->espacios)
      for (const CERRAMIENTO* c : e->cerramientos) {
        // A wall is taken as the segment between its line's first two points, laid flat at z = 0.
        if (c->tipo != TIPO_MURO_EXTERIOR || !c->linea) continue;
        const dxfVec3f& q0 = c->linea->getCoords(0);
        const dxfVec3f& q1 = c->linea->getCoords(1);
        const PUNTO3 a{q0.x, q0.y, 0}, b{q1.x, q1.y, 0};
        const double largo = Longitud(b - a);
        // Walls shorter than the minimum stretch could never give one, so they are dropped. The
        // negated test also drops a length that is not a number.
        if (!(largo > TRAMO_MINIMO)) continue;
        const PUNTO3 u = (1.0 / largo) * (b - a);
        pies.push_back({e, a, u, {u.y, -u.x, 0}, largo});
        CAJA caja;
        caja.x0 = std::min(a.x, b.x), caja.x1 = std::max(a.x, b.x);
        caja.y0 = std::min(a.y, b.y), caja.y1 = std::max(a.y, b.y);
        // The box is widened by the largest gap, so the index finds walls within that distance.
        // Index k of cajas is always index k of pies.
        cajas.push_back(caja.AmpliadaXY(HUECO_MENOR_QUE_UN_ESPACIO));
      }
    if (pies.size() < 2) continue;
    const INDICE_ESPACIAL indice(cajas);
    std::map<const ESPACIO*, FRENTE> frentes;
    std::vector<int> cerca;
    for (size_t k = 0; k < pies.size(); ++k) {
      const PIE_MURO& w = pies[k];
      indice.Busca(cajas[k], cerca);
      double tramo = 0;
      std::map<std::string, double> vecinos;
      for (int j : cerca) {
        const PIE_MURO& v = pies[static_cast<size_t>(j)];
        // The search also returns the wall itself and walls of the same space; these are skipped,
        // as are walls that are not opposite within 5 degrees (dot product above -0.996).
        if (v.espacio == w.espacio || Escalar(v.u, w.u) > -PARALELOS) continue;
        const PUNTO3 vb = v.a + v.largo * v.u;
        // d0 and d1 are how far v's ends lie outside w along w's outward normal. Both ends must be
        // past 2 mm and within the gap.
        const double d0 = Escalar(v.a - w.a, w.n), d1 = Escalar(vb - w.a, w.n);
        const double d = std::max(d0, d1);
        if (!(std::min(d0, d1) > SEPARADOS) || !(d < HUECO_MENOR_QUE_UN_ESPACIO)) continue;
        const double t0 = Escalar(v.a - w.a, w.u), t1 = Escalar(vb - w.a, w.u);
        // The overlap of v's projection on w, clipped to w. For example, with w from (0,0) to
        // (4,0) and v from (3,-0.2) to (1,-0.2): d = 0.2, t0 = 3, t1 = 1 and the overlap is
        // min(4,3) - max(0,1) = 2.
        const double comun = std::min(w.largo, std::max(t0, t1)) - std::max(0.0, std::min(t0, t1));
        if (!(comun >= TRAMO_MINIMO)) continue;
        tramo += comun;
        // emplace keeps an existing entry, and the min then keeps the narrowest gap to each
        // neighbour space.
        double& minimo = vecinos.emplace(v.espacio->nombre, d).first->second;
        minimo = std::min(minimo, d);
      }
      if (vecinos.empty()) continue;
      // The stretch of this wall across the gap, as high as its storey.
      FRENTE& f = frentes[w.espacio];
      // The summed stretches of several facing walls may exceed the wall, so they are capped at
      // its length and multiplied by the storey height.
      f.area += std::min(tramo, w.largo) * p->altura;
      for (const auto& [nombre, d] : vecinos) {
        double& minimo = f.vecinos.emplace(nombre, d).first->second;
        minimo = std::min(minimo, d);
      }
    }
    // The lines follow the storey's space order, and storeys follow in order.
    for (const ESPACIO* e : p->espacios) {
      const auto it = frentes.find(e);
      if (it == frentes.end()) continue;
      std::string frente;
      for (const auto& [nombre, d] : it->second.vecinos)
        frente += (frente.empty() ? "" : ", ") + plataforma::NombreVisible(nombre) + " (A " +
                  plataforma::FormateaReal3(d) + " m)";
      total += it->second.area;
      lineas.push_back("  " + Planta(plantas, i) + ", ESPACIO " + plataforma::NombreVisible(e->nombre) +
                       ": " + plataforma::FormateaReal2(it->second.area) + " m2 FRENTE A " + frente);
    }
  }
  if (lineas.empty()) return;
  const int n = static_cast<int>(lineas.size());
  // One heading with the count of listed spaces and the total area, then a line per space.
  ejecucion.InformaLinea(
      INCIDENCIA::MURO_FRENTE_A_ESPACIO,
      "AVISO: " + std::to_string(n) + (n == 1 ? " ESPACIO TIENE" : " ESPACIOS TIENEN") +
          " MUROS EXTERIORES FRENTE A OTRO ESPACIO DE SU PLANTA, A MENOS DE " +
          plataforma::FormateaReal3(HUECO_MENOR_QUE_UN_ESPACIO) + " m: ESOS " +
          plataforma::FormateaReal2(total) +
          " m2 SE ESCRIBEN COMO FACHADA, AL SOL Y AL VIENTO (UN LADO QUE NO COMPARTE OTRO ESPACIO ES "
          "EXTERIOR); SI ENTRE ELLOS HAY UN MURO GRUESO, DIBUJE LOS CONTORNOS HASTA SU EJE",
      n);
  for (const std::string& linea : lineas) ejecucion.Mensaje(linea);
}
