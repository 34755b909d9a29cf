// Trazor from end to end on buildings the test draws: one storey and several, overhangs,
// basements, courtyards, namesakes numbered or joined, double heights, walls meeting in T,
// windows of every kind, plans turned off the axes, outlines refused, small slab pieces,
// overlapping rooms, and names the outputs cannot hold as they stand.
#include "trazor_completo.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace trazor_completo;

class EdificioGenerado : public ::testing::TestWithParam<CASO> {};

TEST_P(EdificioGenerado, TrazorDeExtremoAExtremo) {
  const CASO& c = GetParam();
  CarpetaDePrueba carpeta;
  std::vector<std::string> planos;
  for (size_t i = 0; i < c.plantas.size(); ++i) {
    planos.push_back(i == 0 ? c.planoBajo : "p" + std::to_string(i) + ".dxf");
    ASSERT_TRUE(EscribePlano(c.plantas[i], c.formatos[i % c.formatos.size()], carpeta / planos.back()));
  }
  EjecutaYComprueba(carpeta, Geometria(c), c.alturaUltima, c.unir, c.esperado, planos);
}

// Rooms of 5 x 4 m in two rows, a window on a wall of each kind of line, one room left
// without a name, and an outline drawn over two rooms (refused).
CASO UnaPlanta() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 5, 4, "Salon"), Rectangulo(5, 0, 10, 4, "Cocina"),
             Rectangulo(0, 4, 5, 8, "Dormitorio"), Rectangulo(5, 4, 10, 8)};
  SALA solape = Rectangulo(3, 0, 6, 2);
  solape.rechazada = true;
  p.salas.push_back(solape);
  p.huecos = {{1, 0, 3, 0}, {0, 5, 0, 7}, {9, 8, 6, 8}, {10, 1, 10, 3, "V_LIDER[1.5][0.8]"}};
  return {"una_planta", {p}, {{"AC1015"}}, {4, 4, 1, 0, {"Salon", "Cocina", "Dormitorio", "P1_E4"}}};
}

// Three storeys of different heights: the first overhangs the ground floor to the west and
// north, the top storey is smaller; drawn clockwise, as ASCII and binary drawings.
CASO VoladizosYAticoMenor() {
  PLANTA_DIBUJADA baja, primera, atico;
  baja.salas = {Rectangulo(0, 0, 6, 5, "A"), Rectangulo(6, 0, 12, 5, "B")};
  baja.huecos = {{1, 0, 4, 0}};
  primera.cota = 3;
  primera.salas = {Rectangulo(-2, 0, 6, 5, "C"), Rectangulo(6, 0, 12, 7, "D")};
  primera.huecos = {{-2, 1, -2, 3}, {7, 7, 9, 7}};
  atico.cota = 6.5;
  atico.salas = {Rectangulo(2, 1, 8, 4, "E")};
  atico.huecos = {{3, 1, 5, 1}};
  return {"voladizos_y_atico_menor",
          {baja, primera, atico},
          {{"AC1018", false, true}, {"AC1018", true, true}},
          {5, 4, 0, 0, {"A", "B", "C", "D", "E"}},
          2.8};
}

// A basement below level 0 under two storeys.
CASO Sotano() {
  PLANTA_DIBUJADA sotano, baja, primera;
  sotano.cota = -3;
  sotano.salas = {Rectangulo(0, 0, 10, 8, "Garaje")};
  sotano.huecos = {{2, 0, 4, 0}};
  baja.salas = {Rectangulo(0, 0, 5, 8, "G1"), Rectangulo(5, 0, 10, 8, "G2")};
  baja.huecos = {{1, 0, 3, 0}, {8, 8, 6, 8}};
  primera.cota = 3;
  primera.salas = {Rectangulo(0, 0, 10, 8, "F")};
  primera.huecos = {{0, 2, 0, 4}};
  return {"sotano", {sotano, baja, primera}, {{"AC1024", true}}, {4, 4, 0, 0, {"Garaje", "G1", "G2", "F"}}};
}

