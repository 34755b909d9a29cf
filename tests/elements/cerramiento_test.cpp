/*
 * Tests for surface elements and openings, each built on its own and refreshed with actualizar.
 * They check absorptance from colour, which variables show for each subtype, and area, U and
 * weight taken from the polygon and composition. They also check how sibling faces link and share
 * a composition, the clamping of opening coefficients, and the project-wide shift of opening
 * polygons.
 */
#include <gtest/gtest.h>

#include <memory>

#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_PROYECTO.h"
#include "ayuda.h"

TEST(Cerramiento, ColorYAbsortividad) {
  XML_PROYECTO p;
  XML_CERRAMIENTO c;
  EXPECT_EQ(c.buscar_variable("subtipo", 0)->flags, VBLE_VISIBLE | VBLE_EDITABLE | VBLE_OPCIONES);
  EXPECT_EQ(c.buscar_variable("subtipo", 0)->opciones, &LISTAS_OPCIONES[2]);
  // Named colours set 0.8, 0.2 or 0.6 and hide the value. "Usuario" keeps the current value but
  // makes it visible and editable. An unknown colour such as "verde" keeps the last value (0.6)
  // and hides it.
  const struct {
    const char* color;
    double absorcion;
    bool editable;
  } pasos[] = {
      {"Oscuro", 0.8, false}, {"Usuario", 0.8, true}, {"Claro", 0.2, false},
      {"Medio", 0.6, false},  {"verde", 0.6, false},  {"Usuario", 0.6, true},
  };
  for (const auto& s : pasos) {
    c.color = s.color;
    c.actualizar();
    EXPECT_EQ(c.ABSORPTANCE, s.absorcion) << s.color;
    const int f = c.buscar_variable("ABSORPTANCE", 0)->flags & (VBLE_VISIBLE | VBLE_EDITABLE);
    EXPECT_EQ(f, s.editable ? VBLE_VISIBLE | VBLE_EDITABLE : 0) << s.color;
  }
}

TEST(Cerramiento, VisibilidadYValoresDerivados) {
  XML_PROYECTO p;
  std::unique_ptr<XML_POLYGON> oeste(Poligono({{0, 4, 0}, {0, 0, 0}, {0, 0, 3}, {0, 4, 3}}));
  XML_CAPAMATERIAL capa;
  capa.THICKNESS = 0.25;
  capa.CONDUCTIVITY = 0.5;
  capa.DENSITY = 1200;
  XML_COMPOSICION_CERRAMIENTO comp;
  comp.insertar_capa(&capa, -1);
  const struct {
    const char* subtipo;
    bool con_poligono, con_comp;
    bool hermano_visible, orientacion_visible;
    const char* orientacion;
    double sup, u, peso;
  } casos[] = {
      {"Muro_Exterior", true, true, false, true, "Oeste", 12, 2.0, 300},
      {"Muro_Exterior", false, true, false, false, "previa", 0, 2.0, 300},
      {"Muro_Interior", true, false, true, false, "previa", 12, 0, 0},
      {"Suelo_Interior", true, false, true, false, "previa", 12, 0, 0},
      {"muro_exterior", true, true, false, false, "previa", 12, 2.0, 300},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.subtipo);
    XML_CERRAMIENTO m;
    m.subtipo = c.subtipo;
    m.orientacion = "previa";
    m.poligono = c.con_poligono ? oeste.get() : nullptr;
    m.composicion = c.con_comp ? &comp : nullptr;
    m.U = m.PESO = 9;
    m.actualizar();
    EXPECT_EQ(Visible(m, "suphermano"), c.hermano_visible);
    EXPECT_EQ(Visible(m, "orientacion"), c.orientacion_visible);
    EXPECT_EQ(m.orientacion, c.orientacion);
    EXPECT_DOUBLE_EQ(m.Superficie, c.sup);
    EXPECT_DOUBLE_EQ(m.U, c.u);
    EXPECT_DOUBLE_EQ(m.PESO, c.peso);
    EXPECT_EQ(Visible(m, "U"), c.con_comp);
    EXPECT_EQ(Visible(m, "PESO"), c.con_comp);
  }
}

TEST(Cerramiento, ParejaDeSuperficies) {
  XML_COMPOSICION_CERRAMIENTO c1, c2;
  XML_CERRAMIENTO a, b;
  b.suphermano = &a;
  // Linking with no project still sets the back reference on the sibling.
  b.enlazar_referencias(nullptr);
  EXPECT_EQ(a.suphermano, &b);
  a.composicion = &c1;
  b.composicion = &c2;
  a.actualizar();
  b.actualizar();
  // As a file holds them: each face keeps its own (the exports say which one they write).
  EXPECT_EQ(a.composicion, &c1);
  EXPECT_EQ(b.composicion, &c2);
  // A composition given to one face since is the element's: its sibling takes it.
  b.composicion = &c1;
  b.actualizar();
  EXPECT_EQ(a.composicion, &c1);
  a.composicion = &c2;
  a.actualizar();
  EXPECT_EQ(b.composicion, &c2);
  // A sibling reference checks the class: an opening is no surface.
  XML_HUECO h;
  // Linking a sibling to an opening fails and keeps the earlier sibling.
  EXPECT_FALSE(a.buscar_variable("suphermano", 0)->enlazar(&h));
  EXPECT_EQ(a.suphermano, &b);
}

