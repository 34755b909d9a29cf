// The building records, AseguraCapa and the number texts.
#include "edificio.h"

#include "ayuda_modelos.h"
#include "dxf/tables/dxfTable.h"

#include <gtest/gtest.h>

namespace {

TEST(Registros, ValoresAlCrearlos) {
  auto* contorno = new dxfLWPolyline();
  ESPACIO espacio(contorno);
  EXPECT_EQ(espacio.contorno, contorno);
  EXPECT_EQ(espacio.contornos, std::vector<dxfLWPolyline*>{contorno});
  EXPECT_TRUE(espacio.nombre.empty() && espacio.cerramientos.empty() && espacio.forjados.empty());

  CERRAMIENTO muro(nullptr);
  EXPECT_EQ(muro.tipo, 0);
  EXPECT_TRUE(muro.espacio.empty() && muro.espacioVecino.empty() && !muro.hermano);
  FORJADO forjado(contorno, TIPO_SUELO_INTERIOR);
  EXPECT_TRUE(forjado.activo);
  EXPECT_STREQ(CapaDeTipo(forjado.tipo), "SI_OSTREL");
  EXPECT_STREQ(CapaDeTipo(TIPO_SIN_CLASIFICAR), "");
  delete contorno;  // the records never free what they point at
}

TEST(AseguraCapa, NoCambiaUnaCapaQueExiste) {
  auto m = LeeDxf(PLANTILLA_VACIO);
  ASSERT_TRUE(m);
  int antes = m->tableByName("LAYER")->getNumTableEntries();
  EXPECT_TRUE(AseguraCapa(m.get(), "LIDER", 1));
  EXPECT_TRUE(AseguraCapa(m.get(), "LIDER", 5));
  EXPECT_TRUE(AseguraCapa(m.get(), "lider", 6));  // letter case makes another layer
  EXPECT_EQ(m->tableByName("LAYER")->getNumTableEntries(), antes + 2);
  ASSERT_TRUE(m->layerEntryByName("LIDER"));
  EXPECT_EQ(m->layerEntryByName("LIDER")->getColorNumber(), 1);
  EXPECT_EQ(m->layerEntryByName("lider")->getColorNumber(), 6);
  ASSERT_TRUE(m->layerByName("LIDER"));
  // The new entry has a handle of the model.
  EXPECT_TRUE(m->layerEntryByName("LIDER")->getHandle());

  dxfModel sinTablas(false);
  EXPECT_FALSE(AseguraCapa(&sinTablas, "LIDER", 1));
}

}  // namespace
