// The clipper adapter: fill rule, holes, winding, refusals, and on random polygons the
// area of every operation against an independent count.
#include "recortador.h"

#include "poligono_simple.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

CONTORNO Rect(double x0, double y0, double x1, double y1) {
  return {{x0, x1, x1, x0}, {y0, y0, y1, y1}, false};
}

double AreaFirmada(const CONTORNO& c) {
  double a = 0;
  size_t n = c.x.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) a += c.x[j] * c.y[i] - c.x[i] * c.y[j];
  return a / 2;
}

// Area enclosed by a result, checking the winding of every contour on the way.
double AreaResultado(const std::vector<CONTORNO>& r) {
  double total = 0;
  for (const CONTORNO& c : r) {
    double a = AreaFirmada(c);
    if (c.agujero) EXPECT_GT(a, 0) << "a hole runs counter-clockwise";
    else EXPECT_LT(a, 0) << "an outer contour runs clockwise";
    EXPECT_FALSE(c.x.front() == c.x.back() && c.y.front() == c.y.back()) << "no repeated closing vertex";
    total -= a;
  }
  return total;
}

// Even-odd inside test, independent of the clipper.
bool Dentro(const std::vector<CONTORNO>& conjunto, double px, double py) {
  bool dentro = false;
  for (const CONTORNO& c : conjunto) {
    size_t n = c.x.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++)
      if ((c.y[i] > py) != (c.y[j] > py) &&
          px < (c.x[j] - c.x[i]) * (py - c.y[i]) / (c.y[j] - c.y[i]) + c.x[i])
        dentro = !dentro;
  }
  return dentro;
}

bool Aplica(unsigned char op, bool a, bool b) {
  switch (op) {
    case RECORTE_DIFERENCIA: return a && !b;
    case RECORTE_INTERSECCION: return a && b;
    case RECORTE_XOR: return a != b;
    default: return a || b;
  }
}

TEST(Recortador, CasosBasicos) {
  std::vector<CONTORNO> r;
  ASSERT_TRUE(RecortaPoligonos(RECORTE_INTERSECCION, {Rect(0, 0, 10, 10)}, {Rect(5, 0, 15, 10)}, r));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(AreaResultado(r), 50);

  // Only an edge in common: nothing; disjoint: nothing; empty clip for difference: the subject.
  ASSERT_TRUE(RecortaPoligonos(RECORTE_INTERSECCION, {Rect(0, 0, 10, 10)}, {Rect(10, 0, 20, 10)}, r));
  EXPECT_TRUE(r.empty());
  ASSERT_TRUE(RecortaPoligonos(RECORTE_DIFERENCIA, {Rect(0, 0, 1, 1)}, {}, r));
  EXPECT_EQ(AreaResultado(r), 1);
  ASSERT_TRUE(RecortaPoligonos(RECORTE_UNION, {}, {}, r));
  EXPECT_TRUE(r.empty());

  // A hole comes back as its own contour, after its outer one.
  ASSERT_TRUE(RecortaPoligonos(RECORTE_DIFERENCIA, {Rect(0, 0, 10, 10)}, {Rect(4, 4, 6, 6)}, r));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_FALSE(r[0].agujero);
  EXPECT_TRUE(r[1].agujero);
  EXPECT_EQ(AreaResultado(r), 96);
}

TEST(Recortador, RellenoParImparYSentidoDeEntrada) {
  // An inner contour wound like its outer one is still a hole (even-odd); a clockwise
  // input is as good as a counter-clockwise one.
  CONTORNO horario = Rect(0, 0, 10, 10);
  std::reverse(horario.x.begin(), horario.x.end());
  std::reverse(horario.y.begin(), horario.y.end());
  std::vector<CONTORNO> r;
  ASSERT_TRUE(RecortaPoligonos(RECORTE_UNION, {Rect(0, 0, 10, 10), Rect(2, 2, 4, 4)}, {}, r));
  EXPECT_EQ(AreaResultado(r), 96);
  ASSERT_TRUE(RecortaPoligonos(RECORTE_INTERSECCION, {horario}, {Rect(-5, -5, 5, 5)}, r));
  EXPECT_EQ(AreaResultado(r), 25);
}

