// The project XML for Vorlant: the document written from building records made by hand,
// its blocks, values and characters, the surface subtypes, the id clash report, and the
// file read back through the project model.
#include "ayuda_modelos.h"
#include "edificio_rejilla.h"
#include "contexto_ejecucion.h"
#include "escritores.h"
#include "polilinea_dxf.h"
#include "proyecto_leido.h"

#include "XML_PROYECTO.h"
#include "xmlParser.h"
#include "comun/ficheros.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using comun::Lee;

// A polygon through world points, put into the model on `capa`.
dxfLWPolyline* Poligono(dxfModel* m, const char* capa, const std::vector<PUNTO3>& puntos) {
  dxfLWPolyline* l = PolilineaDePuntos(puntos);
  EXPECT_TRUE(l);
  AnadeAlModelo(m, l, capa);
  return l;
}

std::vector<PUNTO3> Rectangulo(double x0, double y0, double x1, double y1, double z) {
  return {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
}

// Records made by hand over a model started from the template; freed with it.
struct EDIFICIO_A_MANO {
  EJECUCION ejecucion;
  std::unique_ptr<dxfModel> modelo = LeeDxf(PLANTILLA_VACIO);
  std::vector<PLANTA*> plantas;
  std::vector<std::unique_ptr<PLANTA>> p;
  std::vector<std::unique_ptr<ESPACIO>> e;
  // Walls, openings and slabs belong to their spaces.
  std::vector<CERRAMIENTO*> c;
  std::vector<HUECO*> h;
  std::vector<FORJADO*> f;

  EDIFICIO_A_MANO() {
    for (const CAPA_COLOR& capa : CAPAS_INICIALES) AseguraCapa(modelo.get(), capa.nombre, capa.color);
    for (const CAPA_COLOR& capa : CAPAS_SALIDA) AseguraCapa(modelo.get(), capa.nombre, capa.color);
  }
  dxfModel* m() { return modelo.get(); }
  PLANTA* Planta(double cota, double altura, const std::string& dxf) {
    p.push_back(std::make_unique<PLANTA>());
    p.back()->cota = cota, p.back()->altura = altura, p.back()->dxfFile = dxf;
    plantas.push_back(p.back().get());
    return p.back().get();
  }
  ESPACIO* Espacio(PLANTA* planta, const std::string& nombre, const std::vector<PUNTO3>& contorno) {
    e.push_back(std::make_unique<ESPACIO>(Poligono(m(), "LIDER", contorno)));
    e.back()->nombre = nombre;
    planta->espacios.push_back(e.back().get());
    return e.back().get();
  }
  CERRAMIENTO* Muro(ESPACIO* es, unsigned char tipo, const std::vector<PUNTO3>& puntos) {
    c.push_back(es->cerramientos.Anade(std::make_unique<CERRAMIENTO>(nullptr)));
    c.back()->tipo = tipo;
    c.back()->poligono = Poligono(m(), CapaDeTipo(tipo), puntos);
    c.back()->espacio = es->nombre;
    return c.back();
  }
  HUECO* Hueco(ESPACIO* es, CERRAMIENTO* muro, const std::vector<PUNTO3>& puntos) {
    h.push_back(es->huecos.Anade(std::make_unique<HUECO>(nullptr)));
    h.back()->poligono = Poligono(m(), "V_OSTREL", puntos);
    h.back()->cerramiento = muro;
    return h.back();
  }
  FORJADO* Forjado(ESPACIO* es, unsigned char tipo, const std::vector<PUNTO3>& puntos) {
    f.push_back(es->forjados.Anade(std::make_unique<FORJADO>(Poligono(m(), CapaDeTipo(tipo), puntos), tipo)));
    return f.back();
  }
};

// Two storeys: a joined bathroom and a space with markup in its name sharing an interior
// wall below, a room above over the bathroom (SI/TI pair), a shading polygon.
struct EDIFICIO_DE_PRUEBA : EDIFICIO_A_MANO {
  ESPACIO *bano, *raro, *sala;
  CERRAMIENTO *fachada, *medianera, *otraCara;
  HUECO *v1, *v2;
  FORJADO *suelo, *techo, *forjadoSala, *cubierta;
  dxfLWPolyline* sombra;

  EDIFICIO_DE_PRUEBA() {
    PLANTA* baja = Planta(0.0, 3.0, "C:\\planos\\Ba\xF1o.dxf");
    PLANTA* alta = Planta(3.0, 2.5, "");
    bano = Espacio(baja, "Ba\xF1o", Rectangulo(0, 0, 5, 2, 0));
    // A second outline of area 5 joined into the bathroom.
    bano->contornos.push_back(Poligono(m(), "LIDER", Rectangulo(0, 2, 5, 3, 0)));
    raro = Espacio(baja, "A&B<C", Rectangulo(5, 0, 9, 2, 0));
    fachada = Muro(bano, TIPO_MURO_EXTERIOR, {{0, 0, 0}, {5, 0, 0}, {5, 0, 3}, {0, 0, 3}});
    medianera = Muro(bano, TIPO_MURO_INTERIOR, {{5, 0, 0}, {5, 2, 0}, {5, 2, 3}, {5, 0, 3}});
    otraCara = Muro(raro, TIPO_MURO_INTERIOR, {{5, 2, 0}, {5, 0, 0}, {5, 0, 3}, {5, 2, 3}});
    medianera->hermano = otraCara, otraCara->hermano = medianera;
    medianera->espacioVecino = raro->nombre, otraCara->espacioVecino = bano->nombre;
    v2 = Hueco(bano, fachada, {{3, 0, 1}, {4, 0, 1}, {4, 0, 2}, {3, 0, 2}});
    v1 = Hueco(bano, fachada, {{1, 0, 1}, {2, 0, 1}, {2, 0, 2}, {1, 0, 2}});
    suelo = Forjado(bano, TIPO_SUELO_TERRENO, Rectangulo(0, 0, 5, 2, 0));
    std::vector<PUNTO3> abajo = Rectangulo(0, 0, 5, 2, 3);  // facing down: the SI side
    std::vector<PUNTO3> arriba(abajo.rbegin(), abajo.rend());
    techo = Forjado(bano, TIPO_TECHO_INTERIOR, abajo);
    sala = Espacio(alta, "Sala", {{0, 0, 3}, {5, 0, 3}, {5, 2, 3}, {0, 2, 3}});
    forjadoSala = Forjado(sala, TIPO_SUELO_INTERIOR, arriba);
    techo->hermano = forjadoSala, forjadoSala->hermano = techo;
    cubierta = Forjado(sala, TIPO_TECHO_EXTERIOR, Rectangulo(0, 0, 5, 2, 5.5));
    // On a layer that holds SOMBRAS among other text; odd coordinates.
    AseguraCapa(m(), "MIS_SOMBRAS_2", 8);
    sombra = Poligono(m(), "MIS_SOMBRAS_2",
                      {{-0.0004, -1, 2.6}, {12.3456, -1, 2.6}, {12.3456, 0, 2.6}, {-0.0004, 0, 2.6}});
  }
  std::string H(dxfEntity* e) { return m()->handleOfElement(e); }
};

class XmlVorlant : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta_ = fs::temp_directory_path() / ("trazor_xml_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(carpeta_);
  }
  void TearDown() override { fs::remove_all(carpeta_); }
  std::string Ruta(const std::string& n) const { return (carpeta_ / n).string(); }
  fs::path carpeta_;
};

