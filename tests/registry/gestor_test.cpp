#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "XML_GESTOR.h"
#include "ayuda_test.h"

namespace {

std::vector<std::string> Nombres(const XML_GESTOR& g) {
  std::vector<std::string> n;
  for (const XML_BASE* o : g.objetos) n.push_back(o->name);
  return n;
}

TEST(Registro, RenombraAlChocarElId) {
  struct Caso {
    std::string nombre;
    std::vector<std::string> esperados;
  };
  for (const Caso& c : {Caso{"Muro", {"Muro", "Muro_1", "Muro_2", "Muro_3"}},
                        Caso{"Planta_1", {"Planta_1", "Planta_1_1", "Planta_1_2", "Planta_1_3"}}}) {
    XML_GESTOR g;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(g.agregar_objeto(Plano("CERRAMIENTO", c.nombre), true));
    EXPECT_EQ(Nombres(g), c.esperados) << c.nombre;
    for (const XML_BASE* o : g.objetos) {
      EXPECT_EQ(o->hash, o->calcular_hash());
      EXPECT_EQ(g.buscar_por_hash(o->hash), o);
    }
  }
}

TEST(Registro, RechazosDejanElElementoIntacto) {
  XML_GESTOR g;
  XML_BASE* a = Plano("PLANTA", "P");
  ASSERT_TRUE(g.agregar_objeto(a, false));
  std::unique_ptr<XML_BASE> b(Plano("PLANTA", "P"));
  const std::string id = b->hash;
  EXPECT_FALSE(g.agregar_objeto(b.get(), false));
  EXPECT_EQ(b->name, "P");
  EXPECT_EQ(b->hash, id);
  EXPECT_FALSE(g.posee(b.get()));
  // The same element twice (even with renaming), null and the registry itself.
  EXPECT_FALSE(g.agregar_objeto(a, true));
  EXPECT_EQ(a->name, "P");
  EXPECT_FALSE(g.agregar_objeto(nullptr, true));
  EXPECT_FALSE(g.agregar_objeto(&g, true));
  EXPECT_EQ(g.objetos.size(), 1u);
}

TEST(Registro, IdsVaciosNoChocanNiSeEncuentran) {
  XML_GESTOR g;
  for (const char* id : {"", "", " "}) {
    XML_BASE* o = Plano("PLANTA", "P");
    o->hash = id;
    EXPECT_TRUE(g.agregar_objeto(o, false));
  }
  EXPECT_EQ(g.objetos.size(), 3u);
  EXPECT_EQ(g.buscar_por_hash(""), nullptr);
  EXPECT_EQ(g.buscar_por_hash(" "), nullptr);
}

// Ids change outside the registry (an edit followed by actualizar_hash): lookups see
// the current ids, and the first element in registry order wins.
TEST(Registro, ElIndiceSigueLosIdsQueCambian) {
  XML_GESTOR g;
  XML_BASE* a = Plano("LOCAL", "A");
  XML_BASE* b = Plano("LOCAL", "B");
  g.agregar_objeto(a, false);
  g.agregar_objeto(b, false);
  const std::string id_a = a->hash, id_b = b->hash;

  a->name = "A2";
  a->actualizar_hash();
  EXPECT_EQ(g.buscar_por_hash(id_a), nullptr);
  EXPECT_EQ(g.buscar_por_hash(a->hash), a);

  b->hash = a->hash;  // both now share an id: registry order decides
  EXPECT_EQ(g.buscar_por_hash(a->hash), a);
  EXPECT_EQ(g.buscar_por_hash(id_b), nullptr);
  a->hash = id_b;
  EXPECT_EQ(g.buscar_por_hash(id_b), a);
  EXPECT_EQ(g.buscar_por_hash(b->hash), b);
  // A clash is detected against the current ids too.
  std::unique_ptr<XML_BASE> c(Plano("LOCAL", "C"));
  c->hash = id_b;
  EXPECT_FALSE(g.agregar_objeto(c.get(), false));
}

TEST(Registro, BusquedasPorEtiqueta) {
  XML_GESTOR g;
  XML_BASE* m1 = Plano("CERRAMIENTO", "m1");
  XML_BASE* h = Plano("HUECO", "h");
  XML_BASE* m2 = Plano("CERRAMIENTO", "m2");
  m2->subtipo = "Muro_Exterior";
  for (XML_BASE* o : {m1, h, m2}) g.agregar_objeto(o, false);
  std::vector<XML_BASE*> lista{h};  // cleared first
  g.objetos_de_tipo("CERRAMIENTO", lista);
  EXPECT_EQ(lista, (std::vector<XML_BASE*>{m1, m2}));
  g.objetos_de_tipo_y_subtipo("CERRAMIENTO", "Muro_Exterior", lista);
  EXPECT_EQ(lista, (std::vector<XML_BASE*>{m2}));
  g.objetos_de_tipo("cerramiento", lista);
  EXPECT_TRUE(lista.empty());
  EXPECT_EQ(g.objeto_de_tipo("CERRAMIENTO", 0), m1);
  EXPECT_EQ(g.objeto_de_tipo("CERRAMIENTO", 1), m2);
  EXPECT_EQ(g.objeto_de_tipo("CERRAMIENTO", 2), nullptr);
  EXPECT_EQ(g.objeto_de_tipo("CERRAMIENTO", -1), nullptr);
}

TEST(Registro, QuitarDevuelveElElementoSinDestruirlo) {
  XML_GESTOR g;
  XML_BASE* a = Plano("PLANTA", "A");
  XML_BASE* b = Plano("PLANTA", "B");
  XML_BASE* c = Plano("PLANTA", "C");
  for (XML_BASE* o : {a, b, c}) g.agregar_objeto(o, false);
  // Not registered, though an element with its id is.
  std::unique_ptr<XML_BASE> gemelo(Plano("PLANTA", "B"));
  EXPECT_FALSE(g.quitar_objeto(gemelo.get()));
  EXPECT_EQ(g.objetos.size(), 3u);

  ASSERT_TRUE(g.quitar_objeto(b));
  std::unique_ptr<XML_BASE> propio(b);  // the caller owns it again
  EXPECT_EQ(Nombres(g), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(g.buscar_por_hash(b->hash), nullptr);
  EXPECT_FALSE(g.posee(b));
  EXPECT_FALSE(g.quitar_objeto(b));
  // Its id is free again.
  EXPECT_TRUE(g.agregar_objeto(gemelo.release(), false));
}

TEST(Registro, QuitarCualquieraQueSeaSuId) {
  // Ids that no lookup finds ("" and " "), and an id changed after registering: the
  // element itself is registered, so it is taken out, and only it.
  for (const char* id : {"", " ", "cambiado"}) {
    SCOPED_TRACE(std::string("'") + id + "'");
    XML_GESTOR g;
    XML_BASE* a = Plano("PLANTA", "A");
    XML_BASE* b = Plano("PLANTA", "B");
    XML_BASE* c = Plano("PLANTA", "C");
    for (XML_BASE* o : {a, b, c}) ASSERT_TRUE(g.agregar_objeto(o, false));
    b->hash = id;
    if (std::string(id) != "cambiado") a->hash = id;  // a twin of that id stays registered
    std::unique_ptr<XML_BASE> extranjero(Plano("PLANTA", "B"));
    extranjero->hash = id;
    EXPECT_FALSE(g.quitar_objeto(extranjero.get()));
    ASSERT_TRUE(g.quitar_objeto(b));
    std::unique_ptr<XML_BASE> propio(b);
    EXPECT_EQ(Nombres(g), (std::vector<std::string>{"A", "C"}));
    EXPECT_FALSE(g.quitar_objeto(b));
    EXPECT_FALSE(g.posee(b));
  }
}

TEST(Registro, CuentaReferencias) {
  XML_GESTOR g;
  XML_BASE* p = Plano("PLANTA", "P");
  g.agregar_objeto(p, false);
  g.agregar_objeto(new ConRef("LOCAL", "L1", p), false);
  g.agregar_objeto(new ConRef("LOCAL", "L2", p), false);
  g.agregar_objeto(new ConRef("LOCAL", "L3"), false);
  EXPECT_EQ(g.contar_referencias(p), 2);
  EXPECT_EQ(g.contar_referencias(g.objetos[1]), 0);
  EXPECT_EQ(g.contar_referencias(nullptr), 0);
}

TEST(Registro, AgregarConReferenciasBajaPorElGrafoYParaEnLoRegistrado) {
  XML_GESTOR g;
  XML_BASE* capa = Plano("CAPA_MATERIAL", "capa");
  auto* compo = new ConRef("COMPOSICION_CERRAMIENTO", "compo", capa);
  auto* muro = new ConRef("CERRAMIENTO", "muro", compo);
  // A cycle must end too.
  auto* x = new ConRef("LOCAL", "x");
  auto* y = new ConRef("LOCAL", "y", x);
  x->destino = y;
  g.agregar_objeto_y_referencias(muro, false);
  g.agregar_objeto_y_referencias(x, false);
  EXPECT_EQ(Nombres(g), (std::vector<std::string>{"muro", "compo", "capa", "x", "y"}));

  // Refused at the top: nothing below is looked at.
  XML_GESTOR h;
  std::unique_ptr<XML_BASE> otra_capa(Plano("CAPA_MATERIAL", "otra"));
  std::unique_ptr<ConRef> repetido(new ConRef("CERRAMIENTO", "muro", otra_capa.get()));
  repetido->hash = muro->hash;
  h.agregar_objeto_y_referencias(muro, false);
  h.agregar_objeto_y_referencias(repetido.get(), false);
  EXPECT_EQ(h.objetos.size(), 3u);
  EXPECT_EQ(h.buscar_por_hash(otra_capa->hash), nullptr);
}

// The owner is the registry that registered the element first; others only hold it.
// Run under AddressSanitizer: a double delete or a leak fails the test program.
TEST(Registro, PropiedadCompartida) {
  {  // catalogue owns, project shares; project destroyed first
    auto catalogo = std::make_unique<XML_GESTOR>();
    XML_BASE* capa = Plano("CAPA_MATERIAL", "capa");
    catalogo->agregar_objeto(capa, false);
    auto proyecto = std::make_unique<XML_GESTOR>();
    proyecto->agregar_objeto_y_referencias(capa, false);
    EXPECT_TRUE(catalogo->posee(capa));
    EXPECT_FALSE(proyecto->posee(capa));
    proyecto.reset();
    EXPECT_EQ(catalogo->buscar_por_hash(capa->hash), capa);
    // Removing it from a registry that only holds it leaves it with the owner.
    auto otro = std::make_unique<XML_GESTOR>();
    otro->agregar_objeto(capa, false);
    EXPECT_TRUE(otro->quitar_objeto(capa));
    EXPECT_TRUE(catalogo->posee(capa));
  }
  {  // project owns, catalogue shares; the owner goes first: the other takes over
    auto proyecto = std::make_unique<XML_GESTOR>();
    XML_BASE* compo = Plano("COMPOSICION_CERRAMIENTO", "c");
    proyecto->agregar_objeto(compo, false);
    auto catalogo = std::make_unique<XML_GESTOR>();
    catalogo->agregar_objeto(compo, false);
    proyecto.reset();
    EXPECT_TRUE(catalogo->posee(compo));
    EXPECT_EQ(compo->name, "c");
  }
  {  // the owner hands it back while another still holds it: that one takes over
    XML_GESTOR a, b;
    XML_BASE* e = Plano("VIDRIO", "v");
    a.agregar_objeto(e, false);
    b.agregar_objeto(e, false);
    EXPECT_TRUE(a.quitar_objeto(e));
    EXPECT_TRUE(b.posee(e));
  }
  {  // emptying destroys only what it owns
    XML_GESTOR a, b;
    XML_BASE* propio = Plano("VIDRIO", "propio");
    XML_BASE* ajeno = Plano("VIDRIO", "ajeno");
    a.agregar_objeto(propio, false);
    b.agregar_objeto(ajeno, false);
    a.agregar_objeto(ajeno, false);
    a.vaciar();
    EXPECT_TRUE(a.objetos.empty());
    EXPECT_EQ(b.buscar_por_hash(ajeno->hash), ajeno);
    EXPECT_TRUE(a.agregar_objeto(Plano("VIDRIO", "nuevo"), false));
  }
}

}  // namespace

// The id index against a plain map through a long run of additions and removals: many
// ids (the table grows), then few (most entries leave, the rest move back into the holes).
TEST(Registro, IndiceDeIdsComoUnMapa) {
  INDICE_IDS indice;
  std::map<std::string, std::vector<const XML_BASE*>> referencia;
  std::vector<std::unique_ptr<XML_BASE>> elementos;
  for (int i = 0; i < 600; ++i) elementos.push_back(std::make_unique<XML_BASE>());
  uint32_t semilla = 12345;
  auto azar = [&](uint32_t n) {
    semilla = semilla * 1664525u + 1013904223u;
    return (semilla >> 8) % n;
  };
  auto comprueba = [&] {
    ASSERT_EQ(indice.size(), referencia.size());
    for (int k = 0; k < 400; ++k) {
      const std::string id = std::to_string(k);
      const auto it = referencia.find(id);
      INDICE_IDS::Lista* lista = indice.buscar(id);
      if (it == referencia.end()) {
        EXPECT_EQ(lista, nullptr) << id;
        continue;
      }
      ASSERT_NE(lista, nullptr) << id;
      std::vector<const XML_BASE*> dentro;
      lista->cada([&](XML_BASE* o) { dentro.push_back(o); });
      EXPECT_EQ(dentro, it->second) << id;
    }
  };
  for (int paso = 0; paso < 6000; ++paso) {
    XML_BASE* e = elementos[azar(600)].get();
    const std::string id = std::to_string(azar(paso < 3000 ? 400 : 40));
    std::vector<const XML_BASE*>& en_ref = referencia[id];
    const bool esta = std::find(en_ref.begin(), en_ref.end(), e) != en_ref.end();
    if (!esta && azar(3) != 0) {
      indice.entrada(id).push_back(e);
      en_ref.push_back(e);
    } else {
      EXPECT_EQ(indice.quitar(id, e), esta);
      std::erase(en_ref, e);
    }
    if (en_ref.empty()) referencia.erase(id);
    if (paso % 500 == 0) comprueba();
  }
  comprueba();
  indice.clear();
  EXPECT_EQ(indice.size(), 0u);
  EXPECT_EQ(indice.buscar("1"), nullptr);
}