// Rectangles over rectangles (storeys stacked one on another) are worked out without the
// clipper; the same rectangles drawn with one more vertex, in the middle of an edge, go
// through it. Both give the same contours, vertex for vertex.
TEST(Recortador, RectangulosComoElRecortador) {
  auto conVertice = [](CONTORNO c) {  // the same outline, one more vertex halfway along its first edge
    c.x.insert(c.x.begin() + 1, (c.x[0] + c.x[1]) / 2);
    c.y.insert(c.y.begin() + 1, (c.y[0] + c.y[1]) / 2);
    return c;
  };
  CONTORNO horario = Rect(0, 0, 4, 3);
  std::reverse(horario.x.begin(), horario.x.end());
  std::reverse(horario.y.begin(), horario.y.end());
  struct CASO {
    const char* que;
    unsigned char operacion;
    CONTORNO sujeto;
    std::vector<CONTORNO> recorte;
  };
  const CASO casos[] = {
      {"the same rectangle", RECORTE_INTERSECCION, Rect(0, 0, 4, 3), {Rect(0, 0, 4, 3)}},
      {"the same, wound the other way", RECORTE_INTERSECCION, Rect(0, 0, 4, 3), {horario}},
      {"overlapping", RECORTE_INTERSECCION, Rect(0, 0, 4, 3), {Rect(1.5, -1, 6, 2.25)}},
      {"inside", RECORTE_INTERSECCION, Rect(0, 0, 4, 3), {Rect(1, 1, 2, 2)}},
      {"an edge in common", RECORTE_INTERSECCION, Rect(0, 0, 4, 3), {Rect(4, 0, 8, 3)}},
      {"apart", RECORTE_INTERSECCION, Rect(0, 0, 4, 3), {Rect(5, 5, 8, 8)}},
      {"covered, neighbours around",
       RECORTE_DIFERENCIA,
       Rect(0, 0, 4, 3),
       {Rect(-4, 0, 0, 3), Rect(0, 0, 4, 3), Rect(4, -3, 8, 0), Rect(0, 3, 4, 6)}},
      {"covered twice (even-odd: nothing taken)",
       RECORTE_DIFERENCIA,
       Rect(0, 0, 4, 3),
       {Rect(0, 0, 4, 3), Rect(0, 0, 4, 3)}},
      {"covered, a hole in the cover",
       RECORTE_DIFERENCIA,
       Rect(0, 0, 4, 3),
       {Rect(0, 0, 4, 3), Rect(1, 1, 2, 2)}},
      {"partly covered", RECORTE_DIFERENCIA, Rect(0, 0, 4, 3), {Rect(0, 0, 2, 3)}},
  };
  for (const CASO& c : casos)
    for (bool sinAgujeros : {false, true}) {
      SCOPED_TRACE(std::string(c.que) + (sinAgujeros ? ", without holes" : ""));
      std::vector<CONTORNO> directo, recortado;
      std::vector<CONTORNO> recorteLargo = c.recorte;
      recorteLargo[0] = conVertice(recorteLargo[0]);
      ASSERT_TRUE(RecortaPoligonos(c.operacion, {c.sujeto}, c.recorte, directo, sinAgujeros));
      ASSERT_TRUE(RecortaPoligonos(c.operacion, {c.sujeto}, recorteLargo, recortado, sinAgujeros));
      ASSERT_EQ(directo.size(), recortado.size());
      for (size_t i = 0; i < directo.size(); ++i) {
        EXPECT_EQ(directo[i].x, recortado[i].x);
        EXPECT_EQ(directo[i].y, recortado[i].y);
        EXPECT_EQ(directo[i].agujero, recortado[i].agujero);
      }
    }
}

TEST(Recortador, RechazaEntradasInvalidas) {
  std::vector<CONTORNO> r{Rect(0, 0, 1, 1)};
  EXPECT_FALSE(RecortaPoligonos(7, {Rect(0, 0, 1, 1)}, {}, r));
  EXPECT_TRUE(r.empty());
  CONTORNO malo = Rect(0, 0, 1, 1);
  malo.x[2] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(RecortaPoligonos(RECORTE_UNION, {malo}, {}, r));
  malo.x[2] = 1e12;
  EXPECT_FALSE(RecortaPoligonos(RECORTE_UNION, {}, {malo}, r));
  CONTORNO cojo = Rect(0, 0, 1, 1);
  cojo.y.pop_back();
  EXPECT_FALSE(RecortaPoligonos(RECORTE_UNION, {cojo}, {}, r));
  // Degenerate contours enclose nothing but are no error.
  EXPECT_TRUE(RecortaPoligonos(RECORTE_UNION, {{{0, 1}, {0, 1}, false}, Rect(0, 0, 2, 2)}, {}, r));
  EXPECT_EQ(AreaResultado(r), 4);
}

