// Spaces and storeys, and the shared vertices of neighbouring outlines: table tests on
// small plans.
#include "edificio_rejilla.h"

#include "ayuda_modelos.h"

#include "dxf/tables/dxfTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using Puntos = std::vector<std::pair<double, double>>;

Puntos Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

std::unique_ptr<dxfModel> Modelo() {
  auto m = LeeDxf(PLANTILLA_VACIO);
  EXPECT_TRUE(m);
  for (const CAPA_COLOR& c : CAPAS_INICIALES) AseguraCapa(m.get(), c.nombre, c.color);
  return m;
}

dxfLWPolyline* Contorno(dxfModel* m, const Puntos& p, double z = 0, const char* capa = "LIDER") {
  AseguraCapa(m, capa, 1);
  return AnadeContorno(m, m->layerByName(capa), p, z);
}

std::string Capa(dxfEntity* e) { return e->getLayerName(); }

TEST(Espacios, SolapesDeContornosDeUnaCota) {
  // The second outline overlaps the first, (0, 0)-(10, 10) at level 3, by the given area:
  // a small overlap is taken out of it, a larger one refuses it; the area it keeps.
  enum { QUEDA, RECORTADO, RECHAZADO };
  const struct {
    const char* caso;
    Puntos segundo;
    double cotaSegundo;
    int resultado;
    double area;  // of the second outline afterwards
    bool horario = false;
    const char* motivo = "";  // the reason a refusal gives
  } casos[] = {
      {"1.5 m2", Rect(9.5, 0, 15, 3), 3.0, RECORTADO, 15},
      {"2.5 m2", Rect(9.5, 0, 15, 5), 3.0, RECHAZADO, 27.5, false, "(MAS DE 2 m2)"},
      {"exactly 2.0 m2", Rect(9.5, 0, 15, 4), 3.0, RECORTADO, 20},
      // A corner drawn clockwise: cut in its own coordinate system, still counter-clockwise.
      {"1 m2 at a corner, drawn clockwise", Rect(9, 9, 12, 12), 3.0, RECORTADO, 8, true},
      {"three pieces of 0.9 m2, 2.7 m2 in all",
       {{0, -5},
        {9, -5},
        {9, -2},
        {7.9, -2},
        {7.9, 1},
        {7, 1},
        {7, -2},
        {4.9, -2},
        {4.9, 1},
        {4, 1},
        {4, -2},
        {1.9, -2},
        {1.9, 1},
        {1, 1},
        {1, -2},
        {0, -2}},
       3.0,
       RECHAZADO,
       0},
      // Cutting would leave half of it or less, two pieces, or nothing: refused.
      {"2 m2 of 3", Rect(8, 0, 11, 1), 3.0, RECHAZADO, 3, false,
       "(SIN ESA PARTE LE QUEDARIA LA MITAD O MENOS)"},
      {"a room inside", Rect(2, 2, 3, 3), 3.0, RECHAZADO, 1, false, "(TODO ESTE CONTORNO)"},
      {"a bar across", Rect(4, -1, 4.2, 11), 3.0, RECHAZADO, 2.4, false,
       "(SIN ESA PARTE QUEDARIA PARTIDO EN 2 PIEZAS)"},
      // Outlines drawn to meet whose corners were rounded apart: left to meet later.
      {"a slip 1 mm wide", Rect(9.999, 0, 15, 5), 3.0, QUEDA, 25.005},
      {"0.2 above", Rect(2, 2, 8, 8), 3.2, QUEDA, 36},
      {"0.05 above", Rect(2, 2, 8, 8), 3.05, RECHAZADO, 36},
  };
  for (BUSQUEDA b : {BUSQUEDA::INDICE, BUSQUEDA::EXHAUSTIVA})
    for (const auto& c : casos) {
      SCOPED_TRACE(c.caso);
      auto m = Modelo();
      dxfLWPolyline* a = Contorno(m.get(), Rect(0, 0, 10, 10), 3.0);
      Puntos segundo = c.segundo;
      if (c.horario) std::reverse(segundo.begin(), segundo.end());
      dxfLWPolyline* s = Contorno(m.get(), segundo, c.cotaSegundo);
      // As the run leaves the outlines before the spaces are made: counter-clockwise.
      if (AreaPolilinea(s) < 0) {
        ASSERT_TRUE(InviertePolilinea(s));
      }
      std::vector<PUNTO3> antes;
      PuntosDePolilinea(s, antes);
      EDIFICIO_PRUEBA ed;
      testing::internal::CaptureStdout();
      ed.espacios = ed.registros.Toma(CreaEspacios(ed.ejecucion, m.get(), b));
      const std::string salida = testing::internal::GetCapturedStdout();
      EXPECT_EQ(Capa(a), "LIDER");
      EXPECT_EQ(Capa(s), c.resultado == RECHAZADO ? "ERROR_LIDER" : "LIDER");
      EXPECT_EQ(ed.espacios.size(), c.resultado == RECHAZADO ? 1u : 2u);
      EXPECT_NEAR(AreaPolilinea(a), 100, 1e-9);
      if (c.resultado != RECHAZADO) {
        EXPECT_NEAR(AreaPolilinea(s), c.area, 1e-6);
        std::vector<PUNTO3> despues;
        PuntosDePolilinea(s, despues);
        for (const PUNTO3& q : despues) EXPECT_NEAR(q.z, antes[0].z, 1e-9);
      }
      if (c.resultado == RECHAZADO) {
        EXPECT_EQ(m->layerEntryByName("ERROR_LIDER")->getColorNumber(), 255);
      }
      // A change is named with both outlines and the area.
      if (c.resultado == QUEDA) {
        EXPECT_EQ(salida.find("SE SOLAPA"), std::string::npos) << salida;
      } else if (c.cotaSegundo == 3.0) {
        EXPECT_NE(salida.find(std::string("LWPOLYLINE ") + m->handleOfElement(a)), std::string::npos)
            << salida;
        EXPECT_NE(salida.find(std::string("LWPOLYLINE ") + m->handleOfElement(s)), std::string::npos)
            << salida;
        if (c.resultado == RECORTADO) {
          char area[64];
          std::snprintf(area, sizeof area, "SE SOLAPA %.2f m2", std::fabs(AreaPoligono3D(antes)) - c.area);
          EXPECT_NE(salida.find(area), std::string::npos) << salida;
        }
        EXPECT_NE(
            salida.find(c.resultado == RECORTADO ? "SE QUITA ESA PARTE DE ESTE CONTORNO" : "NO CREA ESPACIO"),
            std::string::npos)
            << salida;
        EXPECT_NE(salida.find(c.motivo), std::string::npos) << salida;
      }
    }
}

