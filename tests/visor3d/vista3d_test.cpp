// The 3D view's window: colours by name, mouse and keys, the main window's feed, where
// the window goes, closing and the snapshot. Drawing itself is tested on a display
// (tests/visor3d_gl).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <cmath>
#include <filesystem>

#include "U_3dviewer.h"
#include "edificio_prueba.h"
#include "os/files.h"
#include "ui/dialogos.h"

using plataforma_gl::BotonRaton;
using plataforma_gl::EstadoTeclas;

namespace {

TEST(Vista3D, ColorPorNombre) {
  const vector3D ventana(112 / 255.f, 219 / 255.f, 147 / 255.f), negro(0, 0, 0), marron(0.4f, 0.1f, 0),
      gris(192 / 255.f, 192 / 255.f, 192 / 255.f), suelo_ext(0.45f, 0.6f, 0.3f), amarillo(1, 1, 0),
      azul(0, 0, 1), verde(0, 1, 0);
  const std::pair<const char*, vector3D> casos[] = {
      {"Ventana_Exterior", ventana},
      {"Puerta_Interior", ventana},
      {"Claraboya", ventana},
      {"Ventana_Exterior SOMBRA", ventana},  // the first row that matches wins
      {"SOMBRA", negro},
      {"SOMBRA_HORA_12", negro},
      {"Muro_Exterior", marron},
      {"Muro_Exterior de la fachada", marron},
      {"Techo_Exterior", gris},
      {"Suelo_Exterior", suelo_ext},
      {"Muro_Interior", amarillo},
      {"Techo_Interior", amarillo},
      {"Suelo_Interior", amarillo},
      {"SISMO_PLANTA", azul},
      {"SISMO_VIGA", amarillo},
      {"SISMO_PILAR", amarillo},
      {"SISMO_MUROCARGA", marron},
      {"Muro_Terreno", verde},
      {"muro_exterior", verde},
      {"", verde},
      {"Suelo_Terreno", verde}};
  for (const auto& [nombre, color] : casos) {
    const vector3D c = ColorDeNombre(nombre);
    EXPECT_EQ(c.x, color.x) << nombre;
    EXPECT_EQ(c.y, color.y) << nombre;
    EXPECT_EQ(c.z, color.z) << nombre;
  }
}

TEST(Vista3D, TeclasVirtuales) {
  const struct {
    int qt;
    bool numerico;
    unsigned vk;
  } casos[] = {{Qt::Key_Space, false, 32},  {Qt::Key_Tab, false, 9},     {Qt::Key_Escape, false, 27},
               {Qt::Key_Up, false, 38},     {Qt::Key_Down, false, 40},   {Qt::Key_Left, false, 37},
               {Qt::Key_Right, false, 39},  {Qt::Key_PageUp, false, 33}, {Qt::Key_Home, false, 36},
               {Qt::Key_Delete, false, 46}, {Qt::Key_8, true, 104},      {Qt::Key_3, true, 99},
               {Qt::Key_5, true, 101},      {Qt::Key_8, false, '8'},     {Qt::Key_Up, true, 38},
               {Qt::Key_F1, false, 0}};
  for (const auto& c : casos) EXPECT_EQ(TeclaVirtual(c.qt, c.numerico), c.vk) << c.qt;
}

class Ventana3D : public ::testing::Test {
 protected:
  TForm3D vista;
  EdificioPrueba edificio;
  LISTAS_VISTA3D listas;

