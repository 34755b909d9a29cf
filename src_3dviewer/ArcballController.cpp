/*
 * Turns mouse drags and keys into a rotation of the 3D view and draws the arcball's guide over the
 * scene. A drag runs BeginDrag, any number of Drag calls, then EndDrag; Escape also ends one.
 * Window coordinates are mapped to -1..1 and lifted onto a surface of `radius`. Under a constraint
 * they are also flattened onto the plane of the chosen axis. The turn between each pair of
 * successive points is multiplied into `rotation`. EndDrag freezes the result into body_matrix and
 * body_axes, which DrawOverlay uses for constraint set 2. When no drag is under way, Drag only
 * picks the constraint axis nearest the pointer.
 */
#include "ArcballController.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

using math3d::epsilon;

static float Raiz(float v) { return static_cast<float>(std::sqrt(static_cast<double>(v))); }

CArcballController::CArcballController(float radio, const unitquaternion& rotacion_inicial) {
  body_matrix.identidad();
  radius = std::clamp(radio, 0.1f, 1.0f);
  // std::clamp returns a NaN unchanged because every comparison with it is false, so the
  // self-comparison catches it here.
  if (!(radius == radius)) radius = 0.6f;  // not a number
  rotation = rotacion_inicial;
}

void CArcballController::SetWindowSize(int ancho, int alto) {
  window_width = static_cast<float>(ancho);
  window_height = static_cast<float>(alto);
}

void CArcballController::SetConstraintSet(int conjunto) {
  // Any other value turns the constraints off.
  constraint_set = (conjunto == 1 || conjunto == 2) ? conjunto : 0;
}

void CArcballController::SetBallColour(unsigned long colour) {
  // The low byte is red, the next green and the third blue: 0x0000FF gives (1, 0, 0).
  ball_colour =
      vector3D(static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
               static_cast<float>((colour >> 16) & 0xFF) / 255.0f);
}

float CArcballController::NormalizadoX(int x) const {
  if (window_width <= 0.0f) return 0.0f;
  // x = 0 maps to -1, the centre to 0 and x = width to 1.
  return (2.0f * static_cast<float>(x) - window_width) / window_width;
}

float CArcballController::NormalizadoY(int y) const {
  if (window_height <= 0.0f) return 0.0f;
  // Window rows grow downwards, so the top row y = 0 maps to +1.
  return (window_height - 2.0f * static_cast<float>(y)) / window_height;
}

void CArcballController::ProyectaEnBola(vector3D& p) const {
  const float r = radius;
  const float r2 = r * r;
  const float d2 = p.x * p.x + p.y * p.y;
  if (arcball_mode) {
    // A point outside the circle is pulled in to radius − 0.05 and left flat: with r = 0.6, (1, 0)
    // becomes (0.55, 0, 0).
    if (d2 > r2) {
      const float f = (r - 0.05f) / Raiz(d2);
      p.x *= f;
      p.y *= f;
      p.z = 0.0f;
    } else {
      p.z = Raiz(r2 - d2);
    }
  } else if (r2 * 0.5f > d2) {
    p.z = Raiz(r2 - d2);
  } else {
    p.z = r2 / (2.0f * Raiz(d2));
  }
}

unitquaternion CArcballController::RotacionEntre(const vector3D& a, const vector3D& b) const {
  if (arcball_mode) {
    // A quaternion of zero norm, such as opposite points of the surface, yields the identity
    // instead of failing the check in unitquaternion.
    quaternion q(a * b, b ^ a);
    if (!(q.norma() >= epsilon)) return unitquaternion();  // no usable turn
    return unitquaternion(q);
  }
  vector3D eje = b ^ a;
  if (std::fabs(eje.x) < 1e-7f && std::fabs(eje.y) < 1e-7f && std::fabs(eje.z) < 1e-7f)
    eje = vector3D(1.0f, 0.0f, 0.0f);
  if (!(eje.longitud() >= epsilon)) return unitquaternion();  // not a number
  // The angle comes from the chord: a chord equal to the radius gives t = 0.5, asin = pi/6, so the
  // turn is pi/3. Parallel points fall back to the X axis.
  float t = (a - b).longitud() / (2.0f * radius);
  t = std::clamp(t, -1.0f, 1.0f);
  const float angulo = 2.0f * static_cast<float>(std::asin(static_cast<double>(t)));
  return unitquaternion(angulo, eje);
}

vector3D CArcballController::ProyectaEnPlano(const vector3D& p, const vector3D& u) {
  vector3D q = p - u * (u * p);
  const float n = q.longitud();
  if (n > 1e-7f) {
    // The projected point is flipped onto the z ≥ 0 side, where the lifted points lie.
    if (q.z < 0.0f) q = -q;
    q /= Raiz(n);
    return q;
  }
  // When p lies along u, a perpendicular in the XY plane is used instead.
  if (u.z != 1.0f) {
    vector3D w(-u.y, u.x, 0.0f);
    // An axis along -Z (or nearly along Z) has no such perpendicular: take X.
    if (w.longitud() >= epsilon) return w.normalizado();
  }
  return vector3D(1.0f, 0.0f, 0.0f);
}

// Picks the axis whose plane keeps p best aligned (largest dot product); on a tie the lower index
// wins.
int CArcballController::EjeMasCercano(const vector3D& p, const vector3D ejes[3]) {
  float mejor = -1.0f;
  int indice = 0;
  for (int i = 0; i < 3; ++i) {
    const vector3D c = ProyectaEnPlano(p, ejes[i]);
    const float d = c * p;
    if (d > mejor) {
      mejor = d;
      indice = i;
    }
  }
  return indice;
}

