// The program's state without a window: the catalogue read, written and merged as its
// files demand, and elements taken out of it freed once whoever shows them let go.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../comun/ficheros.h"
#include "OBJ2XML.h"
#include "XML2OBJ.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_PROYECTO.h"
#include "estado_vorlant.h"
#include "guardado_proyecto.h"
#include "os/files.h"

namespace fs = std::filesystem;
using comun::Escribe;
using comun::Lee;

namespace {

std::string Catalogo(const std::vector<std::string>& capas, const std::string& marca) {
  std::string t = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<PROYECTO_VORLANT>\n";
  for (const std::string& n : capas)
    t += "\t<CAPA_MATERIAL name=\"" + n + "\" basedatos=\"" + marca + "\" usuario=\"" +
         (marca == "No" ? "1" : "0") + "\" THICKNESS=\"0.10\"/>\n";
  return t + "</PROYECTO_VORLANT>\n";
}

std::vector<std::string> Nombres(const XML_PROYECTO& registro) {
  std::vector<std::string> n;
  for (const XML_BASE* e : registro.objetos) n.push_back(e->name);
  std::sort(n.begin(), n.end());
  return n;
}

XML_CAPAMATERIAL* Capa(const std::string& nombre, const std::string& marca, double espesor = 0.1) {
  auto* c = new XML_CAPAMATERIAL();
  c->name = nombre;
  c->basedatos = marca;
  c->usuario = marca == "No" ? 1 : 0;
  c->THICKNESS = espesor;
  c->actualizar_hash();
  return c;
}

class Estado : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() / ("vorlant_estado_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
    fs::create_directories(carpeta / "database");
  }
  void TearDown() override { fs::remove_all(carpeta); }
  std::string Usuario() const { return (carpeta / "database/bd_user.xml").string(); }
  fs::path carpeta;
};

TEST_F(Estado, CatalogueReadWrittenAndMergedWithoutAWindow) {
  Escribe(carpeta / "database/bd_programa.xml", Catalogo({"Ladrillo"}, "No"));
  Escribe(Usuario(), Catalogo({"Mia"}, "No"));
  ESTADO_VORLANT estado(carpeta.string() + "/");
  EXPECT_EQ(estado.dir_programa, carpeta.string());
  EXPECT_TRUE(estado.CargaBaseDatos().empty());
  basedatosHU& bd = estado.basedatos;
  ASSERT_EQ(Nombres(*bd.proyecto), (std::vector<std::string>{"Ladrillo", "Mia"}));
  // What the program file holds is the program's, whatever the file said.
  EXPECT_EQ(bd.proyecto->buscar_por_nombre("Ladrillo")->basedatos, "Si");

  // Another program saved the user file since: its element joins before the write, and
  // only the user's elements are written.
  {
    XML_PROYECTO otra;
    ASSERT_TRUE(XML2OBJ(Usuario(), &otra, false).leer());
    ASSERT_TRUE(otra.agregar_objeto(Capa("De la otra", "No", 0.3), false));
    ASSERT_TRUE(OBJ2XML(Usuario(), &otra).escribir());
  }
  ASSERT_TRUE(bd.AnadeUsuario(Capa("Nueva", "No", 0.2), estado.dir_programa));
  XML_PROYECTO leido;
  ASSERT_TRUE(XML2OBJ(Usuario(), &leido, false).leer());
  EXPECT_EQ(Nombres(leido), (std::vector<std::string>{"De la otra", "Mia", "Nueva"}));
  EXPECT_NE(Lee(carpeta / "guarda_bd.txt").find("Nueva"), std::string::npos);

  // The program's elements go to a numbered copy, never over the program file.
  EXPECT_EQ(basedatosHU::NombreCopia(estado.dir_programa), (carpeta / "database/bd_programa1.xml").string());
  ASSERT_TRUE(bd.Guarda(estado.dir_programa, false));
  XML_PROYECTO copia;
  ASSERT_TRUE(XML2OBJ((carpeta / "database/bd_programa1.xml").string(), &copia, false).leer());
  EXPECT_EQ(Nombres(copia), std::vector<std::string>{"Ladrillo"});
}

