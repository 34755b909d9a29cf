// What the results viewer draws of a column: the surface, the line and the bars, their
// axis ranges and the variable list a filter leaves.
#include <gtest/gtest.h>

#include <numeric>

#include "CSV_DOCUMENT.h"
#include "Utiles.h"
#include "graficas_resultados.h"

namespace {

std::vector<double> Serie(size_t n, double desde = 0) {
  std::vector<double> v(n);
  std::iota(v.begin(), v.end(), desde);
  return v;
}

}  // namespace

TEST(GraficasResultados, KindOfVariableByItsName) {
  struct {
    const char* nombre;
    TipoVariable tipo;
  } casos[] = {
      {"AULA 1:Zone Mean Air Temperature [C](Hourly:ON)", TipoVariable::Horaria},
      {"Electricity:Facility [J](Monthly:ON)", TipoVariable::Mensual},
      {"(Hourly:ON) at the start", TipoVariable::Otra},
      {"X(Monthly:Always On)", TipoVariable::Mensual},
      {"Zone Temp [C](Hourly)", TipoVariable::Horaria},
      {"Electricity:Facility [J](Monthly)", TipoVariable::Mensual},
      {"Zone Temp [C](HourlyX)", TipoVariable::Otra},
      {"Zone Temp [C](Hourly", TipoVariable::Otra},
      {"(Hourly) at the start", TipoVariable::Otra},
      {"Date/Time", TipoVariable::Otra},
      {"", TipoVariable::Otra},
  };
  for (const auto& c : casos) EXPECT_EQ(TipoDeVariable(c.nombre), c.tipo) << c.nombre;
}

// What else a column's name tells, in EnergyPlus's own forms: whose it is, whether it is
// the time column and whether it is an energy.
TEST(GraficasResultados, ObjectUnitsAndTimeOfAColumn) {
  struct {
    const char* nombre;
    const char* clave;
    bool tiempo, energia;
  } casos[] = {
      {"Date/Time", "", true, false},
      {" Date/Time ", "", true, false},
      {"Date/Time2", "", false, false},
      {"DORMITORIO:Zone Mean Air Temperature [C](Hourly)", "DORMITORIO", false, false},
      {"DORMITORIO PRINCIPAL:Zone Mean Air Temperature [C](Hourly:ON)", "DORMITORIO PRINCIPAL", false, false},
      {"DORMITORIO:Zone Ideal Loads Supply Air Total Heating Energy [J](Monthly)", "DORMITORIO", false, true},
      {"Electricity:Facility [J](Monthly)", "Electricity", false, true},
      {"Electricity:Facility [J](RunPeriod)", "Electricity", false, true},
      {"SALA:1:Zone Mean Air Temperature [C](Hourly)", "SALA:1", false, false},  // a name with ':'
      {"SALA (A):Zone Mean Air Temperature(Hourly)", "SALA (A)", false, false},  // no units
      {"Environment:Site Outdoor Air Drybulb Temperature [C](Hourly)", "Environment", false, false},
      {"AULA:Zone Air System Sensible Heating Rate [W](Hourly)", "AULA", false, false},
      {"[J]", "", false, false},
      {"", "", false, false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ClaveDeColumna(c.nombre), c.clave) << c.nombre;
    EXPECT_EQ(EsColumnaTiempo(c.nombre), c.tiempo) << c.nombre;
    EXPECT_EQ(EsEnergia(c.nombre), c.energia) << c.nombre;
  }
}

TEST(GraficasResultados, VerticalRange) {
  struct {
    double minimo, maximo, desde, hasta;
  } casos[] = {
      {-50, -10, -55, -9},  // both negative
      {10, 50, 9, 55},      // both positive
      {-20, 30, -22, 33},   // across zero
      {0, 0, 0, 1},         // nothing to spread: a usable axis all the same
      {0, 100, 0, 110},
  };
  for (const auto& c : casos) {
    const RangoEje r = RangoVertical(c.minimo, c.maximo);
    EXPECT_DOUBLE_EQ(r.minimo, c.desde) << c.minimo << " .. " << c.maximo;
    EXPECT_DOUBLE_EQ(r.maximo, c.hasta) << c.minimo << " .. " << c.maximo;
  }
}

