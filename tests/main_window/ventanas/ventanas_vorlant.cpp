// Vorlant's windows as a user meets them under a window manager: opens the project given
// (the 3D window shown once, not shown, hidden and shown again), checks and keeps
// pictures of the 3D view framing the building, and of the same building moved far from
// the origin; shows a message box over the 3D window and checks that its buttons are on
// screen; raises the main window and checks that the 3D window stays above it; closes
// the 3D window and checks that the box follows.
// Usage: ventanas_vorlant PROGRAM_FOLDER PROJECT.xml PICTURES_FOLDER
// Prints one line per check; exit code 0 when all hold.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>

#include "../conduce_pantalla.h"
#include "U_3dviewer.h"
#include "Unit1.h"
#include "XML_GEOMETRIA.h"
#include "XML_PROYECTO.h"
#include "formularios.h"
#include "gl/panel_gl.h"
#include "ui/aplicacion.h"
#include "ui/dialogos.h"

// The X, Mesa and window-manager client libraries keep memory to the end of the
// process; the forms' own code is checked for leaks by the tests without a display.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

int fallos = 0;
QString carpeta_imagenes;

void Comprueba(bool bien, const std::string& que) {
  std::printf("%s %s\n", bien ? "ok" : "FALLO", que.c_str());
  std::fflush(stdout);
  if (!bien) ++fallos;
}

// Lets the display server take every pending paint.
void Asienta() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    qApp->sync();
  }
}

