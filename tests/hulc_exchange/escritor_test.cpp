// The writer's rules, each on a small template made in the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "OBJ2CTEHEXML.h"
#include "ancho_marco.h"
#include "XML_CATALOGO.h"
#include "XML_DATOSHU.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "lector_bloques.h"
#include "XML_SOMBRA_GRUPO.h"
#include "ayuda_escritor.h"
#include "os/codepage.h"
#include "comun/proyecto_prueba.h"

using namespace prueba;

namespace {

XML_DATOSHU* Datos(XML_PROYECTO& p) { return Agrega(p, new XML_DATOSHU(), "Datos"); }

// Test environment whose TearDown runs once, after every test of the program has finished, and
// removes the whole scratch root of this process with all the per-test folders under it. The
// error_code overload is used so that a root that is already gone, or cannot be removed, reports
// into `e` instead of throwing at shutdown.
class Limpieza : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code e;
    std::filesystem::remove_all(RaizTemporal(), e);
  }
};
// Registering from a namespace-scope initializer adds the environment before main runs, so no test
// needs to do it; Google Test takes ownership of the object. The pointer is kept only so the call
// has somewhere to go and is never read.
[[maybe_unused]] ::testing::Environment* const kLimpieza = ::testing::AddGlobalTestEnvironment(new Limpieza);

}  // namespace

// An empty project has nothing to write, so every template line is copied. Each line ends in CR LF
// in the output whether it ended in LF or CR LF in the template, and a last line with no end gets
// one.
TEST(CopiaPlantilla, LinesWithoutMarkersAreCopiedWithCrLfWhateverTheirEnds) {
  XML_PROYECTO p;
  for (const char* fin : {"\n", "\r\n"}) {
    // Both runs use the same scratch folder, which Ejecuta empties again before the second run.
    const Resultado r = Ejecuta(Lineas({"uno", "", "  dos  ", "tres"}, fin) + "sin fin", &p);
    ASSERT_TRUE(r.correcto) << r.error;
    EXPECT_EQ(r.salida, Lineas({"uno", "", "  dos  ", "tres", "sin fin"}, "\r\n"));
  }
}