// (tag, hash) of every element under the root, in file order.
std::vector<std::string> Elementos(const XMLNode& raiz) {
  std::vector<std::string> r;
  for (int i = 0; i < raiz.childCount(); ++i)
    r.push_back(std::string(raiz.child(i).name()) + " " + raiz.child(i).attributeNamed("hash"));
  return r;
}

// "name=value" of every attribute of an element, in order.
std::string Atributos(const XMLNode& n) {
  std::string r;
  for (int i = 0; i < n.attributeCount(); ++i)
    r += std::string(i ? " " : "") + n.attributeName(i) + "=" + n.attributeValue(i);
  return r;
}

XMLNode Hijo(const XMLNode& raiz, const std::string& hash) {
  for (int i = 0; i < raiz.childCount(); ++i)
    if (hash == raiz.child(i).attributeNamed("hash")) return raiz.child(i);
  ADD_FAILURE() << "no element " << hash;
  return XMLNode();
}

}  // namespace

TEST_F(XmlVorlant, BloquesEnOrdenConSusAtributos) {
  EDIFICIO_DE_PRUEBA ed;
  const std::string ruta = Ruta("casa.xml");
  ASSERT_TRUE(EscribeXmlVorlant(ed.ejecucion, ruta, *ed.m(), ed.plantas));

  const std::string texto = Lee(ruta);
  EXPECT_EQ(texto.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<PROYECTO_VORLANT>\n"
                        "\t<ZONA_VENTILACION name=\"Zona_vent_1\" hash=\"Zona_vent_1\"/>\n"
                        "\t<ZONA_DEMANDA name=\"Zona_dem_1\" hash=\"Zona_dem_1\"/>\n"
                        "\t<PLANTA name=\"Planta_1\" hash=\"Planta_1\" cota=\"0.000\" altura=\"3.000\" "
                        "dxfFile=\"C:\\planos\\Bano.dxf\"/>\n",
                        0),
            0u)
      << texto;
  EXPECT_NE(
      texto.find(
          "\t<PLANTA name=\"Planta_2\" hash=\"Planta_2\" cota=\"3.000\" altura=\"2.500\" dxfFile=\"\"/>\n"),
      std::string::npos);
  EXPECT_EQ(texto.substr(texto.size() - 20), "</PROYECTO_VORLANT>\n");
  // Accented letters plain, markup as entities, wherever the name stands.
  EXPECT_EQ(texto.find('\xF1'), std::string::npos);
  EXPECT_NE(texto.find("local=\"A&amp;B&lt;C\""), std::string::npos);

  XMLNode raiz = XMLNode::parseFile(ruta.c_str(), "PROYECTO_VORLANT");
  ASSERT_FALSE(raiz.isEmpty());
  const std::string fachada = ed.H(ed.fachada->poligono), medianera = ed.H(ed.medianera->poligono),
                    otra = ed.H(ed.otraCara->poligono), v1 = ed.H(ed.v1->poligono),
                    v2 = ed.H(ed.v2->poligono), suelo = ed.H(ed.suelo->poligono),
                    techo = ed.H(ed.techo->poligono), fs_ = ed.H(ed.forjadoSala->poligono),
                    cub = ed.H(ed.cubierta->poligono), sombra = ed.H(ed.sombra),
                    pb = "P_" + ed.H(ed.bano->contorno), pr = "P_" + ed.H(ed.raro->contorno),
                    ps = "P_" + ed.H(ed.sala->contorno);
  // Openings right after their wall's polygon, in the order of the space's list; slabs
  // after every wall; the shading last.
  EXPECT_EQ(Elementos(raiz), (std::vector<std::string>{"ZONA_VENTILACION Zona_vent_1",
                                                       "ZONA_DEMANDA Zona_dem_1",
                                                       "PLANTA Planta_1",
                                                       "LOCAL Bano",
                                                       "POLYGON " + pb,
                                                       "CERRAMIENTO " + fachada,
                                                       "POLYGON P_" + fachada,
                                                       "HUECO " + v2,
                                                       "POLYGON P_" + v2,
                                                       "HUECO " + v1,
                                                       "POLYGON P_" + v1,
                                                       "CERRAMIENTO " + medianera,
                                                       "POLYGON P_" + medianera,
                                                       "CERRAMIENTO " + suelo,
                                                       "POLYGON P_" + suelo,
                                                       "CERRAMIENTO " + techo,
                                                       "POLYGON P_" + techo,
                                                       "LOCAL A&B<C",
                                                       "POLYGON " + pr,
                                                       "CERRAMIENTO " + otra,
                                                       "POLYGON P_" + otra,
                                                       "PLANTA Planta_2",
                                                       "LOCAL Sala",
                                                       "POLYGON " + ps,
                                                       "CERRAMIENTO " + fs_,
                                                       "POLYGON P_" + fs_,
                                                       "CERRAMIENTO " + cub,
                                                       "POLYGON P_" + cub,
                                                       "SOMBRA SOMBRA_0",
                                                       "POLYGON " + sombra}));

  // m2 the outline, m3 the outline and the one joined into it.
  EXPECT_EQ(Atributos(Hijo(raiz, "Bano")),
            "name=Bano hash=Bano m2=10.000 m3=15.000 planta=Planta_1 zona_demanda=Zona_dem_1 "
            "zona_ventilacion=Zona_vent_1 poligono=" +
                pb);
  EXPECT_EQ(Atributos(Hijo(raiz, fachada)),
            "hash=" + fachada + " name=" + fachada +
                " subtipo=Muro_Exterior areatotal_m2=15.000 local=Bano perimetro_ext_m=16.000 poligono=P_" +
                fachada);
  EXPECT_EQ(Atributos(Hijo(raiz, medianera)),
            "hash=" + medianera + " name=" + medianera +
                " subtipo=Muro_Interior areatotal_m2=6.000 local=Bano perimetro_ext_m=10.000 suphermano=" +
                otra + " poligono=P_" + medianera);
  EXPECT_EQ(std::string(Hijo(raiz, otra).attributeNamed("suphermano")), medianera);
  EXPECT_EQ(Atributos(Hijo(raiz, v1)), "hash=" + v1 + " name=" + v1 +
                                           " subtipo=Ventana_Exterior local=Bano cerramiento=" + fachada +
                                           " poligono=P_" + v1);
  // Paired slabs name each other; the others carry no pair at all.
  EXPECT_EQ(std::string(Hijo(raiz, techo).attributeNamed("suphermano")), fs_);
  EXPECT_EQ(std::string(Hijo(raiz, fs_).attributeNamed("suphermano")), techo);
  EXPECT_EQ(std::string(Hijo(raiz, fs_).attributeNamed("subtipo")), "Suelo_Interior");
  for (const std::string& h : {fachada, suelo, cub})
    EXPECT_EQ(Hijo(raiz, h).attributeNamed("suphermano"), nullptr) << h;
  EXPECT_EQ(std::string(Hijo(raiz, suelo).attributeNamed("subtipo")), "Suelo_Terreno");
  EXPECT_EQ(std::string(Hijo(raiz, cub).attributeNamed("subtipo")), "Techo_Exterior");
  EXPECT_EQ(std::string(Hijo(raiz, techo).attributeNamed("subtipo")), "Techo_Interior");

  // World vertices, three decimals, the first not repeated; the shading polygon by its
  // bare handle.
  EXPECT_EQ(Atributos(Hijo(raiz, "SOMBRA_0")), "hash=SOMBRA_0 name=SOMBRA_0 ref_poligono=" + sombra);
  EXPECT_EQ(Atributos(Hijo(raiz, sombra)),
            "hash=" + sombra + " name=" + sombra +
                " x_0=-0.000 y_0=-1.000 z_0=2.600 x_1=12.346 y_1=-1.000 z_1=2.600 x_2=12.346 y_2=0.000 "
                "z_2=2.600 x_3=-0.000 y_3=0.000 z_3=2.600");

  // Written twice, the same bytes; read as Vorlant reads it, everything resolves.
  const std::string otra_vez = Ruta("otra.xml");
  ASSERT_TRUE(EscribeXmlVorlant(ed.ejecucion, otra_vez, *ed.m(), ed.plantas));
  EXPECT_TRUE(Lee(otra_vez) == texto);
  EXPECT_EQ(CompruebaProyectoLeido(ruta), CuentasDeEdificio(ed.plantas, 1));
}