// A shaft drawn before the room around it: the room cannot lose it, for it would be left
// with a hole, and says so; the shaft stays a space.
TEST(Espacios, PatinilloDibujadoAntesQueSuSala) {
  auto m = Modelo();
  dxfLWPolyline* patinillo = Contorno(m.get(), Rect(4, 4, 5, 5));
  dxfLWPolyline* sala = Contorno(m.get(), Rect(0, 0, 10, 10));
  EDIFICIO_PRUEBA ed;
  testing::internal::CaptureStdout();
  ed.espacios = ed.registros.Toma(CreaEspacios(ed.ejecucion, m.get()));
  const std::string salida = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Capa(patinillo) + Capa(sala), "LIDERERROR_LIDER");
  EXPECT_NE(salida.find("SE SOLAPA 1.00 m2 (DENTRO DE ESTE CONTORNO: SIN ESA PARTE TENDRIA UN AGUJERO, Y UN "
                        "ESPACIO NO PUEDE TENERLO) CON EL CONTORNO ANTERIOR"),
            std::string::npos)
      << salida;
}

TEST(Espacios, ElAnteriorSeQuedaAunqueSolapeAVarios) {
  auto m = Modelo();
  // One earlier outline over two later ones: both later ones go.
  dxfLWPolyline* a = Contorno(m.get(), Rect(0, 0, 10, 10));
  dxfLWPolyline* b = Contorno(m.get(), Rect(-2, 0, 3, 5));
  dxfLWPolyline* c = Contorno(m.get(), Rect(7, 0, 12, 5));
  // A later outline over two earlier ones (the last one kept here) is refused once.
  dxfLWPolyline* d = Contorno(m.get(), Rect(20, 0, 25, 5));
  dxfLWPolyline* e = Contorno(m.get(), Rect(25, 0, 30, 5));
  dxfLWPolyline* f = Contorno(m.get(), Rect(22, 0, 28, 5));
  EDIFICIO_PRUEBA ed;
  ed.espacios = ed.registros.Toma(CreaEspacios(ed.ejecucion, m.get()));
  EXPECT_EQ(Capa(a) + Capa(b) + Capa(c), "LIDERERROR_LIDERERROR_LIDER");
  EXPECT_EQ(Capa(d) + Capa(e) + Capa(f), "LIDERLIDERERROR_LIDER");
  ASSERT_EQ(ed.espacios.size(), 3u);
  EXPECT_EQ(ed.espacios[1]->contorno, d);
}

