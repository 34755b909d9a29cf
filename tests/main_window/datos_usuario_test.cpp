// What the user made is never lost: catalogue files that cannot be read whole are said
// once and never written over, the catalogue-save list stays in the program folder, two
// windows on one program folder keep both users' elements, a project's numbers that are
// no number are named, and a save that fails keeps the edits.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "../limite_escritura.h"
#include "../sistema_lleno.h"
#include "OBJ2CTEHEXML.h"
#include "OBJ2XML.h"
#include "U_bd.h"
#include "XML2OBJ.h"
#include "carpeta_programa.h"
#include "formularios.h"
#include "idf.h"
#include "os/files.h"
#include "usa_planos.h"

namespace fs = std::filesystem;

namespace {

const char* const kDeclaracion = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

// A program catalogue of one layer and a user catalogue of one layer of the user's.
std::string Catalogo(const std::string& nombre, const std::string& marca) {
  return std::string(kDeclaracion) + "<PROYECTO_VORLANT>\n\t<CAPA_MATERIAL name=\"" + nombre +
         "\" basedatos=\"" + marca + "\" usuario=\"" + (marca == "No" ? "1" : "0") +
         "\" THICKNESS=\"0.10\"/>\n</PROYECTO_VORLANT>\n";
}

class DatosUsuario : public CarpetaPrograma {
 protected:
  // Starts the program and keeps what the start said.
  TF_VORLANT& ArrancaConAvisos() {
    LiberaFormularios();
    CreaFormularios(carpeta.string());
    return *F_VORLANT;
  }
  // A new user element, as the editors make one.
  static XML_BASE* CapaDelUsuario(const std::string& nombre) {
    auto* capa = new XML_CAPAMATERIAL();
    capa->name = nombre;
    capa->basedatos = "No";
    capa->usuario = 1;
    capa->THICKNESS = 0.2;
    capa->actualizar_hash();
    return capa;
  }
  std::vector<std::string> NombresEnUsuario() {
    XML_PROYECTO leido;
    EXPECT_TRUE(XML2OBJ((carpeta / "database/bd_user.xml").string(), &leido, false).leer());
    std::vector<std::string> nombres;
    for (const XML_BASE* e : leido.objetos) nombres.push_back(e->name);
    std::sort(nombres.begin(), nombres.end());
    return nombres;
  }
};

// A user catalogue not read whole (anything after its root, or broken): said once at the
// start with the library's reason and place, then never written over, neither when an
// element is added to it nor on closing in editor mode.
TEST_F(DatosUsuario, AUserCatalogueNotReadWholeIsSaidOnceAndNeverWrittenOver) {
  const std::string bien = Catalogo("Mia", "No");
  const struct {
    const char* caso;
    std::string texto;
    const char* motivo;
  } casos[] = {
      {"two documents", bien + bien, "Content after the root element (linea 5, columna 1)"},
      {"text after the root", bien + "resto\n", "Content after the root element (linea 5, columna 1)"},
      {"a second declaration", bien + kDeclaracion, "Content after the root element (linea 5, columna 1)"},
      {"cut short", bien.substr(0, bien.size() - 10), "No se puede leer el fichero"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Escribe(carpeta / "database/bd_programa.xml", Catalogo("Ladrillo", "Si"));
    Escribe(carpeta / "database/bd_user.xml", c.texto);
    previstas.mensajes.clear();
    TF_VORLANT& f = ArrancaConAvisos();
    const std::vector<std::string> vistos = Textos();
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].rfind("Aviso|" + A("No se puede leer la base de datos de usuario."), 0), 0u)
        << vistos[0];
    EXPECT_NE(vistos[0].find(c.motivo), std::string::npos) << vistos[0];
    EXPECT_EQ(f.estado.basedatos.proyecto->objetos.size(), 1u);  // the program's layer only
    EXPECT_TRUE(f.estado.configuracion.MODO_EDITOR);
    EXPECT_FALSE(f.AnadeBaseDatosUsuario(CapaDelUsuario("Nueva")));
    EXPECT_FALSE(f.GuardaBaseDatos(true));
    f.close();
    EXPECT_EQ(Lee(carpeta / "database/bd_user.xml"), c.texto);
  }
}

