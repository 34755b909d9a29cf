// The export's geometry check, the tool's command and project name, and the reading of
// what the tool leaves in "Documentacion" (reports and ratings), on the result folders
// of tests/fixtures/certificacion (ratings files valid against the certificate schema).
#include <gtest/gtest.h>

#include <filesystem>

#include "ayuda_escritor.h"
#include "exporta_hu.h"
#include "infoHU.h"
#include "os/procesos.h"
#include "comun/proyecto_prueba.h"

using namespace prueba;
namespace fs = std::filesystem;

namespace {

// Ends in '/', so each case appends a path relative to the certification fixtures.
const std::string kResultados = std::string(FIXTURES_DIR) + "/certificacion/";

// Expected messages are written in UTF-8 here and converted, so they compare equal to the ANSI
// text the geometry check returns.
std::string A(const char* utf8) { return Utf8AAnsi(utf8); }

// Five letters per group, in the order Global, Calefaccion, Refrigeracion, ACS, Iluminacion; ""
// stands for a rating the file does not give.
struct Calificaciones {
  const char* co2[5];
  const char* epnr[5];
};

void Compara(const infoHU& i, const Calificaciones& e) {
  const std::string co2[5] = {i.co2_global, i.co2_calefaccion, i.co2_refrigeracion, i.co2_acs,
                              i.co2_iluminacion};
  const std::string epnr[5] = {i.epnr_global, i.epnr_calefaccion, i.epnr_refrigeracion, i.epnr_acs,
                               i.epnr_iluminacion};
  // Fields are compared by index, and the index is reported on a mismatch, so a failure names the
  // end use.
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(co2[k], e.co2[k]) << "CO2 " << k;
    EXPECT_EQ(epnr[k], e.epnr[k]) << "EPnR " << k;
  }
}

}  // namespace

// ---- Ratings --------------------------------------------------------------------------