// The user file is told changed by its contents, not by its time or inode: another
// program's change made in place at the same size, its time put back or within a 2 s
// step, joins the catalogue before the save (the save would lose it otherwise); an
// identical copy put in its place is the file as it was read.
TEST_F(Estado, TheUserCatalogueIsToldChangedByItsContents) {
  for (const comun::CASO_CAMBIO_EN_DISCO& caso : comun::CASOS_CAMBIO_EN_DISCO) {
    SCOPED_TRACE(caso.que);
    Escribe(Usuario(), Catalogo({"Mia"}, "No"));
    comun::PreparaCambioEnDisco(Usuario(), caso.como);
    ESTADO_VORLANT estado(carpeta.string());
    EXPECT_TRUE(estado.CargaBaseDatos().size() <= 1);  // no program catalogue here
    comun::CambiaEnDisco(Usuario(), caso.como, "\"Mia\"", "\"Tuy\"");
    EXPECT_EQ(HuellaEnDisco(Usuario()) != estado.basedatos.huella_usuario, caso.cambia);
    ASSERT_TRUE(estado.basedatos.Guarda(estado.dir_programa, true));
    XML_PROYECTO leido;
    ASSERT_TRUE(XML2OBJ(Usuario(), &leido, false).leer());
    EXPECT_EQ(Nombres(leido),
              caso.cambia ? (std::vector<std::string>{"Mia", "Tuy"}) : std::vector<std::string>{"Mia"});
    // What was written is what the file holds now.
    EXPECT_EQ(HuellaEnDisco(Usuario()), estado.basedatos.huella_usuario);
  }
}

// Another program saving the user catalogue in the same folder holds its lock: the save
// waits for it, and says so all along the wait (the window shows it), never in silence.
TEST_F(Estado, SavingWhileAnotherSavesSaysItWaits) {
  Escribe(Usuario(), Catalogo({"Mia"}, "No"));
  ESTADO_VORLANT estado(carpeta.string());
  (void)estado.CargaBaseDatos();
  basedatosHU& bd = estado.basedatos;
  int esperas = 0;
  // Nobody else saving: no wait to tell.
  ASSERT_TRUE(bd.AnadeUsuario(Capa("Primera", "No"), estado.dir_programa, [&] { ++esperas; }));
  EXPECT_EQ(esperas, 0);

  auto otro = std::make_unique<plataforma::CerrojoCarpeta>();
  ASSERT_TRUE(otro->Toma((carpeta / "database").string(), false));
  // The other finishes while this one tells its wait.
  ASSERT_TRUE(bd.Guarda(estado.dir_programa, true, [&] {
    ++esperas;
    otro.reset();
  }));
  EXPECT_EQ(esperas, 1);
  XML_PROYECTO leido;
  ASSERT_TRUE(XML2OBJ(Usuario(), &leido, false).leer());
  EXPECT_EQ(Nombres(leido), (std::vector<std::string>{"Mia", "Primera"}));
}

TEST_F(Estado, UnreadableUserCatalogueIsNeverWrittenOver) {
  const std::string roto = "<PROYECTO_VORLANT><CAPA_MATERIAL name=\"a\"";
  Escribe(Usuario(), roto);
  ESTADO_VORLANT estado(carpeta.string());
  const std::vector<std::string> avisos = estado.CargaBaseDatos();
  ASSERT_EQ(avisos.size(), 2u);  // the missing program catalogue, the unreadable user one
  EXPECT_NE(avisos[1].find("no se modificar"), std::string::npos);
  EXPECT_FALSE(estado.basedatos.usuario_leida);
  const plataforma::Resultado r = estado.basedatos.AnadeUsuario(Capa("Nueva", "No"), estado.dir_programa);
  EXPECT_FALSE(r.correcto);
  EXPECT_TRUE(r.mensaje.empty());  // said at start already
  EXPECT_FALSE(estado.basedatos.Guarda(estado.dir_programa, true));
  EXPECT_EQ(Lee(Usuario()), roto);

  // Read at start, unreadable since: refused with its reason, the file kept.
  Escribe(Usuario(), Catalogo({"Mia"}, "No"));
  EXPECT_TRUE(estado.CargaBaseDatos().size() == 1u && estado.basedatos.usuario_leida);
  Escribe(Usuario(), roto + " ");
  const plataforma::Resultado cambiado = estado.basedatos.Guarda(estado.dir_programa, true);
  EXPECT_FALSE(cambiado.correcto);
  EXPECT_NE(cambiado.mensaje.find("ha cambiado"), std::string::npos);
  EXPECT_EQ(Lee(Usuario()), roto + " ");
}

