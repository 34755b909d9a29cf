// Trazor from end to end on rooms named alike on consecutive storeys: flats and stairs
// named on every storey, a typical floor listed at several levels, a double height among
// rooms that do not repeat, and a mezzanine drawn on its own plan.
#include "trazor_completo.h"

#include <set>
#include <string>
#include <vector>

namespace {

using namespace trazor_completo;

// ---- Names repeated on consecutive storeys -----------------------------------------------

class PlantasRepetidas : public ::testing::TestWithParam<CASO_DICHO> {};

TEST_P(PlantasRepetidas, TrazorDeExtremoAExtremo) { EjecutaYCompruebaDicho(GetParam()); }

// Four storeys of two flats over a basement car park, every flat's rooms named alike on
// every storey, the stair and the lift on every storey and in the basement: every room
// keeps its floor, loads and its storey's height in every output. The storeys above the
// ground floor repeat it whole, and a stair or a lift keeps its floors: nothing to tell.
CASO_DICHO BloqueDePisos() {
  PLANTA_DIBUJADA sotano =
      Planta(-3, {Rectangulo(0, 0, 20, 16, "GARAJE"), Rectangulo(20, 0, 24, 8, "ESCALERA"),
                  Rectangulo(20, 8, 24, 16, "ASCENSOR")});
  std::vector<PLANTA_DIBUJADA> plantas = {sotano};
  std::set<std::string> nombres = {"GARAJE", "ESCALERA[[1]]", "ASCENSOR[[1]]"};
  for (int i = 0; i < 4; ++i) {
    plantas.push_back(Planta(3.0 * i,
                             {Rectangulo(0, 0, 10, 8, "SAL\xD3N A"), Rectangulo(0, 8, 10, 16, "COCINA A"),
                              Rectangulo(10, 0, 20, 8, "SAL\xD3N B"), Rectangulo(10, 8, 20, 16, "COCINA B"),
                              Rectangulo(20, 0, 24, 8, "ESCALERA"), Rectangulo(20, 8, 24, 16, "ASCENSOR")},
                             {{2, 0, 6, 0}, {12, 0, 16, 0}, {6, 16, 2, 16}}));
    const std::string k = "[[" + std::to_string(i + 1) + "]]";
    for (const char* n : {"SALON A", "COCINA A", "SALON B", "COCINA B"}) nombres.insert(n + k);
    nombres.insert("ESCALERA[[" + std::to_string(i + 2) + "]]");
    nombres.insert("ASCENSOR[[" + std::to_string(i + 2) + "]]");
  }
  CASO caso{"bloque_de_pisos", plantas, {{"AC1018"}}, {27, 12, 0, 0, nombres}};
  caso.porPlanta = {"SAL\xD3N A", "COCINA A", "SAL\xD3N B", "COCINA B", "ESCALERA", "ASCENSOR"};
  return {
      caso,
      {},
      {"SE REPITEN EN PLANTAS", "SE TOMAN COMO UN SOLO ESPACIO", "TOMADOS COMO UN ESPACIO DE DOBLE ALTURA"}};
}

// A hospital's ward floor drawn once ("planta tipo") and listed at three levels over a
// ground floor: each level is a storey of its own, every ward counted on each.
CASO_DICHO PlantaTipo() {
  const PLANTA_DIBUJADA baja =
      Planta(0, {Rectangulo(0, 0, 12, 8, "VESTIBULO"), Rectangulo(12, 0, 20, 8, "ADMISION")}, {{2, 0, 6, 0}});
  std::vector<PLANTA_DIBUJADA> plantas = {baja};
  std::set<std::string> nombres = {"VESTIBULO", "ADMISION"};
  for (int i = 1; i <= 3; ++i) {
    plantas.push_back(Planta(3.5 * i,
                             {Rectangulo(0, 0, 6, 8, "HABITACION 1"), Rectangulo(6, 0, 12, 8, "HABITACION 2"),
                              Rectangulo(12, 0, 20, 8, "CONTROL")},
                             {{1, 0, 3, 0}, {7, 0, 9, 0}}));
    for (const char* n : {"HABITACION 1", "HABITACION 2", "CONTROL"})
      nombres.insert(std::string(n) + "[[" + std::to_string(i) + "]]");
  }
  CASO caso{"planta_tipo", plantas, {{"AC1015"}}, {11, 7, 0, 0, nombres}, 3.5};
  caso.porPlanta = {"HABITACION 1", "HABITACION 2", "CONTROL"};
  caso.planos = {"baja.dxf", "tipo.dxf", "tipo.dxf", "tipo.dxf"};
  return {caso, {"ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: NINGUNA"}, {"DOBLE ALTURA"}};
}

// A two-storey living room among rooms that do not repeat, beside a stair drawn on all
// three storeys: the living room is one room of two storeys (one space, its floor counted
// once, told without counting it as a change), the stair a room per storey.
CASO_DICHO DobleAlturaEntreOtras() {
  const PLANTA_DIBUJADA baja = Planta(0,
                                      {Rectangulo(0, 0, 8, 6, "Sal\xF3n"), Rectangulo(8, 0, 12, 6, "Cocina"),
                                       Rectangulo(12, 0, 14, 6, "Escalera")},
                                      {{2, 0, 6, 0}});
  const PLANTA_DIBUJADA primera =
      Planta(3,
             {Rectangulo(0, 0, 8, 6, "Sal\xF3n"), Rectangulo(8, 0, 12, 6, "Dormitorio"),
              Rectangulo(12, 0, 14, 6, "Escalera")},
             {{3, 0, 5, 0}, {9, 0, 11, 0}});
  const PLANTA_DIBUJADA segunda =
      Planta(6, {Rectangulo(0, 0, 12, 6, "Estudio"), Rectangulo(12, 0, 14, 6, "Escalera")}, {{2, 0, 4, 0}});
  CASO caso{"doble_altura_entre_otras",
            {baja, primera, segunda},
            {{"AC1015"}},
            {8,
             4,
             0,
             0,
             {"Salon[[1]]", "Salon[[2]]", "Cocina", "Dormitorio", "Estudio", "Escalera[[1]]", "Escalera[[2]]",
              "Escalera[[3]]"}}};
  caso.porPlanta = {"Escalera"};
  return {caso,
          {"LOS ESPACIOS \"Sal\xC3\xB3n\" DE LA PLANTA 1 (COTA 0.000) Y DE LA PLANTA 2 (COTA 3.000) SE TOMAN "
           "COMO UN "
           "SOLO ESPACIO DE DOBLE ALTURA",
           "ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: NINGUNA\n"
           "PARES DE PLANTAS Y NOMBRES TOMADOS COMO UN ESPACIO DE DOBLE ALTURA (NADA SE DEJA FUERA NI SE "
           "CAMBIA): 1"},
          {"NO CABE", "SE REPITE EN PLANTAS"}};
}

// A shop whose mezzanine is drawn on its own plan 2.2 m up, the shop drawn again there as
// the guide says: a storey lower than a room could be, so the shop is one room as high as
// both (its floor counted once).
CASO_DICHO Entresuelo() {
  const PLANTA_DIBUJADA baja =
      Planta(0, {Rectangulo(0, 0, 10, 8, "Tienda"), Rectangulo(10, 0, 14, 8, "Almacen")}, {{2, 0, 8, 0}});
  const PLANTA_DIBUJADA altillo =
      Planta(2.2, {Rectangulo(0, 0, 10, 8, "Tienda"), Rectangulo(10, 0, 14, 8, "Altillo")});
  const PLANTA_DIBUJADA primera = Planta(4.4, {Rectangulo(0, 0, 14, 8, "Vivienda")}, {{2, 0, 4, 0}});
  CASO caso{"entresuelo",
            {baja, altillo, primera},
            {{"AC1015"}},
            {5, 2, 0, 0, {"Tienda[[1]]", "Tienda[[2]]", "Almacen", "Altillo", "Vivienda"}}};
  return {caso, {"SE TOMAN COMO UN SOLO ESPACIO DE DOBLE ALTURA"}, {"SE REPITEN EN PLANTAS", "NO CABE"}};
}

// Six terraced houses, each with a two-storey living room of one outline beside a kitchen
// below and a bedroom above: six double heights, each pair told on a line of its own with
// the floor that does not count, and counted six; each numbered name can be found by its
// storey.
CASO_DICHO SeisCasasConSalonDobleAltura() {
  PLANTA_DIBUJADA baja = Planta(0, {}), primera = Planta(3, {});
  std::set<std::string> nombres;
  for (int i = 0; i < 6; ++i) {
    const double x = 6.0 * i;
    const std::string casa = std::to_string(i + 1);
    baja.salas.push_back(Rectangulo(x, 0, x + 6, 4, "Salon"));
    baja.salas.push_back(Rectangulo(x, 4, x + 6, 10, "Cocina " + casa));
    primera.salas.push_back(Rectangulo(x, 0, x + 6, 4, "Salon"));
    primera.salas.push_back(Rectangulo(x, 4, x + 6, 10, "Dormitorio " + casa));
    nombres.insert({"Cocina " + casa, "Dormitorio " + casa, "Salon[[" + casa + "]]",
                    "Salon[[" + std::to_string(i + 7) + "]]"});
  }
  baja.huecos = {{2, 0, 4, 0}};
  CASO caso{"seis_casas_con_salon_doble_altura", {baja, primera}, {{"AC1015"}}, {24, -1, 0, 0, nombres}};
  return {
      caso,
      {"LOS ESPACIOS \"Salon\" DE LA PLANTA 1 (COTA 0.000) Y DE LA PLANTA 2 (COTA 3.000) SE TOMAN COMO UN "
       "SOLO ESPACIO DE DOBLE ALTURA (24.00 m2 DE SUELO DE LA PLANTA 2 NO CUENTAN)",
       "PARES DE PLANTAS Y NOMBRES TOMADOS COMO UN ESPACIO DE DOBLE ALTURA (NADA SE DEJA FUERA NI SE "
       "CAMBIA): 6\n",
       "\n  \"Salon\": [[1]] A [[6]] EN LA PLANTA 1 (COTA 0.000); [[7]] A [[12]] EN LA PLANTA 2 (COTA "
       "3.000)\n"},
      {"SE REPITEN EN PLANTAS"}};
}

// A shop with its mezzanine drawn whole 2.2 m up, and a hall that goes on through two
// full storeys of flats: the shop and the hall are one room each up to the mezzanine's
// top; the hall's pieces above stay a room per storey (a hall-like name on three
// storeys), told from the storey its room starts on, with the floor of the storeys above.
CASO_DICHO VestibuloSobreEntresuelo() {
  const PLANTA_DIBUJADA baja =
      Planta(0, {Rectangulo(0, 0, 10, 8, "Tienda"), Rectangulo(10, 0, 13, 8, "Vestibulo")}, {{2, 0, 8, 0}});
  const PLANTA_DIBUJADA altillo =
      Planta(2.2, {Rectangulo(0, 0, 10, 8, "Tienda"), Rectangulo(10, 0, 13, 8, "Vestibulo")});
  const PLANTA_DIBUJADA primera = Planta(
      5.2, {Rectangulo(0, 0, 10, 8, "Vivienda"), Rectangulo(10, 0, 13, 8, "Vestibulo")}, {{2, 0, 4, 0}});
  const PLANTA_DIBUJADA segunda =
      Planta(8.2, {Rectangulo(0, 0, 10, 8, "Dormitorios"), Rectangulo(10, 0, 13, 8, "Vestibulo")});
  CASO caso{"vestibulo_sobre_entresuelo",
            {baja, altillo, primera, segunda},
            {{"AC1015"}},
            {8,
             -1,
             0,
             0,
             {"Tienda[[1]]", "Tienda[[2]]", "Vivienda", "Dormitorios", "Vestibulo[[1]]", "Vestibulo[[2]]",
              "Vestibulo[[3]]", "Vestibulo[[4]]"}}};
  caso.porPlantaDesde = {{"Vestibulo", 1}};
  return {
      caso,
      {"LOS ESPACIOS \"Vestibulo\" DE LA PLANTA 1 (COTA 0.000) Y DE LA PLANTA 2 (COTA 2.200) SE TOMAN COMO "
       "UN SOLO ESPACIO DE DOBLE ALTURA",
       "\"Vestibulo[[2]]\", \"Vestibulo[[3]]\" Y \"Vestibulo[[4]]\" (PLANTAS 1 A 4, DE LA 1 A LA 2 UN SOLO "
       "ESPACIO, 48.00 m2 DE LAS PLANTAS 3 A 4)"},
      {" (PLANTAS 2 A 4"}};
}

INSTANTIATE_TEST_SUITE_P(Casos, PlantasRepetidas,
                         ::testing::Values(BloqueDePisos(), PlantaTipo(), DobleAlturaEntreOtras(),
                                           Entresuelo(), SeisCasasConSalonDobleAltura(),
                                           VestibuloSobreEntresuelo()),
                         [](const ::testing::TestParamInfo<CASO_DICHO>& i) {
                           return std::string(i.param.caso.nombre);
                         });

}  // namespace
