// The EnergyPlus path on a real display, as a user goes through it with the mouse and
// the keyboard: the "Sistemas EnergyPlus" tab, an output variable added, the export,
// then (once EnergyPlus has left its CSV beside the file) the results: the surface, the
// line, the monthly bars in kWh, a copy to the clipboard, a space chosen in the tree
// narrowing the variables, and Escape. Screenshots of the three charts go to the
// folder given. Every message and the start page are answered in advance; the opening
// of the composed file with its program is recorded. Usage:
//   resultados_vorlant PROGRAM_FOLDER PICTURES_FOLDER
// Exit code 0 when every step held; each step is reported on the standard output.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "../control.h"
#include "../../comun/proyecto_prueba.h"
#include "../conduce_pantalla.h"
#include "../csv_resultados.h"
#include "U_eplusresults.h"
#include "OBJ2XML.h"
#include "Unit1.h"
#include "formularios.h"
#include "gl/panel_gl.h"
#include "ui/aplicacion.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

// The X, D-Bus and Mesa libraries keep memory to the end of the process; the windows'
// own code is checked for leaks by the tests without a display.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using conduce::Comprueba;
using namespace prueba;
using conduce::fallos;

// A click through the window system at a point of a widget (its centre by default).
void Clic(QWidget* w, QPoint punto = QPoint(-1, -1)) {
  if (punto.x() < 0) punto = w->rect().center();
  QWidget* ventana = w->window();
  QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(ventana, punto));
}

// A check box is clicked on its box, at its left.
void ClicCasilla(QWidget* casilla) { Clic(casilla, QPoint(8, casilla->height() / 2)); }

// The colours of a part of the screen, counted every 3 pixels.
size_t Colores(const QImage& imagen) {
  std::set<QRgb> colores;
  for (int y = 0; y < imagen.height(); y += 3)
    for (int x = 0; x < imagen.width(); x += 3) colores.insert(imagen.pixel(x, y));
  return colores.size();
}

