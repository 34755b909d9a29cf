// Every name of the composed IDF names one object: two elements of the project (or one and
// an object of the template) that would come to one IDF name, letter case aside, in a list
// EnergyPlus keeps apart refuse the export naming both, and a name the writer prefixes
// past EnergyPlus's limit refuses it naming the element; one element named twice, or two
// namesakes that say the same, are one object and pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "comun/ficheros.h"
#include "comun/proyecto_prueba.h"
#include "idf.h"
#include "os/files.h"

namespace fs = std::filesystem;
using namespace prueba;

namespace {

// A copy of a composition of the building under another name, with its own layers.
XML_COMPOSICION_CERRAMIENTO* OtraComposicion(XML_PROYECTO& p, const std::string& nombre,
                                             std::initializer_list<XML_CAPAMATERIAL*> capas) {
  // The composition is made under nombre + " nueva" and renamed after, so the project ends with it
  // named nombre beside any composition already named so.
  XML_COMPOSICION_CERRAMIENTO* c = Composicion(p, nombre + " nueva", capas);
  c->name = nombre;
  return c;
}

// One case: the change made to the freshly built project, and how the export's message must begin.
struct Caso {
  const char* que;
  std::function<void(XML_PROYECTO&)> cambia;
  std::string mensaje;  // "" when the export goes ahead
};

}  // namespace

