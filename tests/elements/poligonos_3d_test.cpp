// Which polygons the 3D view gets for a selected element, with their colour names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SISMO_ELEMENTOS.h"
#include "XML_SOMBRA_GRUPO.h"
#include "ayuda.h"

namespace {

// The fixture owns one project. Its helpers create elements, name them, give them a hash and
// register them, so lookups by name or hash and poligonos_3d can find them.
class Poligonos3D : public ::testing::Test {
 protected:
  XML_PROYECTO proyecto;

  template <class T>
  T* Registra(T* e, const std::string& nombre = "") {
    // An empty name keeps the element's default name. The hash is computed after naming and before
    // registration.
    if (!nombre.empty()) e->name = nombre;
    e->actualizar_hash();
    proyecto.agregar_objeto(e, true);
    return e;
  }
  XML_POLYGON* Cuadrado(double x, double lado = 1.0, double z = 0.0) {
    // The name carries the current object count, so each square gets a distinct name. The square
    // has side lado at height z and is offset along x.
    return Registra(Poligono({{x, 0, z}, {x + lado, 0, z}, {x + lado, lado, z}, {x, lado, z}}),
                    "P" + std::to_string(proyecto.objetos.size()));
  }
  XML_PLANTA* Planta(const std::string& nombre) { return Registra(new XML_PLANTA(), nombre); }
  XML_LOCAL* Local(const std::string& nombre, XML_PLANTA* planta) {
    auto* l = new XML_LOCAL();
    l->planta = planta;
    return Registra(l, nombre);
  }
  XML_CERRAMIENTO* Muro(XML_LOCAL* l, const std::string& subtipo, XML_POLYGON* p) {
    auto* c = new XML_CERRAMIENTO();
    c->local = l;
    c->poligono = p;
    c->subtipo = subtipo;
    return Registra(c, "C" + std::to_string(proyecto.objetos.size()));
  }
  XML_HUECO* Hueco(XML_LOCAL* l, const std::string& subtipo, XML_POLYGON* p) {
    auto* h = new XML_HUECO();
    h->local = l;
    h->poligono = p;
    h->subtipo = subtipo;
    return Registra(h, "H" + std::to_string(proyecto.objetos.size()));
  }
  XML_SOMBRA* Sombra(XML_POLYGON* p) {
    auto* s = new XML_SOMBRA();
    s->ref_poligono = p;
    return Registra(s, "S" + std::to_string(proyecto.objetos.size()));
  }
  // A seismic element as the file reader leaves it: its numbered polygon references
  // arrive as text attributes holding ids, resolved by the element itself.
  template <class T>
  T* Leido(std::initializer_list<std::pair<std::string, XML_BASE*>> refs) {
    auto* e = new T();
    // A null target becomes the fixed text "ffff0000" instead of a hash, which the tests expect to
    // resolve to no polygon.
    for (const auto& [clave, objetivo] : refs)
      e->agregar_variable(new XML_VBLE(clave, objetivo ? objetivo->hash : std::string("ffff0000"), 0));
    // Resolution reads the ids against the objects registered so far, so the targets must be
    // created first.
    e->enlazar_referencias(&proyecto);
    return Registra(e, e->tipo + std::to_string(proyecto.objetos.size()));
  }

