// The driver's own helpers: millimetre flooring, zone names, numbering of namesakes, the
// test for a generated building, and the outline orientation through the DXF bridge.
#include "ejecucion.h"

#include "ayuda_modelos.h"
#include "colectores.h"
#include "escritores.h"
#include "polilinea_dxf.h"

#include "dxf/entities/dxfLine.h"
#include "os/nombres_bloques.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// The run's console in blocks: what it holds goes out whole and in order, the Windows-1252
// lines as UTF-8, a text larger than a block at once after what came before it, and the
// rest when the console goes (the program's goes when the run ends).
TEST(Consola, EnBloquesSaleEnterayEnOrden) {
  const std::string grande(size_t(70) << 10, 'x');
  testing::internal::CaptureStdout();
  {
    EJECUCION ejecucion;
    ejecucion.consola.EnBloques();
    ejecucion.Mensaje("A\xD1O");
    ejecucion.consola.Escribe(grande);
    ejecucion.MensajePantalla("fin");
    HALLAZGOS hallazgos;
    hallazgos.sinPlano.push_back({{1, 2, 3}});
    ejecucion.Dice(hallazgos);
    EXPECT_TRUE(hallazgos.empty());
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "A\xC3\x91O\n" + grande + "fin\nEXISTEN VERTICES REPETIDOS\nX_0: 1\nY_0: 2\nZ_0: 3\n\n");
}

