// Names typed in Spanish and Catalan, saved by Vorlant's writer: the file is XML any
// reader takes (no entity XML does not name; the accented letters as the ISO-8859-1
// bytes the file declares, the signs ISO-8859-1 lacks as character references), xmllint
// reads every name as typed, and so does the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "OBJ2XML.h"
#include "XML2OBJ.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "comun/ficheros.h"
#include "comun/proyecto_prueba.h"
#include "comun/xmllint.h"
#include "os/codepage.h"

namespace fs = std::filesystem;

TEST(NombresXml, UnLectorCualquieraLeeLosNombresComoSeEscribieron) {
  // Windows-1252, as the program holds names.
  const std::vector<std::string> locales = {"Sal\xF3n", "Zona com\xFAn \x96 pasillo",
                                            "Cocina d\x92\xC0ngel 2A", "Sala de Reuniones N\xBA 3",
                                            "\xC1\xC9\xCD\xD3\xDA\xE1\xE9\xED\xF3\xFA\xFC & <\"'>"};
  const std::string planta =
      "\xD1"
      "and\xFA";

  XML_PROYECTO p;
  auto* pl = prueba::Agrega(p, new XML_PLANTA(), planta);
  for (const std::string& n : locales) {
    auto* l = new XML_LOCAL();
    l->planta = pl;
    prueba::Agrega(p, l, n);
  }
  const fs::path carpeta = fs::temp_directory_path() / ("vorlant_nombres_xml_" + std::to_string(::getpid()));
  fs::create_directories(carpeta);
  const std::string ruta = (carpeta / "proyecto.xml").string();
  ASSERT_TRUE(OBJ2XML(ruta, &p).escribir());

  // Only the entities XML names.
  const std::string texto = comun::Lee(ruta);
  std::smatch m;
  EXPECT_FALSE(std::regex_search(texto, m, std::regex("&(?!(amp|lt|gt|quot|apos|#[0-9]+);)")))
      << m.str() << " in " << texto;

  XML_PROYECTO leido;
  const plataforma::Resultado r = XML2OBJ(ruta, &leido, true).leer();
  ASSERT_TRUE(r.correcto) << r.mensaje;
  EXPECT_NE(leido.buscar_por_nombre(planta), nullptr) << planta;
  for (const std::string& n : locales) EXPECT_NE(leido.buscar_por_nombre(n), nullptr) << n;

  const int acepta = comun::XmllintAcepta(ruta);
  if (acepta >= 0) {
    EXPECT_EQ(acepta, 1) << texto;
    EXPECT_EQ(comun::XmllintLee(ruta, "string(//PLANTA/@name)"), plataforma::Cp1252AUtf8(planta));
    for (size_t i = 0; i < locales.size(); ++i)
      EXPECT_EQ(comun::XmllintLee(ruta, "string((//LOCAL)[" + std::to_string(i + 1) + "]/@name)"),
                plataforma::Cp1252AUtf8(locales[i]));
  }
  fs::remove_all(carpeta);
  if (acepta < 0) GTEST_SKIP() << "xmllint is missing: the file was not read by an outside reader";
}
