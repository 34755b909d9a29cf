// The seismic stage on small buildings drawn for it: the storey plans and their
// polygons, the floor slabs it turns up, pillars, load-bearing walls and beams, and what
// it drops.
#include "ayuda_modelos.h"
#include "edificio_rejilla.h"
#include "sismo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using rejilla_detalle::Contorno;
using rejilla_detalle::Entidad;
using rejilla_detalle::Linea;
using rejilla_detalle::Texto;

// A pillar section: a polyline with the given vertices at level z, not flagged closed.
dxfLWPolyline* Pilar(dxfModel* m, std::vector<std::pair<double, double>> v, double z) {
  const int n = static_cast<int>(v.size());
  double* x = new double[n];
  double* y = new double[n];
  for (int i = 0; i < n; ++i) x[i] = v[i].first, y[i] = v[i].second;
  auto* p = new dxfLWPolyline(z, n, x, y);
  Entidad(m, p, "SISMO_PILARES", 30);
  return p;
}

std::vector<std::pair<double, double>> Cuadrado(double x, double y, double lado) {
  return {{x, y}, {x + lado, y}, {x + lado, y + lado}, {x, y + lado}};
}

struct PRUEBA_SISMO {
  std::unique_ptr<dxfModel> modelo = LeeDxf(PLANTILLA_VACIO);
  EDIFICIO_PRUEBA ed;
  ELEMENTOS_SISMO s;
  PRUEBA_SISMO() {
    for (const CAPA_COLOR& c : CAPAS_INICIALES) AseguraCapa(m(), c.nombre, c.color);
  }
  dxfModel* m() { return modelo.get(); }
  std::vector<SISMO_SIN_PLANTA> sinPlanta;
  void Ejecuta(const OPCIONES_ETAPAS& op = {}) {
    OPCIONES_ETAPAS sinGrupos = op;
    sinGrupos.grupos = false;
    EjecutaEtapas(m(), ed, BUSQUEDA::INDICE, sinGrupos);
    CreaElementosSismo(m(), ed.plantas, s.plantas, s.pilares, s.muros, s.vigas, nullptr, &sinPlanta);
  }
};

double Normal(dxfLWPolyline* l) {
  std::vector<PUNTO3> p;
  PuntosDePolilinea(l, p);
  return NormalPoligono(p).z;
}

// Lowest and highest world z of a polygon.
std::pair<double, double> Alturas(dxfLWPolyline* l) {
  std::vector<PUNTO3> p;
  PuntosDePolilinea(l, p);
  double a = p.at(0).z, b = a;
  for (const PUNTO3& q : p) a = std::min(a, q.z), b = std::max(b, q.z);
  return {a, b};
}

std::string Capa(dxfEntity* e) { return e->getLayerName(); }

}  // namespace