TEST(Redondeo, HaciaMenosInfinitoAlMilimetro) {
  const struct {
    double valor, esperado;
  } casos[] = {
      {2.0004, 2.0},
      {-0.0001, -0.001},
      {1.2349, 1.234},
      {-1.2341, -1.235},
      {4.35, 4.35},
      {-4.35, -4.35},  // on a millimetre: kept
      {0.0, 0.0},
      {432109.8765, 432109.876},  // site coordinates
      {4321098.7659, 4321098.765},
      {-654321.0009, -654321.001},
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(RedondeaMilimetro(c.valor), c.esperado) << c.valor;
}

TEST(Redondeo, SoloContornosYLineasDeVentana) {
  auto m = LeeDxf(PLANTILLA_VACIO);
  ASSERT_TRUE(m);
  AseguraCapa(m.get(), "LIDER", 1);
  AseguraCapa(m.get(), "SOMBRAS", 255);
  AseguraCapa(m.get(), "V_LIDER[1][2]", 4);
  const std::vector<std::pair<double, double>> puntos{
      {432100.0004, 4580000.9999}, {432110.5, 4580000.9999}, {432110.5, 4580010.25}};
  dxfLWPolyline* contorno = AnadeContorno(m.get(), m->layerByName("LIDER"), puntos);
  dxfLWPolyline* sombra = AnadeContorno(m.get(), m->layerByName("SOMBRAS"), puntos);
  auto* ventana = new dxfLine();
  ventana->setCoords(0, dxfVec3f(1.0009, 2.0001, 3.0005));
  ventana->setCoords(1, dxfVec3f(-1.0001, 2, 3));
  ventana->setLayer(m->layerByName("V_LIDER[1][2]"));
  char h[32];
  m->giveHandle(ventana, h);

  RedondeaCoordenadas(m.get());
  EXPECT_EQ(contorno->getXCoords()[0], 432100.0);
  EXPECT_EQ(contorno->getYCoords()[0], 4580000.999);
  EXPECT_EQ(contorno->getXCoords()[1], 432110.5);
  EXPECT_EQ(contorno->getYCoords()[2], 4580010.25);
  EXPECT_EQ(sombra->getXCoords()[0], 432100.0004);  // not an outline
  EXPECT_EQ(ventana->getCoords(0), dxfVec3f(1.0, 2.0, 3.0));
  EXPECT_EQ(ventana->getCoords(1), dxfVec3f(-1.001, 2, 3));
}

TEST(Orientacion, ContornoHorarioSeInvierteEnSuSitio) {
  auto m = LeeDxf(PLANTILLA_VACIO);
  ASSERT_TRUE(m);
  AseguraCapa(m.get(), "LIDER", 1);
  dxfLWPolyline* p = AnadeContorno(m.get(), m->layerByName("LIDER"), {{0, 0}, {0, 4}, {5, 4}, {5, 0}}, 3.0);
  EXPECT_DOUBLE_EQ(AreaPolilinea(p), -20.0);
  ASSERT_TRUE(InviertePolilinea(p));
  EXPECT_DOUBLE_EQ(AreaPolilinea(p), 20.0);
  EXPECT_EQ(p->getExtrusionDir(), dxfVec3f(0, 0, 1));
  EXPECT_DOUBLE_EQ(p->getElevation(), 3.0);
  EXPECT_EQ(p->getNumVertices(), 4);
  EXPECT_EQ(p->getXCoords()[0], 5.0);  // the last vertex comes first
  EXPECT_EQ(p->getYCoords()[0], 0.0);
}

// The name is the text as a drawing program shows it: every format code resolved or
// removed, the text around a group kept; a text without codes as it stands.
TEST(NombreZona, CodigosDeFormatoDelMtext) {
  const struct {
    const char* texto;
    std::string nombre;
  } casos[] = {
      {"{\\fArial|b0|i0|c0|p34;COCINA}", "COCINA"},
      {"SALON", "SALON"},
      {"  Sala  de estar ", "  Sala  de estar "},  // no codes: byte for byte
      {"Despacho {\\fArial|b1;1.02 (Direcci\xF3n)}", "Despacho 1.02 (Direcci\xF3n)"},
      {"\\A1;Comedor de personal", "Comedor de personal"},
      {"Archivo\\~&\\~reprograf\xED"
       "a",
       "Archivo & reprograf\xED"
       "a"},
      {"Despacho 3\\P(Direccion)", "Despacho 3 (Direccion)"},
      {"{\\H0.7x;\\C1;\\LAula} 2\\l\\P", "Aula 2"},
      {"\\pxqc;{\\W0.8;\\T1.1;\\Q15;Sala}", "Sala"},
      {"Dormitorio \\S1^2;", "Dormitorio 1/2"},
      {"Sala \\{A\\} \\\\ B", "Sala {A} \\ B"},
      {"Sala \\U+4E2D", "Sala \\U+4E2D"},                     // a character the code page lacks stays escaped
      {"{\\fArial|b0 sin cierre", "\\fArial|b0 sin cierre"},  // a code without its ';': as written
      {nullptr, ""},
  };
  for (const auto& c : casos) EXPECT_EQ(NombreDeTextoZona(c.texto), c.nombre) << (c.texto ? c.texto : "");
}

TEST(Homonimos, SeNumeranEnOrdenDeLista) {
  const std::vector<std::vector<std::string>> casos[] = {
      {{"SALON", "COCINA", "SALON", "BANO", "SALON"},
       {"SALON[[1]]", "COCINA", "SALON[[2]]", "BANO", "SALON[[3]]"}},
      // A name drawn with a number is its own: the namesakes pass over its number.
      {{"A", "A", "A[[2]]"}, {"A[[1]]", "A[[3]]", "A[[2]]"}},
  };
  for (const auto& c : casos) {
    std::vector<std::unique_ptr<ESPACIO>> e;
    std::vector<ESPACIO*> lista;
    for (const std::string& nombre : c[0]) {
      e.push_back(std::make_unique<ESPACIO>(nullptr));
      e.back()->nombre = nombre;
      lista.push_back(e.back().get());
    }
    NumeraEspaciosIguales(lista);
    for (size_t i = 0; i < e.size(); ++i) EXPECT_EQ(e[i]->nombre, c[1][i]);
  }
}

// The project file names rooms that differ as drawn apart, whatever its plain letters
// make of them, and never so that one reads as a namesake's piece of another; namesakes
// keep their number, after a name of their own when they need one.
TEST(Homonimos, EnElProyectoSonLosDibujados) {
  const std::vector<std::vector<std::string>> casos[] = {
      {{"Sal\xF3n", "Salon"}, {"Salon (2)", "Salon"}},
      {{"Sala[[7]]", "Sala"}, {"Sala[[7]]", "Sala"}},
      {{"Sala", "Sala", "Sala[[2]]"}, {"Sala[[1]]", "Sala[[3]]", "Sala[[2]] (2)"}},
      {{"A\xF1o", "A\xF1o", "Ano", "Ano"}, {"Ano (2)[[1]]", "Ano (2)[[2]]", "Ano[[1]]", "Ano[[2]]"}},
      {{"Ba\xF1o", "Ba\xF1o", "Bano"}, {"Bano[[1]]", "Bano[[2]]", "Bano"}},
      {{"Sal\xF3n", "Salon (2)", "Salon"}, {"Salon (3)", "Salon (2)", "Salon"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c[1][0]);
    std::vector<std::unique_ptr<ESPACIO>> e;
    PLANTA p;
    for (const std::string& nombre : c[0]) {
      e.push_back(std::make_unique<ESPACIO>(nullptr));
      e.back()->nombre = nombre;
      p.espacios.push_back(e.back().get());
    }
    NumeraEspaciosIguales(p.espacios);
    const std::map<const ESPACIO*, std::string> escritos = NombresEscritos({&p});
    std::vector<std::string> obtenidos;
    for (const ESPACIO* x : p.espacios) obtenidos.push_back(escritos.at(x));
    EXPECT_EQ(obtenidos, c[1]);
    // Two written names are one room's pieces only where the drawing has one name.
    for (size_t i = 0; i < e.size(); ++i)
      for (size_t j = 0; j < e.size(); ++j)
        EXPECT_EQ(plataforma::SonHomonimos(obtenidos[i], obtenidos[j]), i != j && c[0][i] == c[0][j])
            << obtenidos[i] << " " << obtenidos[j];
  }
}

TEST(ContieneEdificio, PolilineaEnCapaGenerada) {
  auto m = LeeDxf(PLANTILLA_VACIO);
  ASSERT_TRUE(m);
  EXPECT_FALSE(ContieneEdificio(m.get()));
  AseguraCapa(m.get(), "LIDER", 1);
  AseguraCapa(m.get(), "TI_OSTREL_2", 30);
  auto* linea = new dxfLine();  // a LINE on such a layer does not count
  linea->setLayer(m->layerByName("TI_OSTREL_2"));
  char h[32];
  m->giveHandle(linea, h);
  AnadeContorno(m.get(), m->layerByName("LIDER"), {{0, 0}, {1, 0}, {1, 1}});
  EXPECT_FALSE(ContieneEdificio(m.get()));
  AnadeContorno(m.get(), m->layerByName("TI_OSTREL_2"), {{0, 0}, {1, 0}, {1, 1}});
  EXPECT_TRUE(ContieneEdificio(m.get()));
}

}  // namespace
