// A wall composition of more layers than an EnergyPlus construction takes (its layers and
// the colour layer of the wall's face, 10 at most) is named, and no IDF is written with it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_PROYECTO.h"
#include "idf.h"
#include "os/files.h"

namespace {

// A project of one wall whose composition, named `nombre`, has `n` layers.
void MuroDeCapas(XML_PROYECTO& p, const std::string& nombre, int n) {
  auto* capa = new XML_CAPAMATERIAL();
  capa->name = "Capa " + nombre;
  capa->THICKNESS = 0.01;
  capa->actualizar_hash();
  ASSERT_TRUE(p.agregar_objeto(capa, true));
  auto* c = new XML_COMPOSICION_CERRAMIENTO();
  c->name = nombre;
  for (int i = 0; i < n; ++i) c->capas.push_back(capa);
  c->regenerar_referencias();
  c->actualizar_hash();
  ASSERT_TRUE(p.agregar_objeto(c, true));
  for (int muro = 0; muro < 2; ++muro) {
    auto* m = new XML_CERRAMIENTO();
    m->name = nombre + " muro " + std::to_string(muro);
    m->composicion = c;
    m->actualizar_hash();
    ASSERT_TRUE(p.agregar_objeto(m, true));
  }
}

}  // namespace

TEST(CapasIdf, ACompositionOfMoreLayersThanEnergyPlusTakesIsNamedAndNoFileWritten) {
  XML_PROYECTO cabe, no_cabe;
  MuroDeCapas(cabe, "Nueve", 9);
  EXPECT_EQ(ComposicionesConDemasiadasCapas(cabe), "");
  MuroDeCapas(no_cabe, "Nueve", 9);
  MuroDeCapas(no_cabe, "Diez", 10);
  MuroDeCapas(no_cabe, "Trece", 13);
  const std::string dicho = ComposicionesConDemasiadasCapas(no_cabe);
  EXPECT_NE(dicho.find("\n\"Diez\": 10 capas\n\"Trece\": 13 capas"), std::string::npos) << dicho;
  EXPECT_EQ(dicho.find("Nueve"), std::string::npos) << dicho;
  EXPECT_EQ(dicho.find("Trece", dicho.find("Trece") + 1), std::string::npos) << dicho;  // once, for two walls

  const std::filesystem::path ruta =
      std::filesystem::temp_directory_path() / ("vorlant_capas_" + std::to_string(::getpid()) + ".idf");
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(ruta.string(), "anterior\n"));
  const plataforma::Resultado r =
      escribir_idf(&no_cabe, std::string(SOURCE_DIR) + "/data/recursos/EPLUS/PLANTILLA_8.6.idf",
                   ruta.string(), "", CONFIG_IDF());
  EXPECT_FALSE(r);
  EXPECT_EQ(r.mensaje, dicho);
  std::string queda;
  EXPECT_TRUE(plataforma::LeeFichero(ruta.string(), queda));
  EXPECT_EQ(queda, "anterior\n");
  std::filesystem::remove(ruta);
}
