// Trazor from end to end on storeys below ground, half-sunken and on sloping sites, split
// levels and slabs where storeys meet, and a wall set against the ground by its level
// set back to exterior in every output.
#include "trazor_completo.h"

#include "idf.h"
#include "idf_leido.h"
#include "OBJ2CTEHEXML.h"
#include "OBJ2XML.h"
#include "XML2OBJ.h"
#include "XML_CERRAMIENTO.h"
#include "XML_PROYECTO.h"
#include "comun/ficheros.h"

#include "../hulc_exchange/lector_bloques.h"

#include <string>
#include <vector>

namespace {

using namespace trazor_completo;
using comun::Lee;

// ---- Storeys below ground -----------------------------------------------------------------

class BajoRasante : public ::testing::TestWithParam<CASO_DICHO> {};

TEST_P(BajoRasante, TrazorDeExtremoAExtremo) { EjecutaYCompruebaDicho(GetParam()); }

// A block of flats over a basement car park at -3.20 m. The car park's outer walls are
// against the ground but the one that holds a window; its pillars, load-bearing wall and
// beam get no seismic plan (its top is level 0), while the flats' pillars get theirs.
// The flats repeat their rooms' names on every storey, as architects draw them: every
// storey repeats the one below, so each keeps its rooms and their floor, nothing said.
CASO_DICHO Aparcamiento() {
  PLANTA_DIBUJADA sotano;
  sotano.cota = -3.2;
  sotano.salas = {Rectangulo(0, 0, 24, 16, "APARCAMIENTO"), Rectangulo(24, 0, 30, 16, "TRASTEROS")};
  sotano.huecos = {{30, 4, 30, 6}};
  for (double x : {6.0, 12.0, 18.0}) sotano.pilares.push_back(Rectangulo(x, 6, x + 0.4, 6.4));
  sotano.pilares.push_back(Rectangulo(20, 10, 20.4, 10.4));
  sotano.estructura = {{0, 8, 6, 8, "SISMO_MUROSCARGA"}, {6, 6.2, 18, 6.2, "SISMO_VIGAS"}};
  std::vector<PLANTA_DIBUJADA> plantas = {sotano};
  std::set<std::string> nombres = {"APARCAMIENTO", "TRASTEROS"};
  for (int i = 0; i < 3; ++i) {
    PLANTA_DIBUJADA p;
    p.cota = 3.0 * i;
    p.salas = {Rectangulo(0, 0, 15, 8, "SALON A"), Rectangulo(0, 8, 15, 16, "COCINA A"),
               Rectangulo(15, 0, 30, 8, "SALON B"), Rectangulo(15, 8, 30, 16, "COCINA B")};
    p.huecos = {{2, 0, 6, 0}, {20, 0, 24, 0}};
    p.pilares = {Rectangulo(6, 6, 6.4, 6.4)};
    plantas.push_back(p);
    for (const SALA& s : p.salas) nombres.insert(s.nombre + "[[" + std::to_string(i + 1) + "]]");
  }
  CASO caso{"aparcamiento", plantas, {{"AC1018"}}, {14, 7, 0, 0, nombres}, 3.2};
  caso.porPlanta = {"SALON A", "COCINA A", "SALON B", "COCINA B"};
  return {caso,
          {"\"TRASTEROS\", BAJO EL TERRENO (DE -3.200 m A 0.000 m): EL MURO SE ESCRIBE COMO EXTERIOR",
           "VENTANAS BAJO EL TERRENO (SU MURO SE ESCRIBE COMO EXTERIOR): 1",
           "PILAR SIN PLANTA SISMICA: SU PLANTA (COTA -3.200) ACABA EN LA COTA 0.000, NO POR ENCIMA DE LA "
           "COTA 0: NO SE CREA",
           "MURO DE CARGA SIN PLANTA SISMICA: SU PLANTA (COTA -3.200)", "VIGA SIN PLANTA SISMICA: SU PLANTA",
           "ELEMENTOS ESTRUCTURALES SIN PLANTA SISMICA (NO SE CREAN): 6"},
          {"DOBLE ALTURA", "SE REPITEN EN PLANTAS CONSECUTIVAS"}};
}

// A half-sunken storey from -1.5 m to 1.5 m: its outer walls cross level 0 and stay
// exterior, named; the rooms above are named once per storey, so nothing is double height.
// Those walls are the run's own, written as the rule on levels says: nothing of the plans
// is left out or changed.
CASO_DICHO Semisotano() {
  PLANTA_DIBUJADA semi, baja;
  semi.cota = -1.5;
  semi.salas = {Rectangulo(0, 0, 8, 6, "TALLER"), Rectangulo(8, 0, 12, 6, "ALMACEN")};
  semi.huecos = {{2, 0, 5, 0}};
  baja.cota = 1.5;
  baja.salas = {Rectangulo(0, 0, 12, 6, "OFICINA")};
  baja.huecos = {{2, 6, 6, 6}};
  return {
      {"semisotano", {semi, baja}, {{"AC1015"}}, {3, 2, 0, 0, {"TALLER", "ALMACEN", "OFICINA"}}},
      {"LOS MUROS ",
       " DEL ESPACIO \"TALLER\" QUEDAN EN PARTE BAJO EL TERRENO (DE -1.500 m A 1.500 m): "
       "SE ESCRIBEN COMO EXTERIORES",
       "ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: NINGUNA\n",
       "\nMUROS EN PARTE BAJO EL TERRENO (SE ESCRIBEN COMO EXTERIORES) (NADA SE DEJA FUERA NI SE CAMBIA): "
       "6\n"},
      {"ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: 6"}};
}

INSTANTIATE_TEST_SUITE_P(Casos, BajoRasante, ::testing::Values(Aparcamiento(), Semisotano()),
                         [](const ::testing::TestParamInfo<CASO_DICHO>& i) {
                           return std::string(i.param.caso.nombre);
                         });

// ---- Split levels, sloping sites and slabs where storeys meet ---------------------------

class PlantasQueSeEncuentran : public ::testing::TestWithParam<CASO_DICHO> {};

TEST_P(PlantasQueSeEncuentran, TrazorDeExtremoAExtremo) { EjecutaYCompruebaDicho(GetParam()); }

// Two wings half a storey apart, drawn one plan per wing storey (levels -1.75, 0, 1.75 and
// 3.5): every storey is 1.75 m high, the distance to the next plan, and each wing's roof
// lies in the open under its next storey; said for each space, and for the windows cut on
// the storey lower than the one above.
CASO_DICHO PlantaPartidaPorAlas() {
  std::vector<PLANTA_DIBUJADA> p(4);
  const char* nombres[] = {"B0", "A0", "B1", "A1"};
  for (size_t i = 0; i < 4; ++i) {
    p[i].cota = -1.75 + 1.75 * static_cast<double>(i);
    p[i].salas = {i % 2 ? Rectangulo(0, 0, 20, 10, nombres[i]) : Rectangulo(20, 0, 30, 10, nombres[i])};
  }
  p[1].huecos = {{2, 0, 6, 0}};
  p[2].huecos = {{22, 0, 26, 0}};
  return {
      {"planta_partida_por_alas", p, {{"AC1015"}}, {4, 2, 0, 0, {"A0", "A1", "B0", "B1"}}, 3.5},
      {"EL ESPACIO \"B0\" DE LA PLANTA 1 (COTA -1.750) MIDE 1.750 m DE ALTO, HASTA EL PLANO SIGUIENTE (COTA "
       "0.000) Y SU TECHO QUEDA AL EXTERIOR BAJO EL ESPACIO \"B1\" DE LA PLANTA 3 (COTA 1.750), CON 1.750 m "
       "DE "
       "AIRE EXTERIOR ENTRE ELLOS: SI ES UNA PLANTA PARTIDA, DIBUJE EL ESPACIO CON SU NOMBRE EN CADA PLANO "
       "QUE "
       "CRUZA SU ALTURA",
       "EL ESPACIO \"A0\" DE LA PLANTA 2 (COTA 0.000) MIDE 1.750 m DE ALTO, HASTA EL PLANO SIGUIENTE (COTA "
       "1.750) Y SU TECHO QUEDA AL EXTERIOR BAJO EL ESPACIO \"A1\" DE LA PLANTA 4 (COTA 3.500)",
       "EL ESPACIO \"B1\" DE LA PLANTA 3 (COTA 1.750) MIDE 1.750 m DE ALTO, HASTA EL PLANO SIGUIENTE (COTA "
       "3.500): SUS VENTANAS SE RECORTAN A ESA ALTURA",
       "  ESPACIOS DE UNA POSIBLE PLANTA PARTIDA (SU ALTURA ES LA DISTANCIA AL PLANO SIGUIENTE): 3\n"}};
}

// A storey sunk from -1.75 m to 0 under an office, its walls without windows: all six go
// against the ground by their level, listed with their areas, storey by storey.
CASO_DICHO Ladera() {
  PLANTA_DIBUJADA bajo, oficina;
  bajo.cota = -1.75;
  bajo.salas = {Rectangulo(0, 0, 10, 8, "TALLER"), Rectangulo(10, 0, 16, 8, "ALMACEN")};
  oficina.salas = {Rectangulo(0, 0, 16, 8, "OFICINA")};
  oficina.huecos = {{2, 0, 6, 0}};
  return {
      {"ladera", {bajo, oficina}, {{"AC1015"}}, {3, 1, 0, 0, {"TALLER", "ALMACEN", "OFICINA"}}},
      {"AVISO: PLANTA 1 (COTA -1.750): 6 MUROS SIN VENTANAS SE ESCRIBEN CONTRA EL TERRENO POR SU COTA (DE "
       "-1.750 m A 0.000 m), 84.00 m2: LA REGLA SOLO CONOCE LAS COTAS, NO EL TERRENO; UN MURO AL AIRE SE "
       "PASA A "
       "Muro_Exterior EN VORLANT\n  ESPACIO \"TALLER\": ",
       " (17.50 m2), ",
       " (14.00 m2)\n  ESPACIO \"ALMACEN\": ", "ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: NINGUNA\n",
       "\nMUROS CONTRA EL TERRENO POR SU COTA, NO POR EL TERRENO (SE PUEDEN PASAR A EXTERIOR EN VORLANT) "
       "(NADA SE DEJA FUERA NI SE CAMBIA): 6\n"}};
}

// A room at level 0 under three rooms that overhang it, two of them notched 0.6 x 0.8 m at
// the corridor: the roof left is two pieces apart, each a slab of its own (the harness
// checks every slab of every output is a simple polygon).
CASO_DICHO MuescasJuntoAlPasillo() {
  PLANTA_DIBUJADA baja, alta;
  baja.salas = {Rectangulo(20, 12, 30, 20, "SALON")};
  baja.huecos = {{22, 12, 24, 12}};
  alta.cota = 3;
  alta.salas = {
      Rectangulo(18, 11, 32, 18.2, "PASILLO"),
      {{{18, 18.2}, {22, 18.2}, {22, 19}, {22.6, 19}, {22.6, 18.2}, {26, 18.2}, {26, 22}, {18, 22}}, "HAB1"},
      {{{26, 19}, {26.6, 19}, {26.6, 18.2}, {32, 18.2}, {32, 22}, {26, 22}}, "HAB2"}};
  return {{"muescas_junto_al_pasillo",
           {baja, alta},
           {{"AC1015"}},
           {4, 1, 0, 0, {"SALON", "PASILLO", "HAB1", "HAB2"}}},
          {}};
}

// A bathroom whose wall stands 0.2 m past the lobby edge below it: the floor piece over
// nothing is 0.2 m wide, named as the full geometry will refuse it.
CASO_DICHO BanoSobreVestibulo() {
  const PLANTA_DIBUJADA baja = Planta(0, {Rectangulo(20, 0, 28, 10, "VESTIBULO")}, {{22, 0, 26, 0}});
  const PLANTA_DIBUJADA alta = Planta(3, {Rectangulo(20, 0, 28.2, 10, "BANO")}, {{22, 0, 26, 0}});
  return {
      {"bano_sobre_vestibulo", {baja, alta}, {{"AC1015"}}, {2, 2, 0, 0, {"VESTIBULO", "BANO"}}},
      {"DEL ESPACIO \"BANO\", DONDE SE ENCUENTRAN LA PLANTA 1 (COTA 0.000) Y LA PLANTA 2 (COTA 3.000), TIENE "
       "LOS VERTICES (28.000, ",
       " A 0.200 m, A MENOS DE 0.3 m: NO PASA A HULC CON LA GEOMETRIA COMPLETA",
       "  FORJADOS ENTRE PLANTAS CON VERTICES A MENOS DE 0.3 m (NO PASAN A HULC CON LA GEOMETRIA COMPLETA): "
       "1\n"}};
}

INSTANTIATE_TEST_SUITE_P(Casos, PlantasQueSeEncuentran,
                         ::testing::Values(PlantaPartidaPorAlas(), Ladera(), MuescasJuntoAlPasillo(),
                                           BanoSobreVestibulo()),
                         [](const ::testing::TestParamInfo<CASO_DICHO>& i) {
                           return std::string(i.param.caso.nombre);
                         });

// The case's plans written in the folder, "p<i>.dxf"; those written, in storey order.
std::vector<std::string> EscribePlanos(const CASO& c, const CarpetaDePrueba& carpeta) {
  std::vector<std::string> planos;
  for (size_t i = 0; i < c.plantas.size(); ++i) {
    const std::string plano = "p" + std::to_string(i) + ".dxf";
    if (!EscribePlano(c.plantas[i], c.formatos[i % c.formatos.size()], carpeta / plano)) break;
    planos.push_back(plano);
  }
  return planos;
}

// The same two wings drawn as the guide says: each room on every plan its height crosses,
// under one name. Built right, and nothing is said of a split level.
TEST(PlantasQueSeEncuentran, PlantaPartidaBienDibujadaNoSeNombra) {
  std::vector<PLANTA_DIBUJADA> p(4);
  for (size_t i = 0; i < 4; ++i) p[i].cota = -1.75 + 1.75 * static_cast<double>(i);
  p[0].salas = {Rectangulo(20, 0, 30, 10, "AULA B")};
  p[1].salas = {Rectangulo(0, 0, 20, 10, "AULA A"), Rectangulo(20, 0, 30, 10, "AULA B")};
  p[2].salas = {Rectangulo(0, 0, 20, 10, "AULA A"), Rectangulo(20, 0, 30, 10, "AULA D")};
  p[3].salas = {Rectangulo(0, 0, 20, 10, "AULA C"), Rectangulo(20, 0, 30, 10, "AULA D")};
  p[1].huecos = {{2, 0, 6, 0}};
  p[2].huecos = {{22, 0, 26, 0}};
  CASO c{"planta_partida_bien_dibujada", p, {{"AC1015"}}, {}, 1.75};
  // AULA B stands in the ground below and beside AULA A above; AULA A's side meets AULA B
  // below and AULA D above: each stays a space per storey in the LIDER and CE3 texts.
  c.esperado.piezasAltasSueltasCte = 2;
  CarpetaDePrueba carpeta;
  const std::vector<std::string> planos = EscribePlanos(c, carpeta);
  ASSERT_EQ(planos.size(), p.size());
  std::string dicho;
  EjecutaYComprueba(carpeta, Geometria(c), c.alturaUltima, false, c.esperado, planos, true, &dicho);
  EXPECT_EQ(dicho.find("PLANTA PARTIDA"), std::string::npos) << dicho;
  EXPECT_NE(
      dicho.find("AVISO: 2 ESPACIOS DE DOBLE ALTURA NO CABEN EN UN SOLO ESPACIO DE LOS TEXTOS LIDER Y CE3"),
      std::string::npos)
      << dicho;
}

// A wall the level rule set against the ground, set back to exterior as Vorlant's grid
// does (its "subtipo"): saved, read again and exported, it is an exterior wall in the
// project, the unified tool's file and every composed IDF.
TEST(PlantasQueSeEncuentran, MuroDevueltoAExteriorEnCadaSalida) {
  const CASO_DICHO caso = Ladera();
  CarpetaDePrueba carpeta;
  const std::vector<std::string> planos = EscribePlanos(caso.caso, carpeta);
  ASSERT_EQ(planos.size(), caso.caso.plantas.size());
  EjecutaYComprueba(carpeta, Geometria(caso.caso), caso.caso.alturaUltima, false, caso.caso.esperado, planos);
  XML_PROYECTO leido;
  ASSERT_TRUE(XML2OBJ(carpeta / "Edificio.xml", &leido, true).leer());
  XML_CERRAMIENTO* muro = nullptr;
  int enterrados = 0;
  for (XML_BASE* o : leido.objetos)
    if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(o); c && c->subtipo == "Muro_Terreno") {
      ++enterrados;
      if (!muro) muro = c;
    }
  ASSERT_EQ(enterrados, 6);
  XML_VBLE* subtipo = muro->buscar_variable("subtipo", 0);
  ASSERT_TRUE(subtipo && (subtipo->flags & VBLE_EDITABLE));
  subtipo->asignar_texto("Muro_Exterior");
  muro->actualizar();
  const std::string nombre = muro->name;
  ASSERT_TRUE(OBJ2XML(carpeta / "Editado.xml", &leido).escribir());

