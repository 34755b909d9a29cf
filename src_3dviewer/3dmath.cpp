/*
 * Holds the out-of-line parts of the 3D view's vector, quaternion and matrix types: lengths
 * through double-precision square roots, checked division and normalisation, the Hamilton product,
 * and the quaternion-to-matrix table that both quaternion kinds share. Every failed precondition
 * goes through FalloComprobacion, so no caller ever gets a result built on a near-zero length or a
 * bad index. Matrix elements are read and written column-major, so the table MatrizRotacion fills
 * can be handed to OpenGL as it is.
 */
#include "3dmath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace math3d {
void FalloComprobacion(const char* texto, const char* lugar, int linea) {
  std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", texto, lugar, linea);
  // Flushed before abort, because abort does not promise to flush open streams.
  std::fflush(stderr);
  std::abort();
}
}  // namespace math3d

// The checks keep the program's own texts and places.
#define COMPRUEBA(cond, texto, lugar, linea)                     \
  do {                                                           \
    if (!(cond)) math3d::FalloComprobacion(texto, lugar, linea); \
  } while (0)

using math3d::epsilon;

const vector3D vector3D::CERO(0.0f, 0.0f, 0.0f);
const vector3D vector3D::EJE_X(1.0f, 0.0f, 0.0f);
const vector3D vector3D::EJE_Y(0.0f, 1.0f, 0.0f);
const vector3D vector3D::EJE_Z(0.0f, 0.0f, 1.0f);

// The squared length is summed in float; only the root is taken in double and then narrowed back.
float vector3D::longitud() const { return static_cast<float>(std::sqrt(static_cast<double>(longitud2()))); }

vector3D& vector3D::operator/=(float fact) {
  COMPRUEBA(std::fabs(fact) >= epsilon, "fabs(fact) >= epsilon", "src_3dviewer\\3DMATH", 225);
  x /= fact;
  y /= fact;
  z /= fact;
  return *this;
}

// Returns the length it had before the division: (3, 4, 0) becomes (0.6, 0.8, 0) and 5 is
// returned.
float vector3D::normalizar() {
  float len = longitud();
  COMPRUEBA(std::fabs(len) >= epsilon, "fabs(len)>=epsilon", "src_3dviewer\\3dmath", 131);
  x /= len;
  y /= len;
  z /= len;
  return len;
}

vector3D vector3D::normalizado() const {
  float len = longitud();
  COMPRUEBA(std::fabs(len) >= epsilon, "fabs(len)>=epsilon", "src_3dviewer\\3dmath", 143);
  return {x / len, y / len, z / len};
}

void vector3D::si_nulo(const vector3D& defecto) {
  // Each component is tested on its own, so (1e-8, -1e-8, 0) counts as null and is replaced.
  if (std::fabs(x) < epsilon && std::fabs(y) < epsilon && std::fabs(z) < epsilon) *this = defecto;
}

quaternion quaternion::operator*(const quaternion& q) const {
  // Scalar s1·s2 − v1·v2, vector s1·v2 + s2·v1 + v1 × v2.
  return quaternion(s * q.s - v * q.v, q.v * s + v * q.s + (v ^ q.v));
}

quaternion& quaternion::operator*=(const quaternion& u) {
  // The old scalar is kept because `s` is overwritten before the vector part still needs it.
  float s_antes = s;
  s = s_antes * u.s - v * u.v;
  v = u.v * s_antes + v * u.s + (v ^ u.v);
  return *this;
}

float quaternion::norma() const { return static_cast<float>(std::sqrt(static_cast<double>(norma2()))); }

// The rotation table, scaled by f.
static tmatrix MatrizRotacion(const quaternion& q, float f) {
  const float x = q.v.x, y = q.v.y, z = q.v.z, s = q.s;
  const float xx = x * x * f, yy = y * y * f, zz = z * z * f;
  const float xy = x * y * f, xz = x * z * f, yz = y * z * f;
  const float wx = s * x * f, wy = s * y * f, wz = s * z * f;
  tmatrix m;
  // For the identity quaternion (1, 0, 0, 0) every product of two vector parts is zero, so the
  // diagonal is 1 and every other entry is 0.
  m(0, 0) = 1.0f - (yy + zz);
  m(0, 1) = xy + wz;
  m(0, 2) = xz - wy;
  m(0, 3) = 0.0f;
  m(1, 0) = xy - wz;
  m(1, 1) = 1.0f - (xx + zz);
  m(1, 2) = yz + wx;
  m(1, 3) = 0.0f;
  m(2, 0) = xz + wy;
  m(2, 1) = yz - wx;
  m(2, 2) = 1.0f - (xx + yy);
  m(2, 3) = 0.0f;
  m(3, 0) = 0.0f;
  m(3, 1) = 0.0f;
  m(3, 2) = 0.0f;
  m(3, 3) = 1.0f;
  return m;
}

tmatrix quaternion::matriz() const {
  float n = norma2();
  // A null quaternion gives f = 0, which zeroes every scaled term, so the result is the identity
  // matrix.
  return MatrizRotacion(*this, n > 0.0f ? 2.0f / n : 0.0f);
}

unitquaternion::unitquaternion(float angulo, const vector3D& eje) {
  vector3D u = eje;
  u.normalizar();
  // Half the angle goes into each part: an angle of pi gives s = 0 and v equal to the normalised
  // axis.
  s = static_cast<float>(std::cos(static_cast<double>(angulo) * 0.5));
  v = u * static_cast<float>(std::sin(static_cast<double>(angulo) * 0.5));
}

unitquaternion::unitquaternion(const quaternion& q) : quaternion(q) {
  float len = q.norma();
  COMPRUEBA(std::fabs(len) >= epsilon, "fabs(len)>=epsilon", "src_3dviewer\\3dmath", 275);
  // For example, (2, 0, 0, 0) becomes (1, 0, 0, 0).
  s /= len;
  v /= len;
}

// The unit norm is taken for granted, so 2 / |q|^2 is simply 2.
tmatrix unitquaternion::matriz() const { return MatrizRotacion(*this, 2.0f); }

float& tmatrix::operator()(int fila, int col) {
  COMPRUEBA(fila >= 0 && fila <= 3, "row>=0 && row<=3", "src_3dviewer\\3DMATH", 399);
  COMPRUEBA(col >= 0 && col <= 3, "col>=0 && col<=3", "src_3dviewer\\3DMATH", 400);
  // Column-major: element (1, 2) is m[9].
  return m[4 * col + fila];
}

float tmatrix::operator()(int fila, int col) const {
  COMPRUEBA(fila >= 0 && fila <= 3, "row>=0 && row<=3", "src_3dviewer\\3DMATH", 399);
  COMPRUEBA(col >= 0 && col <= 3, "col>=0 && col<=3", "src_3dviewer\\3DMATH", 400);
  return m[4 * col + fila];
}

void tmatrix::identidad() {
  // Indices 0, 5, 10 and 15 are the only ones with i % 5 == 0, and they form the diagonal.
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}
