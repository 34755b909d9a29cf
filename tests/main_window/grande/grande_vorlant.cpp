// Opens a project in Vorlant on a display, as the user does ("Abrir", the file chosen),
// waits for the window to be shown with the building, and says how many tree nodes it
// has and how many of them hold a storey, space, wall or opening; saves a screenshot.
// Usage: grande_vorlant PROGRAM_FOLDER PROJECT.xml PICTURE.png
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <chrono>
#include <cstdio>

#include "../control.h"
#include "../conduce_pantalla.h"
#include "Unit1.h"
#include "XML_PROYECTO.h"
#include "formularios.h"
#include "gl/panel_gl.h"
#include "ui/aplicacion.h"
#include "ui/dialogos.h"

// The building is drawn in the 3D view: Mesa keeps memory to the end of the process. The
// window code is checked for leaks by the window tests without a display.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "uso: grande_vorlant CARPETA_PROGRAMA PROYECTO.xml IMAGEN.png\n");
    return 2;
  }
  conduce::Sesion sesion(argc, argv, argv[1]);
  QApplication& aplicacion = sesion.aplicacion;
  plataforma::ui::RespuestasPrevistas& previstas = sesion.previstas;
  QScreen* pantalla = QGuiApplication::primaryScreen();
  F_VORLANT->setGeometry(pantalla->availableGeometry());
  F_VORLANT->show();
  if (!conduce::Expuesta(F_VORLANT)) return 1;
  previstas.EligeFichero(argv[2]);
  const auto inicio = std::chrono::steady_clock::now();
  F_VORLANT->SBAbrirClick();
  const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  F_VORLANT->repaint();
  QCoreApplication::processEvents();
  aplicacion.sync();
  int nodos = 0, edificio = 0;
  auto* arbol = Control<plataforma::ui::ArbolElementos>(F_VORLANT->TS_EDITOR, "T_EDITOR");
  for (QTreeWidgetItemIterator it(arbol); *it; ++it) {
    ++nodos;
    const XML_BASE* e = plataforma::ui::ArbolElementos::Element<XML_BASE>(*it);
    if (e && (e->tipo == "PLANTA" || e->tipo == "LOCAL" || e->tipo == "CERRAMIENTO" || e->tipo == "HUECO"))
      ++edificio;
  }
  const bool guardada = pantalla->grabWindow(0).save(QString::fromLocal8Bit(argv[3]), "PNG");
  std::printf("nodos=%d edificio=%d elementos=%zu abierto_en=%.2f s captura=%s\n", nodos, edificio,
              F_VORLANT->estado.Proyecto() ? F_VORLANT->estado.Proyecto()->objetos.size() : 0, segundos,
              guardada ? "si" : "no");
  F_VORLANT->close();
  LiberaFormularios();
  return 0;
}