TEST(SubtipoDeCapa, PrimeraMarcaQueContieneLaCapa) {
  const std::pair<const char*, const char*> casos[] = {
      {"ME_OSTREL", "Muro_Exterior"},
      {"MI_OSTREL", "Muro_Interior"},
      {"MT_OSTREL", "Muro_Terreno"},
      {"MO_OSTREL", "Muro_Otro"},
      {"SE_OSTREL", "Suelo_Exterior"},
      {"SI_OSTREL", "Suelo_Interior"},
      {"ST_OSTREL", "Suelo_Terreno"},
      {"SO_OSTREL", "Suelo_Otro"},
      {"TE_OSTREL", "Techo_Exterior"},
      {"TI_OSTREL", "Techo_Interior"},
      {"TT_OSTREL", "Techo_Terreno"},
      {"TO_OSTREL", "Techo_Otro"},
      {"V_OSTREL", "Ventana_Exterior"},
      {"ME_OSTREL_NORTE", "Muro_Exterior"},
      {"X_TI_OSTREL", "Techo_Interior"},
      {"me_ostrel", ""},
      {"LIDER", ""},
      {"", ""},
      {"SI_OSTREL+ME_OSTREL", "Muro_Exterior"},  // the table's order, not the name's
  };
  for (auto [capa, subtipo] : casos) EXPECT_EQ(SubtipoDeCapa(capa), subtipo) << capa;
}