TEST(Espacios, ContornosQueNoHacenEspacio) {
  auto m = Modelo();
  dxfLWPolyline* dos = Contorno(m.get(), {{0, 0}, {5, 0}});
  dxfLWPolyline* cercanos = Contorno(m.get(), {{20, 0}, {25, 0}, {25, 0.05}});  // two after the clean-up
  dxfLWPolyline* ventana = Contorno(m.get(), Rect(40, 0, 45, 5), 0, "V_LIDER");
  dxfLWPolyline* plano = Contorno(m.get(), {{60, 0}, {62, 0}, {64, 0}, {66, 0}});
  dxfLWPolyline* bueno = Contorno(m.get(), {{80, 0}, {85, 0}, {85.05, 0}, {85, 5}});
  EDIFICIO_PRUEBA ed;
  testing::internal::CaptureStdout();
  ed.espacios = ed.registros.Toma(CreaEspacios(ed.ejecucion, m.get()));
  const std::string salida = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Capa(ventana), "V_LIDER");
  EXPECT_EQ(cercanos->getNumVertices(), 2);
  // An outline that encloses no area, or keeps fewer than 3 vertices, is reported and put
  // aside.
  EXPECT_EQ(Capa(dos) + Capa(cercanos) + Capa(plano), "ERROR_LIDERERROR_LIDERERROR_LIDER");
  EXPECT_NE(salida.find("NO ENCIERRA SUPERFICIE"), std::string::npos) << salida;
  ASSERT_EQ(ed.espacios.size(), 1u);
  EXPECT_EQ(ed.espacios[0]->contorno, bueno);
  EXPECT_EQ(bueno->getNumVertices(), 3);  // the vertex 0.05 from the next went
}