// Eight rooms around a courtyard, windows on the courtyard; above them one U-shaped room
// open to the courtyard on the north.
CASO Patio() {
  PLANTA_DIBUJADA baja, primera;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (i != 1 || j != 1)
        baja.salas.push_back(Rectangulo(4 * i, 4 * j, 4 * i + 4, 4 * j + 4, "R" + std::to_string(3 * j + i)));
  baja.huecos = {{5, 4, 7, 4}, {8, 5, 8, 7}, {7, 8, 5, 8}, {4, 7, 4, 5}};
  primera.cota = 3;
  SALA u{{{0, 0}, {12, 0}, {12, 12}, {8, 12}, {8, 4}, {4, 4}, {4, 12}, {0, 12}}, "U", 2, 2};
  primera.salas = {u};
  primera.huecos = {{8, 6, 8, 10}};
  std::set<std::string> nombres = {"U"};
  for (int k : {0, 1, 2, 3, 5, 6, 7, 8}) nombres.insert("R" + std::to_string(k));
  return {"patio", {baja, primera}, {{"AC1027"}}, {9, 5, 0, 0, nombres}};
}

// Rooms of one name side by side and one above the other, numbered or joined; the name
// carries an accent (a UTF-8 text in the newer drawings).
CASO Homonimos(bool unir) {
  PLANTA_DIBUJADA baja, primera;
  baja.salas = {Rectangulo(0, 0, 5, 5, "Sal\xF3n"), Rectangulo(5, 0, 10, 5, "Sal\xF3n"),
                Rectangulo(10, 0, 15, 5, "Cocina")};
  baja.huecos = {{1, 0, 3, 0}, {6, 0, 8, 0}};
  primera.cota = 3;
  primera.salas = {Rectangulo(0, 0, 5, 5, "Sal\xF3n")};
  if (unir)
    return {"homonimos_unidos", {baja, primera}, {{"AC1021"}}, {2, 2, 0, 0, {"Salon", "Cocina"}}, 3.0, true};
  // The upper room stands over one of the two below, its side against the other: it
  // stays a space per storey in the LIDER and CE3 texts.
  CASO r{"homonimos_numerados",
         {baja, primera},
         {{"AC1032", true}},
         {4, 2, 0, 0, {"Salon[[1]]", "Salon[[2]]", "Salon[[3]]", "Cocina"}}};
  r.esperado.piezasAltasSueltasCte = 1;
  return r;
}

// One 10 x 10 m room of one name on two plans, a window on each, taken as one double
// height: joined into one space of two outlines, or two spaces one over the other.
CASO DobleAltura(bool unir) {
  const PLANTA_DIBUJADA baja = Planta(0, {Rectangulo(0, 0, 10, 10, "Sala")}, {{2, 0, 4, 0}});
  const PLANTA_DIBUJADA primera = Planta(3, {Rectangulo(0, 0, 10, 10, "Sala")}, {{6, 0, 8, 0}});
  if (unir) return {"doble_altura_unida", {baja, primera}, {{"AC1021"}}, {1, 2, 0, 0, {"Sala"}}, 3.0, true};
  return {"doble_altura", {baja, primera}, {{"AC1021"}}, {2, 2, 0, 0, {"Sala[[1]]", "Sala[[2]]"}}};
}

// Walls that end in the middle of another room's wall: a window on the shared stretch is
// dropped, one across the joint is split between the two walls and dropped with both.
CASO UnionesEnT() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 10, 4, "A"), Rectangulo(0, 4, 4, 8, "B"), Rectangulo(4, 4, 10, 8, "C"),
             Rectangulo(10, 0, 14, 8, "D")};
  p.huecos = {{6, 4, 8, 4}, {3, 4, 5, 4}, {14, 2, 14, 6}};
  return {"uniones_en_t", {p}, {{"AC1014"}}, {4, 1, 0, 0, {"A", "B", "C", "D"}}};
}

