// The view's mathematics against an independent computation in double precision
// (rotation matrices by Rodrigues' formula, composition by matrix products).
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "3dmath.h"

namespace {

using Mat3 = std::array<std::array<double, 3>, 3>;
constexpr double kPi = 3.14159265358979323846;

// Standard rotation matrix (column vectors, R v) of `angulo` radians about `eje`.
Mat3 Rodrigues(double angulo, double x, double y, double z) {
  // The axis is normalised here, so non-unit axes such as (1, 2, 3) still give a proper rotation.
  // The axis must be non-zero, and every entry of kGiros has one.
  const double n = std::sqrt(x * x + y * y + z * z);
  x /= n;
  y /= n;
  z /= n;
  // With t = 1 - cos: 90 degrees about z gives c = 0, s = 1, hence rows (0, -1, 0), (1, 0, 0), (0,
  // 0, 1), which turns x into y.
  const double c = std::cos(angulo), s = std::sin(angulo), t = 1 - c;
  return {{{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
           {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
           {t * x * z - s * y, t * y * z + s * x, t * z * z + c}}};
}

// Row-by-column product; r starts zeroed because it is accumulated into. Producto(A, B) applied to
// a column vector applies B first, then A.
Mat3 Producto(const Mat3& a, const Mat3& b) {
  Mat3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}

// The stored matrix of a rotation is the transpose of the standard one (the view
// multiplies it onto the model-view matrix as it is stored).
void EsperaTraspuesta(const tmatrix& m, const Mat3& r, double tol = 2e-6) {
  // m(f, c) is compared with r[c][f], so the stored 3x3 block must be the transpose. The fourth
  // row and column must be exactly zero except for a 1 in the corner, meaning no translation or
  // projection.
  for (int f = 0; f < 3; ++f)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(m(f, c), r[c][f], tol) << "element " << f << "," << c;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m(3, i), 0.0f);
    EXPECT_EQ(m(i, 3), 0.0f);
  }
  EXPECT_EQ(m(3, 3), 1.0f);
}

struct Giro {
  double grados, x, y, z;
};
// Degrees and axis. The list covers negative angles, non-unit axes, 0 and 180 degrees (where s =
// cos(90°) = 0) and an angle beyond a full turn.
const Giro kGiros[] = {{90, 0, 0, 1},   {-10, 0, 1, 0}, {145, 0, 0, 1}, {85, 1, 0, 0},
                       {33.3, 1, 2, 3}, {180, 0, 1, 0}, {0, 1, 0, 0},   {-270, -2, 0.5, 7}};

TEST(Matematicas3D, CuaternionUnitarioEsLaRotacionDeRodriguesTraspuesta) {
  for (const Giro& g : kGiros) {
    SCOPED_TRACE(g.grados);
    // The angle is computed in double but passed to the quaternion as a float, hence the 1e-6
    // tolerances rather than exact checks.
    const double a = g.grados * kPi / 180;
    const unitquaternion q(static_cast<float>(a), vector3D(g.x, g.y, g.z));
    EXPECT_NEAR(q.s, std::cos(a / 2), 1e-6);
    EXPECT_NEAR(q.norma(), 1.0, 1e-6);
    EsperaTraspuesta(q.matriz(), Rodrigues(a, g.x, g.y, g.z));
    // The general formula gives the same for the same quaternion and for any multiple.
    EsperaTraspuesta(quaternion(q).matriz(), Rodrigues(a, g.x, g.y, g.z));
    // Scaling all four components by 3 must not change the general matrix. The looser 1e-5
    // tolerance allows for the float rounding of the scaled values.
    EsperaTraspuesta(quaternion(3 * q.s, q.v * 3.0f).matriz(), Rodrigues(a, g.x, g.y, g.z), 1e-5);
  }
}

TEST(Matematicas3D, NoventaGradosEnZ) {
  const unitquaternion q(static_cast<float>(grados_a_radianes(90)), vector3D::EJE_Z);
  EXPECT_NEAR(q.s, std::cos(kPi / 4), 1e-7);
  EXPECT_NEAR(q.v.z, std::sin(kPi / 4), 1e-7);
  EXPECT_EQ(q.v.x, 0.0f);
  EXPECT_EQ(q.v.y, 0.0f);
  const tmatrix m = q.matriz();
  // For 90 degrees about z the standard matrix has R[0][1] = -1 and R[1][0] = 1, so the transposed
  // storage gives m(1, 0) = -1 and m(0, 1) = 1.
  EXPECT_NEAR(m(1, 0), -1.0, 1e-6);
  EXPECT_NEAR(m(0, 1), 1.0, 1e-6);
  EXPECT_NEAR(m.m[1], -1.0, 1e-6);  // column-major storage: (1, 0) at index 1
  EXPECT_NEAR(m.m[4], 1.0, 1e-6);
}

TEST(Matematicas3D, ProductoDeHamiltonComponeLasRotaciones) {
  for (const Giro& g1 : kGiros)
    for (const Giro& g2 : kGiros) {
      const double a1 = g1.grados * kPi / 180, a2 = g2.grados * kPi / 180;
      const unitquaternion p(static_cast<float>(a1), vector3D(g1.x, g1.y, g1.z));
      const unitquaternion q(static_cast<float>(a2), vector3D(g2.x, g2.y, g2.z));
      // Rodrigues(p) times Rodrigues(q) applies q first. The Hamilton product p * q is normalised
      // again before its matrix is taken, for all 64 pairs.
      const Mat3 esperada = Producto(Rodrigues(a1, g1.x, g1.y, g1.z), Rodrigues(a2, g2.x, g2.y, g2.z));
      EsperaTraspuesta(unitquaternion(p * q).matriz(), esperada, 1e-5);
      quaternion r = p;
      r *= q;  // in place, same formula
      EXPECT_NEAR(r.s, (p * q).s, 1e-7);
      EXPECT_NEAR((r.v - (p * q).v).longitud(), 0.0, 1e-7);
    }
}

TEST(Matematicas3D, UnGiroYSuContrarioDanLaIdentidad) {
  for (double grados : {1.0, 45.0, 170.0, 359.0}) {
    const float a = static_cast<float>(grados_a_radianes(grados));
    // A turn of a and one of -a about the same axis must give s = 1 and a zero vector part,
    // including for 359 degrees.
    const quaternion r = unitquaternion(a, vector3D::EJE_X) * unitquaternion(-a, vector3D::EJE_X);
    EXPECT_NEAR(r.s, 1.0, 1e-6);
    EXPECT_NEAR(r.v.longitud(), 0.0, 1e-6);
  }
}

TEST(Matematicas3D, CuaternionNoUnitario) {
  // A pure scalar of norm 2 still gives exactly the identity matrix, and building the unit
  // quaternion from it scales it down to s = 1.
  const quaternion q(2, 0, 0, 0);
  tmatrix id;
  id.identidad();
  const tmatrix m = q.matriz();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i], id.m[i]);
  const unitquaternion u(q);
  EXPECT_EQ(u.s, 1.0f);
  EXPECT_EQ(u.v.longitud(), 0.0f);
  // A null quaternion has the general matrix of the identity (f = 0).
  const tmatrix cero = quaternion().matriz();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(cero.m[i], id.m[i]);
}