// Bars stand on zero: a month of 73 beside one of 101 is three quarters of it, not a
// stub; bars of both signs keep their 10 % on each side.
TEST(GraficasResultados, BarsStandOnZero) {
  struct {
    double minimo, maximo, desde, hasta;
  } casos[] = {
      {73, 101, 0, 111.1}, {-50, -10, -55, 0}, {-20, 30, -22, 33},
      {0, 0, 0, 1},        {0, 5, 0, 5.5},     {-5, 0, -5.5, 0},
  };
  for (const auto& c : casos) {
    const RangoEje r = RangoBarras(c.minimo, c.maximo);
    EXPECT_DOUBLE_EQ(r.minimo, c.desde) << c.minimo << " .. " << c.maximo;
    EXPECT_DOUBLE_EQ(r.maximo, c.hasta) << c.minimo << " .. " << c.maximo;
  }
  const ModeloGrafica m = ModeloBarras("E [J](Monthly)", {73 * 3.6e6, 101 * 3.6e6}, true);
  EXPECT_DOUBLE_EQ(m.eje_y.minimo, 0);
  EXPECT_DOUBLE_EQ(m.eje_y.maximo, 101 * 1.1);
}

// A title is what a chart can show of a name: one line, a bounded length.
TEST(GraficasResultados, TitlesAreCut) {
  EXPECT_EQ(TituloDeColumna("AULA:T [C](Hourly)"), "AULA:T [C](Hourly)");
  EXPECT_EQ(TituloDeColumna("A\nB\r\tC"), "A B  C");
  const std::string largo(100000, 'x');
  const std::string t = TituloDeColumna(largo);
  EXPECT_EQ(t.size(), LARGO_TITULO);
  EXPECT_EQ(t.substr(LARGO_TITULO - 4), "x...");
  EXPECT_EQ(TituloDeColumna(std::string(LARGO_TITULO, 'y')), std::string(LARGO_TITULO, 'y'));
  // The charts get the cut name, the kWh line after it.
  const ModeloGrafica m = ModeloBarras(largo + "[J](Monthly)", {3.6e6}, true);
  EXPECT_EQ(m.titulo, t + "\nUnidades en kWh");
  EXPECT_EQ(ModeloSuperficie(largo, {1}).titulo, t);
  EXPECT_EQ(ModeloLinea(largo, {1}).titulo, t);
}

TEST(GraficasResultados, SurfaceDrawsTheLastYearDayByHour) {
  const std::vector<double> v = Serie(8808);
  const ModeloGrafica m = ModeloSuperficie("T(Hourly:ON)", v);
  ASSERT_EQ(m.puntos.size(), 365u * 24u);
  EXPECT_EQ(m.titulo, "T(Hourly:ON)");
  // Values 48 .. 8807: 1 January at 1 h is value 48, 31 December at 24 h value 8807.
  EXPECT_EQ(m.puntos.front().x, 1);
  EXPECT_EQ(m.puntos.front().z, 1);
  EXPECT_EQ(m.puntos.front().y, 48);
  EXPECT_EQ(m.puntos[24].x, 2);
  EXPECT_EQ(m.puntos[24].z, 1);
  EXPECT_EQ(m.puntos[24].y, 72);
  EXPECT_EQ(m.puntos.back().x, 365);
  EXPECT_EQ(m.puntos.back().z, 24);
  EXPECT_EQ(m.puntos.back().y, 8807);
  EXPECT_DOUBLE_EQ(m.eje_y.minimo, 48 * 0.9);
  EXPECT_DOUBLE_EQ(m.eje_y.maximo, 8807 * 1.1);
}

TEST(GraficasResultados, ShortColumnsDrawWhatTheyHold) {
  struct {
    size_t n;
    size_t puntos;
    double ultimo_dia, ultima_hora;
  } casos[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {50, 50, 3, 2}, {8759, 8759, 365, 23}, {8760, 8760, 365, 24}};
  for (const auto& c : casos) {
    const ModeloGrafica s = ModeloSuperficie("T(Hourly:ON)", Serie(c.n, 1));
    ASSERT_EQ(s.puntos.size(), c.puntos) << c.n;
    const ModeloGrafica l = ModeloLinea("T(Hourly:ON)", Serie(c.n, 1));
    ASSERT_EQ(l.puntos.size(), c.puntos) << c.n;
    if (c.n == 0) {
      EXPECT_DOUBLE_EQ(s.eje_y.maximo, 1);
      continue;
    }
    EXPECT_EQ(s.puntos.back().x, c.ultimo_dia) << c.n;
    EXPECT_EQ(s.puntos.back().z, c.ultima_hora) << c.n;
    EXPECT_EQ(s.puntos.back().y, static_cast<double>(c.n)) << c.n;
    EXPECT_EQ(l.puntos.back().x, static_cast<double>(c.n - 1)) << c.n;
  }
}

