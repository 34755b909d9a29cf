#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <vector>

#include "OBJ2XML.h"
#include "XML2OBJ.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_FABRICA.h"
#include "XML_DECLARA_VBLE.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "ayuda_test.h"
#include "comun/lectura_diferida.h"
#include "comun/xmllint.h"

namespace {

using Fichero = CarpetaTemporal;

const char* const kDeclaracion = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

TEST_F(Fichero, BytesExactos) {
  XML_PROYECTO vacio;
  const std::string r0 = ruta("vacio.xml");
  OBJ2XML w0(r0, &vacio);
  const plataforma::Resultado resultado = w0.escribir();
  ASSERT_TRUE(resultado.correcto) << resultado.mensaje;
  EXPECT_EQ(Lee(r0), std::string(kDeclaracion) +
                         "<PROYECTO_VORLANT hash=\"62bab4ec\" name=\" \" tipo=\"PROYECTO_VORLANT\" "
                         "subtipo=\" \" basedatos=\"No\" ctehexml_file=\" \" sismoxml_file=\" \" "
                         "TO_HULC=\"1\"/>\n");
  EXPECT_EQ(vacio.name, r0);

  XML_PROYECTO p;
  p.agregar_objeto(Plano("PLANTA", "P1 & ni\xf1o"), false);
  p.agregar_objeto(Plano("VERTEX", "no se escribe"), false);
  p.agregar_objeto(Plano("FOO", "tampoco"), false);
  const std::string r1 = ruta("una_planta.xml");
  ASSERT_TRUE(OBJ2XML(r1, &p).escribir());
  EXPECT_EQ(Lee(r1), std::string(kDeclaracion) +
                         "<PROYECTO_VORLANT hash=\"62bab4ec\" name=\" \" tipo=\"PROYECTO_VORLANT\" "
                         "subtipo=\" \" basedatos=\"No\" ctehexml_file=\" \" sismoxml_file=\" \" "
                         "TO_HULC=\"1\">\n"
                         "\t<PLANTA hash=\"a385880c\" name=\"P1 &amp; ni\xF1o\" tipo=\"PLANTA\" "
                         "subtipo=\" \" basedatos=\"No\"/>\n"
                         "</PROYECTO_VORLANT>\n");
}

// Hand-written files: what the reader accepts beyond what the writer produces.
TEST_F(Fichero, LecturaTolerante) {
  const std::string r = ruta("a_mano.xml");
  Escribe(r, std::string(kDeclaracion) +
                 "<proyecto_vorlant name=\"viejo\" TO_HULC=\"2\" EXTRA=\"raiz\">\r\n"
                 "  <!-- comentario -->\r\n"
                 "  <LOCAL hash=\"l1\" name=\"Salon\" planta=\"p1\" X=\"extra\"/>\r\n"
                 "  <planta hash=\"p9\" name=\"minusculas\"/>\r\n"
                 "  <OTRO><PLANTA hash=\"p1\" name=\"Baja\" subtipo=\"s\"><PLANTA hash=\"p2\" "
                 "name=\"Anidada\"/></PLANTA></OTRO>\r\n"
                 "  <PLANTA hash=\"p1\" name=\"Baja\" subtipo=\"s\"/>\r\n"
                 "  <LOCAL hash=\"l2\" name=\"Cocina\" planta=\" \" subtipo=\" \"/>\r\n"
                 "  texto suelto\r\n"
                 "</proyecto_vorlant>\r\n");
  XML_PROYECTO p;
  XML2OBJ lector(r, &p, true);
  const plataforma::Resultado leido = lector.leer();
  ASSERT_TRUE(leido.correcto) << leido.mensaje;
  EXPECT_EQ(p.name, r);                            // the path, not the stored name
  EXPECT_FALSE(p.TO_HULC);                         // only 1 is true
  ASSERT_NE(p.buscar_variable("EXTRA"), nullptr);  // root attribute kept with replace

  // Storeys first (tag order), the nested one included, the lower-case one ignored;
  // the repeated id is kept under a new name.
  std::vector<std::string> nombres;
  for (const XML_BASE* o : p.objetos) nombres.push_back(o->tipo + ":" + o->name);
  EXPECT_EQ(nombres, (std::vector<std::string>{"PLANTA:Baja", "PLANTA:Anidada", "PLANTA:Baja_1",
                                               "LOCAL:Salon", "LOCAL:Cocina"}));
  XML_BASE* baja = p.objetos[0];
  EXPECT_EQ(baja->subtipo, "s");
  // The space read before its storey refers to it, and to the first of the two.
  XML_BASE* salon = p.buscar_por_nombre("Salon");
  XML_BASE* cocina = p.buscar_por_nombre("Cocina");
  EXPECT_EQ(salon->buscar_variable("planta")->referencia(), baja);
  EXPECT_EQ(cocina->buscar_variable("planta")->referencia(), nullptr);
  EXPECT_EQ(cocina->subtipo, "");  // an empty text, written as one space, comes back empty
  // Ids are recomputed after reading.
  for (const XML_BASE* o : p.objetos) EXPECT_EQ(o->hash, o->calcular_hash()) << o->name;
  EXPECT_EQ(p.hash, p.calcular_hash());

  // The unknown attribute is written back last; the storeys before the spaces.
  const std::string r2 = ruta("guardado.xml");
  ASSERT_TRUE(OBJ2XML(r2, &p).escribir());
  const std::string texto = Lee(r2);
  EXPECT_NE(texto.find(" X=\"extra\"/>\n"), std::string::npos);
  EXPECT_NE(texto.find(" EXTRA=\"raiz\">\n"), std::string::npos);
  EXPECT_LT(texto.find("<PLANTA"), texto.find("<LOCAL"));

  // Without the replace flag the root is not read into the project.
  XML_PROYECTO q;
  ASSERT_TRUE(XML2OBJ(r, &q, false).leer());
  EXPECT_EQ(q.buscar_variable("EXTRA"), nullptr);
  EXPECT_TRUE(q.TO_HULC);
  EXPECT_EQ(q.name, "");
}

// A reference to the element written right after its own (a wall's polygon, as Trazor
// writes them) finds the first element of that id, as any reference does: not the one after
// when an earlier one held the id, and none for a blank id.
// Elements made in memory (empty texts, reals of every precision) have, read back from
// their file, the ids they had: the file's text of each value is the one its id is made
// of, and it reads back as the same value.
TEST_F(Fichero, IdsDeLoHechoEnMemoriaSeConservan) {
  XML_PROYECTO p;
  auto* planta = new XML_PLANTA();
  planta->name = "Baja";
  planta->cota = 0.1 + 0.2;  // no text of two decimals reads back as this
  planta->actualizar_hash();
  ASSERT_TRUE(p.agregar_objeto(planta, false));
  auto* poligono = new XML_POLYGON();
  poligono->agregar_vertice(2.401, -1.0005, 1e-7);
  poligono->agregar_vertice(12.806, 3.14159265358979, 0);
  poligono->agregar_vertice(4370123.457, 0.25, 3);
  poligono->name = "P";
  poligono->actualizar_hash();
  ASSERT_TRUE(p.agregar_objeto(poligono, false));
  auto* local = new XML_LOCAL();
  local->name = "Sala";
  local->planta = planta;
  local->poligono = poligono;
  local->actualizar_hash();
  ASSERT_TRUE(p.agregar_objeto(local, false));
  p.actualizar_todo();  // the derived values, as a read brings them up to date
  p.recalcular_hashes();
  std::map<std::string, std::string> ids;
  for (const XML_BASE* o : p.objetos) ids[o->tipo + ":" + o->name] = o->hash;
  const std::string r = ruta("memoria.xml");
  ASSERT_TRUE(OBJ2XML(r, &p).escribir());
  XML_PROYECTO q;
  ASSERT_TRUE(XML2OBJ(r, &q, true).leer());
  std::map<std::string, std::string> leidos;
  for (const XML_BASE* o : q.objetos) leidos[o->tipo + ":" + o->name] = o->hash;
  EXPECT_EQ(leidos, ids);
  const auto* l = dynamic_cast<const XML_LOCAL*>(q.buscar_por_nombre("Sala"));
  ASSERT_TRUE(l && l->planta && l->poligono);
  EXPECT_EQ(l->subtipo, "");
  EXPECT_EQ(l->planta->cota, 0.1 + 0.2);
  ASSERT_EQ(l->poligono->vertices.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(l->poligono->vertices[k]->x, poligono->vertices[k]->x);
    EXPECT_EQ(l->poligono->vertices[k]->y, poligono->vertices[k]->y);
    EXPECT_EQ(l->poligono->vertices[k]->z, poligono->vertices[k]->z);
  }
  // Values a text of their type's decimals reads back as are written as before.
  const std::string texto = Lee(r);
  EXPECT_NE(texto.find(" y_2=\"0.25\" z_2=\"3.00\""), std::string::npos) << texto;
  EXPECT_NE(texto.find(" x_0=\"2.401\" y_0=\"-1.0005\" z_0=\"1e-07\""), std::string::npos) << texto;
}

TEST_F(Fichero, ReferenciaAlElementoQueLaSigue) {
  const std::string vertices =
      " x_0=\"0\" y_0=\"0\" z_0=\"0\" x_1=\"4\" y_1=\"0\" z_1=\"0\" x_2=\"4\" y_2=\"0\" z_2=\"3\"";
  const std::string r = ruta("siguiente.xml");
  Escribe(r, std::string(kDeclaracion) + "<PROYECTO_VORLANT name=\"p\">\n" +
                 "<POLYGON hash=\"g1\" name=\"A\"" + vertices + "/>\n" +
                 "<CERRAMIENTO hash=\"c1\" name=\"M1\" subtipo=\"Muro_Exterior\" poligono=\"g1\"/>\n" +
                 "<POLYGON hash=\"g1\" name=\"B\"" + vertices + "/>\n" +
                 "<CERRAMIENTO hash=\"c2\" name=\"M2\" subtipo=\"Muro_Exterior\" poligono=\"g2\"/>\n" +
                 "<POLYGON hash=\"g2\" name=\"C\"" + vertices + "/>\n" +
                 "<CERRAMIENTO hash=\"c3\" name=\"M3\" subtipo=\"Muro_Exterior\" poligono=\" \"/>\n" +
                 "<POLYGON hash=\" \" name=\"D\"" + vertices + "/>\n" + "</PROYECTO_VORLANT>\n");
  EXPECT_EQ(comun::ComparaLecturaDiferida(r, ruta("")).diferencia, "");
  XML_PROYECTO p;
  ASSERT_TRUE(XML2OBJ(r, &p, true).leer());
  auto poligono = [&](const char* muro) {
    const auto* m = dynamic_cast<const XML_CERRAMIENTO*>(p.buscar_por_nombre(muro));
    return m && m->poligono ? m->poligono->name : std::string("-");
  };
  EXPECT_EQ(poligono("M1"), "A");
  EXPECT_EQ(poligono("M2"), "C");
  EXPECT_EQ(poligono("M3"), "-");
}

// A polygon's vertices come from its x_, y_ and z_ attributes in the order of the file,
// whatever their numbers; any key holding "x_"
// counts as an x. Other attributes stay as variables.
TEST_F(Fichero, VerticesDeUnPoligonoEnCualquierOrden) {
  struct Caso {
    const char* atributos;
    std::vector<std::array<double, 3>> vertices;
    std::vector<std::string> otras;  // variables besides the base and vertex ones
  };
  const Caso casos[] = {
      {R"(x_0="1" y_0="2" z_0="3" x_1="4.5" y_1="5" z_1="6")", {{1, 2, 3}, {4.5, 5, 6}}, {}},
      {R"(x_1="4" y_1="5" z_1="6" otro="a" x_0="1" y_0="2" z_0="3" x_2="7" y_2="8")",
       {{4, 5, 6}, {1, 2, 3}},
       {"otro"}},
      {R"(x_0="1" max_0="5" y_0="2" z_0="3" y_1="7" z_1="8")", {{1, 2, 3}, {5, 7, 8}}, {}},
      {R"(x_0="" y_0="2x" z_0="-1e1" x_1="1" y_1="1")", {{0, 2, -10}}, {}},
      {R"(y_0="2" x_0="1" z_0="3")", {{1, 2, 3}}, {}},
  };
  for (const Caso& c : casos) {
    const std::string r = ruta("poligono.xml");
    Escribe(r, std::string(kDeclaracion) +
                   "<PROYECTO_VORLANT name=\"p\">\n  <POLYGON hash=\"p1\" name=\"P\" " + c.atributos +
                   "/>\n</PROYECTO_VORLANT>\n");
    XML_PROYECTO p;
    ASSERT_TRUE(XML2OBJ(r, &p, true).leer()) << c.atributos;
    auto* pol = dynamic_cast<XML_POLYGON*>(p.objeto_de_tipo("POLYGON", 0));
    ASSERT_NE(pol, nullptr) << c.atributos;
    std::vector<std::array<double, 3>> vertices;
    for (const auto& v : pol->vertices) vertices.push_back({v->x, v->y, v->z});
    EXPECT_EQ(vertices, c.vertices) << c.atributos;
    std::vector<std::string> otras;
    for (size_t i = 5; i < pol->variables.size(); ++i)
      if (pol->variables[i]->valor() && pol->variables[i]->tipo == "XML_STRING")
        otras.push_back(pol->variables[i]->name);
    EXPECT_EQ(otras, c.otras) << c.atributos;
    EXPECT_EQ(pol->variables.size(), 5 + c.otras.size() + 3 * c.vertices.size()) << c.atributos;
    const comun::LECTURA_DIFERIDA diferida = comun::ComparaLecturaDiferida(r, ruta(""));
    EXPECT_EQ(diferida.diferencia, "") << c.atributos;
    // The vertex variables made on reading go and come again as the vertices change.
    EXPECT_EQ(pol->insertar_vertice(new XML_VERTEX(9, 9, 9), 0), 0);
    EXPECT_TRUE(pol->quitar_vertice(0));
    ASSERT_EQ(pol->vertices.size(), c.vertices.size()) << c.atributos;
    EXPECT_EQ(pol->variables.size(), 5 + c.otras.size() + 3 * c.vertices.size()) << c.atributos;
  }
}

// An element's attributes find their variables whatever their order: an unknown one is
// kept, a number that is not one reads as C's atof does, and a reference to an id no element read before it has
// stays empty.
TEST_F(Fichero, AtributosEnCualquierOrden) {
  const char* const casos[] = {
      R"(<PLANTA hash="p1" name="Baja" altura="2,7" extra="2" cota="4"/>)",
      R"(<PLANTA extra="2" altura="2,7" name="Baja" cota="4" hash="p1"/>)",
      R"(<PLANTA extra="2" altura="2,7abc" hash="p1" cota="4.0e0" name="Baja"/>)",
  };
  std::vector<std::string> primera;
  for (const char* planta : casos) {
    const std::string r = ruta("orden.xml");
    Escribe(r, std::string(kDeclaracion) + "<PROYECTO_VORLANT name=\"p\">\n  " + planta +
                   "\n  <LOCAL hash=\"l1\" name=\"Sala\" planta=\"p1\" poligono=\"nadie\" "
                   "Superficie=\"x\"/>\n</PROYECTO_VORLANT>\n");
    XML_PROYECTO p;
    ASSERT_TRUE(XML2OBJ(r, &p, true).leer()) << planta;
    XML_BASE* baja = p.buscar_por_nombre("Baja");
    ASSERT_NE(baja, nullptr) << planta;
    EXPECT_EQ(baja->buscar_variable("cota")->valor_a_texto(), "4.00") << planta;
    EXPECT_EQ(baja->buscar_variable("altura")->valor_a_texto(), "2.00") << planta;
    std::vector<std::string> textos;
    int extras = 0;
    for (const XML_VBLE* v : baja->variables) {
      textos.push_back(v->name + "=" + v->valor_a_texto());
      extras += v->name == "extra";
    }
    EXPECT_EQ(extras, 1) << planta;
    EXPECT_EQ(textos.back(), "extra=2") << planta;
    if (primera.empty()) primera = textos;
    EXPECT_EQ(textos, primera) << planta;
    XML_BASE* sala = p.buscar_por_nombre("Sala");
    ASSERT_NE(sala, nullptr);
    EXPECT_EQ(sala->buscar_variable("planta")->referencia(), baja);
    EXPECT_EQ(sala->buscar_variable("poligono")->referencia(), nullptr);
    EXPECT_EQ(sala->buscar_variable("Superficie")->valor_a_texto(), "0.00");
    EXPECT_EQ(comun::ComparaLecturaDiferida(r, ruta("")).diferencia, "") << planta;
  }
}

// Walls, openings, spaces, storeys and polygons read with their variables left to their
// class give what reading them through their lists gives: references to nothing, to the
// wrong class or to a later element, siblings, colours and ventilation kinds that change
// what is shown and its labels, correction factors out of range, unknown
// attributes, empty values, an element without id, elements alike in every variable, and
// the fuzzer's inputs.
TEST_F(Fichero, LeidosPorSuDescripcionComoPorSuLista) {
  const std::vector<std::string> elementos = {
      R"(<PLANTA hash="p1" name="Baja" cota="0" altura="3"/>
         <POLYGON hash="g1" name="G" x_0="0" y_0="0" z_0="0" x_1="4" y_1="0" z_1="0" x_2="4" y_2="0" z_2="3"/>
         <POLYGON hash="g2" name="G2" x_0="0" y_0="0" z_0="0" x_1="0" y_1="4" z_1="0" x_2="4" y_2="4" z_2="0"/>
         <LOCAL hash="l1" name="Sala" planta="p1" poligono="g2" tipo_vent="ren_hora" TipoAcondicionado="Acondicionado"/>
         <LOCAL hash="l2" name="Otra" planta="g1" poligono="p1" tipo_vent="por_persona" nota="y"/>
         <CERRAMIENTO hash="c1" name="M1" subtipo="Muro_Exterior" local="l1" poligono="g1" color="Usuario" ABSORPTANCE="0.3" areatotal_m2="12"/>
         <CERRAMIENTO hash="c2" name="M2" subtipo="Muro_Interior" local="l1" poligono="g1" suphermano="c3" color="Claro"/>
         <CERRAMIENTO hash="c3" name="M3" subtipo="Muro_Interior" local="l2" poligono="g1" suphermano="c2" color="Oscuro"/>
         <CERRAMIENTO name="M4" subtipo="Techo_Exterior" local="nadie" poligono="l1" color=""/>
         <HUECO hash="h1" name="V" subtipo="Ventana_Exterior" local="l1" cerramiento="c1" poligono="g1" COEF1="7" COEF2="-1" COEF3="" SETBACK="0.05"/>
         <HUECO hash="h2" name="V2" subtipo="Ventana_Interior" local="l2" cerramiento="c3" suphermano="h1" poligono="g2"/>)",
      R"(<LOCAL hash="l1" name="x"/><LOCAL hash="l2" name="x"/><LOCAL hash="l3" name="x_1"/>
         <PLANTA hash="p1" name="a" tipo="XPLANTA"/><PLANTA hash="p2" name="b" tipo="LOCAL"/>)",
  };
  size_t diferidos = 0;
  for (const std::string& e : elementos) {
    const std::string r = ruta("descripcion.xml");
    Escribe(r, std::string(kDeclaracion) + "<PROYECTO_VORLANT name=\"p\">\n" + e + "\n</PROYECTO_VORLANT>\n");
    const comun::LECTURA_DIFERIDA d = comun::ComparaLecturaDiferida(r, ruta(""));
    EXPECT_EQ(d.diferencia, "") << e;
    diferidos += d.diferidos;
  }
  EXPECT_GE(diferidos, 15u);
  for (const auto& f : std::filesystem::directory_iterator(FIXTURES_DIR "/fuzz/proyecto"))
    EXPECT_EQ(comun::ComparaLecturaDiferida(f.path().string(), ruta("")).diferencia, "") << f.path();
}

