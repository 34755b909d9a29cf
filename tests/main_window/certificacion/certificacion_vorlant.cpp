// The unified tool's main path on a real display, as a user takes it: a project opened
// with a click on the open button, the export started with a click on its button (the
// tool is a stand-in that records its arguments), the tree mode chosen with the
// keyboard, the "Certificación" tab clicked, the tool's results appearing in its
// folder, the refresh button clicked, and the certification report opened with the
// space bar (the desktop's opener is a stand-in too). Messages and the file dialog are
// answered in advance. Each step is reported.
//
// Usage: certificacion_vorlant PROGRAM_FOLDER PROJECT_FILE TOOL_RECORD RESULTS OPENER_RECORD [PICTURE.png]
//   PROGRAM_FOLDER  a program folder whose configuration names the stand-in tool
//   PROJECT_FILE    the project to open (its tool project is made by the export)
//   TOOL_RECORD     where the stand-in tool writes its arguments
//   RESULTS         a folder of what the tool leaves in "Documentacion" for a project
//                   named "Casa"; copied in, named after the project, once exported
//   OPENER_RECORD   where the stand-in opener writes its argument
// Exit code 0 when every step held.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <array>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <string>

#include "../control.h"
#include "../conduce_pantalla.h"
#include "comun/procesos_lanzados.h"
#include "OBJ2XML.h"
#include "Unit1.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "formularios.h"
#include "gl/panel_gl.h"
#include "ui/aplicacion.h"
#include "ui/dialogos.h"

namespace fs = std::filesystem;

// The opened building shows its 3D view, drawn by Mesa on this display, which keeps a
// few blocks until exit; the program's own code is checked for leaks by the window
// tests without a display.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using conduce::Comprueba;
using conduce::fallos;

// A click at the middle of a widget, through the window system.
void Clic(TF_VORLANT* f, QWidget* w, QPoint punto = QPoint(-1, -1)) {
  if (punto.x() < 0) punto = w->rect().center();
  QTest::mouseClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(f, punto));
}

bool Espera(const std::function<bool()>& condicion) { return QTest::qWaitFor(condicion, 60000); }

