// What the program adds to a project and checks of it, without a window
// (estado/preparacion_proyecto.h and ESTADO_VORLANT::CreaHorariosDefecto).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Utiles.h"
#include "XML_CERRAMIENTO.h"
#include "XML_DATOSHU.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "estado_vorlant.h"
#include "preparacion_proyecto.h"

namespace {

template <class T>
T* Registra(XML_PROYECTO& p, const std::string& nombre) {
  auto e = std::make_unique<T>();
  e->name = nombre;
  e->actualizar_hash();
  return p.agregar_nuevo(std::move(e), false);
}

XML_CERRAMIENTO* Cerramiento(XML_PROYECTO& p, XML_LOCAL* local, const std::string& subtipo) {
  auto c = std::make_unique<XML_CERRAMIENTO>();
  c->name = subtipo + "_" + local->name;
  c->subtipo = subtipo;
  c->local = local;
  c->actualizar_hash();
  return p.agregar_nuevo(std::move(c), false);
}

size_t Cuenta(const XML_PROYECTO& p, const std::string& tipo) {
  std::vector<XML_BASE*> l;
  p.objetos_de_tipo(tipo, l);
  return l.size();
}

}  // namespace

// Template paths in the program folder; the general data (named after the project) and the
// hot-water system made once, an existing one kept.
TEST(PreparacionProyecto, DefaultDataAreMadeOnceAndKeepWhatTheProjectHas) {
  XML_PROYECTO p("/proyectos/Casa/Casa.xml");
  CreaDatosDefecto(p, "/prog");
  EXPECT_EQ(p.plantilla_ctehexml, RutaEnPrograma("/prog", "database/plantilla.ctehexml"));
  EXPECT_EQ(p.plantilla_acs_calentador,
            RutaEnPrograma("/prog", "database/plantilla_sist_acs_calentador.xml"));
  EXPECT_EQ(p.plantilla_acs_acumulador,
            RutaEnPrograma("/prog", "database/plantilla_sist_acs_acumulador.xml"));
  const auto* datos = dynamic_cast<const XML_DATOSHU*>(p.objeto_de_tipo("DATOS_HU", 0));
  ASSERT_NE(datos, nullptr);
  EXPECT_EQ(datos->name, p.name);
  EXPECT_EQ(datos->nomPro, "Casa");  // the file's name, without folder or extension
  ASSERT_NE(p.objeto_de_tipo("SISTEMA_ACS", 0), nullptr);
  EXPECT_EQ(p.objeto_de_tipo("SISTEMA_ACS", 0)->name, "SistemaACS");
  const size_t antes = p.objetos.size();
  CreaDatosDefecto(p, "/otro");
  EXPECT_EQ(p.objetos.size(), antes);
  EXPECT_EQ(p.objeto_de_tipo("DATOS_HU", 0), datos);
  EXPECT_EQ(p.plantilla_ctehexml, RutaEnPrograma("/otro", "database/plantilla.ctehexml"));
}

// A default schedule is told apart from the project's own by its name and every value:
// one hour changed, or one day of the year with another day type, makes it the project's.
TEST(PreparacionProyecto, DefaultSchedulesAreToldByNameAndEveryValue) {
  XML_DIA_TIPO ocu, luz_mal, otro_nombre, editado;
  ocu.name = "diaOcu";
  ocu.valores.fill(0.5);
  luz_mal.name = "diaLuz";
  luz_mal.valores.fill(0.6);
  otro_nombre.name = "diaMio";
  otro_nombre.valores.fill(0.5);
  editado.name = "diaTC";
  editado.valores.fill(20.0);
  editado.valores[13] = 21.0;
  XML_DISTRIBUCION distri, distri_editada, distri_ajena;
  distri.name = distri_editada.name = "distriOcupantes";
  distri.dias.fill(&ocu);
  distri_editada.dias.fill(&ocu);
  distri_editada.dias[200] = &otro_nombre;
  distri_ajena.name = "distriLucesEquipos";  // the occupancy day on every day
  distri_ajena.dias.fill(&ocu);
  const struct {
    const char* caso;
    const XML_BASE* e;
    bool defecto;
  } casos[] = {{"default day", &ocu, true},
               {"day of another value", &luz_mal, false},
               {"day of another name", &otro_nombre, false},
               {"day with one hour edited", &editado, false},
               {"default distribution", &distri, true},
               {"distribution with one day changed", &distri_editada, false},
               {"distribution with another's days", &distri_ajena, false},
               {"no element", nullptr, false}};
  for (const auto& c : casos) EXPECT_EQ(EsHorarioDefecto(c.e), c.defecto) << c.caso;
}

