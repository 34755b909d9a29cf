// Walls, openings, slabs and space groups: table tests on small plans.
#include "edificio_rejilla.h"

#include "ayuda_modelos.h"
#include "informe.h"

#include "dxf/objects/dxfDictionary.h"
#include "dxf/objects/dxfGroup.h"
#include "dxf/tables/dxfTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

using Puntos = std::vector<std::pair<double, double>>;

Puntos Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

struct PLANO {
  std::unique_ptr<dxfModel> m = LeeDxf(PLANTILLA_VACIO);
  PLANO() {
    for (const CAPA_COLOR& c : CAPAS_INICIALES) AseguraCapa(m.get(), c.nombre, c.color);
  }
  dxfLWPolyline* Contorno(const Puntos& p, double z = 0) {
    return AnadeContorno(m.get(), m->layerByName("LIDER"), p, z);
  }
  dxfLine* Ventana(double x0, double y0, double x1, double y1, double z = 0, const char* capa = "V_LIDER") {
    AseguraCapa(m.get(), capa, 4);
    auto* l = new dxfLine();
    l->setCoords(0, dxfVec3f(x0, y0, z));
    l->setCoords(1, dxfVec3f(x1, y1, z));
    l->setLayer(m->layerByName(capa));
    char h[32];
    m->giveHandle(l, h);
    return l;
  }
};

std::string Capa(dxfEntity* e) { return e->getLayerName(); }

// Lowest and highest world z of a polygon.
std::pair<double, double> Alturas(dxfLWPolyline* p) {
  std::vector<PUNTO3> v;
  PuntosDePolilinea(p, v);
  double lo = v[0].z, hi = v[0].z;
  for (const PUNTO3& q : v) lo = std::min(lo, q.z), hi = std::max(hi, q.z);
  return {lo, hi};
}

HUECO* HuecoDe(const EDIFICIO_PRUEBA& ed, dxfLine* l) {
  for (ESPACIO* e : ed.espacios)
    for (HUECO* h : e->huecos)
      if (h->linea == l) return h;
  return nullptr;
}

TEST(Cerramientos, MurosPorAristaYVecinos) {
  PLANO p;
  p.Contorno(Rect(0, 0, 4, 4));
  p.Contorno({{4, 0}, {8, 0}, {8, 4}, {6, 5}, {4, 4}});
  p.Contorno(Rect(20, 0, 24, 4));      // alone
  p.Contorno(Rect(0, 4, 4, 8), 0.02);  // touches the first, 0.02 higher: not paired
  EDIFICIO_PRUEBA ed;
  EjecutaEtapas(p.m.get(), ed, BUSQUEDA::INDICE);
  ASSERT_EQ(ed.plantas.size(), 1u);
  ASSERT_EQ(ed.espacios.size(), 4u);
  ESPACIO* a = ed.espacios[0];
  ESPACIO* b = ed.espacios[1];
  ASSERT_EQ(a->cerramientos.size(), 4u);
  ASSERT_EQ(b->cerramientos.size(), 5u);  // the last on the closing edge
  EXPECT_EQ(b->cerramientos[4]->linea->getCoords(0), dxfVec3f(4, 4, 0));
  EXPECT_EQ(b->cerramientos[4]->linea->getCoords(1), dxfVec3f(4, 0, 0));
  std::string tipos;
  for (ESPACIO* e : ed.espacios)
    for (CERRAMIENTO* c : e->cerramientos) tipos += std::to_string(c->tipo);
  EXPECT_EQ(tipos,
            "3433"
            "33334"
            "3333"
            "3333");
  CERRAMIENTO* compartido = a->cerramientos[1];
  EXPECT_EQ(compartido->hermano, b->cerramientos[4]);
  EXPECT_EQ(compartido->espacioVecino, b->nombre);
  EXPECT_EQ(b->cerramientos[4]->espacioVecino, a->nombre);
  EXPECT_EQ(Capa(compartido->poligono), "MI_OSTREL");
  EXPECT_EQ(Capa(a->cerramientos[0]->poligono), "ME_OSTREL");
  // The wall rectangle stands on its edge, storey height high, facing out of the space.
  EXPECT_EQ(Alturas(a->cerramientos[0]->poligono), std::make_pair(0.0, 3.0));
  EXPECT_EQ(a->cerramientos[0]->poligono->getExtrusionDir(), dxfVec3f(0, -1, 0));
}