TEST(ResultadosHU, RatingsOfEachFixture) {
  struct Caso {
    const char* fichero;
    Calificaciones esperado;
  };
  // Order: Global, Calefaccion, Refrigeracion, ACS, Iluminacion. The certificate's own
  // numbers under the root's EmisionesCO2 and Consumo are not ratings.
  const Caso casos[] = {
      {"completa/Documentacion/Casa.xml", {{"B", "C", "A", "D", ""}, {"C", "D", "A", "E", ""}}},
      {"terciario_dos_certificaciones/Documentacion/Casa.xml",
       {{"E", "F", "D", "G", "C"}, {"F", "G", "E", "G", "D"}}},
      {"sin_acs/Documentacion/Casa.xml", {{"B", "C", "A", "", ""}, {"C", "D", "A", "", ""}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    infoHU info;
    // A return value of 0 means the file was read.
    EXPECT_EQ(info.leer_resultados_hu(kResultados + c.fichero), 0);
    Compara(info, c.esperado);
  }
}

TEST(ResultadosHU, FilesThatCannotBeReadChangeNothing) {
  const std::string carpeta = Carpeta();
  // A truncated document, a well-formed file under another root element, an empty file and a
  // missing one: each must return 1.
  Escribe(carpeta + "/roto.xml", "<DatosEnergeticosDelEdificio><Calificacion><EmisionesCO2><Global>B");
  Escribe(carpeta + "/otra_raiz.xml",
          "<?xml version=\"1.0\"?><Certificado><Calificacion><EmisionesCO2><Global>B</Global>"
          "</EmisionesCO2></Calificacion></Certificado>");
  Escribe(carpeta + "/vacio.xml", "");
  for (const char* f : {"roto.xml", "otra_raiz.xml", "vacio.xml", "no_existe.xml"}) {
    SCOPED_TRACE(f);
    infoHU info;
    // A value set beforehand must survive, so a failed read leaves earlier results untouched.
    info.co2_global = "previo";
    EXPECT_EQ(info.leer_resultados_hu(carpeta + "/" + f), 1);
    EXPECT_EQ(info.co2_global, "previo");
    EXPECT_EQ(info.epnr_global, "");
  }
}

// Shapes the schema does not allow but a file may still have: a missing group, a second
// Calificacion that only adds, a name in other case (only "Calificacion" itself must
// match exactly).
TEST(ResultadosHU, MissingGroupsAndRepeatedRatingsBlocks) {
  const std::string carpeta = Carpeta();
  // The lowercase first block is skipped, so its G is never read. The second block sets EPnR
  // Global B and ACS C. The third matches inner names in any case: its A replaces B, and it adds
  // CO2 Calefaccion D. ACS C is kept because no later block names it.
  Escribe(carpeta + "/r.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DatosEnergeticosDelEdificio version=\"2.0\">\n"
          "<calificacion><EmisionesCO2><Global>G</Global></EmisionesCO2></calificacion>\n"
          "<Calificacion><EnergiaPrimariaNoRenovable><Global>B</Global><ACS>C</ACS>"
          "</EnergiaPrimariaNoRenovable></Calificacion>\n"
          "<Calificacion><energiaprimarianorenovable><GLOBAL>A</GLOBAL></energiaprimarianorenovable>"
          "<EmisionesCO2><Calefaccion>D</Calefaccion></EmisionesCO2></Calificacion>\n"
          "</DatosEnergeticosDelEdificio>\n");
  infoHU info;
  EXPECT_EQ(info.leer_resultados_hu(carpeta + "/r.xml"), 0);
  Compara(info, {{"", "D", "", "", ""}, {"A", "", "", "C", ""}});
}

// ---- Finding the tool's files ----------------------------------------------------------

TEST(ResultadosHU, ReportsAndRatingsFileFoundInDocumentacion) {
  struct Caso {
    const char* carpeta;
    const char* verificacion;
    const char* certificacion;
    const char* xml;
  };
  // The Documentacion folder and the ratings path depend only on the .ctehexml path, whatever the
  // folder holds. In "otro_nombre" the expected path is still Casa.xml, while the search finds
  // Otro.xml.
  const Caso casos[] = {
      {"sin_documentacion", "", "", ""},
      {"documentacion_vacia", "", "", ""},
      {"solo_verificacion", "Casa_verificacion.pdf", "", ""},
      {"completa", "Casa_verificacion.pdf", "Casa_certificacion.pdf", "Casa.xml"},
      // Two certification reports: the one listed last.
      {"terciario_dos_certificaciones", "", "B_certificacion.pdf", "Casa.xml"},
      {"otro_nombre", "", "", "Otro.xml"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.carpeta);
    const std::string ctehexml = kResultados + c.carpeta + "/Casa.ctehexml";
    const std::string doc = CarpetaDocumentacionHU(ctehexml);
    EXPECT_EQ(doc, kResultados + c.carpeta + "/Documentacion");
    EXPECT_EQ(RutaCalificacionHU(ctehexml), doc + "/Casa.xml");
    const FICHEROS_RESULTADOS_HU f = BuscaResultadosHU(doc + "/");
    // An empty expected name means the search must report an empty path, that is, nothing found.
    auto ruta = [&](const char* nombre) { return *nombre ? doc + "/" + nombre : std::string(); };
    EXPECT_EQ(f.verificacion, ruta(c.verificacion));
    EXPECT_EQ(f.certificacion, ruta(c.certificacion));
    EXPECT_EQ(f.xml, ruta(c.xml));
  }
  // Backslashes before the file name are kept and "/Documentacion/" is appended; only the last
  // extension is replaced, so Casa.v2.ctehexml → Casa.v2.xml.
  EXPECT_EQ(RutaCalificacionHU("C:\\Proyectos\\Casa.v2.ctehexml"), "C:\\Proyectos/Documentacion/Casa.v2.xml");
}

// Every ratings file of the fixtures is a certificate the public schema accepts.
TEST(ResultadosHU, FixtureRatingsFilesAreValidCertificates) {
  const std::string esquema = std::string(SAMPLES_DIR) + "/cee/DatosEnergeticosDelEdificioSchema20.xsd";
  // The test is skipped, not failed, when the schema or xmllint is absent, so it runs only where
  // both exist.
  if (!fs::exists(esquema)) GTEST_SKIP() << "no certificate schema in " << SAMPLES_DIR << "/cee";
  if (plataforma::BuscaPrograma("xmllint").empty())
    GTEST_SKIP() << "xmllint is not installed (package libxml2-utils)";
  int validados = 0;
  // Every .xml under the fixtures is validated, at any depth.
  for (const auto& e : fs::recursive_directory_iterator(kResultados)) {
    if (e.path().extension() != ".xml") continue;
    SCOPED_TRACE(e.path().string());
    const plataforma::ResultadoProceso r =
        plataforma::EjecutaYEspera("xmllint", {"--noout", "--schema", esquema, e.path().string()});
    ASSERT_TRUE(r.iniciado) << r.error;
    EXPECT_EQ(r.codigo, 0) << r.salida;
    ++validados;
  }
  // Requiring at least four files keeps a missing or empty fixture tree from passing with nothing
  // checked.
  EXPECT_GE(validados, 4);
}

// ---- The geometry check ----------------------------------------------------------------

namespace {

// One space with a 5 x 3 m south wall, a 1 x 1 m window in it and a floor. The
// callers spoil the parts they test.
struct Obra {
  XML_PROYECTO p;
  XML_LOCAL* local;
  XML_POLYGON* planta;
  XML_POLYGON* muro_pol;
  XML_CERRAMIENTO* muro;
  XML_POLYGON* ventana_pol;
  XML_HUECO* ventana;
  // Wall 5 × 3 = 15 m², window 1 × 1 = 1 m², floor 5 × 4 = 20 m². The space's outline and the
  // floor use separate polygons, so moving one leaves the other as it is.
  Obra() {
    auto* piso = Agrega(p, new XML_PLANTA(), "P01");
    planta = Poligono(p, "planta", {{0, 0, 0}, {5, 0, 0}, {5, 4, 0}, {0, 4, 0}});
    local = new XML_LOCAL();
    local->planta = piso;
    local->poligono = planta;
    Agrega(p, local, "Aula");
    muro_pol = Poligono(p, "sur", {{0, 0, 0}, {5, 0, 0}, {5, 0, 3}, {0, 0, 3}});
    muro = Cerramiento(p, "MuroSur", "Muro_Exterior", local, muro_pol);
    Cerramiento(p, "Suelo", "Suelo_Terreno", local,
                Poligono(p, "suelo", {{0, 0, 0}, {0, 4, 0}, {5, 4, 0}, {5, 0, 0}}));
    ventana_pol = Poligono(p, "v", {{1, 0, 1}, {2, 0, 1}, {2, 0, 2}, {1, 0, 2}});
    ventana = Hueco("V1", muro, ventana_pol);
  }
  XML_HUECO* Hueco(const std::string& nombre, XML_CERRAMIENTO* c, XML_POLYGON* pol) {
    auto* h = new XML_HUECO();
    // Every opening made here belongs to the one space of the Obra, whatever wall it is given,
    // including none.
    h->local = local;
    h->cerramiento = c;
    h->poligono = pol;
    h->subtipo = "Ventana_Exterior";
    return Agrega(p, h, nombre);
  }
  void Mueve(XML_POLYGON* pol, int vertice, double x, double y, double z) {
    // `vertice` counts from 0 in the polygon's vertex list; the point is changed in place, so
    // every element that shares the polygon sees the move.
    XML_PUNTO& v = *pol->vertices[static_cast<size_t>(vertice)];
    v.x = x, v.y = y, v.z = z;
  }
};

}  // namespace

TEST(GeometriaHU, ProblemsListedPerElementInOrder) {
  struct Caso {
    const char* que;
    void (*estropea)(Obra&);
    std::vector<std::string> problemas;
  };
  const std::string rep = A(" tiene vértices repetidos");
  const std::string cerr = A("El polígono del cerramiento "), hueco = A("El polígono del hueco "),
                    local = A("El polígono del local ");
  // Each names the first pair of its polygon closer than 0.3 m, and their distance.
  const std::string junto = ": (0.000, 0.000, 0.000) y (0.100, 0.000, 0.000), a 0.100 m";
  // Vertex 1 of the wall moved to (0.2,0,0) is 0.2 m from vertex 0 and is reported. At exactly 0.3
  // m nothing is reported, so only distances strictly under 0.3 count.
  const Caso casos[] = {
      {"sound building", [](Obra&) {}, {}},
      {"two vertices 0.2 m apart",
       [](Obra& o) { o.Mueve(o.muro_pol, 1, 0.2, 0, 0); },
       {cerr + "MuroSur" + rep + ": (0.000, 0.000, 0.000) y (0.200, 0.000, 0.000), a 0.200 m"}},
      {"exactly 0.3 m apart is not repeated", [](Obra& o) { o.Mueve(o.muro_pol, 1, 0.3, 0, 0); }, {}},
      {"a polygon of two walls and a space, with several close pairs: once per element, walls first",
       [](Obra& o) {
         // Two close pairs result, (0,0)-(0.1,0) and (0.1,0)-(0.1,0.1), each 0.1 m. Only the first
         // is named, once for each element on the polygon, with the wall before the space.
         o.Mueve(o.planta, 1, 0.1, 0, 0);
         o.Mueve(o.planta, 2, 0.1, 0.1, 0);
         Cerramiento(o.p, "Otro", "Muro_Exterior", o.local, o.planta);
       },
       {cerr + "Otro" + rep + junto, local + "Aula" + rep + junto}},
      {"walls of the first marked polygon before openings, then the next polygon",
       [](Obra& o) {
         // The window's vertex 1 is moved 0.05 m from vertex 0. The wall's vertex 3 goes to
         // (5,0,2.9), 0.1 m below vertex 2, so the wall's pair lists vertex 2 first.
         o.Mueve(o.ventana_pol, 1, 1.05, 0, 1);
         o.Mueve(o.muro_pol, 3, 5, 0, 2.9);
       },
       {cerr + "MuroSur" + rep + ": (5.000, 0.000, 3.000) y (5.000, 0.000, 2.900), a 0.100 m",
        hueco + "V1" + rep + ": (1.000, 0.000, 1.000) y (1.050, 0.000, 1.000), a 0.050 m"}},
      {"a polygon no element uses is not reported",
       [](Obra& o) {
         // Its first two vertices are 0.1 m apart, yet no element uses it, so nothing is reported.
         Poligono(o.p, "suelto", {{0, 0, 0}, {0.1, 0, 0}, {0, 1, 0}});
       },
       {}},
      {"openings larger than their wall",
       [](Obra& o) {
         // With V1 this gives 16 m² of openings in a 15 m² wall, so one message is expected.
         for (int i = 0; i < 15; ++i)
           o.Hueco("W" + FormateaEntero(i), o.muro,
                   Poligono(o.p, "w", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}));
       },
       {"El cerramiento MuroSur tiene menor superficies que sus huecos"}},
      {"openings that fill the wall exactly (their sum rounded a little over)",
       [](Obra& o) {
         // 1 + 35 x 0.4 = 15 m2, which adds up to a hair more in floating point.
         for (int i = 0; i < 35; ++i)
           o.Hueco("W" + FormateaEntero(i), o.muro,
                   Poligono(o.p, "w", {{0, 0, 0}, {0.4, 0, 0}, {0.4, 0, 1}, {0, 0, 1}}));
       },
       {}},
      {"an opening of no wall and a wall without polygon are left out",
       [](Obra& o) {
         // A 2500 m² opening on no wall, and a 1 m² opening on a wall without a polygon, give no
         // message either.
         o.Hueco("Suelta", nullptr,
                 Poligono(o.p, "grande", {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}}));
         XML_CERRAMIENTO* sin = Cerramiento(o.p, "SinPoligono", "Muro_Exterior", o.local, nullptr);
         o.Hueco("EnSinPoligono", sin, Poligono(o.p, "h", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}));
       },
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Obra o;
    c.estropea(o);
    // The whole list is compared, so both the order and the count of messages matter.
    EXPECT_EQ(ProblemasGeometriaHU(o.p), c.problemas);
  }
}

