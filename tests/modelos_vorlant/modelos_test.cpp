// The models behind the editor's property grid and trees: every cell and node maps to its
// element through the model, whatever the cells show, and an element gone maps to nothing
// without being touched. No window is made here.
#include <gtest/gtest.h>

#include <memory>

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

  EXPECT_EQ(Registrados(proyecto, {a, nullptr, p, a}), (std::vector<bool>{true, false, true, true}));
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
  // it still holds, told by address alone.
  const RegistroMostrado mostrado(&proyecto);
  EXPECT_TRUE(mostrado.Tiene(&proyecto, suelto));
  ASSERT_TRUE(proyecto.quitar_objeto(suelto));
  delete suelto;
  EXPECT_FALSE(mostrado.Tiene(&proyecto, suelto));
  EXPECT_TRUE(mostrado.Tiene(&proyecto, e1));
  EXPECT_FALSE(RegistroMostrado().Tiene(nullptr, e1));
  EXPECT_TRUE(RegistroMostrado().Tiene(&proyecto, e1));
}

}  // namespace
