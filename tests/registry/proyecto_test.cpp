#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_FABRICA.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "ayuda_test.h"

namespace {

TEST(Proyecto, VariablesPropiasYClon) {
  XML_PROYECTO p("obra");
  EXPECT_EQ(p.tipo, "PROYECTO_VORLANT");
  EXPECT_EQ(p.name, "obra");
  std::vector<std::string> claves;
  for (const XML_VBLE* v : p.variables) claves.push_back(v->name);
  EXPECT_EQ(claves, (std::vector<std::string>{"hash", "name", "tipo", "subtipo", "basedatos", "ctehexml_file",
                                              "sismoxml_file", "TO_HULC"}));
  EXPECT_EQ(p.buscar_variable("TO_HULC")->valor_a_texto(), "1");
  p.ctehexml_file = "a.ctehexml";
  p.plantilla_ctehexml = "plantilla";
  p.agregar_objeto(Plano("PLANTA", "P"), false);
  std::unique_ptr<XML_BASE> clon(p.clonar());
  auto* copia = dynamic_cast<XML_PROYECTO*>(clon.get());
  ASSERT_NE(copia, nullptr);
  EXPECT_EQ(copia->ctehexml_file, "a.ctehexml");
  EXPECT_EQ(copia->plantilla_ctehexml, "");
  EXPECT_TRUE(copia->objetos.empty());
  // Every project refills the option lists to the same contents.
  XML_PROYECTO otro;
  EXPECT_EQ(LISTAS_OPCIONES[2].size(), 13u);
}

TEST(Proyecto, CrearObjeto) {
  XML_PROYECTO p;
  std::unique_ptr<XML_BASE> foo(p.crear_objeto("FOO", ""));
  EXPECT_EQ(typeid(*foo), typeid(XML_BASE));
  EXPECT_EQ(foo->tipo, "FOO");
  EXPECT_EQ(foo->name, "Nuevo FOO");
  EXPECT_EQ(foo->hash, "b69fb995");
  EXPECT_TRUE(p.objetos.empty());  // not registered

  std::unique_ptr<XML_BASE> con_sub(p.crear_objeto("FOO", "x"));
  EXPECT_EQ(con_sub->subtipo, "x");
  EXPECT_EQ(con_sub->hash, con_sub->calcular_hash());

  // A tag some class registered comes out of that class.
  registrar_etiqueta("PRUEBA_REGISTRO", []() -> XML_BASE* { return new ConRef("PRUEBA_REGISTRO", ""); });
  std::unique_ptr<XML_BASE> propio(p.crear_objeto("PRUEBA_REGISTRO", "s"));
  ASSERT_NE(dynamic_cast<ConRef*>(propio.get()), nullptr);
  EXPECT_EQ(propio->name, "Nuevo PRUEBA_REGISTRO");
  EXPECT_EQ(propio->hash, propio->calcular_hash());
}

TEST(Proyecto, BuscarPorNombre) {
  XML_PROYECTO p;
  XML_BASE* a = Plano("PLANTA", "A");
  XML_BASE* sin = Plano("PLANTA", "");
  p.agregar_objeto(a, false);
  p.agregar_objeto(sin, false);
  p.agregar_objeto(Plano("LOCAL", "A"), false);
  EXPECT_EQ(p.buscar_por_nombre("A"), a);
  EXPECT_EQ(p.buscar_por_nombre("a"), nullptr);
  EXPECT_EQ(p.buscar_por_nombre(""), nullptr);
  EXPECT_EQ(p.buscar_por_nombre(" "), nullptr);
}

// A referrer registered before what it refers to still gets an id built from the
// target's final id: kinds are re-hashed in tag order, not registry order.
TEST(Proyecto, RecalcularHashesPorOrdenDeEtiquetas) {
  XML_PROYECTO p;
  XML_BASE* planta = Plano("PLANTA", "P");
  auto* local = new ConRef("LOCAL", "L", planta);
  auto* ajeno = new ConRef("OTRA_COSA", "X", planta);
  p.agregar_objeto(local, false);
  p.agregar_objeto(ajeno, false);
  p.agregar_objeto(planta, false);
  planta->name = "P2";  // changes the storey's id, and so the space's
  ajeno->hash = "fijo";
  p.recalcular_hashes();
  EXPECT_EQ(planta->hash, HashTexto("P2PLANTANo"));
  EXPECT_EQ(local->hash, HashTexto("LLOCALNo" + planta->hash));
  EXPECT_EQ(ajeno->hash, "fijo");  // tags outside the table keep their ids
  EXPECT_EQ(p.buscar_por_hash(local->hash), local);
}

TEST(Proyecto, NombresUnicos) {
  struct Caso {
    std::vector<std::string> antes, despues;
  };
  for (const Caso& c :
       {Caso{{"A", "B", "A", "A"}, {"A", "B", "A_0", "A_1"}}, Caso{{"M", "M", "M"}, {"M", "M_0", "M_1"}},
        // a number passes over a name another element bears, which keeps it
        Caso{{"A", "A", "A_0"}, {"A", "A_1", "A_0"}}, Caso{{"A_0", "A", "A"}, {"A_0", "A", "A_1"}}}) {
    XML_PROYECTO p;
    std::vector<XML_BASE*> muros;
    for (size_t i = 0; i < c.antes.size(); ++i) {
      XML_BASE* m = Plano("CERRAMIENTO", c.antes[i]);
      m->subtipo = std::to_string(i);  // distinct ids
      m->actualizar_hash();
      p.agregar_objeto(m, false);
      muros.push_back(m);
    }
    XML_BASE* hueco = Plano("HUECO", c.antes[0]);
    p.agregar_objeto(hueco, false);
    const std::string id = muros[2]->hash;
    p.nombres_unicos();
    for (size_t i = 0; i < muros.size(); ++i) EXPECT_EQ(muros[i]->name, c.despues[i]);
    EXPECT_EQ(hueco->name, c.antes[0]);  // openings are a separate namespace
    EXPECT_EQ(muros[2]->hash, id);       // ids are not recomputed
  }
}

TEST(Proyecto, ListasDeHijos) {
  XML_PROYECTO p;
  XML_BASE* planta = Plano("PLANTA", "P");
  XML_BASE* otra = Plano("PLANTA", "Q");
  auto* l1 = new ConRef("LOCAL", "L1", planta, "planta");
  auto* l2 = new ConRef("LOCAL", "L2", otra, "planta");
  auto* l3 = new ConRef("LOCAL", "L3", nullptr, "planta");
  auto* l4 = new ConRef("LOCAL", "L4", planta, "planta");
  auto* muro = new ConRef("CERRAMIENTO", "M", planta, "planta");  // another tag
  for (XML_BASE* o : std::vector<XML_BASE*>{planta, otra, l1, l2, l3, l4, muro}) p.agregar_objeto(o, false);
  std::vector<ConRef*> locales;
  p.locales_de_planta(planta, locales);
  EXPECT_EQ(locales, (std::vector<ConRef*>{l1, l4}));
  p.locales_de_planta(nullptr, locales);
  EXPECT_TRUE(locales.empty());
}

}  // namespace

