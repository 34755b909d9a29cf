// The OpenGL panel: a drawing surface with its own rendering context, double buffered,
// that tells its owner when the context is ready, when it was resized, when it must be
// painted and what the mouse did, and that saves its client area as a picture.
//
// On a platform without OpenGL windows (the offscreen platform of headless tests, or a
// display without GL) the panel holds a plain widget instead: every event but painting
// still arrives, so the owner's input handling runs; nothing is drawn.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

#include "os/resultado.h"

namespace plataforma_gl {

// Asks every OpenGL context of the program for a compatibility profile of version 2.1
// with a 24-bit depth buffer. Call it before the application object is built.
void PreparaFormatoOpenGL();

// Whether panels made now will draw with OpenGL.
bool HayOpenGL();

enum class BotonRaton { Ninguno, Izquierdo, Derecho, Central };

// Modifier keys and mouse buttons held during an event.
struct EstadoTeclas {
  bool ctrl = false, shift = false, alt = false;
  bool izquierdo = false, derecho = false, central = false;
};

class SuperficieGL;

class TOpenGLAPPanel : public QWidget {
 public:
  explicit TOpenGLAPPanel(QWidget* padre = nullptr);
  ~TOpenGLAPPanel() override;

  // The context is current and ready (once per context).
  std::function<void()> OnInit;
  // The client area changed size; with OpenGL the context is current.
  std::function<void()> OnResize;
  // The frame must be drawn now; the context is current. Never called without OpenGL.
  std::function<void()> OnPaint;
  std::function<void(BotonRaton, EstadoTeclas, int x, int y)> OnMouseDown;
  std::function<void(EstadoTeclas, int x, int y)> OnMouseMove;
  std::function<void(BotonRaton, EstadoTeclas, int x, int y)> OnMouseUp;
  // The wheel turned: eighths of a degree, positive away from the user (a notch is 120).
  std::function<void(EstadoTeclas, int octavos, int x, int y)> OnMouseWheel;

  bool EsOpenGL() const { return gl_ != nullptr; }
  // Client area in pixels of the framebuffer (for the viewport).
  int AnchoPixeles() const;
  int AltoPixeles() const;

  // Asks for the frame to be drawn and shown.
  void Repaint();
  // The client area as the last frame left it (a blank picture without OpenGL).
  QImage Captura();
  // Saves the client area as a BMP file, replacing any file there only once the whole
  // picture is written. A failure says why it could not be saved.
  plataforma::Resultado GuardaBMP(const std::string& ruta);

  // Mouse capture: the panel keeps receiving the pointer's moves until released.
  void CapturaRaton() { captura_ = true; }
  void SueltaRaton() { captura_ = false; }
  bool TieneCaptura() const { return captura_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  SuperficieGL* gl_ = nullptr;    // with OpenGL
  QWidget* sustituto_ = nullptr;  // without it
  bool captura_ = false;
};

}  // namespace plataforma_gl
