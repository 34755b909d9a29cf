// The double heights' rule on storeys described by the test: which rooms of one name on
// consecutive storeys are one room, which a room per storey, and which of those are told.
// The outputs that follow it are checked end to end in the plan processor's tests.
#include "os/regla_dobles_alturas.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using plataforma::CASO_REPETIDO;

// Storeys of the heights given, each with its rooms' names; every name of a storey that
// the storey below also holds makes a pair with 10 m2 of floor.
struct EDIFICIO {
  std::vector<double> alturas;
  std::vector<std::vector<std::string>> nombres;
};

// Each pair as "name@upper storey" with its case, and the names told.
struct DECIDIDO {
  std::map<std::string, CASO_REPETIDO> casos;
  std::vector<std::string> dichos;
};

DECIDIDO Decide(const EDIFICIO& e) {
  std::vector<plataforma::PIEZA_REPETIDA> piezas;
  std::vector<std::map<std::string, size_t>> enPlanta(e.nombres.size());
  for (size_t i = 0; i < e.nombres.size(); ++i)
    for (const std::string& n : e.nombres[i]) {
      enPlanta[i][n] = piezas.size();
      piezas.push_back({i, n});
    }
  std::vector<plataforma::PAR_REPETIDO> pares;
  std::vector<std::string> claves;
  for (size_t i = 1; i < e.nombres.size(); ++i)
    for (const std::string& n : e.nombres[i])
      if (const auto abajo = enPlanta[i - 1].find(n); abajo != enPlanta[i - 1].end()) {
        pares.push_back({abajo->second, enPlanta[i][n], 10.0});
        claves.push_back(n + "@" + std::to_string(i));
      }
  const plataforma::DECISION_REPETIDAS d = plataforma::DecideRepetidas(e.alturas, piezas, pares);
  DECIDIDO r;
  for (size_t k = 0; k < pares.size(); ++k) r.casos[claves[k]] = d.casos[k];
  for (const plataforma::REPETIDO_DICHO& x : d.dichos)
    r.dichos.push_back(x.nombre + " " + std::to_string(x.desde) + "-" + std::to_string(x.hasta) + " " +
                       std::to_string(static_cast<int>(x.suelo)));
  return r;
}

TEST(ReglaDoblesAlturas, EachCaseOfTheRule) {
  const CASO_REPETIDO BAJA = CASO_REPETIDO::SALA_BAJA, DOBLE = CASO_REPETIDO::DOBLE_ALTURA,
                      PLANTA = CASO_REPETIDO::PLANTA_REPETIDA, NOMBRE = CASO_REPETIDO::NOMBRE_REPETIDO;
  struct CASO {
    const char* nombre;
    EDIFICIO edificio;
    std::map<std::string, CASO_REPETIDO> casos;
    std::vector<std::string> dichos;
  };
  const std::vector<std::string> piso = {"SALON A", "COCINA A", "SALON B"};
  const CASO casos[] = {
      // Flats named per flat over a ground floor of other rooms, the stair on every storey.
      {"pisos",
       {{3, 3, 3, 3},
        {{"PORTAL", "ESCALERA"},
         {"SALON A", "COCINA A", "ESCALERA"},
         {"SALON A", "COCINA A", "ESCALERA"},
         {"SALON A", "COCINA A", "ESCALERA"}}},
       {{"ESCALERA@1", NOMBRE},
        {"SALON A@2", PLANTA},
        {"COCINA A@2", PLANTA},
        {"ESCALERA@2", PLANTA},
        {"SALON A@3", PLANTA},
        {"COCINA A@3", PLANTA},
        {"ESCALERA@3", PLANTA}},
       {"ESCALERA 0-1 10"}},
      // A typical floor listed at two levels: two storeys alike.
      {"planta_tipo",
       {{3, 3, 3}, {{"HALL"}, piso, piso}},
       {{"SALON A@2", PLANTA}, {"COCINA A@2", PLANTA}, {"SALON B@2", PLANTA}},
       {}},
      // A double-height hall and a bathroom on each of two storeys among rooms that do
      // not repeat: both are rooms of two storeys (name the bathrooms apart).
      {"dos_plantas",
       {{3, 3}, {{"HALL", "BANO", "COCINA"}, {"HALL", "BANO", "DORMITORIO"}}},
       {{"HALL@1", DOBLE}, {"BANO@1", DOBLE}},
       {}},
      // A lone room on the upper plan is no storey of its own.
      {"piscina", {{4, 4}, {{"PISCINA", "VESTUARIO"}, {"PISCINA"}}}, {{"PISCINA@1", DOBLE}}, {}},
      // A room through three full storeys stays a room per storey.
      {"atrio",
       {{3, 3, 3}, {{"ATRIO", "A"}, {"ATRIO", "B"}, {"ATRIO", "C"}}},
       {{"ATRIO@1", NOMBRE}, {"ATRIO@2", NOMBRE}},
       {"ATRIO 0-2 20"}},
      // A 4.4 m ground floor drawn again at its mezzanine, 2.2 m up, over every storey's
      // toilet: the shop and the toilet are one room up to 4.4, and the toilet, on three
      // full storeys, a room per storey above.
      {"entreplanta",
       {{2.2, 2.2, 3.6, 3.6},
        {{"TIENDA", "ASEO"}, {"TIENDA", "ASEO", "ALTILLO"}, {"OFICINA 1", "ASEO"}, {"OFICINA 2", "ASEO"}}},
       {{"TIENDA@1", BAJA}, {"ASEO@1", BAJA}, {"ASEO@2", NOMBRE}, {"ASEO@3", NOMBRE}},
       {"ASEO 1-3 20"}},
      // Wings 1.75 m apart, each room on the two plans it crosses, though every room of a
      // plan repeats the one below.
      {"alas",
       {{1.75, 1.75, 1.75, 1.75}, {{"A0", "B"}, {"A0", "B"}, {"A1", "C"}, {"A1", "C"}}},
       {{"A0@1", BAJA}, {"B@1", BAJA}, {"A1@3", BAJA}, {"C@3", BAJA}},
       {}},
  };
  for (const CASO& c : casos) {
    SCOPED_TRACE(c.nombre);
    const DECIDIDO d = Decide(c.edificio);
    EXPECT_EQ(d.casos, c.casos);
    EXPECT_EQ(d.dichos, c.dichos);
  }
}

// The order rooms fall in: those that fail whatever the others are, all at once; of those
// only kept by another standing one, the first alone.
TEST(ReglaDoblesAlturas, RoomsFallInOneOrder) {
  // Room 0 fails while room 1 stands; room 1 fails on its own; room 2 stands; rooms 3 and
  // 4 keep each other from standing.
  std::vector<std::string> motivo(5);
  std::vector<std::string> orden;
  plataforma::DecideCaidas(
      motivo.size(), [&](size_t i) { return motivo[i].empty(); },
      [&](size_t i, bool& porOtra) -> std::string {
        switch (i) {
          case 0: porOtra = motivo[1].empty(); return porOtra ? "1" : "";
          case 1: return "propio";
          case 3: porOtra = motivo[4].empty(); return porOtra ? "4" : "";
          case 4: porOtra = motivo[3].empty(); return porOtra ? "3" : "";
          default: return "";
        }
      },
      [&](size_t i, std::string m) {
        orden.push_back(std::to_string(i));
        motivo[i] = std::move(m);
      });
  EXPECT_EQ(orden, (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(motivo, (std::vector<std::string>{"", "propio", "", "4", ""}));
}

}  // namespace
