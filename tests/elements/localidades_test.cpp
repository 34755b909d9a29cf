// The localities library: the reader's rules on small files, and the program's own
// localities file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Utiles.h"
#include "XML_BD_LOCALIDADES.h"
#include "comun/ficheros.h"

namespace {

// SOURCE_DIR is a string-literal macro, joined to the path by literal concatenation.
const std::string FICHERO = SOURCE_DIR "/data/database/Localidades_Zonas.xml";

// Each test gets its own temporary folder, made with mkdtemp and removed with all its contents
// after the test.
class Localidades : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string plantilla = (std::filesystem::temp_directory_path() / "vorlant_localidades_XXXXXX").string();
    ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
    carpeta_ = plantilla;
  }
  void TearDown() override { std::filesystem::remove_all(carpeta_); }

  // A library read from a file holding `cuerpo` inside the root element.
  XML_BD_LOCALIDADES Lee(const std::string& cuerpo) {
    // Every call writes the same file name, so each library is read from a fresh overwrite; the
    // temporary stream is closed at the end of the statement, before the library opens the path.
    const std::string ruta = carpeta_ + "/l.xml";
    std::ofstream(ruta, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<comunidades_autonomas>" << cuerpo
        << "</comunidades_autonomas>\n";
    // The library is built from the path alone, so the reading takes place in its constructor.
    return XML_BD_LOCALIDADES(ruta);
  }

  std::string carpeta_;
};

// One community with one province holding the given towns.
std::string Una(const std::string& localidades) {
  // Names are wrapped in single quotes, since the reader drops the first and last character of
  // each text.
  return "<comunidad_autonoma><nombre>'C'</nombre><provincias><provincia><nombre>'P'</nombre>"
         "<localidades>" +
         localidades + "</localidades></provincia></provincias></comunidad_autonoma>";
}

TEST_F(Localidades, ValoresDeUnaLocalidad) {
  // Each case pairs a town's inner XML with the values expected from it. Traced through the cases:
  // one character is dropped at each end, so xD3y gives D3 and [657] gives 657; a text of one or
  // two characters becomes empty. A missing zone, or a missing or empty altitude element, leaves
  // every later value at its default. A number is read up to the first character that can't belong
  // to it, so '1,5' gives 1 and '2.5e1' gives 25. Element names match in any case.
  const struct {
    const char* caso;
    const char* localidad;
    const char* zona;
    double altitud, latitud, longitud;
  } casos[] = {
      {"any delimiters",
       "<nombre>'T'</nombre><zonaClimatica>xD3y</zonaClimatica><altitud>[657]</altitud>"
       "<latitud>\"40.42\"</latitud><longitud>'-3.70'</longitud>",
       "D3", 657, 40.42, -3.70},
      {"no altitude: the rest keeps its defaults",
       "<nombre>'T'</nombre><zonaClimatica>'C1'</zonaClimatica>"
       "<latitud>'43.3'</latitud><longitud>'-8.4'</longitud>",
       "C1", 0, 0, 0},
      {"empty altitude ends the town too",
       "<nombre>'T'</nombre><zonaClimatica>'C1'</zonaClimatica><altitud/>"
       "<latitud>'43.3'</latitud><longitud>'-8.4'</longitud>",
       "C1", 0, 0, 0},
      {"no zone", "<nombre>'T'</nombre><altitud>'100'</altitud>", "", 0, 0, 0},
      {"no longitude",
       "<nombre>'T'</nombre><zonaClimatica>'B3'</zonaClimatica><altitud>'5'</altitud>"
       "<latitud>'39.5'</latitud>",
       "B3", 5, 39.5, 0},
      {"texts of one or two characters are empty",
       "<nombre>'T'</nombre><zonaClimatica>D3</zonaClimatica>"
       "<altitud>7</altitud><latitud>12</latitud><longitud>'1'</longitud>",
       "", 0, 0, 1},
      {"a number that is no number",
       "<nombre>'T'</nombre><zonaClimatica>'E1'</zonaClimatica>"
       "<altitud>'alto'</altitud><latitud>'1,5'</latitud><longitud>'2.5e1'</longitud>",
       "E1", 0, 1, 25},
      {"element names in another case",
       "<NOMBRE>'T'</NOMBRE><ZonaClimatica>'A3'</ZonaClimatica>"
       "<ALTITUD>'3'</ALTITUD><Latitud>'4'</Latitud><LONGITUD>'5'</LONGITUD>",
       "A3", 3, 4, 5},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The town sits in community C and province P, one of each.
    XML_BD_LOCALIDADES bd = Lee(Una(std::string("<localidad>") + c.localidad + "</localidad>"));
    ASSERT_EQ(bd.comunidades.size(), 1u);
    ASSERT_EQ(bd.comunidades[0].provincias.size(), 1u);
    ASSERT_EQ(bd.comunidades[0].provincias[0].localidades.size(), 1u);
    const XML_LIB_LOCALIDAD& l = bd.comunidades[0].provincias[0].localidades[0];
    // The name loses its quotes like every other text.
    EXPECT_EQ(l.nombre, "T");
    EXPECT_EQ(l.zonaClimatica, c.zona);
    EXPECT_EQ(l.altitud, c.altitud);
    EXPECT_EQ(l.latitud, c.latitud);
    EXPECT_EQ(l.longitud, c.longitud);
  }
}