// A window of every kind: on a slanting wall (exactly on it, and 5 cm off), 5 cm off a
// straight wall, drawn backwards, on an interior wall (dropped), on no wall and longer
// than its wall (both set apart), and with height and sill in the layer's name.
CASO Ventanas() {
  PLANTA_DIBUJADA p;
  p.salas = {{{{0, 0}, {8, 0}, {10, 6}, {0, 6}}, "Diagonal"}, Rectangulo(0, 6, 10, 10, "Norte")};
  p.huecos = {{8.2, 0.6, 8.8, 2.4},
              {9.15, 3.3, 9.85, 5.4},
              {1, 0.05, 3, 0.05},
              {0, 5, 0, 1},
              {2, 6, 4, 6},
              {3, 3, 5, 3},
              {-1, 10, 11, 10},
              {2, 10, 4, 10, "V_LIDER[0][0.8]"},
              {10, 7, 10, 9, "V_LIDER[1.2][-1]"}};
  return {"ventanas", {p}, {{"AC1018", true, true}}, {2, 6, 0, 2, {"Diagonal", "Norte"}}};
}

// Rooms a few centimetres apart with a window drawn on each of their facing edges: each
// window goes to the wall it is drawn on. The plan's name holds a comma.
CASO VentanasEnfrentadas() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 5, 4, "A"), Rectangulo(5.05, 0, 10, 4, "B"), Rectangulo(10.02, 0, 15, 4, "C")};
  p.huecos = {{5, 1, 5, 3}, {5.05, 1, 5.05, 3}, {10, 3.5, 10, 0.5}, {10.02, 0.5, 10.02, 3.5}};
  CASO c{"ventanas_enfrentadas", {p}, {{"AC1018"}}, {3, 4, 0, 0, {"A", "B", "C"}}};
  c.planoBajo = "Planta, baja.dxf";
  return c;
}

// A ground storey at level 0 half over a basement: the rest of its floor is on the ground.
CASO BajaSobreMedioSotano() {
  PLANTA_DIBUJADA sotano, baja;
  sotano.cota = -3;
  sotano.salas = {Rectangulo(0, 0, 5, 8, "Sotano")};
  baja.salas = {Rectangulo(0, 0, 5, 8, "Estar"), Rectangulo(5, 0, 12, 8, "Taller")};
  baja.huecos = {{1, 0, 3, 0}, {12, 2, 12, 5}};
  return {
      "baja_sobre_medio_sotano", {sotano, baja}, {{"AC1015"}}, {3, 2, 0, 0, {"Sotano", "Estar", "Taller"}}};
}

// Outlines that touch themselves, refused: a spike out and back along one line, and a
// courtyard drawn as one outline with a slit to it.
CASO PuntaYRanura() {
  PLANTA_DIBUJADA p;
  SALA punta{{{0, 0}, {5, 0}, {5, 2}, {7, 2}, {5, 2}, {5, 4}, {0, 4}}, "Punta"};
  punta.rechazada = true;
  SALA ranura{{{20, 0},
               {26, 0},
               {26, 4},
               {24, 4},
               {24, 8},
               {28, 8},
               {28, 4},
               {26, 4},
               {26, 0},
               {32, 0},
               {32, 12},
               {20, 12}},
              "Ranura"};
  ranura.rechazada = true;
  p.salas = {punta, ranura, Rectangulo(0, 10, 5, 14, "Sana")};
  p.huecos = {{1, 10, 3, 10}};
  return {"punta_y_ranura", {p}, {{"AC1015"}}, {1, 1, 2, 0, {"Sana"}}};
}

