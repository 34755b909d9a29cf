// The Dormiket and basic project XML, the two other formats of the project XML writer:
// their roots, the seismic blocks and their order, the basic file's storey height, floor
// area and volume on every space, and all three files read back through the project
// model with every reference resolved.
#include "ayuda_modelos.h"
#include "edificio_rejilla.h"
#include "escritores.h"
#include "proyecto_leido.h"
#include "sismo.h"

#include "XML2OBJ.h"
#include "XML_PROYECTO.h"
#include "XML_SISMO_ELEMENTOS.h"
#include "os/files.h"
#include "xmlParser.h"
#include "comun/ficheros.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

using rejilla_detalle::Contorno;
using rejilla_detalle::Entidad;
using rejilla_detalle::Linea;
using rejilla_detalle::Texto;

using comun::Lee;

// Two storeys (levels 0 and 2.857, the top one 3 m high) of two rooms each, every room
// named by its text, with a pillar, a load-bearing wall and a beam on each storey and a
// shading polygon.
struct EDIFICIO_SISMO {
  // The template model is owned here and built before ed and s, since members initialise in
  // declaration order and the constructor body draws into it; m() hands out the raw pointer.
  std::unique_ptr<dxfModel> modelo = LeeDxf(PLANTILLA_VACIO);
  EDIFICIO_PRUEBA ed;
  ELEMENTOS_SISMO s;
  // unir sets op.unirEspacios; nombresIguales names the first room of both storeys "SALA" instead
  // of SALA_0 and SALA_1, so the joined-spaces case has two same-named rooms to merge.
  explicit EDIFICIO_SISMO(bool unir, bool nombresIguales = false) {
    dxfModel* m = modelo.get();
    // The initial layers must exist before any entity is drawn onto them.
    for (const CAPA_COLOR& c : CAPAS_INICIALES) AseguraCapa(m, c.nombre, c.color);
    // Storey levels: the lower storey's height is the gap between them, 2.857.
    const double cotas[] = {0.0, 2.857};
    for (int p = 0; p < 2; ++p) {
      const double z = cotas[p];
      // Two 5 by 2 rectangles side by side, x 0 to 5 and 5 to 10, each 10 m² of floor.
      Contorno(m, 0, 0, 5, 2, z);
      Contorno(m, 5, 0, 10, 2, z);
      // Each label sits inside its room: (1,1) in the first rectangle, (6,1) in the second.
      Texto(m, nombresIguales ? "SALA" : "SALA_" + std::to_string(p), 1, 1, z);
      Texto(m, "COCINA_" + std::to_string(p), 6, 1, z);
      // A 0.3 by 0.3 square from (2,0.5) to (2.3,0.8), inside the first room.
      double* x = new double[4]{2, 2.3, 2.3, 2};
      double* y = new double[4]{0.5, 0.5, 0.8, 0.8};
      auto* pilar = new dxfLWPolyline(z, 4, x, y);
      // A pillar polygon on the SISMO_PILARES layer with colour 30.
      Entidad(m, pilar, "SISMO_PILARES", 30);
      // The wall runs along y 1.5 from x 1 to 4; BloquesSismicos expects that y back as "1.500".
      Linea(m, "SISMO_MUROSCARGA", 1, 1.5, 4, 1.5, z);
      // The beam lies in the second room, along y 0.5.
      Linea(m, "SISMO_VIGAS", 6, 0.5, 9, 0.5, z);
    }
    // A 10 by 2 strip just below the building (y -2 to 0), drawn at elevation 2.5.
    double* x = new double[4]{0, 10, 10, 0};
    double* y = new double[4]{-2, -2, 0, 0};
    auto* sombra = new dxfLWPolyline(2.5, 4, x, y);
    Entidad(m, sombra, "SOMBRAS", 8);
    OPCIONES_ETAPAS op;
    op.unirEspacios = unir;
    // Groups are switched off for every building built here.
    op.grupos = false;
    ::testing::internal::CaptureStdout();
    // Standard output is captured around the stages and the captured text is thrown away.
    EjecutaEtapas(m, ed, BUSQUEDA::INDICE, op);
    // Seismic records are built from the storeys that EjecutaEtapas just produced, so this call
    // must come after it.
    CreaElementosSismo(m, ed.plantas, s.plantas, s.pilares, s.muros, s.vigas);
    ::testing::internal::GetCapturedStdout();
  }
  dxfModel* m() { return modelo.get(); }
};

