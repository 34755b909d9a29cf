// Every block name of a ".ctehexml" names one block: catalogue names that the block
// language's rule would make one (a double quote becomes an apostrophe) are numbered and
// told, and the names the writer derives (a storey "PLANTA_1", a wall "<space>_<k>", its
// window "<wall>_<k>") never take a space's or another element's name.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "OBJ2CTEHEXML.h"
#include "Utiles.h"
#include "ayuda_escritor.h"
#include "comun/ficheros.h"
#include "comun/proyecto_prueba.h"
#include "lector_bloques.h"

using namespace prueba;

TEST(NombresBloques, CadaNombreDeBloqueUnBloque) {
  std::unique_ptr<XML_PROYECTO> p = CasaDosPlantas();
  std::map<std::string, XML_BASE*> por_nombre;
  for (const char* tipo : {"LOCAL", "COMPOSICION_CERRAMIENTO", "CERRAMIENTO"}) {
    std::vector<XML_BASE*> v;
    p->objetos_de_tipo(tipo, v);
    for (XML_BASE* e : v) por_nombre[e->name] = e;
  }
  // Two compositions the rule would write alike, on two walls.
  auto* bueno = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(por_nombre.at("Muro de ladrillo"));
  bueno->name = "Muro \"bueno\"";
  auto* otro = Composicion(*p, "Muro 'bueno' nuevo", {});
  otro->name = "Muro 'bueno'";
  dynamic_cast<XML_CERRAMIENTO*>(por_nombre.at("S_norte"))->composicion = otro;
  // Spaces named as the writer names a wall of another space, and as the first storey.
  por_nombre.at("Dormitorio")->name = "Garaje_1";
  por_nombre.at(Utf8AAnsi("Salón"))->name = "Planta baja";

  const std::string ruta = Carpeta() + "/Casa.ctehexml";
  OBJ2CTEHEXML w(PlantillaDatos("plantilla.ctehexml"), p.get(), ruta, true);
  const plataforma::Resultado escrito = w.escribir();
  ASSERT_TRUE(escrito.correcto) << escrito.mensaje;
  const lector::Edificio ed = lector::LeeEdificio(comun::Lee(ruta));
  ASSERT_EQ(ed.error, "");

  // The blocks of the building and its catalogue, one per name (a construction block goes
  // with each layer set of the same name, and the template's own blocks are its own).
  const std::set<std::string> elementos = {
      "SPACE",  "FLOOR",  "EXTERIOR-WALL", "INTERIOR-WALL", "UNDERGROUND-WALL",
      "WINDOW", "LAYERS", "MATERIAL",      "GLASS-TYPE",    "NAME-FRAME",
      "GAP"};
  std::map<std::string, std::string> clase_de;
  std::set<std::string> nombres;
  for (const lector::Bloque& b : ed.bloques) {
    nombres.insert(b.nombre);
    if (!elementos.count(b.clase)) continue;
    const auto [it, nuevo] = clase_de.emplace(b.nombre, b.clase);
    EXPECT_TRUE(nuevo) << "\"" << b.nombre << "\" = " << b.clase << " and " << it->second;
  }
  for (const lector::Bloque& b : ed.bloques)
    for (const char* clave : {"CONSTRUCTION", "NEXT-TO", "POLYGON", "LAYERS"})
      if (b.valor(clave)) {
        EXPECT_TRUE(nombres.count(lector::Nombre(b, clave))) << b.nombre << " " << clave;
      }
  for (const lector::Bloque& b : ed.bloques)
    if (b.valor("PREVIOUS") && lector::Nombre(b, "PREVIOUS") != "Ninguna") {
      EXPECT_EQ(clase_de[lector::Nombre(b, "PREVIOUS")], "FLOOR") << b.nombre;
    }

  EXPECT_EQ(clase_de["Muro 'bueno'"], "LAYERS");
  EXPECT_EQ(clase_de["Muro 'bueno'[[1]]"], "LAYERS");
  EXPECT_EQ(clase_de["Garaje_1"], "SPACE");
  EXPECT_EQ(clase_de["Garaje_1[[1]]"], "EXTERIOR-WALL");
  EXPECT_EQ(clase_de["Planta baja"], "SPACE");
  EXPECT_EQ(clase_de["Planta baja[[1]]"], "FLOOR");
  // The composition renamed is told, once.
  size_t dichos = 0;
  for (const std::string& a : w.avisos()) dichos += a.find("Muro 'bueno'[[1]]") != std::string::npos;
  EXPECT_EQ(dichos, 1u);
}