// Slab pieces under 1 m², each part of its space's envelope: an upper room 12 cm past the
// partition below, an upper outline leaving a triangle of 0.5 m² over nothing, and a
// storey set back by 8 cm.
CASO PiezasPequenas(const char* nombre) {
  PLANTA_DIBUJADA baja, primera;
  primera.cota = 3;
  const std::string caso = nombre;
  if (caso == "voladizo_12_cm") {
    baja.salas = {Rectangulo(0, 0, 10, 8, "A"), Rectangulo(10, 0, 20, 8, "B")};
    primera.salas = {Rectangulo(0, 0, 10.12, 8, "C")};
    primera.huecos = {{2, 0, 4, 0}};
  } else if (caso == "triangulo_de_medio_m2") {
    baja.salas = {Rectangulo(0, 0, 10, 10, "A")};
    primera.salas = {{{{0, 0}, {11, 0}, {10, 1}, {10, 10}, {0, 10}}, "C"}};
  } else {
    baja.salas = {Rectangulo(0, 0, 10, 10, "A")};
    primera.salas = {Rectangulo(0.08, 0, 10, 10, "C")};
  }
  baja.huecos.push_back({1, 0, 3, 0});
  std::set<std::string> nombres{"C"};
  for (const SALA& s : baja.salas) nombres.insert(s.nombre);
  return {nombre, {baja, primera}, {{"AC1015"}}, {static_cast<int>(nombres.size()), -1, 0, 0, nombres}};
}

// Rooms of one storey overlapping by 1 m² (a wall drawn 20 cm into the room beside it):
// the later one loses the overlap, named; on one storey and on two stacked.
CASO SolapeDeUnMetro(int plantas) {
  std::vector<PLANTA_DIBUJADA> p(static_cast<size_t>(plantas));
  std::set<std::string> nombres;
  for (int i = 0; i < plantas; ++i) {
    const std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
    p[static_cast<size_t>(i)].cota = 3.0 * i;
    p[static_cast<size_t>(i)].salas = {Rectangulo(0, 0, 5, 5, a), Rectangulo(4.8, 0, 10, 5, b)};
    p[static_cast<size_t>(i)].huecos = {{1, 0, 3, 0}, {7, 0, 9, 0}};
    nombres.insert(a), nombres.insert(b);
  }
  ESPERADO e{2 * plantas, 2 * plantas, 0, 0, nombres, plantas};
  return {plantas == 1 ? "solape_de_1_m2" : "solape_de_1_m2_en_dos_plantas", p, {{"AC1018"}}, e};
}

// Rooms named as the block files cannot hold between double quotes (a double quote, a
// line break that would end the block and forge another, control characters) and as XML
// cannot hold at all: every file keeps one block for each room, every reference defined;
// the names each file changes are told, old and new, and counted; the run ends 0.
CASO NombresHostiles() {
  PLANTA_DIBUJADA baja, primera;
  baja.salas = {Rectangulo(0, 0, 5, 4, "SALA \"A\""), Rectangulo(5, 0, 10, 4, "B\n..\n\"EVIL\" = SPACE"),
                Rectangulo(0, 4, 5, 8, "C;Zone,EVIL;!x"), Rectangulo(5, 4, 10, 8, "D\" = FLOOR")};
  baja.huecos = {{1, 0, 3, 0}, {6, 0, 8, 0}};
  primera.cota = 3;
  primera.salas = {Rectangulo(0, 0, 5, 8, "E\x01\x0b\x1f"), Rectangulo(5, 0, 10, 8, "SALA 'A'")};
  primera.huecos = {{1, 0, 3, 0}};
  ESPERADO e{6,
             3,
             0,
             0,
             {"SALA \"A\"", "B\n..\n\"EVIL\" = SPACE", "C;Zone,EVIL;!x", "D\" = FLOOR", "E___", "SALA 'A'"}};
  e.localesRenombradosHulc = 3;
  e.nombresHulc = {{"SALA \"A\"", "SALA 'A'[[1]]"},  // a namesake of the room kept as it is
                   {"B\n..\n\"EVIL\" = SPACE", "B_.._'EVIL' = SPACE"},
                   {"D\" = FLOOR", "D' = FLOOR"}};
  // The LIDER text's names are told where the run has a LIDER template of its own
  // (Trazor.NombresQueLasComillasNoGuardanSeCambianYSeDicen); here it is the samples'.
  e.dichos = {
      "EL NOMBRE DEL ESPACIO \"E\\U+0001\\U+000B\\U+001F\" TIENE CARACTERES DE CONTROL QUE EL XML NO "
      "ADMITE: SE ESCRIBE \"E___\"",
      "  ESPACIOS CON OTRO NOMBRE EN EL PROYECTO: 1"};
  return {"nombres_hostiles", {baja, primera}, {{"AC1018"}}, e};
}