// A program catalogue that is missing, empty, broken or without elements is named with
// its reason; the program starts without it.
TEST_F(DatosUsuario, AProgramCatalogueThatCannotBeUsedIsNamed) {
  const std::string ruta = carpeta.string() + "/database/bd_programa.xml";
  const struct {
    const char* caso;
    const char* texto;  // null: no file
    std::string dice;
  } casos[] = {
      {"missing", nullptr, A("No se encuentra la base de datos del programa ") + ruta},
      {"empty", "", A("No se puede leer la base de datos del programa.")},
      {"broken", "<PROYECTO_VORLANT><CAPA_MATERIAL name=\"a\"",
       A("No se puede leer la base de datos del programa.")},
      {"two documents", "<PROYECTO_VORLANT/><PROYECTO_VORLANT/>", "Content after the root element"},
      {"no elements", "<PROYECTO_VORLANT/>",
       A("La base de datos del programa ") + ruta + A(" no tiene ningún elemento")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    fs::remove(carpeta / "database/bd_programa.xml");
    if (c.texto) Escribe(carpeta / "database/bd_programa.xml", c.texto);
    previstas.mensajes.clear();
    TF_VORLANT& f = ArrancaConAvisos();
    const std::vector<std::string> vistos = Textos();
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_NE(vistos[0].find(c.dice), std::string::npos) << vistos[0];
    EXPECT_NE(vistos[0].find(A("Vorlant arranca sin sus elementos.")), std::string::npos) << vistos[0];
    EXPECT_TRUE(f.estado.basedatos.proyecto->objetos.empty());
  }
}

// The list of a catalogue save goes to the program folder, put in place whole: a file
// of that name in the folder the program was started from, or a link there, is left
// alone, and so is a link of that name in the program folder.
TEST_F(DatosUsuario, TheCatalogueSaveListStaysInTheProgramFolder) {
  Escribe(carpeta / "database/bd_programa.xml", Catalogo("Ladrillo", "Si"));
  Escribe(carpeta / "database/bd_user.xml", Catalogo("Mia", "No"));
  const fs::path inicio = carpeta / "inicio";
  fs::create_directories(inicio);
  Escribe(carpeta / "importante.txt", "no tocar");
  fs::create_symlink(carpeta / "importante.txt", inicio / "guarda_bd.txt");
  TF_VORLANT& f = Arranca();
  fs::current_path(inicio);
  f.close();  // editor mode: the user catalogue is saved
  EXPECT_EQ(Lee(carpeta / "importante.txt"), "no tocar");
  EXPECT_TRUE(fs::is_symlink(inicio / "guarda_bd.txt"));
  EXPECT_EQ(Lee(carpeta / "guarda_bd.txt"), "Mia\nEscribe proyecto\n");

  // A link in the program folder is not written through either.
  fs::remove(carpeta / "guarda_bd.txt");
  fs::create_symlink(carpeta / "importante.txt", carpeta / "guarda_bd.txt");
  TF_VORLANT& g = Arranca();
  EXPECT_TRUE(g.GuardaBaseDatos(true));
  EXPECT_EQ(Lee(carpeta / "importante.txt"), "no tocar");
  EXPECT_TRUE(fs::is_symlink(carpeta / "guarda_bd.txt"));
}

// Two windows on one program folder, each adding an element: what the other saved since
// this one read the file joins the catalogue before it is written, so both stay.
TEST_F(DatosUsuario, TwoWindowsOnOneCatalogueKeepBothUsersElements) {
  Escribe(carpeta / "database/bd_programa.xml", Catalogo("Ladrillo", "Si"));
  Escribe(carpeta / "database/bd_user.xml", Catalogo("Mia", "No"));
  TF_VORLANT& f = Arranca();
  // The other window read the same file, added its element and saved on closing.
  {
    XML_PROYECTO otra;
    ASSERT_TRUE(XML2OBJ((carpeta / "database/bd_user.xml").string(), &otra, false).leer());
    otra.agregar_objeto(CapaDelUsuario("De la otra"), false);
    ASSERT_TRUE(OBJ2XML((carpeta / "database/bd_user.xml").string(), &otra).escribir());
  }
  ASSERT_TRUE(f.AnadeBaseDatosUsuario(CapaDelUsuario("De esta")));
  EXPECT_EQ(NombresEnUsuario(), (std::vector<std::string>{"De esta", "De la otra", "Mia"}));
  EXPECT_NE(f.estado.basedatos.proyecto->buscar_por_nombre("De la otra"), nullptr);
  // Saved again with nothing new from the other: the same three, none twice.
  f.close();
  EXPECT_EQ(NombresEnUsuario(), (std::vector<std::string>{"De esta", "De la otra", "Mia"}));
  EXPECT_TRUE(Textos().empty());
}

// A project file's numbers that are no number, and its references to ids it does not
// hold, are named when it is opened, in one message.
TEST_F(DatosUsuario, OpeningAProjectNamesItsNumbersThatAreNoNumber) {
  const fs::path ruta = carpeta / "proyectos/Raro/Raro.xml";
  fs::create_directories(ruta.parent_path());
  Escribe(ruta,
          std::string(kDeclaracion) +
              "<PROYECTO_VORLANT>\n\t<PLANTA hash=\"p1\" name=\"Baja\" cota=\"nan\" altura=\"1e999\"/>\n"
              "\t<LOCAL hash=\"l1\" name=\"Sala\" planta=\"p1\"/>\n"
              "\t<CERRAMIENTO hash=\"c1\" name=\"Muro\" local=\"l1\" suphermano=\"488\"/>\n"
              "</PROYECTO_VORLANT>\n");
  TF_VORLANT& f = Arranca();
  ASSERT_TRUE(f.AbreProyecto(ruta.string()));
  const std::vector<std::string> vistos = Textos();
  ASSERT_FALSE(vistos.empty());
  EXPECT_EQ(vistos[0],
            "Aviso|" + ruta.string() + ":\n" +
                A("Estos valores del archivo no son números y no se conservarán al guardar:\n") +
                "PLANTA \"Baja\": cota = \"nan\"\nPLANTA \"Baja\": altura = \"1e999\"\n" +
                A("Estas referencias del archivo no llevan a ningún elemento que puedan nombrar y se "
                  "quedarán vacías al guardar:\n") +
                A("CERRAMIENTO::Muro (Sala, planta Baja): su cerramiento gemelo no está en el archivo"));
}

// A storey whose spaces were deleted by hand leaves a reference lost in each of their
// walls: the message lists the first and keeps them all under its details, so that its
// button stays on the screen.
TEST_F(DatosUsuario, OpeningAProjectWithManyLostReferencesKeepsTheMessageOnTheScreen) {
  const fs::path ruta = carpeta / "proyectos/Raro/Raro.xml";
  fs::create_directories(ruta.parent_path());
  std::string xml = std::string(kDeclaracion) + "<PROYECTO_VORLANT>\n\t<PLANTA hash=\"p1\" name=\"Baja\"/>\n";
  for (int i = 0; i < 40; ++i)
    xml += "\t<CERRAMIENTO hash=\"c" + std::to_string(i) + "\" name=\"Muro" + std::to_string(i) +
           "\" local=\"borrado\"/>\n";
  Escribe(ruta, xml + "</PROYECTO_VORLANT>\n");
  TF_VORLANT& f = Arranca();
  ASSERT_TRUE(f.AbreProyecto(ruta.string()));
  ASSERT_FALSE(previstas.mensajes.empty());
  const plataforma::ui::MensajeVisto& m = previstas.mensajes[0];
  EXPECT_NE(m.texto.find("Muro0"), std::string::npos) << m.texto;
  EXPECT_NE(m.texto.find("Muro39"), std::string::npos) << m.texto;
  EXPECT_LE(m.mostrado.count(u'\n'), 21) << m.mostrado.toStdString();
  EXPECT_FALSE(m.mostrado.contains(QStringLiteral("Muro39")));
}

// "Guardar" of a large project when the disk takes no more: the reason is shown, the
// old file is as it was, no temporary file is left, and the edits stay, unsaved.
TEST_F(DatosUsuario, AFailedSaveKeepsTheFileAndTheEdits) {
  TF_VORLANT& f = Arranca();
  usa_planos::Teclea(usa_planos::CajaNombre(f.TS_VORLANT), "Grande");
  ASSERT_TRUE(f.CreaProyecto());
  LlenaEdificio(*f.estado.Proyecto(), nullptr, 600);
  const std::string ruta = f.estado.Proyecto()->name;
  previstas.EligeFichero(ruta);
  ASSERT_TRUE(f.SBGuardarClick());
  const std::string antes = Lee(ruta);
  ASSERT_GT(antes.size(), 1u << 20);  // past what is held before writing
  f.estado.Proyecto()->objeto_de_tipo("PLANTA", 0)->name = "Cambiada";
  ASSERT_TRUE(f.ProyectoCambiado());
  previstas.mensajes.clear();
  previstas.EligeFichero(ruta);
  {
    LimiteEscritura lleno(4096);
    ASSERT_TRUE(lleno.activo());
    EXPECT_FALSE(f.SBGuardarClick());
  }
  const std::vector<std::string> vistos = Textos();
  ASSERT_EQ(vistos.size(), 1u);
  EXPECT_EQ(vistos[0].rfind("Aviso|No se ha podido guardar el fichero " + ruta + ": ", 0), 0u) << vistos[0];
  EXPECT_NE(vistos[0].find(std::strerror(EFBIG)), std::string::npos) << vistos[0];
  EXPECT_EQ(Lee(ruta), antes);
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(ruta).parent_path()), {}), 1);
  EXPECT_EQ(f.estado.Proyecto()->objeto_de_tipo("PLANTA", 0)->name, "Cambiada");
  EXPECT_TRUE(f.ProyectoCambiado());
}