TEST(Cerramientos, VentanasSobreSuMuro) {
  PLANO p;
  p.Contorno(Rect(0, 0, 4, 4));
  p.Contorno(Rect(4, 0, 8, 4));
  dxfLine* sur = p.Ventana(1, 0, 2, 0);
  dxfLine* alReves = p.Ventana(7, 0, 5, 0);
  dxfLine* interior = p.Ventana(4, 1, 4, 2);
  dxfLine* suelta = p.Ventana(0, 5, 0, 6);
  dxfLine* apartada = p.Ventana(5, 4.05, 7, 4.05);
  dxfLine* larga = p.Ventana(3, 0, 5, 0);
  dxfLine* conMedidas = p.Ventana(0, 3, 0, 1, 0, "V_LIDER[1.5][0.8]");
  dxfLine* soloAlto = p.Ventana(8, 1, 8, 2, 0, "V_LIDER[0][0.8]");
  dxfLine* sinAntepecho = p.Ventana(8, 2.5, 8, 3.5, 0, "V_LIDER[1.2][-1]");
  dxfLine* otraCota = p.Ventana(1, 4, 2, 4, 3.0);
  dxfLine* corta = p.Ventana(1, 4, 1.005, 4);
  EDIFICIO_PRUEBA ed;
  OPCIONES_ETAPAS op;
  op.elevacionHuecos = 1.0, op.alturaHuecos = 1.2;
  EjecutaEtapas(p.m.get(), ed, BUSQUEDA::INDICE, op);
  ESPACIO* a = ed.espacios[0];
  ESPACIO* b = ed.espacios[1];

  ASSERT_TRUE(HuecoDe(ed, sur));
  EXPECT_EQ(HuecoDe(ed, sur)->cerramiento, a->cerramientos[0]);
  EXPECT_EQ(sur->getCoords(0), dxfVec3f(1, 0, 0));
  EXPECT_EQ(Alturas(HuecoDe(ed, sur)->poligono), std::make_pair(1.0, 2.2));
  EXPECT_EQ(HuecoDe(ed, sur)->poligono->getExtrusionDir(), dxfVec3f(0, -1, 0));
  EXPECT_EQ(Capa(HuecoDe(ed, sur)->poligono), "V_OSTREL");
  // Drawn against its wall: turned round.
  ASSERT_TRUE(HuecoDe(ed, alReves));
  EXPECT_EQ(alReves->getCoords(0), dxfVec3f(5, 0, 0));
  EXPECT_EQ(HuecoDe(ed, alReves)->espacio, b->nombre);
  // On the shared wall: given to the first space, then dropped with the interior wall.
  EXPECT_FALSE(HuecoDe(ed, interior));
  EXPECT_EQ(Capa(interior), "V_LIDER");
  // On no wall: put aside.
  EXPECT_EQ(Capa(suelta), "ERROR_V_LIDER");
  // Along the south walls of both spaces: a window on each, the line left as drawn.
  EXPECT_EQ(Capa(larga), "V_LIDER");
  EXPECT_EQ(larga->getCoords(0), dxfVec3f(3, 0, 0));
  int deLarga = 0;
  for (ESPACIO* e : ed.espacios)
    for (HUECO* h : e->huecos)
      if (h->dibujada == larga) {
        ++deLarga;
        EXPECT_NE(h->linea, larga);
        EXPECT_EQ(h->cerramiento, e->cerramientos[0]);
      }
  EXPECT_EQ(deLarga, 2);
  EXPECT_EQ(p.m->layerEntryByName("ERROR_V_LIDER")->getColorNumber(), 255);
  // 0.05 off the north wall of the second space: moved onto it.
  ASSERT_TRUE(HuecoDe(ed, apartada));
  EXPECT_EQ(apartada->getCoords(0), dxfVec3f(7, 4, 0));
  EXPECT_EQ(apartada->getCoords(1), dxfVec3f(5, 4, 0));
  // Heights and sills from the layer name, the rest from the control file.
  EXPECT_EQ(Alturas(HuecoDe(ed, conMedidas)->poligono), std::make_pair(0.8, 2.3));
  EXPECT_EQ(Alturas(HuecoDe(ed, soloAlto)->poligono), std::make_pair(0.8, 2.0));
  EXPECT_EQ(Alturas(HuecoDe(ed, sinAntepecho)->poligono), std::make_pair(1.0, 2.2));
  // Other levels and lines too short: not touched.
  EXPECT_EQ(Capa(otraCota), "V_LIDER");
  EXPECT_EQ(Capa(corta), "V_LIDER");
  EXPECT_FALSE(HuecoDe(ed, otraCota) || HuecoDe(ed, corta));
  EXPECT_EQ(a->huecos.size() + b->huecos.size(), 8u);
}

