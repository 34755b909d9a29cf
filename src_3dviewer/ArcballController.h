// Turns pointer drags and keys into a rotation of the 3D view, and draws the ball's
// outline or the guide circles over it.
//
// Two rules turn a drag into a rotation, switched by ToggleProjection: a trackball rule
// (points outside the ball slide onto a hyperbolic sheet, the axis is the cross product
// of the two points and the angle follows from their distance) and an arcball rule
// (points are clamped onto the ball; the rotation is the quaternion of their dot and
// cross products). A drag can be limited to turning about one axis of the camera
// (constraint set 1) or of the body (set 2).
//
// Pointer positions are window pixels; a window of no size yet maps every pixel to the
// centre. No sequence of calls normalises a null vector: a plane projection with no
// usable direction falls back to another axis and a rotation with no usable quaternion
// is the identity.
#pragma once

#include "3dmath.h"

class CArcballController {
 public:
  bool guides_enabled = false;
  tmatrix body_matrix;
  int key_step_degrees = 5;
  vector3D ball_colour{0.0f, 0.5f, 1.0f};
  bool arcball_mode = false;
  bool show_ball = false;
  unsigned circle_list = 0;  // display list of the circle; 0 = not built
  unitquaternion rotation;
  unitquaternion drag_start_rotation;
  float radius = 0.6f;
  float window_width = 0.0f, window_height = 0.0f;
  float last_x = 0.0f, last_y = 0.0f;
  bool dragging = false;
  int constraint_set = 0;  // 0 none, 1 camera axes, 2 body axes
  int axis_index = 0;
  vector3D camera_axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  vector3D body_axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

  // Radius clamped to [0.1, 1.0].
  CArcballController(float radio, const unitquaternion& rotacion_inicial);
  virtual ~CArcballController() = default;

  void SetWindowSize(int ancho, int alto);
  void SetShowConstraints(bool mostrar) { guides_enabled = mostrar; }
  // 0, 1 or 2; any other value means none.
  void SetConstraintSet(int conjunto);
  void ToggleProjection() { arcball_mode = !arcball_mode; }
  // A Windows colour value: red in the lowest byte, then green, then blue.
  void SetBallColour(unsigned long colour);

  void BeginDrag(int x, int y);
  void Drag(int x, int y);
  void EndDrag(int x, int y);
  // Virtual-key codes; see the key table in the source.
  void HandleKey(unsigned tecla);
  // Draws the overlay in its own matrices, restoring them afterwards.
  void DrawOverlay();
  // The OpenGL context was made anew: the circle list must be built again.
  void ContextoNuevo() { circle_list = 0; }

  // The steps of a drag, for whoever needs them on their own.
  float NormalizadoX(int x) const;
  float NormalizadoY(int y) const;
  void ProyectaEnBola(vector3D& p) const;
  unitquaternion RotacionEntre(const vector3D& a, const vector3D& b) const;
  static vector3D ProyectaEnPlano(const vector3D& p, const vector3D& u);
  static int EjeMasCercano(const vector3D& p, const vector3D ejes[3]);

 private:
  const vector3D* ejes_activos() const { return constraint_set == 2 ? body_axes : camera_axes; }
};