TEST_F(Fichero, SinReemplazarGanaLoQueYaHabia) {
  const std::string r = ruta("b.xml");
  Escribe(r, std::string(kDeclaracion) +
                 "<PROYECTO_VORLANT>\n\t<PLANTA hash=\"p1\" name=\"del fichero\"/>\n"
                 "\t<PLANTA hash=\"p2\" name=\"nueva\"/>\n</PROYECTO_VORLANT>\n");
  XML_PROYECTO p("catalogo");
  XML_BASE* previa = Plano("PLANTA", "previa");
  previa->hash = "p1";
  p.agregar_objeto(previa, false);
  ASSERT_TRUE(XML2OBJ(r, &p, false).leer());
  ASSERT_EQ(p.objetos.size(), 2u);
  EXPECT_EQ(p.objetos[0], previa);
  EXPECT_EQ(p.objetos[1]->name, "nueva");
  EXPECT_EQ(p.name, "catalogo");
}

// A file that cannot be read changes nothing, so saving afterwards cannot put an
// empty project over it.
TEST_F(Fichero, FicheroIlegibleNoTocaElProyecto) {
  struct Caso {
    const char* nombre;
    const char* texto;  // null: no file at all
  };
  for (const Caso& c :
       {Caso{"no_existe.xml", nullptr}, Caso{"roto.xml", "<PROYECTO_VORLANT><PLANTA"},
        Caso{"otra_raiz.xml", "<OTRO><PLANTA hash=\"x\"/></OTRO>"}, Caso{"vacio.xml", ""},
        // Cut after a whole element, and with an end tag out of place: the
        // parser closes what is open, but the project would come out short.
        Caso{"cortado.xml",
             "<PROYECTO_VORLANT name=\"a\">\n\t<PLANTA hash=\"p1\" name=\"Baja\"/>\n"
             "\t<LOCAL hash=\"l1\" name=\"Sala\" planta=\"p1\"/>\n"},
        Caso{"cortado_en_cierre.xml", "<PROYECTO_VORLANT>\n\t<PLANTA hash=\"p1\"/>\n</PROYECTO_VOR"},
        Caso{"mal_anidado.xml", "<PROYECTO_VORLANT><OTRO><PLANTA hash=\"p1\"/></PROYECTO_VORLANT>"},
        // Something after the root: the first document alone would be a project read
        // short without a word.
        Caso{"dos_documentos.xml",
             "<?xml version=\"1.0\"?>\n<PROYECTO_VORLANT><PLANTA hash=\"p1\"/></PROYECTO_VORLANT>\n"
             "<?xml version=\"1.0\"?>\n<PROYECTO_VORLANT><PLANTA hash=\"p2\"/></PROYECTO_VORLANT>\n"},
        Caso{"texto_detras.xml", "<PROYECTO_VORLANT><PLANTA hash=\"p1\"/></PROYECTO_VORLANT>\nresto"}}) {
    const std::string r = ruta(c.nombre);
    if (c.texto) Escribe(r, c.texto);
    XML_PROYECTO p("mi_obra.xml");
    p.agregar_objeto(Plano("PLANTA", "P"), false);
    XML2OBJ lector(r, &p, true);
    const plataforma::Resultado resultado = lector.leer();
    EXPECT_FALSE(resultado.correcto) << c.nombre;
    EXPECT_FALSE(resultado.mensaje.empty()) << c.nombre;
    EXPECT_EQ(p.name, "mi_obra.xml") << c.nombre;
    EXPECT_EQ(p.objetos.size(), 1u) << c.nombre;
    if (c.texto) {
      EXPECT_EQ(Lee(r), c.texto) << c.nombre;
    }
  }
  XML_PROYECTO p;
  EXPECT_FALSE(XML2OBJ(ruta("x.xml"), nullptr, true).leer());
  // The reason says what and where.
  XML2OBJ dos(ruta("dos_documentos.xml"), &p, true);
  const plataforma::Resultado resultado = dos.leer();
  EXPECT_NE(resultado.mensaje.find("Content after the root element (linea 3, columna 1)"), std::string::npos)
      << resultado.mensaje;
}

