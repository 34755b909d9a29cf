// The 3D view drawn by OpenGL: the test building seen from above, pixel by pixel at
// places computed here from the view's projection; a drag that turns it; the snapshot
// read back by an independent BMP reader. The pictures are kept in the build folder's
// "artefactos" for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../visor3d/edificio_prueba.h"
#include "U_3dviewer.h"
#include "ui/dialogos.h"

namespace {

struct Rgb {
  int r, g, b;
};

class Dibujo3D : public ::testing::Test {
 protected:
  std::unique_ptr<TForm3D> vista;
  EdificioPrueba edificio;
  LISTAS_VISTA3D listas;

  void SetUp() override {
    if (!plataforma_gl::HayOpenGL())
      GTEST_SKIP() << "Sin pantalla con OpenGL: estas pruebas se ejecutan con xvfb-run";
    vista = std::make_unique<TForm3D>();
    ASSERT_TRUE(vista->OpenGLAPPanel1->EsOpenGL());
    ASSERT_TRUE(PoligonosProyecto3D(&edificio.proyecto, &edificio.proyecto, listas));
    ASSERT_TRUE(ActualizaVista3D(*vista, true, listas));
    QApplication::processEvents();
    // Seen from straight above (Delete: no rotation), framed.
    vista->FormKeyDown(46);
    vista->dibujar_escena();
  }

  QImage Imagen() { return vista->OpenGLAPPanel1->Captura().convertToFormat(QImage::Format_RGB32); }