// Storeys at 0 and 3, 3 m each: the upper one covers the south 60% of the lower.
TEST(Sismo, PlanosDeDosPlantasYSuelosVueltos) {
  PRUEBA_SISMO t;
  dxfModel* m = t.m();
  Contorno(m, 0, 0, 10, 10, 0);
  Contorno(m, 0, 0, 10, 6, 3);
  // Pillars: flagged open, at the storey's level; one 1 mm off it; one whose last vertex
  // repeats the first; one upstairs.
  Pilar(m, Cuadrado(1, 1, 0.3), 0);
  Pilar(m, Cuadrado(2, 1, 0.3), 0.001);
  auto repetido = Cuadrado(3, 1, 0.3);
  repetido.push_back(repetido.front());
  Pilar(m, repetido, 0);
  Pilar(m, Cuadrado(1, 1, 0.3), 3);
  // A load-bearing wall and a beam upstairs; a beam on a layer that only holds the name;
  // a wall of zero length.
  Linea(m, "SISMO_MUROSCARGA", 5, 0, 5, 6, 3);
  Linea(m, "SISMO_VIGAS", 0, 3, 10, 3, 3);
  Linea(m, "SISMO_VIGAS_NORTE", 0, 8, 10, 8, 0);
  Linea(m, "SISMO_MUROSCARGA", 7, 7, 7, 7, 0);

  t.ed.modelo = m;
  t.Ejecuta();
  std::vector<FORJADO*> suelosAltos;
  for (FORJADO* f : t.ed.plantas[1]->espacios[0]->forjados)
    if (f->tipo == TIPO_SUELO_INTERIOR || f->tipo == TIPO_SUELO_EXTERIOR) suelosAltos.push_back(f);
  ASSERT_FALSE(suelosAltos.empty());

  ASSERT_EQ(t.s.plantas.size(), 2u);
  SISMO_PLANTA* p3 = t.s.plantas[0];
  SISMO_PLANTA* p6 = t.s.plantas[1];
  EXPECT_EQ(p3->nombre, "Sismo_Planta_3.0m.");
  EXPECT_EQ(p6->nombre, "Sismo_Planta_6.0m.");
  EXPECT_EQ(p3->cota, 3.0);
  EXPECT_EQ(p3->planta, t.ed.plantas[0]);
  EXPECT_EQ(p6->planta, t.ed.plantas[1]);
  // At 3: the lower roof, the lower ceiling and the upper floor make the whole plate; at
  // 6 the upper roof alone.
  ASSERT_EQ(p3->poligonos.size(), 1u);
  ASSERT_EQ(p6->poligonos.size(), 1u);
  EXPECT_NEAR(AreaPolilinea(p3->poligonos[0]), 100.0, 1e-6);
  EXPECT_NEAR(AreaPolilinea(p6->poligonos[0]), 60.0, 1e-6);
  for (SISMO_PLANTA* p : t.s.plantas) {
    dxfLWPolyline* l = p->poligonos[0];
    EXPECT_EQ(Capa(l), "SISMO_PLANTA");
    EXPECT_NE(m->handleOfElement(l), nullptr);
    EXPECT_GT(Normal(l), 0.99);
    EXPECT_EQ(Alturas(l), std::make_pair(p->cota, p->cota));
  }
  ASSERT_NE(m->layerEntryByName("SISMO_PLANTA"), nullptr);
  // The upper floor slabs face up now, as the writers see them.
  for (FORJADO* f : suelosAltos) EXPECT_GT(Normal(f->poligono), 0.99);

  // Pillars: 4 faces each (the repeated vertex gives no face), as high as their storey.
  ASSERT_EQ(t.s.pilares.size(), 3u);
  EXPECT_EQ(t.s.pilares[0]->planta, p3);
  EXPECT_EQ(t.s.pilares[2]->planta, p6);
  for (SISMO_PILAR* pilar : t.s.pilares) {
    ASSERT_EQ(pilar->poligonos.size(), 4u);
    const double base = pilar->planta->planta->cota;
    for (dxfLWPolyline* cara : pilar->poligonos) {
      EXPECT_EQ(Capa(cara), "SISMO_PILARES");
      EXPECT_NEAR(AreaPolilinea(cara), 0.9, 1e-9);
      EXPECT_EQ(Alturas(cara), std::make_pair(base, base + 3.0));
    }
  }

  // The wall rises from its line by the storey height; the beams hang 0.3 under the
  // storey's top. The zero-length wall is dropped.
  ASSERT_EQ(t.s.muros.size(), 1u);
  EXPECT_EQ(t.s.muros[0]->planta, p6);
  EXPECT_EQ(Alturas(t.s.muros[0]->poligono3D), std::make_pair(3.0, 6.0));
  EXPECT_EQ(Capa(t.s.muros[0]->poligono3D), "SISMO_MUROSCARGA");
  EXPECT_NEAR(AreaPolilinea(t.s.muros[0]->poligono3D), 18.0, 1e-9);
  ASSERT_EQ(t.s.vigas.size(), 2u);
  EXPECT_EQ(t.s.vigas[0]->planta, p6);
  const auto [v0, v1] = Alturas(t.s.vigas[0]->poligono3D);
  EXPECT_NEAR(v0, 5.7, 1e-9);
  EXPECT_NEAR(v1, 6.0, 1e-9);
  EXPECT_EQ(t.s.vigas[1]->planta, p3);
  EXPECT_EQ(Capa(t.s.vigas[1]->poligono3D), "SISMO_VIGAS");  // the layer of that exact name
  EXPECT_NE(m->handleOfElement(t.s.vigas[1]->poligono3D), nullptr);
}

