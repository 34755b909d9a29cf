// The polygon kit: areas, normals, OCS, reversal, rectangles, brackets, clean-ups and
// the boolean operations on polygons.
#include "geometria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

POLIGONO Plano(std::vector<double> x, std::vector<double> y, double elevacion = 0) {
  POLIGONO p;
  p.x = std::move(x);
  p.y = std::move(y);
  p.elevacion = elevacion;
  return p;
}

POLIGONO Rectangulo(double x0, double y0, double x1, double y1, double z = 0) {
  return Plano({x0, x1, x1, x0}, {y0, y0, y1, y1}, z);
}

void EsperaPunto(const PUNTO3& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

std::vector<PUNTO3> Mundo(const POLIGONO& p) {
  std::vector<PUNTO3> w;
  PuntosDePolilinea(p, w);
  return w;
}

TEST(Geometria, AreasYPerimetros) {
  POLIGONO cuadrado = Rectangulo(0, 0, 1, 1);
  EXPECT_EQ(AreaPolilinea(cuadrado), 1.0);
  EXPECT_EQ(PerimetroPolilinea(cuadrado), 4.0);
  EXPECT_EQ(AreaPolilinea(Plano({0, 0, 1, 1}, {0, 1, 1, 0})), -1.0);
  POLIGONO dos = Plano({0, 3}, {0, 4});
  EXPECT_EQ(AreaPolilinea(dos), 0.0);
  EXPECT_EQ(PerimetroPolilinea(dos), 10.0);
  EXPECT_EQ(PerimetroPolilinea(Plano({5}, {5})), 0.0);
  // Far from the origin the millimetres survive: doubles throughout.
  POLIGONO lejos = Rectangulo(512345.001, 4212345.002, 512355.001, 4212349.002);
  EXPECT_NEAR(AreaPolilinea(lejos), 40.0, 1e-6);
}

TEST(Geometria, NormalYInformeDeVerticesRepetidos) {
  std::vector<PUNTO3> ccw{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  EsperaPunto(NormalPoligono(ccw), 0, 0, 1);
  std::reverse(ccw.begin(), ccw.end());
  EsperaPunto(NormalPoligono(ccw), 0, 0, -1);

  // The kit prints nothing: it notes the points, and their text is the caller's to say.
  HALLAZGOS hallazgos;
  testing::internal::CaptureStdout();
  PUNTO3 cero = NormalPoligono({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, &hallazgos);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EsperaPunto(cero, 0, 0, 0);
  EXPECT_EQ(hallazgos.Texto(),
            "EXISTEN VERTICES REPETIDOS\nX_0: 0\nY_0: 0\nZ_0: 0\n\nX_1: 1\nY_1: 1\nZ_1: 1\n\n"
            "X_2: 2\nY_2: 2\nZ_2: 2\n\n");
  // Through the kit's callers, after the first, in the order met: the rectangle over an
  // edge of length 0.
  POLIGONO r;
  EXPECT_FALSE(RectanguloVertical({1.5, 2, 0}, {1.5, 2, 0}, {0, 0, 1}, 0.0, 2.0, r, &hallazgos));
  ASSERT_EQ(hallazgos.sinPlano.size(), 2u);
  EXPECT_EQ(hallazgos.Texto().substr(93),
            "EXISTEN VERTICES REPETIDOS\nX_0: 1.5\nY_0: 2\nZ_0: 0\n\nX_1: 1.5\nY_1: 2\nZ_1: 0\n\n"
            "X_2: 1.5\nY_2: 2\nZ_2: 2\n\nX_3: 1.5\nY_3: 2\nZ_3: 2\n\n");
}

TEST(Geometria, PoligonoDePuntosYSistemaDeObjeto) {
  // A clockwise square at z = 3 faces down: OCS x is minus world x, elevation -3.
  std::vector<PUNTO3> cw{{0, 0, 3}, {0, 2, 3}, {5, 2, 3}, {5, 0, 3}};
  POLIGONO p;
  ASSERT_TRUE(PolilineaDePuntos(cw, p));
  EsperaPunto(p.extrusion, 0, 0, -1);
  EXPECT_NEAR(p.elevacion, -3, 1e-12);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(p.x[i], -cw[i].x, 1e-12);
  EXPECT_NEAR(AreaPolilinea(p), 10.0, 1e-12);
  auto w = Mundo(p);
  for (int i = 0; i < 4; ++i) EsperaPunto(w[i], cw[i].x, cw[i].y, cw[i].z);

  // A tilted plane (arbitrary axis with |N.x| >= 1/64) keeps its world points too.
  std::vector<PUNTO3> inclinado{{0, 0, 0}, {4, 0, 4}, {4, 3, 4}, {0, 3, 0}};
  ASSERT_TRUE(PolilineaDePuntos(inclinado, p));
  EXPECT_GT(AreaPolilinea(p), 0);
  w = Mundo(p);
  for (int i = 0; i < 4; ++i) EsperaPunto(w[i], inclinado[i].x, inclinado[i].y, inclinado[i].z);

  testing::internal::CaptureStdout();
  POLIGONO intacto = Rectangulo(0, 0, 1, 1);
  EXPECT_FALSE(PolilineaDePuntos({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, intacto));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(intacto.numVertices(), 4);
}

TEST(Geometria, InversionConservaLosPuntosYGiraLaCara) {
  // Drawn clockwise with extrusion (0, 0, 1): becomes counter-clockwise, still facing up.
  POLIGONO cw = Plano({0, 0, 4, 4}, {0, 3, 3, 0}, 2.5);
  ASSERT_TRUE(InviertePolilinea(cw));
  EsperaPunto(cw.extrusion, 0, 0, 1);
  EXPECT_NEAR(cw.elevacion, 2.5, 1e-12);
  EXPECT_NEAR(AreaPolilinea(cw), 12, 1e-12);
  EsperaPunto(Mundo(cw)[0], 4, 0, 2.5);

  // Counter-clockwise: faces down afterwards; twice restores order and facing.
  POLIGONO original = Rectangulo(1, 1, 3, 2, 6);
  POLIGONO p = original;
  ASSERT_TRUE(InviertePolilinea(p));
  EsperaPunto(p.extrusion, 0, 0, -1);
  EXPECT_NEAR(p.elevacion, -6, 1e-12);
  EXPECT_NEAR(p.x[0], -1, 1e-12);  // first vertex is now (1, 2)
  EXPECT_GT(AreaPolilinea(p), 0);
  ASSERT_TRUE(InviertePolilinea(p));
  EsperaPunto(p.extrusion, 0, 0, 1);
  EXPECT_NEAR(p.elevacion, 6, 1e-12);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(p.x[i], original.x[i], 1e-12);
    EXPECT_NEAR(p.y[i], original.y[i], 1e-12);
  }
}

TEST(Geometria, RectanguloVertical) {
  POLIGONO r;
  ASSERT_TRUE(RectanguloVertical({0, 0, 3}, {4, 0, 3}, {0, 0, 1}, 0, 2.5, r));
  EsperaPunto(r.extrusion, 0, -1, 0);
  auto w = Mundo(r);
  ASSERT_EQ(w.size(), 4u);
  EsperaPunto(w[0], 0, 0, 3);
  EsperaPunto(w[1], 4, 0, 3);
  EsperaPunto(w[2], 4, 0, 5.5);
  EsperaPunto(w[3], 0, 0, 5.5);
  ASSERT_TRUE(RectanguloVertical({0, 0, 0}, {4, 0, 0}, {0, 0, 1}, 1.0, 1.2, r));
  EsperaPunto(Mundo(r)[0], 0, 0, 1.0);

  // Zero height or a zero-length edge: no rectangle, and the program goes on.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(RectanguloVertical({0, 0, 0}, {4, 0, 0}, {0, 0, 1}, 1.0, 0.0, r));
  EXPECT_FALSE(RectanguloVertical({1, 1, 0}, {1, 1, 0}, {0, 0, 1}, 0.0, 2.0, r));
  testing::internal::GetCapturedStdout();
}

TEST(Geometria, LeeCorchetes) {
  const struct {
    const char* texto;
    double a, b;
  } casos[] = {
      {"V_LIDER[0.9][2.1]", 0.9, 2.1},
      {"V_LIDER[0.8][1.5]", 0.8, 1.5},
      {"V_LIDER[0.9]", 0.9, -1},
      {"V_LIDER", -1, -1},
      {"[1][2]", -1, 2},
      {"V_LIDER[x][ 1.25m]", 0, 1.25},
  };
  for (const auto& c : casos) {
    double a = -1, b = -1;
    LeeCorchetes(c.texto, a, b);
    EXPECT_EQ(a, c.a) << c.texto;
    EXPECT_EQ(b, c.b) << c.texto;
  }
}

TEST(Geometria, LimpiezaDeVertices) {
  // An extra vertex 0.05 before a corner is dropped, the corner kept.
  POLIGONO p = Plano({0, 9.95, 10, 10, 0}, {0, 0, 0, 10, 10});
  EXPECT_TRUE(EliminaVerticesCercanos(p));
  EXPECT_EQ(p.x, (std::vector<double>{0, 10, 10, 0}));
  EXPECT_EQ(p.y, (std::vector<double>{0, 0, 10, 10}));
  EXPECT_FALSE(EliminaVerticesCercanos(p));
  // In a run of close vertices all but the last go, the last compared with the first.
  POLIGONO q = Plano({0, 0.05, 0.1, 0.12, 5, 5}, {0, 0, 0, 0, 0, 5});
  EliminaVerticesCercanos(q);
  EXPECT_EQ(q.x, (std::vector<double>{0.12, 5, 5}));

  // First and last coincide: the last moves 0.01 in x; three coincide: 0, 0.01, 0.02.
  POLIGONO r = Plano({0, 4, 4, 0}, {0, 0, 4, 0});
  EXPECT_TRUE(LimpiaVertices(r));
  EXPECT_EQ(r.x[3], 0.01);
  POLIGONO s = Plano({1, 1, 1, 5}, {1, 1, 1, 5});
  LimpiaVertices(s);
  EXPECT_EQ(s.x[1], 1.01);
  EXPECT_EQ(s.x[2], 1.02);
  POLIGONO t = Rectangulo(0, 0, 1, 1);
  EXPECT_FALSE(LimpiaVertices(t));

  double array[3] = {9, 9, 9};
  VectorAArray({1.5, 2.5}, array);
  EXPECT_EQ(array[0], 1.5);
  EXPECT_EQ(array[2], 9);
}

TEST(Geometria, OperaPoligonos) {
  auto area = [](const std::vector<POLIGONO>& l, size_t i) { return AreaPolilinea(l[i]); };
  std::vector<POLIGONO> r;

  // Two 10 x 10 squares overlapping by half: one piece of 50 at their height, facing down.
  OperaPoligonos(1, {Rectangulo(0, 0, 10, 10, 3)}, {Rectangulo(5, 0, 15, 10, 3)}, r);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(area(r, 0), 50, 1e-9);
  EsperaPunto(r[0].extrusion, 0, 0, -1);
  for (const PUNTO3& w : Mundo(r[0])) EXPECT_NEAR(w.z, 3, 1e-12);

  // A subject facing down (a reversed outline) is cut where it lies, not mirrored.
  r.clear();
  POLIGONO abajo = Rectangulo(0, 0, 10, 10, 3);
  ASSERT_TRUE(InviertePolilinea(abajo));
  OperaPoligonos(1, {abajo}, {Rectangulo(5, 0, 15, 10, 3)}, r);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(area(r, 0), 50, 1e-9);
  for (const PUNTO3& w : Mundo(r[0])) {
    EXPECT_NEAR(w.z, 3, 1e-12);
    EXPECT_TRUE(w.x > 4.999 && w.x < 10.001) << w.x;
  }

  // Sharing only an edge: nothing.
  r.clear();
  OperaPoligonos(1, {Rectangulo(0, 0, 10, 10)}, {Rectangulo(10, 0, 20, 10)}, r);
  EXPECT_TRUE(r.empty());

  // A hole is not cut out: the outer faces down, the hole up, each a polygon of its own.
  OperaPoligonos(0, {Rectangulo(0, 0, 10, 10)}, {Rectangulo(4, 4, 6, 6)}, r);
  ASSERT_EQ(r.size(), 2u);
  EsperaPunto(r[0].extrusion, 0, 0, -1);
  EXPECT_NEAR(area(r, 0), 100, 1e-9);
  EsperaPunto(r[1].extrusion, 0, 0, 1);
  EXPECT_NEAR(area(r, 1), 4, 1e-9);

  // Union of two touching squares; the result is appended, not replacing.
  OperaPoligonos(3, {Rectangulo(0, 0, 2, 2)}, {Rectangulo(2, 0, 4, 2)}, r);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_NEAR(area(r, 2), 8, 1e-9);

  // Pieces below 1 m² go (exactly 1 m² stays); an empty subject does nothing.
  r.clear();
  OperaPoligonos(1, {Rectangulo(0, 0, 10, 10)}, {Rectangulo(9.5, 9.5, 11, 11)}, r);
  EXPECT_TRUE(r.empty());
  OperaPoligonos(1, {Rectangulo(0, 0, 10, 10)}, {Rectangulo(9, 9, 11, 11)}, r);
  EXPECT_EQ(r.size(), 1u);
  OperaPoligonos(3, {}, {Rectangulo(0, 0, 10, 10)}, r);
  EXPECT_EQ(r.size(), 1u);

  // A vertex within 0.01 of the one kept before it is dropped: a 0.005 notch vanishes.
  r.clear();
  POLIGONO muesca = Plano({0, 5, 5.005, 10, 10, 0}, {0, 0, 0.004, 0, 10, 10});
  OperaPoligonos(1, {muesca}, {Rectangulo(-1, -1, 11, 11)}, r);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].numVertices(), 5);

  // Without an area bound (the slabs) nothing that encloses area vanishes: a piece of
  // 0.25 m² stays, and a sliver half a millimetre wide, which a millimetre's vertex
  // tolerance would flatten, keeps the clipper's vertices.
  r.clear();
  OperaPoligonos(1, {Rectangulo(0, 0, 10, 10)}, {Rectangulo(9.5, 9.5, 11, 11)}, r, true, 0.0, 0.001);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(area(r, 0), 0.25, 1e-9);
  r.clear();
  OperaPoligonos(0, {Rectangulo(0, 0, 10, 10.0005)}, {Rectangulo(0, 0, 10, 10)}, r, true, 0.0, 0.001);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(area(r, 0), 0.005, 1e-9);
  r.clear();
  OperaPoligonos(0, {Rectangulo(0, 0, 10, 10)}, {Rectangulo(0, 0, 10, 10)}, r, true, 0.0, 0.001);
  EXPECT_TRUE(r.empty());

  // Site coordinates, hundreds of kilometres out: the millimetres stay.
  r.clear();
  const double X = 512345.678, Y = 4212345.123;
  OperaPoligonos(0, {Rectangulo(X, Y, X + 10.001, Y + 8)}, {Rectangulo(X + 5, Y - 1, X + 20, Y + 9)}, r);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(area(r, 0), 40.0, 1e-6);
  for (const PUNTO3& w : Mundo(r[0])) {
    EXPECT_TRUE(std::fabs(w.x - X) < 1e-9 || std::fabs(w.x - (X + 5)) < 1e-9) << w.x;
  }
}

// The first pair of points closer than a distance, as the unified tool's check finds it
// (by the first point, then the second): the same on few points as on many, where a grid
// finds it.
TEST(Geometria, PrimerParCercano) {
  auto aMano = [](const std::vector<PUNTO3>& p, double d, size_t& i, size_t& j) {
    for (i = 0; i < p.size(); ++i)
      for (j = i + 1; j < p.size(); ++j)
        if (Longitud(p[i] - p[j]) < d) return true;
    return false;
  };
  // A star of many points 0.3 m or more apart, with pairs brought close at some places;
  // far from the origin and around it (cells of negative coordinates).
  for (double origen : {0.0, -7.0, 4e6})
    for (size_t n : {8u, 33u, 600u})
      for (std::vector<size_t> juntos : {std::vector<size_t>{}, {n - 2}, {n / 2, 3}, {n - 1, 0}}) {
        SCOPED_TRACE(std::to_string(origen) + " " + std::to_string(n) + " " + std::to_string(juntos.size()));
        std::vector<PUNTO3> p;
        const double radio = 0.4 * static_cast<double>(n) / (2 * M_PI);
        for (size_t k = 0; k < n; ++k) {
          const double a = 2 * M_PI * static_cast<double>(k) / static_cast<double>(n);
          const double r = radio + (k % 2 ? 0.2 : 0.0);
          p.push_back({origen + r * std::cos(a), origen + r * std::sin(a), 3});
        }
        // Point k moved next to point k + 2's place (0.25 m off), or onto point 0's.
        for (size_t k : juntos) p[k] = p[(k + 2) % n] + PUNTO3{0.25, 0, 0};
        size_t i = 9, j = 9, ei = 0, ej = 0;
        const bool esperado = aMano(p, 0.3, ei, ej);
        EXPECT_EQ(esperado, !juntos.empty());
        ASSERT_EQ(PrimerParCercano(p, 0.3, i, j), esperado);
        if (esperado) {
          EXPECT_EQ(i, ei);
          EXPECT_EQ(j, ej);
        }
      }
  // Exactly the distance apart is not closer; in space, not in plan.
  size_t i = 0, j = 0;
  EXPECT_FALSE(PrimerParCercano({{0, 0, 0}, {0.3, 0, 0}, {0, 0, 0.3}}, 0.3, i, j));
}

}  // namespace
