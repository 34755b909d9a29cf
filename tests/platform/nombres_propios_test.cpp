#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "os/nombres_propios.h"

using namespace plataforma;

namespace {

// One output: the names written as they are, taken first, then the names asked for, each
// with what it comes to. A request marked `numerado` never keeps the base.
struct PEDIDO {
  std::string base;
  std::string esperado;
  bool numerado = false;
};
struct CASO {
  const char* que;
  const REGLA_NOMBRES& regla;
  std::vector<std::string> tomados;
  std::vector<PEDIDO> pedidos;
};

}  // namespace

TEST(NombresPropios, CadaSalidaNumeraConSuReglaSinDarUnNombreTomado) {
  const std::string x100(100, 'x');
  const CASO casos[] = {
      {"composed IDF: a surface named like a zone; a suffix already borne, letter case aside",
       REGLA_SUPERFICIE_IDF,
       {"A1", "a1_s", "A1_S3"},
       {{"A1", "A1_S2", true}, {"a1", "a1_S4", true}, {x100, std::string(98, 'x') + "_S", true}}},
      {"Trazor's IDF: Sala and SALA are one name; a drawn sala_2 is passed over",
       REGLA_IDF,
       {"Sala", "sala_2"},
       {{"SALA", "SALA_3"},
        {"Cocina", "Cocina"},
        {"cocina", "cocina_2"},
        {x100 + "yz", x100},
        {x100, std::string(98, 'x') + "_2"},
        // Alike in what EnergyPlus keeps: one run of numbers, whatever follows.
        {x100 + "a", std::string(98, 'x') + "_3", true},
        {x100 + "b", std::string(98, 'x') + "_4", true}}},
      {"pieces: letter case tells names apart; a drawn Sala[[2]] is passed over",
       REGLA_PIEZA,
       {"Sala", "Sala[[2]]"},
       {{"Sala", "Sala[[1]]", true}, {"Sala", "Sala[[3]]", true}, {"SALA", "SALA"}, {"SALA", "SALA[[1]]"}}},
      {"catalogue and project: _1 first",
       REGLA_CATALOGO,
       {"Muro", "Muro_1"},
       {{"Muro", "Muro_2"}, {"Otro", "Otro"}}},
      {"walls of one name: _0 first, a wall's own A_0 kept",
       REGLA_REPETIDOS,
       {"A", "A_0"},
       {{"A", "A_1", true}}},
      {"rooms that fold onto another in plain letters",
       REGLA_PLANA,
       {"Ano", "Ano (2)"},
       {{"Ano", "Ano (3)"}}},
      {"copies made in the window: numbered, the name never grown",
       REGLA_COPIA,
       {"X", "X1"},
       {{"X", "X2"}, {"X", "X3"}, {"Y", "Y"}}},
      {"a new project's folder", REGLA_CARPETA, {"P1", "P3"}, {{"P", "P2", true}, {"P", "P4", true}}},
  };
  for (const CASO& c : casos) {
    NOMBRES_PROPIOS n(c.regla, c.tomados);
    for (const PEDIDO& p : c.pedidos)
      EXPECT_EQ(p.numerado ? n.Numerado(p.base) : n.Propio(p.base), p.esperado) << c.que << ": " << p.base;
  }
}

TEST(NombresPropios, NumerosYPredicadosDeOtrosRegistros) {
  // The number given, for a writer that keeps it (a namesake's piece).
  NOMBRES_PROPIOS piezas(REGLA_PIEZA, std::vector<std::string>{"S", "S[[1]]"});
  long long k = 0;
  EXPECT_EQ(piezas.Numerado("S", &k), "S[[2]]");
  EXPECT_EQ(k, 2);
  EXPECT_TRUE(piezas.Tomado("S[[2]]"));
  EXPECT_FALSE(piezas.Tomado("s[[2]]"));
  // A registry looked up otherwise (ids, files): from a given number on.
  const std::unordered_set<std::string> ocupados = {"M_3", "M_4"};
  const auto libre = [&](const std::string& n) { return !ocupados.count(n); };
  EXPECT_EQ(PrimerNumeradoLibre(REGLA_CATALOGO, "M", libre, &k, 3), "M_5");
  EXPECT_EQ(k, 5);
  EXPECT_EQ(PrimerNumeradoLibre(REGLA_CATALOGO, "M", libre, &k), "M_1");
  EXPECT_EQ(PrimerNombreLibre(REGLA_PLANA, "M_3", libre), "M_3 (2)");
  EXPECT_EQ(PrimerNombreLibre(REGLA_PLANA, "M", libre), "M");
  EXPECT_EQ(ClaveNombre(REGLA_IDF, "Sala\xC9"), "sala\xC9");
  EXPECT_EQ(ClaveNombre(REGLA_PIEZA, "Sala"), "Sala");
}

// Thousands of namesakes, one of their numbers drawn already: every piece has a name of
// its own, numbered in order past the drawn one. Numbers once passed are not tried again,
// so this stays linear in the run's length.
TEST(NombresPropios, UnaLargaSerieDeHomonimos) {
  constexpr long long N = 50000;
  NOMBRES_PROPIOS n(REGLA_PIEZA, std::vector<std::string>{"Sala", "Sala[[25000]]"});
  std::unordered_set<std::string> dados;
  std::string ultimo;
  for (long long i = 1; i <= N; ++i) {
    long long k = 0;
    ultimo = n.Numerado("Sala", &k);
    ASSERT_EQ(k, i < 25000 ? i : i + 1);
    dados.insert(ultimo);
  }
  EXPECT_EQ(dados.size(), static_cast<size_t>(N));
  EXPECT_EQ(ultimo, "Sala[[50001]]");
  EXPECT_FALSE(dados.count("Sala[[25000]]"));
}

// 500 copies of one element: each its own name, none longer than the name and its number.
TEST(NombresPropios, LasCopiasSeNumeranSinCrecer) {
  std::unordered_set<std::string> proyecto = {"Muro"};
  std::string ultima;
  for (int i = 0; i < 500; ++i) {
    ultima = PrimerNombreLibre(REGLA_COPIA, "Muro", [&](const std::string& n) { return !proyecto.count(n); });
    ASSERT_TRUE(proyecto.insert(ultima).second);
  }
  EXPECT_EQ(ultima, "Muro500");
}