// Random sets of grid rectangles (overlapping, so the even-odd rule matters), far from
// the origin or not: the result's area must equal the count of unit cells whose centre
// the operation keeps, exactly.
TEST(Recortador, AleatorioContraCuentaDeCeldas) {
  std::mt19937 azar(20240611);
  const int N = 12;
  for (int caso = 0; caso < 150; ++caso) {
    const double ox = caso % 2 ? 512345.0 : 0.0, oy = caso % 2 ? 4212345.0 : 0.0;
    std::uniform_int_distribution<int> coord(0, N), cuantos(1, 4);
    auto conjunto = [&] {
      std::vector<CONTORNO> c;
      for (int k = cuantos(azar); k > 0; --k) {
        int x0 = coord(azar), x1 = coord(azar), y0 = coord(azar), y1 = coord(azar);
        if (x0 == x1 || y0 == y1) continue;
        c.push_back(
            Rect(ox + std::min(x0, x1), oy + std::min(y0, y1), ox + std::max(x0, x1), oy + std::max(y0, y1)));
      }
      return c;
    };
    std::vector<CONTORNO> a = conjunto(), b = conjunto();
    unsigned char op = static_cast<unsigned char>(caso % 4);
    int celdas = 0;
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j)
        celdas += Aplica(op, Dentro(a, ox + i + 0.5, oy + j + 0.5), Dentro(b, ox + i + 0.5, oy + j + 0.5));
    std::vector<CONTORNO> r;
    ASSERT_TRUE(RecortaPoligonos(op, a, b, r));
    ASSERT_NEAR(AreaResultado(r), celdas, 1e-6) << "case " << caso << " op " << int(op);
  }
}

// Random star-shaped polygons with slanted edges: the area must agree with a sampled
// estimate within what the sampling grid can resolve.
TEST(Recortador, AleatorioContraMuestreo) {
  std::mt19937 azar(7);
  std::uniform_real_distribution<double> radio(1.0, 5.0), centro(4.0, 6.0);
  auto estrella = [&] {
    CONTORNO c;
    double cx = centro(azar), cy = centro(azar);
    int n = 3 + static_cast<int>(azar() % 9);
    for (int k = 0; k < n; ++k) {
      double t = 2 * M_PI * k / n, r = radio(azar);
      c.x.push_back(cx + r * std::cos(t));
      c.y.push_back(cy + r * std::sin(t));
    }
    return c;
  };
  const int M = 200;  // samples per side over [-1, 11]
  const double paso = 12.0 / M;
  for (int caso = 0; caso < 40; ++caso) {
    std::vector<CONTORNO> a{estrella()}, b{estrella()};
    unsigned char op = static_cast<unsigned char>(caso % 4);
    std::vector<CONTORNO> r;
    ASSERT_TRUE(RecortaPoligonos(op, a, b, r));
    double estimada = 0;
    for (int i = 0; i < M; ++i)
      for (int j = 0; j < M; ++j) {
        double px = -1 + (i + 0.5) * paso, py = -1 + (j + 0.5) * paso;
        estimada += Aplica(op, Dentro(a, px, py), Dentro(b, px, py)) ? paso * paso : 0;
      }
    // Sampling error is bounded by the boundary length times the cell size.
    ASSERT_NEAR(AreaResultado(r), estimada, 2 * 60.0 * paso) << "case " << caso;
  }
}

}  // namespace