// Numbers a double cannot hold are read as the reader always read them, but the read
// names each element and attribute, so that nothing is lost without a word.
TEST_F(Fichero, NumerosQueNoLoSonSeNombran) {
  const std::string r = ruta("numeros.xml");
  Escribe(r,
          std::string(kDeclaracion) +
              "<PROYECTO_VORLANT>\n"
              "\t<PLANTA hash=\"p1\" name=\"Baja\" cota=\"nan\" altura=\"3.00\"/>\n"
              "\t<PLANTA hash=\"p2\" name=\"Alta\" cota=\"1e999\" altura=\"-INF\" multiplicador=\"1e2\"/>\n"
              "\t<PLANTA hash=\"p3\" name=\"nan\" subtipo=\"inf\" cota=\"1.5e1\"/>\n"
              "</PROYECTO_VORLANT>\n");
  XML_PROYECTO p;
  XML2OBJ lector(r, &p, true);
  const plataforma::Resultado resultado = lector.leer();
  ASSERT_TRUE(resultado.correcto) << resultado.mensaje;
  EXPECT_EQ(p.objetos.size(), 3u);
  EXPECT_EQ(lector.numeros_no_leidos(),
            (std::vector<std::string>{"PLANTA \"Baja\": cota = \"nan\"", "PLANTA \"Alta\": cota = \"1e999\"",
                                      "PLANTA \"Alta\": altura = \"-INF\""}));
}