TEST(GraficasResultados, LineOfTheLastYear) {
  const ModeloGrafica m = ModeloLinea("T(Hourly:ON)", Serie(8808, -100));
  ASSERT_EQ(m.puntos.size(), 8760u);
  EXPECT_EQ(m.titulo_x, "hora");
  EXPECT_EQ(m.puntos[0].x, 0);
  EXPECT_EQ(m.puntos[0].y, -52);  // value 48
  EXPECT_EQ(m.puntos[8759].x, 8759);
  EXPECT_EQ(m.puntos[8759].y, 8707);
  EXPECT_TRUE(m.puntos[5].etiqueta.empty());
}

TEST(GraficasResultados, Bars) {
  std::vector<double> catorce = Serie(14, 1);
  catorce[13] = 3600000;
  struct {
    const char* caso;
    const char* nombre;
    std::vector<double> valores;
    bool kwh;
    std::vector<double> alturas;
    std::vector<std::string> etiquetas;
    std::string titulo_x;
  } casos[] = {
      {"a monthly column of 14 values draws its last 12",
       "E [J](Monthly:ON)",
       Serie(14, 1),
       false,
       {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
       {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre",
        "Noviembre", "Diciembre"},
       "mes"},
      {"3,600,000 J is 1 kWh",
       "E [J](Monthly:ON)",
       catorce,
       true,
       {3 / 3.6e6, 4 / 3.6e6, 5 / 3.6e6, 6 / 3.6e6, 7 / 3.6e6, 8 / 3.6e6, 9 / 3.6e6, 10 / 3.6e6, 11 / 3.6e6,
        12 / 3.6e6, 13 / 3.6e6, 1},
       {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre",
        "Noviembre", "Diciembre"},
       "mes"},
      {"a short monthly column from January",
       "E [J](Monthly:ON)",
       {5, 6, 7},
       false,
       {5, 6, 7},
       {"Enero", "Febrero", "Marzo"},
       "mes"},
      {"one monthly value is the year's", "E [J](Monthly:ON)", {5}, false, {5}, {""}, Utf8AAnsi("Año")},
      {"neither hourly nor monthly: its last value",
       "Total [J](RunPeriod)",
       {1, 2, 9},
       false,
       {9},
       {""},
       Utf8AAnsi("Año")},
      {"an hourly column in bars: its last value too",
       "T(Hourly:ON)",
       {1, 2, 4},
       false,
       {4},
       {""},
       Utf8AAnsi("Año")},
      {"no values: no bar, the axis title kept", "E [J](Monthly:ON)", {}, false, {}, {}, ""},
      {"an empty name (nothing selected)", "", {}, false, {}, {}, ""},
      // Only an energy becomes kWh: a temperature stays in degrees, and the title says so.
      {"a temperature is not passed to kWh",
       "AULA:Zone Mean Air Temperature [C](Monthly)",
       {25, 26},
       true,
       {25, 26},
       {"Enero", "Febrero"},
       "mes"},
      {"a run period's energy in kWh",
       "Electricity:Facility [J](RunPeriod)",
       {7.2e6},
       true,
       {2},
       {""},
       Utf8AAnsi("Año")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const ModeloGrafica m = ModeloBarras(c.nombre, c.valores, c.kwh);
    ASSERT_EQ(m.puntos.size(), c.alturas.size());
    for (size_t i = 0; i < c.alturas.size(); ++i) {
      EXPECT_EQ(m.puntos[i].x, static_cast<double>(i));
      EXPECT_DOUBLE_EQ(m.puntos[i].y, c.alturas[i]);
      EXPECT_EQ(m.puntos[i].etiqueta, c.etiquetas[i]);
    }
    EXPECT_EQ(m.titulo_x, c.titulo_x);
    const bool pasa = c.kwh && EsEnergia(c.nombre);
    EXPECT_EQ(m.titulo, std::string(c.nombre) + (pasa    ? "\nUnidades en kWh"
                                                 : c.kwh ? Utf8AAnsi("\nEn sus unidades: solo las energías "
                                                                     "(J) se pasan a kWh")
                                                         : ""));
  }
}

// The list offers each variable once, never the time column; a space narrows it to the
// columns of that space as EnergyPlus names it (its name as a whole, accents folded, in
// capitals) and of the objects named after it (its ideal loads air system, its people),
// never those of a space whose name begins the same way; a name no column is of lists
// them all.
TEST(GraficasResultados, VariableListOfAFilter) {
  CSV_DOCUMENT d;
  const char* const nombres[] = {
      "Date/Time",
      "DORMITORIO:Zone Mean Air Temperature [C](Hourly)",
      "DORMITORIO PRINCIPAL:Zone Mean Air Temperature [C](Hourly)",
      "DORMITORIO IDEAL LOADS AIR SYSTEM:Zone Ideal Loads Zone Total Heating Energy [J](Hourly)",
      "Electricity:Facility [J](Monthly)",
      "SALON:Zone Mean Air Temperature [C](Hourly)",
      "SALA_2 PEQUENA:Zone Mean Air Temperature [C](Hourly:ON)",
      "Electricity:Facility [J](RunPeriod)",
      "DORMITORIO PRINCIPAL IDEAL LOADS AIR SYSTEM:Zone Ideal Loads Zone Total Heating Energy [J](Monthly)",
      "OCUPANTES_DORMITORIO:People Occupant Count [](Hourly)",
      "DORMITORIO IDEAL LOADS AIR SYSTEM:Zone Ideal Loads Zone Total Heating Energy [J](Monthly)",
      "COCINA D'ANGEL 2A:Zone Mean Air Temperature [C](Hourly)",
      "SALA DE REUNIONES NO 3 _ PMR:Zone Mean Air Temperature [C](Hourly)",
      "DORMITORIO:Zone Mean Air Temperature [C](Hourly)",  // again: the first is the one picked
      "",
  };
  for (const char* n : nombres) d.variables.push_back({n, {}});
  const std::vector<std::string> todos(nombres + 1, nombres + 13);
  struct {
    std::string filtro;
    std::vector<std::string> nombres;
  } casos[] = {
      {"", todos},
      {"NADA", todos},
      {"Dormitorio", {nombres[1], nombres[3], nombres[9], nombres[10]}},  // not DORMITORIO PRINCIPAL's
      {"DORMITORIO PRINCIPAL", {nombres[2], nombres[8]}},
      {"dormitorio principal", {nombres[2], nombres[8]}},
      {Utf8AAnsi("Salón"), {nombres[5]}},
      {Utf8AAnsi("Sala;2 pequeña"), {nombres[6]}},  // as the IDF names the space
      {"Electricity", {nombres[4], nombres[7]}},
      // Every marked letter plain, a sign without a plain letter '_', as every IDF writes it.
      {"Cocina d'\xC0ngel 2A", {nombres[11]}},
      {"Sala de Reuniones N\xBA 3 \x96 PMR", {nombres[12]}},
      {"Facility", todos},  // a piece of a name is no name
      {"IDEAL LOADS AIR SYSTEM", todos},
      {"Date/Time", todos},
      {"   ", todos},
  };
  for (const auto& c : casos) {
    const ListaVariables l = FiltraVariables(d, c.filtro);
    EXPECT_EQ(l.nombres, c.nombres) << c.filtro;
    EXPECT_EQ(l.filtrada, c.nombres != todos) << c.filtro;
    EXPECT_EQ(l.elegida, 0) << c.filtro;
  }
  CSV_DOCUMENT tiempo;
  tiempo.variables.push_back({"Date/Time", {1, 2}});
  EXPECT_TRUE(FiltraVariables(tiempo, "").nombres.empty());
  EXPECT_EQ(FiltraVariables(tiempo, "").elegida, -1);
  EXPECT_EQ(FiltraVariables(CSV_DOCUMENT(), "").elegida, -1);
}