// Outlines drawn with vertices closer than 0.1 m: the rule that drops a vertex close to
// the next would take whole runs, and the shape with them; they keep their shape.
TEST(Espacios, ContornosDeVerticesMuyCercanos) {
  auto densa = [](const Puntos& esquinas, double paso, size_t lados) {
    Puntos p;
    for (size_t k = 0; k < esquinas.size(); ++k) {
      const auto [x0, y0] = esquinas[k];
      const auto [x1, y1] = esquinas[(k + 1) % esquinas.size()];
      const int n = k < lados ? static_cast<int>(std::hypot(x1 - x0, y1 - y0) / paso) : 1;
      for (int i = 0; i < n; ++i) p.push_back({x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n});
    }
    return p;
  };
  Puntos circulo;
  for (int i = 0; i < 10000; ++i)
    circulo.push_back({5 * std::cos(2 * M_PI * i / 10000), 5 * std::sin(2 * M_PI * i / 10000)});
  const std::string colapsado = "TIENE VERTICES A MENOS DE 0.1 m: DE ";
  const std::string reparado =
      "EL CONTORNO SE CORTA O SE TOCA A SI MISMO SOLO ENTRE VERTICES A MENOS DE 0.1 m";
  const struct {
    const char* caso;
    Puntos puntos;
    double area;   // of the space made; 0: none, reported
    int vertices;  // -1: any
    std::string dicho;
  } casos[] = {
      {"rectangle densified to 2 mm", densa(Rect(0, 0, 10, 5), 0.002, 4), 50, 4, colapsado},
      {"one edge densified to 2 mm", densa(Rect(0, 0, 10, 5), 0.002, 1), 50, 4, colapsado},
      {"circle of 10,000 vertices", circulo, M_PI * 25, -1, colapsado},
      {"a cluster within 0.1 m", {{0, 0}, {0.03, 0}, {0.06, 0.02}, {0.03, 0.05}}, 0, 0, ""},
      // A spike of 3 cm back along its own edge: mended by the vertex's going, with its
      // area before and after.
      {"a 3 cm spike back along an edge",
       {{0, 6}, {0, 1}, {0, 1.03}, {2, 0}, {10, 0}, {10, 6}},
       58.97,
       5,
       reparado +
           " (UNA PUNTA QUE VUELVE SOBRE SU LADO): SE QUITAN ESOS VERTICES (DE 6 QUEDAN 5) Y SU AREA PASA DE "
           "58.97 m2 A 58.97 m2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto m = Modelo();
    dxfLWPolyline* contorno = Contorno(m.get(), c.puntos);
    EDIFICIO_PRUEBA ed;
    testing::internal::CaptureStdout();
    ed.espacios = ed.registros.Toma(CreaEspacios(ed.ejecucion, m.get()));
    const std::string salida = testing::internal::GetCapturedStdout();
    if (c.area == 0) {
      EXPECT_TRUE(ed.espacios.empty());
      EXPECT_EQ(Capa(contorno), "ERROR_LIDER");
      EXPECT_NE(salida.find("NO ENCIERRA SUPERFICIE"), std::string::npos) << salida;
      continue;
    }
    ASSERT_EQ(ed.espacios.size(), 1u);
    EXPECT_NEAR(AreaPolilinea(contorno), c.area, 0.002 * c.area);
    if (c.vertices >= 0) {
      EXPECT_EQ(contorno->getNumVertices(), c.vertices);
    }
    // No two vertices left closer than 0.1 m, and the collapse said.
    const POLIGONO p = PoligonoDePolilinea(contorno);
    for (int i = 0; i < p.numVertices(); ++i) {
      const int j = (i + 1) % p.numVertices();
      EXPECT_GE(std::hypot(p.x[j] - p.x[i], p.y[j] - p.y[i]), 0.1) << i;
    }
    EXPECT_NE(salida.find(c.dicho), std::string::npos) << salida;
    // Said once, under one kind.
    EXPECT_EQ(ed.ejecucion.informe.TotalIncidencias(), 1) << salida;
  }
}

TEST(Espacios, PlantasPorCotaConSigno) {
  const struct {
    std::vector<double> cotas;
    std::vector<std::vector<int>> plantas;  // spaces of each storey
  } casos[] = {
      {{0.0, 3.0, 0.05}, {{0, 2}, {1}}},
      {{-3.0, 3.0}, {{0}, {1}}},  // a basement and a storey are two storeys
      {{3.0, 3.09, 3.1}, {{0, 1}, {2}}},
  };
  for (const auto& c : casos) {
    std::vector<dxfLWPolyline> contornos(c.cotas.size());
    EDIFICIO_PRUEBA ed;
    std::vector<std::unique_ptr<ESPACIO>> espacios;
    for (size_t i = 0; i < c.cotas.size(); ++i) {
      contornos[i].setElevation(c.cotas[i]);
      espacios.push_back(std::make_unique<ESPACIO>(&contornos[i]));
    }
    ed.espacios = ed.registros.Toma(std::move(espacios));
    ed.plantas = ed.registros.Toma(BuscaPlantas(ed.espacios));
    ASSERT_EQ(ed.plantas.size(), c.plantas.size());
    for (size_t p = 0; p < c.plantas.size(); ++p) {
      EXPECT_EQ(ed.plantas[p]->cota, c.cotas[c.plantas[p][0]]);
      ASSERT_EQ(ed.plantas[p]->espacios.size(), c.plantas[p].size());
      for (size_t k = 0; k < c.plantas[p].size(); ++k)
        EXPECT_EQ(ed.plantas[p]->espacios[k], ed.espacios[c.plantas[p][k]]);
    }
  }
}

TEST(Espacios, TextoDeZonaDentroYASuCota) {
  auto m = Modelo();
  ESPACIO e(Contorno(m.get(), {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, 3.0));
  auto texto = [](const char* t, double x, double y, double z) {
    auto* mt = new dxfMtext();
    mt->setText(t);
    mt->setCoords(0, new dxfVec3f(x, y, z));
    return std::unique_ptr<dxfMtext>(mt);
  };
  const struct {
    double x, y, z;
    bool nombra;
  } casos[] = {
      {2, 2, 3.05, true}, {2, 2, 3.2, false},  {8, 8, 3.0, false},  // in the notch of the L
      {8, 2, 2.95, true}, {12, 2, 3.0, false},
  };
  for (const auto& c : casos) {
    auto t = texto("ZONA", c.x, c.y, c.z);
    std::vector<dxfMtext*> lista{t.get()};
    EXPECT_EQ(IdentificaNombreZona(m.get(), &e, lista) != nullptr, c.nombra)
        << c.x << " " << c.y << " " << c.z;
    // Through the index of the texts: the same answer.
    std::vector<int> candidatos;
    EXPECT_EQ(IdentificaNombreZona(&e, lista, IndiceDeTextos(lista), candidatos) != nullptr, c.nombra)
        << c.x << " " << c.y << " " << c.z;
  }
  auto fuera = texto("FUERA", 20, 2, 3), primero = texto("A", 1, 1, 3), segundo = texto("B", 2, 2, 3);
  std::vector<dxfMtext*> lista{fuera.get(), segundo.get(), primero.get()};
  EXPECT_EQ(IdentificaNombreZona(m.get(), &e, lista), segundo.get());
  std::vector<int> candidatos;
  EXPECT_EQ(IdentificaNombreZona(&e, lista, IndiceDeTextos(lista), candidatos), segundo.get());
}

// Two rooms named SALON side by side on the ground floor and one SALON above the first.
std::unique_ptr<dxfModel> Salones() {
  auto m = Modelo();
  Contorno(m.get(), Rect(0, 0, 4, 4), 0.0);
  Contorno(m.get(), Rect(4, 0, 8, 4), 0.0);
  Contorno(m.get(), Rect(0, 0, 4, 4), 3.0);
  Contorno(m.get(), Rect(4, 0, 8, 4), 3.0);
  for (auto [x, z, nombre] :
       {std::tuple{2.0, 0.0, "SALON"}, {6.0, 0.0, "SALON"}, {2.0, 3.0, "SALON"}, {6.0, 3.0, "ESTUDIO"}}) {
    auto* t = new dxfMtext();
    t->setText(nombre);
    t->setCoords(0, new dxfVec3f(x, 2, z));
    t->setLayer(m->layerByName("TEXTO_LIDER"));
    char h[32];
    m->giveHandle(t, h);
  }
  return m;
}

TEST(Espacios, HomonimosUnidosOMarcados) {
  {
    auto m = Salones();
    EDIFICIO_PRUEBA ed;
    EjecutaEtapas(m.get(), ed, BUSQUEDA::INDICE);
    // Not joined: the slabs between the two SALON of storeys 1 and 2 are marked.
    ESPACIO* abajo = ed.plantas[0]->espacios[0];
    ESPACIO* arriba = ed.plantas[1]->espacios[0];
    EXPECT_EQ(abajo->nombre, "SALON[[1]]");
    EXPECT_EQ(ed.plantas[0]->espacios[1]->nombre, "SALON[[2]]");
    EXPECT_EQ(arriba->nombre, "SALON[[3]]");
    int inactivos = 0;
    for (ESPACIO* e : {abajo, arriba})
      for (FORJADO* f : e->forjados) inactivos += !f->activo;
    EXPECT_EQ(inactivos, 2);
    for (FORJADO* f : ed.plantas[1]->espacios[1]->forjados) EXPECT_TRUE(f->activo);
  }
  {
    auto m = Salones();
    EDIFICIO_PRUEBA ed;
    OPCIONES_ETAPAS op;
    op.unirEspacios = true;
    EjecutaEtapas(m.get(), ed, BUSQUEDA::INDICE, op);
    ASSERT_EQ(ed.espacios.size(), 2u);
    ASSERT_EQ(ed.unidos.size(), 2u);
    ESPACIO* salon = ed.espacios[0];
    EXPECT_EQ(salon->nombre, "SALON");
    EXPECT_EQ(ed.plantas[0]->espacios, std::vector<ESPACIO*>{salon});
    EXPECT_EQ(ed.plantas[1]->espacios.size(), 1u);  // ESTUDIO
    EXPECT_EQ(salon->contornos.size(), 3u);
    // The shared wall pair and the slabs between the SALON went to layer "0"; the
    // rest of the joined spaces came over: 3 + 3 exterior walls, the wall to ESTUDIO.
    int interiores = 0;
    for (CERRAMIENTO* c : salon->cerramientos) {
      interiores += c->tipo == TIPO_MURO_INTERIOR;
      EXPECT_NE(c->espacioVecino, "SALON");
    }
    EXPECT_EQ(salon->cerramientos.size(), 3u + 3u + 4u);
    EXPECT_EQ(interiores, 1);
    for (FORJADO* f : salon->forjados) EXPECT_NE(f->espacioVecino, "SALON");
    int enCapa0 = 0;
    for (dxfEntity* e : Entidades(m.get())) enCapa0 += e->isOfType(dxfLWPolylineType) && Capa(e) == "0";
    EXPECT_EQ(enCapa0, 2 + 2);
  }
}

// Shared vertices: the outline of the first space, then of the second, after the stage.
struct PAR {
  const char* caso;
  Puntos a, b, aDespues, bDespues;
};

TEST(VerticesComunes, CasosDeDosContornos) {
  const PAR casos[] = {
      {"short edge below a long one",
       Rect(0, 0, 10, 10),
       Rect(2, -5, 8, 0),
       {{0, 0}, {2, 0}, {8, 0}, {10, 0}, {10, 10}, {0, 10}},
       Rect(2, -5, 8, 0)},
      {"partial overlap",
       Rect(0, 0, 10, 10),
       {{5, -5}, {12, -5}, {12, 0}, {5, 0}},
       {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}},
       {{5, -5}, {12, -5}, {12, 0}, {10, 0}, {5, 0}}},
      {"corners millimetres apart",
       Rect(0, 0, 10, 10),
       {{2, -5}, {10.004, -5}, {10.004, 0.003}, {2, 0.003}},
       Rect(0, 0, 10, 10),
       {{2, -5}, {10.004, -5}, {10, 0}, {2, 0.003}}},
      {"no tolerance in the box test", Rect(0, 5, 10, 10), Rect(4, 0, 6, 5.004), Rect(0, 5, 10, 10),
       Rect(4, 0, 6, 5.004)},
      {"parallel 0.02 apart", Rect(0, 0, 10, 10), Rect(2, -5, 8, -0.02), Rect(0, 0, 10, 10),
       Rect(2, -5, 8, -0.02)},
      {"same end points", Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)},
      // Two edges of B on one edge of A put their common end into A twice: once stays.
      {"two edges on one",
       Rect(0, 0, 10, 10),
       {{2, -5}, {8, -5}, {8, 0}, {5, 0}, {2, 0}},
       {{0, 0}, {2, 0}, {5, 0}, {8, 0}, {10, 0}, {10, 10}, {0, 10}},
       {{2, -5}, {8, -5}, {8, 0}, {5, 0}, {2, 0}}},
      {"floored to the millimetre",
       {{0.0004, 0}, {10, 0}, {10, 10.0009}, {0, 10}},
       Rect(20, 0, 30, 10),
       Rect(0, 0, 10, 10),
       Rect(20, 0, 30, 10)},
  };
  auto vertices = [](dxfLWPolyline* p) {
    Puntos v;
    for (int i = 0; i < p->getNumVertices(); ++i) v.emplace_back(p->getXCoords()[i], p->getYCoords()[i]);
    return v;
  };
  for (BUSQUEDA b : {BUSQUEDA::INDICE, BUSQUEDA::EXHAUSTIVA})
    for (const PAR& c : casos) {
      SCOPED_TRACE(c.caso);
      auto m = Modelo();
      PLANTA planta;
      ESPACIO a(Contorno(m.get(), c.a)), e(Contorno(m.get(), c.b));
      planta.espacios = {&a, &e};
      AnadeVerticesComunes(&planta, b);
      EXPECT_EQ(vertices(a.contorno), c.aDespues);
      EXPECT_EQ(vertices(e.contorno), c.bDespues);
    }
}

