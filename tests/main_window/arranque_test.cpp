#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>
#include <unistd.h>

#include "control.h"
#include "gestos.h"
#include "U_3dviewer.h"
#include "OBJ2XML.h"
#include "U_acercade.h"
#include "U_bd.h"
#include "U_eplusresults.h"
#include "U_graf.h"
#include "Unit1.h"
#include "xmlParser.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Utiles.h"
#include "anfitrion_web.h"
#include "XML_BD_LOCALIDADES.h"
#include "XML_CATALOGO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"
#include "formularios.h"
#include "os/avisos.h"
#include "ui/texto.h"
#include "comun/ficheros.h"
#include "conduce_pantalla.h"

namespace fs = std::filesystem;
using plataforma::ui::RespuestasPrevistas;

namespace {

const std::string AVISO_HULC = "No se encuentra la aplicaci\xF3n de certificaci\xF3n Herramienta Unificada.";

using comun::Escribe;

// A fresh program folder (database/, recursos/, proyectos/), empty unless a test
// writes files into it. Every message and the start page are answered in advance.
class Arranque : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() / ("vorlant_arranque_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
    for (const char* sub : {"database", "recursos", "proyectos"}) fs::create_directories(carpeta / sub);
    // The catalogue's save log goes to the current folder.
    antes = fs::current_path();
    fs::current_path(carpeta);
  }
  void TearDown() override {
    LiberaFormularios();
    fs::current_path(antes);
    fs::remove_all(carpeta);
  }
  fs::path antes;
  void Arranca() { CreaFormularios(carpeta.string()); }

  fs::path carpeta;
  RespuestasPrevistas previstas;
};

std::vector<std::string> Textos(const QListWidget* lista) {
  std::vector<std::string> t;
  for (int i = 0; i < lista->count(); ++i) t.push_back(lista->item(i)->text().toStdString());
  return t;
}

}  // namespace

TEST_F(Arranque, FreshFolderWithoutDatabaseFilesStartsShowsAndCloses) {
  Arranca();
  ASSERT_NE(F_VORLANT, nullptr);
  TF_VORLANT& f = *F_VORLANT;
  EXPECT_EQ(f.estado.dir_programa, carpeta.string());

  // No unified tool configured, the usual case: nothing is said of it at start (the
  // export says it when asked for); the missing program catalogue is named. The start
  // page runs modally.
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].texto, Utf8AAnsi("No se encuentra la base de datos del programa ") +
                                             carpeta.string() +
                                             Utf8AAnsi("/database/bd_programa.xml. Vorlant arranca sin sus "
                                                       "elementos."));
  EXPECT_FALSE(f.hulc_encontrada);
  EXPECT_EQ(previstas.modales, std::vector<std::string>{"F_INICIOWEB"});

  EXPECT_EQ(f.estado.localidades, nullptr);
  EXPECT_TRUE(f.estado.basedatos.proyecto->objetos.empty());
  EXPECT_TRUE(f.ayuda.objetos.empty());
  EXPECT_EQ(f.estado.Proyecto(), nullptr);
  EXPECT_EQ(Control<QLineEdit>(f.TS_VORLANT, "E_PROY_NAME")->text(), "ProyectoNuevo1");
  EXPECT_EQ(plataforma::ui::AAnsi(f.L_VERSION->text()), VERSION_VORLANT);
  EXPECT_EQ(Control<plataforma::ui::ListaDesplegable>(f.TS_EDITOR, "CB_TIPOARBOL")->Text(), "EnergyPlus");
  EXPECT_EQ(Control<plataforma::ui::ListaDesplegable>(f.TS_EPLUS, "CB_VERSIONEP")->Text(), "9.0");
  EXPECT_EQ(Control<plataforma::ui::RejillaCadenas>(f.TS_EDITOR, "SG_EDITOR")->ColCount(), 0);
  EXPECT_EQ(Control<plataforma::ui::RejillaCadenas>(f.TS_EDITOR, "SG_EDITOR")->RowCount(), 0);
  EXPECT_EQ(Control<plataforma::ui::RejillaCadenas>(f.TS_VORLANT, "SG_DXFFILES")->Cell(0, 0),
            "Fichero dxf planta");
  EXPECT_EQ(Control<plataforma::ui::RejillaCadenas>(f.TS_VORLANT, "SG_DXFFILES")->RowCount(), 2);

  // Only the plan page, on show; the editor controls of the default editor mode.
  for (int i = 0; i < f.PC_GENERAL->count(); ++i)
    EXPECT_EQ(f.PC_GENERAL->isTabVisible(i), f.PC_GENERAL->widget(i) == f.TS_VORLANT) << i;
  EXPECT_EQ(f.PC_GENERAL->currentWidget(), f.TS_VORLANT);
  for (const char* opcion : {"CB_COLUMNAS", "CB_MULTIPLE_SEL", "CB_Filtro", "Button2"})
    EXPECT_FALSE(Control<QWidget>(f.TS_EDITOR, opcion)->isHidden()) << opcion;
  for (QWidget* w : {static_cast<QWidget*>(f.SB_BD), static_cast<QWidget*>(f.SB_HU),
                     static_cast<QWidget*>(f.SB_EP), static_cast<QWidget*>(f.SB_EPRES),
                     static_cast<QWidget*>(f.CB_MODIFICABD), static_cast<QWidget*>(f.P_INICIO)})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_FALSE(f.CB_VISTA3D->Checked());
  EXPECT_EQ(f.windowTitle(), "Vorlant");
  EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);

  // The secondary forms, created after the main form in their order.
  std::vector<std::string> ventanas;
  for (QObject* o : f.children())
    if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow())
      ventanas.push_back(w->objectName().toStdString());
  EXPECT_EQ(ventanas, (std::vector<std::string>{"Form3D", "F_EDITOR_COMPO_CERR", "F_EDITOR_COMPO_HUECO",
                                                "F_EPLUSRES", "F_DB", "F_ACERCADE", "U_GRAFICA"}));
  EXPECT_EQ(F_VORLANT->VentanaBd()->windowTitle(), "Distribuciones");
  EXPECT_EQ(F_VORLANT->ResultadosEPlus()->windowTitle(), "Resultados EnergyPlus");
  for (QWidget* w : std::initializer_list<QWidget*>{
           F_VORLANT->EditorCerramientos(), F_VORLANT->EditorHuecos(), F_VORLANT->ResultadosEPlus(),
           F_VORLANT->VentanaBd(), F_VORLANT->AcercaDe(), F_VORLANT->Grafica()})
    EXPECT_FALSE(w->isVisible());

  f.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.close());
  EXPECT_FALSE(f.isVisible());
  // Closing freed the catalogue's elements and, in editor mode, saved the (empty) user
  // catalogue.
  EXPECT_TRUE(f.estado.basedatos.proyecto->objetos.empty());
  EXPECT_TRUE(fs::exists(carpeta / "database" / "bd_user.xml"));
  LiberaFormularios();
  EXPECT_EQ(F_VORLANT, nullptr);
}