// Entries without a name are left out with everything inside them; the others keep
// their file order.
TEST_F(Localidades, SinNombreSeOmite) {
  // Traced: the first community has no name and is dropped along with its province X. In A, the
  // province holding town Y has no name, and the one with an empty name element is dropped as
  // well. In P1 the unnamed town and the foreign element otra are skipped. A's second provincias
  // list adds nothing, and B stays with no provinces.
  XML_BD_LOCALIDADES bd =
      Lee("<comunidad_autonoma><provincias><provincia><nombre>'X'</nombre></provincia></provincias>"
          "</comunidad_autonoma>"
          "<comunidad_autonoma><nombre>'A'</nombre>"
          "<provincias><provincia><localidades><localidad><nombre>'Y'</nombre></localidad></localidades></"
          "provincia>"
          "<provincia><nombre></nombre></provincia>"
          "<provincia><nombre>'P1'</nombre><localidades>"
          "<localidad><zonaClimatica>'D3'</zonaClimatica></localidad>"
          "<localidad><nombre>'L1'</nombre></localidad>"
          "<otra><nombre>'Z'</nombre></otra>"
          "<localidad><nombre>'L2'</nombre></localidad>"
          "</localidades></provincia>"
          "<provincia><nombre>'P2'</nombre></provincia></provincias>"
          "<provincias><provincia><nombre>'segunda lista'</nombre></provincia></provincias>"
          "</comunidad_autonoma>"
          "<comunidad_autonoma><nombre>'B'</nombre></comunidad_autonoma>");
  ASSERT_EQ(bd.comunidades.size(), 2u);
  const XML_LIB_COMUNIDAD& a = bd.comunidades[0];
  EXPECT_EQ(a.nombre, "A");
  ASSERT_EQ(a.provincias.size(), 2u);  // only the first provincias list counts
  EXPECT_EQ(a.provincias[0].nombre, "P1");
  ASSERT_EQ(a.provincias[0].localidades.size(), 2u);
  EXPECT_EQ(a.provincias[0].localidades[0].nombre, "L1");
  EXPECT_EQ(a.provincias[0].localidades[1].nombre, "L2");
  EXPECT_EQ(a.provincias[1].nombre, "P2");
  EXPECT_TRUE(a.provincias[1].localidades.empty());
  EXPECT_EQ(bd.comunidades[1].nombre, "B");
  EXPECT_TRUE(bd.comunidades[1].provincias.empty());
}

TEST_F(Localidades, NombresUtf8EnWindows1252) {
  // The file declares UTF-8 and gives the name in UTF-8; the stored name holds the two-byte
  // character as a single byte, one byte shorter in all.
  XML_BD_LOCALIDADES bd = Lee(Una("<localidad><nombre>'Logro\xC3\xB1o'</nombre></localidad>"));
  ASSERT_EQ(bd.comunidades.size(), 1u);
  EXPECT_EQ(bd.comunidades[0].provincias[0].localidades[0].nombre, "Logro\xF1o");
}

