// A composition whose construction would hold more layers than EnergyPlus takes (10: its
// layers, and the colour layer on a face the outside air reaches) is named, and no IDF is
// written with it; interior faces take no colour layer, so 10 layers fit there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "comun/proyecto_prueba.h"
#include "idf.h"
#include "os/files.h"

using namespace prueba;

namespace {

XML_COMPOSICION_CERRAMIENTO* DeCapas(XML_PROYECTO& p, const std::string& nombre, int n) {
  XML_CAPAMATERIAL* capa = Capa(p, "Capa " + nombre, "propiedades", 0.01, 1, 1000);
  auto* c = new XML_COMPOSICION_CERRAMIENTO();
  for (int i = 0; i < n; ++i) c->capas.push_back(capa);
  c->regenerar_referencias();
  return Agrega(p, c, nombre);
}

// Two rooms, one over the other: "Abajo"'s walls of `muros` layers (outside), the slab
// between them of `forjado` layers (a floor and its ceiling, inside).
void DosSalas(XML_PROYECTO& p, int muros, int forjado) {
  XML_COMPOSICION_CERRAMIENTO* muro = DeCapas(p, "Muro", muros);
  XML_COMPOSICION_CERRAMIENTO* losa = DeCapas(p, "Forjado", forjado);
  const Caja abajo{0, 0, 0, 4, 4, 3}, arriba{0, 0, 3, 4, 4, 6};
  XML_LOCAL* a = Agrega(p, new XML_LOCAL(), "Abajo");
  XML_LOCAL* b = Agrega(p, new XML_LOCAL(), "Arriba");
  Cerramiento(p, "Sur", "Muro_Exterior", a, abajo.sur(p), muro);
  Cerramiento(p, "Norte", "Muro_Exterior", a, abajo.norte(p), muro);
  Hermanas(Cerramiento(p, "Techo", "Techo_Interior", a, abajo.techo(p), losa),
           Cerramiento(p, "Suelo", "Suelo_Interior", b, arriba.suelo(p), losa));
}

}  // namespace

TEST(CapasIdf, LasCapasQueCabenSegunLaCaraQueLasLleva) {
  struct Caso {
    int muros, forjado;
    const char* dicho;  // the list of the refusal; "" when the file is written
  };
  const Caso casos[] = {
      {9, 10, ""},                         // 10 in EnergyPlus on both
      {10, 9, "\n\"Muro\": 10 capas"},     // 11 with the colour
      {9, 11, "\n\"Forjado\": 11 capas"},  // too many even without one
      {13, 12, "\n\"Muro\": 13 capas\n\"Forjado\": 12 capas"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.muros) + " " + std::to_string(c.forjado));
    XML_PROYECTO p;
    DosSalas(p, c.muros, c.forjado);
    const std::string dicho = ComposicionesConDemasiadasCapas(p);
    if (!*c.dicho) {
      EXPECT_EQ(dicho, "");
      continue;
    }
    // Each composition once, however many faces use it.
    ASSERT_NE(dicho.find(c.dicho), std::string::npos) << dicho;
    EXPECT_EQ(dicho.substr(dicho.find(c.dicho)), c.dicho);
  }

  // Refused: the file as it was.
  XML_PROYECTO no_cabe;
  DosSalas(no_cabe, 10, 9);
  const std::filesystem::path ruta =
      std::filesystem::temp_directory_path() / ("vorlant_capas_" + std::to_string(::getpid()) + ".idf");
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(ruta.string(), "anterior\n"));
  const plataforma::Resultado r =
      escribir_idf(&no_cabe, std::string(SOURCE_DIR) + "/data/recursos/EPLUS/PLANTILLA_8.6.idf",
                   ruta.string(), "", CONFIG_IDF());
  EXPECT_FALSE(r);
  EXPECT_EQ(r.mensaje, ComposicionesConDemasiadasCapas(no_cabe));
  std::string queda;
  EXPECT_TRUE(plataforma::LeeFichero(ruta.string(), queda));
  EXPECT_EQ(queda, "anterior\n");
  std::filesystem::remove(ruta);
}