// A section marker that appears twice produces its section twice, each time numbered from Sombra0.
// The marker line also holds the NUMRENHS3 header key; general data are present, yet the line is
// copied as it stands, so the section marker is matched before the header key.
TEST(CopiaPlantilla, MarkerTwiceRunsItsSectionTwiceAndWinsOverAHeaderKey) {
  XML_PROYECTO p;
  Datos(p);
  auto* s = new XML_SOMBRA();
  // A vertical triangle; its three vertices come back in the same order, with whole numbers
  // written without decimals.
  s->ref_poligono = Poligono(p, "ps", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
  Agrega(p, s, "s");
  const std::string seccion = Lineas(
      {"$ Sombras Del Edificio      NUMRENHS3           = \"9\"", "$ ---", "$", "$ -----------------"});
  const Resultado r = Ejecuta(seccion + seccion, &p);
  ASSERT_TRUE(r.correcto) << r.error;
  // What one copy of the section should become: the marker and its two following lines kept, the
  // shade block added, then the closing rule line.
  const std::string uno =
      Lineas({"$ Sombras Del Edificio      NUMRENHS3           = \"9\"", "$ ---", "$",
              "\"Sombra0\" = BUILDING-SHADE", "BULB-TRA = \"Default.bulb\"", "BULB-REF = \"Default.bulb\"",
              "TRAN     =              0", "REFL     =              0.7", "V1 = ( 0 , 0 , 0 )",
              "V2 = ( 1 , 0 , 0 )", "V3 = ( 1 , 0 , 1 )", "..", "$ -----------------"},
             "\r\n");
  EXPECT_EQ(r.salida, uno + uno);
}

// Header keys are rewritten from the general data and turned from Windows-1252 into UTF-8. Fields
// left blank keep the template's value, and the key whose value the general data cannot fill is
// blanked (TIPOUSO).
TEST(Cabecera, HeaderKeysTakeTheGeneralDataConvertedToUtf8) {
  const std::vector<std::string> plantilla = {
      "     NUMRENHS3           = \"1\"",   "     COMUNITY            = \"x\"",
      "     CITY                = \"x\"",   "     TOWN                = \"x\"",
      "     ZONE                = \"x\"",   "     ALTITUDE            =            650",
      "     TIPOUSO             = \"x\"",   "     NUM-VIVIENDAS       = 1",
      "     COMUNITY-PROJECT    \t= \"x\"", "     NAME-PROJECT        \t= \"x\"",
      "     ArchivoMetSel       = \"x\"",   "           LATITUDE  = 36.500000",
      "           ALTITUDE  = 650.000000",  "           ALTITUD = 650.000000"};
  // One header case: the zone, altitude and town strings given to the general data, whether a
  // hot-water system is added, and the output lines expected.
  struct Caso {
    const char* nombre;
    std::string zona, altitud, poblacion;
    bool con_acs;
    std::vector<std::string> esperado;
  };
  // In "full", NUMRENHS3 is written with three decimals (0.63 → "0.630"). ALTITUDE takes the
  // project's string as it is, right after the equals sign and without the template's padding. The
  // weather file path is built from the zone.
  const std::vector<Caso> casos = {
      {"full",
       "D3",
       "861.00",
       Utf8AAnsi("Peñíscola"),
       true,
       {"     NUMRENHS3           = \"0.630\"", "     COMUNITY            = \"Comunitat Valenciana\"",
        "     CITY                = \"Castell\xC3\xB3n\"",
        "     TOWN                = \"Pe\xC3\xB1\xC3\xADscola\"", "     ZONE                = \"D3\"",
        "     ALTITUDE            =861.00", "     TIPOUSO             = \"\"", "     NUM-VIVIENDAS       = 3",
        "     COMUNITY-PROJECT    \t= \"Comunitat Valenciana\"", "     NAME-PROJECT        \t= \"Datos\"",
        "     ArchivoMetSel       = \"C:\\ProgramasCTEyCEE\\DatosClimaticos\\GENERICOS\\zonaD3.bin\"",
        // The building's parameters repeat the altitude, in both spellings; the latitude
        // is the template's, as the tool's own files keep it.
        "           LATITUDE  = 36.500000", "           ALTITUDE  = 861.000000",
        "           ALTITUD = 861.000000"}},
      // A zone of one blank, an empty altitude and town, no hot water: those lines stay.
      {"unfilled",
       " ",
       "",
       "",
       false,
       {"     NUMRENHS3           = \"0.630\"", "     COMUNITY            = \"Comunitat Valenciana\"",
        "     CITY                = \"Castell\xC3\xB3n\"", "     TOWN                = \"x\"",
        "     ZONE                = \"x\"", "     ALTITUDE            =            650",
        "     TIPOUSO             = \"\"", "     NUM-VIVIENDAS       = 3",
        "     COMUNITY-PROJECT    \t= \"Comunitat Valenciana\"", "     NAME-PROJECT        \t= \"Datos\"",
        "     ArchivoMetSel       = \"x\"", "           LATITUDE  = 36.500000",
        "           ALTITUDE  = 650.000000", "           ALTITUD = 650.000000"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    XML_PROYECTO p;
    XML_DATOSHU* d = Datos(p);
    d->numRenovacionesHS3 = 0.63;
    d->comunidad = "Comunitat Valenciana";
    // Stored in Windows-1252, as a project read from disk would hold it; the expected CITY line
    // carries it back in UTF-8.
    d->provincia = Utf8AAnsi("Castellón");
    d->poblacion = c.poblacion;
    d->zonaClimatica = c.zona;
    d->altitud = c.altitud;
    // The dwellings are the general data's, as the XML header gives them, not the
    // hot-water system's.
    d->numViviendasBloque = 3;
    // The system's 5 dwellings must not reach NUM-VIVIENDAS; the expected line keeps the general
    // data's 3.
    if (c.con_acs) {
      auto* acs = new XML_SIST_ACS();
      acs->NumViviendas = 5;
      Agrega(p, acs, "acs");
    }
    const Resultado r = Ejecuta(Lineas(plantilla), &p);
    ASSERT_TRUE(r.correcto) << r.error;
    EXPECT_EQ(r.salida, Lineas(c.esperado, "\r\n"));
  }
  // Without general data every header line stays as the template has it.
  XML_PROYECTO vacio;
  // Without general data, even a key with a fixed rewrite such as TIPOUSO keeps its template
  // value; only the line ends change.
  EXPECT_EQ(Ejecuta(Lineas(plantilla), &vacio).salida, Lineas(plantilla, "\r\n"));
}

// The general data carry the project file's path as their name (Vorlant names them so):
// the tool's own files hold the project's name, without folder or extension.
TEST(Cabecera, ProjectNameWithoutFolderOrExtension) {
  // Each case pairs the name the general data are registered under with what NAME-PROJECT should
  // hold. A Windows or POSIX folder is dropped along with the last extension only ("Obra.v2.xml" →
  // "Obra.v2"), and a name with no folder and no ".xml" stays whole, dot included.
  const struct {
    const char* nombre;
    const char* escrito;
  } casos[] = {{"C:\\proyectos\\Casa 1.xml", "Casa 1"},
               {"/home/u/proyectos/Obra/Obra.v2.xml", "Obra.v2"},
               {"Vivienda v1.2", "Vivienda v1.2"}};
  for (const auto& c : casos) {
    XML_PROYECTO p;
    Agrega(p, new XML_DATOSHU(), c.nombre);
    const Resultado r = Ejecuta(Lineas({"     NAME-PROJECT        \t= \"x\""}), &p);
    ASSERT_TRUE(r.correcto) << r.error;
    EXPECT_EQ(r.salida, Lineas({std::string("     NAME-PROJECT        \t= \"") + c.escrito + "\""}, "\r\n"));
  }
}

// Inside the DatosGenerales block, each item the project fills is replaced by one unindented line,
// with its text XML-escaped and turned into UTF-8. Empty elements such as <anio/> are filled too.
// Items the project leaves unfilled, and items the writer does not know, keep their template line.
// An item of the same name outside the block is not touched.
TEST(DatosGenerales, ItemsAreRewrittenEscapedAndInUtf8WhereTheProjectHasAValue) {
  const std::vector<std::string> plantilla = {
      "    <DatosGenerales>",
      "        <refCatastral>ninguno</refCatastral>",
      "        <anio/>",
      "        <nomPro>x</nomPro>",
      "        <comunidadPro>x</comunidadPro>",
      "        <proAut>x</proAut>",
      "        <poblacion>x</poblacion>",
      "        <locAut>x</locAut>",
      "        <zonaClimatica>x</zonaClimatica>",
      "        <altitud>x</altitud>",
      "        <numRenovacionesHS3>x</numRenovacionesHS3>",
      "        <numViviendasBloque>x</numViviendasBloque>",
      "        <pathArchivoMeteorologicoSeleccionado>x</pathArchivoMeteorologicoSeleccionado>",
      "        <imgEdif/>",
      "        <otro>se queda</otro>",
      "    </DatosGenerales>",
      "<nomPro>fuera del bloque</nomPro>"};
  XML_PROYECTO p;
  XML_DATOSHU* d = Datos(p);
  // A single blank counts as a value here, unlike the blank town below, which leaves both
  // poblacion and locAut as they are.
  d->refCatastral = " ";  // non-empty: written
  d->anio = "1999";
  d->nomPro = Utf8AAnsi("Obra & <reforma> ñ");
  d->comunidad = "Madrid";
  d->provincia = "Madrid";
  d->poblacion = " ";     // not filled: kept
  d->zonaClimatica = "";  // kept, path kept
  d->altitud = "";        // kept: the template's altitude stays beside its ALTITUDE
  // Written with two decimals in this block ("0.50"), not the three the header key takes.
  d->numRenovacionesHS3 = 0.5;
  d->numViviendasBloque = 4;
  d->imgEdif = Utf8AAnsi("C:\\fotos\\fachada ñ.jpg");
  const Resultado r = Ejecuta(Lineas(plantilla), &p);
  ASSERT_TRUE(r.correcto) << r.error;
  EXPECT_EQ(
      r.salida,
      Lineas({"    <DatosGenerales>", "<refCatastral> </refCatastral>", "<anio>1999</anio>",
              "<nomPro>Obra &amp; &lt;reforma&gt; \xC3\xB1</nomPro>", "<comunidadPro>Madrid</comunidadPro>",
              "<proAut>Madrid</proAut>", "        <poblacion>x</poblacion>", "        <locAut>x</locAut>",
              "        <zonaClimatica>x</zonaClimatica>", "        <altitud>x</altitud>",
              "<numRenovacionesHS3>0.50</numRenovacionesHS3>", "<numViviendasBloque>4</numViviendasBloque>",
              "        <pathArchivoMeteorologicoSeleccionado>x</pathArchivoMeteorologicoSeleccionado>",
              "<imgEdif>C:\\fotos\\fachada \xC3\xB1.jpg</imgEdif>", "        <otro>se queda</otro>",
              "    </DatosGenerales>", "<nomPro>fuera del bloque</nomPro>"},
             "\r\n"));
}

// In the catalog sections, only materials marked as the user's are written; library ones (usuario
// 0) are left out. Every wall composition and opening composition is written. Blocks the template
// already holds in a section stay, after the written ones.
TEST(Catalogo, MaterialsCompositionsGlazingFramesAndOpenings) {
  XML_PROYECTO p;
  // Every material gets the same resistance, so which form a material is written in decides
  // whether RESISTANCE appears.
  auto material = [&](const char* nombre, const char* tipo, double espesor, int usuario) {
    auto* m = new XML_CAPAMATERIAL();
    m->TYPE = tipo;
    m->THICKNESS = espesor;
    m->usuario = usuario;
    m->RESISTANCE = 0.18;
    return Agrega(p, m, nombre);
  };
  XML_CAPAMATERIAL* a = material("Biblioteca", "PROPERTIES", 0.115, 0);
  // A lowercase type does not match PROPERTIES, so this material is written in the resistance
  // form.
  XML_CAPAMATERIAL* b = material("Propio", "properties", 0.02, 1);
  // A layer described by resistance alone, with zero thickness; it is still listed in the
  // composition below.
  XML_CAPAMATERIAL* c = material("Camara", "RESISTANCE", 0, 0);
  // A composition with no layers still gets a LAYERS block, with empty MATERIAL and THICKNESS
  // lists.
  auto* vacia = new XML_COMPOSICION_CERRAMIENTO();
  Agrega(p, vacia, "Vacia");
  auto* tres = new XML_COMPOSICION_CERRAMIENTO();
  for (XML_CAPAMATERIAL* m : {a, b, c}) tres->capas.push_back(m);
  tres->regenerar_referencias();
  Agrega(p, tres, "Tres");
  Agrega(p, new XML_COMPOSICION_HUECO(), "Hueco");

  // A template holding the MATERIALES, CERRAMIENTOS and HUECOS sections, two of them with an entry
  // of their own named "Suyo", and a closing rule followed by a last line.
  const Resultado r = Ejecuta(Lineas({"$           MATERIALES", "$ +", "\"Suyo\" = MATERIAL", "..",
                                      "$ ++++++++++++++++++++++++++++++", "$         CERRAMIENTOS", "$ +",
                                      "$ ++++++++++++++++++++++++++++++", "$             HUECOS", "$ +",
                                      "\"Suyo\" = GAP", "..", "$ -------------------------", "fin"}),
                              &p);
  ASSERT_TRUE(r.correcto) << r.error;
  const std::string esperado = Lineas(
      {"$           MATERIALES", "$ +",
       // only the user's own material, in the resistance form ("properties" is not PROPERTIES)
       "\"Propio\" = MATERIAL", "TYPE              = properties", "RESISTANCE         =           0.18",
       "VAPOUR-RESISTIVITY =             10", "VAPOUR-DIFFUSIVITY-FACTOR =             10",
       "NAME          = \"Propio\"", "GROUP         = \"Usuario\"", "IMAGE          = \"\"",
       "NAME_CALENER   = \"\"", "LIBRARY       = NO", "UTIL          = YES", "OBSOLETE      = NO", "..",
       "\"Suyo\" = MATERIAL", "..", "$ ++++++++++++++++++++++++++++++", "$         CERRAMIENTOS", "$ +",
       "\"Vacia\" = LAYERS", "GROUP         = \"Usuario\"", "NAME_CALENER   = \"\"",
       "NAME          = \"Vacia\"", "TYPE-DEFINITION = 1", "MATERIAL     = ()", "THICKNESS         = ()",
       "LIBRARY       = NO", "UTIL          = YES", "IMAGE          = \"\"", "DEFAULT      = NO", "..",
       // the last layer is given by its resistance, with no thickness: it is in both lists,
       // 0 thick, as the IDF and the composition's U count it
       "\"Tres\" = LAYERS", "GROUP         = \"Usuario\"", "NAME_CALENER   = \"\"",
       "NAME          = \"Tres\"", "TYPE-DEFINITION = 1",
       "MATERIAL     = (\"Biblioteca\",\"Propio\",\"Camara\")", "THICKNESS         = (0.115,0.02,0)",
       "LIBRARY       = NO", "UTIL          = YES", "IMAGE          = \"\"", "DEFAULT      = NO", "..",
       "$ ++++++++++++++++++++++++++++++", "$             HUECOS", "$ +",
       // no glazing, no frame: bare prefixes; the class's defaults
       "\"Hueco\" = GAP", "NAME          = \"Hueco\"", "TYPE              = 1", "GROUP         = \"Usuario\"",
       "GROUP-GLASS         = ", "GLASS-TYPE         = ", "GROUP-FRAME         = ", "NAME-FRAME         = ",
       "PORCENTAGE         =           10", "INF-COEF         =           25", "NAME_CALENER   = \"\"",
       "IMAGE          = \"\"", "TRANSMITANCIA         =           0", "SHADING-COEF         =           0",
       "SHADE-COEF-SUMMER         =           1", "SHADE-COEF-WINTER         =           1",
       "MARKER-SUMMER         =           1", "MARKER-WINTER         =           1", "LIBRARY       = NO",
       "UTIL          = YES", "ISDOOR          = NO", "DEFAULT          = NO", "..", "\"Suyo\" = GAP", "..",
       "$ -------------------------", "fin"},
      "\r\n");
  EXPECT_EQ(r.salida, esperado);
}

// A default name is the text between the first and the last double quote on its line, so inner
// quotes stay. A line with one quote gives everything after it, and a line with no quote is stored
// whole, indentation included. A repeated key keeps its last value, and a key the block does not
// contain leaves its slot empty. Lines after the block's ".." are still copied.
TEST(Defectos, NamesAreTakenBetweenTheFirstAndLastQuote) {
  XML_PROYECTO p;
  const Resultado r =
      Ejecuta(Lineas({" \"Defectos\" = DEFECTOS", "     PEConstruccionV = \"Fachada \"A\"\"",
                      "     PEConstruccionH = sin comillas", "     CUConstruccion  = \"una sola",
                      "     VTIPO           = \"Primera\"", "     VTIPO           = \"Segunda\"", "     ..",
                      "despues"}),
              &p);
  ASSERT_TRUE(r.correcto) << r.error;
  // Slot 0 is PEConstruccionV, 1 PEConstruccionH, 2 CUConstruccion and 8 VTIPO, as these checks
  // read them.
  EXPECT_EQ(r.defectos[0], "Fachada \"A\"");
  EXPECT_EQ(r.defectos[1], "     PEConstruccionH = sin comillas");
  EXPECT_EQ(r.defectos[2], "una sola");
  EXPECT_EQ(r.defectos[8], "Segunda");
  EXPECT_EQ(r.defectos[5], "");
  EXPECT_NE(r.salida.find("despues\r\n"), std::string::npos);
}

// With full geometry off, the writer emits polygons, storeys and spaces only. Every storey also
// gets a unit-square POLY_PLANTA_n polygon, listed before its spaces' polygons. The template's own
// POLYGON and FLOOR blocks are dropped, and a space with no polygon is skipped with one warning
// naming it.
TEST(Geometria, PolygonsStoreysAndSpacesWithoutFullGeometry) {
  XML_PROYECTO p;
  XML_DATOSHU* d = Datos(p);
  // The building's angle is written into AZIMUTH with two decimals ("=-22.50"), replacing the
  // template's value.
  d->angulo_edificio = -22.5;
  // Adds a storey at level `cota` with height `altura`. The expected output takes FLOOR-HEIGHT
  // from the gap to the next storey's level where there is one (0 → 3 gives 3, even with a height
  // of 2.8), and the last storey's own height otherwise.
  auto planta = [&](const char* n, double cota, double altura) {
    auto* pl = new XML_PLANTA();
    pl->cota = cota;
    pl->altura = altura;
    return Agrega(p, pl, n);
  };
  XML_PLANTA* p1 = planta("P1", 0, 2.8);
  // No spaces: a FLOOR and the storey polygon it names. No name either: its number.
  planta("P2", 3, 2.8)->name = " ";
  XML_PLANTA* p3 = planta("P3", 6, 2.8);
  auto* l1 = new XML_LOCAL();
  l1->planta = p1;
  l1->poligono = Poligono(p, "a", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}});
  Agrega(p, l1, "A");
  auto* l3 = new XML_LOCAL();
  l3->planta = p3;
  // An unheated space is written as UNHABITED with NIVEL_ESTANQUEIDAD_1 conditions, where a heated
  // space has Residencial.
  l3->TipoAcondicionado = "No habitable";
  l3->poligono = Poligono(p, "b", {{1, 0, 6}, {4, 0, 6}, {4, 3, 6}});
  Agrega(p, l3, "B");
  Agrega(p, new XML_LOCAL(), "Sin poligono")->planta = p3;
  auto sup = [&](XML_LOCAL* l, const char* tipo, XML_POLYGON* pol) {
    auto* c = new XML_CERRAMIENTO();
    c->local = l;
    c->subtipo = tipo;
    c->poligono = pol;
    return Agrega(p, c, tipo);
  };
  // The floor polygon comes back with x negated and in reverse order: (1,0),(4,0),(4,3) becomes
  // (-4,3),(-4,0),(-1,0).
  sup(l3, "Suelo_Exterior", Poligono(p, "se", {{1, 0, 6}, {4, 0, 6}, {4, 3, 6}}));
  sup(l3, "Techo_Exterior", Poligono(p, "te", {{1, 0, 8}, {4, 0, 8}, {4, 3, 8}}));
  // A floor on the ground gets no polygon block of its own.
  sup(l3, "Suelo_Terreno", Poligono(p, "st", {{1, 0, 6}, {4, 0, 6}, {4, 3, 6}}));
  // Must run before `nombre` is used, because the space and surface polygons are written under
  // "P_" plus the hash it sets.
  p.recalcular_hashes();
  const auto nombre = [&](const char* n) {
    return "P_" + dynamic_cast<XML_BASE*>(p.buscar_por_nombre(n))->hash;
  };

  const Resultado r =
      Ejecuta(Lineas({"$ POLIGONOS", "$ ---", "$", "\"viejo\" = POLYGON", "..", "$",
                      "$ | DATOS GEOM\xC3\x89TRICOS |", "$ +---+", "$", "\"Run\" = RUN-PERIOD-PD", "  ..",
                      "\"Edificio\" = BUILD-PARAMETERS", "   AZIMUTH   = 0.000000", "   ANGLE = 0", "  ..",
                      "\"P01\" = FLOOR", "..", "$ CONDICIONES", "resto"}),
              &p, false);
  // Passing false as the third argument of Ejecuta turns full geometry off, so the surfaces above
  // only add polygons and no wall blocks.
  ASSERT_TRUE(r.correcto) << r.error;
  ASSERT_EQ(r.avisos.size(), 1u);
  EXPECT_NE(r.avisos[0].find("Sin poligono"), std::string::npos);
  const std::string esperado = Lineas(
      {"$ POLIGONOS", "$ ---", "$", "\"POLY_PLANTA_1\" = POLYGON", "V1=(0,0)", "V2=(1,0)", "V3=(1,1)",
       "V4=(0,1)", "..", "\"" + nombre("a") + "\" = POLYGON", "V1 =( 0.000, 0.000 )", "V2 =( 4.000, 0.000 )",
       "V3 =( 4.000, 3.000 )", "..", "\"POLY_PLANTA_2\" = POLYGON", "V1=(0,0)", "V2=(1,0)", "V3=(1,1)",
       "V4=(0,1)", "..", "\"POLY_PLANTA_3\" = POLYGON", "V1=(0,0)", "V2=(1,0)", "V3=(1,1)", "V4=(0,1)", "..",
       "\"" + nombre("b") + "\" = POLYGON", "V1 =( 1.000, 0.000 )", "V2 =( 4.000, 0.000 )",
       "V3 =( 4.000, 3.000 )", "..",
       // a floor: clockwise seen from above, x negated; a roof counter-clockwise; a ground
       // floor gets none
       "\"" + nombre("se") + "\" = POLYGON", "V1 =( -4.000, 3.000 )", "V2 =( -4.000, 0.000 )",
       "V3 =( -1.000, 0.000 )", "..", "\"" + nombre("te") + "\" = POLYGON", "V1 =( 1.000, 0.000 )",
       "V2 =( 4.000, 0.000 )", "V3 =( 4.000, 3.000 )", "..", "$", "$ | DATOS GEOM\xC3\x89TRICOS |", "$ +---+",
       "$", "\"Run\" = RUN-PERIOD-PD", "  ..", "\"Edificio\" = BUILD-PARAMETERS", "AZIMUTH   =-22.50",
       "   ANGLE = 0", "  ..", "\"P1\" = FLOOR", "Z = 0", "POLYGON = \"POLY_PLANTA_1\"", "FLOOR-HEIGHT  = 3",
       "SPACE-HEIGHT  = 3", "SHAPE  = POLYGON", "PREVIOUS  = \"Ninguna\"", "..", "\"A\" = SPACE",
       "HEIGHT  = 3", "SHAPE  = POLYGON", "POLYGON  = \"" + nombre("a") + "\"", "TYPE  = CONDITIONED",
       "SPACE-TYPE  = \"Residencial\"", "SYSTEM-CONDITIONS  = \"Residencial\"",
       "SPACE-CONDITIONS  = \"Residencial\"", "FLOOR-WEIGHT  = 0", "MULTIPLIER  = 1", "MULTIPLIED  = 0",
       "PILLARS-NUMBERS  = 0", "INTERIOR-RADIATION  = FIXED", "POWER  = 4.4", "VEEI-OBJ  = 7.000000",
       "VEEI-REF  = 10.000000", "..", "\"PLANTA_2\" = FLOOR", "Z = 3", "POLYGON = \"POLY_PLANTA_2\"",
       "FLOOR-HEIGHT  = 3", "SPACE-HEIGHT  = 3", "SHAPE  = POLYGON", "PREVIOUS  = \"P1\"", "..",
       "\"P3\" = FLOOR", "Z = 6", "POLYGON = \"POLY_PLANTA_3\"", "FLOOR-HEIGHT  = 2.8", "SPACE-HEIGHT  = 2.8",
       "SHAPE  = POLYGON", "PREVIOUS  = \"PLANTA_2\"", "..", "\"B\" = SPACE", "HEIGHT  = 2.8",
       "SHAPE  = POLYGON", "POLYGON  = \"" + nombre("b") + "\"", "TYPE  = UNHABITED",
       "SPACE-TYPE  = \"Residencial\"", "SYSTEM-CONDITIONS  = \"NIVEL_ESTANQUEIDAD_1\"",
       "SPACE-CONDITIONS  = \"NIVEL_ESTANQUEIDAD_1\"", "FLOOR-WEIGHT  = 0", "MULTIPLIER  = 1",
       "MULTIPLIED  = 0", "PILLARS-NUMBERS  = 0", "INTERIOR-RADIATION  = FIXED", "POWER  = 4.4",
       "VEEI-OBJ  = 7.000000", "VEEI-REF  = 10.000000", "..", "$ CONDICIONES", "resto"},
      "\r\n");
  EXPECT_EQ(r.salida, esperado);
}

// Shades are numbered by their place among all shades. The second shade has no polygon and is
// skipped, so Sombra0 and Sombra2 are written and Sombra1 is not.
TEST(Sombras, ShadesWithoutPolygonLeaveGapsInTheNumbering) {
  XML_PROYECTO p;
  for (int i = 0; i < 3; ++i) {
    auto* s = new XML_SOMBRA();
    if (i != 1) s->ref_poligono = Poligono(p, "p" + std::to_string(i), {{0, 0, 0}, {10, 0, 0}, {10, 0, 6.5}});
    Agrega(p, s, "s" + std::to_string(i));
  }
  const Resultado r = Ejecuta(Lineas({"$ Sombras Del Edificio", "$ -", "$", "$ -----------------"}), &p);
  ASSERT_TRUE(r.correcto) << r.error;
  EXPECT_NE(r.salida.find("\"Sombra0\" = BUILDING-SHADE"), std::string::npos);
  EXPECT_EQ(r.salida.find("\"Sombra1\""), std::string::npos);
  EXPECT_NE(r.salida.find("\"Sombra2\" = BUILDING-SHADE"), std::string::npos);
  // The third vertex shows a fractional coordinate written as it is (6.5).
  EXPECT_NE(r.salida.find("V3 = ( 10 , 0 , 6.5 )\r\n"), std::string::npos);
}

namespace {

// The hot-water block of a main template.
const std::vector<std::string> kElementos = {"    <Definicion_Sistema>", "        <elementos>",
                                             "            <propio/>", "        </elementos>",
                                             "    </Definicion_Sistema>"};

// The hot-water templates go to a folder of their own (Ejecuta empties the test's).
std::unique_ptr<XML_PROYECTO> ProyectoAcs(const std::string& tipo, const std::string& carpeta_test) {
  // A sibling of the test folder, so it survives Ejecuta emptying that folder. Calls made with the
  // same test folder share it, and each call rewrites its two templates.
  const std::string carpeta = carpeta_test + "_acs";
  std::filesystem::create_directories(carpeta);
  auto p = std::make_unique<XML_PROYECTO>();
  auto* acs = new XML_SIST_ACS();
  acs->tipoSistema = tipo;
  acs->NumViviendas = 3;
  acs->tipoEnergia = "Gas & Gasoil";
  Agrega(*p, acs, "acs");
  auto* planta = Agrega(*p, new XML_PLANTA(), "P");
  // Two 12 m × 10 m spaces on one storey, one heated and one unheated, so the system sees both
  // kinds of area.
  for (const char* acond : {"Acondicionado", "No habitable"}) {
    auto* l = new XML_LOCAL();
    l->planta = planta;
    l->TipoAcondicionado = acond;
    l->poligono = Poligono(*p, std::string("pol") + acond, {{0, 0, 0}, {12, 0, 0}, {12, 10, 0}, {0, 10, 0}});
    Agrega(*p, l, acond);
  }
  p->actualizar_todo();  // 120 m2 conditioned, 120 m2 not
  // Every figure starts as 1, and the UA line is indented. A line the writer leaves alone
  // therefore comes back exactly as typed, and a rewritten one comes back unindented. Both kinds
  // of system get this same template.
  const std::string acs_xml = Lineas({"<elementos>", "<Volumen>1</Volumen>", "  <UA>1</UA>",
                                      "<capNom>1</capNom>", "<conACSDiario>1</conACSDiario>",
                                      "<tipoEnergia>x</tipoEnergia>", "<renNom>1</renNom>", "</elementos>"});
  p->plantilla_acs_acumulador = carpeta + "/acumulador.xml";
  p->plantilla_acs_calentador = carpeta + "/calentador.xml";
  EXPECT_TRUE(plataforma::EscribeFicheroAtomico(p->plantilla_acs_acumulador, acs_xml));
  EXPECT_TRUE(plataforma::EscribeFicheroAtomico(p->plantilla_acs_calentador, acs_xml));
  return p;
}

}  // namespace

// The main template keeps its <elementos> opening line. Its children and closing line are replaced
// by the hot-water template's lines that follow its own <elementos>, with the figures set for the
// kind of system.
TEST(Acs, FiguresOfEachKindOfSystem) {
  struct Caso {
    const char* tipo;
    std::vector<std::string> esperado;
  };
  // Only the exact name selects the storage-heater figures, all written with three decimals. In
  // the other case Volumen and UA keep the template's lines, and tipoEnergia takes the project's
  // text escaped ("Gas &amp; Gasoil"), which the storage case leaves as "x".
  const std::vector<Caso> casos = {
      {"Acumulador_electrico",
       {"<Volumen>300.000</Volumen>", "<UA>3.000</UA>", "<capNom>6.000</capNom>",
        "<conACSDiario>39.600</conACSDiario>", "<tipoEnergia>x</tipoEnergia>", "<renNom>0.900</renNom>",
        "</elementos>"}},
      // any other kind (the name compares exactly) is a heater
      {"acumulador_electrico",
       {"<Volumen>1</Volumen>", "  <UA>1</UA>", "<capNom>60.000</capNom>",
        "<conACSDiario>39.600</conACSDiario>", "<tipoEnergia>Gas &amp; Gasoil</tipoEnergia>",
        "<renNom>0.900</renNom>", "</elementos>"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    // Carpeta() here only names the test's folder for ProyectoAcs; Ejecuta empties that folder
    // again, while the templates sit in its "_acs" sibling.
    auto p = ProyectoAcs(c.tipo, Carpeta());
    const Resultado r = Ejecuta(Lineas(kElementos), p.get());
    ASSERT_TRUE(r.correcto) << r.error;
    std::vector<std::string> todo = {"    <Definicion_Sistema>", "        <elementos>"};
    todo.insert(todo.end(), c.esperado.begin(), c.esperado.end());
    todo.push_back("    </Definicion_Sistema>");
    EXPECT_EQ(r.salida, Lineas(todo, "\r\n"));
  }
}

TEST(Acs, AnUnusableHotWaterTemplateKeepsTheMainTemplatesElements) {
  // A missing template, one that never closes <elementos>, and one with a byte that is not valid
  // UTF-8. Each must give exactly one warning and leave the main template's lines as they are.
  for (const char* contenido : {"", "<elementos>\n<capNom>1</capNom>\n", "\xFF\n</elementos>\n"}) {
    // Called on every pass, so each case starts from a fresh folder.
    const std::string carpeta = Carpeta();
    auto p = ProyectoAcs("Calentador", carpeta);
    if (*contenido) {
      EXPECT_TRUE(plataforma::EscribeFicheroAtomico(p->plantilla_acs_calentador, contenido));
    } else {
      std::filesystem::remove(p->plantilla_acs_calentador);
    }
    const Resultado r = Ejecuta(Lineas(kElementos), p.get());
    ASSERT_TRUE(r.correcto) << r.error;
    EXPECT_EQ(r.salida, Lineas(kElementos, "\r\n"));
    ASSERT_EQ(r.avisos.size(), 1u);
    EXPECT_NE(r.avisos[0].find("plantilla de ACS"), std::string::npos);
  }
}

// Each template stops inside a section the writer is filling. The run must fail with a message
// about the missing end of the section, and the existing output file must keep its old contents,
// neither truncated nor replaced.
TEST(Fallos, ATemplateThatEndsInsideASectionWritesNothing) {
  XML_PROYECTO p;
  Datos(p);
  Agrega(p, new XML_SIST_ACS(), "acs");
  struct Caso {
    const char* nombre;
    std::vector<std::string> plantilla;
  };
  const std::vector<Caso> casos = {
      {"datos generales", {"<DatosGenerales>", "<nomPro/>"}},
      {"materiales", {"$           MATERIALES", "$ +", "$ +++ cortado"}},
      {"cerramientos", {"$         CERRAMIENTOS"}},
      {"vidrios", {"$  ACRISTALAMIENTOS - VIDRIOS", "$ +"}},
      {"marcos", {"$            MARCOS", "$ +", "sin dolar"}},
      {"huecos", {"$             HUECOS", "$ +", "$ ---"}},
      {"defectos", {"\"Defectos\" = DEFECTOS", "VTIPO = \"x\"", ".."}},
      {"poligonos", {"$ POLIGONOS", "$ -", "$", "sin dolar"}},
      {"sombras", {"$ Sombras Del Edificio", "$ -", "$", "$ ---"}},
      {"geometria", {"$ | DATOS GEOM\xC3\x89TRICOS |", "$", "$", "\"R\" = RUN-PERIOD-PD", ".."}},
      {"elementos", {"<elementos>", "<x/>"}},
  };
  const std::string carpeta = Carpeta();
  // The system needs a real template for its part; the "elementos" case then fails on the main
  // template alone.
  p.plantilla_acs_acumulador = PlantillaDatos("plantilla_sist_acs_acumulador.xml");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string plantilla = carpeta + "/plantilla.ctehexml";
    const std::string salida = carpeta + "/salida.ctehexml";
    EXPECT_TRUE(plataforma::EscribeFicheroAtomico(plantilla, Lineas(c.plantilla)));
    // Output already on disk, so a failed run can be shown to leave it untouched.
    EXPECT_TRUE(plataforma::EscribeFicheroAtomico(salida, "el archivo anterior"));
    OBJ2CTEHEXML w(plantilla, &p, salida, true);
    const plataforma::Resultado resultado = w.escribir();
    EXPECT_FALSE(resultado.correcto);
    EXPECT_NE(resultado.mensaje.find("no tiene el final de la secci"), std::string::npos)
        << resultado.mensaje;
    EXPECT_EQ(Lee(salida), "el archivo anterior");
  }
}

// Three failures: a template that does not exist, a template in a single-byte code page rather
// than UTF-8, and an output path whose folder does not exist. In the first two the output is never
// created.
TEST(Fallos, MissingOrNonUtf8TemplateAndUnwritableOutput) {
  XML_PROYECTO p;
  const std::string carpeta = Carpeta();
  {
    OBJ2CTEHEXML w(carpeta + "/no_existe.ctehexml", &p, carpeta + "/s.ctehexml", true);
    const plataforma::Resultado resultado = w.escribir();
    EXPECT_FALSE(resultado.correcto);
    EXPECT_NE(resultado.mensaje.find("No se puede leer la plantilla"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(carpeta + "/s.ctehexml"));
  }
  {
    // A lone high byte, which is not valid UTF-8, so the template is rejected before anything is
    // written.
    EXPECT_TRUE(plataforma::EscribeFicheroAtomico(carpeta + "/ansi.ctehexml", "DATOS GEOM\xC9TRICOS\n"));
    OBJ2CTEHEXML w(carpeta + "/ansi.ctehexml", &p, carpeta + "/s.ctehexml", true);
    const plataforma::Resultado resultado = w.escribir();
    EXPECT_FALSE(resultado.correcto);
    EXPECT_NE(resultado.mensaje.find("UTF-8"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(carpeta + "/s.ctehexml"));
  }
  {
    EXPECT_TRUE(plataforma::EscribeFicheroAtomico(carpeta + "/bien.ctehexml", "linea\n"));
    OBJ2CTEHEXML w(carpeta + "/bien.ctehexml", &p, carpeta + "/no/hay/carpeta/s.ctehexml", true);
    const plataforma::Resultado resultado = w.escribir();
    EXPECT_FALSE(resultado.correcto);
    EXPECT_NE(resultado.mensaje.find("No se ha podido escribir"), std::string::npos);
  }
}

// With an empty output path, the file goes beside the project file, with its extension replaced by
// ".CTEHEXML". A project path as short as "a.x" makes the run fail.
TEST(Fallos, AnEmptyOutputPathTakesTheProjectFilesName) {
  const std::string carpeta = Carpeta();
  EXPECT_TRUE(plataforma::EscribeFicheroAtomico(carpeta + "/p.ctehexml", "linea\n"));
  XML_PROYECTO p(carpeta + "/obra.xml");
  OBJ2CTEHEXML w(carpeta + "/p.ctehexml", &p, "", false);
  const plataforma::Resultado resultado = w.escribir();
  EXPECT_TRUE(resultado.correcto) << resultado.mensaje;
  EXPECT_EQ(Lee(carpeta + "/obra.CTEHEXML"), "linea\r\n");
  XML_PROYECTO corto("a.x");
  OBJ2CTEHEXML w2(carpeta + "/p.ctehexml", &corto, "", false);
  const plataforma::Resultado resultado_corto = w2.escribir();
  EXPECT_FALSE(resultado_corto.correcto);
}

// A space's surfaces are numbered L_1, L_2… in registry order, kinds the file has no object for
// included. Such surfaces become adiabatic interior walls. A floor on the first storey is written
// as an exterior wall at the bottom. Windows are numbered under their wall.
TEST(Cerramientos, NumberingFirstStoreyFloorsTwinsAndWindows) {
  XML_PROYECTO p;
  Agrega(p, new XML_PLANTA(), "P1");
  auto* planta = dynamic_cast<XML_PLANTA*>(p.buscar_por_nombre("P1"));
  auto* l = new XML_LOCAL();
  l->planta = planta;
  l->poligono = Poligono(p, "pl", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}});
  Agrega(p, l, "L");
  auto sup = [&](const char* nombre, const char* tipo, XML_POLYGON* pol) {
    auto* c = new XML_CERRAMIENTO();
    c->local = l;
    c->subtipo = tipo;
    c->poligono = pol;
    return Agrega(p, c, nombre);
  };
  // Has no composition; the expected CONSTRUCTION is "Fachada0.6", not the template's bare
  // "Fachada".
  XML_CERRAMIENTO* muro =
      sup("m", "Muro_Exterior", Poligono(p, "pm", {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}));
  sup("otro", "Muro_Otro", nullptr);  // on the outline's second side
  sup("nada", "Techo_Otro", Poligono(p, "pt", {{0, 0, 3}, {4, 0, 3}, {4, 3, 3}, {0, 3, 3}}));
  sup("bajo", "Suelo_Exterior", nullptr);  // first storey: no polygon needed
  // A composition with no glazing: its window is written with an empty GLASS-TYPE and a frame
  // width derived from the frame fraction.
  auto* vidrio_no = new XML_COMPOSICION_HUECO();
  Agrega(p, vidrio_no, "Sin vidrio");
  for (int i = 0; i < 3; ++i) {
    auto* h = new XML_HUECO();
    h->cerramiento = muro;
    // The first and third windows have no composition and take the template's VTIPO default; the
    // second takes the glazing-less one.
    h->composicion = i == 1 ? vidrio_no : nullptr;
    h->poligono = Poligono(p, "ph" + std::to_string(i), {{1.0 + i, 0, 1}, {1.5 + i, 0, 1}, {1.5 + i, 0, 2}});
    Agrega(p, h, "h" + std::to_string(i));
  }
  const Resultado r =
      Ejecuta(Lineas({"\"Defectos\" = DEFECTOS", "  VTIPO = \"Defecto\"", "  PEConstruccionV = \"Fachada\"",
                      "  ForjadosExteriores = \"Forjado\"", "  MedianerasConstruccion = \"Medianera\"",
                      "  PEConstruccionH = \"Forjado interior\"", "  ..", "$ | DATOS GEOM\xC3\x89TRICOS |",
                      "$", "$", "\"R\" = RUN-PERIOD-PD", "..", "\"E\" = BUILD-PARAMETERS", "..", "$ fin"}),
              &p);
  ASSERT_TRUE(r.correcto) << r.error;
  const std::string& t = r.salida;
  EXPECT_NE(t.find("\"L_1\" = EXTERIOR-WALL\r\n"), std::string::npos);
  EXPECT_NE(t.find("CONSTRUCTION  = \"Fachada0.6\"\r\n"), std::string::npos);
  // Towards a space the project does not hold: the tool's adiabatic wall, its default the
  // party wall's.
  EXPECT_NE(t.find("\"L_2\" = INTERIOR-WALL\r\nINT-WALL-TYPE = ADIABATIC\r\n"
                   "COMPROBAR-REQUISITOS-MINIMOS = NO\r\nCONSTRUCTION  = \"Medianera\"\r\n"
                   "LOCATION      = SPACE-V2\r\n..\r\n"),
            std::string::npos)
      << t;
  // A ceiling under one, placed as a roof.
  EXPECT_NE(t.find("\"L_3\" = INTERIOR-WALL\r\nINT-WALL-TYPE = ADIABATIC\r\n"
                   "COMPROBAR-REQUISITOS-MINIMOS = NO\r\nCONSTRUCTION  = \"Forjado interior\"\r\n"
                   "X             =0\r\nY             =0\r\nZ             =3.000\r\n"),
            std::string::npos)
      << t;
  EXPECT_TRUE(r.avisos.empty());
  EXPECT_NE(t.find("\"L_4\" = EXTERIOR-WALL\r\nABSORPTANCE   =  0.6\r\n"
                   "COMPROBAR-REQUISITOS-MINIMOS = YES\r\nCONSTRUCTION  = \"Forjado\"\r\n"
                   "LOCATION      = BOTTOM\r\n..\r\n"),
            std::string::npos);
  // Three windows numbered on their wall; the default opening, one without glazing.
  for (const char* v : {"\"L_1_1\" = WINDOW", "\"L_1_2\" = WINDOW", "\"L_1_3\" = WINDOW"})
    EXPECT_NE(t.find(v), std::string::npos) << v;
  EXPECT_NE(t.find("GAP            = \"Defecto\"\r\nCOEFF = ( 1.00 , 1.00 , 1.00 , 1.00 )\r\n"
                   "GLASS-TYPE     = \"VER_DC_4-6-6\""),
            std::string::npos);
  // Its frame covers the composition's frame fraction (10 %) of the window as written (0.5 m x 0.5 m).
  EXPECT_NE(t.find("GAP            = \"Sin vidrio\"\r\nCOEFF = ( 1.00 , 1.00 , 1.00 , 1.00 )\r\n"
                   "GLASS-TYPE     = \"\"\r\nFRAME-WIDTH   = " +
                   plataforma::FormateaNumero(AnchoMarcoPorFraccion(10, 0.25, 2)) +
                   "\r\nFRAME-CONDUCT = 2\r\nFRAME-ABS     = 0.7\r\nINF-COEF       = 25\r\n"),
            std::string::npos)
      << t;
  // The second window's polygon starts at x 2.0 on a wall starting at the origin, and this X line
  // matches it.
  EXPECT_NE(t.find("X              =           2.000\r\n"), std::string::npos);
}

// A wall is placed by the side of the outline it stands on, whatever its place in the
// space's list (a space joined from several outlines has lost some and gained others);
// a wall on no side of the outline, or above the storey, cannot be placed: the file is
// not written, and the failure names each wall it would leave out.
TEST(Cerramientos, WallsArePlacedByTheSideTheyStandOn) {
  // The second wall is second in the registry but lies on the outline's third side. It must be
  // written with SPACE-V3, so placement comes from the geometry, not the list order.
  XML_PROYECTO p;
  Agrega(p, new XML_PLANTA(), "P1");
  auto* l = new XML_LOCAL();
  l->planta = dynamic_cast<XML_PLANTA*>(p.buscar_por_nombre("P1"));
  l->poligono = Poligono(p, "pl", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}});
  Agrega(p, l, "L");
  auto muro = [&](const char* nombre, double x0, double y0, double x1, double y1, double z) {
    auto* c = new XML_CERRAMIENTO();
    c->local = l;
    c->subtipo = "Muro_Exterior";
    c->poligono =
        Poligono(p, std::string("p") + nombre, {{x0, y0, z}, {x1, y1, z}, {x1, y1, z + 3}, {x0, y0, z + 3}});
    return Agrega(p, c, nombre);
  };
  muro("sur", 0, 0, 4, 0, 0);
  muro("norte", 4, 3, 0, 3, 0);  // second in the list, on the third side
  const std::string plantilla = Lineas({"$ | DATOS GEOM\xC3\x89TRICOS |", "$", "$", "\"R\" = RUN-PERIOD-PD",
                                        "..", "\"E\" = BUILD-PARAMETERS", "..", "$ fin"});
  const Resultado r = Ejecuta(plantilla, &p);
  ASSERT_TRUE(r.correcto) << r.error;
  EXPECT_NE(r.salida.find("\"L_1\" = EXTERIOR-WALL"), std::string::npos);
  const size_t norte = r.salida.find("\"L_2\" = EXTERIOR-WALL");
  ASSERT_NE(norte, std::string::npos);
  // Compares the positions of the first LOCATION line after L_2 and of SPACE-V3, so the match
  // cannot come from a later block.
  EXPECT_EQ(r.salida.find("LOCATION      = SPACE-V3\r\n", norte), r.salida.find("LOCATION", norte));
  EXPECT_TRUE(r.avisos.empty());

  // Raised by a full storey height, so its foot is not on the space's outline.
  XML_CERRAMIENTO* encima = muro("encima", 0, 0, 4, 0, 3);  // on the storey above
  muro("fuera", 5, 0, 9, 0, 0);                             // on another outline
  auto* ventana = new XML_HUECO();
  ventana->cerramiento = encima;
  ventana->poligono = Poligono(p, "pv", {{1, 0, 4}, {2, 0, 4}, {2, 0, 5}, {1, 0, 5}});
  Agrega(p, ventana, "v");
  // Ejecuta empties the folder again. The run must fail and name all three left-out elements: both
  // walls and the window on the raised wall.
  const Resultado sin = Ejecuta(plantilla, &p);
  EXPECT_FALSE(sin.correcto);
  EXPECT_NE(sin.error.find("no puede llevar 3 elementos del edificio"), std::string::npos) << sin.error;
  for (const char* perdido : {"El cerramiento encima no est\xC3\xA1 sobre el contorno del local L",
                              "El cerramiento fuera no est\xC3\xA1 sobre el contorno del local L",
                              "El hueco v est\xC3\xA1 en el cerramiento encima, que no se escribe"})
    EXPECT_NE(sin.error.find(perdido), std::string::npos) << sin.error;
}