QImage Pantalla() {
  Asienta();
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The share of the widget's pixels that the screen shows as the widget draws them: 1
// when nothing covers it.
double Visible(const QImage& pantalla, QWidget* w) {
  const QImage propio = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint origen = w->mapToGlobal(QPoint(0, 0));
  long iguales = 0, total = 0;
  for (int y = 0; y < propio.height(); ++y)
    for (int x = 0; x < propio.width(); ++x) {
      const QPoint p = origen + QPoint(x, y);
      if (!pantalla.rect().contains(p)) continue;
      ++total;
      iguales += pantalla.pixel(p) == propio.pixel(x, y);
    }
  return total ? static_cast<double>(iguales) / total : 0.0;
}

// The 3D view: every vertex of the filled polygons inside the panel, the building
// spanning a good part of it, and drawn (many pixels neither background nor ground).
void CompruebaEncuadre(const char* nombre, const std::string& que) {
  F_VORLANT->Vista3D()->dibujar_escena();
  Asienta();
  const QImage imagen = F_VORLANT->Vista3D()->OpenGLAPPanel1->Captura().convertToFormat(QImage::Format_RGB32);
  imagen.save(carpeta_imagenes + "/" + nombre, "PNG");
  int fuera = 0;
  double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
  for (const XML_POLYGON* p : F_VORLANT->Vista3D()->poligonos)
    for (const auto& v : p->vertices) {
      double x, y;
      if (!F_VORLANT->Vista3D()->PuntoEnPanel(v->x, v->y, v->z, x, y) || x < 0 || y < 0 ||
          x > F_VORLANT->Vista3D()->OpenGLAPPanel1->width() ||
          y > F_VORLANT->Vista3D()->OpenGLAPPanel1->height())
        ++fuera;
      minx = std::min(minx, x);
      maxx = std::max(maxx, x);
      miny = std::min(miny, y);
      maxy = std::max(maxy, y);
    }
  Comprueba(fuera == 0, que + ": every vertex inside the panel");
  const double ancho = F_VORLANT->Vista3D()->OpenGLAPPanel1->width(),
               alto = F_VORLANT->Vista3D()->OpenGLAPPanel1->height();
  Comprueba(maxx - minx > ancho / 2 || maxy - miny > alto / 2, que + ": the building fills the view");
  long edificio = 0;
  for (int y = 0; y < imagen.height(); ++y)
    for (int x = 0; x < imagen.width(); ++x) {
      const QRgb c = imagen.pixel(x, y);
      const bool fondo = c == qRgb(255, 255, 255);
      const bool suelo = qRed(c) == 0 && qBlue(c) == 0 && std::abs(qGreen(c) - 77) <= 2;
      edificio += !fondo && !suelo;
    }
  Comprueba(edificio > static_cast<long>(imagen.width()) * imagen.height() / 20,
            que + ": the building is drawn (" + std::to_string(edificio) + " pixels)");
}

// Counts a widget's show and hide events.
struct CuentaVisibilidad : QObject {
  int mostrada = 0, ocultada = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    mostrada += e->type() == QEvent::Show;
    ocultada += e->type() == QEvent::Hide;
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "uso: ventanas_vorlant CARPETA_PROGRAMA PROYECTO.xml CARPETA_IMAGENES\n");
    return 2;
  }
  plataforma_gl::PreparaFormatoOpenGL();
  QApplication aplicacion(argc, argv);
  plataforma::ui::PreparaAplicacion(aplicacion);
  carpeta_imagenes = QString::fromLocal8Bit(argv[3]);
  {
    plataforma::ui::RespuestasPrevistas previstas;  // the start page
    CreaFormularios(argv[1]);
  }
  QScreen* pantalla = QGuiApplication::primaryScreen();
  F_VORLANT->setGeometry(pantalla->availableGeometry().adjusted(0, 30, 0, 0));
  F_VORLANT->show();
  if (!conduce::Expuesta(F_VORLANT)) return 1;
  // The window manager frames the window once it manages it. Generous waits: under a
  // loaded machine the server and the window manager are slow.
  const bool gestor =
      QTest::qWaitFor([] { return F_VORLANT->frameGeometry() != F_VORLANT->geometry(); }, 30000);
  Comprueba(gestor, "a window manager frames the main window (waited 30 s)");
  // The opening shows the 3D window once: a window shown, hidden and shown again at once
  // can be left unmapped by the window manager (seen with openbox).
  CuentaVisibilidad cambios;
  F_VORLANT->Vista3D()->installEventFilter(&cambios);
  {
    plataforma::ui::RespuestasPrevistas previstas;  // the opening's warnings
    Comprueba(F_VORLANT->AbreProyecto(argv[2]), std::string("the project opens: ") + argv[2]);
  }
  F_VORLANT->Vista3D()->removeEventFilter(&cambios);
  Comprueba(cambios.mostrada == 1 && cambios.ocultada == 0,
            "the opening shows the 3D window once (shown " + std::to_string(cambios.mostrada) + ", hidden " +
                std::to_string(cambios.ocultada) + ")");
  if (!F_VORLANT->estado.Proyecto() || !F_VORLANT->Vista3D()) return 1;
  Comprueba(F_VORLANT->CB_VISTA3D->Checked() && F_VORLANT->Vista3D()->isVisible(),
            "the 3D view is on show and ticked");
  Comprueba(QTest::qWaitForWindowExposed(F_VORLANT->Vista3D(), 30000), "the 3D window is exposed");
  CompruebaEncuadre("vista3d_ejemplo.png", "example house");
  Pantalla().save(carpeta_imagenes + "/vorlant_con_vista3d.png", "PNG");

  // The same building far from the origin (map coordinates), fed again as on opening.
  std::vector<XML_BASE*> poligonos;
  F_VORLANT->estado.Proyecto()->objetos_de_tipo("POLYGON", poligonos);
  for (XML_BASE* e : poligonos)
    if (auto* p = dynamic_cast<XML_POLYGON*>(e))
      for (auto& v : p->vertices) {
        v->x += 440000.0;
        v->y += 4474000.0;
      }
  F_VORLANT->Vista3D()->poligonos.clear();
  F_VORLANT->PoligonosProyecto(F_VORLANT->estado.Proyecto(), F_VORLANT->estado.Proyecto());
  CompruebaEncuadre("vista3d_lejos.png", "the building far from the origin");

  // A message box over the 3D window: its buttons are on screen. The box is closed
  // whatever the checks find, so that its modal loop always ends.
  const QRect zona = pantalla->availableGeometry();
  F_VORLANT->Vista3D()->setGeometry(QRect(0, 0, 700, 500).translated(zona.center() - QPoint(350, 250)));
  F_VORLANT->Vista3D()->raise();
  Asienta();
  QTimer::singleShot(0, [] {
    QMessageBox* caja = nullptr;
    const bool vista = QTest::qWaitFor(
        [&] {
          caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          return caja && caja->isVisible();
        },
        30000);
    if (!vista || !caja) {
      Comprueba(false, "the message box shows (waited 30 s)");
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMessageBox*>(w)) m->reject();
      return;
    }
    Comprueba(QTest::qWaitForWindowExposed(caja, 30000), "the message box is exposed");
    // The window manager frames and places the box when it gets to it; Qt may not learn
    // of a frame that moved nothing, so the screen itself is looked at until the buttons
    // show (30 s at most).
    QImage imagen;
    (void)QTest::qWaitFor(
        [&] {
          imagen = Pantalla();
          for (QAbstractButton* b : caja->buttons())
            if (Visible(imagen, b) <= 0.9) return false;
          return true;
        },
        30000);
    imagen.save(carpeta_imagenes + "/dialogo_sobre_vista3d.png", "PNG");
    Comprueba(caja->frameGeometry().intersects(F_VORLANT->Vista3D()->frameGeometry()),
              "the box lies over the 3D window");
    for (QAbstractButton* b : caja->buttons())
      Comprueba(Visible(imagen, b) > 0.9,
                "the box's button \"" + b->text().toStdString() + "\" is on screen");
    caja->accept();
  });
  plataforma::ui::Mensaje("Prueba de ventanas: este aviso se ve entero.", "Aviso",
                          plataforma::ui::Botones::AceptarCancelar);

  // The main window raised and active: the 3D window stays above it.
  F_VORLANT->raise();
  F_VORLANT->activateWindow();
  Comprueba(QTest::qWaitForWindowActive(F_VORLANT, 5000), "the main window is active");
  // The window manager restacks and the 3D window repaints when it gets to it.
  QImage encima;
  const bool arriba = QTest::qWaitFor(
      [&] {
        encima = Pantalla();
        return Visible(encima, F_VORLANT->Vista3D()->B_ENCUADRA) > 0.9;
      },
      30000);
  encima.save(carpeta_imagenes + "/vista3d_sobre_principal.png", "PNG");
  Comprueba(arriba, "the 3D window stays above the main window");

  // Closing the 3D window unticks the box; ticking it shows the window again.
  F_VORLANT->Vista3D()->close();
  Asienta();
  Comprueba(!F_VORLANT->CB_VISTA3D->Checked() && !F_VORLANT->Vista3D()->isVisible(),
            "closing the 3D window unticks the box");
  F_VORLANT->CB_VISTA3D->SetChecked(true);
  Asienta();
  Comprueba(F_VORLANT->Vista3D()->isVisible(), "ticking the box shows the 3D window");

  {
    plataforma::ui::RespuestasPrevistas previstas;
    previstas.Responde(plataforma::ui::Respuesta::No);  // the moved building is not saved
    F_VORLANT->close();
  }
  LiberaFormularios();
  return fallos == 0 ? 0 : 1;
}