// An element read with its variables described by its class makes its list, when asked,
// in one block: each variable still comes and goes on its own (ASan reports any misuse),
// and variables added later live on the heap beside them.
TEST(Proyecto, VariablesDeUnElementoEnUnBloque) {
  XML_PROYECTO p;
  XML_PROYECTO::FABRICA_LECTURA lectura;
  std::vector<std::unique_ptr<XML_BASE>> hechos;
  for (int i = 0; i < 3; ++i)
    hechos.emplace_back(p.crear_objeto("CERRAMIENTO", "Fachada", true, true, &lectura));
  XML_BASE& e = *hechos[2];
  ASSERT_TRUE(e.diferido());
  ASSERT_GT(e.variables.size(), 6u);
  for (size_t i = 1; i < e.variables.size(); ++i)
    EXPECT_EQ(
        reinterpret_cast<const char*>(e.variables[i]) - reinterpret_cast<const char*>(e.variables[i - 1]),
        static_cast<std::ptrdiff_t>(sizeof(XML_VBLE)));
  const std::string antes = e.calcular_hash();
  e.agregar_variable(new XML_VBLE("extra", std::string("1"), VBLE_EDITABLE));
  ASSERT_TRUE(e.quitar_variable(3));
  EXPECT_TRUE(e.quitar_variable(e.variables.size() - 1));
  EXPECT_NE(e.calcular_hash(), antes);
  // A copy holds variables of its own, on the heap.
  std::unique_ptr<XML_BASE> copia(e.clonar());
  const std::string id = e.calcular_hash();
  EXPECT_EQ(copia->calcular_hash(), id);
  hechos.clear();
  EXPECT_EQ(copia->calcular_hash(), id);
}

