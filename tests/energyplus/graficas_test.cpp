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
    EXPECT_EQ(m.titulo, std::string(c.nombre) + (c.kwh ? "\nUnidades en kWh" : ""));
  }
}

TEST(GraficasResultados, VariableListOfAFilter) {
  CSV_DOCUMENT d;
  for (const char* n :
       {"Date/Time", "AULA 1:Zone Mean Air Temperature [C](Hourly:ON)",
        "AULA 1:Zone Air Relative Humidity [%](Hourly:ON)", "AULA 2:Zone Mean Air Temperature [C](Hourly:ON)",
        "Electricity:Facility [J](Monthly:ON)", "SALA_2 PEQUENA:Zone Mean Air Temperature [C](Hourly:ON)"})
    d.variables.push_back({n, {}});
  struct {
    std::string filtro;
    std::vector<std::string> nombres;
    int elegida;
  } casos[] = {
      {"", {}, 1},                                                    // all, the first after the date
      {"NADA", {}, 1},                                                // no match: all
      {"Aula 1", {d.variables[1].nombre, d.variables[2].nombre}, 0},  // the space as the model names it
      {"AULA 1", {d.variables[1].nombre, d.variables[2].nombre}, 0},
      {"AULA 2", {d.variables[3].nombre}, 0},  // one match is chosen
      {"Facility", {d.variables[4].nombre}, 0},
      {Utf8AAnsi("Sala;2 pequeña"), {d.variables[5].nombre}, 0},  // as the IDF names the space
  };
  std::vector<std::string> todos;
  for (const CSV_VBLE& v : d.variables) todos.push_back(v.nombre);
  for (const auto& c : casos) {
    const ListaVariables l = FiltraVariables(d, c.filtro);
    EXPECT_EQ(l.nombres, c.nombres.empty() ? todos : c.nombres) << c.filtro;
    EXPECT_EQ(l.elegida, c.elegida) << c.filtro;
  }
  CSV_DOCUMENT uno;
  uno.variables.push_back({"T(Hourly:ON)", {}});
  EXPECT_EQ(FiltraVariables(uno, "").elegida, 0);
  EXPECT_EQ(FiltraVariables(CSV_DOCUMENT(), "").elegida, -1);
}
