// Trazor from end to end on window lines as plans draw them (over one another, across
// vertices, near corners, in centimetres) and on drawings whose faults it mends or refuses:
// each run builds what it says, and says what it builds.
#include "trazor_completo.h"

#include <string>
#include <vector>

namespace {

using namespace trazor_completo;

// ---- Window lines as plans draw them ----------------------------------------------------

// A generated building and what its run must say (parts of console lines).
class LineasDeVentana : public ::testing::TestWithParam<CASO_DICHO> {};

TEST_P(LineasDeVentana, TrazorDeExtremoAExtremo) { EjecutaYCompruebaDicho(GetParam()); }

// Two identical lines on one wall, and two lines 1 mm apart on another: one window each.
CASO_DICHO VentanasSuperpuestas() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 6, 5, "A")};
  p.huecos = {{1, 0, 3, 0}, {1, 0, 3, 0}, {6, 1, 6, 3}, {6.001, 3, 6.001, 1}};
  return {{"superpuestas", {p}, {{"AC1015"}}, {1, 2, 0, 0, {"A"}}},
          {"LINE 2", "LAS DOS FORMAN UNA SOLA VENTANA DE 2.000 m",
           "LINEAS DE VENTANA SOBRE OTRA (UNA SOLA VENTANA): 2"}};
}

// A room drawn twice, each with its window on the same wall (one window), and a window
// drawn only on the copy (on the kept room's wall): both named with the copy.
CASO_DICHO SalaRepetidaConVentana() {
  PLANTA_DIBUJADA p;
  SALA copia = Rectangulo(0, 0, 6, 5);
  copia.rechazada = true;
  p.salas = {Rectangulo(0, 0, 6, 5, "A"), copia};
  p.huecos = {{1, 0, 3, 0}, {1, 0, 3, 0}, {4, 5, 2, 5}};
  return {{"sala_repetida_con_ventana", {p}, {{"AC1015"}}, {1, 2, 1, 0, {"A"}}},
          {"QUE NO CREA ESPACIO: NO CREA VENTANA PROPIA",
           "QUE NO CREA ESPACIO: SU VENTANA VA AL MURO DEL ESPACIO \"A\""}};
}

// A window line across a collinear vertex of its room, one across the T point where two
// rooms meet the façade, and one 6 cm past a corner (cut, named).
CASO_DICHO VentanasSobreVertices() {
  PLANTA_DIBUJADA p;
  p.salas = {{{{0, 0}, {4, 0}, {10, 0}, {10, 8}, {0, 8}}, "A"},
             Rectangulo(10, 0, 16, 4, "B"),
             Rectangulo(10, 4, 16, 8, "C")};
  p.huecos = {{2, 0, 6, 0}, {16, 3, 16, 5}, {14.5, 0, 16.06, 0}};
  return {{"sobre_vertices", {p}, {{"AC1018"}}, {3, 5, 0, 0, {"A", "B", "C"}}},
          {"SE RECORTA DE 1.560 m A 1.500 m"}};
}

// Window ends 5 to 9 cm from a corner, and a 0.2 m window on a 0.3 m wall: built as drawn.
CASO_DICHO ExtremosCercaDeEsquinas() {
  PLANTA_DIBUJADA p;
  p.salas = {{{{0, 0}, {4, 0}, {4, 2}, {4.3, 2}, {4.3, 3}, {0, 3}}, "A"}};
  p.huecos = {{0.05, 0, 3.95, 0}, {0, 0.09, 0, 2.93}, {4.05, 2, 4.25, 2}, {4.3, 2.08, 4.3, 2.94}};
  return {{"extremos_cerca_de_esquinas", {p}, {{"AC1015"}}, {1, 4, 0, 0, {"A"}}}, {}};
}

// A 6 x 5 m room drawn in centimetres under a centimetres header: said.
CASO_DICHO PlanoEnCentimetros() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 600, 500, "A")};
  p.huecos = {{100, 0, 300, 0}};
  FORMATO_PLANO f{"AC1015"};
  f.unidades = 5;
  return {{"centimetros", {p}, {f}, {1, 1, 0, 0, {"A"}}},
          {"DECLARA CENTIMETROS EN SU CABECERA ($INSUNITS 5)", "(30.00 m2 EN METROS)"}};
}

INSTANTIATE_TEST_SUITE_P(Casos, LineasDeVentana,
                         ::testing::Values(VentanasSuperpuestas(), SalaRepetidaConVentana(),
                                           VentanasSobreVertices(), ExtremosCercaDeEsquinas(),
                                           PlanoEnCentimetros()),
                         [](const ::testing::TestParamInfo<CASO_DICHO>& i) {
                           return std::string(i.param.caso.nombre);
                         });

// ---- What Trazor says is what it builds -------------------------------------------------

class DichoYConstruido : public ::testing::TestWithParam<CASO_DICHO> {};

TEST_P(DichoYConstruido, TrazorDeExtremoAExtremo) { EjecutaYCompruebaDicho(GetParam()); }