// Each case changes one name in the built project and exports it: the export must either go ahead
// or refuse with the expected message and leave the earlier output untouched.
TEST(NombresIdfCompuesto, CadaNombreUnObjeto) {
  // The folder carries the process id, so runs in separate processes do not share the output file.
  const fs::path carpeta = fs::temp_directory_path() / ("vorlant_nombres_" + std::to_string(::getpid()));
  fs::create_directories(carpeta);
  const std::string plantilla = std::string(SOURCE_DIR) + "/data/recursos/EPLUS/PLANTILLA_8.6.idf";
  const std::string salida = (carpeta / "x.idf").string();
  const Caso casos[] = {
      {"un hueco con el nombre de un cerramiento",
       [](XML_PROYECTO& p) { Elemento<XML_HUECO>(p, "HUECO", "V5")->name = "a sur"; },
       "Las superficies \"A sur\" y \"a sur\" tienen el mismo nombre en EnergyPlus (\"a sur\")"},
      {"un local con el nombre de una planta",
       [](XML_PROYECTO& p) { Elemento<XML_LOCAL>(p, "LOCAL", "Sotano")->name = "Planta 2"; },
       "El local \"Planta 2\" y la planta \"Planta 2\" tienen el mismo nombre"},
      {"separadores: Muro,A y Muro;A con otras capas",
       [](XML_PROYECTO& p) {
         // Tabique becomes "Muro,A", and C este gets a second composition "Muro;A" of other
         // layers; the expected message names "Muro_A" for both.
         Elemento<XML_COMPOSICION_CERRAMIENTO>(p, "COMPOSICION_CERRAMIENTO", "Tabique")->name = "Muro,A";
         XML_COMPOSICION_CERRAMIENTO* otra =
             OtraComposicion(p, "Muro;A", {Elemento<XML_CAPAMATERIAL>(p, "CAPA_MATERIAL", "Aislante")});
         Elemento<XML_CERRAMIENTO>(p, "CERRAMIENTO", "C este")->composicion = otra;
       },
       "Las composiciones \"Muro,A\" y \"Muro;A\" tienen el mismo nombre en EnergyPlus (\"Muro_A\")"},
      {"una letra con acento y otra conductividad",
       [](XML_PROYECTO& p) {
         // The two materials differ in conductivity (0.06 against 0.03) and their names differ
         // only in an accented letter; the expected message gives both the one IDF name "C7
         // Lana_0.060".
         XML_CAPAMATERIAL* lana = Capa(p, "C7 L\xE1na", "propiedades", 0.06, 0.06, 30);
         Capa(p, "C7 Lana otra", "propiedades", 0.06, 0.03, 30)->name = "C7 Lana";
         Elemento<XML_COMPOSICION_CERRAMIENTO>(p, "COMPOSICION_CERRAMIENTO", "Tabique")
             ->capas.push_back(lana);
         Elemento<XML_COMPOSICION_CERRAMIENTO>(p, "COMPOSICION_CERRAMIENTO", "Fachada")
             ->capas.push_back(Elemento<XML_CAPAMATERIAL>(p, "CAPA_MATERIAL", "C7 Lana"));
       },
       "Los materiales \"C7 Lana\" y \"C7 L\xE1na\" tienen el mismo nombre en EnergyPlus (\"C7 "
       "Lana_0.060\")"},
      {"solo la caja de las letras",
       [](XML_PROYECTO& p) {
         // These are the same numbers as in the passing case below; here the names "Yeso" and
         // "YESO" differ only in letter case, and the export is refused.
         XML_CAPAMATERIAL* otro = Capa(p, "YESO nuevo", "propiedades", 0.015, 0.57, 1150);
         otro->name = "YESO";
         Elemento<XML_COMPOSICION_CERRAMIENTO>(p, "COMPOSICION_CERRAMIENTO", "Tabique")
             ->capas.push_back(otro);
       },
       "Los materiales \"Yeso\" y \"YESO\" tienen el mismo nombre en EnergyPlus (\"YESO_0.015\")"},
      {"dos del mismo nombre que dicen lo mismo",
       [](XML_PROYECTO& p) {
         // Same name and same values as the project's Yeso, so the two are one object and the
         // export goes ahead.
         XML_CAPAMATERIAL* copia = Capa(p, "Yeso copia", "propiedades", 0.015, 0.57, 1150);
         copia->name = "Yeso";
         Elemento<XML_COMPOSICION_CERRAMIENTO>(p, "COMPOSICION_CERRAMIENTO", "Tabique")
             ->capas.push_back(copia);
       },
       ""},
      {"una composicion de hueco con el nombre de la plantilla",
       [](XML_PROYECTO& p) {
         // "ventana" is the name of an object of the template, so the opening composition may not
         // take it.
         Elemento<XML_COMPOSICION_HUECO>(p, "COMPOSICION_HUECO", "Ventana simple")->name = "ventana";
       },
       "El nombre de la composici\xF3n de hueco \"ventana\" es en EnergyPlus (\"ventana\") el de un objeto "
       "de "
       "la plantilla"},
      {"una composicion de hueco con el nombre de la frontera abierta de una doble altura",
       [](XML_PROYECTO& p) {
         // This name belongs to an object the export writes in every case, so no element may use
         // it.
         Elemento<XML_COMPOSICION_HUECO>(p, "COMPOSICION_HUECO", "Ventana simple")->name =
             "frontera_abierta_doble_altura";
       },
       "El nombre de la composici\xF3n de hueco \"frontera_abierta_doble_altura\" es en EnergyPlus "
       "(\"frontera_abierta_doble_altura\") el de un objeto que el programa escribe siempre: cambie su "
       "nombre"},
      {"un vidrio con el nombre de la capa de la frontera abierta",
       [](XML_PROYECTO& p) {
         Elemento<XML_VIDRIO>(p, "VIDRIO", "Simple claro")->name = "Frontera_abierta_doble_altura_IR";
       },
       "El nombre del vidrio \"Frontera_abierta_doble_altura_IR\" es en EnergyPlus"},
      {"dos vidrios",
       [](XML_PROYECTO& p) {
         Elemento<XML_VIDRIO>(p, "VIDRIO", "Simple claro")->name = "DOBLE BAJO EMISIVO";
       },
       "Los vidrios \"Doble bajo emisivo\" y \"DOBLE BAJO EMISIVO\" tienen el mismo nombre"},
      {"dos distribuciones",
       [](XML_PROYECTO& p) { Elemento<XML_DISTRIBUCION>(p, "DISTRIBUCION", "Equipos")->name = "ocupacion"; },
       "Las distribuciones \"Ocupacion\" y \"ocupacion\" tienen el mismo nombre"},
      {"dos dias tipo",
       [](XML_PROYECTO& p) { Elemento<XML_DIA_TIPO>(p, "DIA_TIPO", "Festivo")->name = "Laborabl\xE9"; },
       "Los d\xED"
       "as tipo \"Laborable\" y \"Laborabl\xE9\" tienen el mismo nombre"},
      {"el prefijo del termostato pasa de 100",
       [](XML_PROYECTO& p) { Elemento<XML_LOCAL>(p, "LOCAL", "Sotano")->name = std::string(90, 'S'); },
       "El nombre del local \"" + std::string(90, 'S') +
           "\" es demasiado largo para EnergyPlus: admite 88 caracteres (\"Ventilacion_"},
      {"el prefijo del voladizo pasa de 100",
       [](XML_PROYECTO& p) { Elemento<XML_HUECO>(p, "HUECO", "V1")->name = std::string(95, 'V'); },
       "El nombre de la superficie \"" + std::string(95, 'V') +
           "\" es demasiado largo para EnergyPlus: admite 91 caracteres"},
  };
  // Each case builds its own project, so one case's change never reaches the next.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    XML_PROYECTO p;
    ConstruyeEdificio(p);
    c.cambia(p);
    // The output file first holds a known text, so a refused export can be shown to have left it
    // as it was.
    ASSERT_TRUE(plataforma::EscribeFicheroAtomico(salida, "anterior\n"));
    CONFIG_IDF cfg;
    // The version matches the 8.6 template read above.
    cfg.F_VERSION_EPLUS = "8.6";
    const plataforma::Resultado r = escribir_idf(&p, plantilla, salida, "", cfg);
    // An empty expected message means the export must succeed.
    if (c.mensaje.empty()) {
      EXPECT_TRUE(r) << r.mensaje;
      continue;
    }
    EXPECT_FALSE(r);
    // Only the start of the message is compared: the long-name cases stop at the quoted prefix, so
    // what follows may vary.
    EXPECT_EQ(r.mensaje.substr(0, c.mensaje.size()), c.mensaje) << r.mensaje;
    // A refused export must leave the earlier file unchanged, with no partial IDF written over it.
    EXPECT_EQ(comun::Lee(salida), "anterior\n");
  }
  fs::remove_all(carpeta);
}
