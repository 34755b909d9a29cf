// Starts Vorlant's forms on the program folder given, shows the main window on the
// display and saves a screenshot of the screen. Every message and the start page are
// answered in advance. Usage: captura_vorlant PROGRAM_FOLDER PICTURE.png
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "../conduce_pantalla.h"
#include "Unit1.h"
#include "formularios.h"
#include "gl/panel_gl.h"
#include "ui/aplicacion.h"
#include "ui/dialogos.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: captura_vorlant CARPETA_PROGRAMA IMAGEN.png\n");
    return 2;
  }
  conduce::Sesion sesion(argc, argv, argv[1]);
  QApplication& aplicacion = sesion.aplicacion;
  QScreen* pantalla = QGuiApplication::primaryScreen();
  // Without a window manager nothing maximises the window: give it the screen.
  F_VORLANT->setGeometry(pantalla->availableGeometry());
  F_VORLANT->show();
  if (!conduce::Expuesta(F_VORLANT)) return 1;
  // Paint now and let the display server take it before reading the screen back.
  F_VORLANT->repaint();
  QCoreApplication::processEvents();
  aplicacion.sync();
  const QPixmap captura = pantalla->grabWindow(0);
  const bool guardada = captura.save(QString::fromLocal8Bit(argv[2]), "PNG");
  std::printf("%s %dx%d ventana %dx%d\n", guardada ? "guardada" : "NO guardada", captura.width(),
              captura.height(), F_VORLANT->width(), F_VORLANT->height());
  F_VORLANT->close();
  LiberaFormularios();
  return guardada ? 0 : 1;
}
