// The program's state without a window: the catalogue read, written and merged as its
// files demand, and elements taken out of it freed once whoever shows them let go.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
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
#include "os/texto.h"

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
// step, joins the catalogue before the save (the save would undo it otherwise); an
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
    // (The other renamed it; this one did not touch it: the rename stays.)
    EXPECT_EQ(Nombres(leido), std::vector<std::string>{caso.cambia ? "Tuy" : "Mia"});
    // What was written is what the file holds now.
    EXPECT_EQ(HuellaEnDisco(Usuario()), estado.basedatos.huella_usuario);
  }
}

// Runs a save's steps on threads of their own, as the window does, and says what each
// waited for; the test decides which step it gives up (the step then ends on its own, and
// the test waits for it before it goes).
struct EjecutorDePrueba {
  std::vector<std::string> esperas;
  std::function<bool(const std::string&)> abandona = [](const std::string&) { return false; };
  std::function<void()> tras_cada_paso;
  std::vector<std::thread> sueltos;
  ~EjecutorDePrueba() {
    for (std::thread& h : sueltos) h.join();
  }
  basedatosHU::Ejecutor Ejecuta() {
    return [this](const std::string& que, std::function<void()> trabajo) {
      esperas.push_back(que);
      std::thread hilo(std::move(trabajo));
      if (abandona(que)) {
        sueltos.push_back(std::move(hilo));
        return false;
      }
      hilo.join();
      if (tras_cada_paso) tras_cada_paso();
      return true;
    };
  }
};

