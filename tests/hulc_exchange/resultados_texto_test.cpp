// The tool's ratings read as the XML says them: a rating in a CDATA section is its text,
// and a file that is not well-formed XML (a root naming an attribute twice) is refused.
#include <gtest/gtest.h>

#include <string>

#include "comun/ficheros.h"
#include "infoHU.h"
#include "xmlParser.h"

namespace {

std::string Fichero(const std::string& nombre, const std::string& texto) {
  const std::string ruta = ::testing::TempDir() + nombre;
  comun::Escribe(ruta, texto);
  return ruta;
}

}  // namespace

TEST(ResultadosHUTexto, CdataLeidoYFicheroMalFormadoRechazado) {
  const std::string cuerpo =
      "<Calificacion><EmisionesCO2><Global><![CDATA[B]]></Global><Calefaccion> <![CDATA[C]]> "
      "</Calefaccion></EmisionesCO2></Calificacion></DatosEnergeticosDelEdificio>\n";
  infoHU bueno;
  EXPECT_EQ(bueno.leer_resultados_hu(
                Fichero("cdata.xml",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DatosEnergeticosDelEdificio "
                        "version=\"2.0\">" +
                            cuerpo)),
            0);
  EXPECT_EQ(bueno.co2_global, "B");
  EXPECT_EQ(bueno.co2_calefaccion, "C");

  infoHU malo;
  EXPECT_EQ(malo.leer_resultados_hu(
                Fichero("repetido.xml",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DatosEnergeticosDelEdificio "
                        "version=\"2.0\" version=\"2.0\">" +
                            cuerpo)),
            1);
  EXPECT_EQ(malo.co2_global, "");
}