// Who holds an element decides what its removal does; the listeners hear only of what
// is freed, while it can still be read.
TEST_F(Estado, RemovedElementsAreFreedOnceListenersLetGo) {
  ESTADO_VORLANT estado(carpeta.string());
  XML_PROYECTO& bd = *estado.basedatos.proyecto;
  XML_CAPAMATERIAL* programa = Capa("Programa", "Si");
  XML_CAPAMATERIAL* usada = Capa("Usada", "No");
  XML_CAPAMATERIAL* suelta = Capa("Suelta", "No");
  XML_CAPAMATERIAL* del_proyecto = Capa("Del proyecto", "No", 0.3);
  XML_CAPAMATERIAL* referida = Capa("Referida", "No", 0.4);
  auto* muro = new XML_COMPOSICION_CERRAMIENTO();
  muro->name = "Muro";
  muro->basedatos = "No";
  muro->capas.push_back(usada);
  muro->regenerar_referencias();
  muro->actualizar_hash();
  for (XML_BASE* e : std::vector<XML_BASE*>{programa, usada, suelta, del_proyecto, referida, muro})
    ASSERT_TRUE(bd.agregar_objeto(e, false));
  estado.AbreProyecto(std::make_unique<XML_PROYECTO>());
  ASSERT_TRUE(estado.Proyecto()->agregar_objeto(del_proyecto, false));
  // A composition of the project only, whose layer is the catalogue's.
  auto* propia = new XML_COMPOSICION_CERRAMIENTO();
  propia->name = "Propia";
  propia->capas.push_back(referida);
  propia->regenerar_referencias();
  propia->actualizar_hash();
  ASSERT_TRUE(estado.Proyecto()->agregar_objeto(propia, false));

  std::vector<std::string> oidos;
  Suscripcion escucha = estado.AlLiberarElemento([&](const XML_BASE* e) { oidos.push_back(e->name); });
  int otro = 0;
  Suscripcion cancelada = estado.AlLiberarElemento([&](const XML_BASE*) { ++otro; });
  cancelada.Cancela();

  using Q = basedatosHU::Quita;
  EXPECT_EQ(estado.QuitaDelCatalogo(programa), Q::DePrograma);
  EXPECT_EQ(estado.QuitaDelCatalogo(usada), Q::Referenciado);
  EXPECT_EQ(estado.QuitaDelCatalogo(del_proyecto), Q::Quitado);
  EXPECT_TRUE(estado.Proyecto()->posee(del_proyecto));
  EXPECT_EQ(estado.QuitaDelCatalogo(referida), Q::Quitado);
  EXPECT_TRUE(estado.Proyecto()->posee(referida));
  EXPECT_TRUE(oidos.empty());
  EXPECT_EQ(estado.QuitaDelCatalogo(suelta), Q::Quitado);  // freed (ASan would see a leak or a reuse)
  EXPECT_EQ(oidos, std::vector<std::string>{"Suelta"});
  EXPECT_EQ(otro, 0);
  EXPECT_EQ(Nombres(bd), (std::vector<std::string>{"Muro", "Programa", "Usada"}));
  EXPECT_EQ(estado.QuitaDelCatalogo(propia), Q::NoEsta);  // not the catalogue's

  // Closing the project tells the listeners first; the catalogue keeps its own.
  bool cerrado = false;
  Suscripcion al_cerrar = estado.AlCerrarProyecto([&] { cerrado = estado.Proyecto() != nullptr; });
  ASSERT_TRUE(estado.Proyecto()->agregar_objeto(muro, false));
  estado.CierraProyecto();
  EXPECT_TRUE(cerrado);
  EXPECT_EQ(estado.Proyecto(), nullptr);
  EXPECT_TRUE(estado.basedatos.Tiene(muro));
}

// A project element pointing at the catalogue's object while the project holds another of
// the same id: it is bound to that one, and the catalogue's is freed.
TEST_F(Estado, ProjectTwinTakesTheReferencesOfAFreedElement) {
  ESTADO_VORLANT estado(carpeta.string());
  XML_CAPAMATERIAL* del_catalogo = Capa("Capa", "No");
  ASSERT_TRUE(estado.basedatos.proyecto->agregar_objeto(del_catalogo, false));
  estado.AbreProyecto(std::make_unique<XML_PROYECTO>());
  XML_CAPAMATERIAL* gemela = Capa("Capa", "No");
  ASSERT_TRUE(estado.Proyecto()->agregar_objeto(gemela, false));
  auto* compo = new XML_COMPOSICION_CERRAMIENTO();
  compo->name = "C";
  compo->capas.push_back(del_catalogo);
  compo->regenerar_referencias();
  compo->actualizar_hash();
  ASSERT_TRUE(estado.Proyecto()->agregar_objeto(compo, false));
  int liberados = 0;
  Suscripcion escucha = estado.AlLiberarElemento([&](const XML_BASE*) { ++liberados; });
  EXPECT_EQ(estado.QuitaDelCatalogo(del_catalogo), basedatosHU::Quita::Quitado);
  EXPECT_EQ(liberados, 1);
  ASSERT_EQ(compo->capas.size(), 1u);
  EXPECT_EQ(compo->capas[0], gemela);
}