namespace {

// A project of n spaces as a read leaves it: compositions first, then polygons, spaces,
// walls and openings in sibling pairs (the walls of a pair with different compositions
// when `distintas`), and storeys each referring to the previous one. Every id is one the
// elements do not give.
void ProyectoGrande(XML_PROYECTO& p, int n, bool distintas) {
  std::vector<XML_COMPOSICION_CERRAMIENTO*> composiciones;
  for (const char* nombre : {"C1", "C2"}) {
    auto* c = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(p.crear_objeto("COMPOSICION_CERRAMIENTO", ""));
    c->name = nombre;
    p.agregar_objeto(c, true);
    composiciones.push_back(c);
  }
  auto* ventana = dynamic_cast<XML_COMPOSICION_HUECO*>(p.crear_objeto("COMPOSICION_HUECO", ""));
  ventana->PORCENTAGE = 150.0;  // brought within 100 by its own actualizar, before the openings read it
  p.agregar_objeto(ventana, true);
  std::vector<XML_POLYGON*> poligonos;
  std::vector<XML_CERRAMIENTO*> muros;
  std::vector<XML_HUECO*> huecos;
  for (int i = 0; i < n; ++i) {
    auto* g = dynamic_cast<XML_POLYGON*>(p.crear_objeto("POLYGON", ""));
    g->name = "G" + std::to_string(i);
    g->agregar_vertice(i, 0, 0);
    g->agregar_vertice(i + 1.5, i % 7, 0);
    g->agregar_vertice(i + 1.5, i % 7, 3);
    p.agregar_objeto(g, true);
    poligonos.push_back(g);
  }
  XML_BASE* anterior = nullptr;
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    auto* l = dynamic_cast<XML_LOCAL*>(p.crear_objeto("LOCAL", ""));
    l->name = "L" + std::to_string(i / 4);  // namesakes, told apart by their polygon
    l->poligono = poligonos[i];
    l->tipo_vent = i % 3 ? "ren_hora" : "por_persona";
    p.agregar_objeto(l, true);
    auto* m = dynamic_cast<XML_CERRAMIENTO*>(
        p.crear_objeto("CERRAMIENTO", i % 5 ? "Muro_Interior" : "Muro_Exterior"));
    m->local = l;
    m->poligono = poligonos[i];
    m->composicion = composiciones[distintas ? i % 2 : 0];
    m->color = i % 4 ? "Claro" : "Usuario";
    p.agregar_objeto(m, true);
    muros.push_back(m);
    auto* h = dynamic_cast<XML_HUECO*>(p.crear_objeto("HUECO", "Ventana_Interior"));
    h->cerramiento = m;
    h->poligono = poligonos[i];
    h->composicion = ventana;
    h->COEF1 = i % 2 ? 7.0 : -1.0;
    p.agregar_objeto(h, true);
    huecos.push_back(h);
    auto* planta = new ConRef("PLANTA", "P" + std::to_string(i), anterior);
    p.agregar_objeto(planta, true);
    anterior = planta;
  }
  for (size_t i = 0; i < muros.size(); ++i) {
    muros[i]->suphermano = muros[i ^ 1];
    huecos[i]->suphermano = huecos[i ^ 1];
  }
  for (size_t k = 0; k < p.objetos.size(); ++k) p.objetos[k]->hash = "v" + std::to_string(k);
}

// Every variable of every element, as text.
std::vector<std::string> Estado(const XML_PROYECTO& p) {
  std::vector<std::string> estado;
  for (const XML_BASE* o : p.objetos) {
    std::string t = o->tipo;
    for (const XML_VBLE* v : o->variables)
      t += " " + v->name + "=" + v->valor_a_nombre() + ":" + std::to_string(v->flags);
    estado.push_back(std::move(t));
  }
  return estado;
}

}  // namespace

// A large project's ids settle in one pass, tag by tag: polygons, spaces, walls and
// openings in sibling pairs (a sibling counts by its text, not its id, so both of a pair
// settle at once), every id found again through the index.
TEST(Proyecto, IdsDeUnProyectoGrande) {
  XML_PROYECTO p;
  ProyectoGrande(p, 1100, false);
  p.recalcular_hashes();
  for (XML_BASE* o : p.objetos) {
    ASSERT_EQ(p.buscar_por_hash(o->hash)->tipo, o->tipo) << o->hash;
    if (o->tipo != "PLANTA") {
      ASSERT_EQ(o->calcular_hash(), o->hash) << o->tipo;
    }
  }
  auto* muro = dynamic_cast<XML_CERRAMIENTO*>(p.objeto_de_tipo("CERRAMIENTO", 0));
  ASSERT_NE(muro, nullptr);
  EXPECT_NE(muro->hash, muro->suphermano->hash);
}