TEST_F(XmlVorlant, SinPlantasSoloZonasYSombras) {
  EDIFICIO_A_MANO ed;
  const std::string ruta = Ruta("vacio.xml");
  ASSERT_TRUE(EscribeXmlVorlant(ed.ejecucion, ruta, *ed.m(), ed.plantas));
  EXPECT_EQ(Lee(ruta),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<PROYECTO_VORLANT>\n"
            "\t<ZONA_VENTILACION name=\"Zona_vent_1\" hash=\"Zona_vent_1\"/>\n"
            "\t<ZONA_DEMANDA name=\"Zona_dem_1\" hash=\"Zona_dem_1\"/>\n</PROYECTO_VORLANT>\n");
  // A storey without spaces gives its storey block alone.
  ed.Planta(0.0, 3.0, "");
  ASSERT_TRUE(EscribeXmlVorlant(ed.ejecucion, ruta, *ed.m(), ed.plantas));
  EXPECT_NE(Lee(ruta).find("\t<PLANTA name=\"Planta_1\" hash=\"Planta_1\" cota=\"0.000\" altura=\"3.000\" "
                           "dxfFile=\"\"/>\n</PROYECTO_VORLANT>\n"),
            std::string::npos);
}

// A space named as the file names another element by rule (a storey, a zone, a handle)
// takes an id of its own, "LOCAL_" and its name (numbered when a space is so named), so
// that no two elements share one; its name stays, and its walls name it by that id. A
// path that cannot take the file leaves nothing and says so in the result.
TEST_F(XmlVorlant, IdentificadorRepetidoYRutaImposible) {
  EDIFICIO_A_MANO ed;
  PLANTA* planta = ed.Planta(0.0, 3.0, "");
  // "Planta_1" is this storey's own name: the room named so is written otherwise. A
  // storey the building lacks ("Planta_2") is an id to keep clear of all the same.
  ed.Espacio(planta, "Planta_2", Rectangulo(0, 0, 4, 4, 0));
  ed.Espacio(planta, "Zona_dem_1", Rectangulo(4, 0, 8, 4, 0));
  ed.Espacio(planta, "101", Rectangulo(8, 0, 12, 4, 0));
  ed.Espacio(planta, "LOCAL_Planta_2", Rectangulo(12, 0, 16, 4, 0));
  ed.Espacio(planta, "planta_1", Rectangulo(16, 0, 20, 4, 0));
  const std::string ruta = Ruta("choque.xml");
  ::testing::internal::CaptureStdout();
  EXPECT_TRUE(EscribeXmlVorlant(ed.ejecucion, ruta, *ed.m(), ed.plantas));
  const std::string salida = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(salida.find("MISMO IDENTIFICADOR"), std::string::npos) << salida;
  const std::string texto = Lee(ruta);
  for (const char* local :
       {"<LOCAL name=\"Planta_2\" hash=\"LOCAL_Planta_2[[1]]\"",
        "<LOCAL name=\"Zona_dem_1\" hash=\"LOCAL_Zona_dem_1\"", "<LOCAL name=\"101\" hash=\"LOCAL_101\"",
        "<LOCAL name=\"LOCAL_Planta_2\" hash=\"LOCAL_Planta_2\"",
        "<LOCAL name=\"planta_1 (2)\" hash=\"planta_1 (2)\""})
    EXPECT_NE(texto.find(local), std::string::npos) << local;
  std::set<std::string> ids;
  const XMLNode raiz = XMLNode::parseFile(ruta.c_str(), "PROYECTO_VORLANT");
  for (int i = 0; i < raiz.childCount(); ++i)
    EXPECT_TRUE(ids.insert(raiz.child(i).attributeNamed("hash")).second)
        << raiz.child(i).attributeNamed("hash");

  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(EscribeXmlVorlant(ed.ejecucion, Ruta("no_existe/choque.xml"), *ed.m(), ed.plantas));
  ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(fs::exists(Ruta("no_existe")));
}

