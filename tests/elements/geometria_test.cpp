/*
 * Tests polygon, line and vertex geometry: normal, area, tilt, azimuths, plan perimeter, base
 * length and height of known shapes, and wall orientation over the full circle. It also covers
 * shrinking and offsetting, and the x_i/y_i/z_i variables that stay bound to vertices through
 * inserts, removals, relinking and cloning. The remaining checks cover the stable addresses kept
 * by LISTA_PUNTOS and how XML_PROYECTO nests floor polygons. Polygons are mostly built from
 * coordinate lists with Poligono, and angle results are compared as whole degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "XML_GEOMETRIA.h"
#include "XML_PROYECTO.h"
#include "ayuda.h"

namespace {
// Pi to double precision, for the degree-radian conversions.
constexpr double PI = 3.14159265358979323846;
}

TEST(Poligono, MagnitudesDeFormasConocidas) {
  // Expected normal, area, inclination, azimuth, north azimuth, plan perimeter, base length and
  // height of one shape.
  struct Caso {
    const char* nombre;
    std::unique_ptr<XML_POLYGON> p;
    double nx, ny, nz, area, incl, azi, azi_n, perim, base, alt;
  };
  // In every row alt is area over base, e.g. 12 / 4 = 3 for the wall and 4 / 8 = 0.5 for the
  // ceiling, and 0 where base is 0. perim is measured in plan: the south wall projects to
  // (0,0),(4,0),(4,0),(0,0), giving 4 + 0 + 4 + 0 = 8. Horizontal shapes expect azimut 90 and
  // azimut_norte 0. The collinear and two-vertex shapes expect a zero normal, area and angles.
  Caso casos[] = {
      {"suelo", std::unique_ptr<XML_POLYGON>(Poligono({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})), 0, 0, 1,
       1, 0, 90, 0, 4, 4, 0.25},  // every edge lies at the lowest z
      {"muro sur", std::unique_ptr<XML_POLYGON>(Poligono({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}})), 0,
       -1, 0, 12, 90, 0, 180, 8, 4, 3},
      // The same wall starting at another vertex: its bottom edge is the edge into the
      // last vertex, and still counts.
      {"muro sur girado",
       std::unique_ptr<XML_POLYGON>(Poligono({{4, 0, 3}, {0, 0, 3}, {0, 0, 0}, {4, 0, 0}})), 0, -1, 0, 12, 90,
       0, 180, 8, 4, 3},
      {"muro sur cerrando por abajo",
       std::unique_ptr<XML_POLYGON>(Poligono({{4, 0, 0}, {4, 0, 3}, {0, 0, 3}, {0, 0, 0}})), 0, -1, 0, 12, 90,
       0, 180, 8, 4, 3},
      // A bottom edge split by a vertex is measured whole.
      {"muro con vertice en la base",
       std::unique_ptr<XML_POLYGON>(Poligono({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}})), 0, -1,
       0, 12, 90, 0, 180, 8, 4, 3},
      {"techo hacia abajo",
       std::unique_ptr<XML_POLYGON>(Poligono({{0, 0, 3}, {0, 2, 3}, {2, 2, 3}, {2, 0, 3}})), 0, 0, -1, 4, 180,
       90, 0, 8, 8, 0.5},
      {"triangulo alineado", std::unique_ptr<XML_POLYGON>(Poligono({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}})), 0, 0,
       0, 0, 0, 0, 0, 2 * std::sqrt(8.0), std::sqrt(8.0) * 2, 0},
      {"dos vertices", std::unique_ptr<XML_POLYGON>(Poligono({{0, 0, 0}, {1, 0, 0}})), 0, 0, 0, 0, 0, 0, 0, 2,
       0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto n = c.p->normal();
    EXPECT_NEAR(n->x, c.nx, 1e-12);
    EXPECT_NEAR(n->y, c.ny, 1e-12);
    EXPECT_NEAR(n->z, c.nz, 1e-12);
    EXPECT_NEAR(c.p->area(), c.area, 1e-12);
    // Angles are compared exactly, so these shapes must give whole degrees with no rounding noise.
    EXPECT_EQ(c.p->inclinacion(), c.incl);
    EXPECT_EQ(c.p->azimut(), c.azi);
    EXPECT_EQ(c.p->azimut_norte(), c.azi_n);
    EXPECT_NEAR(c.p->perimetro_planta(), c.perim, 1e-12);
    EXPECT_NEAR(c.p->longitud_base(), c.base, 1e-12);
    EXPECT_NEAR(c.p->altura(), c.alt, 1e-12);
  }
}

// Vertical walls facing every azimuth a (0 south, positive west), built with sin and cos
// so that their coordinates carry rounding noise; checked against the angle read
// directly from the facing direction and the compass sector it falls in.
TEST(Poligono, OrientacionDeMurosEnTodasDirecciones) {
  const char* oeste[] = {"Sur", "SurOeste", "Oeste", "NorOeste", "Norte"};
  const char* este[] = {"Sur", "SurEste", "Este", "NorEste", "Norte"};
  // 49 azimuths in steps of 7.5 degrees, so half of them fall between whole degrees.
  for (double a = -180.0; a <= 180.0; a += 7.5) {
    SCOPED_TRACE(a);
    const double r = a * PI / 180.0;
    const double nx = -std::sin(r), ny = -std::cos(r);  // outward normal
    // Base along (ny, -nx)... counter-clockwise seen from outside gives that normal.
    const double ux = -ny, uy = nx;
    const double x0 = 3.1, y0 = -7.3, l = 5.0, h = 2.7;
    // Vertices go base start, base end, top end, top start; with edges l·u and then h·z, the cross
    // product is l·h·(u × z) = l·h·(nx, ny, 0), the intended outward normal.
    std::unique_ptr<XML_POLYGON> p(
        Poligono({{x0, y0, 0}, {x0 + l * ux, y0 + l * uy, 0}, {x0 + l * ux, y0 + l * uy, h}, {x0, y0, h}}));
    // atan2(-nx, -ny) gives back a in radians, so this is a rounded up to a whole degree, e.g. 7.5
    // expects 8 and -7.5 expects -7. The 1e-9 keeps a value with rounding noise just above a whole
    // number, such as 15.0000000001, from rounding up to 16.
    const double esperado = std::ceil(std::atan2(-nx, -ny) * 180.0 / PI - 1e-9);
    double azi = p->azimut();
    // -180 and 180 are the same direction.
    if (std::fabs(a) == 180.0) EXPECT_EQ(std::fabs(azi), 180.0);
    else EXPECT_EQ(azi, esperado);
    EXPECT_EQ(p->inclinacion(), 90.0);
    EXPECT_NEAR(p->longitud_base(), l, 1e-9);
    EXPECT_NEAR(p->altura(), h, 1e-9);
    // North azimuth: angle from north, positive towards +x.
    const double norte = std::ceil(std::atan2(nx, ny) * 180.0 / PI - 1e-9);
    // For a = 0 the wall faces due south, exactly opposite north, where atan2 may land on either
    // -180 or 180.
    if (a == 0.0) EXPECT_EQ(std::fabs(p->azimut_norte()), 180.0);
    else EXPECT_EQ(p->azimut_norte(), norte);
    const double m = std::fabs(a);
    // The sector comes from |a|: floor((|a| + 22.5) / 45), e.g. a = 30 gives 1 (SurOeste), a =
    // -67.5 gives 2 (Este) and |a| = 180 gives 4 (Norte).
    const int sector = static_cast<int>(std::floor((m + 22.5) / 45.0));
    EXPECT_EQ(NombreOrientacion(a), a >= 0 ? oeste[sector] : este[sector]);
  }
}

TEST(Poligono, InclinacionDeUnFaldon) {
  // Roof rising towards +y at 30 degrees: its normal leans south.
  const double t = 30.0 * PI / 180.0;
  // Edges (4,0,0) and (0, 3cos30, 3sin30) cross to (0, -12 sin30, 12 cos30): a 30 degree tilt
  // leaning towards -y, with area 4 × 3 = 12.
  std::unique_ptr<XML_POLYGON> p(Poligono(
      {{0, 0, 0}, {4, 0, 0}, {4, 3 * std::cos(t), 3 * std::sin(t)}, {0, 3 * std::cos(t), 3 * std::sin(t)}}));
  EXPECT_EQ(p->inclinacion(), 30.0);
  // The normal's horizontal part points to -y, which azimut_norte reads as 180.
  EXPECT_EQ(p->azimut_norte(), 180.0);
  EXPECT_EQ(p->azimut(), 60.0);  // angle between the whole normal and south
  EXPECT_NEAR(p->area(), 12.0, 1e-9);
}

// A circle of 256 sides far from the origin: every thin triangle of the fan counts, so the
// area is the polygon's, 256 r^2 sin(2 pi / 256) / 2, on the floor and stood up as a wall.
TEST(Poligono, AreaDeUnContornoCurvo) {
  constexpr int lados = 256;
  constexpr double r = 10;
  // With 256 sides and r = 10 this is about 314.13, just under the circle's 314.16, so a lost
  // sliver of the fan would show within 1e-8.
  const double esperada = lados * r * r * std::sin(2 * PI / lados) / 2;
  XML_POLYGON suelo, muro;
  for (int k = 0; k < lados; ++k) {
    const double a = 2 * PI * k / lados;
    suelo.agregar_vertice(5000 + r * std::cos(a), -3000 + r * std::sin(a), 7);
    // The same outline in the vertical plane y = 40, so the area must not depend on which plane
    // the polygon lies in.
    muro.agregar_vertice(5000 + r * std::cos(a), 40, r * std::sin(a));
  }
  EXPECT_NEAR(suelo.area(), esperada, 1e-8);
  EXPECT_NEAR(muro.area(), esperada, 1e-8);
}

TEST(Geometria, AnguloEntreYNombres) {
  // Signed angle from a to b: positive for a counter-clockwise turn seen from +z and negative for
  // a clockwise one. A pair whose cross product has no z part reads as positive (the 90 for z
  // against y), and a zero vector gives -180.
  const struct {
    double a[3], b[3], grados;
  } angulos[] = {
      {{1, 0, 0}, {0, 1, 0}, 90},   {{0, 1, 0}, {1, 0, 0}, -90},    {{2, 0, 0}, {5, 0, 0}, 0},
      {{1, 0, 0}, {-3, 0, 0}, 180}, {{0, 0, 0}, {1, 0, 0}, -180},   {{1, 1, 0}, {0, 2, 0}, 45},
      {{0, 0, 1}, {0, 1, 0}, 90},   {{1, 0, 0}, {-1, -1, 0}, -135},
  };
  for (const auto& c : angulos) {
    XML_VERTEX a(c.a[0], c.a[1], c.a[2]), b(c.b[0], c.b[1], c.b[2]);
    EXPECT_NEAR(AnguloEntre(a, b), c.grados, 1e-9) << c.a[0] << c.a[1] << c.a[2] << " / " << c.b[0] << c.b[1];
  }
  const struct {
    double v;
    const char* n;
  } nombres[] = {
      {0, "Sur"},          {22.4, "Sur"},    {22.5, "SurOeste"}, {-22.5, "SurEste"},  {67.5, "Oeste"},
      {-67.5, "Este"},     {90, "Oeste"},    {-90, "Este"},      {112.5, "NorOeste"}, {-112.5, "NorEste"},
      {157.4, "NorOeste"}, {157.5, "Norte"}, {-157.5, "Norte"},  {180, "Norte"},      {-180, "Norte"},
  };
  // Sector edges at 22.5 + 45k belong to the sector further from south: 22.4 is Sur and 22.5 is
  // SurOeste, and from 157.5 on both sides it is Norte.
  for (const auto& c : nombres) EXPECT_EQ(NombreOrientacion(c.v), c.n) << c.v;

  XML_VERTEX a(1, 2, 2), b(4, 6, 2);
  // |(1,2,2)| = 3, |(4,6,2) - (1,2,2)| = |(3,4,0)| = 5, and the dot product is 4 + 12 + 4 = 20.
  EXPECT_DOUBLE_EQ(a.modulo(), 3.0);
  EXPECT_DOUBLE_EQ(XML_VERTEX::distancia(a, b), 5.0);
  EXPECT_DOUBLE_EQ(XML_VERTEX::producto_escalar(a, b), 20.0);
  auto c = XML_VERTEX::producto_vectorial(a, b);
  EXPECT_DOUBLE_EQ(c->x, 2 * 2 - 2 * 6);
  EXPECT_DOUBLE_EQ(c->y, 2 * 4 - 1 * 2);
  EXPECT_DOUBLE_EQ(c->z, 1 * 6 - 2 * 4);
  EXPECT_EQ(a.tipo, "VERTEX");
  // A vertex's hash variable carries no flags.
  EXPECT_EQ(a.buscar_variable("hash", 0)->flags, 0);
}

TEST(Poligono, ContraerYDesplazar) {
  std::unique_ptr<XML_POLYGON> p(Poligono({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}}));
  // A zero distance leaves the vertices where they were; Valor shows their coordinates with two
  // decimals.
  p->contraer(0.0);
  EXPECT_EQ(Valor(*p, "x_1"), "4.00");
  EXPECT_EQ(Valor(*p, "y_2"), "2.00");
  p->contraer(0.1);
  // The first corner moves along its bisector; the rest stay inside the outline.
  EXPECT_NEAR(p->vertices[0]->x, 0.1, 1e-12);
  EXPECT_NEAR(p->vertices[0]->y, 0.1, 1e-12);
  // Every vertex ends strictly inside the 4 × 2 rectangle.
  for (const auto& v : p->vertices) {
    EXPECT_GT(v->x, 0.0);
    EXPECT_LT(v->x, 4.0);
    EXPECT_GT(v->y, 0.0);
    EXPECT_LT(v->y, 2.0);
  }
  std::unique_ptr<XML_POLYGON> muro(Poligono({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}));
  // The south wall's normal is (0,-1,0), so each vertex moves 0.05 along -y.
  muro->desplazar(0.05);
  for (const auto& v : muro->vertices) EXPECT_NEAR(v->y, -0.05, 1e-12);
  std::unique_ptr<XML_POLYGON> plano(Poligono({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}));
  // A collinear triangle has a zero normal, so desplazar leaves it in place.
  plano->desplazar(1.0);
  EXPECT_EQ(plano->vertices[2]->x, 2.0);
  EXPECT_EQ(plano->vertices[2]->z, 0.0);
}

TEST(Poligono, VariablesDeVertices) {
  std::unique_ptr<XML_POLYGON> p(Poligono({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
  EXPECT_EQ(Claves(*p), (std::vector<std::string>{"hash", "name", "tipo", "subtipo", "basedatos", "x_0",
                                                  "y_0", "z_0", "x_1", "y_1", "z_1", "x_2", "y_2", "z_2"}));
  // Index -1 appends and returns 0, and index 0 puts (5,5,5) first; a null vertex returns 1 and
  // adds nothing. The result is (5,5,5), the original three, then (9,8,7), so x_0 is 5.00 and z_4
  // is 7.00, with three variables per vertex.
  EXPECT_EQ(p->insertar_vertice(new XML_VERTEX(9, 8, 7), -1), 0);
  EXPECT_EQ(p->insertar_vertice(new XML_VERTEX(5, 5, 5), 0), 0);
  EXPECT_EQ(p->insertar_vertice(nullptr, 0), 1);
  ASSERT_EQ(p->vertices.size(), 5u);
  EXPECT_EQ(Valor(*p, "x_0"), "5.00");
  EXPECT_EQ(Valor(*p, "z_4"), "7.00");
  EXPECT_EQ(p->variables.size(), 5u + 15u);
  // The variables write the vertices they name.
  p->buscar_variable("y_2", 0)->asignar_texto("3.5");
  EXPECT_EQ(p->vertices[2]->y, 3.5);
}

// Vertices in the list's own room, in the block a reserve made and on their own: each
// stays at its address while others come and go, and the variables bound to it keep
// writing it.
TEST(Poligono, CadaVerticeQuedaDondeEsta) {
  LISTA_PUNTOS l;
  l.reserve(6);
  std::vector<const XML_PUNTO*> sitios;
  for (int i = 0; i < 9; ++i) {
    l.push_back(XML_PUNTO{static_cast<double>(i), 0, 0});
    sitios.push_back(l[l.size() - 1]);
  }
  // Trace: the insert at 3 gives 0,1,2,30,3..8; erasing the first and last leaves 1,2,30,3..7; an
  // index past the end appends 90.
  l.insert(3, XML_PUNTO{30, 0, 0});
  l.erase(0);
  l.erase(l.size() - 1);
  l.insert(100, XML_PUNTO{90, 0, 0});
  std::vector<double> xs;
  for (const XML_PUNTO* v : l) {
    xs.push_back(v->x);
    if (v->x < 9) {
      // Each original point, identified by its x, must still be at the address recorded when it
      // was pushed.
      EXPECT_EQ(v, sitios[static_cast<size_t>(v->x)]);
    }
  }
  EXPECT_EQ(xs, (std::vector<double>{1, 2, 30, 3, 4, 5, 6, 7, 90}));
  l.clear();
  EXPECT_TRUE(l.empty());
  l.push_back(XML_PUNTO{1, 2, 3});
  EXPECT_EQ(l[0]->z, 3.0);

  std::unique_ptr<XML_POLYGON> p(
      Poligono({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}));
  // Binds the vertex variables to the vertices before the edits below.
  p->enlazar_referencias(nullptr);
  ASSERT_EQ(p->vertices.size(), 6u);
  // Removing vertex 1 and inserting (7,7,7) at 2 leaves x = 0,2,7,3,4,5. The variables are
  // renumbered, so y_5 names the vertex with x = 5 and x_1 reads 2.00.
  p->quitar_vertice(1);
  p->insertar_vertice(new XML_VERTEX(7, 7, 7), 2);
  p->buscar_variable("y_5", 0)->asignar_texto("3.5");
  EXPECT_EQ(p->vertices[5]->y, 3.5);
  EXPECT_EQ(p->vertices[2]->x, 7.0);
  EXPECT_EQ(Valor(*p, "x_1"), "2.00");
}

TEST(Poligono, LeidoDeVariablesEnElOrdenDelFichero) {
  XML_POLYGON p;
  // As the reader leaves them: text variables in attribute order, one z missing.
  for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{{"x_1", "4"},
                                                                             {"y_1", "5"},
                                                                             {"z_1", "6"},
                                                                             {"otro", "a"},
                                                                             {"x_0", "1"},
                                                                             {"y_0", "2"},
                                                                             {"z_0", "3"},
                                                                             {"x_2", "7"},
                                                                             {"y_2", "8"}})
    p.agregar_variable(new XML_VBLE(k, v, VBLE_EDITABLE));
  p.enlazar_referencias(nullptr);
  ASSERT_EQ(p.vertices.size(), 2u);
  EXPECT_EQ(p.vertices[0]->x, 4.0);
  EXPECT_EQ(p.vertices[1]->z, 3.0);
  EXPECT_EQ(Claves(p), (std::vector<std::string>{"hash", "name", "tipo", "subtipo", "basedatos", "otro",
                                                 "x_0", "y_0", "z_0", "x_1", "y_1", "z_1"}));
}

// Linking again a polygon that already has its vertices reads the values its vertex
// variables hold before those vertices go.
TEST(Poligono, EnlazarConVerticesYaHechos) {
  std::unique_ptr<XML_POLYGON> p(Poligono({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}}));
  p->enlazar_referencias(nullptr);
  ASSERT_EQ(p->vertices.size(), 3u);
  EXPECT_EQ(p->vertices[1]->x, 4.0);
  EXPECT_EQ(p->vertices[2]->z, 3.0);
  // Relinking keeps three variables per vertex, with none duplicated.
  EXPECT_EQ(p->variables.size(), 5u + 9u);
  EXPECT_EQ(Valor(*p, "z_2"), "3.00");
}

TEST(Poligono, ClonNoCompartido) {
  std::unique_ptr<XML_POLYGON> p(Poligono({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}));
  p->name = "suelo";
  p->agregar_variable(new XML_VBLE("extra", "e", VBLE_EDITABLE));
  XML_POLYGON hueco;
  // A stack polygon used as a hole: the clone copies the pointer list, not the hole itself.
  p->poligonos_interiores.push_back(&hueco);
  std::unique_ptr<XML_BASE> c(p->clonar());
  auto* cp = dynamic_cast<XML_POLYGON*>(c.get());
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(Claves(*cp), Claves(*p));
  EXPECT_EQ(cp->calcular_hash(), p->calcular_hash());
  EXPECT_EQ(cp->poligonos_interiores.size(), 1u);
  // Editing the clone's vertex leaves the source's x_1 at 2, and clearing the clone's hole list
  // leaves the source's list intact.
  cp->buscar_variable("x_1", 0)->asignar_texto("9");
  EXPECT_EQ(cp->vertices[1]->x, 9.0);
  EXPECT_EQ(p->vertices[1]->x, 2.0);
  cp->poligonos_interiores.clear();
  EXPECT_EQ(p->poligonos_interiores.size(), 1u);
}

TEST(Linea, ExtremosLeidosYClon) {
  XML_LINE l;
  EXPECT_EQ(l.tipo, "LINEA");
  for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
           {"x_0", "1"}, {"y_0", "2"}, {"z_0", "3"}, {"x_1", "4"}, {"y_1", "5"}, {"z_1", "6"}})
    l.agregar_variable(new XML_VBLE(k, v, VBLE_EDITABLE));
  l.enlazar_referencias(nullptr);
  EXPECT_EQ(l.inicio->y, 2.0);
  EXPECT_EQ(l.fin->z, 6.0);
  // Changing the end point directly does not rewrite the variable text, which keeps the value as
  // read, 4, without decimals.
  l.fin->x = 40;
  EXPECT_EQ(Valor(l, "x_1"), "4");
  std::unique_ptr<XML_BASE> c(l.clonar());
  auto* cl = dynamic_cast<XML_LINE*>(c.get());
  ASSERT_NE(cl, nullptr);
  // The clone carries the changed value in an end point object of its own.
  EXPECT_EQ(cl->fin->x, 40.0);
  EXPECT_NE(cl->fin.get(), l.fin.get());
  EXPECT_EQ(cl->calcular_hash(), l.calcular_hash());
}

namespace {
// Holds just the polygon list that anidar_poligonos is given a pointer to.
struct PlantaSismoDePrueba {
  std::vector<XML_POLYGON*> poligonos;
};
}  // namespace

TEST(Poligono, AnidarPoligonosDeUnaPlanta) {
  std::unique_ptr<XML_POLYGON> pequeno(Poligono({{2, 2, 0}, {3, 2, 0}, {3, 3, 0}, {2, 3, 0}}));
  std::unique_ptr<XML_POLYGON> grande(Poligono({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}));
  std::unique_ptr<XML_POLYGON> otro(Poligono({{20, 0, 0}, {30, 0, 0}, {30, 5, 0}, {20, 5, 0}}));
  // Touching the outline counts as inside.
  std::unique_ptr<XML_POLYGON> borde(Poligono({{20, 0, 0}, {22, 0, 0}, {22, 2, 0}, {20, 2, 0}}));
  // Larger than `otro` only partly inside nothing: it stays outer.
  std::unique_ptr<XML_POLYGON> cruzado(Poligono({{8, 8, 0}, {12, 8, 0}, {12, 12, 0}, {8, 12, 0}}));
  grande->poligonos_interiores.push_back(otro.get());  // stale holes are cleared
  PlantaSismoDePrueba planta{{pequeno.get(), grande.get(), otro.get(), borde.get(), cruzado.get()}};
  XML_PROYECTO proyecto;
  std::vector<XML_POLYGON*> lista;
  // A null plant yields an empty list.
  proyecto.anidar_poligonos(static_cast<PlantaSismoDePrueba*>(nullptr), lista);
  EXPECT_TRUE(lista.empty());
  proyecto.anidar_poligonos(&planta, lista);
  // Outer polygons come back in input order. pequeno becomes grande's only hole, and borde,
  // touching otro's outline, becomes otro's. cruzado, only partly inside grande, is neither a hole
  // nor has any.
  EXPECT_EQ(lista, (std::vector<XML_POLYGON*>{grande.get(), otro.get(), cruzado.get()}));
  EXPECT_EQ(grande->poligonos_interiores, std::vector<XML_POLYGON*>{pequeno.get()});
  EXPECT_EQ(otro->poligonos_interiores, std::vector<XML_POLYGON*>{borde.get()});
  EXPECT_TRUE(cruzado->poligonos_interiores.empty());
  // contiene is false for null, for a larger polygon and for the polygon itself.
  EXPECT_FALSE(grande->contiene(nullptr));
  EXPECT_FALSE(pequeno->contiene(grande.get()));
  EXPECT_FALSE(grande->contiene(grande.get()));
}