// A room whose outline runs 3 cm back along its own edge (a spike of a real plan): built
// without the spike, and said so with its area before and after.
CASO_DICHO PuntaDeTresCentimetros() {
  PLANTA_DIBUJADA p;
  p.salas = {{{{0, 6}, {0, 1}, {0, 1.03}, {2, 0}, {10, 0}, {10, 6}}, "Sala"}};
  p.huecos = {{3, 0, 5, 0}};
  return {{"punta_de_3_cm", {p}, {{"AC1015"}}, {1, 1, 0, 0, {"Sala"}}},
          {"SE QUITAN ESOS VERTICES (DE 6 QUEDAN 5) Y SU AREA PASA DE 58.97 m2 A 58.97 m2",
           "ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: 1\n"
           "  CONTORNOS QUE SE CORTABAN O TOCABAN ENTRE VERTICES A MENOS DE 0.1 m (REPARADOS): 1\n"}};
}

// Windows taller than their walls: the control file's 2.5 m from 0.9 m on a 3 m storey,
// 3 m from 1 m on a top storey of 2.6 m (both cut at the wall's top), and a sill of 2.7 m
// there (left out).
CASO_DICHO VentanasMasAltasQueSuMuro() {
  PLANTA_DIBUJADA baja, atico;
  baja.salas = {Rectangulo(0, 0, 8, 5, "Baja")};
  baja.huecos = {{1, 0, 3, 0}};
  atico.cota = 3;
  atico.salas = {Rectangulo(0, 0, 8, 5, "Atico")};
  atico.huecos = {{1, 0, 3, 0, "V_LIDER[3.0][1.0]"}, {5, 0, 7, 0, "V_LIDER[1][2.7]"}};
  return {
      {"ventanas_mas_altas_que_su_muro",
       {baja, atico},
       {{"AC1018"}},
       {2, 2, 0, 0, {"Baja", "Atico"}},
       2.6,
       false,
       "p0.dxf",
       2.5},
      {"DE 2.500 m DE ALTO DESDE 0.900 m DEL SUELO SE SALE POR ENCIMA DE SU MURO DE 3.000 m: SE RECORTA A "
       "2.100 m DE ALTO",
       "DE 3.000 m DE ALTO DESDE 1.000 m DEL SUELO SE SALE POR ENCIMA DE SU MURO DE 2.600 m: SE RECORTA A "
       "1.600 m DE ALTO",
       "EMPIEZA A 2.700 m DEL SUELO Y SU MURO MIDE 2.600 m DE ALTO: NO SE CREA",
       "  VENTANAS MAS ALTAS QUE SU MURO (RECORTADAS): 2\n  VENTANAS POR ENCIMA DE SU MURO (NO SE CREAN): "
       "1\n"}};
}

// A 1 m2 shaft drawn before the room around it: the room is refused, for the true reason.
CASO_DICHO PatinilloAntesQueSuSala() {
  PLANTA_DIBUJADA p;
  SALA sala = Rectangulo(0, 0, 10, 10);
  sala.rechazada = true;
  p.salas = {Rectangulo(4, 4, 5, 5, "Patinillo"), sala};
  return {
      {"patinillo_antes_que_su_sala", {p}, {{"AC1015"}}, {1, 0, 1, 0, {"Patinillo"}}},
      {"SE SOLAPA 1.00 m2 (DENTRO DE ESTE CONTORNO: SIN ESA PARTE TENDRIA UN AGUJERO, Y UN ESPACIO NO PUEDE "
       "TENERLO) CON EL CONTORNO ANTERIOR"}};
}

// Flats and corridors whose partitions meet their common wall 25 cm apart: each of the two
// outlines that take the other's vertex is named, as the full export to HULC would refuse it.
CASO_DICHO TabiquesA25Centimetros() {
  PLANTA_DIBUJADA p;
  p.salas = {Rectangulo(0, 0, 6, 4, "A"), Rectangulo(6, 0, 12, 4, "B"), Rectangulo(0, 4, 6.25, 6, "P1"),
             Rectangulo(6.25, 4, 12, 6, "P2")};
  p.huecos = {{1, 0, 3, 0}};
  return {{"tabiques_a_25_cm", {p}, {{"AC1015"}}, {4, 1, 0, 0, {"A", "B", "P1", "P2"}}},
          {"EL CONTORNO DEL ESPACIO \"B\" TIENE LOS VERTICES",
           "EL CONTORNO DEL ESPACIO \"P1\" TIENE LOS VERTICES (6.000, 4.000) Y (6.250, 4.000) A 0.250 m "
           "(CONTANDO "
           "LOS QUE TOMA DE SUS VECINOS), A MENOS DE 0.3 m: NO PASA A HULC CON LA GEOMETRIA COMPLETA",
           "  CONTORNOS CON VERTICES A MENOS DE 0.3 m (NO PASAN A HULC CON LA GEOMETRIA COMPLETA): 2\n"}};
}

INSTANTIATE_TEST_SUITE_P(Casos, DichoYConstruido,
                         ::testing::Values(PuntaDeTresCentimetros(), VentanasMasAltasQueSuMuro(),
                                           PatinilloAntesQueSuSala(), TabiquesA25Centimetros()),
                         [](const ::testing::TestParamInfo<CASO_DICHO>& i) {
                           return std::string(i.param.caso.nombre);
                         });

}  // namespace