TEST_F(Arranque, StartPageHostOfTheConfigurationThatCannotBeReachedIsSaid) {
  const std::string caido = Anfitrion::Caido();
  ASSERT_FALSE(caido.empty());
  Escribe(carpeta / "database/config.txt", "SERVIDOR_INICIO\n" + caido + "\n");
  Escribe(carpeta / "database/web_inicio.html", "<html><body>local</body></html>");
  Escribe(carpeta / "database/bd_programa.xml",
          "<PROYECTO_VORLANT><CAPA_MATERIAL name=\"a\"/></PROYECTO_VORLANT>");
  Arranca();
  ASSERT_NE(F_VORLANT, nullptr);
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].texto,
            Utf8AAnsi("No está conectado a internet. La web no está actualizada."));
  EXPECT_EQ(previstas.modales, std::vector<std::string>{"F_INICIOWEB"});
  // Why, for whoever looks: the host and the reason in the output panel.
  EXPECT_TRUE(Control<QPlainTextEdit>(F_VORLANT->TS_VORLANT, "M_INFOTRAZOR")
                  ->toPlainText()
                  .contains(QString::fromStdString(caido)));
  EXPECT_EQ(comun::Lee(carpeta / "database/web_inicio.html"), "<html><body>local</body></html>");
}

// A configuration value of a megabyte in one line: whatever it goes to at start (the start
// page's host said in the output panel, the unified tool's command, the version text), no
// line shown holds more than a message shows, and a cut one says its whole length.
TEST_F(Arranque, LongConfigurationValuesShowNoLineLongerThanAMessageShows) {
  const std::string largo(1 << 20, 'a');
  for (const char* clave :
       {"SERVIDOR_INICIO", "EJECUTABLE_HULC", "CARPETA_PROYECTOS_HULC", "VERSION", "F_VERSION_EPLUS"}) {
    SCOPED_TRACE(clave);
    Escribe(carpeta / "database/config.txt", std::string(clave) + "\n" + largo + "\n");
    previstas.mensajes.clear();
    Arranca();
    ASSERT_NE(F_VORLANT, nullptr);
    std::vector<QString> mostrados;
    for (const auto& m : previstas.mensajes) mostrados.push_back(plataforma::ui::AUnicode(m.texto));
    mostrados.push_back(Control<QPlainTextEdit>(F_VORLANT->TS_VORLANT, "M_INFOTRAZOR")->toPlainText());
    bool cortada = false;
    for (const QString& t : mostrados)
      for (const QString& linea : t.split(u'\n')) {
        EXPECT_LE(linea.size(), plataforma::ui::LARGO_LINEA_MOSTRADA + 60) << linea.left(200).toStdString();
        cortada = cortada || linea.contains(QString::fromUtf8("caracteres, cortada)"));
      }
    if (std::string(clave) == "SERVIDOR_INICIO") {
      EXPECT_TRUE(cortada);
    }
    LiberaFormularios();
  }
}

