// Edits a value of the property grid on a real display, as a user does: a click on the
// space in the project tree, a double click on the cell, the value typed key by key
// into the editor that opened, Tab to leave it. Then checks the space. A number that
// is not one is refused the same way. Every message and the start page are answered
// in advance. Usage: edicion_vorlant PROGRAM_FOLDER [PICTURE.png]; exit code 0 when all
// held. The picture, when asked for, shows the screen at the end.
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <string>

#include "../control.h"
#include "../conduce_pantalla.h"
#include "Unit1.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "formularios.h"
#include "gl/panel_gl.h"
#include "ui/aplicacion.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

namespace {

using conduce::Comprueba;
using conduce::fallos;

// Double-clicks the cell of the label in the grid (elements in columns) and types the
// keys into whatever has the focus, then Tab.
void Teclea(TF_VORLANT* f, const std::string& etiqueta, const char* teclas) {
  plataforma::ui::RejillaCadenas* g = Control<plataforma::ui::RejillaCadenas>(f->TS_EDITOR, "SG_EDITOR");
  int fila = -1;
  for (int r = 0; r < g->RowCount(); ++r)
    if (g->Cell(0, r) == etiqueta) fila = r;
  Comprueba(fila > 0, "la fila del valor está en la rejilla");
  if (fila <= 0) return;
  g->scrollTo(g->model()->index(fila, 1));
  // Through the window system, as the display server hands them on.
  QWindow* ventana = f->windowHandle();
  const QPoint celda = g->viewport()->mapTo(f, g->CellRect(1, fila).center());
  QTest::mouseDClick(ventana, Qt::LeftButton, Qt::NoModifier, celda);
  Comprueba(QTest::qWaitFor([&] { return QApplication::focusWidget() == f->rejillas->E_VBLES; }, 5000),
            "el cuadro de texto se abre con el foco");
  Comprueba(f->rejillas->E_VBLES->geometry().intersects(
                QRect(g->viewport()->mapTo(f, g->CellRect(1, fila).topLeft()), g->CellRect(1, fila).size())),
            "el cuadro de texto está sobre la celda");
  for (const char* c = teclas; *c; ++c) QTest::keyClick(ventana, *c);
  QTest::keyClick(ventana, Qt::Key_Tab);
  Comprueba(QTest::qWaitFor([&] { return f->rejillas->E_VBLES->isHidden(); }, 5000),
            "al salir el cuadro se cierra");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "uso: edicion_vorlant CARPETA_PROGRAMA [IMAGEN.png]\n");
    return 2;
  }
  conduce::Sesion sesion(argc, argv, argv[1]);
  QApplication& aplicacion = sesion.aplicacion;
  plataforma::ui::RespuestasPrevistas& previstas = sesion.previstas;
  TF_VORLANT* f = F_VORLANT;

  // A building of one storey and one space, loaded as an opened project is.
  f->estado.AbreProyecto(std::make_unique<XML_PROYECTO>(std::string(argv[1]) + "/proyectos/Aula/Aula.xml"));
  auto* planta = new XML_PLANTA();
  planta->name = "P01";
  planta->actualizar_hash();
  f->estado.Proyecto()->agregar_objeto(planta, true);
  auto* local = new XML_LOCAL();
  local->name = "Aula";
  local->planta = planta;
  local->w_per = 60;
  local->actualizar_hash();
  f->estado.Proyecto()->agregar_objeto(local, true);
  f->PreparaProyectoCargado();

  f->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  f->show();
  if (!conduce::Expuesta(f)) return 1;
  Comprueba(conduce::Activa(f), "la ventana está activa");

  previstas.mensajes.clear();  // those of the start
  QTreeWidgetItem* nodo = nullptr;
  auto* arbol = Control<plataforma::ui::ArbolElementos>(f->TS_EDITOR, "T_EDITOR");
  for (QTreeWidgetItem* n : arbol->Nodes())
    if (plataforma::ui::ArbolElementos::Text(n) == "Aula") nodo = n;
  Comprueba(nodo != nullptr, "el local está en el árbol");
  if (!nodo) return 1;
  QTest::mouseClick(f->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    arbol->viewport()->mapTo(f, arbol->visualItemRect(nodo).center()));
  Comprueba(f->seleccion.size() == 1 && f->seleccion[0] == local, "el clic selecciona el local");
  Comprueba(Control<plataforma::ui::RejillaCadenas>(f->TS_EDITOR, "SG_EDITOR")->isVisible(),
            "la rejilla se muestra");

  Teclea(f, "Actividad[W/persona]", "85,5");
  Comprueba(local->w_per == 85.5, "el local toma 85,5 como 85.5");
  Comprueba(previstas.mensajes.empty(), "sin mensajes");

  Teclea(f, "Actividad[W/persona]", "ochenta");
  Comprueba(local->w_per == 85.5, "un texto que no es número no cambia el valor");
  Comprueba(previstas.mensajes.size() == 1 && previstas.mensajes[0].titulo == "Aviso",
            "el valor rechazado se avisa");

  if (argc == 3) {
    // The edited grid, for a person to look at.
    f->repaint();
    QCoreApplication::processEvents();
    aplicacion.sync();
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2]), "PNG");
  }
  f->close();
  LiberaFormularios();
  std::printf("%d fallos\n", fallos);
  return fallos == 0 ? 0 : 1;
}