// Every test gets its own scratch folder, created in SetUp and deleted with its contents in
// TearDown.
class XmlFamilia : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs and different tests from sharing a
    // folder.
    carpeta_ = fs::temp_directory_path() / ("trazor_familia_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(carpeta_);
  }
  void TearDown() override { fs::remove_all(carpeta_); }
  std::string Ruta(const std::string& n) const { return (carpeta_ / n).string(); }
  fs::path carpeta_;
};

// Attribute names joined by commas in file order, e.g. "hash,name,planta", so one comparison
// checks both the set and the order.
std::string Atributos(const XMLNode& n) {
  std::string s;
  for (int i = 0; i < n.attributeCount(); ++i) s += std::string(i ? "," : "") + n.attributeName(i);
  return s;
}

// Callers treat an empty node as the root tag not being found.
XMLNode Raiz(const std::string& ruta, const char* tag) { return XMLNode::parseFile(ruta.c_str(), tag); }

// The same file with another root element.
std::string ConRaiz(const std::string& texto, const std::string& de, const std::string& a) {
  // Only the first match of each marker is replaced. A bare opening tag, an opening tag with
  // attributes and a closing tag are each tried.
  std::string t = texto;
  for (const std::string& marca : {"<" + de + ">", "<" + de + " ", "</" + de + ">"}) {
    const size_t i = t.find(marca);
    if (i != std::string::npos)
      t.replace(i, marca.size(), marca.substr(0, marca.size() - de.size() - 1) + a + marca.back());
  }
  return t;
}

}  // namespace

// With no seismic elements the Dormiket file is the Vorlant file under another root.
TEST_F(XmlFamilia, DormiketSinSismoEsElDeVorlant) {
  // The building has seismic elements, but the Dormiket writer is handed an empty set.
  EDIFICIO_SISMO b(false);
  ELEMENTOS_SISMO ninguno;
  ASSERT_TRUE(EscribeXmlVorlant(b.ed.ejecucion, Ruta("v.xml"), *b.m(), b.ed.plantas));
  ASSERT_TRUE(EscribeXmlDormiket(b.ed.ejecucion, Ruta("d.xml"), *b.m(), b.ed.plantas, ninguno));
  const std::string v = Lee(Ruta("v.xml"));
  // Shading must be present, so the equality below also covers the SOMBRA block.
  EXPECT_NE(v.find("<SOMBRA "), std::string::npos);
  EXPECT_EQ(ConRaiz(Lee(Ruta("d.xml")), "PROYECTO_DORMIKET", "PROYECTO_VORLANT"), v);
}