// A reference to an id the file does not hold, or to an element of another kind, stays
// empty, but the read names it, as it names numbers it cannot keep. One to an element
// further on in the file that names it back is bound by then, and a blank one is no
// reference at all.
TEST_F(Fichero, ReferenciasQueNoLlevanANadaSeNombran) {
  const std::string r = ruta("referencias.xml");
  Escribe(r, std::string(kDeclaracion) +
                 "<PROYECTO_VORLANT>\n"
                 "\t<PLANTA hash=\"p1\" name=\"Baja\"/>\n"
                 "\t<CERRAMIENTO hash=\"c1\" name=\"c1\" local=\"l1\" suphermano=\"c2\"/>\n"
                 "\t<CERRAMIENTO hash=\"c2\" name=\"c2\" local=\"l1\" suphermano=\"c1\"/>\n"
                 "\t<CERRAMIENTO hash=\"c3\" name=\"c3\" local=\"l1\" suphermano=\"488\"/>\n"
                 "\t<CERRAMIENTO hash=\"c4\" name=\"c4\" local=\" \" suphermano=\"\"/>\n"
                 "\t<LOCAL hash=\"l1\" name=\"Sala\" planta=\"p1\"/>\n"
                 "\t<LOCAL hash=\"l2\" name=\"Cocina\" planta=\"p9\"/>\n"
                 "\t<LOCAL hash=\"l3\" name=\"Bano\" planta=\"l1\"/>\n"
                 "</PROYECTO_VORLANT>\n");
  XML_PROYECTO p;
  XML2OBJ lector(r, &p, true);
  ASSERT_TRUE(lector.leer());
  EXPECT_EQ(p.objetos.size(), 8u);
  EXPECT_TRUE(lector.numeros_no_leidos().empty());
  EXPECT_EQ(
      lector.referencias_perdidas(),
      (std::vector<std::string>{"espacio Cocina: su planta no est\xE1 en el archivo",
                                "espacio Bano: su planta no est\xE1 en el archivo",
                                "CERRAMIENTO::c3 (Sala, planta Baja): su cerramiento gemelo no est\xE1 en el "
                                "archivo"}));
}

// A project inside another element is read alone: what lies beside it in the file is
// neither read nor looked at, and its elements' places are counted among its own children.
TEST_F(Fichero, ProyectoDentroDeOtroElementoSeLeeSolo) {
  const std::string r = ruta("dentro.xml");
  Escribe(r,
          "<OTRO>\n"
          "\t<PLANTA hash=\"a1\" name=\"Antes\" cota=\"nan\"><PLANTA hash=\"a2\" name=\"Honda\"/></PLANTA>\n"
          "\t<PROYECTO_VORLANT>\n"
          "\t\t<PLANTA hash=\"p1\" name=\"Baja\" cota=\"1e999\"/>\n"
          "\t\t<LOCAL hash=\"l1\" name=\"Sala\" planta=\"p1\" poligono=\"g1\"/>\n"
          "\t\t<POLYGON hash=\"g1\" name=\"g1\" x_0=\"0\" y_0=\"0\" z_0=\"0\" x_1=\"4\" y_1=\"0\" z_1=\"0\" "
          "x_2=\"4\" y_2=\"4\" z_2=\"0\"/>\n"
          "\t</PROYECTO_VORLANT>\n"
          "\t<POLYGON hash=\"d1\" name=\"Despues\" x_0=\"1e200\" y_0=\"0\" z_0=\"0\"/>\n"
          "\t<PLANTA hash=\"d2\" name=\"Despues\" altura=\"inf\"/>\n"
          "</OTRO>\n");
  XML_PROYECTO p;
  XML2OBJ lector(r, &p, true);
  const plataforma::Resultado resultado = lector.leer();
  ASSERT_TRUE(resultado.correcto) << resultado.mensaje;
  std::vector<std::string> nombres;
  for (const XML_BASE* o : p.objetos) nombres.push_back(o->name);
  std::sort(nombres.begin(), nombres.end());
  EXPECT_EQ(nombres, (std::vector<std::string>{"Baja", "Sala", "g1"}));
  EXPECT_EQ(lector.numeros_no_leidos(), (std::vector<std::string>{"PLANTA \"Baja\": cota = \"1e999\""}));
  auto llamado = [&](const std::string& nombre) -> XML_BASE* {
    for (XML_BASE* o : p.objetos)
      if (o->name == nombre) return o;
    return nullptr;
  };
  const auto* sala = dynamic_cast<const XML_LOCAL*>(llamado("Sala"));
  ASSERT_NE(sala, nullptr);
  EXPECT_EQ(sala->poligono, llamado("g1"));
}