TEST(Matematicas3D, Vectores) {
  const vector3D a(1, 2, 3), b(-4, 5, 0.5f);
  // 1·(-4) + 2·5 + 3·0.5 = 7.5.
  EXPECT_EQ(a * b, 1 * -4 + 2 * 5 + 3 * 0.5f);
  // Expected result: (1 - 15, -12 - 0.5, 5 + 8) = (-14, -12.5, 13).
  const vector3D c = a ^ b;  // against the determinant expansion
  EXPECT_FLOAT_EQ(c.x, 2 * 0.5f - 3 * 5);
  EXPECT_FLOAT_EQ(c.y, 3 * -4 - 1 * 0.5f);
  EXPECT_FLOAT_EQ(c.z, 1 * 5 - 2 * -4);
  EXPECT_FLOAT_EQ((2.0f * a - b).x, 6);
  EXPECT_FLOAT_EQ((-a).z, -3);
  vector3D n(3, 0, 4);
  // normalizar returns the old length, here 5 for (3, 0, 4), and leaves (0.6, 0, 0.8).
  EXPECT_FLOAT_EQ(n.normalizar(), 5);
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(vector3D(0, 0, -2).normalizado().z, -1);
  vector3D d(8, 4, 2);
  d /= 2;
  EXPECT_FLOAT_EQ(d.y, 2);
  d = d;  // self-assignment keeps the values
  EXPECT_FLOAT_EQ(d.x, 4);
}