QImage Pantalla(QApplication& aplicacion) {
  QCoreApplication::processEvents();
  aplicacion.sync();
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// Waits until the widget's part of the screen shows a drawing (many colours), then keeps
// the whole screen as the picture.
void Captura(QApplication& aplicacion, QWidget* w, const std::string& ruta, const char* que) {
  // Drawn, and the same in two grabs running: no repaint is under way.
  const QRect zona(w->mapToGlobal(QPoint(0, 0)), w->size());
  QImage anterior, pantalla;
  const bool dibujado = QTest::qWaitFor(
      [&] {
        anterior = pantalla;
        pantalla = Pantalla(aplicacion);
        return pantalla == anterior && Colores(pantalla.copy(zona)) > 20;
      },
      10000);
  Comprueba(dibujado, que);
  pantalla.save(QString::fromLocal8Bit(ruta.c_str()), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: resultados_vorlant CARPETA_PROGRAMA CARPETA_IMAGENES\n");
    return 2;
  }
  const std::string carpeta = argv[1], imagenes = argv[2];
  conduce::Sesion sesion(argc, argv, carpeta);
  QApplication& aplicacion = sesion.aplicacion;
  plataforma::ui::RespuestasPrevistas& previstas = sesion.previstas;
  TF_VORLANT* f = F_VORLANT;
  TF_EPLUSRES* r = F_VORLANT->ResultadosEPlus();

  // The project's file, as the user has it.
  const std::string fichero = carpeta + "/proyectos/Casa/Casa.xml";
  std::filesystem::create_directories(carpeta + "/proyectos/Casa");
  {
    XML_PROYECTO casa(fichero);
    ConstruyeEdificio(casa);
    SinValoresAjustados(casa);
    casa.buscar_por_nombre("Aula, 1")->name = "Aula 1";
    // In a town the localities know: the IDF's site is the project's, without a word.
    auto* datos = new XML_DATOSHU();
    datos->comunidad = "Comunidad de Madrid";
    datos->provincia = datos->poblacion = "Madrid";
    Agrega(casa, datos, "Datos");
    Comprueba(OBJ2XML(fichero, &casa).escribir().correcto, "el proyecto está escrito");
  }
  std::vector<std::string> abiertos;
  f->AbreConProgramaAsociado = [&](const std::string& ruta) {
    abiertos.push_back(ruta);
    return plataforma::Resultado::Bien();
  };

  f->show();
  if (!conduce::Expuesta(f)) return 1;
  Comprueba(conduce::Activa(f), "la ventana principal está activa");

  // Opened with "Abrir": nothing in this program shows, enables or moves a control.
  previstas.EligeFichero(fichero);
  Clic(f->SBAbrir);
  Comprueba(QTest::qWaitFor([&] { return f->estado.Proyecto() != nullptr; }, 10000),
            "Abrir carga el proyecto");
  Comprueba(f->SB_EP->isVisible() && f->SB_EPRES->isVisible(),
            "los botones de EnergyPlus se muestran con el proyecto abierto");
  previstas.mensajes.clear();

  // The page of EnergyPlus, by its tab.
  QTabBar* pestanas = f->PC_GENERAL->tabBar();
  Clic(pestanas, pestanas->tabRect(f->PC_GENERAL->indexOf(f->TS_EPLUS)).center());
  Comprueba(f->PC_GENERAL->currentWidget() == f->TS_EPLUS, "la pestaña muestra la página de EnergyPlus");

  // A variable of the offered list, added to the selected ones.
  QListWidgetItem* variable = nullptr;
  for (int i = 0; i < Control<QListWidget>(f->TS_EPLUS, "M_OUT1")->count() && !variable; ++i)
    if (Control<QListWidget>(f->TS_EPLUS, "M_OUT2")
            ->findItems(Control<QListWidget>(f->TS_EPLUS, "M_OUT1")->item(i)->text(), Qt::MatchExactly)
            .isEmpty())
      variable = Control<QListWidget>(f->TS_EPLUS, "M_OUT1")->item(i);
  Comprueba(variable != nullptr, "hay una variable sin seleccionar");
  if (!variable) return 1;
  Comprueba(!Control<QPushButton>(f->TS_EPLUS, "B_ADDOUT")->isEnabled(),
            "sin variable elegida, Añadir no actúa");
  Clic(Control<QListWidget>(f->TS_EPLUS, "M_OUT1")->viewport(),
       Control<QListWidget>(f->TS_EPLUS, "M_OUT1")->visualItemRect(variable).center());
  Comprueba(Control<QPushButton>(f->TS_EPLUS, "B_ADDOUT")->isEnabled(),
            "con una variable elegida, Añadir actúa");
  const int seleccionadas = Control<QListWidget>(f->TS_EPLUS, "M_OUT2")->count();
  Clic(Control<QPushButton>(f->TS_EPLUS, "B_ADDOUT"));
  Comprueba(Control<QListWidget>(f->TS_EPLUS, "M_OUT2")->count() == seleccionadas + 1 &&
                Control<QListWidget>(f->TS_EPLUS, "M_OUT2")->item(seleccionadas)->text() == variable->text(),
            "Añadir la lleva a las seleccionadas");

  // The export.
  Clic(f->SB_EP);
  const std::string idf = carpeta + "/proyectos/Casa/Casa_EPLUS9.0.idf";
  Comprueba(std::filesystem::exists(idf), "el IDF de la versión 9.0 está escrito");
  Comprueba(abiertos == std::vector<std::string>{idf}, "el IDF se abre con su programa");
  // Its one note: the walls, roofs and floors without a composition of their own take their
  // kind's default construction.
  bool solo_defectos = previstas.mensajes.size() <= 1;
  for (const auto& m : previstas.mensajes)
    solo_defectos = solo_defectos && m.texto.find("Sin composici") != std::string::npos;
  Comprueba(solo_defectos, "la exportación solo dice qué cerramientos llevan la construcción por defecto");
  Comprueba(f->SB_EPRES->isVisible(), "el botón de resultados se muestra");
  std::ifstream leido(idf);
  std::string contenido((std::istreambuf_iterator<char>(leido)), std::istreambuf_iterator<char>());
  Comprueba(contenido.find(plataforma::ui::AAnsi(variable->text()) + "Always On;") != std::string::npos,
            "la variable añadida está en el IDF");

  // EnergyPlus leaves its results beside the input file.
  std::ofstream(carpeta + "/proyectos/Casa/Casa_EPLUS9.0.csv", std::ios::binary) << CsvResultados();
  Clic(f->SB_EPRES);
  Comprueba(QTest::qWaitForWindowExposed(r, 10000), "se muestra la ventana de resultados");
  Comprueba(r->CB_VBLES->count() == 3, "la lista tiene las tres variables, sin la fecha");
  Comprueba(r->windowTitle() == QStringLiteral("Resultados EnergyPlus"), "la ventana se titula en español");
  Comprueba(r->Chart3D->isVisible() && r->Chart3D->EsTridimensional(),
            "una variable horaria se ve como superficie");
  Comprueba(r->Chart3D->Zs().size() == 24 && r->Chart3D->Xs().size() == 365,
            "la superficie tiene 365 x 24 puntos");
  Comprueba(r->Chart3D->SegmentosEjeProfundidad() == 23, "el eje de las horas marca cada hora");
  Captura(aplicacion, r->Chart3D, imagenes + "/eplus_superficie.png", "la superficie está dibujada");

  ClicCasilla(r->CB_CHART2D);
  Comprueba(r->ChartHorario->isVisible() && !r->Chart3D->isVisible(), "Vista en 2D muestra la línea");
  Comprueba(r->ChartHorario->Puntos().size() == 8760, "la línea tiene las 8760 horas");
  Captura(aplicacion, r->ChartHorario, imagenes + "/eplus_linea.png", "la línea está dibujada");

  // The monthly variable, chosen with the keyboard in the open list.
  Clic(r->CB_VBLES);
  Comprueba(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000),
            "la lista de variables se despliega");
  if (QWidget* lista = QApplication::activePopupWidget()) {
    QTest::keyClick(lista->windowHandle(), Qt::Key_End);
    QTest::keyClick(lista->windowHandle(), Qt::Key_Return);
  }
  Comprueba(QTest::qWaitFor([&] { return r->Chart2D->isVisible(); }, 5000),
            "una variable mensual se ve en barras");
  Comprueba(r->Chart2D->Valores().size() == 12, "doce barras");
  ClicCasilla(r->CB_J2KWH);
  Comprueba(r->Chart2D->Valores().size() == 12 && r->Chart2D->Valores()[0] == 900, "en kWh enero es 900");
  Captura(aplicacion, r->Chart2D, imagenes + "/eplus_barras.png", "las barras están dibujadas");

  QGuiApplication::clipboard()->clear();
  Clic(r->BitBtn1);
  Comprueba(!QGuiApplication::clipboard()->image().isNull(), "Copiar deja el gráfico en el portapapeles");

  // A space chosen in the project tree narrows the variables to its own.
  Clic(pestanas, pestanas->tabRect(f->PC_GENERAL->indexOf(f->TS_EDITOR)).center());
  QTreeWidgetItem* nodo = nullptr;
  auto* arbol = Control<plataforma::ui::ArbolElementos>(f->TS_EDITOR, "T_EDITOR");
  for (QTreeWidgetItem* n : arbol->Nodes())
    if (plataforma::ui::ArbolElementos::Text(n) == "Aula 1") nodo = n;
  Comprueba(nodo != nullptr, "el local está en el árbol");
  if (nodo) {
    arbol->scrollToItem(nodo);
    Clic(arbol->viewport(), arbol->visualItemRect(nodo).center());
    Comprueba(r->CB_VBLES->count() == 2, "elegir el local deja sus dos variables");
  }

  r->activateWindow();
  Comprueba(QTest::qWaitForWindowActive(r, 5000), "la ventana de resultados está activa");
  QTest::keyClick(r->windowHandle(), Qt::Key_Escape);
  Comprueba(QTest::qWaitFor([&] { return r->isHidden(); }, 5000), "Escape cierra la ventana de resultados");

  f->close();
  LiberaFormularios();
  std::printf("%d fallos\n", fallos);
  return fallos == 0 ? 0 : 1;
}
