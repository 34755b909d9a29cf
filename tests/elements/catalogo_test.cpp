/*
 * Tests for the construction catalogue: wall compositions built from material layers, glazed
 * opening compositions, the user rule on catalogue flags, and project searches by group and
 * surface type. Layers are made through a project with Capa, so each has a hash the project can
 * resolve. Compositions are built on their own, and each test reads them back through their
 * ref_capa_material variables and their computed U, weight and solar factor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "XML_CATALOGO.h"
#include "XML_PROYECTO.h"
#include "ayuda.h"

namespace {
// Makes the layer through the project, sets its fields, refreshes its hash once the name is set,
// and adds it; adding must succeed. `r` defaults to 0 for layers given by properties.
XML_CAPAMATERIAL* Capa(XML_PROYECTO& p, const std::string& nombre, const std::string& tipo, double e,
                       double k, double rho, double r = 0.0) {
  auto* c = static_cast<XML_CAPAMATERIAL*>(p.crear_objeto("CAPA_MATERIAL", ""));
  c->name = nombre;
  c->TYPE = tipo;
  c->THICKNESS = e;
  c->CONDUCTIVITY = k;
  c->DENSITY = rho;
  c->RESISTANCE = r;
  c->actualizar_hash();
  EXPECT_TRUE(p.agregar_objeto(c, false));
  return c;
}

// Gives each variable whose name contains ref_capa_material as "name=referenced name", in variable
// order, so a whole ordering can be checked in one comparison.
std::vector<std::string> Referencias(const XML_COMPOSICION_CERRAMIENTO& c) {
  std::vector<std::string> r;
  for (const XML_VBLE* v : c.variables)
    if (v->name.find("ref_capa_material") != std::string::npos)
      r.push_back(v->name + "=" + v->valor_a_nombre());
  return r;
}
}  // namespace

TEST(ComposicionCerramiento, TransmitanciaYMasa) {
  XML_PROYECTO p;
  XML_CAPAMATERIAL* hormigon = Capa(p, "hormigon", "PROPERTIES", 0.2, 1.0, 2400);
  XML_CAPAMATERIAL* camara = Capa(p, "camara", "RESISTANCE", 0.05, 0.0, 1.0, 0.5);
  XML_CAPAMATERIAL* sin_k = Capa(p, "sin_k", "PROPERTIES", 0.1, 0.0, 500);
  XML_CAPAMATERIAL* lana = Capa(p, "lana", "PROPERTIES", 0.04, 0.04, 40);
  XML_CAPAMATERIAL* ladrillo = Capa(p, "ladrillo", "PROPERTIES", 0.115, 0.5, 1000);
  XML_CAPAMATERIAL* nula = Capa(p, "nula", "PROPERTIES", 0.0, 1.0, 1000);
  // Expected values: hormigon gives R = 0.2/1.0 = 0.2, so U = 5 and mass 0.2·2400 = 480. The
  // RESISTANCE layer adds R 0.5 (U = 1/0.7) but no mass. A zero-conductivity layer adds mass
  // (0.1·500 = 50) but no resistance. A zero-thickness layer adds nothing. The last row has R =
  // 0.115/0.5 + 0.04/0.04 + 0.5 + 0.2 = 1.93.
  const struct {
    std::vector<XML_CAPAMATERIAL*> capas;
    double u, peso;
  } casos[] = {
      {{}, 0.0, 0.0},
      {{hormigon}, 5.0, 480.0},
      {{hormigon, camara}, 1.0 / 0.7, 480.0},
      {{sin_k}, 0.0, 50.0},
      {{sin_k, hormigon}, 5.0, 530.0},
      {{nula}, 0.0, 0.0},
      {{ladrillo, lana, camara, hormigon}, 1.0 / (0.23 + 1.0 + 0.5 + 0.2), 115 + 1.6 + 480},
  };
  for (const auto& c : casos) {
    XML_COMPOSICION_CERRAMIENTO comp;
    // Position -1 appends; success is 0.
    for (XML_CAPAMATERIAL* capa : c.capas) EXPECT_EQ(comp.insertar_capa(capa, -1), 0);
    EXPECT_NEAR(comp.calcular_U(), c.u, 1e-12) << c.capas.size();
    EXPECT_NEAR(comp.calcular_peso(), c.peso, 1e-9) << c.capas.size();
  }
}

TEST(ComposicionCerramiento, EdicionDeCapas) {
  XML_PROYECTO p;
  XML_CAPAMATERIAL* a = Capa(p, "A", "PROPERTIES", 0.1, 1, 1);
  XML_CAPAMATERIAL* b = Capa(p, "B", "PROPERTIES", 0.2, 1, 1);
  XML_CAPAMATERIAL* c = Capa(p, "C", "PROPERTIES", 0.3, 1, 1);
  XML_COMPOSICION_CERRAMIENTO comp;
  EXPECT_EQ(comp.insertar_capa(a, -1), 0);
  // A negative position other than -1 also appends, so B lands after A.
  EXPECT_EQ(comp.insertar_capa(b, -5), 0);
  // Position 0 puts C first, giving C, A, B.
  EXPECT_EQ(comp.insertar_capa(c, 0), 0);
  // A null layer is refused with 1.
  EXPECT_EQ(comp.insertar_capa(nullptr, 0), 1);
  EXPECT_EQ(Referencias(comp), (std::vector<std::string>{"ref_capa_material0=C", "ref_capa_material1=A",
                                                         "ref_capa_material2=B"}));
  // Moving the last layer down, the first one up, or a negative index each give 1 and leave the
  // order alone.
  EXPECT_EQ(comp.bajar_capa(2), 1);
  EXPECT_EQ(comp.subir_capa(0), 1);
  EXPECT_EQ(comp.bajar_capa(-1), 1);
  // This swaps C with A (A, C, B); subir_capa(2) then lifts B above C (A, B, C).
  EXPECT_EQ(comp.bajar_capa(0), 0);
  EXPECT_EQ(comp.subir_capa(2), 0);
  EXPECT_EQ(Referencias(comp), (std::vector<std::string>{"ref_capa_material0=A", "ref_capa_material1=B",
                                                         "ref_capa_material2=C"}));
  // Index 3 is past the end and changes nothing; index 1 removes B, leaving A, C.
  comp.quitar_capa(3);
  comp.quitar_capa(1);
  EXPECT_EQ(Referencias(comp), (std::vector<std::string>{"ref_capa_material0=A", "ref_capa_material1=C"}));
  // The references write the layer list.
  comp.buscar_variable("ref_capa_material1", 0)->enlazar(b);
  EXPECT_EQ(comp.capas[1], b);

  // With VBLE_EDITABLE cleared, every edit below is refused with 1, and quitar_capa leaves both
  // layers in place.
  comp.flags &= ~VBLE_EDITABLE;
  const auto antes = Referencias(comp);
  EXPECT_EQ(comp.insertar_capa(c, 0), 1);
  EXPECT_EQ(comp.bajar_capa(0), 1);
  EXPECT_EQ(comp.subir_capa(1), 1);
  comp.quitar_capa(0);
  EXPECT_EQ(Referencias(comp), antes);
  EXPECT_EQ(comp.capas.size(), 2u);
}

TEST(ComposicionCerramiento, CapasLeidasYClon) {
  XML_PROYECTO p;
  XML_CAPAMATERIAL* a = Capa(p, "A", "PROPERTIES", 0.1, 1, 1);
  XML_CAPAMATERIAL* b = Capa(p, "B", "PROPERTIES", 0.2, 1, 1);
  auto* vidrio = p.crear_objeto("VIDRIO", "");
  ASSERT_TRUE(p.agregar_objeto(vidrio, false));
  XML_COMPOSICION_CERRAMIENTO comp;
  // As the reader leaves them: ids as text, in attribute order; one unknown, one of a
  // glazing, which is not a layer.
  for (const auto& [k, v] :
       std::vector<std::pair<std::string, std::string>>{{"ref_capa_material1", b->hash},
                                                        {"ref_capa_material0", a->hash},
                                                        {"ref_capa_material2", "ffff"},
                                                        {"ref_capa_material3", vidrio->hash},
                                                        {"extra", "x"}})
    comp.agregar_variable(new XML_VBLE(k, v, VBLE_EDITABLE));
  // Resolving follows the order in which the variables were added, not the digit in their names. B
  // came first, so it becomes layer 0. The unknown id and the glazing are dropped, and the
  // references left are renumbered from 0.
  comp.enlazar_referencias(&p);
  ASSERT_EQ(comp.capas.size(), 2u);
  EXPECT_EQ(comp.capas[0], b);
  EXPECT_EQ(Referencias(comp), (std::vector<std::string>{"ref_capa_material0=B", "ref_capa_material1=A"}));
  // The unrelated variable survives at index 14 of the variable list.
  EXPECT_EQ(Claves(comp)[14], "extra");

  // The clone has the same keys and hash, but its own layer list: removing a layer from it leaves
  // the original's two.
  std::unique_ptr<XML_BASE> c(comp.clonar());
  auto* copia = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(c.get());
  ASSERT_NE(copia, nullptr);
  EXPECT_EQ(Claves(*copia), Claves(comp));
  EXPECT_EQ(copia->calcular_hash(), comp.calcular_hash());
  copia->quitar_capa(0);
  EXPECT_EQ(copia->capas.size(), 1u);
  EXPECT_EQ(comp.capas.size(), 2u);
  EXPECT_EQ(Referencias(comp), (std::vector<std::string>{"ref_capa_material0=B", "ref_capa_material1=A"}));
}

TEST(ComposicionHueco, TransmitanciaYFactorSolar) {
  XML_VIDRIO vidrio;
  // A new glazing starts with zero conductance and zero shading coefficient.
  EXPECT_EQ(vidrio.SHADING_COEF, 0.0);
  EXPECT_EQ(vidrio.GLASS_CONDUCTANCE, 0.0);
  vidrio.GLASS_CONDUCTANCE = 2.8;
  vidrio.SHADING_COEF = 0.75;
  XML_MARCO marco;
  marco.FRAME_CONDUCT = 5.7;
  // With frame share p, actualizar expects U = (1−p/100)·glass + p/100·frame and FS =
  // (1−p/100)·shading. For p = 10: U = 2.52 + 0.57 and FS = 0.675. Shares are clamped to 0..100
  // (120 becomes 100, −5 becomes 0, NaN becomes 0). A missing glazing or frame adds no term.
  const struct {
    bool con_vidrio, con_marco;
    double porcentaje, porcentaje_final, u, fs;
  } casos[] = {
      {true, true, 10, 10, 0.9 * 2.8 + 0.1 * 5.7, 0.9 * 0.75},
      {true, true, 120, 100, 5.7, 0.0},
      {true, true, -5, 0, 2.8, 0.75},
      {true, false, 10, 10, 0.9 * 2.8, 0.9 * 0.75},
      {false, true, 30, 30, 0.3 * 5.7, 0.0},
      {false, false, 10, 10, 0.0, 0.0},
      {true, true, std::nan(""), 0, 2.8, 0.75},
  };
  for (const auto& c : casos) {
    XML_COMPOSICION_HUECO h;
    h.VIDRIO = c.con_vidrio ? &vidrio : nullptr;
    h.MARCO = c.con_marco ? &marco : nullptr;
    h.PORCENTAGE = c.porcentaje;
    h.actualizar();
    EXPECT_EQ(h.PORCENTAGE, c.porcentaje_final);
    EXPECT_NEAR(h.TRANSMITANCIA, c.u, 1e-12) << c.porcentaje;
    EXPECT_NEAR(h.SHADING_COEF, c.fs, 1e-12) << c.porcentaje;
    EXPECT_NEAR(h.calcular_U(), h.TRANSMITANCIA, 1e-12);
    EXPECT_NEAR(h.calcular_FS(), h.SHADING_COEF, 1e-12);
  }
}

TEST(ComposicionHueco, ValoresDeTemporadaConAlmacenPropio) {
  XML_COMPOSICION_HUECO h;
  for (const char* k : {"SHADE-COEF-SUMMER", "SHADE-COEF-WINTER", "MARKER-SUMMER", "MARKER-WINTER"})
    EXPECT_EQ(Valor(h, k), "1.00") << k;
  EXPECT_EQ(Valor(h, "INF-COEF"), "25.00");
  // Text set through a variable lands in the matching member, as the checks below show.
  h.buscar_variable("MARKER-WINTER", 0)->asignar_texto("0.7");
  h.buscar_variable("SHADE-COEF-SUMMER", 0)->asignar_texto("0.4");
  EXPECT_EQ(h.INF_COEF, 25.0);
  EXPECT_EQ(h.MARKER_WINTER, 0.7);
  EXPECT_EQ(h.SHADE_COEF_SUMMER, 0.4);
  // The VIDRIO variable is typed as a reference to XML_VIDRIO.
  EXPECT_EQ(h.buscar_variable("VIDRIO", 0)->tipo, "XML_VIDRIO");
}

TEST(Catalogo, ReglaDeUsuario) {
  XML_PROYECTO p;
  XML_VIDRIO v;
  v.LIBRARY = "YES";
  v.UTIL = "NO";
  v.CHANGE = "YES";
  // With usuario 2, actualizar keeps the flags. With usuario 1, it sets LIBRARY NO, UTIL YES,
  // CHANGE NO, and OBSOLETE NO for layers.
  v.usuario = 2;
  v.actualizar();
  EXPECT_EQ(v.LIBRARY + v.UTIL + v.CHANGE, "YESNOYES");
  v.usuario = 1;
  v.actualizar();
  EXPECT_EQ(v.LIBRARY + v.UTIL + v.CHANGE, "NOYESNO");
  XML_CAPAMATERIAL c;
  c.LIBRARY = "YES";
  c.UTIL = "NO";
  c.OBSOLETE = "YES";
  c.usuario = 1;
  c.actualizar();
  EXPECT_EQ(c.LIBRARY + c.UTIL + c.OBSOLETE, "NOYESNO");
  XML_MARCO m;
  EXPECT_EQ(m.LIBRARY, "YES");
  m.usuario = 1;
  m.actualizar();
  EXPECT_EQ(m.LIBRARY, "NO");
  EXPECT_EQ(c.buscar_variable("tipo_definicion_eplus", 0)->valor_a_texto(), " ");
  // The layer's TYPE variable takes its options from entry 34 of LISTAS_OPCIONES.
  EXPECT_EQ(c.buscar_variable("TYPE", 0)->opciones, &LISTAS_OPCIONES[34]);
}

TEST(Catalogo, BusquedasPorGrupoYSuperficie) {
  XML_PROYECTO p;
  auto nuevo = [&](const char* tag, const char* nombre, const char* subtipo, const char* grupo) {
    XML_BASE* e = p.crear_objeto(tag, subtipo);
    e->name = nombre;
    e->buscar_variable("GROUP", 0)->asignar_texto(grupo);
    e->actualizar_hash();
    EXPECT_TRUE(p.agregar_objeto(e, false));
    return e;
  };
  XML_BASE* c1 = nuevo("CAPA_MATERIAL", "c1", "Vertical", "Hormigones");
  XML_BASE* c2 = nuevo("CAPA_MATERIAL", "c2", "Horizontal", "Hormigones");
  XML_BASE* c3 = nuevo("CAPA_MATERIAL", "c3", "MuroVertical", "Aislantes");
  nuevo("VIDRIO", "v1", "", "Dobles");
  nuevo("VIDRIO", "v2", "", "Simples");
  nuevo("VIDRIO", "v3", "", "Dobles");
  XML_BASE* m1 = nuevo("MARCO", "m1", "", "Metalicos");

  std::vector<std::string> grupos{"Simples"};
  // Group lists are appended to without duplicates: the list starts with "Simples", v1 adds
  // "Dobles", and v2 and v3 add nothing.
  p.grupos_vidrio(grupos, "");
  EXPECT_EQ(grupos, (std::vector<std::string>{"Simples", "Dobles"}));
  grupos.clear();
  // For Muro_Exterior, c1 (Vertical) and c3 (MuroVertical) count and c2 (Horizontal) does not. For
  // Techo_Exterior only c2 counts.
  p.grupos_capa_material(grupos, "Muro_Exterior");
  EXPECT_EQ(grupos, (std::vector<std::string>{"Hormigones", "Aislantes"}));
  grupos.clear();
  p.grupos_capa_material(grupos, "Techo_Exterior");
  EXPECT_EQ(grupos, std::vector<std::string>{"Hormigones"});
  grupos.clear();
  p.grupos_marco(grupos, "Suelo_Terreno");
  EXPECT_EQ(grupos, std::vector<std::string>{"Metalicos"});

  std::vector<XML_CAPAMATERIAL*> capas;
  p.capas_material_de_grupo("Hormigones", capas, "Muro_Exterior");
  EXPECT_EQ(capas, std::vector<XML_CAPAMATERIAL*>{static_cast<XML_CAPAMATERIAL*>(c1)});
  // Results are appended, not replaced: Techo_Exterior adds c2, and an empty surface type adds
  // every layer of the group (c1, c2).
  p.capas_material_de_grupo("Hormigones", capas, "Techo_Exterior");
  p.capas_material_de_grupo("Hormigones", capas, "");
  EXPECT_EQ(capas, (std::vector<XML_CAPAMATERIAL*>{
                       static_cast<XML_CAPAMATERIAL*>(c1), static_cast<XML_CAPAMATERIAL*>(c2),
                       static_cast<XML_CAPAMATERIAL*>(c1), static_cast<XML_CAPAMATERIAL*>(c2)}));
  (void)c3;
  std::vector<XML_VIDRIO*> vidrios;
  // Glazings of a group come back in the order they were created: v1, then v3.
  p.vidrios_de_grupo("Dobles", vidrios, "");
  ASSERT_EQ(vidrios.size(), 2u);
  EXPECT_EQ(vidrios[1]->name, "v3");
  std::vector<XML_MARCO*> marcos;
  // A frame of empty subtype is not offered for an exterior wall, but is offered for roofs and
  // ground floors.
  p.marcos_de_grupo("Metalicos", marcos, "Muro_Exterior");
  EXPECT_TRUE(marcos.empty());
  p.marcos_de_grupo("Metalicos", marcos, "Techo_Exterior");
  EXPECT_EQ(marcos, std::vector<XML_MARCO*>{static_cast<XML_MARCO*>(m1)});
}