// A missing, broken or foreign file gives an empty library.
TEST_F(Localidades, FicheroAusenteOIlegibleDaBibliotecaVacia) {
  // A path that does not exist and a path that is a folder both give no communities.
  EXPECT_TRUE(XML_BD_LOCALIDADES(carpeta_ + "/no_existe.xml").comunidades.empty());
  EXPECT_TRUE(XML_BD_LOCALIDADES(carpeta_).comunidades.empty());
  const struct {
    const char* caso;
    const char* texto;
  } casos[] = {
      {"empty", ""},
      {"cut short", "<comunidades_autonomas><comunidad_autonoma><nombre>'A'</nom"},
      {"another root",
       "<provincias><comunidad_autonoma><nombre>'A'</nombre></comunidad_autonoma></provincias>"},
      {"not XML", "\x01\x02\x03 binary"},
  };
  // Each broken text overwrites the same file before it is read.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string ruta = carpeta_ + "/roto.xml";
    std::ofstream(ruta, std::ios::binary) << c.texto;
    EXPECT_TRUE(XML_BD_LOCALIDADES(ruta).comunidades.empty());
  }
}

// The program's localities file: every community and province, each province with its
// capital first, every capital with the climate zone of the building code.
TEST(FicheroLocalidades, TodasLasProvinciasConLaZonaDeSuCapital) {
  const struct {
    const char* provincia;
    const char* capital;
    const char* zona;
  } capitales[] = {
      {"Almería", "Almería", "A4"},
      {"Cádiz", "Cádiz", "A3"},
      {"Córdoba", "Córdoba", "B4"},
      {"Granada", "Granada", "C3"},
      {"Huelva", "Huelva", "A4"},
      {"Jaén", "Jaén", "C4"},
      {"Málaga", "Málaga", "A3"},
      {"Sevilla", "Sevilla", "B4"},
      {"Huesca", "Huesca", "D2"},
      {"Teruel", "Teruel", "D2"},
      {"Zaragoza", "Zaragoza", "D3"},
      {"Asturias", "Oviedo", "C1"},
      {"Illes Balears", "Palma", "B3"},
      {"Las Palmas", "Las Palmas de Gran Canaria", "alfa3"},
      {"Santa Cruz de Tenerife", "Santa Cruz de Tenerife", "alfa3"},
      {"Cantabria", "Santander", "C1"},
      {"Ávila", "Ávila", "E1"},
      {"Burgos", "Burgos", "E1"},
      {"León", "León", "E1"},
      {"Palencia", "Palencia", "D1"},
      {"Salamanca", "Salamanca", "D2"},
      {"Segovia", "Segovia", "D2"},
      {"Soria", "Soria", "E1"},
      {"Valladolid", "Valladolid", "D2"},
      {"Zamora", "Zamora", "D2"},
      {"Albacete", "Albacete", "D3"},
      {"Ciudad Real", "Ciudad Real", "D3"},
      {"Cuenca", "Cuenca", "D2"},
      {"Guadalajara", "Guadalajara", "D3"},
      {"Toledo", "Toledo", "C4"},
      {"Barcelona", "Barcelona", "C2"},
      {"Girona", "Girona", "D2"},
      {"Lleida", "Lleida", "D3"},
      {"Tarragona", "Tarragona", "B3"},
      {"Alicante/Alacant", "Alicante/Alacant", "B4"},
      {"Castellón/Castelló", "Castellón de la Plana/Castelló de la Plana", "B3"},
      {"Valencia/València", "València", "B3"},
      {"Badajoz", "Badajoz", "C4"},
      {"Cáceres", "Cáceres", "C4"},
      {"A Coruña", "A Coruña", "C1"},
      {"Lugo", "Lugo", "D1"},
      {"Ourense", "Ourense", "C2"},
      {"Pontevedra", "Pontevedra", "C1"},
      {"Madrid", "Madrid", "D3"},
      {"Murcia", "Murcia", "B3"},
      {"Navarra", "Pamplona/Iruña", "D1"},
      {"Araba/Álava", "Vitoria-Gasteiz", "D1"},
      {"Bizkaia", "Bilbao", "C1"},
      {"Gipuzkoa", "Donostia/San Sebastián", "D1"},
      {"La Rioja", "Logroño", "D2"},
      {"Ceuta", "Ceuta", "B3"},
      {"Melilla", "Melilla", "A3"},
  };
  // The table must hold one entry per province, 52 in all.
  ASSERT_EQ(std::size(capitales), 52u);

  XML_BD_LOCALIDADES bd(FICHERO);
  ASSERT_EQ(bd.comunidades.size(), 19u) << FICHERO;  // 17 communities, Ceuta and Melilla
  std::map<std::string, const XML_LIB_PROVINCIA*> provincias;
  std::set<std::string> comunidades;
  // The editor finds a town by its name alone, so no name is used twice.
  std::set<std::string> nombres;
  // The twenty climate zones a town may have; any other text fails the check.
  const std::set<std::string> zonas = {"alfa1", "alfa2", "alfa3", "alfa4", "A1", "A2", "A3",
                                       "A4",    "B1",    "B2",    "B3",    "B4", "C1", "C2",
                                       "C3",    "C4",    "D1",    "D2",    "D3", "E1"};
  for (const XML_LIB_COMUNIDAD& c : bd.comunidades) {
    EXPECT_TRUE(comunidades.insert(c.nombre).second) << c.nombre;
    EXPECT_FALSE(c.provincias.empty()) << c.nombre;
    for (const XML_LIB_PROVINCIA& p : c.provincias) {
      // emplace fails on a repeated province name, so a province listed twice, in any community,
      // is caught.
      EXPECT_TRUE(provincias.emplace(p.nombre, &p).second) << p.nombre;
      EXPECT_FALSE(p.localidades.empty()) << p.nombre;
      for (const XML_LIB_LOCALIDAD& l : p.localidades) {
        // Names are held in the single-byte encoding and are converted back to UTF-8 for the
        // failure trace.
        SCOPED_TRACE(AnsiAUtf8(l.nombre));
        EXPECT_TRUE(nombres.insert(l.nombre).second);
        EXPECT_TRUE(zonas.count(l.zonaClimatica));
        // Altitudes must lie between 0 and 2500 m.
        EXPECT_GE(l.altitud, 0);
        EXPECT_LE(l.altitud, 2500);
        // Inside a box around Spain with the Canary Islands.
        EXPECT_TRUE(l.latitud > 27.5 && l.latitud < 44.0);
        EXPECT_TRUE(l.longitud > -18.5 && l.longitud < 4.5);
      }
    }
  }
  // 52 distinct names means each province of the table can be present, and only once.
  EXPECT_EQ(provincias.size(), 52u);
  for (const auto& c : capitales) {
    SCOPED_TRACE(c.provincia);
    // Table names are UTF-8 in this source while the library holds single-byte names, so the key
    // is converted before the lookup.
    const auto it = provincias.find(Utf8AAnsi(c.provincia));
    ASSERT_NE(it, provincias.end());
    // The capital is the first town of its province.
    const XML_LIB_LOCALIDAD& capital = it->second->localidades.front();
    EXPECT_EQ(capital.nombre, Utf8AAnsi(c.capital));
    EXPECT_EQ(capital.zonaClimatica, c.zona);
  }
}

