// The models behind the editor's property grid and trees: every cell and node maps to its
// element through the model, whatever the cells show, and an element gone maps to nothing
// without being touched. No window is made here.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <set>

#include "Cabecera.h"
#include "XML_FABRICA.h"

#include "XML_CERRAMIENTO.h"
#include "XML_EPLUS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "arbol_proyecto.h"
#include "modelo_rejilla.h"

namespace {

class Modelos : public ::testing::Test {
 protected:
  XML_PROYECTO proyecto{"casa.xml"};

  template <class T>
  T* Registra(T* e, const std::string& nombre, const std::string& subtipo = "") {
    e->name = nombre;
    if (!subtipo.empty()) e->subtipo = subtipo;
    e->actualizar_hash();
    EXPECT_TRUE(proyecto.agregar_objeto(e, true));
    return e;
  }
  XML_LOCAL* Local(XML_PLANTA* planta, const std::string& nombre) {
    auto* l = new XML_LOCAL();
    l->planta = planta;
    return Registra(l, nombre);
  }
  XML_CERRAMIENTO* Muro(XML_LOCAL* local, const std::string& nombre, const std::string& subtipo) {
    auto* c = new XML_CERRAMIENTO();
    c->local = local;
    return Registra(c, nombre, subtipo);
  }
  // The line (column or row) of the label in the model.
  static int Linea(const ModeloRejilla& m, const std::string& etiqueta) {
    for (size_t i = 0; i < m.Etiquetas().size(); ++i)
      if (m.Etiquetas()[i] == etiqueta) return static_cast<int>(i);
    ADD_FAILURE() << "no label " << etiqueta;
    return -1;
  }
};

TEST_F(Modelos, GridMapsEveryCellByItsLineInBothLayouts) {
  XML_PLANTA* p = Registra(new XML_PLANTA(), "P");
  XML_LOCAL* a = Local(p, "A");
  XML_LOCAL* b = Local(p, "B");
  for (const bool columnas : {true, false}) {
    SCOPED_TRACE(columnas ? "columns" : "rows");
    const ModeloRejilla m({a, b}, columnas, {});
    ASSERT_FALSE(m.Vacio());
    EXPECT_EQ(m.EnColumnas(), columnas);
    const int etiquetas = static_cast<int>(m.Etiquetas().size());
    EXPECT_EQ(m.Columnas(), columnas ? 3 : etiquetas);
    EXPECT_EQ(m.Filas(), columnas ? etiquetas : 3);
    // Cell (line of the element k, line of the label i), whichever the layout.
    auto celda = [&](int k, int i) { return columnas ? std::make_pair(k, i) : std::make_pair(i, k); };
    const int nombre = Linea(m, "Nombre");
    for (const auto& [k, e] : {std::pair{1, a}, std::pair{2, b}}) {
      const auto [c, f] = celda(k, nombre);
      EXPECT_EQ(m.Elemento(c, f, &proyecto), e);
      EXPECT_EQ(m.Variable(c, f, &proyecto), e->buscar_variable("name"));
      EXPECT_EQ(m.Texto(c, f), e->name);
      // The first line of labels is the ids', hidden, and stands for no element.
      const auto [ci, fi] = celda(k, 0);
      EXPECT_EQ(m.Texto(ci, fi), e->hash);
      EXPECT_EQ(m.Elemento(ci, fi, &proyecto), nullptr);
    }
    const auto [cl, fl] = celda(0, nombre);
    EXPECT_EQ(m.Texto(cl, fl), "Nombre");
    EXPECT_EQ(m.Elemento(cl, fl, &proyecto), nullptr);
    EXPECT_EQ(m.Elemento(m.Columnas(), 1, &proyecto), nullptr);
    EXPECT_EQ(m.Variable(m.Columnas(), 1, &proyecto), nullptr);
    EXPECT_EQ(m.Variable(-1, -1, &proyecto), nullptr);
    EXPECT_EQ(m.Elemento(1, 1, nullptr), nullptr);
  }
  // Mixed kinds, a null or nothing: an empty grid.
  for (const std::vector<XML_BASE*>& lista : std::vector<std::vector<XML_BASE*>>{{a, p}, {a, nullptr}, {}}) {
    const ModeloRejilla m(lista, true, {});
    EXPECT_TRUE(m.Vacio());
    EXPECT_EQ(m.Columnas(), 0);
    EXPECT_EQ(m.Elemento(1, 1, &proyecto), nullptr);
  }
}

// What a cell shows never decides anything: names that are other elements' ids, ids that
// read as numbers or as a label, an element renamed (its id recomputed) after the fill.
TEST_F(Modelos, GridCellsIgnoreWhatTheyShow) {
  XML_PLANTA* p = Registra(new XML_PLANTA(), "P");
  XML_LOCAL* a = Local(p, "A");
  XML_LOCAL* b = Local(p, "B");
  XML_LOCAL* c = Local(p, "C");
  for (const bool columnas : {true, false}) {
    SCOPED_TRACE(columnas ? "columns" : "rows");
    // A shows B's id as its name; B's and C's ids read as numbers; the registry holds
    // an element whose id is the label text the rows layout has where the columns
    // layout has an id.
    a->name = b->hash;
    b->hash = "1000";
    c->hash = "1e3";
    const ModeloRejilla m({a, b, c}, columnas, {});
    auto* senuelo = Registra(new XML_LOCAL(), "senuelo");
    senuelo->hash = m.Etiquetas().at(1);
    EXPECT_EQ(m.EnColumnas(), columnas);
    const int nombre = Linea(m, "Nombre");
    auto elemento = [&](int k) {
      return columnas ? m.Elemento(k, nombre, &proyecto) : m.Elemento(nombre, k, &proyecto);
    };
    EXPECT_EQ(elemento(1), a);
    EXPECT_EQ(elemento(2), b);
    EXPECT_EQ(elemento(3), c);
    // Renamed after the fill: its id changes, its cells still stand for it.
    b->name = "B2";
    b->actualizar_hash();
    EXPECT_EQ(elemento(2), b);
    EXPECT_EQ((columnas ? m.Variable(2, nombre, &proyecto) : m.Variable(nombre, 2, &proyecto)),
              b->buscar_variable("name"));
    ASSERT_TRUE(proyecto.quitar_objeto(senuelo));
    delete senuelo;
    b->name = "B";
    b->actualizar_hash();
    c->actualizar_hash();
  }
}

TEST_F(Modelos, GridElementsGoneMapToNothing) {
  XML_PLANTA* p = Registra(new XML_PLANTA(), "P");
  XML_LOCAL* a = Local(p, "A");
  XML_LOCAL* b = Local(p, "B");
  XML_LOCAL* c = Local(p, "C");
  ModeloRejilla m({a, b, c}, true, {});
  const int nombre = Linea(m, "Nombre");
  EXPECT_EQ(m.Elemento(2, nombre, &proyecto), b);
  // Taken out and freed while shown: its cells are never dereferenced (the sanitizer
  // would say so) and stand for nothing; the others keep theirs, and an element added
  // meanwhile changes nothing.
  ASSERT_TRUE(proyecto.quitar_objeto(b));
  delete b;
  Local(p, "D");
  EXPECT_EQ(m.Elemento(2, nombre, &proyecto), nullptr);
  EXPECT_EQ(m.Variable(2, nombre, &proyecto), nullptr);
  EXPECT_EQ(m.Elemento(1, nombre, &proyecto), a);
  EXPECT_EQ(m.Elemento(3, nombre, &proyecto), c);
  // Told that one is gone, the model forgets it whatever the registry says.
  m.Olvida(c);
  EXPECT_EQ(m.Elemento(3, nombre, &proyecto), nullptr);
  EXPECT_EQ(m.Texto(3, nombre), "");
  // Another registry holds none of them.
  XML_PROYECTO otro("otro.xml");
  EXPECT_EQ(m.Elemento(1, nombre, &otro), nullptr);
  EXPECT_EQ(m.Elemento(1, nombre, &proyecto), a);

  EXPECT_EQ(Registrados(proyecto, {a, nullptr, p, a}, {a->serie(), 0, p->serie(), a->serie()}),
            (std::vector<bool>{true, false, true, true}));
}

// An element freed while shown and a new one made where it lay (its address given back
// by the allocator, as a plain build does at once): the old column and the old tree node
// stand for nothing, whatever the new one is. The place is reused here on purpose, so
// that the sanitizer build sees it too.
TEST_F(Modelos, ANewElementWhereAFreedOneLayIsNotIt) {
  XML_PLANTA* p = Registra(new XML_PLANTA(), "P");
  alignas(XML_LOCAL) static std::byte lugar[sizeof(XML_LOCAL)];
  auto* viejo = new (lugar) XML_LOCAL();
  viejo->planta = p;
  Registra(viejo, "Viejo");
  XML_LOCAL* otro = Local(p, "Otro");
  const ModeloRejilla m({viejo, otro}, true, {});
  RegistroMostrado arbol(&proyecto);
  arbol.Anota(viejo);
  arbol.Anota(otro);
  const int nombre = Linea(m, "Nombre");
  ASSERT_EQ(m.Elemento(1, nombre, &proyecto), viejo);
  ASSERT_TRUE(arbol.Tiene(&proyecto, viejo));

  ASSERT_TRUE(proyecto.quitar_objeto(viejo));
  viejo->~XML_LOCAL();
  auto* nuevo = new (lugar) XML_LOCAL();
  nuevo->planta = p;
  Registra(nuevo, "Nuevo");
  ASSERT_EQ(static_cast<void*>(nuevo), static_cast<void*>(viejo));
  EXPECT_EQ(m.Elemento(1, nombre, &proyecto), nullptr);
  EXPECT_EQ(m.Variable(1, nombre, &proyecto), nullptr);
  EXPECT_FALSE(arbol.Tiene(&proyecto, nuevo));
  EXPECT_EQ(m.Elemento(2, nombre, &proyecto), otro);
  EXPECT_TRUE(arbol.Tiene(&proyecto, otro));
  // Nor does an element the view never showed, nor one of another registry.
  EXPECT_FALSE(arbol.Tiene(&proyecto, p));
  XML_PROYECTO otro_registro("otro.xml");
  EXPECT_FALSE(arbol.Tiene(&otro_registro, otro));
  ASSERT_TRUE(proyecto.quitar_objeto(nuevo));
  nuevo->~XML_LOCAL();
}

// Every element class: each variable it shows has one line of its own, whatever its
// label (a wall composition's `name` and `NAME` are both "Nombre"; a glazing's hidden
// `tipo` and visible `TYPE` both "Tipo"), and an edit through a line changes that variable
// and no other.
TEST_F(Modelos, EveryVisibleVariableHasItsOwnLineInEveryClass) {
  int clases = 0;
  for (std::string_view etiqueta : ETIQUETAS_XML) {
    std::unique_ptr<XML_BASE> e(crear_por_etiqueta(std::string(etiqueta)));
    if (!e) continue;
    ++clases;
    SCOPED_TRACE(std::string(etiqueta));
    e->name = "elemento";
    const ModeloRejilla m({e.get()}, true, {true, true});
    ASSERT_FALSE(m.Vacio());
    ASSERT_TRUE(proyecto.agregar_objeto(e.get(), true));
    // The variables the lines stand for, the ids' line aside (it is the id's).
    EXPECT_EQ(m.Clave(0), "hash");
    std::vector<XML_VBLE*> de_lineas;
    for (int fila = 1; fila < m.Filas(); ++fila) {
      XML_VBLE* v = m.Variable(1, fila, &proyecto);
      ASSERT_NE(v, nullptr) << fila;
      EXPECT_EQ(v->name, m.Clave(fila));
      EXPECT_EQ(m.Texto(0, fila), v->etiqueta(1));
      EXPECT_EQ(m.Texto(1, fila), v->valor_a_nombre());
      de_lineas.push_back(v);
    }
    std::vector<XML_VBLE*> visibles;
    for (XML_VBLE* v : e->variables)
      if ((v->flags & VBLE_VISIBLE) && v->name != "hash") visibles.push_back(v);
    EXPECT_EQ(de_lineas, visibles);

    // Each line edited in turn: only its variable's value changes.
    for (XML_VBLE* v : de_lineas) {
      if (v->es_referencia()) continue;  // chosen from a list of elements, not typed
      std::vector<std::string> antes;
      for (const XML_VBLE* w : e->variables) antes.push_back(w->valor_a_texto());
      const std::string previo = v->valor_a_texto();
      const bool numero = v->tipo == "XML_INT" || v->tipo == "XML_BOOL" || v->tipo == "XML_DOUBLE" ||
                          v->tipo == "XML_DOUBLE3";
      v->asignar_texto(numero ? (previo.rfind("1", 0) == 0 ? "0" : "1") : previo + "x");
      for (size_t i = 0; i < e->variables.size(); ++i) {
        const XML_VBLE* w = e->variables[i];
        if (w == v) EXPECT_NE(w->valor_a_texto(), antes[i]) << w->name;
        else EXPECT_EQ(w->valor_a_texto(), antes[i]) << "editing " << v->name << " changed " << w->name;
      }
      v->asignar_texto(previo);
    }
    ASSERT_TRUE(proyecto.quitar_objeto(e.get()));
  }
  EXPECT_GE(clases, 25);

  // The two cases by name.
  auto claves = [](const char* etiqueta) {
    std::unique_ptr<XML_BASE> e(crear_por_etiqueta(etiqueta));
    const ModeloRejilla m({e.get()}, true, {true, true});
    std::multiset<std::string> c;
    for (int fila = 0; fila < m.Filas(); ++fila) c.insert(m.Clave(fila));
    return c;
  };
  const std::multiset<std::string> compo = claves("COMPOSICION_CERRAMIENTO");
  EXPECT_EQ(compo.count("name"), 1u);
  EXPECT_EQ(compo.count("NAME"), 1u);
  const std::multiset<std::string> vidrio = claves("VIDRIO");
  EXPECT_EQ(vidrio.count("TYPE"), 1u);
  EXPECT_EQ(vidrio.count("tipo"), 0u);
}

TEST_F(Modelos, GridShowsModeVariablesOnlyInTheirMode) {
  XML_LOCAL* a = Local(Registra(new XML_PLANTA(), "P"), "A");
  a->agregar_variable(new XML_VBLE("solo_eplus", "x", VBLE_VISIBLE | VBLE_SOLO_EPLUS));
  a->agregar_variable(new XML_VBLE("solo_hulc", "y", VBLE_VISIBLE | VBLE_SOLO_HULC));
  a->agregar_variable(new XML_VBLE("oculta", "z", 0));
  auto tiene = [&](ModeloRejilla::Modos modos, const std::string& etiqueta) {
    const ModeloRejilla m({a}, true, modos);
    return std::find(m.Etiquetas().begin(), m.Etiquetas().end(), etiqueta) != m.Etiquetas().end();
  };
  EXPECT_FALSE(tiene({}, "solo_eplus"));
  EXPECT_TRUE(tiene({true, false}, "solo_eplus"));
  EXPECT_FALSE(tiene({true, false}, "solo_hulc"));
  EXPECT_TRUE(tiene({false, true}, "solo_hulc"));
  EXPECT_FALSE(tiene({true, true}, "oculta"));
}

// The node of an element carries it; a heading carries the kind it selects, whatever
// either says.
TEST_F(Modelos, TreeNodesCarryElementsAndHeadingsTheirKind) {
  XML_PLANTA* p = Registra(new XML_PLANTA(), "P1");
  // A space named as a heading is a space.
  XML_LOCAL* l = Local(p, "CERRAMIENTO::Muro_Exterior");
  XML_CERRAMIENTO* m = Muro(l, "LOCAL", "Muro_Exterior");
  auto* datos = Registra(new XML_BASE(), "Datos");
  datos->tipo = "DATOS_HU";

  const NodoArbol por_plantas = ArbolProyecto(proyecto, true, true);
  EXPECT_EQ(por_plantas.texto, "Edificio");
  EXPECT_FALSE(por_plantas.selecciona_clase);
  ASSERT_EQ(por_plantas.hijos.size(), 2u);
  EXPECT_EQ(por_plantas.hijos[0].elemento, datos);
  EXPECT_EQ(por_plantas.hijos[0].texto, "DATOS_HU");
  const NodoArbol& n_planta = por_plantas.hijos[1];
  EXPECT_EQ(n_planta.elemento, p);
  ASSERT_EQ(n_planta.hijos.size(), 1u);
  EXPECT_EQ(n_planta.hijos[0].elemento, l);
  EXPECT_FALSE(n_planta.hijos[0].selecciona_clase);
  ASSERT_EQ(n_planta.hijos[0].hijos.size(), 1u);
  EXPECT_EQ(n_planta.hijos[0].hijos[0].elemento, m);
  EXPECT_EQ(n_planta.hijos[0].hijos[0].subtipo, "Muro_Exterior");

  const NodoArbol por_tipos = ArbolProyecto(proyecto, false, false);
  struct Encabezado {
    std::string texto, tipo, subtipo;
    size_t hijos;
  };
  std::vector<Encabezado> vistos;
  for (const NodoArbol& n : por_tipos.hijos) {
    EXPECT_EQ(n.elemento, nullptr) << n.texto;
    EXPECT_TRUE(n.selecciona_clase) << n.texto;
    vistos.push_back({n.texto, n.tipo, n.subtipo, n.hijos.size()});
  }
  ASSERT_EQ(vistos.size(), 15u);  // spaces, 13 kinds of wall, exterior windows; no shading
  EXPECT_EQ(vistos[0].tipo, "LOCAL");
  EXPECT_EQ(vistos[0].subtipo, "");
  EXPECT_EQ(vistos[0].hijos, 1u);
  EXPECT_EQ(vistos[1].texto, "CERRAMIENTO::Muro_Exterior");
  EXPECT_EQ(vistos[1].tipo, "CERRAMIENTO");
  EXPECT_EQ(vistos[1].subtipo, "Muro_Exterior");
  EXPECT_EQ(por_tipos.hijos[1].hijos.at(0).elemento, m);
  EXPECT_EQ(vistos[14].tipo, "HUECO");
  EXPECT_EQ(vistos[14].subtipo, "Ventana_Exterior");

  // Progress, storey by storey.
  int pasos = 0;
  ArbolProyecto(proyecto, true, false, [&](int hecha, int total) {
    EXPECT_EQ(hecha, pasos++);
    EXPECT_EQ(total, 1);
  });
  EXPECT_EQ(pasos, 1);
}

TEST_F(Modelos, SystemsTreeAndElementsGone) {
  XML_LOCAL* l = Local(Registra(new XML_PLANTA(), "P"), "Sala");
  auto* s = Registra(new XML_EPLUS_SISTEMA(), "S1");
  auto* e1 = new XML_EPLUS_EQUIPO();
  e1->sistema = s;
  e1->local = l;
  Registra(e1, "E1");
  auto* suelto = Registra(new XML_EPLUS_EQUIPO(), "E2");

  const NodoArbol raiz = ArbolSistemas(proyecto);
  EXPECT_EQ(raiz.texto, "SistemasEnergyPlus");
  ASSERT_EQ(raiz.hijos.size(), 2u);
  EXPECT_EQ(raiz.hijos[0].elemento, s);
  ASSERT_EQ(raiz.hijos[0].hijos.size(), 1u);
  EXPECT_EQ(raiz.hijos[0].hijos[0].elemento, e1);
  ASSERT_EQ(raiz.hijos[0].hijos[0].hijos.size(), 1u);
  EXPECT_EQ(raiz.hijos[0].hijos[0].hijos[0].elemento, l);
  EXPECT_EQ(raiz.hijos[1].elemento, suelto);

  // While the registry changes nothing its elements are there; after a removal only those
  // it still holds, told without touching them.
  RegistroMostrado mostrado(&proyecto);
  mostrado.Anota(suelto);
  mostrado.Anota(e1);
  EXPECT_TRUE(mostrado.Tiene(&proyecto, suelto));
  ASSERT_TRUE(proyecto.quitar_objeto(suelto));
  delete suelto;
  EXPECT_FALSE(mostrado.Tiene(&proyecto, suelto));
  EXPECT_TRUE(mostrado.Tiene(&proyecto, e1));
  EXPECT_FALSE(RegistroMostrado().Tiene(nullptr, e1));
  // A view that showed nothing stands for nothing.
  EXPECT_FALSE(RegistroMostrado().Tiene(&proyecto, e1));
}

}  // namespace