// A wall set against the ground in the model, on a basement storey: an underground wall
// placed by its side and the level of its foot, built of its composition or of the
// template's default for such walls (TEConstruccion), never left out.
TEST(Cerramientos, WallsAgainstTheGroundAreUndergroundWalls) {
  // A storey at −3.2 with height 3.2, holding one space whose two walls rise from −3.2 to 0.
  XML_PROYECTO p;
  Agrega(p, new XML_PLANTA(), "P1");
  auto* planta = dynamic_cast<XML_PLANTA*>(p.buscar_por_nombre("P1"));
  planta->cota = -3.2;
  planta->altura = 3.2;
  auto* l = new XML_LOCAL();
  l->planta = planta;
  l->poligono = Poligono(p, "pl", {{0, 0, -3.2}, {4, 0, -3.2}, {4, 3, -3.2}, {0, 3, -3.2}});
  Agrega(p, l, "Garaje");
  auto* hormigon = new XML_COMPOSICION_CERRAMIENTO();
  Agrega(p, hormigon, "Hormigon");
  auto muro = [&](const char* nombre, double x0, double y0, double x1, double y1,
                  XML_COMPOSICION_CERRAMIENTO* c) {
    auto* m = new XML_CERRAMIENTO();
    m->local = l;
    m->subtipo = "Muro_Terreno";
    m->composicion = c;
    m->poligono =
        Poligono(p, std::string("p") + nombre, {{x0, y0, -3.2}, {x1, y1, -3.2}, {x1, y1, 0}, {x0, y0, 0}});
    return Agrega(p, m, nombre);
  };
  // No composition: the expected output takes TEConstruccion ("Muro terreno") and follows the wall
  // block with a CONSTRUCTION block of that name.
  muro("sur", 0, 0, 4, 0, nullptr);
  // With a composition, that composition's name is written instead.
  muro("este", 4, 0, 4, 3, hormigon);
  const Resultado r =
      Ejecuta(Lineas({"\"Defectos\" = DEFECTOS", "  TEConstruccion    = \"Muro terreno\"", "  ..",
                      "$ POLIGONOS", "$ ---", "$", "$", "$ | DATOS GEOM\xC3\x89TRICOS |", "$", "$",
                      "\"R\" = RUN-PERIOD-PD", "..", "\"E\" = BUILD-PARAMETERS", "..", "$ fin"}),
              &p);
  ASSERT_TRUE(r.correcto) << r.error;
  EXPECT_TRUE(r.avisos.empty());
  EXPECT_NE(r.salida.find("\"Garaje_1\" = UNDERGROUND-WALL\r\nZ-GROUND      = -3.2\r\n"
                          "COMPROBAR-REQUISITOS-MINIMOS = YES\r\nCONSTRUCTION  = \"Muro terreno\"\r\n"
                          "LOCATION      = SPACE-V1\r\n..\r\n\"Muro terreno\" =  CONSTRUCTION\r\n"),
            std::string::npos)
      << r.salida;
  EXPECT_NE(r.salida.find("\"Garaje_2\" = UNDERGROUND-WALL\r\nZ-GROUND      = -3.2\r\n"
                          "COMPROBAR-REQUISITOS-MINIMOS = YES\r\nCONSTRUCTION  = \"Hormigon\"\r\n"
                          "LOCATION      = SPACE-V2\r\n"),
            std::string::npos)
      << r.salida;
  // The output is wrapped as the CDATA of an EntradaGraficaLIDER element so the block reader can
  // parse it. The two walls must come back with 4 × 3.2 = 12.8 m² and 3 × 3.2 = 9.6 m².
  const lector::Edificio leido = lector::LeeEdificio("<EntradaGraficaLIDER><![CDATA[" + r.salida + "]]>");
  ASSERT_EQ(leido.error, "");
  ASSERT_EQ(leido.cerramientos.size(), 2u);
  EXPECT_NEAR(leido.cerramientos[0].area, 4 * 3.2, 1e-9);
  EXPECT_NEAR(leido.cerramientos[1].area, 3 * 3.2, 1e-9);
}