// Window lines as plans draw them: along an edge split by a vertex (collinear, a few
// millimetres off, a neighbour's corner), past a corner, near a wall's end, over one
// another, and on an outline that makes no space. Every window is the stretch drawn on
// its wall, none overlaps another, and what is cut or joined is named.
TEST(Cerramientos, VentanasComoSeDibujan) {
  using C = std::map<INCIDENCIA, int>;
  const Puntos caja = Rect(0, 0, 4, 3);
  const struct {
    const char* caso;
    std::vector<Puntos> contornos;
    std::vector<std::array<double, 4>> lineas;
    std::vector<std::string> ventanas;  // "<space> (x0, y0)-(x1, y1)", as they run on the wall
    C incidencias;
    std::string aviso;  // a part of what is said
  } casos[] = {
      {"across a collinear vertex",
       {{{0, 0}, {4, 0}, {10, 0}, {10, 5}, {0, 5}}},
       {{2, 0, 6, 0}},
       {"0 (2.00, 0.00)-(4.00, 0.00)", "0 (4.00, 0.00)-(6.00, 0.00)"},
       {},
       ""},
      {"across a vertex 4 mm off the line",
       {{{0, 0}, {4, 0.004}, {10, 0}, {10, 5}, {0, 5}}},
       {{6, 0, 2, 0}},
       {"0 (2.00, 0.00)-(4.00, 0.00)", "0 (4.00, 0.00)-(6.00, 0.00)"},
       {},
       ""},
      {"across the T point of two neighbours",
       {Rect(0, 0, 10, 8), Rect(10, 0, 16, 4), Rect(10, 4, 16, 8)},
       {{16, 3, 16, 5}},
       {"1 (16.00, 3.00)-(16.00, 4.00)", "2 (16.00, 4.00)-(16.00, 5.00)"},
       {},
       ""},
      {"5 cm past a corner",
       {caja},
       {{2, 0, 4.05, 0}},
       {"0 (2.00, 0.00)-(4.00, 0.00)"},
       {{INCIDENCIA::VENTANA_RECORTADA, 1}},
       "SE SALE 0.050 m DE LOS MUROS QUE LA LLEVAN: SE RECORTA DE 2.050 m A 2.000 m"},
      {"20 cm past a corner", {caja}, {{2, 0, 4.2, 0}}, {}, {{INCIDENCIA::VENTANA_FUERA_DE_MURO, 1}}, ""},
      {"ends 5 and 9 cm from a corner",
       {Rect(0, 0, 2, 2)},
       {{0.05, 0, 2, 0}, {0, 0.09, 0, 2}},
       {"0 (0.00, 2.00)-(0.00, 0.09)", "0 (0.05, 0.00)-(2.00, 0.00)"},
       {},
       ""},
      {"on a 0.3 m wall",
       {{{0, 0}, {4, 0}, {4, 2}, {4.3, 2}, {4.3, 3}, {0, 3}}},
       {{4.05, 2, 4.25, 2}},
       {"0 (4.05, 2.00)-(4.25, 2.00)"},
       {},
       ""},
      {"two identical lines",
       {caja},
       {{1, 0, 3, 0}, {1, 0, 3, 0}},
       {"0 (1.00, 0.00)-(3.00, 0.00)"},
       {{INCIDENCIA::VENTANAS_SUPERPUESTAS, 1}},
       "LAS DOS FORMAN UNA SOLA VENTANA DE 2.000 m"},
      {"two lines 1 mm apart",
       {caja},
       {{1, 0.001, 3, 0.001}, {3, 0, 1, 0}},
       {"0 (1.00, 0.00)-(3.00, 0.00)"},
       {{INCIDENCIA::VENTANAS_SUPERPUESTAS, 1}},
       ""},
      {"lines overlapping in part",
       {caja},
       {{2.5, 0, 3.5, 0}, {1, 0, 3, 0}},
       {"0 (1.00, 0.00)-(3.50, 0.00)"},
       {{INCIDENCIA::VENTANAS_SUPERPUESTAS, 1}},
       "UNA SOLA VENTANA DE 2.500 m"},
      {"lines end to end",
       {caja},
       {{1, 0, 2, 0}, {2, 0, 3, 0}},
       {"0 (1.00, 0.00)-(2.00, 0.00)", "0 (2.00, 0.00)-(3.00, 0.00)"},
       {},
       ""},
      {"a room drawn twice, each with its window",
       {caja, caja},
       {{1, 0, 3, 0}, {1, 0, 3, 0}},
       {"0 (1.00, 0.00)-(3.00, 0.00)"},
       {{INCIDENCIA::CONTORNO_SOLAPADO, 1},
        {INCIDENCIA::VENTANAS_SUPERPUESTAS, 1},
        {INCIDENCIA::VENTANA_DE_CONTORNO_RECHAZADO, 2}},
       "QUE NO CREA ESPACIO: NO CREA VENTANA PROPIA"},
      {"a window only on the room drawn twice",
       {caja, Rect(0, 0, 4, 3.5)},
       {{0, 3.5, 0, 3.2}},
       {},
       {{INCIDENCIA::CONTORNO_SOLAPADO, 1}, {INCIDENCIA::VENTANA_FUERA_DE_MURO, 1}},
       "SINO SOBRE EL CONTORNO "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    PLANO p;
    for (const Puntos& k : c.contornos) p.Contorno(k);
    for (const auto& l : c.lineas) p.Ventana(l[0], l[1], l[2], l[3]);
    testing::internal::CaptureStdout();
    EDIFICIO_PRUEBA ed;
    EjecutaEtapas(p.m.get(), ed, BUSQUEDA::INDICE);
    const std::string dicho = testing::internal::GetCapturedStdout();
    std::vector<std::string> ventanas;
    char texto[128];
    for (size_t i = 0; i < ed.espacios.size(); ++i)
      for (HUECO* h : ed.espacios[i]->huecos) {
        const dxfVec3f &a = h->linea->getCoords(0), &b = h->linea->getCoords(1);
        std::snprintf(texto, sizeof texto, "%zu (%.2f, %.2f)-(%.2f, %.2f)", i, a.x + 0.0, a.y + 0.0,
                      b.x + 0.0, b.y + 0.0);
        ventanas.push_back(texto);
      }
    std::sort(ventanas.begin(), ventanas.end());
    EXPECT_EQ(ventanas, c.ventanas);
    C incidencias;
    for (int k = 0; k < NUM_INCIDENCIAS; ++k)
      if (ed.ejecucion.informe.Incidencias(static_cast<INCIDENCIA>(k)))
        incidencias[static_cast<INCIDENCIA>(k)] =
            ed.ejecucion.informe.Incidencias(static_cast<INCIDENCIA>(k));
    EXPECT_EQ(incidencias, c.incidencias) << dicho;
    EXPECT_NE(dicho.find(c.aviso), std::string::npos) << dicho;
  }
}

TEST(Cerramientos, SinSuperficieSeAvisaYSeDeja) {
  PLANO p;
  p.Contorno(Rect(0, 0, 4, 4));
  dxfLine* v = p.Ventana(1, 0, 2, 0);
  EDIFICIO_PRUEBA ed;
  OPCIONES_ETAPAS op;
  op.alturaHuecos = 0;  // no window height anywhere
  testing::internal::CaptureStdout();
  EjecutaEtapas(p.m.get(), ed, BUSQUEDA::INDICE, op);
  std::string salida = testing::internal::GetCapturedStdout();
  EXPECT_NE(salida.find("HUECO SIN SUPERFICIE EN EL ESPACIO P1_E1: NO SE CREA"), std::string::npos) << salida;
  EXPECT_FALSE(HuecoDe(ed, v));
  EXPECT_EQ(ed.espacios[0]->cerramientos.size(), 4u);

  // A top storey of height 0: its walls have no area.
  PLANO q;
  q.Contorno(Rect(0, 0, 4, 4));
  q.Contorno(Rect(4, 0, 8, 4));
  q.Ventana(1, 0, 2, 0);
  EDIFICIO_PRUEBA ed2;
  op = {};
  op.alturaUltimaPlanta = 0;
  testing::internal::CaptureStdout();
  EjecutaEtapas(q.m.get(), ed2, BUSQUEDA::INDICE, op);
  salida = testing::internal::GetCapturedStdout();
  EXPECT_NE(salida.find("CERRAMIENTO SIN SUPERFICIE"), std::string::npos) << salida;
  for (ESPACIO* e : ed2.espacios) EXPECT_TRUE(e->cerramientos.empty() && e->huecos.empty());
}

// The exterior walls of two rooms by their storey's level: against the ground when their
// top lies at or below level 0, except the one holding a window (named); across level 0
// exterior, named; interior walls stay interior.
TEST(Cerramientos, MurosBajoElTerreno) {
  const struct {
    double cota, altura;
    const char* tipos;  // the first room's walls, then the second's
    const char* dicho;  // "": nothing said of them
  } casos[] = {
      {-3.0, 3.0,
       "3455"
       "5554",
       "LA VENTANA ESTA EN EL MURO "},
      {-6.0, 3.0,
       "3455"
       "5554",
       "BAJO EL TERRENO (DE -6.000 m A -3.000 m): EL MURO SE ESCRIBE COMO EXTERIOR"},
      {-1.5, 3.0,
       "3433"
       "3334",
       "QUEDAN EN PARTE BAJO EL TERRENO (DE -1.500 m A 1.500 m)"},
      {0.0, 3.0,
       "3433"
       "3334",
       ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cota);
    PLANO p;
    p.Contorno(Rect(0, 0, 4, 4), c.cota);
    p.Contorno(Rect(4, 0, 8, 4), c.cota);
    p.Ventana(1, 0, 3, 0, c.cota);
    EDIFICIO_PRUEBA ed;
    OPCIONES_ETAPAS op;
    op.alturaUltimaPlanta = c.altura;
    testing::internal::CaptureStdout();
    EjecutaEtapas(p.m.get(), ed, BUSQUEDA::INDICE, op);
    const std::string salida = testing::internal::GetCapturedStdout();
    std::string tipos;
    for (ESPACIO* e : ed.espacios)
      for (CERRAMIENTO* c : e->cerramientos) {
        tipos += std::to_string(c->tipo);
        EXPECT_EQ(Capa(c->poligono), CapaDeTipo(c->tipo));
      }
    EXPECT_EQ(tipos, c.tipos);
    if (*c.dicho) {
      EXPECT_NE(salida.find(c.dicho), std::string::npos) << salida;
    } else {
      EXPECT_EQ(salida.find("TERRENO"), std::string::npos) << salida;
    }
    EXPECT_EQ(ed.espacios[0]->huecos.size(), 1u);
  }
}

double SumaAreas(ESPACIO* e, unsigned char tipo, int* cuantos = nullptr) {
  double a = 0;
  int n = 0;
  for (FORJADO* f : e->forjados)
    if (f->tipo == tipo) a += std::fabs(AreaPolilinea(f->poligono)), ++n;
  if (cuantos) *cuantos = n;
  return a;
}

TEST(Forjados, EntreDosPlantas) {
  const struct {
    const char* caso;
    std::vector<Puntos> abajo, arriba;
    // Per storey and space: areas of SE, SI, TE and TI, and the number of SE pieces.
    std::vector<std::vector<double>> esperado;
  } casos[] = {
      {"identical rectangles", {Rect(0, 0, 4, 4)}, {Rect(0, 0, 4, 4)}, {{0, 0, 0, 16, 0}, {0, 16, 0, 0, 0}}},
      {"upper overhangs", {Rect(0, 0, 4, 4)}, {Rect(0, 0, 6, 4)}, {{0, 0, 0, 16, 0}, {8, 16, 0, 0, 1}}},
      {"lower partly covered", {Rect(0, 0, 6, 4)}, {Rect(0, 0, 4, 4)}, {{0, 0, 8, 16, 0}, {0, 16, 0, 0, 0}}},
      // The floor around the lower space has a hole: cut into pieces, counted once.
      {"lower inside upper", {Rect(4, 4, 6, 6)}, {Rect(0, 0, 10, 10)}, {{0, 0, 0, 4, 0}, {96, 4, 0, 0, 2}}},
      {"upper over two",
       {Rect(0, 0, 4, 4), Rect(4, 0, 8, 4)},
       {Rect(2, 0, 6, 4)},
       {{0, 0, 8, 8, 0}, {0, 0, 8, 8, 0}, {0, 16, 0, 0, 0}}},
      {"apart", {Rect(0, 0, 4, 4)}, {Rect(10, 0, 14, 4)}, {{0, 0, 16, 0, 0}, {16, 0, 0, 0, 1}}},
      // Rooms under 1 m² stacked: each still gets its floor and its ceiling.
      {"small rooms stacked",
       {Rect(0, 0, 0.8, 0.9), Rect(0.8, 0, 4, 4)},
       {Rect(0, 0, 0.8, 0.9), Rect(0.8, 0, 4, 4)},
       {{0, 0, 0, 0.72, 0}, {0, 0, 0, 12.8, 0}, {0, 0.72, 0, 0, 0}, {0, 12.8, 0, 0, 0}}},
      // A piece of a slab is part of its space's envelope, whatever its size.
      {"overhang of 0.8 m2",
       {Rect(0, 0, 4, 4)},
       {Rect(0, 0, 4.2, 4)},
       {{0, 0, 0, 16, 0}, {0.8, 16, 0, 0, 1}}},
      {"12 cm past the partition below",
       {Rect(0, 0, 10, 8), Rect(10, 0, 20, 8)},
       {Rect(0, 0, 10.12, 8)},
       {{0, 0, 0, 80, 0}, {0, 0, 79.04, 0.96, 0}, {0, 80.96, 0, 0, 0}}},
      {"triangle of 0.5 m2 over nothing",
       {Rect(0, 0, 10, 10)},
       {{{0, 0}, {11, 0}, {10, 1}, {10, 10}, {0, 10}}},
       {{0, 0, 0, 100, 0}, {0.5, 100, 0, 0, 1}}},
      {"set back 8 cm",
       {Rect(0, 0, 10, 10)},
       {Rect(0.08, 0, 10, 10)},
       {{0, 0, 0.8, 99.2, 0}, {0, 99.2, 0, 0, 0}}},
  };
  for (BUSQUEDA b : {BUSQUEDA::INDICE, BUSQUEDA::EXHAUSTIVA})
    for (const auto& c : casos) {
      SCOPED_TRACE(c.caso);
      PLANO p;
      for (const Puntos& q : c.abajo) p.Contorno(q, 0);
      for (const Puntos& q : c.arriba) p.Contorno(q, 3);
      EDIFICIO_PRUEBA ed;
      EjecutaEtapas(p.m.get(), ed, b);
      ASSERT_EQ(ed.espacios.size(), c.esperado.size());
      for (size_t k = 0; k < ed.espacios.size(); ++k) {
        ESPACIO* e = ed.espacios[k];
        int piezasSE = 0;
        const std::vector<double> areas{SumaAreas(e, TIPO_SUELO_EXTERIOR, &piezasSE),
                                        SumaAreas(e, TIPO_SUELO_INTERIOR), SumaAreas(e, TIPO_TECHO_EXTERIOR),
                                        SumaAreas(e, TIPO_TECHO_INTERIOR), double(piezasSE)};
        const bool alto = k >= c.abajo.size();
        std::vector<double> esperado = c.esperado[k];
        // The storey's own floor or roof comes on top: a roof above, a floor below.
        const double area = std::fabs(AreaPolilinea(e->contorno));
        if (alto) {
          EXPECT_NEAR(areas[2], area, 1e-9);
          esperado[2] = areas[2];
        } else {
          EXPECT_NEAR(SumaAreas(e, TIPO_SUELO_TERRENO), area, 1e-9);
        }
        for (size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], esperado[i], 1e-6) << k << " " << i;
        for (FORJADO* f : e->forjados) {
          EXPECT_EQ(Capa(f->poligono), CapaDeTipo(f->tipo));
          EXPECT_EQ(f->espacio, e->nombre);
          const dxfVec3f& n = f->poligono->getExtrusionDir();
          // Floors between storeys face down, roofs and ceilings up.
          if (f->tipo == TIPO_SUELO_INTERIOR || (alto && f->tipo == TIPO_SUELO_EXTERIOR)) {
            EXPECT_EQ(n.z, -1);
          }
          if (f->tipo == TIPO_TECHO_INTERIOR || f->tipo == TIPO_TECHO_EXTERIOR) {
            EXPECT_EQ(n.z, 1);
          }
          if (f->tipo == TIPO_SUELO_INTERIOR || f->tipo == TIPO_TECHO_INTERIOR) {
            ASSERT_TRUE(f->hermano);
            EXPECT_EQ(f->hermano->hermano, f);
            EXPECT_EQ(f->espacioVecino, f->hermano->espacio);
            EXPECT_EQ(Alturas(f->poligono), std::make_pair(3.0, 3.0));
          }
        }
        EXPECT_EQ(e->contorno->getElevation(), alto ? 3.0 : 0.0);
      }
    }
}

