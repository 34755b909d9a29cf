// A project file Trazor wrote, cut anywhere or saved by the project model and read back.
#include "trazor_completo.h"

#include "OBJ2XML.h"
#include "XML2OBJ.h"
#include "XML_GEOMETRIA.h"
#include "comun/ficheros.h"
#include "os/files.h"
#include "os/texto.h"

#include "../ejemplo_trazor.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace trazor_completo;
using comun::Lee;

// Trazor writes the sample project, and cut copies of it must each fail to load, name the file in
// the message, and leave both the project in memory and the file on disk untouched; the test is
// skipped when Trazor yields no file.
TEST(ProyectoDeTrazor, CortadoEnCualquierPuntoSeRechaza) {
  CarpetaDePrueba carpeta;
  const std::string xml = EjecutaTrazorEnElEjemplo(carpeta.ruta);
  if (xml.empty()) GTEST_SKIP() << "Trazor is not built";
  const std::string entero = Lee(xml);
  ASSERT_GT(entero.size(), 1000u);
  std::vector<size_t> cortes;
  // Fifteen cuts at even sixteenths of the file: for 1600 bytes, at 100, 200, … 1500.
  for (size_t k = 1; k < 16; ++k) cortes.push_back(entero.size() * k / 16);
  for (size_t desde : {entero.size() / 3, entero.size() / 2, entero.size() * 3 / 4}) {
    cortes.push_back(entero.find('\n', desde) + 1);   // after a whole element
    // `=\"` is two characters, so +3 keeps the value's first character and cuts just after it.
    cortes.push_back(entero.find("=\"", desde) + 3);  // inside a value
  }
  cortes.push_back(entero.rfind("</"));  // everything but the root's end tag
  for (size_t corte : cortes) {
    SCOPED_TRACE("cut at byte " + std::to_string(corte) + " of " + std::to_string(entero.size()));
    const std::string cortado = entero.substr(0, corte), ruta = carpeta / "cortado.xml";
    ASSERT_TRUE(plataforma::EscribeFicheroAtomico(ruta, cortado));
    // Given a name beforehand, so a failed read that touched the project would show in its name.
    XML_PROYECTO p("antes.xml");
    XML2OBJ lector(ruta, &p, true);
    const plataforma::Resultado resultado = lector.leer();
    EXPECT_FALSE(resultado.correcto);
    EXPECT_NE(resultado.mensaje.find("cortado.xml"), std::string::npos) << resultado.mensaje;
    EXPECT_TRUE(p.objetos.empty());
    EXPECT_EQ(p.name, "antes.xml");
    // The reader must not rewrite or repair the file it refused.
    EXPECT_EQ(Lee(ruta), cortado);
  }
}