// The default schedules go to every empty slot of every space and to the catalogue; a
// slot the space had filled keeps its own. A second building gets the catalogue's own
// objects, and without a project only the catalogue has them.
TEST(PreparacionProyecto, DefaultSchedulesFillTheEmptySlotsAndTheCatalogueKeepsOneOfEach) {
  ESTADO_VORLANT estado("/prog");
  estado.CreaHorariosDefecto();  // no project: the catalogue alone
  EXPECT_EQ(Cuenta(*estado.basedatos.proyecto, "DISTRIBUCION"), 4u);
  EXPECT_EQ(Cuenta(*estado.basedatos.proyecto, "DIA_TIPO"), 4u);

  estado.AbreProyecto(std::make_unique<XML_PROYECTO>("/prog/proyectos/a.xml"));
  XML_PROYECTO& p = *estado.Proyecto();
  auto* propia = Registra<XML_DISTRIBUCION>(p, "MiOcupacion");
  auto* l1 = Registra<XML_LOCAL>(p, "L1");
  auto* l2 = Registra<XML_LOCAL>(p, "L2");
  l2->distri_ocu = propia;
  estado.CreaHorariosDefecto();
  EXPECT_EQ(Cuenta(*estado.basedatos.proyecto, "DISTRIBUCION"), 4u);
  for (XML_LOCAL* l : {l1, l2}) {
    ASSERT_NE(l->distri_ilu, nullptr);
    EXPECT_EQ(l->distri_ilu->name, "distriLucesEquipos");
    EXPECT_EQ(l->distri_equ, l->distri_ilu);
    EXPECT_EQ(l->distri_termocal->name, "distriTermoCal");
    EXPECT_EQ(l->distri_termoref->name, "distriTermoRef");
    // The catalogue owns them; the project holds them too.
    EXPECT_TRUE(estado.basedatos.Tiene(l->distri_ilu));
    EXPECT_NE(p.buscar_por_hash(l->distri_ilu->hash), nullptr);
  }
  EXPECT_EQ(l1->distri_ocu->name, "distriOcupantes");
  EXPECT_EQ(l1->distri_ven, l1->distri_ocu);
  EXPECT_EQ(l2->distri_ocu, propia);
  EXPECT_EQ(l2->distri_ven, l1->distri_ven);
  EXPECT_TRUE(EsHorarioDefecto(l1->distri_ocu));
  estado.CierraProyecto();
}

// While a save or a fingerprint is made the default schedules are out of the project; a
// default day type that a written element uses stays. Afterwards all are back.
TEST(PreparacionProyecto, DefaultSchedulesAreOutOfTheProjectWhileItIsWritten) {
  ESTADO_VORLANT estado("/prog");
  estado.AbreProyecto(std::make_unique<XML_PROYECTO>("/prog/proyectos/a.xml"));
  XML_PROYECTO& p = *estado.Proyecto();
  Registra<XML_LOCAL>(p, "L1");
  estado.CreaHorariosDefecto();
  ASSERT_EQ(Cuenta(p, "DISTRIBUCION"), 4u);
  ASSERT_EQ(Cuenta(p, "DIA_TIPO"), 4u);
  // The project's own schedule on the cooling set point's day type.
  auto* propia = Registra<XML_DISTRIBUCION>(p, "MiRefrigeracion");
  auto* dia_tr = dynamic_cast<XML_DIA_TIPO*>(p.buscar_por_nombre("diaTR"));
  ASSERT_NE(dia_tr, nullptr);
  propia->dias.fill(dia_tr);
  const size_t antes = p.objetos.size();
  {
    const SinHorariosDefecto sin(&p);
    EXPECT_EQ(Cuenta(p, "DISTRIBUCION"), 1u);
    ASSERT_EQ(Cuenta(p, "DIA_TIPO"), 1u);
    EXPECT_EQ(p.objeto_de_tipo("DIA_TIPO", 0), dia_tr);
  }
  EXPECT_EQ(p.objetos.size(), antes);
  EXPECT_EQ(Cuenta(p, "DISTRIBUCION"), 5u);
  const SinHorariosDefecto sin_proyecto(nullptr);  // nothing to do
  estado.CierraProyecto();
}