// Generated buildings through every building stage and the seismic stage, as the run
// makes them: the file reads back whole and holds what the building records hold.
TEST_F(XmlVorlant, EdificiosGeneradosLeidosComoLosLeeVorlant) {
  struct CASO {
    const char* nombre;
    REJILLA rejilla;
    bool unir;
  };
  const CASO casos[] = {
      {"one storey", {3, 3, 1, 4.0, 3.0, false}, false},
      {"varied, apart", {4, 2, 3, 4.0, 3.0, true}, false},
      {"varied, joined", {4, 2, 3, 4.0, 3.0, true}, true},
  };
  for (const CASO& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto m = ModeloDeRejilla(PLANTILLA_VACIO, c.rejilla);
    ASSERT_TRUE(m);
    EDIFICIO_PRUEBA ed;
    OPCIONES_ETAPAS op;
    op.unirEspacios = c.unir;
    EjecutaEtapas(m.get(), ed, BUSQUEDA::INDICE, op);
    ELEMENTOS_SISMO sismo;
    CreaElementosSismo(m.get(), ed.plantas, sismo.plantas, sismo.pilares, sismo.muros, sismo.vigas);
    EXPECT_EQ(sismo.plantas.size(), ed.plantas.size());
    const std::string ruta = Ruta("rejilla.xml");
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(EscribeXmlVorlant(ed.ejecucion, ruta, *m, ed.plantas));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "no id clash";
    const CUENTAS_PROYECTO esperadas = CuentasDeEdificio(ed.plantas, 0);
    EXPECT_GT(esperadas.muros, 0);
    EXPECT_EQ(CompruebaProyectoLeido(ruta), esperadas);
  }
}

