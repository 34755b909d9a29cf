/*
 * Checks the EnergyPlus system and equipment elements: a system has only the five base variables,
 * while equipment adds two reference variables, sistema and local, that start null and accept only
 * an element of the referenced class. A clone keeps pointing at the same referenced objects.
 * Writing with OBJ2XML and reading with XML2OBJ into a fresh project rebuilds the links against
 * that project's own elements, which equipos_de_sistema then finds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "OBJ2XML.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "XML_EPLUS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "ayuda.h"

namespace {

TEST(EplusSistema, SoloLasVariablesBaseConSubtipoVisible) {
  XML_EPLUS_SISTEMA s;
  EXPECT_EQ(s.tipo, "EPLUS_SISTEMA");
  // The five keys compared are the base set every element starts with; a system adds none.
  EXPECT_EQ(Claves(s), (std::vector<std::string>{"hash", "name", "tipo", "subtipo", "basedatos"}));
  EXPECT_EQ(s.buscar_variable("subtipo", 0)->flags, VBLE_VISIBLE | VBLE_EDITABLE);
}

TEST(EplusEquipo, DosReferenciasNulas) {
  XML_EPLUS_EQUIPO e;
  EXPECT_EQ(e.tipo, "EPLUS_EQUIPO");
  EXPECT_EQ(Claves(e),
            (std::vector<std::string>{"hash", "name", "tipo", "subtipo", "basedatos", "sistema", "local"}));
  EXPECT_EQ(e.buscar_variable("subtipo", 0)->flags, VBLE_VISIBLE | VBLE_EDITABLE);
  const struct {
    const char* clave;
    const char* tipo;
    const char* etiqueta;
  } refs[] = {{"sistema", "EPLUS_SISTEMA", "Sistema climatización"}, {"local", "LOCAL", "Local"}};
  for (const auto& r : refs) {
    SCOPED_TRACE(r.clave);
    const XML_VBLE* v = e.buscar_variable(r.clave, 0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->tipo, r.tipo);
    EXPECT_EQ(v->etiqueta(1), Utf8AAnsi(r.etiqueta));
    // Reference variables add VBLE_SOLO_EPLUS to the usual shown-and-editable pair.
    EXPECT_EQ(v->flags, VBLE_VISIBLE | VBLE_EDITABLE | VBLE_SOLO_EPLUS);
    EXPECT_EQ(v->referencia(), nullptr);
    // An unset reference reads as the empty text.
    EXPECT_EQ(v->valor_a_texto(), "");
  }
  // A slot takes only an element of its own class.
  XML_PLANTA planta;
  // An XML_PLANTA offered to the LOCAL slot is refused, and the field stays null.
  EXPECT_FALSE(e.buscar_variable("local", 0)->enlazar(&planta));
  EXPECT_EQ(e.local, nullptr);
}

TEST(EplusEquipo, ClonConservaClaseYReferencias) {
  XML_PROYECTO p;
  XML_EPLUS_SISTEMA sistema;
  XML_LOCAL local;
  // The second argument of crear_objeto becomes subtipo, which is checked on the copy below.
  std::unique_ptr<XML_BASE> e(p.crear_objeto("EPLUS_EQUIPO", "Fancoil"));
  auto* equipo = dynamic_cast<XML_EPLUS_EQUIPO*>(e.get());
  ASSERT_NE(equipo, nullptr);
  equipo->sistema = &sistema;
  equipo->local = &local;
  // The clone copies the pointers, so both point at the same sistema and local as the source;
  // those two objects are not duplicated.
  std::unique_ptr<XML_BASE> k(e->clonar());
  auto* copia = dynamic_cast<XML_EPLUS_EQUIPO*>(k.get());
  ASSERT_NE(copia, nullptr);
  EXPECT_EQ(copia->tipo, "EPLUS_EQUIPO");
  EXPECT_EQ(copia->subtipo, "Fancoil");
  EXPECT_EQ(copia->sistema, &sistema);
  EXPECT_EQ(copia->local, &local);
}

// Equipment without references is written with both empty (" ", as the writer writes
// every empty text) and reads back with both null; equipment with references reads
// back linked, and the system finds its own.
TEST(EplusEquipo, IdaYVueltaConYSinReferencias) {
  const auto carpeta = std::filesystem::temp_directory_path() / ("vorlant_eplus_" + std::to_string(getpid()));
  std::filesystem::create_directories(carpeta);
  const std::string ruta = (carpeta / "p.xml").string();

  XML_PROYECTO p;
  auto* local = dynamic_cast<XML_LOCAL*>(p.crear_objeto("LOCAL", ""));
  auto* sistema = dynamic_cast<XML_EPLUS_SISTEMA*>(p.crear_objeto("EPLUS_SISTEMA", "VAV"));
  auto* suelto = dynamic_cast<XML_EPLUS_EQUIPO*>(p.crear_objeto("EPLUS_EQUIPO", "suelto"));
  auto* unido = dynamic_cast<XML_EPLUS_EQUIPO*>(p.crear_objeto("EPLUS_EQUIPO", "unido"));
  ASSERT_TRUE(local && sistema && suelto && unido);
  unido->sistema = sistema;
  unido->local = local;
  // Each element gets its hash before it is added. The order of adding matters: below, suelto is
  // expected at index 0 and unido at index 1.
  for (XML_BASE* e : std::initializer_list<XML_BASE*>{local, sistema, suelto, unido}) {
    e->actualizar_hash();
    ASSERT_TRUE(p.agregar_objeto(e, false));
  }
  ASSERT_TRUE(OBJ2XML(ruta, &p).escribir());
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream texto;
  texto << f.rdbuf();
  // Also checks attribute order: subtipo, basedatos with its default No, then sistema and local.
  EXPECT_NE(texto.str().find("subtipo=\"suelto\" basedatos=\"No\" sistema=\" \" local=\" \""),
            std::string::npos)
      << texto.str();

  XML_PROYECTO q;
  XML2OBJ lector(ruta, &q, true);
  const plataforma::Resultado leido = lector.leer();
  // Removed before the ASSERT so a failed read still cleans up.
  std::filesystem::remove_all(carpeta);
  ASSERT_TRUE(leido.correcto) << leido.mensaje;
  std::vector<XML_BASE*> equipos;
  q.objetos_de_tipo("EPLUS_EQUIPO", equipos);
  ASSERT_EQ(equipos.size(), 2u);
  auto* q_suelto = dynamic_cast<XML_EPLUS_EQUIPO*>(q.objeto_de_tipo("EPLUS_EQUIPO", 0));
  auto* q_unido = dynamic_cast<XML_EPLUS_EQUIPO*>(q.objeto_de_tipo("EPLUS_EQUIPO", 1));
  auto* q_sistema = dynamic_cast<XML_EPLUS_SISTEMA*>(q.objeto_de_tipo("EPLUS_SISTEMA", 0));
  ASSERT_TRUE(q_suelto && q_unido && q_sistema);
  EXPECT_EQ(q_suelto->sistema, nullptr);
  EXPECT_EQ(q_suelto->local, nullptr);
  // Links resolve to q's own elements, not to the p elements that were written.
  EXPECT_EQ(q_unido->sistema, q_sistema);
  EXPECT_EQ(q_unido->local, q.objeto_de_tipo("LOCAL", 0));
  std::vector<XML_EPLUS_EQUIPO*> de_sistema;
  // Only equipment whose sistema is q_sistema is collected; suelto, whose sistema is null, is left
  // out.
  q.equipos_de_sistema(q_sistema, de_sistema);
  EXPECT_EQ(de_sistema, std::vector<XML_EPLUS_EQUIPO*>{q_unido});
}

}  // namespace