  XML_PROYECTO p;
  ASSERT_TRUE(XML2OBJ(carpeta / "Editado.xml", &p, true).leer());
  int exteriores = 0;
  enterrados = 0;
  for (XML_BASE* o : p.objetos)
    if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(o)) {
      enterrados += c->subtipo == "Muro_Terreno";
      exteriores += c->subtipo == "Muro_Exterior" && c->name == nombre;
    }
  EXPECT_EQ(enterrados, 5);
  EXPECT_EQ(exteriores, 1);

  p.plantilla_acs_acumulador = SOURCE_DIR "/data/database/plantilla_sist_acs_acumulador.xml";
  p.plantilla_acs_calentador = SOURCE_DIR "/data/database/plantilla_sist_acs_calentador.xml";
  const std::string hulc = carpeta / "Editado.ctehexml";
  OBJ2CTEHEXML escritor(SOURCE_DIR "/data/database/plantilla.ctehexml", &p, hulc, true);
  ASSERT_TRUE(escritor.escribir().correcto);
  std::string bloques;
  ASSERT_TRUE(lector::TextoBloques(Lee(hulc), bloques));
  EXPECT_EQ(MurosEnterrados(bloques), 5u) << "unified tool's file";

  for (const char* version : {"7.1", "8.6", "9.0"}) {
    const std::string ruta = carpeta / (std::string("Editado_") + version + ".idf");
    CONFIG_IDF cfg;
    cfg.F_VERSION_EPLUS = version;
    ASSERT_TRUE(escribir_idf(&p, SOURCE_DIR "/data/recursos/EPLUS/PLANTILLA_" + std::string(version) + ".idf",
                             ruta, "", cfg));
    OPCIONES_IDF opciones;
    opciones.construccionesGemelas = false;
    opciones.cierre = 1e-5;
    opciones.retranqueo = 0;
    int suelo = 0, aire = 0;
    for (const SUPERFICIE_IDF& s : CompruebaIdf(ruta, {}, nullptr, opciones)) {
      if (s.tipo != "Wall" || s.ventana) continue;
      double cima = -1e30;
      for (const PUNTO3& q : s.puntos) cima = std::max(cima, q.z);
      if (cima > 1e-6) continue;
      suelo += s.contorno == "Ground";
      aire += s.contorno == "Outdoors";
    }
    EXPECT_EQ(suelo, 5) << version;
    EXPECT_EQ(aire, 1) << version;
  }
}

}  // namespace