// Names that read back alike once written (the accents made plain, a control character
// XML cannot hold made '_') stay apart: the name written as drawn keeps it, the other
// takes " (2)" (or the first such number free); a name no other reads back like is written
// as it always was.
TEST(NombresEscritos, LosQueSeLeerianIgualSeDistinguen) {
  const struct {
    std::vector<std::string> nombres, escritos;
  } casos[] = {
      {{"Sala", "Ba\xF1o", "Cocina"}, {"Sala", "Bano", "Cocina"}},
      {{"A\xF1o", "Ano"}, {"Ano (2)", "Ano"}},
      // Letter case aside, as EnergyPlus compares the zones they become; and never the
      // name of the building's or a storey's zone list there.
      {{"SAL\xD3N", "Sal\xF3n", "SALON"}, {"SALON (2)", "Salon (3)", "SALON"}},
      {{"Sala", "SALA", "Edificio", "planta_2"}, {"Sala", "SALA (2)", "Edificio (2)", "planta_2 (2)"}},
      // A name drawn with a number at its end is the user's: it stays.
      {{"A\xF1o", "Ano", "Ano[[1]]"}, {"Ano (2)", "Ano", "Ano[[1]]"}},
      {{"A\x01"
        "B",
        "A_B", "Tab\tla\r\n"},
       {"A_B (2)", "A_B", "Tab\tla\r\n"}},
      // Namesakes left as they are (joined or numbered before) are told apart too.
      {{"Sala", "Sala"}, {"Sala[[1]]", "Sala[[2]]"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombres[1]);
    std::vector<std::unique_ptr<ESPACIO>> espacios;
    PLANTA p1, p2;
    for (size_t i = 0; i < c.nombres.size(); ++i) {
      espacios.push_back(std::make_unique<ESPACIO>(nullptr));
      espacios.back()->nombre = c.nombres[i];
      // Numbered in list order: the first storey's spaces, then the second's.
      (i % 2 ? p2 : p1).espacios.push_back(espacios.back().get());
    }
    const std::vector<PLANTA*> plantas{&p1, &p2};
    const std::map<const ESPACIO*, std::string> escritos = NombresEscritos(plantas);
    std::vector<std::string> obtenidos;
    for (const auto& e : espacios) obtenidos.push_back(escritos.at(e.get()));
    EXPECT_EQ(obtenidos, c.escritos);
  }
}

// Año and Ano, and a name with control characters: two spaces stay two in the file, each
// wall names its own, and the file is XML an outside reader takes.
TEST_F(XmlVorlant, NombresQueSeLeerianIgualYCaracteresDeControl) {
  EDIFICIO_A_MANO ed;
  PLANTA* planta = ed.Planta(0.0, 3.0, "");
  ESPACIO* ano = ed.Espacio(planta, "A\xF1o", Rectangulo(0, 0, 4, 4, 0));
  ESPACIO* otro = ed.Espacio(planta, "Ano", Rectangulo(4, 0, 8, 4, 0));
  ESPACIO* raro = ed.Espacio(planta, "Uno\x01\x1F\tdos\nL\xEDnea", Rectangulo(8, 0, 12, 4, 0));
  for (ESPACIO* e : {ano, otro, raro}) {
    const double x = e == ano ? 0 : e == otro ? 4 : 8;
    ed.Muro(e, TIPO_MURO_EXTERIOR, {{x, 0, 0}, {x + 4, 0, 0}, {x + 4, 0, 3}, {x, 0, 3}});
  }
  const std::string ruta = Ruta("acentos.xml");
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(EscribeXmlVorlant(ed.ejecucion, ruta, *ed.m(), ed.plantas));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "no id clash";
  const std::string texto = Lee(ruta);
  EXPECT_NE(texto.find("<LOCAL name=\"Ano (2)\" hash=\"Ano (2)\""), std::string::npos) << texto;
  EXPECT_NE(texto.find("<LOCAL name=\"Ano\" hash=\"Ano\""), std::string::npos) << texto;
  EXPECT_NE(texto.find("name=\"Uno__&#9;dos&#10;Linea\""), std::string::npos) << texto;
  // No control character but the lines' own ends and indents.
  EXPECT_EQ(
      std::count_if(texto.begin(), texto.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t'; }),
      0);
  EXPECT_EQ(texto.find("dos\n"), std::string::npos);

  XML_PROYECTO leido;
  EXPECT_EQ(CompruebaProyectoLeido(ruta, true, &leido), CuentasDeEdificio(ed.plantas, 0));
  std::map<std::string, std::string> localDeMuro;
  for (const XML_BASE* o : leido.objetos)
    if (o->tipo == "CERRAMIENTO")
      if (const XML_VBLE* v = o->buscar_variable("local"); v && v->referencia())
        localDeMuro[o->name] = v->referencia()->name;
  EXPECT_EQ(localDeMuro[ed.m()->handleOfElement(ano->cerramientos[0]->poligono)], "Ano (2)");
  EXPECT_EQ(localDeMuro[ed.m()->handleOfElement(otro->cerramientos[0]->poligono)], "Ano");
  EXPECT_EQ(localDeMuro[ed.m()->handleOfElement(raro->cerramientos[0]->poligono)], "Uno__\tdos\nLinea");

  if (std::system("python3 -c 'import xml.etree.ElementTree' 2>/dev/null") != 0) {
    std::cout << "[ SKIPPED  ] outside XML reader: python3 missing\n";
    return;
  }
  const std::string orden =
      "python3 -c 'import sys, xml.etree.ElementTree as E; E.parse(sys.argv[1])' '" + ruta + "'";
  EXPECT_EQ(std::system(orden.c_str()), 0) << "an outside reader refuses " << ruta;
}
