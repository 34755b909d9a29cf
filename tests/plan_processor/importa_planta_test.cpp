// The plan import and the collectors, on a small plan holding one entity of each case.
#include "importa_planta.h"

#include "ayuda_modelos.h"
#include "colectores.h"
#include "edificio.h"
#include "contexto_ejecucion.h"
#include "polilinea_dxf.h"

#include "dxf/entities/dxfCircle.h"
#include "dxf/entities/dxfLine.h"
#include "dxf/entities/dxfMtext.h"
#include "dxf/tables/dxfTable.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const std::string PLANO = FIXTURES_DIR "/plan_processor/importa.dxf";

// Builds the target model: the empty template with every initial layer ensured. It is null when
// the template cannot be read, which the tests assert against.
std::unique_ptr<dxfModel> Combinado() {
  auto m = LeeDxf(PLANTILLA_VACIO);
  if (m)
    for (const CAPA_COLOR& c : CAPAS_INICIALES) AseguraCapa(m.get(), c.nombre, c.color);
  return m;
}

// Gives each vertex as an (x, y) pair, ignoring elevation and bulges.
std::vector<std::pair<double, double>> Vertices(dxfLWPolyline* p) {
  std::vector<std::pair<double, double>> v;
  for (int i = 0; i < p->getNumVertices(); ++i) v.emplace_back(p->getXCoords()[i], p->getYCoords()[i]);
  return v;
}

using V = std::vector<std::pair<double, double>>;

TEST(Colectores, PorTipoYSubcadenaDeCapa) {
  auto plano = LeeDxf(PLANO);
  ASSERT_TRUE(plano);
  std::vector<dxfLWPolyline*> polilineas;
  // Layers are matched by substring, so LIDER and V_LIDER both count; the fixture holds four such
  // polylines.
  RecogePolilineas(plano.get(), "LIDER", polilineas);  // also V_LIDER
  ASSERT_EQ(polilineas.size(), 4u);
  EXPECT_STREQ(polilineas[1]->getLayerName(), "V_LIDER");
  RecogePolilineas(plano.get(), "LIDER", polilineas);  // the list is not cleared
  EXPECT_EQ(polilineas.size(), 8u);
  std::vector<dxfLine*> lineas;
  RecogeLineas(plano.get(), "V_LIDER", lineas);
  ASSERT_EQ(lineas.size(), 1u);
  EXPECT_STREQ(lineas[0]->getLayerName(), "V_LIDER[0.9][1.2]");
  lineas.clear();
  RecogeLineas(plano.get(), "lider", lineas);  // case-sensitive
  EXPECT_TRUE(lineas.empty());
  std::vector<dxfMtext*> textos;
  RecogeTextos(plano.get(), "TEXTO_LIDER", textos);
  EXPECT_EQ(textos.size(), 1u);
  std::vector<dxfCircle*> circulos;
  // An empty substring matches every layer.
  RecogeCirculos(plano.get(), "", circulos);
  EXPECT_EQ(circulos.size(), 1u);

  dxfModel vacio(false);
  // A model with no entities adds nothing, and the list keeps its earlier circle.
  RecogeCirculos(&vacio, "", circulos);
  EXPECT_EQ(circulos.size(), 1u);
}