TEST(Forjados, SueloYCubiertaSegunSuCota) {
  const struct {
    double cota, alturaUltima;
    unsigned char suelo, cubierta;
  } casos[] = {
      {0.0, 3.0, TIPO_SUELO_TERRENO, TIPO_TECHO_EXTERIOR},
      {-3.0, 3.0, TIPO_SUELO_TERRENO, TIPO_TECHO_TERRENO},
      {-6.0, 3.0, TIPO_SUELO_TERRENO, TIPO_TECHO_TERRENO},
      {0.5, 3.0, TIPO_SUELO_EXTERIOR, TIPO_TECHO_EXTERIOR},
  };
  for (const auto& c : casos) {
    PLANO p;
    p.Contorno(Rect(0, 0, 4, 4), c.cota);
    EDIFICIO_PRUEBA ed;
    OPCIONES_ETAPAS op;
    op.alturaUltimaPlanta = c.alturaUltima;
    EjecutaEtapas(p.m.get(), ed, BUSQUEDA::INDICE, op);
    ASSERT_EQ(ed.espacios[0]->forjados.size(), 2u);
    FORJADO* suelo = ed.espacios[0]->forjados[0];
    FORJADO* cubierta = ed.espacios[0]->forjados[1];
    EXPECT_EQ(suelo->tipo, c.suelo) << c.cota;
    EXPECT_EQ(cubierta->tipo, c.cubierta) << c.cota;
    // Copies of the outline, facing up, at the floor and at the roof.
    EXPECT_EQ(Alturas(suelo->poligono), std::make_pair(c.cota, c.cota));
    EXPECT_EQ(Alturas(cubierta->poligono), std::make_pair(c.cota + c.alturaUltima, c.cota + c.alturaUltima));
    EXPECT_EQ(cubierta->poligono->getExtrusionDir(), dxfVec3f(0, 0, 1));
    EXPECT_NE(suelo->poligono, ed.espacios[0]->contorno);
  }
}

