#include "panel_gl.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QSurfaceFormat>

#include "os/files.h"

namespace plataforma_gl {

void PreparaFormatoOpenGL() {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  f.setVersion(2, 1);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setDepthBufferSize(24);
  f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  QSurfaceFormat::setDefaultFormat(f);
}

bool HayOpenGL() {
  // A shown QOpenGLWidget stops Qt 6.4 on the offscreen platform.
  static const bool hay = [] {
    const QString plataforma = QGuiApplication::platformName();
    if (plataforma == "offscreen" || plataforma == "minimal") return false;
    QOpenGLContext prueba;
    if (!prueba.create()) return false;
    QOffscreenSurface superficie;
    superficie.create();
    const bool actual = superficie.isValid() && prueba.makeCurrent(&superficie);
    if (actual) prueba.doneCurrent();
    return actual;
  }();
  return hay;
}

// The OpenGL widget: hands its three moments to the panel; the mouse goes to the panel.
class SuperficieGL : public QOpenGLWidget {
 public:
  explicit SuperficieGL(TOpenGLAPPanel* panel) : QOpenGLWidget(panel), panel_(panel) {
    setMouseTracking(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void initializeGL() override {
    if (panel_->OnInit) panel_->OnInit();
  }
  void resizeGL(int, int) override {
    if (panel_->OnResize) panel_->OnResize();
  }
  void paintGL() override {
    if (panel_->OnPaint) panel_->OnPaint();
  }

 private:
  TOpenGLAPPanel* panel_;
};

TOpenGLAPPanel::TOpenGLAPPanel(QWidget* padre) : QWidget(padre) {
  setMouseTracking(true);
  if (HayOpenGL()) {
    gl_ = new SuperficieGL(this);
  } else {
    sustituto_ = new QWidget(this);
    sustituto_->setAttribute(Qt::WA_TransparentForMouseEvents);
    sustituto_->setAutoFillBackground(true);
  }
}

TOpenGLAPPanel::~TOpenGLAPPanel() = default;

int TOpenGLAPPanel::AnchoPixeles() const { return static_cast<int>(width() * devicePixelRatioF() + 0.5); }
int TOpenGLAPPanel::AltoPixeles() const { return static_cast<int>(height() * devicePixelRatioF() + 0.5); }

void TOpenGLAPPanel::resizeEvent(QResizeEvent*) {
  if (gl_) {
    gl_->setGeometry(rect());  // its resizeGL tells the owner with the context current
  } else {
    sustituto_->setGeometry(rect());
    if (OnResize) OnResize();
  }
}

void TOpenGLAPPanel::Repaint() {
  if (gl_) gl_->update();
  else update();
}

QImage TOpenGLAPPanel::Captura() {
  if (gl_) return gl_->grabFramebuffer();
  return grab().toImage();
}

plataforma::Resultado TOpenGLAPPanel::GuardaBMP(const std::string& ruta) {
  const QImage imagen = Captura().convertToFormat(QImage::Format_RGB32);
  if (imagen.isNull()) return plataforma::Resultado::Fallo("no hay imagen que guardar");
  QByteArray datos;
  QBuffer buffer(&datos);
  buffer.open(QIODevice::WriteOnly);
  if (!imagen.save(&buffer, "BMP")) return plataforma::Resultado::Fallo("no se pudo codificar la imagen");
  return plataforma::EscribeFicheroAtomico(ruta, std::string_view(datos.constData(), datos.size()));
}

static EstadoTeclas Estado(const QSinglePointEvent* e) {
  EstadoTeclas t;
  t.ctrl = e->modifiers() & Qt::ControlModifier;
  t.shift = e->modifiers() & Qt::ShiftModifier;
  t.alt = e->modifiers() & Qt::AltModifier;
  t.izquierdo = e->buttons() & Qt::LeftButton;
  t.derecho = e->buttons() & Qt::RightButton;
  t.central = e->buttons() & Qt::MiddleButton;
  return t;
}

static BotonRaton Boton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return BotonRaton::Izquierdo;
    case Qt::RightButton: return BotonRaton::Derecho;
    case Qt::MiddleButton: return BotonRaton::Central;
    default: return BotonRaton::Ninguno;
  }
}

void TOpenGLAPPanel::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (OnMouseDown) OnMouseDown(Boton(e->button()), Estado(e), p.x(), p.y());
}

void TOpenGLAPPanel::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (OnMouseMove) OnMouseMove(Estado(e), p.x(), p.y());
}

void TOpenGLAPPanel::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (OnMouseUp) OnMouseUp(Boton(e->button()), Estado(e), p.x(), p.y());
}

void TOpenGLAPPanel::wheelEvent(QWheelEvent* e) {
  const int octavos = e->angleDelta().y();
  if (!OnMouseWheel || octavos == 0) {
    e->ignore();
    return;
  }
  const QPoint p = e->position().toPoint();
  OnMouseWheel(Estado(e), octavos, p.x(), p.y());
  e->accept();
}

}  // namespace plataforma_gl
