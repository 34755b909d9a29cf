// Single-precision 3D mathematics of the 3D view: a 3-vector, quaternions and unit
// quaternions for rotations, and a 4 x 4 matrix stored column-major (the order
// glMultMatrixf reads). Angles are in radians.
//
// The operations check their preconditions (a division or normalisation by a length
// below epsilon, a matrix index out of 0..3); a failed check prints its expression and
// place on the error stream and stops the program. The arcball and the view never
// pass values that fail them.
#pragma once

namespace math3d {
constexpr float epsilon = 1e-7f;
// Prints "Assertion failed: <texto>, file <lugar>, line <linea>" and stops.
[[noreturn]] void FalloComprobacion(const char* texto, const char* lugar, int linea);
}  // namespace math3d

class vector3D {
 public:
  float x = 0.0f, y = 0.0f, z = 0.0f;

  vector3D() = default;
  vector3D(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  vector3D(const vector3D&) = default;
  vector3D& operator=(const vector3D& o) {
    if (this != &o) {
      x = o.x;
      y = o.y;
      z = o.z;
    }
    return *this;
  }

  vector3D operator+(const vector3D& b) const { return {x + b.x, y + b.y, z + b.z}; }
  vector3D operator-(const vector3D& b) const { return {x - b.x, y - b.y, z - b.z}; }
  vector3D operator-() const { return {-x, -y, -z}; }
  vector3D operator*(float f) const { return {x * f, y * f, z * f}; }
  friend vector3D operator*(float f, const vector3D& a) { return a * f; }

  // Dot product; cross product a x b.
  float operator*(const vector3D& b) const { return x * b.x + y * b.y + z * b.z; }
  vector3D operator^(const vector3D& b) const {
    return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
  }
  float longitud2() const { return *this * *this; }
  float longitud() const;

  // In place; |f| >= epsilon.
  vector3D& operator/=(float f);
  // In place, returning the length it had (>= epsilon).
  float normalizar();
  // A normalised copy (length >= epsilon).
  vector3D normalizado() const;
  // Replaced by `defecto` when all three components are below epsilon in absolute value.
  void si_nulo(const vector3D& defecto);

  static const vector3D CERO, EJE_X, EJE_Y, EJE_Z;
};

// Cross product as a named call.
inline vector3D cruz(const vector3D& a, const vector3D& b) { return a ^ b; }

class tmatrix;

class quaternion {
 public:
  float s = 0.0f;
  vector3D v;

  quaternion() = default;
  quaternion(float s_, const vector3D& v_) : s(s_), v(v_) {}
  quaternion(float s_, float x, float y, float z) : s(s_), v(x, y, z) {}
  quaternion(const quaternion&) = default;
  quaternion& operator=(const quaternion&) = default;
  virtual ~quaternion() = default;

  // Hamilton product this . q.
  quaternion operator*(const quaternion& q) const;
  // this := this . u.
  quaternion& operator*=(const quaternion& u);

  float norma2() const { return s * s + v * v; }
  float norma() const;

  // Rotation matrix of the quaternion scaled by 2 / squared norm (0 for a null one).
  virtual tmatrix matriz() const;
};

class unitquaternion : public quaternion {
 public:
  // The identity.
  unitquaternion() : quaternion(1.0f, 0.0f, 0.0f, 0.0f) {}
  // The rotation by `angulo` radians about `eje` (its length >= epsilon).
  unitquaternion(float angulo, const vector3D& eje);
  // `q` divided by its norm (>= epsilon).
  explicit unitquaternion(const quaternion& q);
  unitquaternion(const unitquaternion&) = default;
  unitquaternion& operator=(const unitquaternion&) = default;

  // The same table with f = 2 and no division by the norm.
  tmatrix matriz() const override;
};

class tmatrix {
 public:
  float m[16];  // element (r, c) at 4c + r

  // Values undefined until set.
  tmatrix() {}
  tmatrix(const tmatrix&) = default;
  tmatrix& operator=(const tmatrix&) = default;

  float& operator()(int fila, int col);
  float operator()(int fila, int col) const;
  void identidad();
  const float* datos() const { return m; }
};

// Degrees to radians with the view's factor.
inline double grados_a_radianes(double grados) { return grados * 0.01745329251994; }