TEST(Hueco, CorrectoresOrientacionYValores) {
  XML_PROYECTO p;
  XML_HUECO h;
  h.COEF1 = 0;
  h.COEF2 = -3;
  h.COEF3 = 1.5;
  h.COEF4 = 0.5;
  // Coefficients are clamped to 0.01..1: 0 and −3 become 0.01, 1.5 becomes 1, and 0.5 stays.
  h.actualizar();
  EXPECT_EQ(h.COEF1, 0.01);
  EXPECT_EQ(h.COEF2, 0.01);
  EXPECT_EQ(h.COEF3, 1.0);
  EXPECT_EQ(h.COEF4, 0.5);
  EXPECT_FALSE(Visible(h, "orientacion"));
  EXPECT_FALSE(Visible(h, "U"));

  std::unique_ptr<XML_POLYGON> sur(Poligono({{1, 0, 1}, {2.5, 0, 1}, {2.5, 0, 2.2}, {1, 0, 2.2}}));
  XML_VIDRIO vidrio;
  vidrio.GLASS_CONDUCTANCE = 3.0;
  vidrio.SHADING_COEF = 0.8;
  XML_COMPOSICION_HUECO comp;
  comp.VIDRIO = &vidrio;
  comp.PORCENTAGE = 20;
  h.subtipo = "Ventana_Exterior";
  h.poligono = sur.get();
  h.composicion = &comp;
  h.OVERHANG_W = 7.0;
  h.actualizar();
  EXPECT_EQ(h.orientacion, "Sur");
  EXPECT_TRUE(Visible(h, "orientacion"));
  EXPECT_FALSE(Visible(h, "suphermano"));
  // The south polygon is 1.5 × 1.2 = 1.8 m². With a 20 % frame share and no frame: U = 0.8·3.0 =
  // 2.4 and FS = 0.8·0.8 = 0.64.
  EXPECT_NEAR(h.Superficie, 1.8, 1e-12);
  EXPECT_NEAR(h.U, 2.4, 1e-12);
  EXPECT_NEAR(h.FS, 0.64, 1e-12);
  EXPECT_EQ(h.OVERHANG_W, 7.0);

  XML_HUECO interior;
  interior.subtipo = "Ventana_Interior";
  interior.poligono = sur.get();
  interior.suphermano = &h;
  interior.enlazar_referencias(&p);
  interior.actualizar();
  EXPECT_TRUE(Visible(interior, "suphermano"));
  EXPECT_FALSE(Visible(interior, "orientacion"));
  // The interior window's link sets h's sibling back to it.
  EXPECT_EQ(h.suphermano, &interior);
  EXPECT_EQ(h.OVERHANG_W, 7.0);  // reading never replaces a stored width
}

TEST(Hueco, DesplazarHuecos) {
  XML_PROYECTO p;
  auto* pol = Poligono({{0, 0, 1}, {1, 0, 1}, {1, 0, 2}, {0, 0, 2}});
  // The collinear points give a polygon with no plane to push along.
  auto* degenerado = Poligono({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
  ASSERT_TRUE(p.agregar_objeto(pol, false));
  ASSERT_TRUE(p.agregar_objeto(degenerado, false));
  auto* h1 = static_cast<XML_HUECO*>(p.crear_objeto("HUECO", "Ventana_Exterior"));
  h1->poligono = pol;
  h1->actualizar_hash();
  auto* h2 = static_cast<XML_HUECO*>(p.crear_objeto("HUECO", "Ventana_Exterior"));
  h2->name = "sin poligono";
  h2->actualizar_hash();
  auto* h3 = static_cast<XML_HUECO*>(p.crear_objeto("HUECO", ""));
  h3->name = "degenerado";
  h3->poligono = degenerado;
  h3->actualizar_hash();
  for (XML_BASE* h : {static_cast<XML_BASE*>(h1), static_cast<XML_BASE*>(h2), static_cast<XML_BASE*>(h3)})
    ASSERT_TRUE(p.agregar_objeto(h, false));
  const std::string id = h1->hash;
  // Only the plain opening's polygon moves, 0.05 along −y off its y = 0 plane. The collinear
  // polygon stays, the opening with no polygon is passed over, and the moved opening keeps its
  // hash.
  p.desplazar_huecos(0.05);
  for (const auto& v : pol->vertices) EXPECT_NEAR(v->y, -0.05, 1e-12);
  EXPECT_EQ(pol->vertices[1]->x, 1.0);
  EXPECT_EQ(degenerado->vertices[1]->y, 1.0);
  EXPECT_EQ(h1->hash, id);
}