  // Where a point of the model lands in the panel, by the view's own camera.
  QPoint Pixel(double x, double y, double z) const {
    double px = -1, py = -1;
    EXPECT_TRUE(vista->PuntoEnPanel(x, y, z, px, py));
    return QPoint(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
  }

  static void EsperaColor(const QImage& img, QPoint p, Rgb c, const char* que) {
    ASSERT_TRUE(img.rect().contains(p)) << que;
    const QRgb v = img.pixel(p);
    EXPECT_NEAR(qRed(v), c.r, 2) << que << " at " << p.x() << "," << p.y();
    EXPECT_NEAR(qGreen(v), c.g, 2) << que << " at " << p.x() << "," << p.y();
    EXPECT_NEAR(qBlue(v), c.b, 2) << que << " at " << p.x() << "," << p.y();
  }

  static void Guarda(const QImage& img, const char* nombre) {
    img.save(QString(ARTEFACTOS_DIR "/") + nombre, "PNG");
  }
};

const double kH = EdificioPrueba::kAlto;
const double kHuecoCentro = (EdificioPrueba::kHueco0 + EdificioPrueba::kHueco1) / 2;
const double kSombraCentro = (EdificioPrueba::kSombra0 + EdificioPrueba::kSombra1) / 2;

TEST_F(Dibujo3D, ColoresPorTipoYElHuecoDejaVerLoDeDetras) {
  const QImage img = Imagen();
  Guarda(img, "vista3d_planta.png");
  ASSERT_EQ(img.size(), vista->OpenGLAPPanel1->size() * vista->OpenGLAPPanel1->devicePixelRatioF());
  EsperaColor(img, Pixel(-8, -8, kH), {192, 192, 192}, "roof (Techo_Exterior)");
  EsperaColor(img, Pixel(kHuecoCentro, kHuecoCentro, kH), {0, 255, 0}, "floor through the roof's hole");
  EsperaColor(img, Pixel(kSombraCentro, 2, 0.5), {0, 0, 0}, "shading");
  EsperaColor(img, Pixel(-20, -20, 0), {0, 77, 0}, "ground");
  // Further away the ground ends and the background shows; as composed into the window
  // it stays white (not blended with its alpha).
  vista->zoom_vista = 0.25;
  vista->dibujar_escena();
  EsperaColor(Imagen(), QPoint(3, 3), {255, 255, 255}, "background");
  const QImage ventana = vista->grab().toImage().convertToFormat(QImage::Format_RGB32);
  Guarda(ventana, "vista3d_ventana.png");  // the whole window
  EsperaColor(ventana, vista->OpenGLAPPanel1->geometry().topLeft() + QPoint(3, 3), {255, 255, 255},
              "background in the window");
}

// A window seen from the south, after turning the model 90 degrees about X with keys.
TEST_F(Dibujo3D, VentanaVistaDesdeElSur) {
  for (int i = 0; i < 18; ++i) vista->FormKeyDown(38);  // Up: +5 degrees about X each
  vista->zoom_vista = 1.0;                              // framed
  vista->dibujar_escena();
  const QImage img = Imagen();
  Guarda(img, "vista3d_sur.png");
  // The matrix is applied as stored (the transpose of the turn): the model's z goes up
  // the screen and its -y towards the viewer, so the south wall (y = -15) is in front.
  const double delante = EdificioPrueba::kLado;
  EsperaColor(img, Pixel(0, -delante, 1.5), {112, 219, 147}, "window (Ventana_Exterior)");
  EsperaColor(img, Pixel(-10, -delante, 2.5), {102, 25, 0}, "wall (Muro_Exterior)");
  EsperaColor(img, Pixel(10, -delante, 0.5), {102, 25, 0}, "wall below the window's line");
}

// A window lying in its wall's plane (as a project may hold it) is drawn whole over the
// wall from every side it is seen from, never dotted with the wall's colour.
TEST_F(Dibujo3D, VentanaEnElPlanoDeSuMuroSinParpadeo) {
  for (auto& v : edificio.ventana->vertices) v->y = -EdificioPrueba::kLado;
  for (int i = 0; i < 18; ++i) vista->FormKeyDown(38);  // from the south, as above
  const struct {
    const char* vista;
    int izquierda;  // Left key presses (5 degrees each) from there
  } casos[] = {{"de frente", 0}, {"girada 20 grados", 4}, {"girada 55 grados", 7}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.vista);
    for (int i = 0; i < c.izquierda; ++i) vista->FormKeyDown(37);
    vista->zoom_vista = 1.0;
    vista->dibujar_escena();
    const QImage img = Imagen();
    Guarda(img, (std::string("vista3d_ventana_en_muro_") + std::to_string(c.izquierda) + ".png").c_str());
    int pared = 0, puntos = 0;
    for (double u = 0.05; u < 0.96; u += 0.05)
      for (double w = 0.1; w < 0.91; w += 0.1) {
        const QPoint p = Pixel(-5 + 10 * u, -EdificioPrueba::kLado, 1 + w);
        ASSERT_TRUE(img.rect().contains(p));
        const QRgb v = img.pixel(p);
        ++puntos;
        pared += !(std::abs(qRed(v) - 112) <= 2 && std::abs(qGreen(v) - 219) <= 2 &&
                   std::abs(qBlue(v) - 147) <= 2);
      }
    EXPECT_EQ(pared, 0) << "of " << puntos << " points of the window";
  }
}

// The ground lies at level 0 whatever the building's levels. A car park 3.2 m deep under
// the storey: the roof shows, the basement's floor seen down the skylight well is under
// the ground, and the whole building stays in the panel. A building standing 100 m up
// (levels typed as altitudes) still has its ground drawn, far under it.
TEST_F(Dibujo3D, ElSueloEstaEnLaCotaCero) {
  std::vector<XML_BASE*> poligonos;
  edificio.proyecto.objetos_de_tipo("POLYGON", poligonos);
  auto cambia = [&](auto cambio) {
    for (XML_BASE* e : poligonos)
      for (auto& v : static_cast<XML_POLYGON*>(e)->vertices) cambio(v->z);
    vista->Encuadra();
    vista->dibujar_escena();
  };
  cambia([](double& z) {
    if (z == 0) z = -3.2;
  });
  QImage img = Imagen();
  Guarda(img, "vista3d_sotano.png");
  EsperaColor(img, Pixel(-8, -8, kH), {192, 192, 192}, "roof");
  EsperaColor(img, Pixel(kHuecoCentro, kHuecoCentro, -0.1), {0, 77, 0}, "ground down the roof's hole");
  EsperaColor(img, Pixel(-20, -20, -0.1), {0, 77, 0}, "ground around the building");
  for (XML_BASE* e : poligonos)
    for (const auto& v : static_cast<XML_POLYGON*>(e)->vertices)
      EXPECT_TRUE(img.rect().contains(Pixel(v->x, v->y, v->z))) << v->x << "," << v->y << "," << v->z;

  cambia([](double& z) { z += 103.2; });
  vista->zoom_vista = 0.25;
  vista->dibujar_escena();
  img = Imagen();
  Guarda(img, "vista3d_en_alto.png");
  long suelo = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb v = img.pixel(x, y);
      suelo += qRed(v) == 0 && qBlue(v) == 0 && std::abs(qGreen(v) - 77) <= 2;
    }
  EXPECT_GT(suelo, img.width() * img.height() / 50);
}