// Every writer, when the disk takes no more (a file-size limit with SIGXFSZ ignored, and
// a full file system where the test may mount one): the failure is said with the system's
// reason, the file that was there is as it was, no temporary file is left, and the program
// goes on.
TEST_F(DatosUsuario, EveryWriterFailsCleanlyWhenTheDiskTakesNoMore) {
  const std::string programa = std::string(SOURCE_DIR) + "/data/database/bd_programa.xml";
  if (!fs::exists(programa)) GTEST_SKIP() << "no program catalogue at " << programa;
  for (const char* nombre : {"bd_programa.xml", "plantilla.ctehexml", "plantilla_sist_acs_acumulador.xml",
                             "plantilla_sist_acs_calentador.xml"})
    fs::copy_file(std::string(SOURCE_DIR) + "/data/database/" + nombre, carpeta / "database" / nombre);
  TF_VORLANT& f = Arranca();
  usa_planos::Teclea(usa_planos::CajaNombre(f.TS_VORLANT), "Casa");
  ASSERT_TRUE(f.CreaProyecto());
  LlenaEdificio(*f.estado.Proyecto(), f.estado.basedatos.proyecto.get(), 20);
  for (int i = 0; i < 40; ++i)
    f.estado.basedatos.proyecto->agregar_objeto(CapaDelUsuario("Capa " + std::to_string(i)), false);
  // The grid shows every space of the building, whose table the grid's writer writes.
  f.estado.Proyecto()->objetos_de_tipo("LOCAL", f.seleccion);
  f.ActualizaSeleccion();
  const std::string proyecto_antes = f.estado.Proyecto()->name, carpeta_programa = f.estado.dir_programa;

  // Each writer writes into folder `d` and gives its message ("" when it worked).
  struct Escritor {
    const char* nombre;
    const char* fichero;  // relative to the folder
    std::function<std::string(const fs::path&)> escribe;
    std::string antiguo = "viejo\n";  // the file there before
  };
  auto mostrado = [this] {
    const std::vector<std::string> t = Textos();
    previstas.mensajes.clear();
    return t.empty() ? std::string() : t.back();
  };
  const std::vector<Escritor> escritores = {
      {"project file", "p.xml",
       [&](const fs::path& d) {
         return OBJ2XML((d / "p.xml").string(), f.estado.Proyecto()).escribir().mensaje;
       }},
      {"user catalogue", "database/bd_user.xml",
       [&](const fs::path& d) {
         f.estado.dir_programa = d.string();
         const bool bien = f.GuardaBaseDatos(true);
         f.estado.dir_programa = carpeta_programa;
         return bien ? std::string() : mostrado();
       },
       // Another window's, which joins this one's before the write.
       Catalogo("Vieja", "No")},
      {"unified tool file", "p.ctehexml",
       [&](const fs::path& d) {
         return OBJ2CTEHEXML(f.estado.Proyecto()->plantilla_ctehexml, f.estado.Proyecto(),
                             (d / "p.ctehexml").string(), true)
             .escribir()
             .mensaje;
       }},
      {"composed IDF", "p.idf",
       [&](const fs::path& d) {
         return escribir_idf(f.estado.Proyecto(),
                             std::string(SOURCE_DIR) + "/data/recursos/EPLUS/PLANTILLA_8.6.idf",
                             (d / "p.idf").string(), "", CONFIG_IDF{"8.6"})
             .mensaje;
       }},
      {"grid table", "p_tabla.html",
       [&](const fs::path& d) {
         f.estado.Proyecto()->name = (d / "p.xml").string();
         const bool bien = f.rejillas->Button2Click();
         f.estado.Proyecto()->name = proyecto_antes;
         const std::string m = mostrado();
         return bien ? std::string() : m;
       }},
  };
  auto temporales = [](const fs::path& d) {
    std::vector<std::string> t;
    for (const auto& e : fs::recursive_directory_iterator(d))
      if (e.path().filename().string().find(".tmp.") != std::string::npos) t.push_back(e.path().string());
    return t;
  };
  for (const Escritor& e : escritores) {  // each works where there is room
    SCOPED_TRACE(e.nombre);
    const fs::path d = carpeta / "con_sitio";
    fs::create_directories(d / "database");
    EXPECT_EQ(e.escribe(d), "");
    EXPECT_GT(fs::file_size(d / e.fichero), 1024u);
  }
  previstas.mensajes.clear();

  for (const bool disco_lleno : {false, true}) {
    SCOPED_TRACE(disco_lleno ? "full file system" : "file-size limit");
    const fs::path d = carpeta / (disco_lleno ? "lleno" : "limitado");
    std::unique_ptr<SistemaLleno> lleno;
    if (disco_lleno) {
      lleno = std::make_unique<SistemaLleno>(d);
      if (!lleno->activo()) {
        std::cout << "[ SKIPPED  ] full file system: " << lleno->motivo() << "\n";
        continue;
      }
    }
    fs::create_directories(d / "database");
    for (const Escritor& e : escritores) Escribe(d / e.fichero, e.antiguo);
    if (lleno) lleno->Llena();
    const std::string razon = std::strerror(disco_lleno ? ENOSPC : EFBIG);
    for (const Escritor& e : escritores) {
      SCOPED_TRACE(e.nombre);
      std::string mensaje;
      {
        LimiteEscritura limite(disco_lleno ? RLIM_INFINITY : 1024);
        mensaje = e.escribe(d);
      }
      EXPECT_NE(mensaje, "");
      EXPECT_NE(mensaje.find(razon), std::string::npos) << mensaje;
      EXPECT_EQ(Lee(d / e.fichero), e.antiguo);
      EXPECT_EQ(temporales(d), std::vector<std::string>{});
    }
  }
  // The program goes on: the project is still there and saves where there is room.
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  EXPECT_EQ(OBJ2XML(f.estado.Proyecto()->name, f.estado.Proyecto()).escribir().mensaje, "");
}

}  // namespace