// A polygon with a vertex no building can have (beyond 1e12 m) refuses the project, naming
// it, and leaves what was open as it was; 1e12 itself and long plain numbers below it read.
TEST_F(Fichero, CoordenadasQueNingunEdificioTieneSeRechazan) {
  XML_PROYECTO p("abierto");
  p.agregar_objeto(Plano("PLANTA", "P"), false);
  for (const auto& [x, se_lee] :
       std::initializer_list<std::pair<const char*, bool>>{{"1e200", false},
                                                           {"-2E13", false},
                                                           {"10000000000000", false},
                                                           {"1000000000001", false},
                                                           {"1e12", true},
                                                           {"123456.78901234567", true},
                                                           {"5", true}}) {
    SCOPED_TRACE(x);
    const std::string r = ruta("lejos.xml");
    Escribe(r, std::string(kDeclaracion) +
                   "<PROYECTO_VORLANT>\n"
                   "\t<POLYGON hash=\"a1\" name=\"Lejos\" x_0=\"0\" y_0=\"0\" z_0=\"0\" x_1=\"" +
                   x +
                   "\" y_1=\"0\" z_1=\"0\" x_2=\"0\" y_2=\"1\" z_2=\"0\"/>\n"
                   "</PROYECTO_VORLANT>\n");
    XML2OBJ lector(r, &p, true);
    const plataforma::Resultado resultado = lector.leer();
    EXPECT_EQ(resultado.correcto, se_lee) << resultado.mensaje;
    if (se_lee) continue;
    EXPECT_NE(resultado.mensaje.find(std::string("POLYGON \"Lejos\": x_1 = \"") + x + "\""),
              std::string::npos)
        << resultado.mensaje;
    EXPECT_EQ(p.name, "abierto");
    EXPECT_EQ(p.objetos.size(), 1u);
  }
}