TEST(VerticesComunes, RedondeoYDistanciaARecta) {
  const std::pair<double, double> redondeos[] = {
      {2.0009, 2.0}, {-0.0005, -0.001}, {1.2345, 1.234}, {4.35, 4.35}, {-4.35, -4.35}};
  for (auto [x, r] : redondeos) EXPECT_DOUBLE_EQ(RedondeaDecimales(x, 3), r) << x;
  double fx, fy;
  EXPECT_DOUBLE_EQ(DistanciaPuntoRecta(3, 7, 1, 0, 1.0005, 10, fx, fy), 1.9995);  // vertical: x of L2
  EXPECT_EQ(fx, 1.0005);
  EXPECT_EQ(fy, 7);
  EXPECT_DOUBLE_EQ(DistanciaPuntoRecta(3, 7, 0, 1, 10, 1, fx, fy), 6.0);  // horizontal
  EXPECT_EQ(fx, 3);
  EXPECT_EQ(fy, 1);
  EXPECT_NEAR(DistanciaPuntoRecta(0, 2, 0, 0, 2, 2, fx, fy), std::sqrt(2.0), 1e-12);  // y = x
  EXPECT_NEAR(fx, 1, 1e-12);
  EXPECT_NEAR(fy, 1, 1e-12);
}

}  // namespace