TEST_F(Dibujo3D, UnArrastreLoGira) {
  const QImage antes = Imagen();
  const unitquaternion q0 = vista->bola.rotation;
  auto envia = [&](QEvent::Type t, QPointF p, Qt::MouseButton b, Qt::MouseButtons bs) {
    QMouseEvent e(t, p, vista->OpenGLAPPanel1->mapToGlobal(p), b, bs, Qt::NoModifier);
    QApplication::sendEvent(vista->OpenGLAPPanel1, &e);
  };
  const QPointF centro(vista->OpenGLAPPanel1->width() / 2.0, vista->OpenGLAPPanel1->height() / 2.0);
  envia(QEvent::MouseButtonPress, centro, Qt::LeftButton, Qt::LeftButton);
  for (int i = 1; i <= 8; ++i)
    envia(QEvent::MouseMove, centro + QPointF(0, 10 * i), Qt::NoButton, Qt::LeftButton);
  envia(QEvent::MouseButtonRelease, centro + QPointF(0, 80), Qt::LeftButton, Qt::NoButton);
  const QImage despues = Imagen();
  Guarda(despues, "vista3d_girada.png");
  // Dragging down turns about the screen's X axis only.
  EXPECT_GT(std::fabs(vista->bola.rotation.v.x), 0.1);
  EXPECT_NEAR(vista->bola.rotation.v.y, q0.v.y, 1e-2);
  EXPECT_NEAR(vista->bola.rotation.v.z, q0.v.z, 1e-2);
  long distintos = 0;
  for (int y = 0; y < antes.height(); ++y)
    for (int x = 0; x < antes.width(); ++x) distintos += antes.pixel(x, y) != despues.pixel(x, y);
  EXPECT_GT(distintos, antes.width() * antes.height() / 50);
  // The walls now face the viewer: some brown where there was none.
  long marron = 0;
  for (int y = 0; y < despues.height(); ++y)
    for (int x = 0; x < despues.width(); ++x) {
      const QRgb v = despues.pixel(x, y);
      marron += std::abs(qRed(v) - 102) <= 2 && std::abs(qGreen(v) - 25) <= 2 && qBlue(v) <= 2;
    }
  EXPECT_GT(marron, 200);
}

// The snapshot is a BMP of the panel's size; an outside reader finds the same pixels.
TEST_F(Dibujo3D, InstantaneaLeidaPorUnLectorIndependiente) {
  const std::filesystem::path carpeta =
      std::filesystem::temp_directory_path() / ("vista3d_gl_" + std::to_string(::getpid()));
  std::filesystem::create_directories(carpeta);
  vista->dir_programa = carpeta.string();
  plataforma::ui::RespuestasPrevistas respuestas;  // where the picture went is said
  const std::string ruta = vista->Button1Click();
  ASSERT_EQ(ruta, (carpeta / "edificio.bmp").string());

  const QPoint techo = Pixel(-8, -8, kH), hueco = Pixel(kHuecoCentro, kHuecoCentro, kH);
  std::ostringstream orden;
  orden << "python3 " << LEE_BMP << " '" << ruta << "' " << techo.x() << ' ' << techo.y() << ' ' << hueco.x()
        << ' ' << hueco.y() << " 2>&1";
  if (std::system("python3 -c '' > /dev/null 2>&1") != 0) {
    std::filesystem::remove_all(carpeta);
    GTEST_SKIP() << "python3 no está: no se puede leer la instantánea con el lector independiente";
  }
  FILE* tuberia = popen(orden.str().c_str(), "r");
  ASSERT_NE(tuberia, nullptr);
  std::string salida;
  char bloque[256];
  while (fgets(bloque, sizeof bloque, tuberia)) salida += bloque;
  const int estado = pclose(tuberia);
  ASSERT_EQ(estado, 0) << salida;
  std::istringstream lectura(salida);
  int ancho = 0, alto = 0, bits = 0;
  lectura >> ancho >> alto >> bits;
  EXPECT_EQ(ancho, vista->OpenGLAPPanel1->AnchoPixeles());
  EXPECT_EQ(alto, vista->OpenGLAPPanel1->AltoPixeles());
  EXPECT_TRUE(bits == 24 || bits == 32) << bits;
  Rgb t{}, h{};
  lectura >> t.r >> t.g >> t.b >> h.r >> h.g >> h.b;
  EXPECT_NEAR(t.r, 192, 2);
  EXPECT_NEAR(t.g, 192, 2);
  EXPECT_NEAR(t.b, 192, 2);
  EXPECT_NEAR(h.r, 0, 2);
  EXPECT_NEAR(h.g, 255, 2);
  EXPECT_NEAR(h.b, 0, 2);
  std::filesystem::remove_all(carpeta);
}

}  // namespace
