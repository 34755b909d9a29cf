// The program catalogue "database/bd_programa.xml" as shipped: every composition reads
// with all its layers, glazing and frame, suits its surface, and has a thermal
// transmittance within the range its kind of surface has in real Spanish buildings
// (from the uninsulated constructions before the 1979 thermal rules to the insulated
// ones of today's code).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "XML2OBJ.h"
#include "XML_CATALOGO.h"
#include "XML_PROYECTO.h"

namespace {

const std::string CATALOGO = std::string(SOURCE_DIR) + "/data/database/bd_programa.xml";

struct Rango {
  double rsi, rse;      // surface resistances, m2K/W (building code, DB-HE)
  double u_min, u_max;  // W/m2K, with the surface resistances
};

// Walls: horizontal heat flow; roofs: upward; floors: downward. A surface between
// two spaces has an inner resistance on both faces; one against the ground is taken
// with the outer one (its ground effect is the calculation's, not the catalogue's).
const std::map<std::string, Rango> RANGOS = {
    {"Muro_Exterior", {0.13, 0.04, 0.15, 3.0}},  {"Muro_Interior", {0.13, 0.13, 0.3, 3.0}},
    {"Muro_Terreno", {0.13, 0.04, 0.15, 3.5}},   {"Muro_Otro", {0.13, 0.04, 0.2, 3.0}},
    {"Techo_Exterior", {0.10, 0.04, 0.12, 3.5}}, {"Techo_Interior", {0.10, 0.10, 0.2, 3.0}},
    {"Techo_Terreno", {0.10, 0.04, 0.15, 3.5}},  {"Techo_Otro", {0.10, 0.04, 0.15, 3.0}},
    {"Suelo_Exterior", {0.17, 0.04, 0.15, 3.0}}, {"Suelo_Interior", {0.17, 0.17, 0.2, 3.0}},
    {"Suelo_Terreno", {0.17, 0.04, 0.15, 3.5}},  {"Suelo_Otro", {0.17, 0.04, 0.15, 3.0}},
    {"Suelo_Vacio", {0.17, 0.04, 0.15, 3.0}},
};

class CatalogoPrograma : public ::testing::Test {
 protected:
  void SetUp() override {
    XML2OBJ lectura(CATALOGO, &catalogo, false);
    const plataforma::Resultado leido = lectura.leer();
    ASSERT_TRUE(leido.correcto) << leido.mensaje;
  }
  XML_PROYECTO catalogo;
};

TEST_F(CatalogoPrograma, EveryWallRoofAndFloorCompositionHasARealisticU) {
  std::vector<XML_BASE*> lista;
  catalogo.objetos_de_tipo("COMPOSICION_CERRAMIENTO", lista);
  std::set<std::string> cubiertos;
  for (XML_BASE* e : lista) {
    auto* c = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(e);
    ASSERT_NE(c, nullptr);
    SCOPED_TRACE(c->name);
    const auto rango = RANGOS.find(c->subtipo);
    ASSERT_NE(rango, RANGOS.end()) << "surface kind " << c->subtipo;
    cubiertos.insert(c->subtipo);
    ASSERT_GE(c->capas.size(), 2u);
    for (XML_CAPAMATERIAL* capa : c->capas) {
      ASSERT_NE(capa, nullptr);
      // Walls take wall layers; roofs and floors the others.
      EXPECT_TRUE(ConvieneASuperficie(c->subtipo, capa->subtipo)) << capa->name;
    }
    const double u_capas = c->calcular_U();
    ASSERT_GT(u_capas, 0.0);
    const double u = 1.0 / (1.0 / u_capas + rango->second.rsi + rango->second.rse);
    EXPECT_GE(u, rango->second.u_min);
    EXPECT_LE(u, rango->second.u_max);
    EXPECT_EQ(c->basedatos, "Si");
  }
  // A composition for every surface kind of the model.
  EXPECT_EQ(cubiertos.size(), RANGOS.size());
}

TEST_F(CatalogoPrograma, EveryOpeningCompositionHasARealisticU) {
  std::vector<XML_BASE*> lista;
  catalogo.objetos_de_tipo("COMPOSICION_HUECO", lista);
  ASSERT_FALSE(lista.empty());
  for (XML_BASE* e : lista) {
    auto* h = dynamic_cast<XML_COMPOSICION_HUECO*>(e);
    ASSERT_NE(h, nullptr);
    SCOPED_TRACE(h->name);
    ASSERT_NE(h->MARCO, nullptr);
    if (h->ISDOOR != "YES") {
      ASSERT_NE(h->VIDRIO, nullptr);
    }
    // From single glazing in a metal frame to triple glazing.
    EXPECT_GE(h->TRANSMITANCIA, 0.7);
    EXPECT_LE(h->TRANSMITANCIA, 5.8);
    EXPECT_DOUBLE_EQ(h->TRANSMITANCIA, h->calcular_U());
    if (h->VIDRIO) {
      EXPECT_GT(h->VIDRIO->SHADING_COEF, 0.3);
      EXPECT_LT(h->VIDRIO->SHADING_COEF, 0.9);
    }
  }
}

TEST_F(CatalogoPrograma, LayersAreGroupedWithWallAndOtherKinds) {
  std::vector<std::string> muros, resto;
  catalogo.grupos_capa_material(muros, "Muro_Exterior");
  catalogo.grupos_capa_material(resto, "Techo_Exterior");
  EXPECT_GE(muros.size(), 4u);
  EXPECT_GE(resto.size(), 4u);
  std::vector<XML_CAPAMATERIAL*> aislantes_muro, aislantes_techo;
  catalogo.capas_material_de_grupo("Aislantes", aislantes_muro, "Muro_Exterior");
  catalogo.capas_material_de_grupo("Aislantes", aislantes_techo, "Techo_Exterior");
  EXPECT_FALSE(aislantes_muro.empty());
  EXPECT_FALSE(aislantes_techo.empty());
  std::vector<XML_BASE*> capas;
  catalogo.objetos_de_tipo("CAPA_MATERIAL", capas);
  for (XML_BASE* e : capas) {
    auto* c = dynamic_cast<XML_CAPAMATERIAL*>(e);
    SCOPED_TRACE(c->name);
    EXPECT_GT(c->THICKNESS, 0.0);
    if (c->TYPE == "PROPERTIES") {
      EXPECT_GT(c->CONDUCTIVITY, 0.02);
      EXPECT_LT(c->CONDUCTIVITY, 3.5);
      EXPECT_GT(c->DENSITY, 10.0);
    } else {
      EXPECT_GT(c->RESISTANCE, 0.1);
      EXPECT_LT(c->RESISTANCE, 0.25);
    }
  }
  std::vector<XML_BASE*> l;
  catalogo.objetos_de_tipo("VIDRIO", l);
  EXPECT_GE(l.size(), 4u);
  catalogo.objetos_de_tipo("MARCO", l);
  EXPECT_GE(l.size(), 4u);
  // Names are unique over the whole catalogue: elements are found by name.
  std::set<std::string> nombres;
  for (const XML_BASE* e : catalogo.objetos) EXPECT_TRUE(nombres.insert(e->name).second) << e->name;
}

}  // namespace
