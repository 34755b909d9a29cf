// The double heights' rule fed from a building as both programs describe it, and the
// record of its decisions, one per pair.
#include "reglas/pares_dobles_alturas.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using plataforma::ELECCION_REPETIDO;

std::vector<plataforma::PUNTO_PLANO> Rectangulo(double x0, double x1) {
  return {{x0, 0}, {x1, 0}, {x1, 5}, {x0, 5}};
}

// A 2 m shop (storey at 0) with its loft over it and a second room of its name beside the
// loft (storey at 2), a hall over both (storey at 4), all "Sala": the hall stands over two
// namesakes. The loft is one room with the shop (a sub-storey plan); the room beside it is
// one room with the hall (another), and the hall keeps its slab over the loft (the outlines
// differ). The storeys are listed top first: the decision is by level all the same.
TEST(ParesDoblesAlturas, APieceOverTwoNamesakesIsDecidedPairByPair) {
  plataforma::EDIFICIO_DOBLES_ALTURAS e;
  e.plantas = {{4, 3}, {2, 2}, {0, 2}};
  e.salas = {{2, "Sala", Rectangulo(0, 10), 50},
             {2, "Portal", Rectangulo(10, 20), 50},
             {1, "Sala", Rectangulo(0, 10), 50},
             {1, "Sala", Rectangulo(10, 20), 50},
             {0, "Sala", Rectangulo(0, 20), 100}};
  e.suelos = {{0, 2, 50}, {2, 4, 30}, {2, 4, 20}, {3, 4, 50}};
  const plataforma::DOBLES_ALTURAS_EDIFICIO d = plataforma::DecideDoblesAlturasEdificio(e, nullptr);
  EXPECT_EQ(d.orden, (std::vector<size_t>{2, 1, 0}));
  ASSERT_EQ(d.pares, (std::vector<std::pair<size_t, size_t>>{{0, 2}, {2, 4}, {3, 4}}));
  EXPECT_EQ(d.suelos, (std::vector<double>{50, 50, 50}));
  EXPECT_EQ(d.decision.casos,
            (std::vector<plataforma::CASO_REPETIDO>{plataforma::CASO_REPETIDO::SALA_BAJA,
                                                    plataforma::CASO_REPETIDO::OTRO_CONTORNO,
                                                    plataforma::CASO_REPETIDO::SALA_BAJA}));
  // The hall kept over the loft is told, from the storey of the loft (level position 1).
  ASSERT_EQ(d.decision.dichos.size(), 1u);
  EXPECT_EQ(d.decision.dichos[0].desde, 1u);
  EXPECT_EQ(d.decision.dichos[0].hasta, 2u);
  EXPECT_EQ(d.decision.dichos[0].suelo, 50);

  // The record says so pair by pair, and read back decides the same.
  const std::string registro =
      plataforma::TextoRegistroDobleAltura({{"Sala[[2]]", false}, {"Sala[[3]]", true}});
  EXPECT_EQ(registro, "0:Sala[[2]];1:Sala[[3]]");
  const plataforma::REGISTRO_DOBLE_ALTURA leido = plataforma::LeeRegistroDobleAltura(registro);
  const std::vector<std::string> nombres = {"Sala[[4]]", "Portal", "Sala[[2]]", "Sala[[3]]", "Sala[[1]]"};
  // Against the rule: the loft is kept apart from the shop by its own record ("0").
  const plataforma::DOBLES_ALTURAS_EDIFICIO elegido =
      plataforma::DecideDoblesAlturasEdificio(e, [&](size_t abajo, size_t arriba) {
        if (arriba == 4) return leido.De(nombres[abajo]);
        return arriba == 2 ? ELECCION_REPETIDO::POR_PLANTA : ELECCION_REPETIDO::NINGUNA;
      });
  EXPECT_EQ(elegido.decision.casos,
            (std::vector<plataforma::CASO_REPETIDO>{plataforma::CASO_REPETIDO::ELEGIDA_POR_PLANTA,
                                                    plataforma::CASO_REPETIDO::ELEGIDA_POR_PLANTA,
                                                    plataforma::CASO_REPETIDO::ELEGIDA_UNA_SALA}));
}