// A configuration file that is there but cannot be read is said, and the program runs on
// the defaults; a missing one is no news.
TEST_F(Arranque, ConfigurationThatCannotBeReadIsSaid) {
  auto dichos = [&] {
    std::vector<std::string> t;
    for (const auto& m : previstas.mensajes)
      if (m.texto.find("config.txt") != std::string::npos) t.push_back(m.titulo + "|" + m.texto);
    return t;
  };
  Arranca();
  EXPECT_TRUE(dichos().empty()) << ::testing::PrintToString(dichos());
  LiberaFormularios();
  previstas.mensajes.clear();
  fs::create_directories(carpeta / "database/config.txt");
  Arranca();
  const std::vector<std::string> vistos = dichos();
  ASSERT_EQ(vistos.size(), 1u);
  EXPECT_EQ(vistos[0].rfind(
                "Aviso|No se puede leer el fichero " + (carpeta / "database/config.txt").string() + ": ", 0),
            0u)
      << vistos[0];
  EXPECT_TRUE(F_VORLANT->estado.configuracion.MODO_EDITOR);
}

// An exception that escapes the start or the loop is said, and the program ends as failed;
// otherwise its code is the loop's.
TEST_F(Arranque, AnExceptionThatEscapesIsSaidAndTheProgramFails) {
  struct Caso {
    const char* que;
    std::function<int()> programa;
    int codigo;
    const char* dicho;  // "" for no message
  };
  const Caso casos[] = {
      {"the loop ends", [] { return 0; }, 0, ""},
      {"the loop's own code", [] { return 3; }, 3, ""},
      {"out of memory", []() -> int { throw std::bad_alloc(); }, 1, "no queda memoria"},
      {"a library's exception", []() -> int { throw std::runtime_error("tabla rota"); }, 1, "tabla rota"},
      {"anything else", []() -> int { throw 7; }, 1, "Vorlant se cierra"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    previstas.mensajes.clear();
    EXPECT_EQ(EjecutaVorlant(c.programa), c.codigo);
    if (!*c.dicho) {
      EXPECT_TRUE(previstas.mensajes.empty());
      continue;
    }
    ASSERT_EQ(previstas.mensajes.size(), 1u);
    EXPECT_EQ(previstas.mensajes[0].texto.rfind("Vorlant se cierra por un error que no esperaba", 0), 0u);
    EXPECT_NE(previstas.mensajes[0].texto.find(c.dicho), std::string::npos) << previstas.mensajes[0].texto;
  }
}

TEST_F(Arranque, StartPageThatWouldStopTheStartIsRefusedAndTheNextStartsToo) {
  // The host's page would have the browser read a device; refused, the copy kept.
  const std::string local = "<html><body>local</body></html>";
  Anfitrion host(Http("200 OK", "<html><body><img src='file:///dev/zero'></body></html>"));
  ASSERT_TRUE(host.Escucha());
  Escribe(carpeta / "database/config.txt", "SERVIDOR_INICIO\n" + host.servidor() + "\n");
  Escribe(carpeta / "database/web_inicio.html", local);
  Escribe(carpeta / "database/bd_programa.xml",
          "<PROYECTO_VORLANT><CAPA_MATERIAL name=\"a\"/></PROYECTO_VORLANT>");
  Arranca();
  ASSERT_NE(F_VORLANT, nullptr);
  EXPECT_EQ(host.pedidos, 1);
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  // The start waits as users get it (3 s): a loaded machine may say the host did not
  // answer in time instead of what it sent (inicio_test tells the two apart); either way
  // the page is not taken.
  EXPECT_NE(previstas.mensajes[0].texto.find(Utf8AAnsi("La web no está actualizada.")), std::string::npos);
  EXPECT_EQ(previstas.modales, std::vector<std::string>{"F_INICIOWEB"});
  EXPECT_EQ(comun::Lee(carpeta / "database/web_inicio.html"), local);
  LiberaFormularios();

  // A copy that would hang the browser (20,000 nested divisions) is left as it is and
  // the program starts, without a host, saying nothing in a box.
  const std::string anidada = [] {
    std::string r;
    for (int i = 0; i < 20000; ++i) r += "<div>";
    return r;
  }();
  Escribe(carpeta / "database/config.txt", "");
  Escribe(carpeta / "database/web_inicio.html", anidada);
  previstas.mensajes.clear();
  previstas.modales.clear();
  Arranca();
  ASSERT_NE(F_VORLANT, nullptr);
  EXPECT_TRUE(previstas.mensajes.empty());
  EXPECT_EQ(previstas.modales, std::vector<std::string>{"F_INICIOWEB"});
  EXPECT_TRUE(Control<QPlainTextEdit>(F_VORLANT->TS_VORLANT, "M_INFOTRAZOR")
                  ->toPlainText()
                  .contains("web_inicio.html"));
  EXPECT_EQ(comun::Lee(carpeta / "database/web_inicio.html"), anidada);
}

TEST_F(Arranque, DatabaseFilesAreReadFromTheProgramFolderWhateverTheWorkingFolder) {
  // The user's configuration: user mode, the unified tool found on PATH.
  Escribe(carpeta / "database/config.txt", "MODO_EDITOR\n0\nEJECUTABLE_HULC\nsh\nVERSION\nprograma\n");
  Escribe(carpeta / "database/help_vorlant.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<help_vorlant><LOCAL><TipoAcondicionado>"
          "<ayuda>Condici\xC3\xB3n del espacio</ayuda></TipoAcondicionado></LOCAL></help_vorlant>\n");
  Escribe(carpeta / "database/Variables_EnergyPlus.xml",
          "<VARIABLES_ENERGYPLUS>"
          "<S System=\"BASICO\"><V Version=\"9_0\"><A><X TEXTO=\"Zone Mean Air Temperature\"/>"
          "<X TEXTO=\"Site Outdoor Air Drybulb Temperature\"/></A><B><X TEXTO=\"Zone Mean Air "
          "Temperature\"/></B></V>"
          "<V Version=\"8_6\"><A><X TEXTO=\"solo 8.6\"/></A></V></S>"
          "<S System=\"IDEAL_ZONES\"><V Version=\"9_0\"><A><X TEXTO=\"Zone Mean Air Temperature\"/>"
          "<X TEXTO=\"Zone Ideal Loads Supply Air Total Heating Energy\"/></A><B/></V></S>"
          "</VARIABLES_ENERGYPLUS>\n");
  {
    XML_PROYECTO programa, usuario;
    auto* ladrillo = new XML_CAPAMATERIAL;
    ladrillo->name = "Ladrillo";
    ladrillo->actualizar_hash();
    programa.agregar_objeto(ladrillo, false);
    auto* propio = new XML_CAPAMATERIAL;
    propio->name = "Mi capa";
    propio->basedatos = "No";
    propio->actualizar_hash();
    usuario.agregar_objeto(propio, false);
    EXPECT_TRUE(OBJ2XML((carpeta / "database/bd_programa.xml").string(), &programa).escribir());
    EXPECT_TRUE(OBJ2XML((carpeta / "database/bd_user.xml").string(), &usuario).escribir());
  }
  Escribe(carpeta / "proyectos/ProyectoNuevo1/ProyectoNuevo1.xml", "<PROYECTO_VORLANT/>\n");
  fs::create_directories(carpeta / "proyectos/ProyectoNuevo2");  // a folder without its file is free

  // Started from another folder that has a configuration of its own.
  const fs::path otra = carpeta / "otra";
  Escribe(otra / "database/config.txt", "VERSION\notra\nMODO_EDITOR\n1\n");
  const fs::path antes = fs::current_path();
  fs::current_path(otra);
  Arranca();
  fs::current_path(antes);
  ASSERT_NE(F_VORLANT, nullptr);
  TF_VORLANT& f = *F_VORLANT;

  EXPECT_EQ(f.estado.configuracion.VERSION, "programa");
  EXPECT_FALSE(f.estado.configuracion.MODO_EDITOR);
  EXPECT_TRUE(f.hulc_encontrada);
  EXPECT_TRUE(previstas.mensajes.empty());
  for (const char* opcion : {"CB_COLUMNAS", "CB_MULTIPLE_SEL", "CB_Filtro", "Button2"})
    EXPECT_TRUE(Control<QWidget>(f.TS_EDITOR, opcion)->isHidden()) << opcion;

  EXPECT_EQ(Control<QLineEdit>(f.TS_VORLANT, "E_PROY_NAME")->text(), "ProyectoNuevo2");
  EXPECT_EQ(f.ayuda.buscar_ayuda("LOCAL", "TipoAcondicionado", "ayuda"), "Condici\xC3\xB3n del espacio");

  const auto& catalogo = f.estado.basedatos.proyecto->objetos;
  ASSERT_EQ(catalogo.size(), 2u);
  EXPECT_EQ(catalogo[0]->name, "Ladrillo");
  EXPECT_EQ(catalogo[0]->basedatos, "Si");
  EXPECT_EQ(catalogo[1]->name, "Mi capa");
  EXPECT_EQ(catalogo[1]->basedatos, "No");

  // Version 9.0: both systems' variables, each once.
  EXPECT_EQ(Textos(Control<QListWidget>(f.TS_EPLUS, "M_OUT1")),
            (std::vector<std::string>{"Zone Mean Air Temperature", "Site Outdoor Air Drybulb Temperature",
                                      "Zone Ideal Loads Supply Air Total Heating Energy"}));
  EXPECT_EQ(Textos(Control<QListWidget>(f.TS_EPLUS, "M_OUT2")),
            std::vector<std::string>{"Zone Mean Air Temperature"});
  Control<plataforma::ui::ListaDesplegable>(f.TS_EPLUS, "CB_VERSIONEP")->SetItemIndex(1);
  f.TS_EPLUS->LlenaListasVariables();
  EXPECT_EQ(Textos(Control<QListWidget>(f.TS_EPLUS, "M_OUT1")), std::vector<std::string>{"solo 8.6"});
  Control<plataforma::ui::ListaDesplegable>(f.TS_EPLUS, "CB_VERSIONEP")
      ->SetText("9.1");  // a typed version loads nothing
  f.TS_EPLUS->LlenaListasVariables();
  EXPECT_TRUE(Textos(Control<QListWidget>(f.TS_EPLUS, "M_OUT1")).empty());

  // User mode: closing saves nothing at all.
  const auto antes_cierre = fs::last_write_time(carpeta / "database/bd_user.xml");
  f.close();
  EXPECT_EQ(fs::last_write_time(carpeta / "database/bd_user.xml"), antes_cierre);
  EXPECT_FALSE(fs::exists(carpeta / "guarda_bd.txt"));
  EXPECT_FALSE(fs::exists(otra / "guarda_bd.txt"));
}

TEST_F(Arranque, LocalitiesOnlyWithTheirFileInTheProgramFolder) {
  Escribe(carpeta / "database/config.txt", "EJECUTABLE_HULC\n/no/hay/CTEHE2013\n");
  Escribe(carpeta / "database/bd_programa.xml",
          "<PROYECTO_VORLANT><CAPA_MATERIAL name=\"a\"/></PROYECTO_VORLANT>");
  Arranca();
  EXPECT_EQ(F_VORLANT->estado.localidades, nullptr);
  EXPECT_FALSE(F_VORLANT->hulc_encontrada);  // named but not there
  // A configured program that is not there is told at start, with the default caption.
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].texto.substr(0, AVISO_HULC.size()), AVISO_HULC);
  EXPECT_EQ(previstas.mensajes[0].titulo, "Vorlant");
  LiberaFormularios();

  const fs::path localidades = fs::path(SOURCE_DIR) / "data/database/Localidades_Zonas.xml";
  ASSERT_TRUE(fs::exists(localidades));
  fs::copy_file(localidades, carpeta / "database/Localidades_Zonas.xml");
  Arranca();
  ASSERT_NE(F_VORLANT->estado.localidades, nullptr);
  EXPECT_FALSE(F_VORLANT->estado.localidades->comunidades.empty());
  F_VORLANT->close();
  EXPECT_EQ(F_VORLANT->estado.localidades, nullptr);
}

