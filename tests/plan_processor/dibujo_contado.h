// Every room outline and window line a plan holds is built or named: the check the
// end-to-end runs make of what Trazor said (its console) against the plans and the
// project it wrote.
//
//  - a room outline (LWPOLYLINE on "LIDER") makes a space or is named by its plan handle
//    in a warning (a named one may make a space too: an open outline closed): the
//    outlines not named are no more than the spaces, and those set apart on
//    "ERROR_LIDER" no more than the named ones;
//  - a window line (LINE on a "V_LIDER" layer) is named, or the windows of its storey
//    cover it, end to end, within 2 mm;
//  - every window stands where a window line was drawn: its foot is covered by the lines
//    of its storey within 2 mm (a line drawn off its wall is moved onto the wall, by
//    less than 0.1 m).
#pragma once

#include "ayuda_modelos.h"
#include "colectores.h"
#include "geometria.h"

#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PROYECTO.h"

#include "dxf/entities/dxfLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

namespace dibujo_contado {

struct SEGMENTO {
  double x0, y0, x1, y1;
  double largo() const { return std::hypot(x1 - x0, y1 - y0); }
};

// How much of `s` the segments cover: each one that runs along it (within 0.1 m of its
// line, at under 6 degrees) counts for the stretch it spans.
inline double Cubierto(const SEGMENTO& s, const std::vector<SEGMENTO>& otros) {
  const double l = s.largo();
  if (l == 0) return 0;
  const double ux = (s.x1 - s.x0) / l, uy = (s.y1 - s.y0) / l;
  std::vector<std::pair<double, double>> tramos;
  for (const SEGMENTO& o : otros) {
    const double lo = o.largo();
    if (lo == 0 || std::fabs(((o.x1 - o.x0) * uy - (o.y1 - o.y0) * ux) / lo) > 0.1) continue;
    auto aparte = [&](double x, double y) { return std::fabs((x - s.x0) * uy - (y - s.y0) * ux); };
    if (aparte(o.x0, o.y0) > 0.1 || aparte(o.x1, o.y1) > 0.1) continue;
    double a = (o.x0 - s.x0) * ux + (o.y0 - s.y0) * uy, b = (o.x1 - s.x0) * ux + (o.y1 - s.y0) * uy;
    if (a > b) std::swap(a, b);
    a = std::max(a, 0.0), b = std::min(b, l);
    if (b > a) tramos.push_back({a, b});
  }
  std::sort(tramos.begin(), tramos.end());
  double total = 0, hasta = 0;
  for (const auto& [a, b] : tramos) {
    if (b <= hasta) continue;
    total += b - std::max(a, hasta);
    hasta = b;
  }
  return total;
}

// Whether a warning of the console names the entity of that plan, layer, kind and handle.
inline bool Nombrada(const std::string& salida, const std::string& plano, const std::string& capa,
                     const std::string& tipo, const std::string& handle) {
  const std::string dePlano = "AVISO: PLANO \"" + plano + "\", CAPA \"" + capa + "\"";
  std::istringstream lineas(salida);
  for (std::string l; std::getline(lineas, l);) {
    if (l.rfind(dePlano + ", " + tipo + " " + handle + " EN (", 0) == 0) return true;
    if (l.rfind("AVISO: EL CONTORNO " + handle + " DEL PLANO " + plano + " ", 0) == 0) return true;
    if (l.rfind(dePlano + ": ", 0) == 0 && (l.find("(" + handle + " EN (") != std::string::npos ||
                                            l.find(", " + handle + " EN (") != std::string::npos))
      return true;
  }
  return false;
}

// The feet of the windows of the project whose foot lies between `cota` and `techo`.
inline std::vector<SEGMENTO> PiesDeVentanas(XML_PROYECTO& p, double cota, double techo) {
  std::vector<SEGMENTO> pies;
  for (XML_BASE* o : p.objetos) {
    auto* h = dynamic_cast<XML_HUECO*>(o);
    if (!h || !h->poligono || h->poligono->vertices.size() < 2) continue;
    std::vector<std::tuple<double, double, double>> v;
    for (const auto& q : h->poligono->vertices) v.emplace_back(q->z, q->x, q->y);
    std::sort(v.begin(), v.end());
    const double z = std::get<0>(v[0]);
    if (z < cota - 1e-3 || z >= techo - 1e-3) continue;
    pies.push_back({std::get<1>(v[0]), std::get<2>(v[0]), std::get<1>(v[1]), std::get<2>(v[1])});
  }
  return pies;
}

// `planos`: each storey's plan file and the name the control file gives it; `cotas` and
// `techos`: where each storey's windows stand.
inline void CompruebaDibujoContado(const std::vector<std::pair<std::string, std::string>>& planos,
                                   const std::vector<double>& cotas, const std::vector<double>& techos,
                                   const std::string& salida, XML_PROYECTO& proyecto, int espacios,
                                   int apartadas) {
  int noNombradas = 0, nombradas = 0;
  for (size_t i = 0; i < planos.size(); ++i) {
    const auto& [ruta, nombre] = planos[i];
    SCOPED_TRACE("plan " + nombre);
    auto plano = LeeDxf(ruta);
    ASSERT_TRUE(plano) << ruta;
    for (dxfEntity* e : Entidades(plano.get())) {
      const std::string capa = e->getLayerName() ? e->getLayerName() : "";
      const char* h = plano->handleOfElement(e);
      const std::string handle = h ? h : "";
      if (e->isOfType(dxfLWPolylineType) && capa.find("LIDER") != std::string::npos &&
          capa.find("V_LIDER") == std::string::npos && capa.find("TEXTO_LIDER") == std::string::npos &&
          capa.find("COND") == std::string::npos) {
        ++(Nombrada(salida, nombre, capa, "LWPOLYLINE", handle) ? nombradas : noNombradas);
        continue;
      }
      if (!e->isOfType(dxfLineType) || capa.find("V_LIDER") == std::string::npos) continue;
      auto* l = static_cast<dxfLine*>(e);
      const dxfVec3f &a = l->getCoords(0), &b = l->getCoords(1);
      const SEGMENTO s{a.x, a.y, b.x, b.y};
      if (Nombrada(salida, nombre, capa, "LINE", handle)) continue;
      const double cubierto = Cubierto(s, PiesDeVentanas(proyecto, cotas[i], techos[i]));
      EXPECT_NEAR(cubierto, s.largo(), 2e-3)
          << "window line " << handle << " (" << a.x << ", " << a.y << ")-(" << b.x << ", " << b.y
          << ") is neither built as drawn nor named";
    }
    // Every window of the storey stands on drawn lines.
    std::vector<SEGMENTO> lineas;
    for (dxfEntity* e : Entidades(plano.get()))
      if (e->isOfType(dxfLineType) && e->getLayerName() && std::strstr(e->getLayerName(), "V_LIDER")) {
        auto* l = static_cast<dxfLine*>(e);
        lineas.push_back({l->getCoords(0).x, l->getCoords(0).y, l->getCoords(1).x, l->getCoords(1).y});
      }
    for (const SEGMENTO& v : PiesDeVentanas(proyecto, cotas[i], techos[i]))
      EXPECT_NEAR(Cubierto(v, lineas), v.largo(), 2e-3)
          << "a window at (" << v.x0 << ", " << v.y0 << ")-(" << v.x1 << ", " << v.y1
          << ") where no line was drawn";
  }
  EXPECT_LE(noNombradas, espacios) << "room outlines neither built nor named";
  EXPECT_LE(apartadas, nombradas) << "room outlines set apart without a word";
}

}  // namespace dibujo_contado