// ---- The tool's command and project name ------------------------------------------------

TEST(HerramientaHU, ProjectNameAndCommandWords) {
  // Either separator ends the directory, and only the last extension is removed, so "Casa.v2.xml"
  // gives "Casa.v2".
  EXPECT_EQ(NombreProyectoHU("/home/u/proyectos/Casa/Casa.xml"), "Casa");
  EXPECT_EQ(NombreProyectoHU("C:\\obras\\Casa.v2.xml"), "Casa.v2");
  EXPECT_EQ(NombreProyectoHU("Casa"), "Casa");

  using V = std::vector<std::string>;
  // Words split on spaces and tabs; double quotes keep blanks inside one word and are dropped, and
  // a quoted empty pair still yields an empty word.
  EXPECT_EQ(PalabrasOrdenHU(""), V{});
  EXPECT_EQ(PalabrasOrdenHU("  wine\tC:\\CTEHE2013\\CTEHE2013.exe  "),
            (V{"wine", "C:\\CTEHE2013\\CTEHE2013.exe"}));
  EXPECT_EQ(PalabrasOrdenHU("wine \"C:\\Programas CTE\\CTEHE2013.exe\" -x"),
            (V{"wine", "C:\\Programas CTE\\CTEHE2013.exe", "-x"}));
  EXPECT_EQ(PalabrasOrdenHU("a \"\" b"), (V{"a", "", "b"}));
}

