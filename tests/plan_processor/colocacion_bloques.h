// What an outside reader of the block files (the LIDER ".cte" and the unified tool's
// ".ctehexml") relies on, checked on the file as written: every POLYGON, NEXT-TO and
// CONSTRUCTION names a block of the file; every slab polygon runs counter-clockwise in its
// own axes; every slab placed by its polygon lands over its own space; every window placed
// in a wall on an edge of its space stays inside that wall.
//
// A surface placed by X, Y, Z, AZIMUTH and TILT has its polygon in its own axes: x runs
// along the surface as one sees it from outside (east for a surface facing south, azimuth
// 180), y up the surface when it stands (tilt 90), to the north for a roof facing up
// (azimuth 180, tilt 0) and to the south for a floor facing down (azimuth 180, tilt 180),
// as the unified tool's own files place their floors.
#pragma once

#include "../hulc_exchange/lector_bloques.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace colocacion {

using lector::Punto;

struct VENTANA {
  double x, y, alto, ancho;
};

// The world directions of a surface's own x and y axes.
inline void Ejes(double azimut, double inclinacion, Punto& ex, Punto& ey) {
  const double a = azimut * M_PI / 180, t = inclinacion * M_PI / 180;
  ex = {-std::cos(a), std::sin(a), 0};
  ey = {-std::cos(t) * std::sin(a), -std::cos(t) * std::cos(a), std::sin(t)};
}

inline double AreaFirmada(const std::vector<Punto>& p) {
  double s = 0;
  for (size_t i = 0; i < p.size(); ++i)
    s += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return s / 2;
}

// Inside the outline, or on it within `tol`.
inline bool DentroOSobre(const std::vector<Punto>& c, double x, double y, double tol) {
  bool dentro = false;
  for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
    const Punto &a = c[i], &b = c[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) dentro = !dentro;
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    if (std::hypot(a.x + t * dx - x, a.y + t * dy - y) <= tol) return true;
  }
  return dentro;
}

// The parts of a LIDER ".cte" the writer makes: the polygon section (after its marker's
// two lines, up to the next "$") and the building (after its marker, up to the next
// section). The rest is the template's.
inline std::string SeccionesGeneradas(const std::string& cte) {
  std::string r;
  const size_t p = cte.find("$             POLIGONOS");
  if (p != std::string::npos) {
    size_t a = p;
    for (int k = 0; k < 3 && a != std::string::npos; ++k) a = cte.find('\n', a) + 1;
    const size_t b = cte.find("\n$", a - 1);
    r += cte.substr(a, b == std::string::npos ? std::string::npos : b + 1 - a);
  }
  const size_t e = cte.find("..\xFF");
  if (e != std::string::npos) {
    const size_t a = cte.find('\n', e) + 1;
    const size_t b = cte.find("\n$ -----------------------------------", a - 1);
    r += cte.substr(a, b == std::string::npos ? std::string::npos : b + 1 - a);
  }
  return r;
}