// The one place elements go through: one another registry still holds stays (without a
// word), one nobody holds is told of and freed, one never registered is freed.
TEST_F(Estado, EliminatedElementsGoOnlyWhenNobodyHoldsThem) {
  ESTADO_VORLANT estado(carpeta.string());
  XML_CAPAMATERIAL* compartida = Capa("Compartida", "No");
  XML_CAPAMATERIAL* propia = Capa("Propia", "No", 0.3);
  ASSERT_TRUE(estado.basedatos.proyecto->agregar_objeto(compartida, false));
  estado.AbreProyecto(std::make_unique<XML_PROYECTO>());
  ASSERT_TRUE(estado.Proyecto()->agregar_objeto(compartida, false));
  ASSERT_TRUE(estado.Proyecto()->agregar_objeto(propia, false));
  std::vector<std::string> oidos;
  Suscripcion escucha = estado.AlLiberarElemento([&](const XML_BASE* e) { oidos.push_back(e->name); });

  estado.EliminaElemento(estado.Proyecto(), compartida);
  EXPECT_EQ(estado.Proyecto()->objetos, std::vector<XML_BASE*>{propia});
  EXPECT_TRUE(estado.basedatos.Tiene(compartida));
  EXPECT_TRUE(oidos.empty());
  estado.EliminaElemento(estado.Proyecto(), propia);  // (ASan would see a leak or a reuse)
  EXPECT_EQ(oidos, std::vector<std::string>{"Propia"});
  EXPECT_TRUE(estado.Proyecto()->objetos.empty());
  estado.EliminaElemento(nullptr, Capa("Nueva", "No"));
  EXPECT_EQ(oidos, (std::vector<std::string>{"Propia", "Nueva"}));
  estado.EliminaElemento(nullptr, nullptr);
}

// The state opens, replaces and closes the project: the windows are told before one goes,
// while it is still the open one and its elements can be read; a project that goes frees
// what only it holds, never what the catalogue holds with it.
TEST_F(Estado, WindowsAreToldBeforeTheProjectIsReplacedOrClosed) {
  ESTADO_VORLANT estado(carpeta.string());
  XML_CAPAMATERIAL* compartida = Capa("Compartida", "No");
  ASSERT_TRUE(estado.basedatos.proyecto->agregar_objeto(compartida, false));
  // The open project's element names, each time the listener is told.
  std::vector<std::vector<std::string>> oidos;
  Suscripcion escucha = estado.AlCerrarProyecto([&] { oidos.push_back(Nombres(*estado.Proyecto())); });

  estado.CierraProyecto();  // none open: nobody told
  auto primero = std::make_unique<XML_PROYECTO>();
  ASSERT_TRUE(primero->agregar_objeto(Capa("Primera", "No", 0.2), false));
  ASSERT_TRUE(primero->agregar_objeto(compartida, false));
  XML_PROYECTO* abierto = estado.AbreProyecto(std::move(primero));
  EXPECT_EQ(estado.Proyecto(), abierto);
  EXPECT_TRUE(oidos.empty());

  auto segundo = std::make_unique<XML_PROYECTO>();
  ASSERT_TRUE(segundo->agregar_objeto(Capa("Segunda", "No", 0.3), false));
  EXPECT_EQ(estado.AbreProyecto(std::move(segundo))->objetos.size(), 1u);
  using Listas = std::vector<std::vector<std::string>>;
  EXPECT_EQ(oidos, (Listas{{"Compartida", "Primera"}}));
  EXPECT_EQ(compartida->name, "Compartida");  // the catalogue's, still there (ASan)
  EXPECT_TRUE(estado.basedatos.Tiene(compartida));

  estado.CierraProyecto();
  EXPECT_EQ(oidos, (Listas{{"Compartida", "Primera"}, {"Segunda"}}));
  EXPECT_EQ(estado.Proyecto(), nullptr);
  estado.CierraProyecto();
  EXPECT_EQ(oidos.size(), 2u);
}

TEST(Avisador, SubscriptionsEndInEitherOrder) {
  int n = 0;
  Suscripcion sobrevive;
  {
    Avisador<int> avisador;
    Suscripcion a;
    // A listener that ends a later one's subscription while told: that one is not told.
    Suscripcion corta = avisador.Suscribe([&](int) { a.Cancela(); });
    a = avisador.Suscribe([&](int k) { n += k; });
    sobrevive = avisador.Suscribe([&](int k) { n += 10 * k; });
    avisador.Avisa(1);
    EXPECT_EQ(n, 10);
    EXPECT_EQ(avisador.Oyentes(), 2u);
  }
  sobrevive.Cancela();  // the one that told has gone
}

}  // namespace
