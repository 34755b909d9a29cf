// A double-height room in Trazor's LIDER and CE3 texts, end to end: plans drawn by the
// test, run through a control file, the texts read back as blocks. A room whose pieces
// stand one over the other with one outline is one SPACE as high as its storeys, with its
// walls, windows, floor and roof; one that cannot be keeps a SPACE per piece, and the run
// names it with why and the floor counted more than once.
#include "colocacion_bloques.h"
#include "planos_generados.h"
#include "texto_cte_leido.h"

#include "../ejemplo_trazor.h"

#include "comun/ficheros.h"
#include "os/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using texto_cte::PlantillaLider;

// The CE3 text's storeys and spaces: after the template's marker and the ".." the writer
// puts under it, up to the next section.
std::string SeccionCe3(const std::string& ce3) {
  const size_t marca = ce3.find("STOP-AFTER-MINIMUM-REQUIREMENTS");
  if (marca == std::string::npos) return "";
  const size_t desde = ce3.find("..\r\n", marca);
  const size_t hasta = ce3.find("$ -----------------------------------", desde);
  return desde == std::string::npos
             ? ""
             : ce3.substr(desde + 4, hasta == std::string::npos ? hasta : hasta - desde - 4);
}

struct SALIDA_TRAZOR {
  int codigo = -1;
  std::string consola, cte, ce3;
  std::vector<lector::Bloque> bloques, bloquesCe3;  // of the texts' generated sections
};

// Runs Trazor on the storeys (3 m apart, the top one 3 m high) with both texts asked for.
SALIDA_TRAZOR EjecutaTrazor(const std::vector<PLANTA_DIBUJADA>& plantas) {
  SALIDA_TRAZOR r;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string nombre = std::string(info->test_suite_name()) + "_" + info->name();
  std::replace(nombre.begin(), nombre.end(), '/', '_');
  const fs::path carpeta =
      fs::path(PROGRAM_DIR).parent_path() / "pruebas_trazor" / (nombre + "_" + std::to_string(::getpid()));
  fs::remove_all(carpeta);
  fs::create_directories(carpeta);
  if (!PreparaCarpetaTrazor(carpeta)) {
    ADD_FAILURE() << "Trazor is not built";
    return r;
  }
  const std::string lider = PlantillaLider();
  std::string control;
  for (size_t i = 0; i < plantas.size(); ++i) {
    const std::string plano = "p" + std::to_string(i) + ".dxf";
    EXPECT_TRUE(EscribePlano(plantas[i], {}, (carpeta / plano).string()));
    control += "PLANTA\n" + plano + "," + std::to_string(plantas[i].cota) + "\n";
  }
  control +=
      "ALTURA_ULTIMA_PLANTA,3\nALTURA_HUECOS,1.2\nELEVACION_HUECOS,0.9\nOUT_FILE,Edificio.dxf\n"
      "IN_LIDER," +
      lider + "\nLIDER_COMPLETO\nOUT_LIDER,Edificio.cte\nCE3_FILE," + lider + "\nOUT_CE3,Edificio.CE3\n";
  EXPECT_TRUE(plataforma::EscribeFicheroAtomico((carpeta / "CAD_TREL.txt").string(), control));
  r.codigo = EjecutaTrazorEn(carpeta, &r.consola);
  r.cte = comun::Lee((carpeta / "Edificio.cte").string());
  r.ce3 = comun::Lee((carpeta / "Edificio.CE3").string());
  std::string error;
  r.bloques = lector::LeeBloques(colocacion::SeccionesGeneradas(r.cte), error);
  EXPECT_EQ(error, "");
  r.bloquesCe3 = lector::LeeBloques(SeccionCe3(r.ce3), error);
  EXPECT_EQ(error, "");
  // Every NEXT-TO, POLYGON and CONSTRUCTION names a block, every window stays in its wall
  // as high as its SPACE, every slab over its space.
  if (!r.cte.empty()) {
    texto_cte::CompruebaEstructura(comun::Lee(lider), r.cte);
    colocacion::CompruebaBloques(colocacion::SeccionesGeneradas(r.cte), "LIDER text", true);
  }
  if (!::testing::Test::HasFailure()) fs::remove_all(carpeta);
  return r;
}

std::vector<const lector::Bloque*> DeClase(const std::vector<lector::Bloque>& bloques,
                                           const std::string& clase) {
  std::vector<const lector::Bloque*> r;
  for (const lector::Bloque& b : bloques)
    if (b.clase == clase) r.push_back(&b);
  return r;
}