TEST_F(Arranque, LayoutOfTheWindowAndItsPages) {
  Arranca();
  TF_VORLANT& f = *F_VORLANT;
  f.setWindowState(Qt::WindowNoState);
  f.resize(1200, 800);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.FormResize();

  // The start panel is laid out over everything but left out of sight, as it is made.
  EXPECT_EQ(f.P_INICIO->geometry(), QRect(0, 0, 1150, 750));
  EXPECT_TRUE(f.P_INICIO->isHidden());
  EXPECT_EQ(f.SBAbrir->x(), f.SBNuevo->width());
  // Hidden toolbar buttons keep their room, as in the form.
  EXPECT_EQ(f.CB_VISTA3D->x(), 7 * f.SBNuevo->width());
  EXPECT_EQ(f.CB_MODIFICABD->y(), f.CB_VISTA3D->height() + 5);
  EXPECT_EQ(f.I_VORLANT->x() + f.I_VORLANT->width(), 1150 - 10);
  EXPECT_EQ(f.B_ACERCADE->x() + f.B_ACERCADE->width(), f.P_OCULTO->x() - 5);
  EXPECT_EQ(f.PC_GENERAL->geometry(), QRect(5, f.SBNuevo->height() + 2, 1145, 750 - f.SBNuevo->height() - 2));

  const QSize pagina = f.TS_VORLANT->size();
  const auto* planos = Control<plataforma::ui::RejillaCadenas>(f.TS_VORLANT, "SG_DXFFILES");
  const QRect opciones = Control<QWidget>(f.TS_VORLANT, "P_OPCIONESGENERA")->geometry();
  EXPECT_EQ(planos->width(), pagina.width() - 15);
  EXPECT_EQ(planos->height(), pagina.height() / 3);
  EXPECT_EQ(planos->ColWidth(0), planos->width() * 7 / 10);
  EXPECT_EQ(planos->ColWidth(1), planos->width() - planos->ColWidth(0) - 30);
  EXPECT_EQ(opciones.y(), planos->y() + planos->height());
  EXPECT_EQ(opciones.y() + opciones.height(), pagina.height() - 10);
  // Trazor's output over the options panel, beside the buttons and height boxes.
  const QRect salida = Control<QWidget>(f.TS_VORLANT, "M_INFOTRAZOR")->geometry(),
              crea = Control<QWidget>(f.TS_VORLANT, "B_CREA3D")->geometry();
  EXPECT_TRUE(opciones.contains(salida));
  EXPECT_EQ(salida.right(), opciones.right());
  EXPECT_EQ(salida.height(), opciones.height());
  EXPECT_GT(salida.left(), opciones.left() + crea.x() + crea.width());

  // The editor page, on a project opened as a user opens it (a storey with a space, and a
  // shade): a space chosen in the tree brings the grid on show.
  {
    XML_PROYECTO casa;
    auto* planta = conduce::Registra(&casa, new XML_PLANTA(), "P1");
    auto* aula = new XML_LOCAL();
    aula->planta = planta;
    conduce::Registra(&casa, aula, "Aula");
    auto* toldo = new XML_POLYGON();
    for (const auto& v : {std::array<double, 3>{0, 0, 3}, {2, 0, 3}, {2, 1, 3}})
      toldo->agregar_vertice(v[0], v[1], v[2]);
    conduce::Registra(&casa, toldo, "toldo");
    auto* toldo_sombra = new XML_SOMBRA();
    toldo_sombra->ref_poligono = toldo;
    conduce::Registra(&casa, toldo_sombra, "Toldo");
    fs::create_directories(carpeta / "proyectos/casa");
    ASSERT_TRUE(OBJ2XML((carpeta / "proyectos/casa/casa.xml").string(), &casa).escribir());
  }
  ASSERT_TRUE(f.AbreProyecto((carpeta / "proyectos/casa/casa.xml").string()));
  previstas.mensajes.clear();
  XML_BASE* espacio = f.estado.Proyecto()->buscar_por_nombre("Aula");
  XML_BASE* sombra = f.estado.Proyecto()->buscar_por_nombre("Toldo");
  ASSERT_NE(espacio, nullptr);
  ASSERT_NE(sombra, nullptr);
  ASSERT_TRUE(f.TS_EDITOR->isVisible());
  auto* arbol = Control<plataforma::ui::ArbolElementos>(f.TS_EDITOR, "T_EDITOR");
  auto nodo_de = [arbol](const std::string& texto) {
    for (QTreeWidgetItem* n : arbol->Nodes())
      if (plataforma::ui::ArbolElementos::Data(n) && plataforma::ui::ArbolElementos::Text(n) == texto)
        return n;
    return static_cast<QTreeWidgetItem*>(nullptr);
  };
  ASSERT_TRUE(gestos::PulsaNodo(arbol, nodo_de("Aula")));
  ASSERT_EQ(f.seleccion, std::vector<XML_BASE*>{espacio});
  auto* rejilla = Control<plataforma::ui::RejillaCadenas>(f.TS_EDITOR, "SG_EDITOR");
  QWidget* barra = Control<QWidget>(f.TS_EDITOR, "SP_ARBOL");
  ASSERT_TRUE(rejilla->isVisible());
  f.FormResize();
  const int ancho_tab = f.TS_EDITOR->width();
  // The tree takes 30 % (its labels are long); the bar between it and the grid moves.
  EXPECT_EQ(arbol->width(), ancho_tab * 3 / 10);
  EXPECT_EQ(barra->x(), arbol->width());
  EXPECT_EQ(rejilla->x(), barra->x() + barra->width());
  const int completo = ancho_tab - 5 - rejilla->x();
  EXPECT_EQ(rejilla->width(), completo);
  EXPECT_EQ(arbol->y() + arbol->height(), f.TS_EDITOR->height() - 5);
  // The bar grabbed and dragged `dx` pixels, then let go.
  auto arrastra = [barra](int dx) {
    const QPoint agarre(2, 50), destino = agarre + QPoint(dx, 0);
    QMouseEvent pulsa(QEvent::MouseButtonPress, agarre, barra->mapToGlobal(agarre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(barra, &pulsa);
    QMouseEvent mueve(QEvent::MouseMove, destino, barra->mapToGlobal(destino), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(barra, &mueve);
    QMouseEvent suelta(QEvent::MouseButtonRelease, destino, barra->mapToGlobal(destino), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(barra, &suelta);
  };
  // Dragging the bar 100 pixels right widens the tree by as much; the grid follows.
  arrastra(100);
  EXPECT_EQ(arbol->width(), ancho_tab * 3 / 10 + 100);
  EXPECT_EQ(rejilla->x(), barra->x() + barra->width());
  EXPECT_EQ(rejilla->x() + rejilla->width(), ancho_tab - 5);
  // And back again.
  arrastra(-100);
  EXPECT_EQ(arbol->width(), ancho_tab * 3 / 10);
  // A clicked cell whose help is a panel beside the grid (a space's occupancy distribution,
  // a shade's polygon): the grid keeps half its width and the panel takes the rest.
  auto pulsa_celda = [&f, rejilla](const std::string& etiqueta) {
    int fila = -1;
    for (int r = 0; r < rejilla->RowCount(); ++r)
      if (rejilla->Cell(0, r) == etiqueta) fila = r;
    ASSERT_GT(fila, 0) << etiqueta;
    ASSERT_TRUE(rejilla->SetCurrentCell(1, fila));
    f.rejillas->SG_EDITORClick(rejilla);
  };
  pulsa_celda(Utf8AAnsi("Distribución ocupantes"));
  ASSERT_TRUE(f.panel_elemento->P_HELP_DISTRI->isVisible());
  EXPECT_EQ(rejilla->width(), completo / 2);
  // Shades are listed in the tree by kind of element.
  auto* por_elementos = Control<QAbstractButton>(f.TS_EDITOR, "CB_PORELEMENTOS");
  ASSERT_TRUE(por_elementos->isVisible());
  gestos::PulsaCasilla(por_elementos);
  ASSERT_TRUE(gestos::PulsaNodo(arbol, nodo_de("Toldo")));
  ASSERT_EQ(f.seleccion, std::vector<XML_BASE*>{sombra});
  pulsa_celda(Utf8AAnsi("Polígono"));
  const QWidget* poligono = f.panel_elemento->P_POLIGONO;
  ASSERT_TRUE(poligono->isVisible());
  EXPECT_FALSE(f.panel_elemento->P_HELP_DISTRI->isVisible());
  EXPECT_EQ(rejilla->width(), completo / 2);
  EXPECT_EQ(poligono->x(), rejilla->x() + rejilla->width());
  EXPECT_EQ(poligono->x() + poligono->width(), ancho_tab - 5);
  EXPECT_EQ(poligono->height(), arbol->height());
}

TEST(AyudaVorlant, LookUpsByTipoKeyAndValue) {
  const fs::path ruta = fs::temp_directory_path() / ("vorlant_ayuda_" + std::to_string(::getpid()) + ".xml");
  Escribe(ruta,
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<help_vorlant>"
          "<LOCAL><name><ayuda>Nombre</ayuda></name></LOCAL>"
          "<LOCAL><TipoAcondicionado><ayuda>Tipo</ayuda><defecto>img/def.bmp</defecto>"
          "<Acondicionado>img/acond.bmp</Acondicionado><Peque\xC3\xB1o>img/p.bmp</Peque\xC3\xB1o><vacio/>"
          "</TipoAcondicionado></LOCAL></help_vorlant>\n");
  help_vorlant a;
  ASSERT_TRUE(a.leer_ayuda(ruta.string()));
  // The second LOCAL still answers; a value in UTF-8 in the file matches the program's text.
  EXPECT_EQ(a.buscar_ayuda("LOCAL", "TipoAcondicionado", "ayuda"), "Tipo");
  EXPECT_EQ(a.buscar_ayuda("LOCAL", "TipoAcondicionado", "Peque\xF1o"), "img/p.bmp");
  EXPECT_EQ(a.buscar_ayuda("LOCAL", "TipoAcondicionado", "No habitable"), "");
  EXPECT_EQ(a.buscar_ayuda("LOCAL", "TipoAcondicionado", "defecto"), "img/def.bmp");
  EXPECT_EQ(a.buscar_ayuda("LOCAL", "TipoAcondicionado", "vacio"), "");
  EXPECT_EQ(a.buscar_ayuda("PLANTA", "name", "ayuda"), "");

  Escribe(ruta, "<otra_raiz><LOCAL><name><ayuda>x</ayuda></name></LOCAL></otra_raiz>\n");
  help_vorlant b;
  EXPECT_FALSE(b.leer_ayuda(ruta.string()));
  EXPECT_TRUE(b.objetos.empty());
  EXPECT_FALSE(b.leer_ayuda("/no/hay/help_vorlant.xml"));
  fs::remove(ruta);
}

// A help file that cannot be read says why, and where the XML stopped being readable.
TEST(AyudaVorlant, FallosConSuLinea) {
  const fs::path ruta = fs::temp_directory_path() / ("vorlant_ayuda_" + std::to_string(::getpid()) + ".xml");
  const std::string r = ruta.string();
  const struct {
    const char* nombre;
    const char* texto;  // null: no file
    bool correcto;
    std::string mensaje;  // its start
    long linea;
  } casos[] = {
      {"buena", "<help_vorlant><LOCAL><name><ayuda>x</ayuda></name></LOCAL></help_vorlant>\n", true, "", 0},
      {"sin fichero", nullptr, false, "No se puede leer el fichero " + r + ": ", 0},
      {"otra raiz", "<otra_raiz/>\n", false,
       "El fichero " + r + " no es un fichero de ayuda (falta el elemento help_vorlant)", 0},
      {"entidad desconocida en la linea 3",
       "<?xml version=\"1.0\"?>\n<help_vorlant>\n<LOCAL><name><ayuda>a &zz; b</ayuda></name></LOCAL>\n"
       "</help_vorlant>\n",
       false,
       "No se puede leer el fichero " + r + ": " + XMLNode::errorText(eXMLErrorUnknownCharacterEntity) +
           " (linea 3, columna ",
       3},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    fs::remove(ruta);
    if (c.texto) Escribe(ruta, c.texto);
    help_vorlant a;
    const plataforma::Resultado leido = a.leer_ayuda(r);
    EXPECT_EQ(leido.correcto, c.correcto);
    EXPECT_EQ(leido.mensaje.substr(0, c.mensaje.size()), c.mensaje);
    EXPECT_EQ(leido.linea, c.linea);
  }
  fs::remove(ruta);
}

// What a library reports while the window lives is shown in its output panel; once
// the window is gone it goes to the error stream again.
TEST_F(Arranque, LibraryMessagesGoToTheOutputPanel) {
  Arranca();
  TF_VORLANT& f = *F_VORLANT;
  const auto* salida = Control<QPlainTextEdit>(f.TS_VORLANT, "M_INFOTRAZOR");
  EXPECT_TRUE(salida->isHidden());
  plataforma::AvisaFormato("Error reading groupcode: %d\n", 70);
  EXPECT_EQ(salida->toPlainText().toStdString(), "Error reading groupcode: 70");
  EXPECT_FALSE(salida->isHidden());
  LiberaFormularios();
  testing::internal::CaptureStderr();
  plataforma::Avisa("sin ventana");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "sin ventana\n");
}
