#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "XML2OBJ.h"
#include "XML_CERRAMIENTO.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"

namespace {

// The children as a scan of the whole registry finds them.
std::vector<XML_BASE*> Recorrido(const XML_PROYECTO& p, const XML_BASE* padre, const std::string& tipo,
                                 const std::string& clave) {
  std::vector<XML_BASE*> r;
  for (XML_BASE* o : p.objetos) {
    if (o->tipo != tipo) continue;
    const XML_VBLE* v = o->buscar_variable(clave, 0);
    if (v && v->es_referencia() && v->referencia() == padre) r.push_back(o);
  }
  return r;
}

// The project tree by storey (storey, its spaces, their walls, their openings) as text.
std::string Arbol(const XML_PROYECTO& p, bool por_indice) {
  auto hijos = [&](const XML_BASE* padre, const char* tipo, const char* clave) {
    std::vector<XML_BASE*> l;
    if (por_indice) p.hijos_de(padre, tipo, clave, l);
    else l = Recorrido(p, padre, tipo, clave);
    return l;
  };
  std::string t;
  std::vector<XML_BASE*> plantas;
  p.objetos_de_tipo("PLANTA", plantas);
  for (XML_BASE* planta : plantas) {
    t += planta->name + "{";
    for (XML_BASE* local : hijos(planta, "LOCAL", "planta")) {
      t += local->name + "{";
      for (XML_BASE* c : hijos(local, "CERRAMIENTO", "local")) {
        t += c->name + "{";
        for (XML_BASE* h : hijos(c, "HUECO", "cerramiento")) t += h->name + ",";
        t += "}";
      }
      for (XML_BASE* h : hijos(local, "HUECO", "local")) t += h->name + ";";
      t += "}";
    }
    t += "}";
  }
  return t;
}

// Random sequences of additions, removals, re-additions, renames and re-parenting (through
// the reference variable, and through the member followed by reindexar_hijos): after each
// step every parent's children through the index equal a scan of the registry, and the
// tree equals one built from scratch.
TEST(IndiceHijos, IgualAlRecorridoTrasCadaCambio) {
  XML_PROYECTO p;
  std::vector<std::unique_ptr<XML_BASE>> fuera;  // elements taken out, kept for re-adding
  std::vector<XML_BASE*> todos;
  std::mt19937 azar(1234);
  auto uno = [&](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
  auto de_tipo = [&](const char* tipo) -> XML_BASE* {
    std::vector<XML_BASE*> l;
    p.objetos_de_tipo(tipo, l);
    return l.empty() ? nullptr : l[static_cast<size_t>(uno(static_cast<int>(l.size())))];
  };
  int contador = 0;
  auto alta = [&](XML_BASE* e) {
    e->name = e->tipo + std::to_string(contador++);
    e->actualizar_hash();
    ASSERT_TRUE(p.agregar_objeto(e, true));
    todos.push_back(e);
  };
  for (int paso = 0; paso < 600; ++paso) {
    const int op = uno(9);
    if (op == 0) {
      alta(new XML_PLANTA());
    } else if (op == 1) {
      auto* l = new XML_LOCAL();
      l->planta = dynamic_cast<XML_PLANTA*>(de_tipo("PLANTA"));
      alta(l);
    } else if (op == 2) {
      auto* c = new XML_CERRAMIENTO();
      c->local = dynamic_cast<XML_LOCAL*>(de_tipo("LOCAL"));
      alta(c);
    } else if (op == 3) {
      auto* h = new XML_HUECO();
      h->cerramiento = dynamic_cast<XML_CERRAMIENTO*>(de_tipo("CERRAMIENTO"));
      h->local = h->cerramiento ? h->cerramiento->local : nullptr;
      alta(h);
    } else if (op == 4 && !p.objetos.empty()) {
      XML_BASE* e = p.objetos[static_cast<size_t>(uno(static_cast<int>(p.objetos.size())))];
      ASSERT_TRUE(p.quitar_objeto(e));
      fuera.emplace_back(e);
    } else if (op == 5 && !fuera.empty()) {
      const size_t i = static_cast<size_t>(uno(static_cast<int>(fuera.size())));
      XML_BASE* e = fuera[i].release();
      fuera.erase(fuera.begin() + static_cast<std::ptrdiff_t>(i));
      ASSERT_TRUE(p.agregar_objeto(e, true));
    } else if (op == 6) {
      if (XML_BASE* e = de_tipo("LOCAL")) {
        e->name += "r";
        e->actualizar_hash();
      }
    } else if (op == 7) {
      // Through the variable, as the grid does.
      if (XML_BASE* c = de_tipo("CERRAMIENTO")) c->buscar_variable("local", 0)->enlazar(de_tipo("LOCAL"));
    } else if (op == 8) {
      if (auto* h = dynamic_cast<XML_HUECO*>(de_tipo("HUECO"))) {
        h->cerramiento = dynamic_cast<XML_CERRAMIENTO*>(de_tipo("CERRAMIENTO"));
        h->local = dynamic_cast<XML_LOCAL*>(de_tipo("LOCAL"));
        p.reindexar_hijos();
      }
    }
    if (paso % 10 == 0 || paso == 599) {
      ASSERT_EQ(Arbol(p, true), Arbol(p, false)) << "paso " << paso;
      for (XML_BASE* padre : todos)
        for (const auto& [tipo, clave] : {std::pair{"LOCAL", "planta"},
                                          {"CERRAMIENTO", "local"},
                                          {"HUECO", "local"},
                                          {"HUECO", "cerramiento"}}) {
          std::vector<XML_BASE*> l;
          p.hijos_de(padre, tipo, clave, l);
          ASSERT_EQ(l, Recorrido(p, padre, tipo, clave)) << "paso " << paso << " " << tipo << "." << clave;
        }
    }
  }
  std::vector<XML_BASE*> l;
  p.hijos_de(nullptr, "LOCAL", "planta", l);
  EXPECT_TRUE(l.empty());
}

// Many copies of one element in a file get "_1", "_2", ... in file order, as if each one
// had tried every suffix from "_1"; after the read a suffix freed by a removal is given
// again.
TEST(IndiceHijos, CopiasLeidasRenombradasEnOrden) {
  const std::filesystem::path ruta =
      std::filesystem::temp_directory_path() / ("copias_" + std::to_string(::getpid()) + ".xml");
  {
    std::ofstream f(ruta, std::ios::binary);
    f << "<?xml version=\"1.0\"?>\n<PROYECTO_VORLANT name=\"copias\">\n";
    for (int i = 0; i < 300; ++i) f << "\t<LOCAL hash=\"1a2b\" name=\"Sala\"/>\n";
    f << "</PROYECTO_VORLANT>\n";
  }
  XML_PROYECTO p;
  XML2OBJ lectura(ruta.string(), &p, true);
  const plataforma::Resultado leido = lectura.leer();
  std::filesystem::remove(ruta);
  ASSERT_TRUE(leido.correcto) << leido.mensaje;
  ASSERT_EQ(p.objetos.size(), 300u);
  EXPECT_EQ(p.objetos[0]->name, "Sala");
  EXPECT_EQ(p.objetos[1]->name, "Sala_1");
  EXPECT_EQ(p.objetos[299]->name, "Sala_299");
  XML_BASE* quinta = p.objetos[5];
  ASSERT_TRUE(p.quitar_objeto(quinta));
  delete quinta;
  auto* otra = new XML_LOCAL();
  otra->name = "Sala";
  otra->actualizar_hash();
  ASSERT_TRUE(p.agregar_objeto(otra, true));
  EXPECT_EQ(otra->name, "Sala_5");
}

}  // namespace