// The union of regions merged a few at a time: a storey of rooms with a courtyard comes
// back as one outline and its hole, rooms drawn either way round, overlapping rooms (or
// one inside another) count once, and it gives what the one-pass union gives.
TEST(Recortador, UnionDeRegionesPorPartes) {
  std::vector<CONTORNO> salas, techos;
  for (int i = 0; i < 40; ++i)
    for (int j = 0; j < 40; ++j) {
      if (i >= 18 && i < 22 && j >= 18 && j < 22) continue;  // the courtyard
      CONTORNO r = Rect(4.0 * i, 4.0 * j, 4.0 * i + 4, 4.0 * j + 4);
      if ((i + j) % 3 == 0) std::reverse(r.x.begin(), r.x.end()), std::reverse(r.y.begin(), r.y.end());
      (j % 2 ? techos : salas).push_back(r);
    }
  salas.push_back(Rect(10, 10, 30, 30));  // over sixteen rooms
  salas.push_back(Rect(1, 1, 2, 2));      // inside one room
  std::vector<CONTORNO> porPartes, deUnaVez;
  ASSERT_TRUE(RecortaPoligonos(RECORTE_UNION_REGIONES, salas, techos, porPartes));
  ASSERT_EQ(porPartes.size(), 2u);
  EXPECT_FALSE(porPartes[0].agujero);
  EXPECT_TRUE(porPartes[1].agujero);
  EXPECT_DOUBLE_EQ(AreaResultado(porPartes), 160.0 * 160 - 16.0 * 16);
  // Without the overlapping pieces, even-odd in one pass gives the same contours.
  salas.resize(salas.size() - 2);
  ASSERT_TRUE(RecortaPoligonos(RECORTE_UNION_REGIONES, salas, techos, porPartes));
  ASSERT_TRUE(RecortaPoligonos(RECORTE_UNION, salas, techos, deUnaVez));
  ASSERT_EQ(porPartes.size(), deUnaVez.size());
  for (size_t k = 0; k < porPartes.size(); ++k) {
    EXPECT_EQ(porPartes[k].x, deUnaVez[k].x);
    EXPECT_EQ(porPartes[k].y, deUnaVez[k].y);
    EXPECT_EQ(porPartes[k].agujero, deUnaVez[k].agujero);
  }
  // Nothing, and what cannot be read, as the other operations.
  ASSERT_TRUE(RecortaPoligonos(RECORTE_UNION_REGIONES, {}, {}, porPartes));
  EXPECT_TRUE(porPartes.empty());
  EXPECT_FALSE(RecortaPoligonos(RECORTE_UNION_REGIONES, {Rect(0, 0, NAN, 1)}, {}, porPartes));
}

// Pieces without holes are simple polygons: where the contours cut away touch along a line
// (three rooms over a room, two of them notched at the corridor), the pieces left are
// separate contours, not one contour joined through strips of no width. On random grids
// of rectangles, every piece of every operation is simple and the area is kept.
TEST(Recortador, PiezasSinAgujerosSimples) {
  auto simple = [](const CONTORNO& c) {
    std::vector<poligono_simple::P> v;
    for (size_t k = 0; k < c.x.size(); ++k) v.push_back({c.x[k], c.y[k]});
    return poligono_simple::Defecto(v);
  };
  const CONTORNO pasillo = Rect(18, 11, 32, 18.2);
  const CONTORNO a{{18, 22, 22, 22.6, 22.6, 26, 26, 18}, {18.2, 18.2, 19, 19, 18.2, 18.2, 22, 22}, false};
  const CONTORNO b{{26, 26.6, 26.6, 32, 32, 26}, {19, 19, 18.2, 18.2, 22, 22}, false};
  std::vector<CONTORNO> r;
  ASSERT_TRUE(RecortaPoligonos(RECORTE_DIFERENCIA, {Rect(20, 12, 30, 20)}, {pasillo, a, b}, r, true));
  ASSERT_EQ(r.size(), 2u);
  for (const CONTORNO& c : r) {
    EXPECT_EQ(c.x.size(), 4u);
    EXPECT_EQ(simple(c), "");
  }
  EXPECT_NEAR(AreaResultado(r), 2 * 0.6 * 0.8, 1e-9);

  std::mt19937 azar(79);
  std::uniform_int_distribution<int> coord(0, 8), cuantos(1, 6);
  auto conjunto = [&] {
    std::vector<CONTORNO> c;
    for (int k = cuantos(azar); k > 0; --k) {
      int x0 = coord(azar), x1 = coord(azar), y0 = coord(azar), y1 = coord(azar);
      if (x0 != x1 && y0 != y1)
        c.push_back(Rect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)));
    }
    return c;
  };
  for (int caso = 0; caso < 300; ++caso) {
    const std::vector<CONTORNO> s = conjunto(), k = conjunto();
    const unsigned char op = caso % 2 ? RECORTE_DIFERENCIA : RECORTE_INTERSECCION;
    std::vector<CONTORNO> conAgujeros, sinAgujeros;
    ASSERT_TRUE(RecortaPoligonos(op, s, k, conAgujeros));
    ASSERT_TRUE(RecortaPoligonos(op, s, k, sinAgujeros, true));
    ASSERT_NEAR(AreaResultado(sinAgujeros), AreaResultado(conAgujeros), 1e-9) << "case " << caso;
    for (const CONTORNO& c : sinAgujeros) {
      EXPECT_FALSE(c.agujero);
      EXPECT_EQ(simple(c), "") << "case " << caso;
    }
  }
}