// The file is written by data/genera_localidades.py, which gives every town the zone of
// its province's altitude bands: the committed file is what the script writes.
TEST(FicheroLocalidades, EsLoQueEscribeSuGenerador) {
  const std::string python = "/usr/bin/python3";
  // Only one fixed interpreter path is tried; the test is skipped, not failed, when that file
  // can't be run.
  if (access(python.c_str(), X_OK) != 0) GTEST_SKIP() << "python3 is missing: generator not checked";
  std::string plantilla = (std::filesystem::temp_directory_path() / "vorlant_genloc_XXXXXX").string();
  ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
  const std::string salida = plantilla + "/Localidades_Zonas.xml";
  // The generator takes the output path as its one argument, and its stderr is redirected into
  // stdout.
  const std::string orden = python + " " SOURCE_DIR "/data/genera_localidades.py " + salida + " 2>&1";
  const int estado = std::system(orden.c_str());
  // Both files are read and the folder is removed before any assert, so a failed assert's early
  // return leaves nothing behind.
  const std::string escrito = comun::Lee(salida), guardado = comun::Lee(FICHERO);
  std::filesystem::remove_all(plantilla);
  // The exit status counts only if the shell ended normally, with code 0.
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  // The comparison is byte for byte: any difference means the committed file no longer matches
  // what the generator writes.
  EXPECT_TRUE(escrito == guardado) << FICHERO << " is stale: run data/genera_localidades.py";
}

}  // namespace