TEST(HerramientaHU, CommandResolvedToAProgramAndItsArguments) {
  const std::string carpeta = Carpeta();
  const std::string con_blancos = carpeta + "/Herramienta Unificada";
  // A file with a blank in its name, made executable by its owner, is taken whole as the program,
  // with no arguments.
  Escribe(con_blancos, "#!/bin/sh\n");
  fs::permissions(con_blancos, fs::perms::owner_all);

  ORDEN_HERRAMIENTA_HU o;
  ASSERT_TRUE(ResuelveHerramientaHU(con_blancos, o));
  EXPECT_EQ(o.programa, con_blancos);
  EXPECT_TRUE(o.argumentos.empty());

  // A program given by name is searched for, and the quoted Windows path becomes one argument
  // without its quotes.
  ASSERT_TRUE(ResuelveHerramientaHU("sh \"C:\\Programas CTE\\CTEHE2013.exe\"", o));
  EXPECT_EQ(fs::path(o.programa).filename(), "sh");
  EXPECT_EQ(o.argumentos, std::vector<std::string>{"C:\\Programas CTE\\CTEHE2013.exe"});

  // An empty or blank setting, an unknown program, and a Windows path with no program to run it
  // all fail to resolve.
  for (const char* ajuste :
       {"", "   ", "no_existe_esta_herramienta C:\\x.exe", "C:\\CTEHE2013\\CTEHE2013.exe"}) {
    SCOPED_TRACE(ajuste);
    EXPECT_FALSE(ResuelveHerramientaHU(ajuste, o));
  }
}