void CArcballController::BeginDrag(int x, int y) {
  last_x = NormalizadoX(x);
  last_y = NormalizadoY(y);
  // Kept so that Escape can put the rotation back.
  drag_start_rotation = rotation;
  dragging = true;
  show_ball = arcball_mode;
}

void CArcballController::Drag(int x, int y) {
  const float nx = NormalizadoX(x), ny = NormalizadoY(y);
  vector3D ahora(nx, ny, 0.0f);
  vector3D antes(last_x, last_y, 0.0f);
  if (dragging) {
    ProyectaEnBola(antes);
    ProyectaEnBola(ahora);
    if (constraint_set != 0) {
      const vector3D& eje = ejes_activos()[axis_index];
      antes = ProyectaEnPlano(antes, eje);
      ahora = ProyectaEnPlano(ahora, eje);
    }
    // Multiplied on the right; moving last_x/last_y forward makes each call add only the turn
    // since the previous one.
    rotation *= RotacionEntre(antes, ahora);
    last_x = nx;
    last_y = ny;
  } else if (constraint_set != 0) {
    ProyectaEnBola(ahora);
    axis_index = EjeMasCercano(ahora, ejes_activos());
  }
}

void CArcballController::EndDrag(int, int) {
  dragging = false;
  last_x = last_y = 0.0f;
  show_ball = false;
  // The columns of the frozen matrix become the body axes.
  body_matrix = rotation.matriz();
  for (int i = 0; i < 3; ++i)
    body_axes[i] = vector3D(body_matrix(0, i), body_matrix(1, i), body_matrix(2, i));
}

void CArcballController::HandleKey(unsigned tecla) {
  const float paso = static_cast<float>(grados_a_radianes(key_step_degrees));
  switch (tecla) {
    case 9:  // Tab
      if (dragging && constraint_set != 0) axis_index = (axis_index + 1) % 3;
      break;
    case 27:  // Escape
      // Restored before EndDrag so that body_matrix is rebuilt from the restored rotation.
      rotation = drag_start_rotation;
      EndDrag(-1, -1);
      break;
    case 38:
    // Each pair of key codes turns by key_step_degrees about one fixed axis, multiplied on the
    // right; 46 and 101 reset the rotation to the identity.
    case 104: rotation *= unitquaternion(paso, vector3D::EJE_X); break;
    case 40:
    case 98: rotation *= unitquaternion(-paso, vector3D::EJE_X); break;
    case 39:
    case 102: rotation *= unitquaternion(paso, vector3D::EJE_Y); break;
    case 37:
    case 100: rotation *= unitquaternion(-paso, vector3D::EJE_Y); break;
    case 33:
    case 105: rotation *= unitquaternion(paso, vector3D::EJE_Z); break;
    case 36:
    case 103: rotation *= unitquaternion(-paso, vector3D::EJE_Z); break;
    case 46:
    case 101: rotation = unitquaternion(); break;
    default: break;
  }
}

void CArcballController::DrawOverlay() {
  // Both matrices are reset to the identity so the guide is drawn in the same -1..1 coordinates
  // that NormalizadoX/Y produce; they are popped in reverse order at the end.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  // Built once, on the first draw: a disk whose inner and outer radii are equal, drawn as lines,
  // is a circle. If the quadric cannot be made, the list is deleted and the build is tried again
  // on the next draw.
  if (circle_list == 0) {
    GLuint lista = glGenLists(1);
    if (lista != 0) {
      GLUquadricObj* q = gluNewQuadric();
      if (q) {
        gluQuadricDrawStyle(q, GLU_LINE);
        gluQuadricNormals(q, GLU_NONE);
        glNewList(lista, GL_COMPILE);
        gluDisk(q, radius, radius, 24, 1);
        glEndList();
        gluDeleteQuadric(q);
        circle_list = lista;
      } else {
        glDeleteLists(lista, 1);
      }
    }
  }

  // Lighting and depth testing are turned off so the guide always shows over the scene;
  // glPopAttrib brings them back.
  glPushAttrib(0x2B71);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  if (guides_enabled && constraint_set != 0) {
    glColor3f(0.0f, 0.75f, 0.0f);
    // Set 1 draws a screen circle and a cross. Set 2 draws three circles in the body frame, each
    // turned 90 degrees from the last.
    if (constraint_set == 1) {
      if (circle_list) glCallList(circle_list);
      glBegin(GL_LINES);
      glVertex3f(-radius, 0.0f, 0.0f);
      glVertex3f(radius, 0.0f, 0.0f);
      glVertex3f(0.0f, -radius, 0.0f);
      glVertex3f(0.0f, radius, 0.0f);
      glEnd();
    } else {
      glPushMatrix();
      glMultMatrixf(body_matrix.datos());
      if (circle_list) glCallList(circle_list);
      glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
      if (circle_list) glCallList(circle_list);
      glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
      if (circle_list) glCallList(circle_list);
      glPopMatrix();
    }
  } else if (show_ball) {
    glColor3f(ball_colour.x, ball_colour.y, ball_colour.z);
    if (circle_list) glCallList(circle_list);
  }
  glPopAttrib();

  glPopMatrix();  // model-view
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}
