/*
 * Checks the factory XML_PROYECTO::crear_objeto for every element tag. Each tag must yield exactly
 * its class, with the tag as tipo, the name "Nuevo " plus the tag, and the given subtipo. Its
 * clone must match it in class, keys and hash while holding separate variables. A tag with no
 * class of its own, VERTEX here, yields a plain XML_BASE.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_DATOSHU.h"
#include "XML_EPLUS.h"
#include "XML_GEOMETRIA.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SISMO_DATOS.h"
#include "XML_SISMO_ELEMENTOS.h"
#include "XML_SOMBRA_GRUPO.h"
#include "ayuda.h"

namespace {
// True only when the dynamic type is exactly T, so a derived class or null fails; Es<XML_BASE>
// therefore means no subclass was made.
template <class T>
bool Es(const XML_BASE* e) {
  return e && typeid(*e) == typeid(T);
}
}  // namespace

// Every tag of these families makes an element of its class; its clone is of the same
// class with the same variables and id, and owns nothing of the original.
TEST(Fabrica, CadaEtiquetaSuClaseYSuClon) {
  XML_PROYECTO p;
  const struct {
    const char* tag;
    bool (*es)(const XML_BASE*);
  } casos[] = {
      {"POLYGON", Es<XML_POLYGON>},
      {"LINEA", Es<XML_LINE>},
      {"DIA_TIPO", Es<XML_DIA_TIPO>},
      {"DISTRIBUCION", Es<XML_DISTRIBUCION>},
      {"CAPA_MATERIAL", Es<XML_CAPAMATERIAL>},
      {"COMPOSICION_CERRAMIENTO", Es<XML_COMPOSICION_CERRAMIENTO>},
      {"VIDRIO", Es<XML_VIDRIO>},
      {"MARCO", Es<XML_MARCO>},
      {"COMPOSICION_HUECO", Es<XML_COMPOSICION_HUECO>},
      {"PLANTA", Es<XML_PLANTA>},
      {"LOCAL", Es<XML_LOCAL>},
      {"CERRAMIENTO", Es<XML_CERRAMIENTO>},
      {"HUECO", Es<XML_HUECO>},
      {"DATOS_HU", Es<XML_DATOSHU>},
      {"SISTEMA_ACS", Es<XML_SIST_ACS>},
      {"EPLUS_SISTEMA", Es<XML_EPLUS_SISTEMA>},
      {"EPLUS_EQUIPO", Es<XML_EPLUS_EQUIPO>},
      {"SOMBRA", Es<XML_SOMBRA>},
      {"GRUPO_ELEMENTOS", Es<XML_GRUPOELEMENTOS>},
      {"SISMO_PLANTA", Es<XML_SISMO_PLANTA>},
      {"SISMO_PILAR", Es<XML_SISMO_PILAR>},
      {"SISMO_MUROCARGA", Es<XML_SISMO_MUROCARGA>},
      {"SISMO_VIGA", Es<XML_SISMO_VIGA>},
      {"SISMO_DATOS_GENERALES", Es<XML_SISMO_DATOSGENERALES>},
      {"SISMO_DEFICIENCIAS", Es<XML_SISMO_DEFICIENCIAS>},
      {"SISMO_ESTRATO", Es<XML_SISMO_ESTRATO>},
      {"SISMO_TERRENO", Es<XML_SISMO_ESTRATOS>},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tag);
    std::unique_ptr<XML_BASE> e(p.crear_objeto(c.tag, "sub"));
    EXPECT_TRUE(c.es(e.get()));
    EXPECT_EQ(e->tipo, c.tag);
    EXPECT_EQ(e->name, std::string("Nuevo ") + c.tag);
    EXPECT_EQ(e->subtipo, "sub");
    // The added variable and the dumped references check that the clone copies the element's
    // current variables, not just the constructor's set.
    e->agregar_variable(new XML_VBLE("extra", "x", VBLE_EDITABLE));
    e->volcar_referencias();
    std::unique_ptr<XML_BASE> k(e->clonar());
    EXPECT_TRUE(c.es(k.get()));
    EXPECT_EQ(Claves(*k), Claves(*e));
    // Equal hashes mean the clone holds the same variable values.
    EXPECT_EQ(k->calcular_hash(), e->calcular_hash());
    // Writing through the clone's variables never reaches the original.
    const std::string antes = e->calcular_hash();
    // Writing 7 into every clone variable would change the original's hash if any variable or
    // bound field were shared.
    for (XML_VBLE* v : k->variables) v->asignar_texto("7");
    EXPECT_EQ(e->calcular_hash(), antes);
  }
  std::unique_ptr<XML_BASE> v(p.crear_objeto("VERTEX", ""));
  EXPECT_TRUE(Es<XML_BASE>(v.get()));
}