// Two pieces of one name the office numbered apart ("0.01" under "1.01") are two rooms:
// they make no pair, whatever their outlines. A piece without a code (a void label) still
// pairs with the coded room under it.
TEST(ParesDoblesAlturas, PiecesWhoseCodesDifferMakeNoPair) {
  plataforma::EDIFICIO_DOBLES_ALTURAS e;
  e.plantas = {{0, 3}, {3, 3}, {6, 3}};
  e.salas = {{0, "Vestibulo", Rectangulo(0, 10), 50, "0.01"},
             {1, "Vestibulo", Rectangulo(0, 10), 50, "1.01"},
             {2, "Vestibulo", Rectangulo(0, 10), 50, ""}};
  e.suelos = {{0, 1, 50}, {1, 2, 50}};
  const plataforma::DOBLES_ALTURAS_EDIFICIO d = plataforma::DecideDoblesAlturasEdificio(e, nullptr);
  EXPECT_EQ(d.pares, (std::vector<std::pair<size_t, size_t>>{{1, 2}}));
}

// What a record holds: one decision for every pair of its piece (as older projects keep
// it), or one per piece below; anything else is no record, and the rule decides.
TEST(ParesDoblesAlturas, TheRecordRead) {
  struct CASO {
    const char* texto;
    bool leido;
    ELECCION_REPETIDO sala1, sala2;
  };
  const ELECCION_REPETIDO U = ELECCION_REPETIDO::UNA_SALA, P = ELECCION_REPETIDO::POR_PLANTA,
                          N = ELECCION_REPETIDO::NINGUNA;
  const CASO casos[] = {
      {"1", true, U, U},
      {"0", true, P, P},
      {"1:Sala[[1]];0:Sala[[2]]", true, U, P},
      {"0:Sala[[2]]", true, N, P},
      {"", false, N, N},
      {"2", false, N, N},
      {"s\xED", false, N, N},
      {"10", false, N, N},
      {"1:Sala", false, N, N},
      {"1:Sala[[1]];", false, N, N},
      {"x:Sala[[1]]", false, N, N},
      // Two decisions for one pair, edited by hand: neither is taken.
      {"0:Sala[[1]];1:Sala[[1]]", false, N, N},
      {"1:Sala[[1]];1:Sala[[2]];1:Sala[[1]]", false, N, N},
      // Written before names were escaped: a ";" inside a name, a backslash as itself.
      {"0:A;B[[3]];1:Sala[[1]]", true, U, N},
      {"1:A\\[[3]];0:Sala[[2]]", true, N, P},
  };
  for (const CASO& c : casos) {
    SCOPED_TRACE(c.texto);
    const plataforma::REGISTRO_DOBLE_ALTURA r = plataforma::LeeRegistroDobleAltura(c.texto);
    EXPECT_EQ(r.leido, c.leido);
    EXPECT_EQ(r.De("Sala[[1]]"), c.sala1);
    EXPECT_EQ(r.De("Sala[[2]]"), c.sala2);
  }
  EXPECT_EQ(plataforma::TextoRegistroDobleAltura({{"A[[1]]", true}, {"A[[2]]", true}}), "1");
  EXPECT_EQ(plataforma::TextoRegistroDobleAltura({{"A[[1]]", false}}), "0");
}

// No room name breaks the record: written and read back, each piece below keeps its own
// decision, whatever the name holds of the record's own signs.
TEST(ParesDoblesAlturas, AnyNameReadsBackFromTheRecord) {
  for (const std::string base :
       {"Sala]];x", "Sala]];0:Otra", "A;B", "A\\", "A\\;", "]]", ";", "\\\\;;", "1:", "Sala[[2]];1:Sala"}) {
    SCOPED_TRACE(base);
    const std::vector<std::pair<std::string, bool>> pares = {
        {base + "[[1]]", true}, {base + "[[2]]", false}, {"Sala[[2]]", true}};
    const std::string texto = plataforma::TextoRegistroDobleAltura(pares);
    const plataforma::REGISTRO_DOBLE_ALTURA r = plataforma::LeeRegistroDobleAltura(texto);
    ASSERT_TRUE(r.leido) << texto;
    ASSERT_EQ(r.porPieza.size(), pares.size()) << texto;
    for (const auto& [nombre, una] : pares)
      EXPECT_EQ(r.De(nombre), una ? ELECCION_REPETIDO::UNA_SALA : ELECCION_REPETIDO::POR_PLANTA) << nombre;
  }
  // Ordinary names are written as they always were.
  EXPECT_EQ(plataforma::TextoRegistroDobleAltura({{"Sala[[2]]", false}, {"Sala[[3]]", true}}),
            "0:Sala[[2]];1:Sala[[3]]");
}

}  // namespace