// One warning per space and missing kind, floor, wall and roof in that order, spaces in
// the project's order; a wall of no space counts for none.
TEST(PreparacionProyecto, EverySpaceMissingAFloorAWallOrARoofIsNamed) {
  XML_PROYECTO p;
  auto* completo = Registra<XML_LOCAL>(p, "Completo");
  auto* sin_techo = Registra<XML_LOCAL>(p, "SinTecho");
  auto* vacio = Registra<XML_LOCAL>(p, "Vacio");
  for (const char* s : {"Suelo_Terreno", "Muro_Exterior", "Techo_Exterior"}) Cerramiento(p, completo, s);
  Cerramiento(p, sin_techo, "Suelo_Interior");
  Cerramiento(p, sin_techo, "Muro_Interior");
  Registra<XML_CERRAMIENTO>(p, "Suelto")->subtipo = "Techo_Exterior";
  const std::string cola = Utf8AAnsi(" Esto dará problemas en la Herramienta Unificada.");
  EXPECT_EQ(AvisosLocales(p), (std::vector<std::string>{
                                  "El local SinTecho no tiene un techo definido." + cola,
                                  "El local Vacio no tiene un suelo definido." + cola,
                                  "El local Vacio no tiene una pared definida." + cola,
                                  "El local Vacio no tiene un techo definido." + cola,
                              }));
  (void)vacio;
  XML_PROYECTO sin_locales;
  EXPECT_TRUE(AvisosLocales(sin_locales).empty());
}

// Accented vowels (acute and grave, either case) and the n with tilde become plain
// letters; anything else stays, and whether a letter changed is said.
TEST(PreparacionProyecto, AProjectNameLosesItsAccentsAndTheNWithTilde) {
  const struct {
    const char* utf8;
    const char* limpio;
    bool cambiado;
  } casos[] = {{"Casa", "Casa", false},
               {"Edificio.v2 (b)", "Edificio.v2 (b)", false},
               {"", "", false},
               {"Año", "Ano", true},
               {"ÑANDÚ", "NANDu", true},
               {"àèìòù áéíóú", "aeiou aeiou", true},
               {"ÀÈÌÒÙ ÁÉÍÓÚ", "aeiou aeiou", true},
               {"Çüö", "Çüö", false}};
  for (const auto& c : casos) {
    const NombreLimpio r = LimpiaNombreProyecto(Utf8AAnsi(c.utf8));
    EXPECT_EQ(r.texto, Utf8AAnsi(c.limpio)) << c.utf8;
    EXPECT_EQ(r.cambiado, c.cambiado) << c.utf8;
  }
}

// The name typed is the folder's and the file's, less a typed ".xml"; a name that is no
// folder right under the projects folder is refused.
TEST(PreparacionProyecto, AProjectNameGivesOneFolderUnderTheProjects) {
  const struct {
    std::string nombre;
    std::string base;
    bool valido;
  } casos[] = {{"Casa", "Casa", true},
               {"Casa.v2", "Casa.v2", true},
               {"Casa.xml", "Casa", true},
               {".xml", ".xml", true},
               {"a.xml.xml", "a.xml", true},
               {"", "", false},
               {".", ".", false},
               {"..", "..", false},
               {"...xml", "..", false},
               {"../otro", "../otro", false},
               {"a\\b", "a\\b", false},
               {std::string("a\0b", 3), std::string("a\0b", 3), false}};
  for (const auto& c : casos) {
    const NombreFichero r = NombreFicheroProyecto(c.nombre);
    EXPECT_EQ(r.base, c.base) << c.nombre;
    EXPECT_EQ(r.valido, c.valido) << c.nombre;
  }
}
