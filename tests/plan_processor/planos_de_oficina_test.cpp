// Plans as architects' offices draw them, stage by stage: where a justified single-line
// text stands, and windows that fill their storey to its top on levels typed to the
// centimetre, which fit their wall.
#include "ayuda_modelos.h"
#include "edificio_rejilla.h"
#include "importa_planta.h"
#include "informe.h"

#include "comun/ficheros.h"
#include "os/texto.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A level or a measure as the user types it, to the centimetre.
double Centimetros(double v) { return std::round(v * 100) / 100; }

// Storeys of every height on a 5 cm grid from 2.20 to 4.00 m, stacked on levels typed to
// the centimetre; on each, windows whose sill and height add up to the storey's height
// (sills 0.05, 0.40, 0.90 and 1.35 m): every one fits its wall, none is cut or told. One
// 5 cm too high is cut and told.
TEST(OficinaPorEtapas, WindowsThatFillTheirStoreyFit) {
  auto m = LeeDxf(PLANTILLA_VACIO);
  ASSERT_TRUE(m);
  using rejilla_detalle::Contorno;
  using rejilla_detalle::Linea;
  const double sillas[] = {0.05, 0.40, 0.90, 1.35};
  // The four walls of a 10 x 8 m room, one window on each.
  const double lados[][4] = {{2, 0, 4, 0}, {10, 2, 10, 4}, {8, 8, 6, 8}, {0, 6, 0, 4}};
  std::vector<double> alturas;
  for (int h = 220; h <= 400; h += 5) alturas.push_back(h / 100.0);
  double cota = 0.8;
  int ventanas = 0;
  for (double altura : alturas) {
    Contorno(m.get(), 0, 0, 10, 8, cota);
    for (int k = 0; k < 4; ++k) {
      const std::string capa = "V_LIDER[" + plataforma::FormateaNumero(Centimetros(altura - sillas[k])) +
                               "][" + plataforma::FormateaNumero(sillas[k]) + "]";
      Linea(m.get(), capa.c_str(), lados[k][0], lados[k][1], lados[k][2], lados[k][3], cota);
      ++ventanas;
    }
    if (cota == 0.8) Linea(m.get(), "V_LIDER[2.2][0.05]", 6, 0, 8, 0, cota);  // 5 cm past the top
    cota = Centimetros(cota + altura);
  }
  EDIFICIO_PRUEBA ed;
  OPCIONES_ETAPAS op;
  op.alturaUltimaPlanta = alturas.back();
  testing::internal::CaptureStdout();
  EjecutaEtapas(m.get(), ed, BUSQUEDA::INDICE, op);
  const std::string dicho = testing::internal::GetCapturedStdout();
  ASSERT_EQ(ed.plantas.size(), alturas.size());
  int hechas = 0;
  for (const PLANTA* p : ed.plantas)
    for (const ESPACIO* e : p->espacios) hechas += static_cast<int>(e->huecos.size());
  EXPECT_EQ(hechas, ventanas + 1);
  EXPECT_EQ(ed.ejecucion.informe.Incidencias(INCIDENCIA::VENTANA_RECORTADA_EN_ALTURA), 1) << dicho;
  EXPECT_NE(dicho.find("DE 2.200 m DE ALTO DESDE 0.050 m DEL SUELO SE SALE POR ENCIMA DE SU MURO DE 2.200 m: "
                       "SE RECORTA A 2.150 m DE ALTO"),
            std::string::npos)
      << dicho;
}

// A single-line text stands where DXF places it: its first point when it is left on its
// baseline, its alignment point when justified otherwise, halfway between the two when
// aligned or fitted between them; without an alignment point, its first point.
TEST(OficinaPorEtapas, JustifiedTextStandsAtItsAlignmentPoint) {
  const struct {
    const char* caso;
    int horizontal, vertical;  // groups 72 and 73; -1: not written
    bool alineacion;           // group 11 written, at (4, 6)
    double x, y;
  } casos[] = {
      {"left on the baseline", 0, 0, true, 1, 2},
      {"no justification written", -1, -1, true, 1, 2},
      {"centred", 1, 0, true, 4, 6},
      {"middle centre", 1, 2, true, 4, 6},
      {"middle", 4, -1, true, 4, 6},
      {"right", 2, 0, true, 4, 6},
      {"top left", 0, 3, true, 4, 6},
      {"aligned", 3, 0, true, 2.5, 4},
      {"fit", 5, 0, true, 2.5, 4},
      {"centred without its alignment point", 1, 0, false, 1, 2},
  };
  std::string entidades;
  for (size_t i = 0; i < std::size(casos); ++i) {
    const auto& c = casos[i];
    entidades += "0\nTEXT\n5\n" + std::to_string(100 + i) +
                 "\n8\nTEXTO_LIDER\n10\n1\n20\n2\n30\n0\n40\n0.3\n1\nAseo\n";
    if (c.horizontal >= 0) entidades += "72\n" + std::to_string(c.horizontal) + "\n";
    if (c.alineacion) entidades += "11\n4\n21\n6\n31\n0\n";
    if (c.vertical >= 0) entidades += "73\n" + std::to_string(c.vertical) + "\n";
  }
  const fs::path ruta =
      fs::temp_directory_path() / ("texto_justificado_" + std::to_string(::getpid()) + ".dxf");
  comun::Escribe(ruta, "0\nSECTION\n2\nENTITIES\n" + entidades + "0\nENDSEC\n0\nEOF\n");
  auto plano = LeeDxf(ruta.string());
  fs::remove(ruta);
  ASSERT_TRUE(plano);
  const std::vector<dxfEntity*> textos = Entidades(plano.get());
  ASSERT_EQ(textos.size(), std::size(casos));
  for (size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(casos[i].caso);
    double x = NAN, y = NAN;
    ASSERT_TRUE(PuntoDeTextoSimple(textos[i], x, y));
    EXPECT_EQ(x, casos[i].x);
    EXPECT_EQ(y, casos[i].y);
  }
}

// A single-line text is copied as an MTEXT that shows what it showed.
TEST(OficinaPorEtapas, SingleLineTextKeepsItsBackslashesAndBraces) {
  for (const char* texto : {"SALA 1", "C:\\Datos {A}", "\\P"}) {
    const std::string copia = TextoComoMtext(texto);
    EXPECT_EQ(NombreDeTextoZona(copia.c_str()), texto) << copia;
  }
  EXPECT_EQ(TextoComoMtext("SALA 1"), "SALA 1");
}

}  // namespace