TEST(Grupos, UnGrupoPorEspacioConSuEtiqueta) {
  PLANO p;
  p.Contorno(Rect(0, 0, 4, 4));
  p.Contorno(Rect(4, 0, 8, 4));
  p.Ventana(1, 0, 2, 0);
  EDIFICIO_PRUEBA ed;
  EjecutaEtapas(p.m.get(), ed, BUSQUEDA::INDICE);
  dxfModel* m = p.m.get();
  const char* h = nullptr;
  ASSERT_TRUE(m->findInDictionary(m->rootDictionary(), "ACAD_GROUP", h));
  auto* grupos = static_cast<dxfDictionary*>(m->findByHandle(h));
  for (ESPACIO* e : ed.espacios) {
    const char* hg = nullptr;
    ASSERT_TRUE(grupos->findEntry(e->nombre.c_str(), hg)) << e->nombre;
    auto* g = static_cast<dxfGroup*>(m->findByHandle(hg));
    ASSERT_TRUE(g && g->isOfType(dxfGroupType));
    ASSERT_EQ(g->getNumHandles(),
              static_cast<int>(1 + e->forjados.size() + e->cerramientos.size() + e->huecos.size()));
    auto* etiqueta = static_cast<dxfMtext*>(m->findByHandle(g->getHandleRecord(0)->getString()));
    ASSERT_TRUE(etiqueta && etiqueta->isOfType(dxfMtextType));
    EXPECT_EQ(std::string(etiqueta->getText()), e->nombre);
    // On the room, at its level, on a layer of its own: a numbered name is found where
    // its room is.
    const dxfVec3f& punto = *etiqueta->getCoords(0);
    EXPECT_EQ(punto, dxfVec3f(e == ed.espacios[0] ? 2.0f : 6.0f, 2.0f, 0.0f)) << e->nombre;
    EXPECT_STREQ(etiqueta->getLayerName(), "NOMBRES_OSTREL");
    EXPECT_TRUE(etiqueta->isVisible());
    EXPECT_EQ(std::string(g->getHandleRecord(1)->getString()), m->handleOfElement(e->forjados[0]->poligono));
  }
  // A name the dictionary holds already gets no second group; its label stays.
  const int antes = static_cast<int>(Entidades(m).size());
  CreaGrupos(m, ed.espacios[0]);
  EXPECT_EQ(static_cast<int>(Entidades(m).size()), antes + 1);
  const char* hg = nullptr;
  ASSERT_TRUE(grupos->findEntry(ed.espacios[0]->nombre.c_str(), hg));
  EXPECT_EQ(static_cast<dxfGroup*>(m->findByHandle(hg))->getNumHandles(), 1 + 2 + 4 + 1);
}

}  // namespace