// The writer's own names (a polygon's "P_<id>", a shade's "Sombra<i>") and the template's
// objects' are taken before the user's: a room typed as one of them, or a composition or
// user material or glass named like one of the template's, is written under a name of its
// own, told; the file holds one block per name and its references name blocks it holds.
TEST(NombresBloques, LosNombresPropiosYLosDeLaPlantillaVanPrimero) {
  struct Caso {
    const char* que;
    const char* tipo;     // of the element renamed
    const char* antes;    // its name
    std::string despues;  // the name typed ("" for the polygon of the first space)
  };
  const Caso casos[] = {
      {"un local con el nombre del poligono de otro", "LOCAL", "Dormitorio", ""},
      {"un local con el nombre de una sombra", "LOCAL", "Dormitorio", "Sombra0"},
      {"un local con el nombre de unas condiciones de la plantilla", "LOCAL", "Dormitorio", "Residencial"},
      {"una composicion con el nombre de una de la plantilla", "COMPOSICION_CERRAMIENTO", "Muro de ladrillo",
       "Fachada por defecto"},
      {"un material propio con el nombre de uno de la plantilla", "CAPA_MATERIAL",
       "Ladrillo perforado \xBD pie", "Enlucido de yeso 1000 < d < 1300"},
      {"un vidrio con el nombre del de la plantilla", "VIDRIO", "Doble bajo emisivo 4-12-4", "VER_DC_4-6-6"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    std::unique_ptr<XML_PROYECTO> p = CasaDosPlantas();
    XML_BASE* e = p->buscar_por_nombre(c.antes);
    ASSERT_NE(e, nullptr) << c.antes;
    ASSERT_EQ(e->tipo, c.tipo);
    std::string nombre = c.despues;
    if (nombre.empty()) {
      p->recalcular_hashes();
      std::vector<XML_BASE*> locales;
      p->objetos_de_tipo("LOCAL", locales);
      nombre = "P_" + dynamic_cast<XML_LOCAL*>(locales.front())->poligono->hash;
    }
    e->name = nombre;

    const std::string ruta = Carpeta() + "/Casa.ctehexml";
    OBJ2CTEHEXML w(PlantillaDatos("plantilla.ctehexml"), p.get(), ruta, true);
    const plataforma::Resultado escrito = w.escribir();
    ASSERT_TRUE(escrito.correcto) << escrito.mensaje;
    const lector::Edificio ed = lector::LeeEdificio(comun::Lee(ruta));
    ASSERT_EQ(ed.error, "");
    const std::set<std::string> elementos = {
        "SPACE",  "FLOOR",   "EXTERIOR-WALL", "INTERIOR-WALL", "UNDERGROUND-WALL",
        "WINDOW", "LAYERS",  "MATERIAL",      "GLASS-TYPE",    "NAME-FRAME",
        "GAP",    "POLYGON", "BUILDING-SHADE"};
    std::map<std::string, std::string> clase_de;
    std::set<std::string> nombres;
    for (const lector::Bloque& b : ed.bloques) {
      nombres.insert(b.nombre);
      if (!elementos.count(b.clase)) continue;
      const auto [it, nuevo] = clase_de.emplace(b.nombre, b.clase);
      EXPECT_TRUE(nuevo) << "\"" << b.nombre << "\" = " << b.clase << " and " << it->second;
    }
    for (const lector::Bloque& b : ed.bloques)
      for (const char* clave : {"CONSTRUCTION", "NEXT-TO", "POLYGON", "LAYERS", "GLASS-TYPE", "GAP"})
        if (b.valor(clave) && !lector::Nombre(b, clave).empty()) {
          EXPECT_TRUE(nombres.count(lector::Nombre(b, clave))) << b.nombre << " " << clave;
        }
    // The user's element takes the numbered name, told once.
    const std::string propio = AnsiAUtf8(nombre) + "[[1]]";
    EXPECT_TRUE(nombres.count(propio)) << propio;
    // What uses it names it so (a wall its composition, a composition its material...).
    bool nombrado = false;
    for (const lector::Bloque& b : ed.bloques)
      for (const auto& [clave, valor] : b.claves)
        nombrado = nombrado || (b.nombre != propio && valor.find("\"" + propio + "\"") != std::string::npos);
    EXPECT_TRUE(nombrado || std::string(c.tipo) == "LOCAL") << propio;
    size_t dichos = 0;
    for (const std::string& a : w.avisos()) dichos += a.find("\"" + propio + "\"") != std::string::npos;
    EXPECT_EQ(dichos, 1u);
  }
}