// The blocks that follow a SPACE up to the next SPACE or FLOOR: its walls, windows and slabs.
std::vector<const lector::Bloque*> DeEspacio(const std::vector<lector::Bloque>& bloques,
                                             const std::string& espacio) {
  std::vector<const lector::Bloque*> r;
  bool dentro = false;
  for (const lector::Bloque& b : bloques) {
    if (b.clase == "SPACE" || b.clase == "FLOOR") dentro = b.clase == "SPACE" && b.nombre == espacio;
    else if (dentro && b.clase != "CONSTRUCTION") r.push_back(&b);
  }
  return r;
}

std::map<std::string, double> AlturasDeEspacios(const std::vector<lector::Bloque>& bloques) {
  std::map<std::string, double> r;
  for (const lector::Bloque* b : DeClase(bloques, "SPACE")) r[b->nombre] = lector::Valor(*b, "HEIGHT");
  return r;
}

const char* const AVISO = "EN UN SOLO ESPACIO DE LOS TEXTOS LIDER Y CE3";

// A 10 x 10 room on two storeys, a window on each: one SPACE six metres high, its four
// sides one exterior wall each, both windows placed from its floor, its floor and its roof.
TEST(DobleAlturaCte, UnaSalaEnDosPlantasEsUnEspacio) {
  if (PlantillaLider().empty()) GTEST_SKIP() << "no LIDER sample";
  const SALIDA_TRAZOR s = EjecutaTrazor({Planta(0, {Rectangulo(0, 0, 10, 10, "Sala")}, {{2, 0, 4, 0}}),
                                         Planta(3, {Rectangulo(0, 0, 10, 10, "Sala")}, {{6, 0, 8.5, 0}})});
  ASSERT_EQ(s.codigo, 0) << s.consola;
  EXPECT_EQ(s.consola.find(AVISO), std::string::npos) << s.consola;
  EXPECT_EQ(AlturasDeEspacios(s.bloques), (std::map<std::string, double>{{"Sala", 6.0}}));
  EXPECT_EQ(AlturasDeEspacios(s.bloquesCe3), (std::map<std::string, double>{{"P1_E1", 6.0}}));

  const lector::Bloque* espacio = DeClase(s.bloques, "SPACE").front();
  std::map<std::string, std::vector<lector::Punto>> poligonos;
  for (const lector::Bloque* b : DeClase(s.bloques, "POLYGON")) poligonos[b->nombre] = lector::Vertices(*b);
  const std::vector<lector::Punto>& contorno = poligonos[lector::Nombre(*espacio, "POLYGON")];
  ASSERT_EQ(contorno.size(), 4u);

  std::vector<int> lados;
  std::map<double, double> ventanas;  // Y -> X
  int suelos = 0, cubiertas = 0;
  for (const lector::Bloque* b : DeEspacio(s.bloques, "Sala")) {
    const std::string situacion = lector::Nombre(*b, "LOCATION");
    if (b->clase == "EXTERIOR-WALL" && situacion.rfind("SPACE-V", 0) == 0) {
      lados.push_back(std::stoi(situacion.substr(7)));
    } else if (b->clase == "WINDOW") {
      ventanas[lector::Valor(*b, "Y")] = lector::Valor(*b, "X");
      EXPECT_NEAR(lector::Valor(*b, "HEIGHT"), 1.2, 1e-6);
    } else if (b->clase == "UNDERGROUND-WALL" && situacion == "BOTTOM") {
      ++suelos;
    } else if (b->clase == "EXTERIOR-WALL" && lector::Valor(*b, "TILT") == 0) {
      ++cubiertas;
      EXPECT_NEAR(lector::Valor(*b, "Z"), 6.0, 1e-9);
    } else {
      ADD_FAILURE() << b->clase << " " << b->nombre;
    }
  }
  std::sort(lados.begin(), lados.end());
  EXPECT_EQ(lados, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(suelos, 1);
  EXPECT_EQ(cubiertas, 1);
  // Each window's X from the first vertex of the side it stands on (the south side, from
  // wherever the outline starts), its sill above the room's floor.
  ASSERT_EQ(ventanas.size(), 2u);
  double origen = NAN;
  for (size_t k = 0; k < contorno.size(); ++k)
    if (std::fabs(contorno[k].y) < 1e-9 && std::fabs(contorno[(k + 1) % 4].y) < 1e-9) origen = contorno[k].x;
  ASSERT_FALSE(std::isnan(origen));
  const auto x = [&](double a, double b) { return origen == 0 ? a : 10 - b; };
  EXPECT_NEAR(ventanas.begin()->first, 0.9, 1e-6);
  EXPECT_NEAR(ventanas.begin()->second, x(2, 4), 1e-6);
  EXPECT_NEAR(ventanas.rbegin()->first, 3.9, 1e-6);
  EXPECT_NEAR(ventanas.rbegin()->second, x(6, 8.5), 1e-6);
}

// Beside one-storey rooms on both storeys (two above, split where they meet): each
// neighbour writes its own wall next to the room; the room writes none there. Beside another
// double-height room of the same storeys: one wall of full height, written once.
TEST(DobleAlturaCte, VecinosEscribenSusMurosJuntoAlEspacio) {
  if (PlantillaLider().empty()) GTEST_SKIP() << "no LIDER sample";
  const SALIDA_TRAZOR s =
      EjecutaTrazor({Planta(0, {Rectangulo(0, 0, 10, 10, "Sala"), Rectangulo(10, 0, 14, 10, "Aseo"),
                                Rectangulo(0, 10, 10, 14, "Hall")}),
                     Planta(3, {Rectangulo(0, 0, 10, 10, "Sala"), Rectangulo(10, 0, 14, 5, "Despacho"),
                                Rectangulo(10, 5, 14, 10, "Archivo"), Rectangulo(0, 10, 10, 14, "Hall")})});
  ASSERT_EQ(s.codigo, 0) << s.consola;
  EXPECT_EQ(s.consola.find(AVISO), std::string::npos) << s.consola;
  EXPECT_EQ(AlturasDeEspacios(s.bloques),
            (std::map<std::string, double>{
                {"Sala", 6.0}, {"Hall", 6.0}, {"Aseo", 3.0}, {"Despacho", 3.0}, {"Archivo", 3.0}}));
  EXPECT_EQ(DeClase(s.bloquesCe3, "SPACE").size(), 5u);

  // The interior walls at a side of the double-height rooms, by the SPACE that writes them
  // and the one they are next to.
  std::multimap<std::string, std::string> interiores;
  for (const std::string espacio : {"Sala", "Hall", "Aseo", "Despacho", "Archivo"})
    for (const lector::Bloque* b : DeEspacio(s.bloques, espacio)) {
      const std::string vecino = lector::Nombre(*b, "NEXT-TO");
      const bool doble = espacio == "Sala" || espacio == "Hall" || vecino == "Sala" || vecino == "Hall";
      if (b->clase == "INTERIOR-WALL" && lector::Nombre(*b, "LOCATION").rfind("SPACE-V", 0) == 0 && doble)
        interiores.emplace(espacio, vecino);
    }
  const size_t entreDobles = interiores.count("Sala") + interiores.count("Hall");
  EXPECT_EQ(entreDobles, 1u);
  interiores.erase("Sala");
  interiores.erase("Hall");
  EXPECT_EQ(interiores, (std::multimap<std::string, std::string>{
                            {"Aseo", "Sala"}, {"Despacho", "Sala"}, {"Archivo", "Sala"}}));
}

// The lower piece drawn with a vertex in the middle of its south side: the upper piece's
// south wall stands on two sides of the SPACE, and its window on the one that holds it,
// from that side's first vertex. A window across that vertex keeps the room a space per
// storey.
TEST(DobleAlturaCte, VentanaDeArribaEnUnLadoPartido) {
  if (PlantillaLider().empty()) GTEST_SKIP() << "no LIDER sample";
  const SALA partida{{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, "Sala"};
  SALIDA_TRAZOR s =
      EjecutaTrazor({Planta(0, {partida}), Planta(3, {Rectangulo(0, 0, 10, 10, "Sala")}, {{6, 0, 8, 0}})});
  ASSERT_EQ(s.codigo, 0) << s.consola;
  EXPECT_EQ(AlturasDeEspacios(s.bloques), (std::map<std::string, double>{{"Sala", 6.0}}));
  std::vector<std::string> situaciones;
  std::vector<double> x;
  for (const lector::Bloque* b : DeEspacio(s.bloques, "Sala")) {
    if (b->clase == "EXTERIOR-WALL" && b->valor("LOCATION"))
      situaciones.push_back(lector::Nombre(*b, "LOCATION"));
    if (b->clase == "WINDOW") x.push_back(lector::Valor(*b, "X"));
  }
  // The window follows the wall of the side from (5, 0) to (10, 0).
  ASSERT_EQ(situaciones.size(), 5u);
  ASSERT_EQ(x.size(), 1u);
  EXPECT_NEAR(x[0], 1.0, 1e-6);

  s = EjecutaTrazor({Planta(0, {partida}), Planta(3, {Rectangulo(0, 0, 10, 10, "Sala")}, {{4, 0, 6, 0}})});
  ASSERT_EQ(s.codigo, 0) << s.consola;
  EXPECT_EQ(AlturasDeEspacios(s.bloques).count("Sala[[2]]"), 1u);
  EXPECT_NE(s.consola.find(
                "UNA VENTANA DE SU PIEZA DE LA PLANTA 2 CRUZA UN VERTICE DEL CONTORNO DE LA PIEZA MAS BAJA"),
            std::string::npos)
      << s.consola;
}

// Rooms that cannot be one SPACE: a SPACE per piece as before, and one message naming the
// room, why, and the floor counted twice, counted in the closing totals.
struct NO_UNIDA {
  const char* nombre;
  std::vector<PLANTA_DIBUJADA> plantas;
  const char* motivo;
  const char* deMas;
};
void PrintTo(const NO_UNIDA& c, std::ostream* os) { *os << c.nombre; }

class DobleAlturaNoUnida : public ::testing::TestWithParam<NO_UNIDA> {};

TEST_P(DobleAlturaNoUnida, UnEspacioPorPiezaYSeDice) {
  if (PlantillaLider().empty()) GTEST_SKIP() << "no LIDER sample";
  const SALIDA_TRAZOR s = EjecutaTrazor(GetParam().plantas);
  ASSERT_EQ(s.codigo, 0) << s.consola;
  const std::map<std::string, double> alturas = AlturasDeEspacios(s.bloques);
  EXPECT_EQ(alturas.at("Sala[[1]]"), 3.0);
  EXPECT_EQ(alturas.at("Sala[[2]]"), 3.0);
  EXPECT_EQ(DeClase(s.bloquesCe3, "SPACE").size(), alturas.size());
  for (const std::string& linea :
       {std::string("AVISO: 1 ESPACIO DE DOBLE ALTURA NO CABE ") + AVISO,
        std::string("ESPACIO \"Sala\" DE LAS PLANTAS 1 A 2 (COTAS 0.000 A 3.000): ") + GetParam().motivo,
        std::string("SU SUELO CUENTA ") + GetParam().deMas + " m2 DE MAS",
        std::string("DOBLES ALTURAS CON UN ESPACIO POR PLANTA EN LOS TEXTOS LIDER Y CE3 (SU SUELO CUENTA DE "
                    "MAS): 1")})
    EXPECT_NE(s.consola.find(linea), std::string::npos) << linea << "\n" << s.consola;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DobleAlturaNoUnida,
    ::testing::Values(
        // An annex against the lower piece only: that side is interior below, exterior above.
        NO_UNIDA{"anexo_abajo",
                 {Planta(0, {Rectangulo(0, 0, 10, 10, "Sala"), Rectangulo(10, 0, 14, 10, "Anexo")}),
                  Planta(3, {Rectangulo(0, 0, 10, 10, "Sala")})},
                 "SU LADO V2, DE (10.000, 0.000) A (10.000, 10.000), NO ES EN TODAS SUS PLANTAS EXTERIOR",
                 "100.00"},
        // The upper piece smaller than the lower one, labelled as its void (the rule alone
        // keeps a namesake of another outline a room per storey).
        NO_UNIDA{
            "pieza_alta_menor",
            {Planta(0, {Rectangulo(0, 0, 10, 10, "Sala")}), Planta(3, {Rectangulo(0, 0, 10, 6, "HUECO")})},
            "SUS PIEZAS DE LAS PLANTAS 1 Y 2 NO TIENEN EL MISMO CONTORNO",
            "60.00"},
        // The upper piece overhanging the lower one, labelled as its void.
        NO_UNIDA{"pieza_alta_en_voladizo",
                 {Planta(0, {Rectangulo(0, 0, 10, 10, "Sala")}),
                  Planta(3, {Rectangulo(0, 0, 10, 12, "DOBLE ALTURA")})},
                 "SU PIEZA DE LA PLANTA 2 NO ESTA ENTERA SOBRE LA DE DEBAJO",
                 "100.00"}),
    [](const ::testing::TestParamInfo<NO_UNIDA>& i) { return std::string(i.param.nombre); });

}  // namespace