TEST(ImportaPlanta, CopiasEnSuCapaYASuCota) {
  auto m = Combinado();
  EJECUCION ejecucion;
  auto plano = LeeDxf(PLANO);
  ASSERT_TRUE(m && plano);
  size_t antes = Entidades(m.get()).size();
  ImportaPlanta(ejecucion, m.get(), plano.get(), 3.0);
  std::vector<dxfEntity*> nuevas = Entidades(m.get());
  // Only what the import appended is kept, since the model's earlier entities come first.
  nuevas.erase(nuevas.begin(), nuevas.begin() + antes);

  // Group order: outlines, window lines, fans, texts, ducts, return ducts, load-bearing
  // walls, beams, pillars, shading. The SISMO_PLANTA polyline and the MUROS line stay out.
  std::vector<std::string> orden;
  for (dxfEntity* e : nuevas) orden.push_back(std::string(e->getEntityName()) + " " + e->getLayerName());
  EXPECT_EQ(orden, (std::vector<std::string>{
                       "LWPOLYLINE LIDER", "LWPOLYLINE LIDER", "LWPOLYLINE LIDER", "LWPOLYLINE LIDER",
                       "LINE V_LIDER[0.9][1.2]", "CIRCLE COND_VENTILADOR_OSTREL", "MTEXT TEXTO_LIDER",
                       "LINE COND_LIDER", "LINE CONDR_LIDER", "LINE SISMO_MUROSCARGA_1", "LINE SISMO_VIGAS",
                       "LWPOLYLINE SISMO_PILARES", "LWPOLYLINE SOMBRAS"}));
  // Guards the fixed indices used below.
  ASSERT_EQ(nuevas.size(), 13u);

  // Handles of the combined model, in order.
  long anterior = 0;
  for (dxfEntity* e : nuevas) {
    ASSERT_TRUE(m->handleOfElement(e));
    // Handles are hexadecimal strings, so strtol reads them in base 16; each must be greater than
    // the one before.
    long h = std::strtol(m->handleOfElement(e), nullptr, 16);
    EXPECT_GT(h, anterior);
    anterior = h;
  }

  // The clockwise outline drawn at 7.5 lies at the storey level, still clockwise.
  auto* horario = static_cast<dxfLWPolyline*>(nuevas[0]);
  // The outline is drawn at 7.5, but its elevation becomes the storey level given, not an offset.
  EXPECT_EQ(horario->getElevation(), 3.0);
  EXPECT_EQ(Vertices(horario), (V{{0, 0}, {0, 4}, {5, 4}, {5, 0}}));
  EXPECT_TRUE(horario->isClosed());
  // A negative area shows the clockwise order was kept.
  EXPECT_LT(AreaPolilinea(horario), 0);
  // An outline on layer V_LIDER is an outline; one with an arc edge gets straight edges.
  EXPECT_EQ(Vertices(static_cast<dxfLWPolyline*>(nuevas[1])), (V{{10, 0}, {12, 0}, {12, 2}, {10, 2}}));
  auto* arco = static_cast<dxfLWPolyline*>(nuevas[2]);
  // No bulges remain, so no arc data survives.
  EXPECT_EQ(arco->getBulges(), nullptr);
  // A mirrored outline is taken in world coordinates, facing up.
  auto* espejo = static_cast<dxfLWPolyline*>(nuevas[3]);
  EXPECT_EQ(Vertices(espejo), (V{{30, 0}, {34, 0}, {34, 3}, {30, 3}}));
  EXPECT_EQ(espejo->getExtrusionDir(), dxfVec3f(0, 0, 1));

  auto* ventana = static_cast<dxfLine*>(nuevas[4]);
  EXPECT_EQ(ventana->getCoords(0), dxfVec3f(0, 0, 3));
  EXPECT_EQ(ventana->getCoords(1), dxfVec3f(4, 0, 3));
  auto* ventilador = static_cast<dxfCircle*>(nuevas[5]);
  // Unlike outlines and lines, the fan circle is not moved to the storey level.
  EXPECT_EQ(ventilador->getCenter(), dxfVec3f(1, 1, 2.5));  // keeps its own z
  EXPECT_EQ(ventilador->getRadius(), 0.25);
  auto* texto = static_cast<dxfMtext*>(nuevas[6]);
  EXPECT_STREQ(texto->getText(), "{\\fArial|b0|i0|c0|p34;COCINA}");
  EXPECT_EQ(*texto->getCoords(0), dxfVec3f(2.5, 2, 3));
  auto* pilar = static_cast<dxfLWPolyline*>(nuevas[11]);
  EXPECT_EQ(pilar->getElevation(), 3.0);

  // The shading polygon keeps its shape and is lifted: from z 2.0 to 5.0.
  std::vector<PUNTO3> sombra;
  PuntosDePolilinea(static_cast<dxfLWPolyline*>(nuevas[12]), sombra);
  ASSERT_EQ(sombra.size(), 4u);
  // Shading is lifted rather than set: drawn at 2.0, plus 3.0, it ends at 5.0.
  for (const PUNTO3& p : sombra) EXPECT_DOUBLE_EQ(p.z, 5.0);
  EXPECT_DOUBLE_EQ(sombra[2].x, 2.0);
  EXPECT_DOUBLE_EQ(sombra[2].y, 1.0);

  // Layers made here keep the colour given here.
  const std::pair<const char*, int> colores[] = {
      {"LIDER", 1},      {"V_LIDER[0.9][1.2]", 4}, {"COND_VENTILADOR_OSTREL", 3}, {"TEXTO_LIDER", 255},
      {"COND_LIDER", 0}, {"CONDR_LIDER", 0},       {"SISMO_MUROSCARGA_1", 4},     {"SISMO_PILARES", 30}};
  // Each layer the import creates must carry the colour number it is given.
  for (auto [capa, color] : colores) {
    ASSERT_TRUE(m->layerEntryByName(capa)) << capa;
    EXPECT_EQ(m->layerEntryByName(capa)->getColorNumber(), color) << capa;
  }
}