// A basement from -3 has its top at 0: no plan, and what is drawn on it is dropped and
// given back with its storey; so is a beam drawn at the level of no storey.
TEST(Sismo, SotanoSinPlanoYSusElementosFuera) {
  PRUEBA_SISMO t;
  dxfModel* m = t.m();
  Contorno(m, 0, 0, 10, 10, -3);
  Contorno(m, 0, 0, 10, 10, 0);
  dxfLWPolyline* pilar = Pilar(m, Cuadrado(1, 1, 0.3), -3);
  Linea(m, "SISMO_MUROSCARGA", 0, 5, 10, 5, -3);
  Linea(m, "SISMO_VIGAS", 0, 5, 10, 5, -3);
  Linea(m, "SISMO_VIGAS", 0, 5, 10, 5, 1.5);
  Pilar(m, Cuadrado(1, 1, 0.3), 0);
  t.Ejecuta();
  ASSERT_EQ(t.sinPlanta.size(), 4u);
  const std::vector<std::string> clases = {"PILAR", "MURO DE CARGA", "VIGA", "VIGA"};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(t.sinPlanta[k].clase, clases[k]) << k;
    EXPECT_EQ(t.sinPlanta[k].planta, k < 3 ? t.ed.plantas.at(0) : nullptr) << k;
    EXPECT_DOUBLE_EQ(t.sinPlanta[k].cota, k < 3 ? -3.0 : 1.5) << k;
  }
  EXPECT_EQ(t.sinPlanta[0].entidad, pilar);
  ASSERT_EQ(t.ed.plantas.size(), 2u);
  ASSERT_EQ(t.s.plantas.size(), 1u);
  EXPECT_EQ(t.s.plantas[0]->nombre, "Sismo_Planta_3.0m.");
  EXPECT_EQ(t.s.pilares.size(), 1u);
  EXPECT_TRUE(t.s.muros.empty());
  EXPECT_TRUE(t.s.vigas.empty());
}

// A double-height space: the slabs between the two spaces of one name do not count, so
// the plan has a hole there, whether the spaces stay apart or are joined.
TEST(Sismo, DobleAlturaDejaUnHueco) {
  for (bool unir : {false, true}) {
    SCOPED_TRACE(unir ? "joined" : "apart");
    PRUEBA_SISMO t;
    dxfModel* m = t.m();
    // The atrium in the middle of both storeys, rooms of their own names round it.
    const double anillo[4][4] = {{0, 0, 12, 4}, {0, 8, 12, 12}, {0, 4, 4, 8}, {8, 4, 12, 8}};
    for (int planta = 0; planta < 2; ++planta) {
      Contorno(m, 4, 4, 8, 8, 3.0 * planta);
      Texto(m, "ATRIO", 5, 5, 3.0 * planta);
      for (int k = 0; k < 4; ++k) {
        const double* a = anillo[k];
        Contorno(m, a[0], a[1], a[2], a[3], 3.0 * planta);
        Texto(m, "SALA " + std::to_string(4 * planta + k), a[0] + 0.5, a[1] + 0.5, 3.0 * planta);
      }
    }
    OPCIONES_ETAPAS op;
    op.unirEspacios = unir;
    t.Ejecuta(op);
    ASSERT_GE(t.s.plantas.size(), 1u);
    std::vector<double> areas;
    for (dxfLWPolyline* l : t.s.plantas[0]->poligonos) {
      areas.push_back(std::round(std::fabs(AreaPolilinea(l))));
      EXPECT_GT(Normal(l), 0.99);
    }
    // The 12 x 12 plate with the 4 x 4 hole: the polygon clipper gives the outer contour
    // and the hole as two polygons, or one contour that runs round the hole through a
    // slit of no width (when the slabs it joins were cut apart across the hole).
    std::sort(areas.begin(), areas.end());
    EXPECT_TRUE(areas == (std::vector<double>{16, 144}) || areas == std::vector<double>{128})
        << ::testing::PrintToString(areas);
  }
}

// A plan where no slab lies: no polygons, and the walls on it rise straight up.
TEST(Sismo, PlanoSinPoligonos) {
  PRUEBA_SISMO t;
  dxfModel* m = t.m();
  Contorno(m, 0, 0, 10, 10, 0);
  Linea(m, "SISMO_MUROSCARGA", 0, 5, 10, 5, 0);
  t.ed.modelo = m;
  // The one storey's roof is moved off its level before the stage runs.
  OPCIONES_ETAPAS op;
  op.grupos = false;
  EjecutaEtapas(m, t.ed, BUSQUEDA::INDICE, op);
  for (FORJADO* f : t.ed.plantas[0]->espacios[0]->forjados)
    if (f->tipo == TIPO_TECHO_EXTERIOR) f->poligono->setElevation(9.0);
  CreaElementosSismo(m, t.ed.plantas, t.s.plantas, t.s.pilares, t.s.muros, t.s.vigas);
  ASSERT_EQ(t.s.plantas.size(), 1u);
  EXPECT_TRUE(t.s.plantas[0]->poligonos.empty());
  ASSERT_EQ(t.s.muros.size(), 1u);
  EXPECT_EQ(Alturas(t.s.muros[0]->poligono3D), std::make_pair(0.0, 3.0));
}