TEST(Matematicas3D, SustituirUnVectorNulo) {
  struct Caso {
    vector3D v;
    bool sustituido;
  };
  // (0, 0, -1e-7) has length 1e-7 and is kept, while (9e-8, -9e-8, 5e-8), about 1.37e-7 long, is
  // replaced. So the test only passes if the check is made per component, not on the length.
  const Caso casos[] = {{{1e-6f, 0, 0}, false},
                        {{0, 0, 0}, true},
                        {{9e-8f, -9e-8f, 5e-8f}, true},
                        {{0, 0, -1e-7f}, false},
                        {{0, 0, -2}, false}};
  for (const Caso& c : casos) {
    vector3D v = c.v;
    v.si_nulo(vector3D::EJE_Z);
    // A replaced vector becomes exactly EJE_Z. The (0, 0, -2) case cannot match, because its z
    // stays -2.
    EXPECT_EQ(v.z == 1.0f && v.x == 0.0f, c.sustituido) << c.v.x << " " << c.v.y << " " << c.v.z;
  }
}

TEST(Matematicas3D, MatrizPorFilaYColumna) {
  tmatrix m;
  for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(i);
  // Storage index is 4 · column + row, so (2, 1) is m[6] and (3, 3) is m[15].
  EXPECT_EQ(m(2, 1), 6.0f);  // 4 * column + row
  EXPECT_EQ(m(3, 3), 15.0f);
  // The call operator returns a writable element: (0, 3) is index 12.
  m(0, 3) = 99;
  EXPECT_EQ(m.m[12], 99.0f);
}

using Matematicas3DDeathTest = ::testing::Test;

TEST_F(Matematicas3DDeathTest, LasComprobacionesParanConSuTextoYLugar) {
  // The threadsafe style runs each death statement in a freshly started copy of the test binary.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each pattern is a regular expression (hence the escaped parentheses) matching the failed
  // condition and the place named in the abort message.
  EXPECT_DEATH(
      {
        vector3D v;
        v.normalizar();
      },
      "fabs\\(len\\)>=epsilon, file src_3dviewer.3dmath, line 131");
  EXPECT_DEATH({ (void)vector3D().normalizado(); }, "line 143");
  // Dividing by 1e-9 aborts because the divisor is below the check's epsilon.
  EXPECT_DEATH(
      {
        vector3D v(1, 1, 1);
        v /= 1e-9f;
      },
      "fabs\\(fact\\) >= epsilon, file src_3dviewer.3DMATH, line 225");
  // A null quaternion cannot be made unit and aborts, although its general matrix above is the
  // identity.
  EXPECT_DEATH(
      {
        unitquaternion u{quaternion()};
        (void)u;
      },
      "line 275");
  // Rows and columns outside 0 to 3 abort on read, for both a too-large row and a negative column.
  EXPECT_DEATH(
      {
        tmatrix m;
        m.identidad();
        (void)m(4, 0);
      },
      "row>=0 && row<=3.*line 399");
  EXPECT_DEATH(
      {
        tmatrix m;
        m.identidad();
        (void)m(0, -1);
      },
      "col>=0 && col<=3.*line 400");
}

}  // namespace