// A registry in tag order (as a read leaves it) is gone through as it lies: the ids are
// those each element gives on its own, whatever its sibling: the other of a pair far
// ahead (hundreds of pairs open at once) or next to it, one naming a wall that names
// another, itself, or a wall outside the registry; and an element of another tag between
// the runs keeps its id.
TEST(Proyecto, IdsConHermanosEnOrdenDeEtiquetas) {
  XML_PROYECTO p;
  std::vector<XML_POLYGON*> poligonos;
  for (int i = 0; i < 700; ++i) {
    auto* g = dynamic_cast<XML_POLYGON*>(p.crear_objeto("POLYGON", ""));
    g->name = "G" + std::to_string(i);
    g->agregar_vertice(i, 0, 0);
    g->agregar_vertice(i + 1.5, 0, 0);
    g->agregar_vertice(i + 1.5, 0, 3);
    p.agregar_objeto(g, true);
    poligonos.push_back(g);
  }
  auto* ajeno = new ConRef("OTRA_COSA", "X", nullptr);
  p.agregar_objeto(ajeno, true);
  ajeno->hash = "ajeno";
  std::vector<XML_CERRAMIENTO*> muros;
  for (int i = 0; i < 700; ++i) {
    auto* m = dynamic_cast<XML_CERRAMIENTO*>(p.crear_objeto("CERRAMIENTO", "Muro_Interior"));
    m->name = "M" + std::to_string(i % 350);  // namesakes, told apart by their polygon
    m->poligono = poligonos[static_cast<size_t>(i)];
    p.agregar_objeto(m, true);
    muros.push_back(m);
  }
  const auto fuera = std::make_unique<XML_CERRAMIENTO>();
  fuera->name = "fuera";
  for (size_t i = 0; i < 300; ++i) {
    muros[i]->suphermano = muros[599 - i];
    muros[599 - i]->suphermano = muros[i];
  }
  for (size_t i = 600; i < 640; i += 2) {
    muros[i]->suphermano = muros[i + 1];
    muros[i + 1]->suphermano = muros[i];
  }
  for (size_t i = 640; i < 680; ++i) muros[i]->suphermano = muros[i + 1];  // each names the next
  muros[680]->suphermano = muros[680];
  muros[681]->suphermano = fuera.get();
  muros[682]->suphermano = muros[10];  // names one of a pair, which does not name it back
  for (size_t k = 0; k < p.objetos.size(); ++k)
    if (p.objetos[k] != ajeno) p.objetos[k]->hash = "v" + std::to_string(k);
  p.recalcular_hashes();
  std::set<std::string> ids;
  for (XML_BASE* o : p.objetos) {
    if (o == ajeno) continue;
    ASSERT_EQ(o->hash, o->calcular_hash()) << o->name;
    ids.insert(o->hash);
  }
  EXPECT_EQ(ajeno->hash, "ajeno");
  EXPECT_EQ(ids.size(), p.objetos.size() - 1);
  EXPECT_EQ(p.buscar_por_hash(muros[5]->hash), muros[5]);
}

// Derived values, in registry order: each wall keeps the composition it holds (two faces
// of a pair that differ stay so: the exports decide and say which one the element takes),
// the compositions update themselves before the openings read them, and each element its
// own values; a second pass changes nothing.
TEST(Proyecto, ActualizarTodoEnOrden) {
  for (const bool distintas : {false, true}) {
    XML_PROYECTO p;
    ProyectoGrande(p, 500, distintas);
    const auto* antes = dynamic_cast<XML_CERRAMIENTO*>(p.objeto_de_tipo("CERRAMIENTO", 1));
    ASSERT_NE(antes, nullptr);
    ASSERT_NE(antes->composicion, nullptr);
    const std::string propia = antes->composicion->name;
    EXPECT_EQ(propia, distintas ? "C2_1" : "C1");
    p.actualizar_todo();
    const std::vector<std::string> una = Estado(p);
    p.actualizar_todo();
    EXPECT_EQ(Estado(p), una) << distintas;
    auto* segundo = dynamic_cast<XML_CERRAMIENTO*>(p.objeto_de_tipo("CERRAMIENTO", 1));
    ASSERT_NE(segundo, nullptr);
    EXPECT_EQ(segundo->composicion->name, propia);
    EXPECT_NEAR(segundo->Superficie, segundo->poligono->area(), 1e-12);
    EXPECT_EQ(dynamic_cast<XML_COMPOSICION_HUECO*>(p.objeto_de_tipo("COMPOSICION_HUECO", 0))->PORCENTAGE,
              100.0);
  }
}
