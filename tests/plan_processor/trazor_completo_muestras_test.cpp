// Trazor from end to end on the sample floor plans, as drawn and turned 17 degrees and
// stacked three storeys; skipped with a message when the samples are absent.
#include "trazor_completo.h"

#include "audita_ezdxf.h"
#include "polilinea_dxf.h"

#include "comun/ficheros.h"
#include "os/files.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace trazor_completo;
using comun::Lee;

// ---- The sample floor plans ------------------------------------------------------------

class PlanoReal : public ::testing::TestWithParam<PLANO_REAL> {};

TEST_P(PlanoReal, TrazorDeExtremoAExtremo) {
  if (!fs::is_directory(CARPETA_PLANOS_REALES)) GTEST_SKIP() << CARPETA_PLANOS_REALES << " is missing";
  CarpetaDePrueba carpeta;
  const std::string fuente = Lee(CARPETA_PLANOS_REALES + "/" + GetParam().archivo);
  ASSERT_FALSE(fuente.empty());
  ASSERT_TRUE(
      plataforma::EscribeFicheroAtomico(carpeta / "p0.dxf", RenombraCapa(fuente, GetParam().capa, "LIDER")));
  // The model's save and re-read, checked on the generated buildings, is left out: it
  // takes most of the time on a plan of hundreds of rooms under the sanitizers.
  EjecutaYComprueba(carpeta, {{0.0}, {3.0}, {}, {}}, 3.0, false, {}, {"p0.dxf"}, false);
  // The results drawing of a real plan opens in the outside reader without audit errors.
  AuditaConEzdxf(carpeta / "Edificio.dxf");
}

INSTANTIATE_TEST_SUITE_P(Muestras, PlanoReal, ::testing::ValuesIn(PLANOS_REALES),
                         [](const ::testing::TestParamInfo<PLANO_REAL>& i) {
                           std::string n = i.param.archivo;
                           n = n.substr(0, n.find('_'));
                           return n;
                         });

// A sample plan turned 17° (its corners rounded to the millimetre, as a CAD program
// stores them) and stacked three storeys: rooms that met on the axes now overlap by
// slips, and every storey's outlines meet those above and below them only nearly.
class PlanoRealGirado : public ::testing::TestWithParam<PLANO_REAL> {};

TEST_P(PlanoRealGirado, TresPlantasDeExtremoAExtremo) {
  if (!fs::is_directory(CARPETA_PLANOS_REALES)) GTEST_SKIP() << CARPETA_PLANOS_REALES << " is missing";
  CarpetaDePrueba carpeta;
  auto plano = LeeDxf(CARPETA_PLANOS_REALES + "/" + GetParam().archivo);
  ASSERT_TRUE(plano);
  std::vector<dxfLWPolyline*> salas;
  RecogePolilineas(plano.get(), GetParam().capa, salas);
  const double c = std::cos(17 * M_PI / 180), s = std::sin(17 * M_PI / 180);
  PLANTA_DIBUJADA planta;
  for (dxfLWPolyline* l : salas) {
    if (std::string(l->getLayerName()) != GetParam().capa) continue;
    std::vector<PUNTO3> q;
    PuntosDePolilinea(l, q);
    SALA sala;
    for (const PUNTO3& v : q)
      sala.puntos.push_back(
          {std::round((c * v.x - s * v.y) * 1000) / 1000, std::round((s * v.x + c * v.y) * 1000) / 1000});
    planta.salas.push_back(sala);
  }
  ASSERT_FALSE(planta.salas.empty());
  std::vector<std::string> planos;
  GEOMETRIA_DIBUJADA g;
  for (int i = 0; i < 3; ++i) {
    planos.push_back("p" + std::to_string(i) + ".dxf");
    ASSERT_TRUE(EscribePlano(planta, {"AC1018"}, carpeta / planos.back()));
    g.cotas.push_back(3.0 * i);
    g.alturas.push_back(3.0);
  }
  EjecutaYComprueba(carpeta, g, 3.0, false, {}, planos, false);
}

// The office plans: the larger one's rooms overlap by a few millimetres once turned.
INSTANTIATE_TEST_SUITE_P(Muestras, PlanoRealGirado, ::testing::Values(PLANOS_REALES[2], PLANOS_REALES[3]),
                         [](const ::testing::TestParamInfo<PLANO_REAL>& i) {
                           std::string n = i.param.archivo;
                           n = n.substr(0, n.find('_'));
                           return n;
                         });

// A project file Trazor wrote, cut anywhere (inside a tag, inside a value, right after a
// whole element), is refused with a message; the project in memory and the file stay as

}  // namespace
