/*
 * Checks the hourly schedule types: a day type holds 24 hourly values, and a distribution maps
 * each of the 365 days of the year to a day type or to none. The tests read values inside and
 * beyond the year and rank day types by how many days use them. They copy both classes and resolve
 * day attributes given as text against a project's objects. The helper Dia builds a day type
 * through the project's factory and adds it, so that text naming its hash can later be resolved.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>

#include "XML_HORARIOS.h"
#include "XML_PROYECTO.h"
#include "ayuda.h"

namespace {
// Day type whose value at hour h is base + h.
XML_DIA_TIPO* Dia(XML_PROYECTO& p, const std::string& nombre, double base) {
  auto* d = static_cast<XML_DIA_TIPO*>(p.crear_objeto("DIA_TIPO", ""));
  d->name = nombre;
  // Hour h gets base + h, so each value names its own hour: with base 200, hour 5 reads 205.
  for (int h = 0; h < 24; ++h) d->valores[static_cast<size_t>(h)] = base + h;
  // The hash is refreshed before adding, since day references given as text are later matched
  // against a->hash.
  d->actualizar_hash();
  EXPECT_TRUE(p.agregar_objeto(d, false));
  return d;
}
}  // namespace

TEST(Distribucion, ValorDeCadaHoraDelAnio) {
  XML_PROYECTO p;
  XML_DIA_TIPO* a = Dia(p, "A", 100);
  XML_DIA_TIPO* b = Dia(p, "B", 200);
  XML_DISTRIBUCION d;
  // Odd days use B and even days use A; then day 1 is emptied, and the last day, 364, which is
  // even, is switched to B.
  for (int i = 0; i < 365; ++i) d.dias[static_cast<size_t>(i)] = i % 2 ? b : a;
  d.dias[1] = nullptr;
  d.dias[364] = b;
  const struct {
    int hora;
    double valor;
  } casos[] = {
      {0, 100},     {23, 123},           {24, 0},    {47, 0},           {48, 100},    {8759, 223},
      {-1, 223},    {8760, 100},         {17545, 0}, {17545 + 24, 101}, {-8760, 100}, {INT_MAX, 0},
      {INT_MIN, 0}, {364 * 24 + 5, 205},
  };
  for (const auto& c : casos) {
    // Independent reading: the hour of the year, its day and its hour of the day.
    const long h = ((static_cast<long>(c.hora) % 8760) + 8760) % 8760;
    const XML_DIA_TIPO* dia = d.dias[static_cast<size_t>(h / 24)];
    const double esperado = dia ? dia->valores[static_cast<size_t>(h % 24)] : 0.0;
    EXPECT_EQ(d.valor_hora(c.hora), esperado) << c.hora;
    // For the two extremes only the independent reading is compared; the table's 0 for them is
    // never checked.
    if (c.hora != INT_MAX && c.hora != INT_MIN) {
      EXPECT_EQ(d.valor_hora(c.hora), c.valor) << c.hora;
    }
  }
}

TEST(Distribucion, DiasTipoPorUso) {
  XML_PROYECTO p;
  XML_DIA_TIPO* a = Dia(p, "A", 0);
  XML_DIA_TIPO* b = Dia(p, "B", 1);
  std::vector<XML_DIA_TIPO*> lista{a, a, a};
  XML_DISTRIBUCION nueva;
  nueva.dias_tipo_por_uso(lista);
  // A distribution with no day set turns a list of three entries into a single null entry, the one
  // standing for empty days.
  EXPECT_EQ(lista, std::vector<XML_DIA_TIPO*>{nullptr});

  XML_DISTRIBUCION d;
  for (int i = 0; i < 365; ++i) d.dias[static_cast<size_t>(i)] = i < 100 || i >= 300 ? a : b;
  // A has 100 + 65 = 165 days and B has 200, so B comes first; with no empty day there is no null
  // entry.
  d.dias_tipo_por_uso(lista);
  EXPECT_EQ(lista, (std::vector<XML_DIA_TIPO*>{b, a}));

  for (int i = 0; i < 365; ++i) d.dias[static_cast<size_t>(i)] = i < 182 ? a : b;
  d.dias[364] = nullptr;
  // A and B tie at 182 days each and A stays ahead; the one empty day adds a trailing null entry.
  d.dias_tipo_por_uso(lista);
  EXPECT_EQ(lista, (std::vector<XML_DIA_TIPO*>{a, b, nullptr}));

  // Three kinds that grow in use: the sort must move the last one all the way up.
  for (int i = 0; i < 365; ++i) d.dias[static_cast<size_t>(i)] = i < 10 ? a : i < 20 ? nullptr : b;
  // Counts are A 10, empty 10 and B 345: B leads, and A keeps its place before the null entry of
  // equal count.
  d.dias_tipo_por_uso(lista);
  EXPECT_EQ(lista, (std::vector<XML_DIA_TIPO*>{b, a, nullptr}));
}

// A copy holds the values as they are (as a save and a read keep them), and has the
// original's id.
TEST(DiaTipo, ClonConLosMismosValores) {
  XML_DIA_TIPO d;
  d.valores[3] = 0.333;
  d.valores[23] = 7.256;
  std::unique_ptr<XML_BASE> c(d.clonar());
  auto* cd = dynamic_cast<XML_DIA_TIPO*>(c.get());
  ASSERT_NE(cd, nullptr);
  EXPECT_EQ(cd->valores[3], 0.333);
  EXPECT_EQ(cd->valores[23], 7.256);
  EXPECT_EQ(cd->calcular_hash(), d.calcular_hash());
  EXPECT_EQ(d.valores[3], 0.333);
  EXPECT_EQ(Claves(*cd), Claves(d));
  // Writing the variable hora_5 on the copy changes only the copy's array, so the copy's variables
  // are bound to its own values, not to the original's.
  cd->buscar_variable("hora_5", 0)->asignar_texto("4");
  EXPECT_EQ(cd->valores[5], 4.0);
  EXPECT_EQ(d.valores[5], 0.0);
}

TEST(Distribucion, DiasDadosComoTexto) {
  XML_PROYECTO p;
  XML_DIA_TIPO* a = Dia(p, "A", 0);
  XML_DISTRIBUCION d;
  // Attributes the element does not declare come as text variables.
  for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{{"dia_5", a->hash},
                                                                             {"dia_365", a->hash},
                                                                             {"dia_x", a->hash},
                                                                             {"mi_dia_7", a->hash},
                                                                             {"dia_", a->hash},
                                                                             {"dia_6", "nadie"},
                                                                             {"extra", "e"}})
    d.agregar_variable(new XML_VBLE(k, v, VBLE_EDITABLE));
  // Day 6 is set by pointer first; its text value names no object, and linking replaces the
  // pointer with null.
  d.dias[6] = a;
  d.enlazar_referencias(&p);
  EXPECT_EQ(d.dias[5], a);
  EXPECT_EQ(d.dias[6], nullptr);
  EXPECT_EQ(d.dias[7], nullptr);
  EXPECT_EQ(Valor(d, "dia_5"), a->hash);
  // No key twice, and nothing but the taken days left the list.
  const auto claves = Claves(d);
  EXPECT_EQ(std::set<std::string>(claves.begin(), claves.end()).size(), claves.size());
  // Five keys come before the days, 365 are dia_0 to dia_364, and five are left over: dia_365,
  // dia_x, mi_dia_7, dia_ and extra. Of the seven added, only dia_5 and dia_6 were taken into
  // days.
  EXPECT_EQ(claves.size(), 5u + 365u + 5u);
  // An index past the last day is not a day, so its text stays as given.
  EXPECT_EQ(Valor(d, "dia_365"), a->hash);
}

TEST(Distribucion, ClonConSusPropiosDias) {
  XML_PROYECTO p;
  XML_DIA_TIPO* a = Dia(p, "A", 0);
  XML_DISTRIBUCION d;
  d.dias[0] = a;
  d.dias[200] = a;
  d.agregar_variable(new XML_VBLE("extra", "e", VBLE_EDITABLE));
  d.agregar_variable(new XML_VBLE("dia_extra", "x", VBLE_EDITABLE));
  std::unique_ptr<XML_BASE> c(d.clonar());
  auto* cd = dynamic_cast<XML_DISTRIBUCION*>(c.get());
  ASSERT_NE(cd, nullptr);
  EXPECT_EQ(cd->dias, d.dias);
  const auto claves = Claves(*cd);
  // Five keys before the days, the 365 days, then one more, which is extra; dia_extra is not among
  // the copy's keys.
  ASSERT_EQ(claves.size(), 5u + 1u + 365u);
  EXPECT_EQ(claves[5], "dia_0");
  EXPECT_EQ(claves.back(), "extra");
  EXPECT_EQ(Valor(*cd, "dia_200"), a->hash);
  // Unlinking the copy's dia_0 variable clears the copy's day 0 and leaves the original's day 0 as
  // it was.
  cd->buscar_variable("dia_0", 0)->enlazar(nullptr);
  EXPECT_EQ(cd->dias[0], nullptr);
  EXPECT_EQ(d.dias[0], a);
}