// Rooms named as architects code them ("A1", "B2", "C1", "101"), which are also the
// handles walls and slabs take as their ids: every id of the project names one element,
// and every pair of walls and slabs keeps its twin in every output.
CASO NombresComoIdentificadores() {
  PLANTA_DIBUJADA baja, primera;
  baja.salas = {Rectangulo(0, 0, 6, 7, "A1"), Rectangulo(6, 0, 12, 7, "B2")};
  baja.huecos = {{1, 0, 3, 0}};
  primera.cota = 3;
  primera.salas = {Rectangulo(0, 0, 6, 7, "C1"), Rectangulo(6, 0, 12, 7, "101")};
  std::vector<PLANTA_DIBUJADA> plantas = {baja, primera};
  std::set<std::string> nombres = {"A1", "B2", "C1", "101"};
  // Storeys enough for the walls' handles to reach 0x101.
  for (int i = 2; i < 16; ++i) {
    PLANTA_DIBUJADA p;
    p.cota = 3.0 * i;
    for (const char* lado : {"_1", "_2"}) nombres.insert("N" + std::to_string(i) + lado);
    p.salas = {Rectangulo(0, 0, 6, 7, "N" + std::to_string(i) + "_1"),
               Rectangulo(6, 0, 12, 7, "N" + std::to_string(i) + "_2")};
    plantas.push_back(p);
  }
  ESPERADO e{32, 1, 0, 0, nombres};
  e.nombresDeMuros = {"A1", "B2", "C1", "101"};
  return {"nombres_como_identificadores", plantas, {{"AC1015"}}, e};
}

INSTANTIATE_TEST_SUITE_P(Nombres, EdificioGenerado,
                         ::testing::Values(NombresHostiles(), NombresComoIdentificadores()),
                         [](const ::testing::TestParamInfo<CASO>& i) { return std::string(i.param.nombre); });

INSTANTIATE_TEST_SUITE_P(PiezasYSolapes, EdificioGenerado,
                         ::testing::Values(PiezasPequenas("voladizo_12_cm"),
                                           PiezasPequenas("triangulo_de_medio_m2"),
                                           PiezasPequenas("retranqueo_de_8_cm"), SolapeDeUnMetro(1),
                                           SolapeDeUnMetro(2)),
                         [](const ::testing::TestParamInfo<CASO>& i) { return std::string(i.param.nombre); });

INSTANTIATE_TEST_SUITE_P(Casos, EdificioGenerado,
                         ::testing::Values(UnaPlanta(), VoladizosYAticoMenor(), Sotano(), Patio(),
                                           Homonimos(false), Homonimos(true), DobleAltura(false),
                                           DobleAltura(true), UnionesEnT(), Ventanas(),
                                           Girado(30, "girado_30"), Girado(0.05, "girado_0_05"),
                                           Girado(0.2, "girado_0_2"), Girado(0.5, "girado_0_5"),
                                           Girado(1, "girado_1"), VentanasEnfrentadas(),
                                           BajaSobreMedioSotano(), PuntaYRanura()),
                         [](const ::testing::TestParamInfo<CASO>& i) { return std::string(i.param.nombre); });

}  // namespace