  void SetUp() override {
    vista.resize(515, 491);
    vista.show();
    QApplication::processEvents();
  }
  void Alimenta() {
    ASSERT_TRUE(PoligonosProyecto3D(&edificio.proyecto, &edificio.proyecto, listas));
    ASSERT_TRUE(ActualizaVista3D(vista, true, listas));
  }
  static EstadoTeclas Con(bool ctrl, bool shift, bool izq, bool der) {
    EstadoTeclas e;
    e.ctrl = ctrl;
    e.shift = shift;
    e.izquierdo = izq;
    e.derecho = der;
    return e;
  }
};

TEST_F(Ventana3D, Construccion) {
  EXPECT_EQ(vista.windowTitle(), "Vista 3D");
  // A tool window of its owner: above the main window only, never above everything.
  EXPECT_EQ(vista.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_FALSE(vista.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(vista.OpenGLAPPanel1->EsOpenGL());  // offscreen: the placeholder
  EXPECT_TRUE(vista.OpenGLAPPanel1->isVisible());
  // The snapshot and the framing are reachable, below the panel.
  EXPECT_TRUE(vista.Button1->isVisible());
  EXPECT_TRUE(vista.B_ENCUADRA->isVisible());
  EXPECT_EQ(vista.Button1->text(), "Guardar imagen");
  EXPECT_GT(vista.Button1->y(), vista.OpenGLAPPanel1->geometry().bottom());
  EXPECT_FALSE(vista.Image1->isVisible());
  EXPECT_EQ(vista.OpenGLAPPanel1->geometry().topLeft(), QPoint(5, 5));
  EXPECT_EQ(vista.OpenGLAPPanel1->width(), 505);
  EXPECT_EQ(vista.bola.radius, 0.8f);
  EXPECT_TRUE(vista.bola.guides_enabled);
  EXPECT_EQ(vista.bola.ball_colour.z, 1.0f);
  EXPECT_EQ(vista.bola.window_width, 505.0f);  // told by the panel's resize
  EXPECT_EQ(vista.zoom_vista, 1.0);
  // Start: q(-10, Y) q(145, Z) q(85, X), against the product written out here.
  const double r = 3.14159265358979323846 / 360;
  const double a[4] = {std::cos(-10 * r), 0, std::sin(-10 * r), 0};
  const double b[4] = {std::cos(145 * r), 0, 0, std::sin(145 * r)};
  const double c[4] = {std::cos(85 * r), std::sin(85 * r), 0, 0};
  auto mul = [](const double* p, const double* q, double* o) {
    o[0] = p[0] * q[0] - p[1] * q[1] - p[2] * q[2] - p[3] * q[3];
    o[1] = p[0] * q[1] + p[1] * q[0] + p[2] * q[3] - p[3] * q[2];
    o[2] = p[0] * q[2] - p[1] * q[3] + p[2] * q[0] + p[3] * q[1];
    o[3] = p[0] * q[3] + p[1] * q[2] - p[2] * q[1] + p[3] * q[0];
  };
  double ab[4], abc[4];
  mul(a, b, ab);
  mul(ab, c, abc);
  EXPECT_NEAR(vista.bola.rotation.s, abc[0], 1e-6);
  EXPECT_NEAR(vista.bola.rotation.v.x, abc[1], 1e-6);
  EXPECT_NEAR(vista.bola.rotation.v.y, abc[2], 1e-6);
  EXPECT_NEAR(vista.bola.rotation.v.z, abc[3], 1e-6);
}

// The zoom is proportional (each pixel multiplies it by the same factor, so the way
// back gives the start again) and bounded; a long drag never breaks the view.
TEST_F(Ventana3D, ZoomConElBotonDerecho) {
  const double paso = std::exp(TForm3D::FACTOR_ZOOM);
  vista.OpenGLAPPanel1MouseDown(BotonRaton::Derecho, Con(false, false, false, true), 100, 100);
  vista.OpenGLAPPanel1MouseMove(Con(false, false, false, true), 110, 110);
  EXPECT_NEAR(vista.zoom_vista, std::pow(paso, 20), 1e-12);  // closer
  vista.OpenGLAPPanel1MouseMove(Con(false, false, false, true), 100, 100);
  EXPECT_NEAR(vista.zoom_vista, 1.0, 1e-12);
  vista.OpenGLAPPanel1MouseMove(Con(false, false, false, true), 320, 100);  // 220 pixels
  EXPECT_NEAR(vista.zoom_vista, std::pow(paso, 220), 1e-9);
  EXPECT_LT(vista.zoom_vista, 4.0);
  vista.OpenGLAPPanel1MouseMove(Con(false, false, false, true), 100000, 100000);
  EXPECT_EQ(vista.zoom_vista, TForm3D::ZOOM_MAXIMO);
  vista.OpenGLAPPanel1MouseMove(Con(false, false, false, true), -100000, -100000);
  EXPECT_EQ(vista.zoom_vista, TForm3D::ZOOM_MINIMO);
  vista.OpenGLAPPanel1MouseUp(BotonRaton::Derecho, Con(false, false, false, false), -100000, -100000);
  vista.OpenGLAPPanel1MouseMove(Con(false, false, false, false), 300, 300);  // released: no zoom
  EXPECT_EQ(vista.zoom_vista, TForm3D::ZOOM_MINIMO);
}

// The wheel zooms as in every 3D viewer (away from the user brings the model closer),
// by the same factor each notch, bounded; the window says what the mouse does.
TEST_F(Ventana3D, ZoomConLaRuedaYLaAyudaDelRaton) {
  auto rueda = [this](int octavos) {
    const QPointF p(100, 100);
    QWheelEvent e(p, vista.OpenGLAPPanel1->mapToGlobal(p), QPoint(), QPoint(0, octavos), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vista.OpenGLAPPanel1, &e);
  };
  rueda(240);  // two notches away from the user
  EXPECT_NEAR(vista.zoom_vista, std::exp(2 * TForm3D::FACTOR_RUEDA), 1e-12);
  rueda(-120);
  rueda(-120);
  EXPECT_NEAR(vista.zoom_vista, 1.0, 1e-12);
  for (int i = 0; i < 100; ++i) rueda(-120);
  EXPECT_EQ(vista.zoom_vista, TForm3D::ZOOM_MINIMO);
  for (int i = 0; i < 200; ++i) rueda(120);
  EXPECT_EQ(vista.zoom_vista, TForm3D::ZOOM_MAXIMO);

  const QString ayuda = vista.L_RATON->text();
  for (const char* que :
       {"izquierdo: girar", "derecho o rueda", "Ctrl+Mayús+izquierdo: desplazar", "F: encuadrar"})
    EXPECT_TRUE(ayuda.contains(QString::fromUtf8(que))) << que;
  // Whole, below the drawing, inside the window: beside the buttons, or below them when
  // the window is narrow.
  for (const int ancho : {515, 300}) {
    vista.resize(ancho, 491);
    QApplication::processEvents();
    EXPECT_TRUE(vista.L_RATON->isVisible());
    EXPECT_GT(vista.L_RATON->y(), vista.OpenGLAPPanel1->geometry().bottom());
    EXPECT_LE(vista.L_RATON->geometry().right(), vista.width());
    EXPECT_LE(vista.L_RATON->geometry().bottom(), vista.height());
    EXPECT_GE(vista.L_RATON->height(), vista.L_RATON->heightForWidth(vista.L_RATON->width()));
    EXPECT_FALSE(vista.L_RATON->geometry().intersects(vista.Button1->geometry()));
  }
}

// On a feed the camera frames the building wherever it stands: every vertex inside the
// panel, the centre in the middle; the key F frames again after a pan and a zoom.
TEST_F(Ventana3D, ElEdificioSeEncuadraAunqueEsteLejosDelOrigen) {
  for (const double lejos : {0.0, 250000.0}) {
    SCOPED_TRACE(lejos);
    EdificioPrueba otro;
    if (lejos != 0.0)
      for (XML_BASE* e : otro.proyecto.objetos)
        if (auto* p = dynamic_cast<XML_POLYGON*>(e))
          for (auto& v : p->vertices) {
            v->x += lejos;
            v->y -= lejos / 2;
          }
    TForm3D v;
    v.resize(515, 491);
    v.show();
    LISTAS_VISTA3D l;
    ASSERT_TRUE(PoligonosProyecto3D(&otro.proyecto, &otro.proyecto, l));
    ASSERT_TRUE(ActualizaVista3D(v, true, l));
    auto dentro = [&] {
      int fuera = 0;
      double minx = 1e9, maxx = -1e9;
      for (const XML_POLYGON* p : v.poligonos)
        for (const auto& q : p->vertices) {
          double x, y;
          if (!v.PuntoEnPanel(q->x, q->y, q->z, x, y) || x < 0 || y < 0 || x > v.OpenGLAPPanel1->width() ||
              y > v.OpenGLAPPanel1->height())
            ++fuera;
          minx = std::min(minx, x);
          maxx = std::max(maxx, x);
        }
      // Not a speck either: the building spans a good part of the panel.
      EXPECT_GT(maxx - minx, v.OpenGLAPPanel1->width() / 3.0);
      return fuera;
    };
    EXPECT_EQ(dentro(), 0);
    double cx, cy;
    ASSERT_TRUE(v.PuntoEnPanel(v.centro_vista[0], v.centro_vista[1], v.centro_vista[2], cx, cy));
    EXPECT_NEAR(cx, v.OpenGLAPPanel1->width() / 2.0, 1e-6);
    EXPECT_NEAR(cy, v.OpenGLAPPanel1->height() / 2.0, 1e-6);
    EXPECT_NEAR(v.centro_vista[0], lejos + 10.0, 1e-6);  // x from -15 to 35 (the shading)

    v.zoom_vista = 7.0;
    v.desplazamiento_x = 1000.0;
    v.FormKeyDown('F');
    EXPECT_EQ(v.zoom_vista, 1.0);
    EXPECT_EQ(v.desplazamiento_x, 0.0);
    EXPECT_EQ(dentro(), 0);
  }
}

TEST_F(Ventana3D, DesplazamientoConCtrlMayusculasNoGira) {
  const unitquaternion antes = vista.bola.rotation;
  // Through the panel's own mouse events, as the user gives them.
  auto envia = [&](QEvent::Type t, QPointF p, Qt::MouseButton b, Qt::MouseButtons bs) {
    QMouseEvent e(t, p, vista.OpenGLAPPanel1->mapToGlobal(p), b, bs, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(vista.OpenGLAPPanel1, &e);
  };
  Alimenta();
  // The pan moves the view plane: the point looked at follows the pointer exactly.
  const double* c = vista.centro_vista;
  double x0, y0;
  ASSERT_TRUE(vista.PuntoEnPanel(c[0], c[1], c[2], x0, y0));
  envia(QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(vista.modo_desplazamiento);
  envia(QEvent::MouseMove, {220, 190}, Qt::NoButton, Qt::LeftButton);
  envia(QEvent::MouseButtonRelease, {220, 190}, Qt::LeftButton, Qt::NoButton);
  EXPECT_GT(vista.desplazamiento_x, 0.0);  // right on screen
  EXPECT_GT(vista.desplazamiento_y, 0.0);  // up on screen
  double x, y;
  ASSERT_TRUE(vista.PuntoEnPanel(c[0], c[1], c[2], x, y));
  EXPECT_NEAR(x - x0, 20.0, 1e-6);
  EXPECT_NEAR(y - y0, -10.0, 1e-6);
  EXPECT_EQ(vista.bola.rotation.s, antes.s);
  EXPECT_EQ(vista.bola.rotation.v.x, antes.v.x);
  EXPECT_FALSE(vista.OpenGLAPPanel1->TieneCaptura());
}

TEST_F(Ventana3D, ArrastreIzquierdoGiraYTeclas) {
  const unitquaternion antes = vista.bola.rotation;
  vista.OpenGLAPPanel1MouseDown(BotonRaton::Izquierdo, Con(true, false, true, false), 250, 240);
  EXPECT_EQ(vista.bola.constraint_set, 1);  // Ctrl: camera axes
  vista.OpenGLAPPanel1MouseUp(BotonRaton::Izquierdo, Con(false, false, false, false), 250, 240);
  vista.OpenGLAPPanel1MouseDown(BotonRaton::Izquierdo, Con(false, true, true, false), 250, 240);
  EXPECT_EQ(vista.bola.constraint_set, 2);  // Shift: body axes
  vista.OpenGLAPPanel1MouseUp(BotonRaton::Izquierdo, Con(false, false, false, false), 250, 240);
  vista.OpenGLAPPanel1MouseDown(BotonRaton::Izquierdo, Con(false, false, true, false), 250, 240);
  EXPECT_EQ(vista.bola.constraint_set, 0);
  EXPECT_TRUE(vista.OpenGLAPPanel1->TieneCaptura());
  vista.OpenGLAPPanel1MouseMove(Con(false, false, true, false), 300, 200);
  vista.OpenGLAPPanel1MouseUp(BotonRaton::Izquierdo, Con(false, false, false, false), 300, 200);
  EXPECT_GT(std::fabs(vista.bola.rotation.s - antes.s) + (vista.bola.rotation.v - antes.v).longitud(), 1e-3);

  EXPECT_FALSE(vista.bola.arcball_mode);
  vista.FormKeyDown(32);  // space: the other rule
  EXPECT_TRUE(vista.bola.arcball_mode);
  vista.FormKeyDown(46);  // Delete: identity
  EXPECT_EQ(vista.bola.rotation.s, 1.0f);
  // Keys arrive through the window as Windows codes, Tab included.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QKeyEvent arriba(QEvent::KeyPress, Qt::Key_8, Qt::KeypadModifier);
  QApplication::sendEvent(&vista, &tab);
  QApplication::sendEvent(&vista, &arriba);
  EXPECT_NEAR(vista.bola.rotation.v.x, std::sin(5 * 3.14159265358979 / 360), 1e-6);
}

TEST_F(Ventana3D, AlimentacionDesdeLaVentanaPrincipal) {
  // No project, or no selection: nothing, and the window stays hidden.
  EXPECT_FALSE(PoligonosSeleccion3D({&edificio.proyecto}, nullptr, listas));
  EXPECT_FALSE(PoligonosSeleccion3D({}, &edificio.proyecto, listas));
  EXPECT_FALSE(PoligonosProyecto3D(nullptr, &edificio.proyecto, listas));
  EXPECT_FALSE(ActualizaVista3D(vista, true, listas));
  EXPECT_FALSE(vista.isVisible());

  // A wall selected: the whole building as outlines, the wall filled.
  ASSERT_TRUE(PoligonosSeleccion3D({edificio.muro_sur}, &edificio.proyecto, listas));
  EXPECT_EQ(listas.poligonos_edificio.size(), 8u);  // 6 surfaces, the window, the shading
  EXPECT_EQ(listas.poligonos_seleccion, std::vector<XML_POLYGON*>{edificio.muro_sur->poligono});
  EXPECT_EQ(listas.nombres_3d, std::vector<std::string>{"Muro_Exterior"});
  EXPECT_FALSE(ActualizaVista3D(vista, false, listas));  // box not ticked: hidden
  EXPECT_FALSE(vista.isVisible());
  ASSERT_TRUE(ActualizaVista3D(vista, true, listas));
  EXPECT_TRUE(vista.isVisible());
  EXPECT_EQ(vista.contornos.size(), 8u);
  EXPECT_EQ(vista.poligonos, listas.poligonos_seleccion);
  EXPECT_EQ(vista.nombres, listas.nombres_3d);

  // A composition selected first: the whole building filled.
  ASSERT_TRUE(PoligonosSeleccion3D({edificio.composicion, edificio.muro_sur}, &edificio.proyecto, listas));
  EXPECT_EQ(listas.poligonos_seleccion, listas.poligonos_edificio);
  EXPECT_EQ(listas.nombres_3d.size(), 8u);
  // A loaded project shows itself; a selection of the space shows its walls and window.
  ASSERT_TRUE(PoligonosProyecto3D(edificio.composicion, &edificio.proyecto, listas));
  EXPECT_EQ(listas.poligonos_seleccion.size(), 8u);
  ASSERT_TRUE(PoligonosProyecto3D(edificio.sala, &edificio.proyecto, listas));
  EXPECT_EQ(listas.poligonos_seleccion.size(), 7u);
  EXPECT_EQ(listas.nombres_3d.back(), "Ventana_Exterior");

  // The copies are the window's own: emptying the main window's lists leaves them.
  listas.vaciar();
  EXPECT_EQ(vista.contornos.size(), 8u);
  EXPECT_FALSE(ActualizaVista3D(vista, true, listas));
  EXPECT_FALSE(vista.isVisible());
}

TEST(Vista3D, Colocacion) {
  const Colocacion3D editor = ColocaVista3D(true, 1001, 701, 0, 0, 0, 0, 0);
  EXPECT_EQ(editor.left, 500);
  EXPECT_EQ(editor.top, 350);
  EXPECT_EQ(editor.width, 490);
  EXPECT_EQ(editor.height, 340);
  const Colocacion3D normal = ColocaVista3D(false, 1000, 700, 40, 300, 500, 20, 900);
  EXPECT_EQ(normal.left, 330);
  EXPECT_EQ(normal.top, 110);
  EXPECT_EQ(normal.width, 570);
  EXPECT_EQ(normal.height, 500);
}

TEST_F(Ventana3D, CerrarDesmarcaLaCasilla) {
  int llamadas = 0;
  vista.AlCerrar = [&] { ++llamadas; };
  vista.close();
  EXPECT_EQ(llamadas, 1);
  EXPECT_FALSE(vista.isVisible());
}

// The snapshot goes to the program folder, or where the program can write; a failure
// everywhere is shown and leaves no file.
TEST_F(Ventana3D, InstantaneaYSuFallo) {
  Alimenta();
  const std::filesystem::path carpeta =
      std::filesystem::temp_directory_path() / ("vista3d_" + std::to_string(::getpid()));
  std::filesystem::create_directories(carpeta);
  plataforma::ui::RespuestasPrevistas respuestas;

  vista.dir_programa = carpeta.string();
  EXPECT_EQ(vista.Button1Click(), (carpeta / "edificio.bmp").string());
  std::string datos;
  ASSERT_TRUE(plataforma::LeeFichero((carpeta / "edificio.bmp").string(), datos));
  EXPECT_EQ(datos.substr(0, 2), "BM");
  EXPECT_EQ(vista.Image1->size(), vista.OpenGLAPPanel1->size());
  // The user is told where the picture went.
  ASSERT_EQ(respuestas.mensajes.size(), 1u);
  EXPECT_EQ(respuestas.mensajes[0].texto, "La imagen se ha guardado en " +
                                              (carpeta / "edificio.bmp").string() +
                                              " y se ha copiado al portapapeles.");
  respuestas.mensajes.clear();

  // The program folder cannot be written: the home folder takes it.
  const std::filesystem::path casa = carpeta / "casa";
  std::filesystem::create_directories(casa);
  const QByteArray home_antes = qgetenv("HOME"), tmp_antes = qgetenv("TMPDIR");
  qputenv("HOME", casa.string().c_str());
  vista.dir_programa = (carpeta / "no" / "existe").string();
  EXPECT_EQ(vista.Button1Click(), (casa / "edificio.bmp").string());
  respuestas.mensajes.clear();
  // Nowhere to write: shown, nothing written.
  qputenv("HOME", (carpeta / "no_casa").string().c_str());
  qputenv("TMPDIR", (carpeta / "no_tmp").string().c_str());
  EXPECT_EQ(vista.Button1Click(), "");
  qputenv("HOME", home_antes);
  if (tmp_antes.isEmpty()) qunsetenv("TMPDIR");
  else qputenv("TMPDIR", tmp_antes);
  ASSERT_EQ(respuestas.mensajes.size(), 1u);
  EXPECT_EQ(respuestas.mensajes[0].titulo, "Aviso");
  EXPECT_NE(respuestas.mensajes[0].texto.find("No se ha podido guardar la imagen"), std::string::npos)
      << respuestas.mensajes[0].texto;
  EXPECT_NE(respuestas.mensajes[0].texto.find("edificio.bmp"), std::string::npos);
  std::filesystem::remove_all(carpeta);
}

}  // namespace