  std::vector<std::string> nombres;
  std::vector<XML_POLYGON*> poligonos;
  // With limpiar false, the call appends to whatever nombres and poligonos already hold.
  void Recoge(XML_BASE* e, bool limpiar = true) { proyecto.poligonos_3d(e, nombres, poligonos, limpiar); }
};

TEST_F(Poligonos3D, ProyectoEspaciosMurosAntesQueHuecosYSombrasAlFinal) {
  XML_PLANTA* pb = Planta("PB");
  XML_POLYGON* ps = Cuadrado(50);
  XML_SOMBRA* sombra = Sombra(ps);  // registered before every space
  XML_LOCAL* a = Local("Sala", pb);
  XML_POLYGON *m1 = Cuadrado(0), *v1 = Cuadrado(1), *m2 = Cuadrado(2), *m3 = Cuadrado(3);
  Hueco(a, "Ventana_Exterior", v1);  // registered before the walls: still after them
  Muro(a, "Muro_Exterior", m1);
  Muro(a, "Muro_Interior", nullptr);  // no polygon: no entry
  XML_LOCAL* b = Local("Cocina", pb);
  Muro(b, "Suelo_Terreno", m2);
  Muro(a, "Techo_Exterior", m3);
  Sombra(nullptr);

  Recoge(&proyecto);
  // Expected order: each space in registration order, giving its walls and then its holes, and the
  // shadows last. Sala's roof m3 comes before Cocina's floor although it was registered after it.
  // The wall and the shadow with no polygon are skipped.
  EXPECT_EQ(poligonos, (std::vector<XML_POLYGON*>{m1, m3, v1, m2, ps}));
  EXPECT_EQ(nombres, (std::vector<std::string>{"Muro_Exterior", "Techo_Exterior", "Ventana_Exterior",
                                               "Suelo_Terreno", "SOMBRA"}));
  // Appending: a second call without clearing adds after the first one's entries.
  Recoge(sombra, false);
  // Selecting the shadow alone appends its one polygon, which makes six entries.
  ASSERT_EQ(poligonos.size(), 6u);
  EXPECT_EQ(poligonos.back(), ps);
  EXPECT_EQ(nombres.back(), "SOMBRA");
  Recoge(m1, false);  // any other tag: nothing
  EXPECT_EQ(nombres.size(), 6u);
  Recoge(m1);  // clearing
  EXPECT_TRUE(poligonos.empty());
  EXPECT_TRUE(nombres.empty());
}

TEST_F(Poligonos3D, PlantaMuroYHueco) {
  XML_PLANTA *pb = Planta("PB"), *p1 = Planta("P1"), *vacia = Planta("P2");
  XML_LOCAL* a = Local("A", pb);
  XML_LOCAL* b = Local("B", p1);
  XML_POLYGON *ma = Cuadrado(0), *mb = Cuadrado(1), *hb = Cuadrado(2);
  Muro(a, "Muro_Exterior", ma);
  XML_CERRAMIENTO* murob = Muro(b, "Muro_Interior", mb);
  XML_HUECO* huecob = Hueco(b, "Puerta_Interior", hb);

  // A storey yields the walls and holes of its own spaces only; a storey with no spaces leaves
  // both lists empty.
  Recoge(p1);
  EXPECT_EQ(poligonos, (std::vector<XML_POLYGON*>{mb, hb}));
  Recoge(vacia);
  EXPECT_TRUE(poligonos.empty());
  Recoge(murob);
  EXPECT_EQ(poligonos, std::vector<XML_POLYGON*>{mb});
  EXPECT_EQ(nombres, std::vector<std::string>{"Muro_Interior"});
  Recoge(huecob);
  EXPECT_EQ(nombres, std::vector<std::string>{"Puerta_Interior"});
  // A null selection clears the lists and adds nothing.
  Recoge(nullptr);
  EXPECT_TRUE(nombres.empty());
}

// A partition between two spaces is one wall element per space: both are drawn.
TEST_F(Poligonos3D, EspacioYSusTocayos) {
  XML_PLANTA* pb = Planta("PB");
  struct Caso {
    std::string seleccion;
    std::vector<std::string> esperados;  // spaces whose walls come back, in order
  };
  const std::vector<std::string> espacios = {"Sala",  "Sala[[1]]",  "Cocina",     "Sala[[2]]",
                                             "[[3]]", "SalaGrande", "Salita[[1]]"};
  std::vector<XML_POLYGON*> muros;
  for (size_t i = 0; i < espacios.size(); ++i) {
    XML_LOCAL* l = Local(espacios[i], pb);
    muros.push_back(Cuadrado(10.0 * i));
    Muro(l, "Muro_Exterior", muros.back());
  }
  // Expected matches: a plain name takes itself and the names formed as it plus "[[n]]", so "Sala"
  // leaves out SalaGrande. A name with "[[n]]" takes every name that starts with its text before
  // "[[", so "Sala[[2]]" also takes SalaGrande but not Salita[[1]], and "[[3]]" takes every space.
  // The selected space comes first and the rest follow in registration order.
  const Caso casos[] = {
      {"Sala", {"Sala", "Sala[[1]]", "Sala[[2]]"}},
      {"Sala[[2]]", {"Sala[[2]]", "Sala", "Sala[[1]]", "SalaGrande"}},
      {"Cocina", {"Cocina"}},
      {"[[3]]", {"[[3]]", "Sala", "Sala[[1]]", "Cocina", "Sala[[2]]", "SalaGrande", "Salita[[1]]"}},
  };
  for (const Caso& c : casos) {
    Recoge(proyecto.buscar_por_nombre(c.seleccion));
    std::vector<XML_POLYGON*> esperados;
    for (const std::string& n : c.esperados)
      esperados.push_back(muros[std::find(espacios.begin(), espacios.end(), n) - espacios.begin()]);
    EXPECT_EQ(poligonos, esperados) << c.seleccion;
    EXPECT_EQ(nombres.size(), poligonos.size());
  }
}

TEST_F(Poligonos3D, ElementosSismicosYSombra) {
  XML_POLYGON* losa = Cuadrado(0, 10);
  XML_POLYGON* patio = Cuadrado(2, 2);  // inside the slab: becomes its hole
  XML_POLYGON* otra = Cuadrado(20, 5);
  XML_POLYGON *cara1 = Cuadrado(40), *cara2 = Cuadrado(41), *planta_pilar = Cuadrado(42);
  XML_POLYGON* viga = Cuadrado(50);

  // Slab: the ref_poligono keys are read in order. patio lies inside losa, so it is not returned
  // on its own but becomes losa's hole; the null reference adds nothing.
  auto* sp = Leido<XML_SISMO_PLANTA>({{"ref_poligono", losa},
                                      {"ref_poligonoA", patio},
                                      {"ref_poligonoX", nullptr},
                                      {"ref_poligono7", otra}});
  Recoge(sp);
  EXPECT_EQ(poligonos, (std::vector<XML_POLYGON*>{losa, otra}));
  EXPECT_EQ(nombres, (std::vector<std::string>{"SISMO_PLANTA", "SISMO_PLANTA"}));
  EXPECT_EQ(losa->poligonos_interiores, std::vector<XML_POLYGON*>{patio});
  Recoge(Leido<XML_SISMO_PLANTA>({}));
  EXPECT_TRUE(poligonos.empty());

  // Column: only the numbered ref_poligono3D faces are returned. The outline under ref_poligono is
  // not.
  Recoge(Leido<XML_SISMO_PILAR>({{"ref_poligono", planta_pilar},
                                 {"ref_poligono3D7", cara1},
                                 {"ref_poligono3D9", cara2},
                                 {"ref_poligono3D10", nullptr}}));
  EXPECT_EQ(poligonos, (std::vector<XML_POLYGON*>{cara1, cara2}));
  EXPECT_EQ(nombres, (std::vector<std::string>{"SISMO_PILAR", "SISMO_PILAR"}));

  auto* v = Registra(new XML_SISMO_VIGA(), "V");
  auto* m = Registra(new XML_SISMO_MUROCARGA(), "M");
  for (XML_BASE* e : {static_cast<XML_BASE*>(v), static_cast<XML_BASE*>(m)}) {
    Recoge(e);
    EXPECT_TRUE(poligonos.empty()) << e->tipo;  // a null polygon adds nothing
  }
  // Beams and load-bearing walls give their single poligono3D, named by their tag.
  v->poligono3D = viga;
  m->poligono3D = viga;
  for (XML_BASE* e : {static_cast<XML_BASE*>(v), static_cast<XML_BASE*>(m)}) {
    Recoge(e);
    EXPECT_EQ(poligonos, std::vector<XML_POLYGON*>{viga}) << e->tipo;
    EXPECT_EQ(nombres, std::vector<std::string>{e->tipo});
  }

  Recoge(Sombra(otra));
  EXPECT_EQ(nombres, std::vector<std::string>{"SOMBRA"});
  // A shadow without a polygon clears the lists and adds nothing.
  Recoge(Sombra(nullptr));
  EXPECT_TRUE(nombres.empty());
}

}  // namespace