// The seismic blocks after the storeys, each element followed by its polygons and line,
// attributes in order, plans renamed by position, references to elements before them.
TEST_F(XmlFamilia, BloquesSismicos) {
  // raiz is the expected root tag, sombras says whether a trailing SOMBRA block is expected, and
  // escribe is the writer under test.
  struct CASO {
    const char* raiz;
    bool sombras;
    plataforma::Resultado (*escribe)(EJECUCION&, const std::string&, const dxfModel&,
                                     const std::vector<PLANTA*>&, const ELEMENTOS_SISMO&);
  };
  const CASO casos[] = {{"PROYECTO_DORMIKET", true, EscribeXmlDormiket},
                        {"PROYECTO_TREL_NDR", false, EscribeXmlBasico}};
  for (const CASO& c : casos) {
    SCOPED_TRACE(c.raiz);
    // One plan, pillar, wall and beam per storey, two of each.
    EDIFICIO_SISMO b(false);
    ASSERT_EQ(b.s.plantas.size(), 2u);
    ASSERT_EQ(b.s.pilares.size(), 2u);
    ASSERT_EQ(b.s.muros.size(), 2u);
    ASSERT_EQ(b.s.vigas.size(), 2u);
    // The writer names plans by position, so a changed record name must survive writing untouched.
    b.s.plantas[0]->nombre = "puesto antes";
    const std::string ruta = Ruta("s.xml");
    ASSERT_TRUE(c.escribe(b.ed.ejecucion, ruta, *b.m(), b.ed.plantas, b.s));
    // Written as SISMO_PLANTA_<i>; the records keep their names.
    EXPECT_EQ(b.s.plantas[0]->nombre, "puesto antes");

    XMLNode raiz = Raiz(ruta, c.raiz);
    ASSERT_FALSE(raiz.isEmpty());
    // POLYGON is shortened to P and LINEA to L, so the whole block can be compared as one string.
    std::string secuencia;  // the tags from the first seismic element on
    std::set<std::string> antes;
    bool sismo = false;
    for (int i = 0; i < raiz.childCount(); ++i) {
      const XMLNode n = raiz.child(i);
      const std::string tag = n.name();
      // rfind with position 0 is a prefix test. The flag latches at the first SISMO_ tag and stays
      // on.
      sismo = sismo || tag.rfind("SISMO_", 0) == 0;
      if (sismo)
        secuencia += (secuencia.empty() ? "" : " ") + (tag == "POLYGON" ? "P" : tag == "LINEA" ? "L" : tag);
      if (tag.rfind("SISMO_", 0) == 0) {
        // Every reference names an element written before it, or right after it.
        const std::string planta = n.attributeNamed("planta");
        EXPECT_TRUE(antes.count(planta)) << tag << " " << planta;
      }
      // Every child's hash is recorded, storeys included, so plan-to-storey references can be
      // checked.
      antes.insert(n.attributeNamed("hash"));
    }
    // Order is plans, walls, beams, pillars. A pillar carries its outline plus four 3D polygons
    // (five P), walls and beams a line and one 3D polygon.
    std::string esperada =
        "SISMO_PLANTA P SISMO_PLANTA P SISMO_MUROCARGA L P SISMO_MUROCARGA L P "
        "SISMO_VIGA L P SISMO_VIGA L P SISMO_PILAR P P P P P SISMO_PILAR P P P P P";
    if (c.sombras) esperada += " SOMBRA P";
    EXPECT_EQ(secuencia, esperada);

    // A linear search by hash that returns an empty node when nothing matches.
    auto hijo = [&](const std::string& hash) {
      for (int i = 0; i < raiz.childCount(); ++i)
        if (raiz.child(i).attributeNamed("hash") == hash) return raiz.child(i);
      return XMLNode();
    };
    const XMLNode plano = hijo("SISMO_PLANTA_1");
    EXPECT_EQ(Atributos(plano), "hash,name,planta,ref_poligono0");
    // The second plan (index 1) refers to "Planta_2": plan names count from 0, storey hashes from
    // 1.
    EXPECT_STREQ(plano.attributeNamed("planta"), "Planta_2");
    const XMLNode pilar = hijo("SISMO_PILAR_1");
    EXPECT_EQ(
        Atributos(pilar),
        "hash,name,planta,ref_poligono,ref_poligono3D0,ref_poligono3D1,ref_poligono3D2,ref_poligono3D3");
    EXPECT_STREQ(pilar.attributeNamed("planta"), "SISMO_PLANTA_1");
    // The pillar's outline is referenced by its model handle.
    const std::string h = b.m()->handleOfElement(b.s.pilares[1]->poligono);
    EXPECT_EQ(pilar.attributeNamed("ref_poligono"), h);
    // Only the first 17 characters, "hash,name,x_0,y_0", are compared, i.e. the first vertex.
    EXPECT_EQ(Atributos(hijo(h)).substr(0, 17), "hash,name,x_0,y_0");
    const XMLNode muro = hijo("SISMO_MUROCARGA_0");
    EXPECT_EQ(Atributos(muro), "hash,name,planta,ref_linea,ref_poligono3D");
    EXPECT_EQ(Atributos(hijo(muro.attributeNamed("ref_linea"))), "hash,name,x_0,y_0,z_0,x_1,y_1,z_1");
    EXPECT_STREQ(hijo(muro.attributeNamed("ref_linea")).attributeNamed("y_0"), "1.500");
    EXPECT_EQ(Atributos(hijo("SISMO_VIGA_1")), "hash,name,planta,ref_linea,ref_poligono3D");
  }
}