// A project Trazor wrote for a building turned 20 degrees (its vertices to the
// millimetre), saved by the model and read back: every vertex where it was, every
// derived area as before, the same ids, every reference to the same element.
TEST(ProyectoDeTrazor, GuardadoYLeidoDejaCadaVerticeDondeEstaba) {
  CarpetaDePrueba carpeta;
  // No Trazor build means nothing to compare, so the test is skipped rather than failed.
  if (!PreparaCarpetaTrazor(carpeta.ruta)) GTEST_SKIP() << "Trazor is not built";
  const CASO c = Girado(20, "girado_20");
  std::string control;
  for (size_t i = 0; i < c.plantas.size(); ++i) {
    const std::string plano = "p" + std::to_string(i) + ".dxf";
    ASSERT_TRUE(EscribePlano(c.plantas[i], c.formatos[0], carpeta / plano));
    // Each plan takes two control lines: `PLANTA`, then `<plan>,<level>`.
    control += "PLANTA\n" + plano + "," + plataforma::FormateaNumero(c.plantas[i].cota) + "\n";
  }
  // Only the results DXF and the project file are asked for: no IDF or LIDER output is needed to
  // compare vertices.
  control +=
      "ALTURA_ULTIMA_PLANTA,3\nALTURA_HUECOS,1.2\nELEVACION_HUECOS,0.9\nOUT_FILE,Edificio.dxf\n"
      "ESCRIBE_VORLANT,Edificio.xml\n";
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(carpeta / "CAD_TREL.txt", control));
  std::string salida;
  ASSERT_EQ(EjecutaTrazorEn(carpeta.ruta, &salida), 0) << salida;

  XML_PROYECTO trazor, releido;
  ASSERT_TRUE(XML2OBJ(carpeta / "Edificio.xml", &trazor, true).leer());
  // Round trip: Trazor's file, saved by the model, then read again into a second project.
  ASSERT_TRUE(OBJ2XML(carpeta / "Guardado.xml", &trazor).escribir());
  ASSERT_TRUE(XML2OBJ(carpeta / "Guardado.xml", &releido, true).leer());
  ASSERT_EQ(releido.objetos.size(), trazor.objetos.size());
  // Objects of both projects share one map from object to registry index. The two projects'
  // pointers never coincide, so references can be compared by position rather than by address.
  std::map<const XML_BASE*, size_t> sitio;
  for (size_t i = 0; i < trazor.objetos.size(); ++i) sitio[trazor.objetos[i]] = i;
  for (size_t i = 0; i < releido.objetos.size(); ++i) sitio[releido.objetos[i]] = i;
  size_t vertices = 0, fuera_de_milimetro = 0;
  for (size_t i = 0; i < trazor.objetos.size(); ++i) {
    const XML_BASE* a = trazor.objetos[i];
    const XML_BASE* b = releido.objetos[i];
    SCOPED_TRACE(a->tipo + " " + a->name);
    ASSERT_EQ(b->tipo, a->tipo);
    // The hash is the element's id, and it must survive the round trip.
    EXPECT_EQ(b->hash, a->hash);
    const std::vector<XML_VBLE*>& va = a->variables;
    const std::vector<XML_VBLE*>& vb = b->variables;
    ASSERT_EQ(vb.size(), va.size());
    for (size_t k = 0; k < va.size(); ++k) {
      // Only reference variables are compared: each must point to the element at the same registry
      // index, or both must be null.
      if (!va[k]->es_referencia()) continue;
      const XML_BASE* ra = va[k]->referencia();
      const XML_BASE* rb = vb[k]->referencia();
      ASSERT_EQ(ra == nullptr, rb == nullptr) << va[k]->name;
      if (ra) {
        EXPECT_EQ(sitio.at(rb), sitio.at(ra)) << va[k]->name;
      }
    }
    const auto* pa = dynamic_cast<const XML_POLYGON*>(a);
    const auto* pb = dynamic_cast<const XML_POLYGON*>(b);
    if (!pa) continue;
    ASSERT_TRUE(pb);
    ASSERT_EQ(pb->vertices.size(), pa->vertices.size());
    for (size_t k = 0; k < pa->vertices.size(); ++k) {
      const XML_PUNTO &u = *pa->vertices[k], &w = *pb->vertices[k];
      ++vertices;
      // The largest axis difference. Anything above 0.0005 is more than half a millimetre off, so
      // a vertex written as 1.234 and read as 1.235 would count.
      const double d = std::max({std::fabs(u.x - w.x), std::fabs(u.y - w.y), std::fabs(u.z - w.z)});
      if (d > 0.0005) ++fuera_de_milimetro;
      // Read from the millimetres Trazor wrote: none is lost, none is rounded.
      EXPECT_EQ(w.x, u.x);
      EXPECT_EQ(w.y, u.y);
      EXPECT_EQ(w.z, u.z);
    }
    // The areas are derived from the vertices, so exact vertices must give exactly equal areas.
    EXPECT_EQ(pb->area(), pa->area());
  }
  EXPECT_GT(vertices, 100u);
  EXPECT_EQ(fuera_de_milimetro, 0u);
  // The file holds the millimetres: a vertex written with three decimals.
  const std::string texto = Lee(carpeta / "Guardado.xml");
  size_t con_milimetros = 0;
  // Each attribute starting ` x_` is followed to its quoted value, and the decimals are counted:
  // `"3.142"` counts, `"3.14"` does not.
  for (size_t p = texto.find(" x_"); p != std::string::npos; p = texto.find(" x_", p + 1)) {
    const size_t abre = texto.find('"', p), cierra = texto.find('"', abre + 1);
    const std::string valor = texto.substr(abre + 1, cierra - abre - 1);
    const size_t punto = valor.find('.');
    if (punto != std::string::npos && valor.size() - punto - 1 == 3) ++con_milimetros;
  }
  EXPECT_GT(con_milimetros, 0u);
}

}  // namespace
