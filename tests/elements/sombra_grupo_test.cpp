/*
 * Tests that a group element keeps its member list and its numbered "ref_element" attributes in
 * step, and that a shadow element's variables link and survive cloning. Miembros and Atributos
 * read back the member names and those attributes in stored order. The group test adds members,
 * rewrites references, clones the group, and links ids read from a file. The shadow test checks
 * which variable accepts a polygon and what the clone carries.
 */
#include <gtest/gtest.h>

#include <memory>

#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"
#include "ayuda.h"

namespace {
// Names in stored order, so a repeated member appears twice.
std::vector<std::string> Miembros(const XML_GRUPOELEMENTOS& g) {
  std::vector<std::string> r;
  for (XML_BASE* e : g.elementos) r.push_back(e->name);
  return r;
}
std::vector<std::string> Atributos(const XML_GRUPOELEMENTOS& g) {
  std::vector<std::string> r;
  for (const XML_VBLE* v : g.variables)
    if (v->name.find("ref_element") != std::string::npos) r.push_back(v->name + "=" + v->valor_a_texto());
  return r;
}
}  // namespace

TEST(Grupo, MiembrosYReferencias) {
  XML_PROYECTO p;
  XML_BASE* a = p.crear_objeto("PLANTA", "");
  a->name = "A";
  a->actualizar_hash();
  XML_BASE* b = p.crear_objeto("LOCAL", "");
  b->name = "B";
  b->actualizar_hash();
  ASSERT_TRUE(p.agregar_objeto(a, false));
  ASSERT_TRUE(p.agregar_objeto(b, false));

  XML_GRUPOELEMENTOS g;
  EXPECT_EQ(g.name, "grupo");
  // The null entry is dropped and the repeated a is kept, giving three members numbered 0 to 2.
  g.agregar_elementos({a, nullptr, b, a});
  EXPECT_EQ(Miembros(g), (std::vector<std::string>{"A", "B", "A"}));
  const auto primera = Atributos(g);
  EXPECT_EQ(primera, (std::vector<std::string>{"ref_element0=" + a->hash, "ref_element1=" + b->hash,
                                               "ref_element2=" + a->hash}));
  // Rewriting the references from an unchanged list must give the same attributes.
  g.volcar_referencias();
  EXPECT_EQ(Atributos(g), primera);

  // Clone: same variables, a list of its own.
  std::unique_ptr<XML_BASE> c(g.clonar());
  auto* cg = dynamic_cast<XML_GRUPOELEMENTOS*>(c.get());
  ASSERT_NE(cg, nullptr);
  EXPECT_EQ(Claves(*cg), Claves(g));
  EXPECT_EQ(cg->calcular_hash(), g.calcular_hash());
  cg->agregar_elementos({b});
  cg->volcar_referencias();
  // Adding to the clone leaves the original's three members and attributes untouched.
  EXPECT_EQ(g.elementos.size(), 3u);
  EXPECT_EQ(Atributos(g), primera);

  // As read from a file: text ids in attribute order, one naming nothing.
  XML_GRUPOELEMENTOS leido;
  for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
           {"ref_element1", b->hash}, {"ref_element0", a->hash}, {"ref_element2", "abc"}, {"otro", "x"}})
    leido.agregar_variable(new XML_VBLE(k, v, VBLE_EDITABLE));
  leido.enlazar_referencias(&p);
  // Members follow attribute order (ref_element1 first, so B before A), and "abc" names no object
  // so it is dropped.
  EXPECT_EQ(Miembros(leido), (std::vector<std::string>{"B", "A"}));
  // The survivors are renumbered from 0.
  EXPECT_EQ(Atributos(leido),
            (std::vector<std::string>{"ref_element0=" + b->hash, "ref_element1=" + a->hash}));
  EXPECT_EQ(Claves(leido)[5], "otro");
  // Its id counts its members whether or not it was just written.
  const std::string id = leido.calcular_hash();
  leido.volcar_referencias();
  EXPECT_EQ(leido.calcular_hash(), id);
}

TEST(Sombra, VariablesYClon) {
  XML_PROYECTO p;
  std::unique_ptr<XML_POLYGON> pol(Poligono({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
  XML_SOMBRA s;
  EXPECT_EQ(Claves(s), (std::vector<std::string>{"hash", "name", "tipo", "subtipo", "basedatos",
                                                 "ref_poligono", "distri_transmitancia"}));
  // ref_poligono takes a polygon while distri_transmitancia refuses one.
  EXPECT_TRUE(s.buscar_variable("ref_poligono", 0)->enlazar(pol.get()));
  EXPECT_FALSE(s.buscar_variable("distri_transmitancia", 0)->enlazar(pol.get()));
  std::unique_ptr<XML_BASE> c(s.clonar());
  auto* cs = dynamic_cast<XML_SOMBRA*>(c.get());
  ASSERT_NE(cs, nullptr);
  // The clone points at the same polygon object.
  EXPECT_EQ(cs->ref_poligono, pol.get());
  EXPECT_EQ(cs->distri_transmitancia, nullptr);
}