TEST(ImportaPlanta, ContornoConExtrusionNulaConservaSusVertices) {
  auto m = Combinado();
  EJECUCION ejecucion;
  auto plano = Combinado();
  ASSERT_TRUE(m && plano);
  dxfLWPolyline* roto =
      AnadeContorno(plano.get(), plano->layerByName("LIDER"), {{1, 1}, {5, 1}, {5, 4}, {1, 4}}, 2.0);
  // A zero extrusion direction gives the copy no plane to map its vertices through.
  roto->setExtrusionDir(dxfVec3f(0, 0, 0));
  size_t antes = Entidades(m.get()).size();
  ImportaPlanta(ejecucion, m.get(), plano.get(), 3.0);
  std::vector<dxfEntity*> todas = Entidades(m.get());
  ASSERT_EQ(todas.size(), antes + 1);
  auto* copia = static_cast<dxfLWPolyline*>(todas[antes]);
  EXPECT_EQ(Vertices(copia), (V{{1, 1}, {5, 1}, {5, 4}, {1, 4}}));
  EXPECT_EQ(copia->getElevation(), 3.0);
  // The copy keeps the vertices as given, takes the storey elevation (3.0 in place of the 2.0
  // drawn) and faces +z.
  EXPECT_EQ(copia->getExtrusionDir(), dxfVec3f(0, 0, 1));
}

TEST(ImportaPlanta, DosPlanosEnOrdenYNadaDeUnPlanoSinCapas) {
  auto m = Combinado();
  EJECUCION ejecucion;
  auto plano = LeeDxf(PLANO);
  auto vacio = LeeDxf(PLANTILLA_VACIO);
  ASSERT_TRUE(m && plano && vacio);
  size_t antes = Entidades(m.get()).size();
  ImportaPlanta(ejecucion, m.get(), vacio.get(), 0.0);
  ImportaPlanta(ejecucion, m.get(), nullptr, 0.0);
  // A plan without the layers and a null plan both add nothing.
  EXPECT_EQ(Entidades(m.get()).size(), antes);

  ImportaPlanta(ejecucion, m.get(), plano.get(), 0.0);
  ImportaPlanta(ejecucion, m.get(), plano.get(), 6.0);
  std::vector<dxfEntity*> todas = Entidades(m.get());
  // Each import of the fixture adds 13 entities, so two imports add 26.
  ASSERT_EQ(todas.size(), antes + 26);
  // Index 12 is the last entity of the first import and 13 the first of the second, so the second
  // import's handles follow the first's.
  long ultimoPrimero = std::strtol(m->handleOfElement(todas[antes + 12]), nullptr, 16);
  long primeroSegundo = std::strtol(m->handleOfElement(todas[antes + 13]), nullptr, 16);
  EXPECT_LT(ultimoPrimero, primeroSegundo);
  EXPECT_EQ(static_cast<dxfLWPolyline*>(todas[antes + 13])->getElevation(), 6.0);
}

}  // namespace
