// What the programs that drive Vorlant on a real display share: the start of the
// program with every message answered in advance, the wait for a window to show, the
// report of each check, clicks through the window system and screenshots of the screen.
#pragma once

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <link.h>

#include "XML_PROYECTO.h"
#include "formularios.h"
#include "gl/panel_gl.h"
#include "ui/aplicacion.h"
#include "ui/dialogos.h"

namespace conduce {

// The program as a user starts it, on the program folder given: the OpenGL format
// chosen before the application exists, the application, and the forms. Every message
// is answered from `previstas`.
class Sesion {
 public:
  Sesion(int& argc, char** argv, const std::string& carpeta_programa) : aplicacion(argc, argv) {
    plataforma::ui::PreparaAplicacion(aplicacion);
    CreaFormularios(carpeta_programa);
  }
  // Mesa's software driver unloads itself when the display closes, with buffers its own
  // globals still point to: the leak checker, run at exit, then sees them as leaked from
  // a module it can no longer name. The driver stays mapped to the end, so that what it
  // holds is read as it is, reachable.
  ~Sesion() { MantieneControladoresGL(); }

 private:
  static void MantieneControladoresGL() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
          const char* nombre = info->dlpi_name;
          if (nombre && (std::strstr(nombre, "/dri/") || std::strstr(nombre, "libGLX_mesa")))
            dlopen(nombre, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
          return 0;
        },
        nullptr);
  }

  struct FormatoOpenGL {
    FormatoOpenGL() { plataforma_gl::PreparaFormatoOpenGL(); }
  } formato_;

 public:
  QApplication aplicacion;
  plataforma::ui::RespuestasPrevistas previstas;
};

// Waits for the window to be on the screen; false, and said on the error output, when
// it never is.
inline bool Expuesta(QWidget* ventana) {
  if (QTest::qWaitForWindowExposed(ventana, 10000)) return true;
  std::fprintf(stderr, "la ventana no llega a mostrarse\n");
  return false;
}

// The checks' count of failures: the program's exit code is 0 only with none.
inline int fallos = 0;

// One check reported as a line, "bien: ..." or "MAL: ...", as it happens.
inline bool Comprueba(bool condicion, const std::string& que) {
  std::printf("%s: %s\n", condicion ? "bien" : "MAL", que.c_str());
  std::fflush(stdout);
  if (!condicion) ++fallos;
  return condicion;
}

// The window given the focus, as the window manager does for a click on it; true once
// it is the active window.
inline bool Activa(QWidget* ventana) {
  ventana->activateWindow();
  return QTest::qWaitForWindowActive(ventana, 10000);
}

// An element named and registered in the project (as a file's are).
template <class T>
T* Registra(XML_PROYECTO* p, T* e, const std::string& nombre) {
  e->name = nombre;
  e->actualizar_hash();
  p->agregar_objeto(e, true);
  return e;
}

// Clicks (or double-clicks) a point of a widget through the window system of its window.
inline void Pulsa(QWidget* w, QPoint punto, bool doble = false) {
  QWidget* ventana = w->window();
  const QPoint en_ventana = w->mapTo(ventana, punto);
  if (doble) QTest::mouseDClick(ventana->windowHandle(), Qt::LeftButton, Qt::NoModifier, en_ventana);
  else QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, Qt::NoModifier, en_ventana);
}

// The whole screen saved as a PNG picture.
inline bool CapturaPantalla(const std::string& ruta) {
  return QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(ruta.c_str()), "PNG");
}

}  // namespace conduce