// The basic file: each LOCAL with its storey's height ("%.2f"), the area of all its
// outlines and that area times the unrounded height; no shading.
TEST_F(XmlFamilia, BasicoAlturaAreaYVolumen) {
  struct CASO {
    const char* nombre;
    bool unir;
    const char *hash, *altura, *m2, *m3;
  };
  // Each room is 5 × 2 = 10.000 m². The lower LOCAL prints altura as "2.86", yet m3 = 10 × 2.857 =
  // 28.570; the joined rooms give 20 × 2.857 = 57.140.
  const CASO casos[] = {
      {"lower storey", false, "SALA_0", "2.86", "10.000", "28.570"},
      {"top storey", false, "COCINA_1", "3.00", "10.000", "30.000"},
      {"joined over both storeys", true, "SALA", "2.86", "20.000", "57.140"},
  };
  for (const CASO& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Joining needs the same names, so unir also turns on nombresIguales, giving "SALA".
    EDIFICIO_SISMO b(c.unir, c.unir);
    const std::string ruta = Ruta("b.xml");
    ASSERT_TRUE(EscribeXmlBasico(b.ed.ejecucion, ruta, *b.m(), b.ed.plantas, b.s));
    XMLNode raiz = Raiz(ruta, "PROYECTO_TREL_NDR");
    ASSERT_FALSE(raiz.isEmpty());
    EXPECT_EQ(raiz.attributeCount(), 0);
    XMLNode local;
    for (int i = 0; i < raiz.childCount(); ++i) {
      EXPECT_STRNE(raiz.child(i).name(), "SOMBRA");
      if (std::string(raiz.child(i).name()) == "LOCAL" &&
          raiz.child(i).attributeNamed("hash") == std::string(c.hash))
        local = raiz.child(i);
      // The PLANTA record keeps three decimals ("2.857"), unlike LOCAL's two.
      if (std::string(raiz.child(i).name()) == "PLANTA" &&
          raiz.child(i).attributeNamed("hash") == std::string("Planta_1")) {
        EXPECT_STREQ(raiz.child(i).attributeNamed("altura"), "2.857");
      }
    }
    ASSERT_FALSE(local.isEmpty());
    // Attribute order of LOCAL is fixed, with hash second here.
    EXPECT_EQ(Atributos(local), "name,hash,altura,m2,m3,planta,zona_demanda,zona_ventilacion,poligono");
    EXPECT_STREQ(local.attributeNamed("altura"), c.altura);
    EXPECT_STREQ(local.attributeNamed("m2"), c.m2);
    EXPECT_STREQ(local.attributeNamed("m3"), c.m3);
  }
}