// A project of one storey and one 5 x 4 m space with its floor and south wall.
void EscribeProyecto(const std::string& ruta) {
  XML_PROYECTO p(ruta);
  auto alta = [&](XML_BASE* e, const char* nombre) {
    e->name = nombre;
    e->actualizar_hash();
    p.agregar_objeto(e, true);
  };
  auto poligono = [&](const char* nombre, std::initializer_list<std::array<double, 3>> puntos) {
    auto* pol = new XML_POLYGON();
    for (const auto& q : puntos) pol->agregar_vertice(q[0], q[1], q[2]);
    alta(pol, nombre);
    return pol;
  };
  auto* planta = new XML_PLANTA();
  alta(planta, "P01");
  auto* local = new XML_LOCAL();
  local->planta = planta;
  local->poligono = poligono("planta", {{0, 0, 0}, {5, 0, 0}, {5, 4, 0}, {0, 4, 0}});
  alta(local, "Aula");
  auto* suelo = new XML_CERRAMIENTO();
  suelo->local = local;
  suelo->subtipo = "Suelo_Terreno";
  suelo->poligono = poligono("suelo", {{0, 0, 0}, {0, 4, 0}, {5, 4, 0}, {5, 0, 0}});
  alta(suelo, "Suelo");
  auto* muro = new XML_CERRAMIENTO();
  muro->local = local;
  muro->subtipo = "Muro_Exterior";
  muro->poligono = poligono("sur", {{0, 0, 0}, {5, 0, 0}, {5, 0, 3}, {0, 0, 3}});
  alta(muro, "MuroSur");
  OBJ2XML escritura(ruta, &p);
  const plataforma::Resultado resultado = escritura.escribir();
  if (!resultado.correcto) std::fprintf(stderr, "no se puede escribir %s\n", ruta.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::fprintf(stderr,
                 "uso: certificacion_vorlant CARPETA_PROGRAMA PROYECTO REGISTRO_HERRAMIENTA RESULTADOS "
                 "REGISTRO_ABRIR [IMAGEN.png]\n");
    return 2;
  }
  const fs::path proyecto = argv[2], registro = argv[3], resultados = argv[4], abierto = argv[5];
  fs::create_directories(proyecto.parent_path());
  EscribeProyecto(proyecto.string());
  conduce::Sesion sesion(argc, argv, argv[1]);
  QApplication& aplicacion = sesion.aplicacion;
  plataforma::ui::RespuestasPrevistas& previstas = sesion.previstas;
  TF_VORLANT* f = F_VORLANT;
  f->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  f->show();
  if (!conduce::Expuesta(f)) return 1;
  Comprueba(conduce::Activa(f), "la ventana está activa (el gestor de ventanas le da el foco)");
  f->P_INICIO->hide();

  // Open the project.
  previstas.EligeFichero(proyecto.string());
  Clic(f, f->SBAbrir);
  if (!Comprueba(Espera([&] { return f->estado.Proyecto() != nullptr; }),
                 "el clic en Abrir carga el proyecto"))
    return 1;
  Comprueba(f->SB_HU->isVisible(), "el botón de exportar a HULC se muestra");

  // Export without the full geometry: one question, the tool started on the file.
  previstas.mensajes.clear();
  previstas.Responde(plataforma::ui::Respuesta::No);
  comun::PROCESOS_LANZADOS lanzados;
  Clic(f, f->SB_HU);
  const fs::path ctehexml = f->estado.Proyecto()->ctehexml_file;
  Comprueba(previstas.mensajes.size() == 2 && previstas.mensajes[0].titulo == "Aviso" &&
                previstas.mensajes[1].texto.find(ctehexml.string()) != std::string::npos,
            "exportar pregunta por la geometría completa y, al acabar, dice dónde ha escrito el proyecto");
  Comprueba(!ctehexml.empty() && fs::file_size(ctehexml) > 0,
            "el archivo de la Herramienta Unificada se escribe");
  // The tool's stand-in is started and left running: its record is read once it has ended.
  Comprueba(lanzados.Espera() && fs::exists(registro), "la herramienta se inicia con el archivo");

  // Tree mode "Todo" with the keyboard: the certification tab appears; a click on it.
  auto* modos = Control<plataforma::ui::ListaDesplegable>(f->TS_EDITOR, "CB_TIPOARBOL");
  modos->setFocus();
  QTest::keyClick(f->windowHandle(), Qt::Key_End);
  Comprueba(Espera([&] { return modos->currentIndex() == 2; }), "Fin elige el modo Todo");
  QTabBar* pestanas = f->PC_GENERAL->tabBar();
  const int indice = f->PC_GENERAL->indexOf(f->TS_CERTIFICACION);
  Comprueba(f->PC_GENERAL->isTabVisible(indice), "la pestaña Certificación se muestra");
  Clic(f, pestanas, pestanas->tabRect(indice).center());
  Comprueba(Espera([&] { return f->PC_GENERAL->currentWidget() == f->TS_CERTIFICACION; }),
            "el clic en la pestaña la abre");
  Comprueba(Control<QLabel>(f->TS_CERTIFICACION, "L_INFO_RES_CERTI")->isVisible() &&
                Control<QPushButton>(f->TS_CERTIFICACION, "B_RES_HULC")->isVisible() &&
                !Control<plataforma::ui::RejillaCadenas>(f->TS_CERTIFICACION, "SG_RES_CERTI")->isVisible(),
            "sin resultados: el aviso y el botón de actualizar");

  // The tool calculates: its reports and ratings appear; the refresh button shows them.
  const fs::path documentacion = ctehexml.parent_path() / "Documentacion";
  const std::string nombre = ctehexml.stem().string();
  for (const auto& e : fs::directory_iterator(resultados)) {
    std::string destino = e.path().filename().string();
    if (destino.rfind("Casa", 0) == 0) destino = nombre + destino.substr(4);
    fs::copy_file(e.path(), documentacion / destino, fs::copy_options::overwrite_existing);
  }
  Clic(f, Control<QPushButton>(f->TS_CERTIFICACION, "B_RES_HULC"));
  Comprueba(
      Espera([&] {
        return Control<plataforma::ui::RejillaCadenas>(f->TS_CERTIFICACION, "SG_RES_CERTI")->isVisible();
      }),
      "actualizar muestra la tabla de calificaciones");
  Comprueba(Control<plataforma::ui::Imagen>(f->TS_CERTIFICACION, "I_RES_CAL")->isVisible() &&
                !Control<plataforma::ui::Imagen>(f->TS_CERTIFICACION, "I_RES_CAL")->pixmap().isNull() &&
                Control<plataforma::ui::Imagen>(f->TS_CERTIFICACION, "I_RES_EPNR")->isVisible(),
            "las flechas de calificación se muestran");
  Comprueba(Control<QPushButton>(f->TS_CERTIFICACION, "B_RES_HU_CERTIFICACION")->isVisible() &&
                Control<QPushButton>(f->TS_CERTIFICACION, "B_RES_HU_HE")->isVisible() &&
                !Control<QPushButton>(f->TS_CERTIFICACION, "B_RES_HULC")->isVisible(),
            "los botones de los informes se muestran");

  if (argc == 7) {
    f->repaint();
    QCoreApplication::processEvents();
    aplicacion.sync();
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[6]), "PNG");
  }

  // The certification report, with the space bar on its button.
  Control<QPushButton>(f->TS_CERTIFICACION, "B_RES_HU_CERTIFICACION")->setFocus();
  QTest::keyClick(f->windowHandle(), Qt::Key_Space);
  Comprueba(lanzados.Espera() && fs::exists(abierto),
            "la barra espaciadora abre el informe de certificación");
  Comprueba(previstas.mensajes.size() == 2, "sin más mensajes");

  f->close();
  LiberaFormularios();
  std::printf("%d fallos\n", fallos);
  return fallos == 0 ? 0 : 1;
}