TEST_F(Fichero, GuardadoFallidoConservaElFicheroAnterior) {
  XML_PROYECTO p("antes");
  p.agregar_objeto(Plano("PLANTA", "P"), false);
  OBJ2XML en_carpeta_inexistente(ruta("no/hay/carpeta.xml"), &p);
  const plataforma::Resultado resultado = en_carpeta_inexistente.escribir();
  EXPECT_FALSE(resultado.correcto);
  EXPECT_FALSE(resultado.mensaje.empty());
  EXPECT_EQ(p.name, "antes");

  // A folder in the way: the write cannot replace it.
  const std::string en_medio = ruta("carpeta.xml");
  std::filesystem::create_directory(en_medio);
  Escribe(en_medio + "/dentro", "x");
  EXPECT_FALSE(OBJ2XML(en_medio, &p).escribir());
  EXPECT_EQ(Lee(en_medio + "/dentro"), "x");
  EXPECT_EQ(p.name, "antes");

  // A folder that cannot be written (not testable as a user that ignores permissions).
  const std::string r = ruta("bueno.xml");
  Escribe(r, "contenido anterior");
  std::filesystem::permissions(carpeta,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (access(carpeta.c_str(), W_OK) != 0) {
    EXPECT_FALSE(OBJ2XML(r, &p).escribir());
    EXPECT_EQ(Lee(r), "contenido anterior");
    EXPECT_EQ(p.name, "antes");
  }
}

// Every reference variable of every element bound to some element of the tag it names.
int EnlazaReferencias(XML_PROYECTO& p) {
  int n = 0;
  for (XML_BASE* o : p.objetos)
    for (XML_VBLE* v : o->variables) {
      if (!v->es_referencia()) continue;
      XML_BASE* destino = p.objeto_de_tipo(v->tipo, 0);
      if (destino && destino != o && v->enlazar(destino)) ++n;
    }
  return n;
}

std::map<std::string, std::string> Referencias(const XML_PROYECTO& p) {
  std::map<std::string, std::string> r;
  for (const XML_BASE* o : p.objetos)
    for (const XML_VBLE* v : o->variables)
      if (v->es_referencia() && v->referencia())
        r[o->tipo + "/" + o->name + "/" + v->name] = v->referencia()->tipo + "/" + v->referencia()->name;
  return r;
}

TEST_F(Fichero, IdaYVueltaConTodasLasEtiquetas) {
  XML_PROYECTO p1;
  // In reverse tag order, so that the registry order differs from the tag order.
  for (int i = ULTIMA_ETIQUETA_FICHERO; i >= PRIMERA_ETIQUETA_FICHERO; --i) {
    XML_BASE* o = p1.crear_objeto(std::string(ETIQUETAS_XML[static_cast<size_t>(i)]), "sub");
    ASSERT_TRUE(p1.agregar_objeto(o, true));
  }
  EXPECT_GT(EnlazaReferencias(p1), 0);
  p1.ctehexml_file = "c\xe1lculo.ctehexml";
  const auto refs = Referencias(p1);

  const std::string f1 = ruta("1.xml"), f2 = ruta("2.xml"), f3 = ruta("3.xml");
  ASSERT_TRUE(OBJ2XML(f1, &p1).escribir());
  XML_PROYECTO p2;
  ASSERT_TRUE(XML2OBJ(f1, &p2, true).leer());
  EXPECT_EQ(p2.objetos.size(), p1.objetos.size());
  EXPECT_EQ(Referencias(p2), refs);  // every reference resolved to the same element
  EXPECT_EQ(p2.ctehexml_file, p1.ctehexml_file);
  // Written in registry order, read back in tag order.
  for (size_t i = 1; i < p2.objetos.size(); ++i)
    EXPECT_LT(IndiceEtiqueta(p2.objetos[i - 1]->tipo), IndiceEtiqueta(p2.objetos[i]->tipo));

  ASSERT_TRUE(OBJ2XML(f2, &p2).escribir());
  XML_PROYECTO p3;
  ASSERT_TRUE(XML2OBJ(f2, &p3, true).leer());
  ASSERT_TRUE(OBJ2XML(f3, &p3).escribir());
  const std::string t2 = Lee(f2), t3 = Lee(f3);
  // Only the root's name (the path it was read from), and so its id, differ.
  const auto sin_raiz = [](const std::string& t) {
    return std::regex_replace(t, std::regex("<PROYECTO_VORLANT hash=\"[0-9a-f]+\" name=\"[^\"]*\""),
                              "<PROYECTO_VORLANT");
  };
  EXPECT_TRUE(sin_raiz(t2) == sin_raiz(t3));
  EXPECT_NE(t2.find(" name=\"" + f1 + "\""), std::string::npos);
}

// Files that opened but lost data on the next save: each is now either refused when read
// or read so that saving and reading again gives the same model.
std::vector<std::string> Modelo(const XML_PROYECTO& p) {
  std::vector<std::string> m;
  for (const XML_BASE* o : p.objetos) {
    std::string e = o->tipo;
    for (const XML_VBLE* v : o->variables) {
      if (v->name == "hash") continue;
      const std::string t = v->valor_a_texto();
      e += " " + v->name + "=" + (t.empty() ? " " : t);  // an empty text is saved as " "
    }
    m.push_back(e);
  }
  return m;
}

TEST_F(Fichero, LoQueSeAbreSeGuardaYSeVuelveAAbrirIgual) {
  struct Caso {
    const char* nombre;
    std::string elementos;
    std::vector<std::string> esperado;  // tipo and name of each object after reading
  };
  // No declaration, and the first accented letter after the first 200 bytes: the
  // Windows-1252 letter must not swallow the quote that follows it.
  const std::string relleno = "<!-- " + std::string(300, '-') + " -->\n";
  const std::vector<Caso> casos = {
      {"tipo ajeno",
       "<PLANTA hash=\"p1\" name=\"a\" tipo=\"XPLANTA\"/><PLANTA hash=\"p2\" name=\"b\" tipo=\"LOCAL\"/>",
       {"PLANTA:a", "PLANTA:b"}},
      // Alike in every variable, so under one id once ids are recomputed: the second is
      // renamed when read (to a name no other element has), as a clash in the file is,
      // and not only when read back.
      {"elementos iguales",
       "<LOCAL hash=\"l1\" name=\"x\"/><LOCAL hash=\"l2\" name=\"x\"/><LOCAL hash=\"l3\" name=\"x_1\"/>",
       {"LOCAL:x", "LOCAL:x_2", "LOCAL:x_1"}},
      {"números que no caben en un double",
       "<POLYGON hash=\"g\" name=\"G\" subtipo=\" \" x_0=\"1e400\" y_0=\"0\" z_0=\"-2e999\"/>"
       "<CERRAMIENTO hash=\"c\" name=\"M\" ABSORPTANCE=\"9e9999\" color=\"Usuario\" poligono=\"g\"/>",
       {"POLYGON:G", "CERRAMIENTO:M"}},
      {"1252 tras 200 bytes",
       relleno + "<PLANTA hash=\"p1\" name=\"Sal\xF3n\" cota=\"2.00\"/>",
       {"PLANTA:Sal\xF3n"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string r = ruta("caso.xml"), r2 = ruta("caso2.xml");
    Escribe(r, "<PROYECTO_VORLANT>" + c.elementos + "</PROYECTO_VORLANT>\n");
    XML_PROYECTO p;
    ASSERT_TRUE(XML2OBJ(r, &p, true).leer());
    std::vector<std::string> leidos;
    for (const XML_BASE* o : p.objetos) leidos.push_back(o->tipo + ":" + o->name);
    EXPECT_EQ(leidos, c.esperado);
    ASSERT_TRUE(OBJ2XML(r2, &p).escribir());
    XML_PROYECTO q;
    ASSERT_TRUE(XML2OBJ(r2, &q, true).leer());
    EXPECT_EQ(Modelo(q), Modelo(p));
  }
  XML_PROYECTO p;
  ASSERT_TRUE(XML2OBJ(ruta("caso.xml"), &p, true).leer());
  ASSERT_EQ(p.objetos.size(), 1u);
  ASSERT_NE(p.objetos[0]->buscar_variable("cota"), nullptr);
  EXPECT_EQ(p.objetos[0]->buscar_variable("cota")->valor_a_texto(), "2.00");
}

// Inputs the fuzzer found (tests/fixtures/fuzz/proyecto/): what is read is saved, and
// reading that save gives the same model (an empty text comes back as " ", so the ids
// settle from the second save on, which the third must repeat byte for byte).
TEST_F(Fichero, EntradasDelFuzzerSeGuardanEstables) {
  int leidos = 0;
  for (const auto& e : std::filesystem::directory_iterator(FIXTURES_DIR "/fuzz/proyecto")) {
    SCOPED_TRACE(e.path().string());
    XML_PROYECTO p;
    if (!XML2OBJ(e.path().string(), &p, true).leer()) continue;
    ++leidos;
    const std::string uno = ruta("uno.xml"), dos = ruta("dos.xml"), tres = ruta("tres.xml");
    ASSERT_TRUE(OBJ2XML(uno, &p).escribir());
    XML_PROYECTO q;
    ASSERT_TRUE(XML2OBJ(uno, &q, true).leer());
    EXPECT_EQ(Modelo(q), Modelo(p));
    ASSERT_TRUE(OBJ2XML(dos, &q).escribir());
    XML_PROYECTO r;
    ASSERT_TRUE(XML2OBJ(dos, &r, true).leer());
    r.name = uno;  // the name `q` had when saved
    ASSERT_TRUE(OBJ2XML(tres, &r).escribir());
    EXPECT_EQ(Lee(tres), Lee(dos));
  }
  EXPECT_GT(leidos, 0);
}

// A stray quote in an element was read as an attribute name that no save could write
// readably: the file is refused when read, and a key that cannot be written is refused
// when saved, the old file kept.
TEST_F(Fichero, ComillaSueltaSeRechaza) {
  const std::string r = ruta("comilla.xml");
  Escribe(r, "<PROYECTO_VORLANT><PLANTA hash=\"p1\" name=\"a\"\"/></PROYECTO_VORLANT>\n");
  XML_PROYECTO p;
  p.agregar_objeto(Plano("PLANTA", "previa"), false);
  XML2OBJ lector(r, &p, true);
  const plataforma::Resultado resultado = lector.leer();
  EXPECT_FALSE(resultado.correcto);
  EXPECT_NE(resultado.mensaje.find("Unexpected token"), std::string::npos) << resultado.mensaje;
  EXPECT_EQ(p.objetos.size(), 1u);

  const std::string bueno = ruta("bueno.xml");
  ASSERT_TRUE(OBJ2XML(bueno, &p).escribir());
  const std::string antes = Lee(bueno);
  p.objetos[0]->agregar_variable(new XML_VBLE("\"", std::string(), VBLE_EDITABLE));
  OBJ2XML escritor(bueno, &p);
  const plataforma::Resultado escrito = escritor.escribir();
  EXPECT_FALSE(escrito.correcto);
  EXPECT_NE(escrito.mensaje.find("no se puede escribir"), std::string::npos) << escrito.mensaje;
  EXPECT_EQ(Lee(bueno), antes);
}

// A space class extended as a newcomer would: a member read from the file, declared with
// one line, and a value derived from it and from the space's polygon in actualizar.
class LOCAL_CON_OCUPACION : public XML_LOCAL {
 public:
  double personas = 0;   // from the file
  double ocupacion = 0;  // derived: people per m2 of floor
  LOCAL_CON_OCUPACION() {
    DeclaraVariable(this, "personas", &personas, "XML_DOUBLE", VBLE_VISIBLE | VBLE_EDITABLE);
    DeclaraVariable(this, "ocupacion", &ocupacion, "XML_DOUBLE", VBLE_VISIBLE);
  }
  void actualizar() override {
    XML_LOCAL::actualizar();
    ocupacion = Superficie > 0 ? personas / Superficie : 0.0;
  }
};

// The derived value is right after a read, and a read with the extended class leaves
// nothing behind: the plain class, back in its place, reads its spaces as before (their
// variables described by the class).
TEST_F(Fichero, ValorDerivadoDeUnaClaseAmpliada) {
  std::string t = std::string(kDeclaracion) + "<PROYECTO_VORLANT name=\"p\">\n" +
                  "<PLANTA hash=\"p0\" name=\"P\" cota=\"0\" altura=\"3\"/>\n";
  for (int i = 0; i < 20; ++i) {
    const std::string n = std::to_string(i), lado = std::to_string(i + 1);
    t += "<POLYGON hash=\"g" + n + "\" name=\"G" + n + "\" x_0=\"0\" y_0=\"0\" z_0=\"0\" x_1=\"" + lado +
         "\" y_1=\"0\" z_1=\"0\" x_2=\"" + lado + "\" y_2=\"4\" z_2=\"0\" x_3=\"0\" y_3=\"4\" z_3=\"0\"/>\n";
    t += "<LOCAL hash=\"l" + n + "\" name=\"L" + n + "\" planta=\"p0\" poligono=\"g" + n + "\" personas=\"" +
         std::to_string(2 * i) + "\"/>\n";
  }
  t += "</PROYECTO_VORLANT>\n";
  const std::string r = ruta("ocupacion.xml");
  Escribe(r, t);
  const CreadorElemento propio = creador_de("LOCAL");
  ASSERT_NE(propio, nullptr);
  auto locales = [&](XML_PROYECTO& p) {
    std::vector<XML_BASE*> l;
    EXPECT_TRUE(XML2OBJ(r, &p, true).leer());
    p.objetos_de_tipo("LOCAL", l);
    EXPECT_EQ(l.size(), 20u);
    return l;
  };
  {
    XML_PROYECTO antes;
    locales(antes);  // the plain class read first
  }
  registrar_etiqueta("LOCAL", []() -> XML_BASE* { return new LOCAL_CON_OCUPACION(); });
  {
    XML_PROYECTO p;
    const std::vector<XML_BASE*> l = locales(p);
    registrar_etiqueta("LOCAL", propio);
    for (size_t i = 0; i < l.size(); ++i) {
      auto* e = dynamic_cast<LOCAL_CON_OCUPACION*>(l[i]);
      ASSERT_NE(e, nullptr);
      const double area = 4.0 * static_cast<double>(i + 1);
      EXPECT_EQ(e->personas, 2.0 * static_cast<double>(i));
      EXPECT_NEAR(e->Superficie, area, 1e-9);
      EXPECT_NEAR(e->Volumen, 3 * area, 1e-9);
      EXPECT_NEAR(e->ocupacion, 2.0 * static_cast<double>(i) / area, 1e-12);
    }
    ASSERT_TRUE(OBJ2XML(ruta("ocupacion_guardado.xml"), &p).escribir());
    EXPECT_NE(Lee(ruta("ocupacion_guardado.xml")).find("ocupacion=\"0.25\""), std::string::npos);
  }
  registrar_etiqueta("LOCAL", propio);
  XML_PROYECTO despues;
  for (const XML_BASE* e : locales(despues)) {
    EXPECT_EQ(dynamic_cast<const LOCAL_CON_OCUPACION*>(e), nullptr);
    EXPECT_TRUE(e->diferido());
  }
}

// A large file read gives what the file says: ids, references and derived values, the
// same whether its elements keep their variables described by the class or make their
// whole lists, and the same file saved. Among them: walls naming siblings read before and
// after them or themselves, references to nothing and to the
// wrong class, elements without id, ids held twice, namesakes, unknown attributes and
// vertex keys out of order.
TEST_F(Fichero, LeidoComoDiceElFichero) {
  std::string t = std::string(kDeclaracion) + "<PROYECTO_VORLANT name=\"p\">\n";
  for (int i = 0; i < 3; ++i)
    t += "<PLANTA hash=\"p" + std::to_string(i) + "\" name=\"P\" cota=\"" + std::to_string(3 * i) +
         "\" altura=\"3\"/>\n";
  constexpr int N = 300;
  for (int i = 0; i < N; ++i) {
    const std::string n = std::to_string(i), x = std::to_string(4 * (i % 17)),
                      y = std::to_string(4 * (i / 17));
    const std::string hermano = std::to_string(i ^ 1);
    t += "<POLYGON hash=\"" + (i % 53 == 7 ? "g" + std::to_string(i - 1) : "g" + n) + "\" name=\"G" +
         std::to_string(i % 40) + "\"";
    t += i % 37 == 5 ? " x_1=\"4\" x_0=\"0\"" : " x_0=\"" + x + "\" x_1=\"" + x + "\"";
    t += " y_0=\"" + y + "\" z_0=\"0\" y_1=\"" + y + "\" z_1=\"3\" x_2=\"4\" y_2=\"" + y + "\" z_2=\"3\"";
    if (i % 41 == 3) t += " nota=\"n" + n + "\"";
    t += "/>\n";
    t += "<LOCAL hash=\"l" + n + "\" name=\"L" + std::to_string(i % 30) + "\" planta=\"" +
         (i % 47 == 9 ? "l0" : "p" + std::to_string(i % 3)) + "\" poligono=\"" +
         (i % 43 == 2 ? "nadie" : "g" + n) + "\"/>\n";
    t += "<CERRAMIENTO" + (i % 31 == 4 ? std::string() : " hash=\"c" + n + "\"") + " name=\"M" +
         std::to_string(i % 60) + "\" subtipo=\"Muro_Interior\" local=\"l" + n +
         "\" areatotal_m2=\"12\" suphermano=\"" + (i % 29 == 1 ? "c" + n : "c" + hermano) + "\"" +
         " poligono=\"g" + n + "\"/>\n";
    t += "<HUECO hash=\"h" + n + "\" name=\"V" + n + "\" subtipo=\"Ventana_Interior\" local=\"l" + n +
         "\" cerramiento=\"" + (i % 61 == 8 ? "h0" : "c" + n) + "\" poligono=\"g" + n + "\" suphermano=\"h" +
         hermano + "\"/>\n";
  }
  t += "</PROYECTO_VORLANT>\n";
  const std::string r = ruta("grande.xml");
  Escribe(r, t);
  EXPECT_EQ(comun::ComparaLecturaDiferida(r, ruta("")).diferencia, "");

  XML_PROYECTO p;
  ASSERT_TRUE(XML2OBJ(r, &p, true).leer());
  ASSERT_EQ(p.objetos.size(), 3u + 4u * N);
  // Every id held once and settled (made again, each gives its own).
  std::set<std::string> ids;
  for (const XML_BASE* o : p.objetos) {
    EXPECT_TRUE(ids.insert(o->hash).second) << o->tipo << " " << o->hash;
    EXPECT_EQ(o->calcular_hash(), o->hash) << o->tipo << " " << o->name;
  }
  std::vector<XML_BASE*> plantas, g, l, c, h;
  p.objetos_de_tipo("PLANTA", plantas);
  ASSERT_EQ(plantas.size(), 3u);
  p.objetos_de_tipo("POLYGON", g);
  p.objetos_de_tipo("LOCAL", l);
  p.objetos_de_tipo("CERRAMIENTO", c);
  p.objetos_de_tipo("HUECO", h);
  ASSERT_EQ(g.size(), static_cast<size_t>(N));
  ASSERT_EQ(c.size(), static_cast<size_t>(N));
  for (int i = 0; i < N; ++i) {
    SCOPED_TRACE(i);
    const auto k = static_cast<size_t>(i);
    // A polygon whose id another took before is kept under a new name (nothing names it:
    // the id it was written with finds the first); vertex keys out of order are taken in
    // the order they come.
    auto* poligono = dynamic_cast<XML_POLYGON*>(g[k]);
    ASSERT_NE(poligono, nullptr);
    if (i % 53 == 7) {
      EXPECT_EQ(poligono->name, "G" + std::to_string(i % 40) + "_1");
    }
    ASSERT_EQ(poligono->vertices.size(), 3u);
    EXPECT_EQ(poligono->vertices[1]->x, i % 37 == 5 ? 0.0 : 4.0 * (i % 17));
    auto* local = dynamic_cast<XML_LOCAL*>(l[k]);
    auto* muro = dynamic_cast<XML_CERRAMIENTO*>(c[k]);
    auto* hueco = dynamic_cast<XML_HUECO*>(h[k]);
    ASSERT_TRUE(local && muro && hueco);
    const XML_POLYGON* suyo = i % 53 == 7 ? nullptr : poligono;
    EXPECT_EQ(local->planta, i % 47 == 9 ? nullptr : plantas[k % 3]);  // a space is no storey
    EXPECT_EQ(local->poligono, i % 43 == 2 ? nullptr : suyo);
    EXPECT_EQ(muro->local, local);
    EXPECT_EQ(muro->poligono, suyo);
    // An opening is no wall; a wall written without id is found by none.
    EXPECT_EQ(hueco->cerramiento, i % 61 == 8 || i % 31 == 4 ? nullptr : muro);
    // Siblings name each other, whichever is read first.
    const auto corriente = [](size_t j) { return j % 29 != 1 && j % 31 != 4; };
    if (corriente(k) && corriente(k ^ 1)) {
      EXPECT_EQ(muro->suphermano, c[k ^ 1]);
    }
    EXPECT_EQ(hueco->suphermano, h[k ^ 1]);
    // Derived values: a wall's area is its polygon's, a space's from its storey's height.
    EXPECT_NEAR(muro->Superficie, muro->poligono ? muro->poligono->area() : 0.0, 1e-9);
    if (local->poligono && local->planta) {
      EXPECT_NEAR(local->Volumen, local->poligono->area() * 3.0, 1e-9);
    }
  }
}

}  // namespace

// An older Trazor gave a space named as a wall's handle ("A1") the wall's id. Each
// reference finds the element of the kind it holds, whichever of the two came first; one
// that finds none of its kind is named.
TEST_F(Fichero, UnIdDeDosElementosLlevaAlDeLaClaseQueSeEspera) {
  const std::string r = ruta("choque.xml");
  Escribe(r, std::string(kDeclaracion) +
                 "<PROYECTO_VORLANT>\n"
                 "\t<PLANTA hash=\"p1\" name=\"Baja\"/>\n"
                 "\t<LOCAL hash=\"A1\" name=\"A1\" planta=\"p1\"/>\n"
                 "\t<LOCAL hash=\"B2\" name=\"B2\" planta=\"p1\"/>\n"
                 "\t<CERRAMIENTO hash=\"B7\" name=\"B7\" local=\"B2\" suphermano=\"A1\"/>\n"
                 "\t<CERRAMIENTO hash=\"A1\" name=\"A1\" local=\"A1\" suphermano=\"B7\"/>\n"
                 "\t<HUECO hash=\"C3\" name=\"C3\" local=\"A1\" cerramiento=\"A1\"/>\n"
                 "\t<HUECO hash=\"C4\" name=\"C4\" local=\"A1\" cerramiento=\"B2\"/>\n"
                 "</PROYECTO_VORLANT>\n");
  XML_PROYECTO p;
  XML2OBJ lector(r, &p, true);
  ASSERT_TRUE(lector.leer());
  ASSERT_EQ(p.objetos.size(), 7u);
  auto de = [&](const char* tipo, const char* nombre) {
    for (XML_BASE* o : p.objetos)
      if (o->tipo == tipo && o->name == nombre) return o;
    return static_cast<XML_BASE*>(nullptr);
  };
  // The second of the two is kept under a new id and name, as any clash in a file is.
  auto* otro = dynamic_cast<XML_CERRAMIENTO*>(de("CERRAMIENTO", "B7"));
  XML_CERRAMIENTO* muro = nullptr;
  for (XML_BASE* o : p.objetos)
    if (o->tipo == "CERRAMIENTO" && o != otro) muro = dynamic_cast<XML_CERRAMIENTO*>(o);
  ASSERT_TRUE(muro && otro);
  EXPECT_EQ(muro->name.rfind("A1", 0), 0u) << muro->name;
  EXPECT_EQ(otro->suphermano, muro);
  EXPECT_EQ(muro->suphermano, otro);
  EXPECT_EQ(muro->local, de("LOCAL", "A1"));
  auto* hueco = dynamic_cast<XML_HUECO*>(de("HUECO", "C3"));
  ASSERT_TRUE(hueco);
  EXPECT_EQ(hueco->cerramiento, muro);
  EXPECT_EQ(hueco->local, de("LOCAL", "A1"));
  std::vector<XML_BASE*> huecos;
  p.hijos_de(muro, "HUECO", "cerramiento", huecos);
  EXPECT_EQ(huecos, std::vector<XML_BASE*>{hueco});
  // "B2" is a space only: the opening's wall is lost, and said.
  EXPECT_EQ(lector.referencias_perdidas(),
            std::vector<std::string>{"HUECO::C4 (A1, planta Baja): su cerramiento no est\xE1 en el archivo"});
}

// Texts holding bytes XML 1.0 cannot hold, given by a file as references, typed or set
// in memory: the element keeps '_' in their place, the read names each, and every save is
// a file an outside reader accepts. Tab, line feed and carriage return are kept, written
// as references in attribute values so that they read back as they were.
TEST_F(Fichero, LoQueXmlNoAdmiteNoEntraYLosSaltosVuelvenComoEran) {
  const std::string r = ruta("control.xml"), r2 = ruta("control2.xml");
  Escribe(r, std::string(kDeclaracion) +
                 "<PROYECTO_VORLANT>\n"
                 "\t<PLANTA hash=\"p1\" name=\"a&#1;b\" dxfFile=\"x&#x0b;&#31;\" propio=\"&#8;\"/>\n"
                 "\t<LOCAL hash=\"l1\" name=\"dos&#10;lineas&#9;y&#13;\" planta=\"p1\"/>\n"
                 "</PROYECTO_VORLANT>\n");
  XML_PROYECTO p;
  XML2OBJ lector(r, &p, true);
  ASSERT_TRUE(lector.leer());
  ASSERT_EQ(p.objetos.size(), 2u);
  EXPECT_EQ(p.objetos[0]->name, "a_b");
  EXPECT_EQ(p.objetos[0]->buscar_variable("dxfFile")->valor_a_texto(), "x__");
  EXPECT_EQ(p.objetos[1]->name, "dos\nlineas\ty\r");
  EXPECT_EQ(lector.textos_cambiados(),
            (std::vector<std::string>{"PLANTA \"a_b\": name = \"a\\U+0001b\" -> \"a_b\"",
                                      "PLANTA \"a_b\": dxfFile = \"x\\U+000B\\U+001F\" -> \"x__\"",
                                      "PLANTA \"a_b\": propio = \"\\U+0008\" -> \"_\""}));
  // Typed, or set by a program: the same.
  XML_VBLE* nombre = p.objetos[1]->buscar_variable("name");
  ASSERT_NE(nombre, nullptr);
  nombre->asignar_texto(std::string("dos\nlineas\ty\r"));
  auto* otro = new XML_LOCAL();
  otro->buscar_variable("name")->asignar_texto(std::string("c\x01\x1f"));
  EXPECT_EQ(otro->name, "c__");
  otro->actualizar_hash();
  p.agregar_objeto(otro, true);
  ASSERT_TRUE(OBJ2XML(r2, &p).escribir());
  EXPECT_NE(comun::XmllintAcepta(r2), 0);
  EXPECT_NE(Lee(r2).find("name=\"dos&#10;lineas&#9;y&#13;\""), std::string::npos);
  XML_PROYECTO q;
  ASSERT_TRUE(XML2OBJ(r2, &q, true).leer());
  EXPECT_EQ(Modelo(q), Modelo(p));
  // A text that reaches the save with such a byte all the same makes it fail: the file
  // outside readers would refuse is not written.
  p.objetos[0]->name = "z\x02";
  const std::string r3 = ruta("control3.xml");
  const plataforma::Resultado guardado = OBJ2XML(r3, &p).escribir();
  EXPECT_FALSE(guardado.correcto);
  EXPECT_NE(guardado.mensaje.find("caracteres de control"), std::string::npos) << guardado.mensaje;
  EXPECT_FALSE(std::filesystem::exists(r3));
}