// All three files read back through the project model (under Vorlant's root, the only
// one it reads) with every reference resolved, seismic ones included.
TEST_F(XmlFamilia, LeidosPorElModelo) {
  struct CASO {
    const char* raiz;
    // Selects the writer and the expected counts below.
    int formato;  // 0 Vorlant, 1 Dormiket, 2 basic
  };
  for (const CASO& c :
       {CASO{"PROYECTO_VORLANT", 0}, CASO{"PROYECTO_DORMIKET", 1}, CASO{"PROYECTO_TREL_NDR", 2}}) {
    SCOPED_TRACE(c.raiz);
    EDIFICIO_SISMO b(false);
    // The written file is kept apart from the re-rooted copy that is read back.
    const std::string escrito = Ruta("escrito.xml"), ruta = Ruta("leido.xml");
    const plataforma::Resultado ok =
        c.formato == 0   ? EscribeXmlVorlant(b.ed.ejecucion, escrito, *b.m(), b.ed.plantas)
        : c.formato == 1 ? EscribeXmlDormiket(b.ed.ejecucion, escrito, *b.m(), b.ed.plantas, b.s)
                         : EscribeXmlBasico(b.ed.ejecucion, escrito, *b.m(), b.ed.plantas, b.s);
    ASSERT_TRUE(ok) << ok.mensaje;
    // The root is renamed to PROYECTO_VORLANT because the reader accepts only that root.
    ASSERT_TRUE(plataforma::EscribeFicheroAtomico(ruta, ConRaiz(Lee(escrito), c.raiz, "PROYECTO_VORLANT")));
    // The second argument is 0 only for the basic file, the format written without SOMBRA.
    EXPECT_EQ(CompruebaProyectoLeido(ruta), CuentasDeEdificio(b.ed.plantas, c.formato == 2 ? 0 : 1));

    XML_PROYECTO p;
    XML2OBJ lector(ruta, &p, true);
    const plataforma::Resultado resultado = lector.leer();
    ASSERT_TRUE(resultado.correcto) << resultado.mensaje;
    std::vector<XML_BASE*> l;
    // The Vorlant writer gets no seismic set, so none are expected; the other two carry one per
    // storey.
    const size_t esperados = c.formato == 0 ? 0 : 2;
    p.objetos_de_tipo("SISMO_PLANTA", l);
    EXPECT_EQ(l.size(), esperados);
    for (XML_BASE* e : l) {
      // The cast checks that each tag produced its matching class.
      auto* s = dynamic_cast<XML_SISMO_PLANTA*>(e);
      ASSERT_TRUE(s);
      // A non-null planta means the reference to the storey was resolved.
      EXPECT_TRUE(s->planta) << s->hash;
      EXPECT_EQ(s->poligonos.size(), 1u) << s->hash;
      for (XML_POLYGON* q : s->poligonos) EXPECT_TRUE(q) << s->hash;
    }
    l.clear();
    p.objetos_de_tipo("SISMO_PILAR", l);
    EXPECT_EQ(l.size(), esperados);
    for (XML_BASE* e : l) {
      auto* s = dynamic_cast<XML_SISMO_PILAR*>(e);
      ASSERT_TRUE(s);
      EXPECT_TRUE(s->planta && s->poligono) << s->hash;
      // Four 3D polygons, matching ref_poligono3D0 to ref_poligono3D3.
      EXPECT_EQ(s->poligonos3D.size(), 4u) << s->hash;
      for (XML_POLYGON* q : s->poligonos3D) EXPECT_TRUE(q) << s->hash;
    }
    l.clear();
    p.objetos_de_tipo("SISMO_MUROCARGA", l);
    EXPECT_EQ(l.size(), esperados);
    for (XML_BASE* e : l) {
      auto* s = dynamic_cast<XML_SISMO_MUROCARGA*>(e);
      ASSERT_TRUE(s);
      // Walls and beams must resolve storey, line and 3D polygon.
      EXPECT_TRUE(s->planta && s->linea && s->poligono3D) << s->hash;
    }
    l.clear();
    p.objetos_de_tipo("SISMO_VIGA", l);
    EXPECT_EQ(l.size(), esperados);
    for (XML_BASE* e : l) {
      auto* s = dynamic_cast<XML_SISMO_VIGA*>(e);
      ASSERT_TRUE(s);
      EXPECT_TRUE(s->planta && s->linea && s->poligono3D) << s->hash;
    }
  }
}