// Checks the blocks of a file (`que` names it in the messages) and gives its windows in
// file order. `sobreSuEspacio` off leaves out the placement of slabs (a space joined from
// several outlines is written with its first outline only).
inline std::vector<VENTANA> CompruebaBloques(const std::string& texto, const std::string& que,
                                             bool sobreSuEspacio) {
  SCOPED_TRACE(que);
  std::string error;
  const std::vector<lector::Bloque> bloques = lector::LeeBloques(texto, error);
  EXPECT_EQ(error, "");
  std::map<std::string, std::vector<Punto>> poligonos;
  std::set<std::string> nombres, espacios;
  for (const lector::Bloque& b : bloques) {
    nombres.insert(b.nombre);
    if (b.clase == "POLYGON") poligonos[b.nombre] = lector::Vertices(b);
    if (b.clase == "SPACE") espacios.insert(b.nombre);
  }
  std::vector<VENTANA> ventanas;
  double cota = 0, alturaPlanta = NAN, alturaEspacio = NAN;
  std::vector<Punto> contorno;
  std::string espacio;
  int colocados = 0;
  // The wall a window stands in, when placed on an edge of its space: its length and height.
  double largoMuro = NAN, altoMuro = NAN;
  for (const lector::Bloque& b : bloques) {
    const std::string poligono = lector::Nombre(b, "POLYGON");
    if (lector::EsCerramiento(b.clase)) {
      largoMuro = altoMuro = NAN;
      const std::string situacion = lector::Nombre(b, "LOCATION");
      if (situacion.rfind("SPACE-V", 0) == 0 && !contorno.empty()) {
        const size_t k = std::stoul(situacion.substr(7));
        if (k >= 1 && k <= contorno.size()) {
          const Punto &a = contorno[k - 1], &c = contorno[k % contorno.size()];
          largoMuro = std::hypot(c.x - a.x, c.y - a.y);
          altoMuro = alturaEspacio;
        }
      }
    }
    if (b.valor("POLYGON")) {
      EXPECT_TRUE(poligonos.count(poligono)) << b.nombre << " names polygon " << poligono;
    }
    if (b.valor("NEXT-TO")) {
      EXPECT_TRUE(espacios.count(lector::Nombre(b, "NEXT-TO")))
          << b.nombre << " is next to " << lector::Nombre(b, "NEXT-TO") << ", no space of the file";
    }
    if (b.valor("CONSTRUCTION")) {
      EXPECT_TRUE(nombres.count(lector::Nombre(b, "CONSTRUCTION")))
          << b.nombre << " is built of " << lector::Nombre(b, "CONSTRUCTION") << ", not defined";
    }
    if (b.clase == "FLOOR") {
      cota = std::isnan(lector::Valor(b, "Z")) ? 0.0 : lector::Valor(b, "Z");
      alturaPlanta = lector::Valor(b, "SPACE-HEIGHT");
    } else if (b.clase == "SPACE") {
      espacio = b.nombre;
      contorno = poligonos.count(poligono) ? poligonos[poligono] : std::vector<Punto>{};
      alturaEspacio = std::isnan(lector::Valor(b, "HEIGHT")) ? alturaPlanta : lector::Valor(b, "HEIGHT");
    } else if (b.clase == "WINDOW") {
      const VENTANA v{lector::Valor(b, "X"), lector::Valor(b, "Y"), lector::Valor(b, "HEIGHT"),
                      lector::Valor(b, "WIDTH")};
      ventanas.push_back(v);
      EXPECT_GE(v.y, -1e-3) << b.nombre << " below its storey's floor";
      // Inside the wall it stands in: neither past its top nor past its end.
      // (A space joined from several outlines places its walls on its first outline's
      // edges: their lengths are not those edges'.)
      if (!std::isnan(altoMuro)) {
        EXPECT_LE(v.y + v.alto, altoMuro + 1e-3) << b.nombre << " runs above its wall";
        if (sobreSuEspacio) {
          EXPECT_LE(v.x + v.ancho, largoMuro + 1e-3) << b.nombre << " runs past its wall's end";
        }
      }
    } else if ((b.clase == "EXTERIOR-WALL" || b.clase == "INTERIOR-WALL") && b.valor("TILT") &&
               poligonos.count(poligono)) {
      const double tilt = lector::Valor(b, "TILT");
      if (std::fabs(tilt) > 1e-9 && std::fabs(tilt - 180) > 1e-9) continue;
      const std::vector<Punto>& local = poligonos[poligono];
      EXPECT_GT(AreaFirmada(local), 0) << b.nombre << ": polygon " << poligono << " runs clockwise";
      if (!sobreSuEspacio || contorno.size() < 3) continue;
      Punto ex, ey;
      Ejes(lector::Valor(b, "AZIMUTH"), tilt, ex, ey);
      const double x0 = lector::Valor(b, "X"), y0 = lector::Valor(b, "Y");
      for (const Punto& q : local) {
        const double x = x0 + q.x * ex.x + q.y * ey.x, y = y0 + q.x * ex.y + q.y * ey.y;
        EXPECT_TRUE(DentroOSobre(contorno, x, y, 2e-3))
            << b.nombre << " of " << espacio << " at storey level " << cota << ": (" << x << ", " << y
            << ") lies outside its space";
      }
      ++colocados;
    }
  }
  EXPECT_FALSE(espacios.empty());
  (void)colocados;
  return ventanas;
}

}  // namespace colocacion