// Another program saving the user catalogue in the same folder, on this machine or on
// another (it does not share flock), holds its lock file: the save waits for it, saying who
// holds it, and the wait can be given up (nothing written, the lock left to no one); a lock
// file that cannot be made is told with its reason, never taken for another's.
TEST_F(Estado, SavingWhileAnotherSavesSaysWhoAndCanBeGivenUp) {
  Escribe(Usuario(), Catalogo({"Mia"}, "No"));
  ESTADO_VORLANT estado(carpeta.string());
  (void)estado.CargaBaseDatos();
  basedatosHU& bd = estado.basedatos;
  const std::string carpeta_bd = (carpeta / "database").string();
  const fs::path cerrojo = carpeta / "database" / plataforma::CerrojoCarpeta::NOMBRE;
  {
    EjecutorDePrueba ejecutor;
    ASSERT_TRUE(bd.AnadeUsuario(Capa("Primera", "No"), estado.dir_programa, ejecutor.Ejecuta()));
    for (const std::string& que : ejecutor.esperas) EXPECT_EQ(que.find("Otro Vorlant"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(cerrojo));

  // Held by another holder of this process: waited for and said; it lets go meanwhile.
  {
    auto otro = std::make_unique<plataforma::CerrojoCarpeta>();
    ASSERT_TRUE(otro->Toma(carpeta_bd, false));
    EjecutorDePrueba ejecutor;
    ejecutor.abandona = [&](const std::string& que) {
      if (que.find("Otro Vorlant") != std::string::npos) otro.reset();
      return false;
    };
    ASSERT_TRUE(bd.AnadeUsuario(Capa("Segunda", "No"), estado.dir_programa, ejecutor.Ejecuta()));
    const std::string quien =
        "equipo " + plataforma::NombreMaquina() + ", proceso " + std::to_string(::getpid());
    EXPECT_EQ(
        std::count_if(ejecutor.esperas.begin(), ejecutor.esperas.end(),
                      [&](const std::string& q) { return q.find("(" + quien + ")") != std::string::npos; }),
        1);
  }
  XML_PROYECTO leido;
  ASSERT_TRUE(XML2OBJ(Usuario(), &leido, false).leer());
  EXPECT_EQ(Nombres(leido), (std::vector<std::string>{"Mia", "Primera", "Segunda"}));

  // Held by another machine's Vorlant, and the user gives up the wait.
  const std::string antes = Lee(Usuario());
  {
    Escribe(cerrojo, "otra-maquina\n4321\nx\n");
    EjecutorDePrueba ejecutor;
    ejecutor.abandona = [&](const std::string& que) {
      if (que.find("Otro Vorlant (equipo otra-maquina, proceso 4321)") == std::string::npos) return false;
      EXPECT_NE(que.find(cerrojo.string()), std::string::npos) << que;
      return true;
    };
    const plataforma::Resultado r =
        bd.AnadeUsuario(Capa("Tercera", "No"), estado.dir_programa, ejecutor.Ejecuta());
    EXPECT_FALSE(r);
    EXPECT_NE(r.mensaje.find("Se ha dejado de esperar"), std::string::npos) << r.mensaje;
    EXPECT_EQ(Lee(Usuario()), antes);
    // The other machine lets go: the given-up wait ends on its own and keeps nothing.
    fs::remove(cerrojo);
  }
  EXPECT_FALSE(fs::exists(cerrojo));
  EXPECT_EQ(Lee(Usuario()), antes);

  // A lock file that cannot be made: told with its reason, nothing written.
  fs::create_directories(cerrojo / "una carpeta");
  const plataforma::Resultado r = bd.Guarda(estado.dir_programa, true);
  EXPECT_FALSE(r);
  EXPECT_NE(r.mensaje.find("No se ha podido guardar el fichero " + Usuario() + ": no se puede bloquear"),
            std::string::npos)
      << r.mensaje;
  EXPECT_EQ(Lee(Usuario()), antes);
  fs::remove_all(cerrojo);
  ASSERT_TRUE(bd.Guarda(estado.dir_programa, true));
  leido.vaciar();
  ASSERT_TRUE(XML2OBJ(Usuario(), &leido, false).leer());
  EXPECT_EQ(Nombres(leido), (std::vector<std::string>{"Mia", "Primera", "Segunda", "Tercera"}));
}

// A user catalogue without permission to write it is refused by name, as a read-only
// project is, and left as it was.
TEST_F(Estado, AReadOnlyUserCatalogueIsRefusedByName) {
  Escribe(Usuario(), Catalogo({"Mia"}, "No"));
  ESTADO_VORLANT estado(carpeta.string());
  (void)estado.CargaBaseDatos();
  fs::permissions(Usuario(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const std::string antes = Lee(Usuario());
  const plataforma::Resultado r = estado.basedatos.AnadeUsuario(Capa("Nueva", "No"), estado.dir_programa);
  EXPECT_FALSE(r);
  EXPECT_NE(r.mensaje.find(Usuario() + " es de solo lectura"), std::string::npos) << r.mensaje;
  EXPECT_EQ(Lee(Usuario()), antes);
  fs::permissions(Usuario(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(estado.basedatos.Guarda(estado.dir_programa, true));
  EXPECT_NE(Lee(Usuario()).find("\"Nueva\""), std::string::npos);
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

// Two program states on one program folder (the holder the window uses), each with the
// user catalogue read at start, saving it in turn: the later save joins what it read, what
// it holds and what the file holds now. What it did not change follows the file (values,
// renames, removals); what only it changed stays its own; only what both changed, each its
// own way, is kept twice, and its save says so. Saving again in turn, and again, changes
// nothing more and says nothing.
TEST_F(Estado, TwoStatesSavingTheUserCatalogueInTurnJoinWhatEachChanged) {
  using Accion = std::function<void(ESTADO_VORLANT&)>;
  auto espesor = [](const char* nombre, double e) -> Accion {
    return [=](ESTADO_VORLANT& estado) {
      auto* c = dynamic_cast<XML_CAPAMATERIAL*>(estado.basedatos.proyecto->buscar_por_nombre(nombre));
      ASSERT_NE(c, nullptr) << nombre;
      c->THICKNESS = e;
    };
  };
  auto renombra = [](const char* nombre, const char* nuevo) -> Accion {
    return [=](ESTADO_VORLANT& estado) {
      XML_BASE* c = estado.basedatos.proyecto->buscar_por_nombre(nombre);
      ASSERT_NE(c, nullptr) << nombre;
      c->name = nuevo;
    };
  };
  auto quita = [](const char* nombre) -> Accion {
    return [=](ESTADO_VORLANT& estado) {
      ASSERT_EQ(estado.QuitaDelCatalogo(estado.basedatos.proyecto->buscar_por_nombre(nombre)),
                basedatosHU::Quita::Quitado);
    };
  };
  auto nueva = [](const char* nombre, double e) -> Accion {
    return [=](ESTADO_VORLANT& estado) {
      ASSERT_TRUE(estado.basedatos.proyecto->agregar_objeto(Capa(nombre, "No", e), false));
    };
  };
  const Accion nada = [](ESTADO_VORLANT&) {};
  struct Caso {
    const char* que;
    Accion y, x;                       // what each does before saving: y first, x after
    std::vector<std::string> fichero;  // "tag/name: thickness" (a composition's of its layer)
    std::vector<std::string> dicho;    // what x's save tells
  };
  const std::vector<std::string> como_estaba = {"CAPA_MATERIAL/S10 aislante cub: 0.12",
                                                "CAPA_MATERIAL/Suelta: 0.30",
                                                "COMPOSICION_CERRAMIENTO/S10 cubierta: 0.12"};
  const Caso casos[] = {
      {"the other changed it, this one left it",
       espesor("S10 aislante cub", 0.16),
       nada,
       {"CAPA_MATERIAL/S10 aislante cub: 0.16", "CAPA_MATERIAL/Suelta: 0.30",
        "COMPOSICION_CERRAMIENTO/S10 cubierta: 0.16"},
       {}},
      {"both changed it, each its way",
       espesor("S10 aislante cub", 0.16),
       espesor("S10 aislante cub", 0.14),
       {"CAPA_MATERIAL/S10 aislante cub: 0.16", "CAPA_MATERIAL/S10 aislante cub_1: 0.14",
        "CAPA_MATERIAL/Suelta: 0.30", "COMPOSICION_CERRAMIENTO/S10 cubierta: 0.16",
        "COMPOSICION_CERRAMIENTO/S10 cubierta_1: 0.14"},
       {"S10 aislante cub -> S10 aislante cub_1\n", "S10 cubierta -> S10 cubierta_1\n"}},
      {"both changed it alike",
       espesor("S10 aislante cub", 0.16),
       espesor("S10 aislante cub", 0.16),
       {"CAPA_MATERIAL/S10 aislante cub: 0.16", "CAPA_MATERIAL/Suelta: 0.30",
        "COMPOSICION_CERRAMIENTO/S10 cubierta: 0.16"},
       {}},
      {"only the later one changed it",
       nueva("De la otra", 0.3),
       espesor("S10 aislante cub", 0.14),
       {"CAPA_MATERIAL/De la otra: 0.30", "CAPA_MATERIAL/S10 aislante cub: 0.14",
        "CAPA_MATERIAL/Suelta: 0.30", "COMPOSICION_CERRAMIENTO/S10 cubierta: 0.14"},
       {}},
      {"both made one of a name",
       nueva("Nueva", 0.3),
       nueva("Nueva", 0.2),
       {"CAPA_MATERIAL/Nueva: 0.30", "CAPA_MATERIAL/Nueva_1: 0.20", "CAPA_MATERIAL/S10 aislante cub: 0.12",
        "CAPA_MATERIAL/Suelta: 0.30", "COMPOSICION_CERRAMIENTO/S10 cubierta: 0.12"},
       {"Nueva -> Nueva_1\n"}},
      {"the other renamed it",
       renombra("Suelta", "Suelta nueva"),
       nada,
       {"CAPA_MATERIAL/S10 aislante cub: 0.12", "CAPA_MATERIAL/Suelta nueva: 0.30",
        "COMPOSICION_CERRAMIENTO/S10 cubierta: 0.12"},
       {}},
      {"the other renamed a layer, this one changed another",
       renombra("S10 aislante cub", "S10 aislante"),
       espesor("Suelta", 0.35),
       {"CAPA_MATERIAL/S10 aislante: 0.12", "CAPA_MATERIAL/Suelta: 0.35",
        "COMPOSICION_CERRAMIENTO/S10 cubierta: 0.12"},
       {}},
      {"this one renamed it, the other changed another",
       espesor("S10 aislante cub", 0.16),
       renombra("Suelta", "Otra"),
       {"CAPA_MATERIAL/Otra: 0.30", "CAPA_MATERIAL/S10 aislante cub: 0.16",
        "COMPOSICION_CERRAMIENTO/S10 cubierta: 0.16"},
       {}},
      {"each renamed it its way",
       renombra("Suelta", "A"),
       renombra("Suelta", "B"),
       {"CAPA_MATERIAL/A: 0.30", "CAPA_MATERIAL/B: 0.30", "CAPA_MATERIAL/S10 aislante cub: 0.12",
        "COMPOSICION_CERRAMIENTO/S10 cubierta: 0.12"},
       {"B | A\n"}},
      {"the other took it out",
       quita("Suelta"),
       nada,
       {"CAPA_MATERIAL/S10 aislante cub: 0.12", "COMPOSICION_CERRAMIENTO/S10 cubierta: 0.12"},
       {}},
      {"the other took it out, this one changed it",
       quita("Suelta"),
       espesor("Suelta", 0.35),
       {"CAPA_MATERIAL/S10 aislante cub: 0.12", "CAPA_MATERIAL/Suelta: 0.35",
        "COMPOSICION_CERRAMIENTO/S10 cubierta: 0.12"},
       {}},
      {"this one took it out, the other changed it",
       espesor("Suelta", 0.35),
       quita("Suelta"),
       {"CAPA_MATERIAL/S10 aislante cub: 0.12", "CAPA_MATERIAL/Suelta: 0.35",
        "COMPOSICION_CERRAMIENTO/S10 cubierta: 0.12"},
       {"quitado de la base de datos de usuario; se conservan con sus cambios:\nSuelta\n"}},
      {"this one took it out, the other left it",
       nada,
       quita("Suelta"),
       {"CAPA_MATERIAL/S10 aislante cub: 0.12", "COMPOSICION_CERRAMIENTO/S10 cubierta: 0.12"},
       {}},
  };
  // The file's elements as "tag/name: thickness" (a composition's of its layer), in order.
  auto en_fichero = [&] {
    XML_PROYECTO leido;
    EXPECT_TRUE(XML2OBJ(Usuario(), &leido, false).leer());
    std::vector<std::string> l;
    for (const XML_BASE* e : leido.objetos) {
      const XML_CAPAMATERIAL* capa = dynamic_cast<const XML_CAPAMATERIAL*>(e);
      if (const auto* c = dynamic_cast<const XML_COMPOSICION_CERRAMIENTO*>(e))
        capa = c->capas.empty() ? nullptr : c->capas[0];
      l.push_back(e->tipo + "/" + e->name + ": " + (capa ? plataforma::FormateaReal2(capa->THICKNESS) : "-"));
    }
    std::sort(l.begin(), l.end());
    return l;
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    // "S10 aislante cub" (0.12 m), the layer of "S10 cubierta", and a loose material.
    {
      XML_PROYECTO p;
      XML_CAPAMATERIAL* aislante = Capa("S10 aislante cub", "No", 0.12);
      auto* cubierta = new XML_COMPOSICION_CERRAMIENTO();
      cubierta->name = "S10 cubierta";
      cubierta->basedatos = "No";
      cubierta->usuario = 1;
      cubierta->capas.push_back(aislante);
      cubierta->regenerar_referencias();
      cubierta->actualizar_hash();
      ASSERT_TRUE(p.agregar_objeto(aislante, false) && p.agregar_objeto(cubierta, false));
      ASSERT_TRUE(p.agregar_objeto(Capa("Suelta", "No", 0.3), false));
      ASSERT_TRUE(OBJ2XML(Usuario(), &p).escribir());
    }
    ASSERT_EQ(en_fichero(), como_estaba);
    ESTADO_VORLANT x(carpeta.string()), y(carpeta.string());
    (void)x.CargaBaseDatos();
    (void)y.CargaBaseDatos();
    caso.y(y);
    const plataforma::Resultado antes = y.basedatos.Guarda(y.dir_programa, true);
    ASSERT_TRUE(antes);
    EXPECT_EQ(antes.mensaje, "");
    caso.x(x);
    const plataforma::Resultado despues = x.basedatos.Guarda(x.dir_programa, true);
    ASSERT_TRUE(despues);
    EXPECT_EQ(en_fichero(), caso.fichero);
    for (const std::string& d : caso.dicho) EXPECT_NE(despues.mensaje.find(d), std::string::npos) << d;
    EXPECT_EQ(despues.mensaje.empty(), caso.dicho.empty()) << despues.mensaje;
    // The later one's catalogue holds what the file holds, its compositions made of its
    // own layers; one kept twice is made of its layer kept twice with it.
    EXPECT_EQ(Nombres(*x.basedatos.proyecto).size(), caso.fichero.size());
    for (const char* nombre : {"S10 cubierta", "S10 cubierta_1"})
      if (auto* c =
              dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(x.basedatos.proyecto->buscar_por_nombre(nombre))) {
        ASSERT_EQ(c->capas.size(), 1u);
        EXPECT_TRUE(x.basedatos.Tiene(c->capas[0]));
        if (std::string(nombre) == "S10 cubierta_1") {
          EXPECT_EQ(c->capas[0]->name, "S10 aislante cub_1");
        }
      }
    // Saving again in turn, the first one takes in what the later one saved; then neither
    // changes anything more nor says anything.
    for (ESTADO_VORLANT* estado : {&y, &x, &y}) {
      const plataforma::Resultado quieto = estado->basedatos.Guarda(estado->dir_programa, true);
      ASSERT_TRUE(quieto);
      EXPECT_EQ(quieto.mensaje, "");
      EXPECT_EQ(en_fichero(), caso.fichero);
    }
  }
}

// What another program writes between a save's write and the next save (a synchronising
// client, another machine) is not taken for this program's own: the next save joins it.
TEST_F(Estado, AVersionWrittenRightAfterASaveIsJoinedByTheNext) {
  Escribe(Usuario(), Catalogo({"Mia"}, "No"));
  ESTADO_VORLANT estado(carpeta.string());
  (void)estado.CargaBaseDatos();
  EjecutorDePrueba ejecutor;
  int intrusos = 0;
  std::string visto = Lee(Usuario());
  // After the step that wrote the file, another program adds an element of its own.
  ejecutor.tras_cada_paso = [&] {
    if (Lee(Usuario()) == visto) return;
    XML_PROYECTO otra;
    ASSERT_TRUE(XML2OBJ(Usuario(), &otra, false).leer());
    ASSERT_TRUE(otra.agregar_objeto(Capa("Del sincronizador " + std::to_string(++intrusos), "No"), false));
    ASSERT_TRUE(OBJ2XML(Usuario(), &otra).escribir());
    visto = Lee(Usuario());
  };
  for (const char* nombre : {"Una", "Otra", "La tercera"})
    ASSERT_TRUE(estado.basedatos.AnadeUsuario(Capa(nombre, "No"), estado.dir_programa, ejecutor.Ejecuta()));
  ejecutor.tras_cada_paso = nullptr;
  ASSERT_TRUE(estado.basedatos.Guarda(estado.dir_programa, true));
  XML_PROYECTO leido;
  ASSERT_TRUE(XML2OBJ(Usuario(), &leido, false).leer());
  EXPECT_EQ(intrusos, 3);
  EXPECT_EQ(Nombres(leido),
            (std::vector<std::string>{"Del sincronizador 1", "Del sincronizador 2", "Del sincronizador 3",
                                      "La tercera", "Mia", "Otra", "Una"}));
}

// Two states that started with no user file: the one that saves later finds the file the
// other made since and joins it.
TEST_F(Estado, AUserFileMadeSinceByAnotherIsJoined) {
  ESTADO_VORLANT x(carpeta.string()), y(carpeta.string());
  (void)x.CargaBaseDatos();
  (void)y.CargaBaseDatos();
  ASSERT_TRUE(y.basedatos.AnadeUsuario(Capa("De y", "No"), y.dir_programa));
  ASSERT_TRUE(x.basedatos.AnadeUsuario(Capa("De x", "No"), x.dir_programa));
  XML_PROYECTO leido;
  ASSERT_TRUE(XML2OBJ(Usuario(), &leido, false).leer());
  EXPECT_EQ(Nombres(leido), (std::vector<std::string>{"De x", "De y"}));
}

// A composition the open project shares, which another window gave a layer of its own and
// this one left as it was: it takes the other's layers, and the project holds the new one
// too (its file would name a layer it does not hold otherwise).
TEST_F(Estado, AnElementTheProjectSharesFollowsTheOtherWithWhatItReferences) {
  {
    XML_PROYECTO p;
    XML_CAPAMATERIAL* capa = Capa("Capa", "No", 0.1);
    auto* muro = new XML_COMPOSICION_CERRAMIENTO();
    muro->name = "Muro";
    muro->basedatos = "No";
    muro->capas.push_back(capa);
    muro->regenerar_referencias();
    muro->actualizar_hash();
    ASSERT_TRUE(p.agregar_objeto(capa, false) && p.agregar_objeto(muro, false));
    ASSERT_TRUE(OBJ2XML(Usuario(), &p).escribir());
  }
  ESTADO_VORLANT x(carpeta.string()), y(carpeta.string());
  (void)x.CargaBaseDatos();
  (void)y.CargaBaseDatos();
  auto* muro_x = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(x.basedatos.proyecto->buscar_por_nombre("Muro"));
  ASSERT_NE(muro_x, nullptr);
  x.AbreProyecto(std::make_unique<XML_PROYECTO>());
  x.Proyecto()->agregar_objeto_y_referencias(muro_x, false);
  {
    auto* muro_y =
        dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(y.basedatos.proyecto->buscar_por_nombre("Muro"));
    XML_CAPAMATERIAL* otra = Capa("Otra capa", "No", 0.2);
    ASSERT_TRUE(y.basedatos.proyecto->agregar_objeto(otra, false));
    muro_y->capas.push_back(otra);
    muro_y->regenerar_referencias();
    ASSERT_TRUE(y.basedatos.Guarda(y.dir_programa, true));
  }
  const plataforma::Resultado r = x.basedatos.Guarda(x.dir_programa, true);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.mensaje, "");
  ASSERT_EQ(muro_x->capas.size(), 2u);
  EXPECT_EQ(muro_x->capas[1]->name, "Otra capa");
  const auto& del_proyecto = x.Proyecto()->objetos;
  EXPECT_NE(std::find(del_proyecto.begin(), del_proyecto.end(), muro_x->capas[1]), del_proyecto.end());
  EXPECT_TRUE(x.basedatos.Tiene(muro_x->capas[1]));
}

// Namesakes both read (a file made by hand, or by an older version) are told apart by
// their values: each window's change of one of them reaches the file, and nothing is
// renamed or said.
TEST_F(Estado, NamesakesBothReadKeepEachWindowsChange) {
  {
    XML_PROYECTO p;
    for (double e : {0.1, 0.2, 0.3}) ASSERT_TRUE(p.agregar_objeto(Capa("Capa", "No", e), false));
    ASSERT_TRUE(OBJ2XML(Usuario(), &p).escribir());
  }
  ESTADO_VORLANT x(carpeta.string()), y(carpeta.string());
  (void)x.CargaBaseDatos();
  (void)y.CargaBaseDatos();
  auto cambia = [](ESTADO_VORLANT& estado, double de, double a) {
    for (XML_BASE* e : estado.basedatos.proyecto->objetos)
      if (auto* c = dynamic_cast<XML_CAPAMATERIAL*>(e); c && c->THICKNESS == de) c->THICKNESS = a;
  };
  cambia(y, 0.2, 0.25);
  ASSERT_TRUE(y.basedatos.Guarda(y.dir_programa, true));
  cambia(x, 0.3, 0.35);
  const plataforma::Resultado r = x.basedatos.Guarda(x.dir_programa, true);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.mensaje, "");
  XML_PROYECTO leido;
  ASSERT_TRUE(XML2OBJ(Usuario(), &leido, false).leer());
  std::vector<std::string> l;
  for (const XML_BASE* e : leido.objetos)
    l.push_back(e->name + ": " +
                plataforma::FormateaReal2(dynamic_cast<const XML_CAPAMATERIAL*>(e)->THICKNESS));
  std::sort(l.begin(), l.end());
  EXPECT_EQ(l, (std::vector<std::string>{"Capa: 0.10", "Capa: 0.25", "Capa: 0.35"}));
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

// A project's save replaces only the file that lay there when it began, checked again
// just before the rename, and knows what it put in place from its own bytes: another
// program's save while it writes, or right after, is neither replaced nor taken for its
// own. A watcher around it (the record a run of Trazor needs) is told as well.
TEST_F(Estado, AProjectSaveKeepsWhatAnotherProgramWroteMeanwhile) {
  const std::string ruta = (carpeta / "Obra.xml").string();
  Escribe(ruta, "leido");
  {  // Another program saves while this save writes: the save fails and keeps it.
    GUARDA_DISCO guarda(ruta, "cambiado mientras se guardaba");
    plataforma::FicheroAtomico f;
    ASSERT_TRUE(f.Abre(ruta));
    ASSERT_TRUE(f.Escribe("de esta ventana"));
    Escribe(ruta, "del otro programa");
    EXPECT_FALSE(f.Cierra());
    EXPECT_NE(f.Error().find("cambiado mientras se guardaba"), std::string::npos) << f.Error();
    EXPECT_FALSE(guarda.Puesta().existe);
  }
  EXPECT_EQ(Lee(ruta), "del otro programa");
  {  // A save undisturbed: its fingerprint is of its bytes, whatever comes after it.
    plataforma::ESCRITURAS_VIGILADAS fuera;
    GUARDA_DISCO guarda(ruta, "cambiado mientras se guardaba");
    ASSERT_TRUE(plataforma::EscribeFicheroAtomico(ruta, "de esta ventana"));
    const HUELLA_DISCO puesta = guarda.Puesta();
    EXPECT_EQ(puesta, HuellaEnDisco(ruta));
    EXPECT_TRUE(fuera.Escrita(ruta).existe);
    EXPECT_EQ(fuera.Escrita(ruta).contenido, puesta.contenido);
    Escribe(ruta, "del otro programa, justo despues");
    EXPECT_FALSE(guarda.Puesta() == HuellaEnDisco(ruta));
    EXPECT_EQ(ComoSustituir(ruta, ruta, puesta), SUSTITUCION::CAMBIADO_EN_DISCO);
  }
}
