// The arcball against the rules of its two projections, computed here on their own in
// double precision, with its quirks pinned.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "ArcballController.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

unitquaternion Q(double grados, const vector3D& eje) {
  return unitquaternion(static_cast<float>(grados * kPi / 180), eje);
}

void EsperaCuaternion(const quaternion& q, double s, double x, double y, double z, double tol = 1e-6) {
  // q and -q are the same rotation.
  const double signo = (q.s * s + q.v.x * x + q.v.y * y + q.v.z * z) < 0 ? -1 : 1;
  EXPECT_NEAR(q.s, signo * s, tol);
  EXPECT_NEAR(q.v.x, signo * x, tol);
  EXPECT_NEAR(q.v.y, signo * y, tol);
  EXPECT_NEAR(q.v.z, signo * z, tol);
}

CArcballController Bola(bool arcball = false) {
  CArcballController b(0.8f, unitquaternion());
  b.SetWindowSize(400, 200);
  b.arcball_mode = arcball;
  return b;
}

TEST(Arcball, RadioAcotado) {
  const std::pair<float, float> casos[] = {{1.5f, 1.0f}, {0.05f, 0.1f}, {0.8f, 0.8f},
                                           {1.0f, 1.0f}, {-3.0f, 0.1f}, {0.1f, 0.1f}};
  for (auto [dado, guardado] : casos)
    EXPECT_EQ(CArcballController(dado, unitquaternion()).radius, guardado) << dado;
}

TEST(Arcball, PosicionNormalizada) {
  CArcballController b = Bola();
  const struct {
    int x, y;
    float nx, ny;
  } casos[] = {{0, 0, -1, 1}, {400, 200, 1, -1}, {200, 100, 0, 0}, {300, 150, 0.5f, -0.5f}};
  for (const auto& c : casos) {
    EXPECT_FLOAT_EQ(b.NormalizadoX(c.x), c.nx);
    EXPECT_FLOAT_EQ(b.NormalizadoY(c.y), c.ny);
  }
  // Before the window has a size every pixel is the centre (no division by zero).
  CArcballController sin_tamano(0.8f, unitquaternion());
  EXPECT_EQ(sin_tamano.NormalizadoX(17), 0.0f);
  EXPECT_EQ(sin_tamano.NormalizadoY(-4), 0.0f);
}

TEST(Arcball, ProyeccionSobreLaBola) {
  const double r = 0.8;
  struct Caso {
    bool arcball;
    float x, y;
  };
  const Caso casos[] = {{true, 0, 0},  {true, 0.3f, 0.4f},  {true, 0.9f, 0.5f},  {true, -2, 0},
                        {false, 0, 0}, {false, 0.3f, 0.2f}, {false, 0.4f, 0.4f}, {false, 1, -1}};
  for (const Caso& c : casos) {
    CArcballController b = Bola(c.arcball);
    vector3D p(c.x, c.y, 0);
    b.ProyectaEnBola(p);
    const double d = std::hypot(c.x, c.y);
    if (c.arcball && d > r) {  // pulled just inside the rim, on the z = 0 plane
      EXPECT_NEAR(std::hypot(p.x, p.y), r - 0.05, 1e-6);
      EXPECT_NEAR(std::atan2(p.y, p.x), std::atan2(c.y, c.x), 1e-6);
      EXPECT_EQ(p.z, 0.0f);
    } else if (c.arcball || d * d < r * r / 2) {  // on the sphere
      EXPECT_NEAR(p.x * p.x + p.y * p.y + p.z * p.z, r * r, 1e-6);
    } else {  // on the sheet z = r^2 / (2 d)
      EXPECT_NEAR(p.z, r * r / (2 * d), 1e-6);
    }
  }
  // d^2 = r^2 / 2 exactly (in single precision) takes the hyperbolic branch.
  CArcballController b = Bola(false);
  b.radius = 1.0f;
  vector3D p(0.5f, 0.5f, 0);
  b.ProyectaEnBola(p);
  EXPECT_NEAR(p.z, 1.0 / (2 * std::sqrt(0.5)), 1e-6);
}

TEST(Arcball, UnPasoAlMismoPixelNoGira) {
  for (bool arcball : {false, true}) {
    CArcballController b(0.8f, Q(30, vector3D(1, 1, 0)));
    b.SetWindowSize(400, 200);
    b.arcball_mode = arcball;
    const unitquaternion antes = b.rotation;
    b.BeginDrag(250, 80);
    b.Drag(250, 80);
    EsperaCuaternion(b.rotation, antes.s, antes.v.x, antes.v.y, antes.v.z);
  }
}

// The rotation of a drag step, checked against the rule computed here.
TEST(Arcball, PasoDeArrastreEnAmbasReglas) {
  const struct {
    int x0, y0, x1, y1;
  } pasos[] = {{200, 100, 260, 100}, {200, 100, 200, 40}, {120, 150, 330, 20}, {10, 10, 390, 190}};
  for (bool arcball : {false, true})
    for (const auto& p : pasos) {
      CArcballController b = Bola(arcball);
      b.BeginDrag(p.x0, p.y0);
      b.Drag(p.x1, p.y1);
      vector3D a(b.NormalizadoX(p.x0), b.NormalizadoY(p.y0), 0),
          c(b.NormalizadoX(p.x1), b.NormalizadoY(p.y1), 0);
      b.ProyectaEnBola(a);
      b.ProyectaEnBola(c);
      // Independent: the axis is c x a; the angle is twice the angle between the points
      // (arcball) or 2 asin(|a - c| / 2r) (trackball).
      const double ex = c.y * a.z - c.z * a.y, ey = c.z * a.x - c.x * a.z, ez = c.x * a.y - c.y * a.x;
      const double en = std::sqrt(ex * ex + ey * ey + ez * ez);
      double angulo;
      if (arcball) {
        angulo = 2 * std::atan2(en, double(a.x) * c.x + double(a.y) * c.y + double(a.z) * c.z);
      } else {
        const double dist =
            std::sqrt(std::pow(a.x - c.x, 2) + std::pow(a.y - c.y, 2) + std::pow(a.z - c.z, 2));
        angulo = 2 * std::asin(std::min(1.0, dist / (2 * 0.8)));
      }
      SCOPED_TRACE(testing::Message() << arcball << " " << p.x1 << "," << p.y1);
      if (en < 1e-9) {  // opposite points on the rim: -1, the identity rotation
        ASSERT_TRUE(arcball);
        EsperaCuaternion(b.rotation, 1, 0, 0, 0);
        continue;
      }
      EsperaCuaternion(b.rotation, std::cos(angulo / 2), std::sin(angulo / 2) * ex / en,
                       std::sin(angulo / 2) * ey / en, std::sin(angulo / 2) * ez / en, 2e-6);
      EXPECT_TRUE(b.dragging);
      EXPECT_FLOAT_EQ(b.last_x, b.NormalizadoX(p.x1));
    }
}

TEST(Arcball, PuntosAlineadosGiranSobreX) {
  CArcballController b = Bola(false);
  const vector3D a(0.2f, 0.1f, 0.3f);
  for (const vector3D& c : {a, -a}) {
    const unitquaternion q = b.RotacionEntre(a, c);
    const double t = std::min(1.0, double((a - c).longitud()) / (2 * 0.8));
    const double angulo = 2 * std::asin(t);
    EsperaCuaternion(q, std::cos(angulo / 2), std::sin(angulo / 2), 0, 0);
  }
  // Arcball rule: opposite points give a half turn made of -1 (the identity rotation).
  b.arcball_mode = true;
  EsperaCuaternion(b.RotacionEntre(a, -a), 1, 0, 0, 0);
}

TEST(Arcball, ProyeccionSobreElPlanoDeUnEje) {
  struct Caso {
    vector3D p, u, esperado;
  };
  const float k = 1.0f / std::sqrt(std::sqrt(0.5f));  // q / sqrt(|q|) for |q| = sqrt(0.5)
  const Caso casos[] = {
      {{0.5f, 0.5f, 0.0f}, {0, 0, 1}, {0.5f * k, 0.5f * k, 0}},  // length sqrt(|q|), not 1
      {{0.0f, 0.6f, -0.8f}, {1, 0, 0}, {0, -0.6f, 0.8f}},        // z < 0: flipped
      {{0.0f, 0.0f, 0.7f}, {0, 0, 1}, {1, 0, 0}},                // along +Z: X
      {{0.0f, 1.0f, 0.0f}, {0, 1, 0}, {-1, 0, 0}},               // (-u.y, u.x, 0)
      {{0.0f, 0.0f, 0.7f}, {0, 0, -1}, {1, 0, 0}},               // along -Z: X (no stop)
  };
  for (const Caso& c : casos) {
    const vector3D r = CArcballController::ProyectaEnPlano(c.p, c.u);
    const vector3D& esperado = c.esperado;
    EXPECT_NEAR(r.x, esperado.x, 1e-6);
    EXPECT_NEAR(r.y, esperado.y, 1e-6);
    EXPECT_NEAR(r.z, esperado.z, 1e-6);
  }
}

TEST(Arcball, EjeMasCercano) {
  const vector3D ejes[3] = {vector3D::EJE_X, vector3D::EJE_Y, vector3D::EJE_Z};
  // A point near the YZ plane is closest to turning about X; ties keep the first.
  EXPECT_EQ(CArcballController::EjeMasCercano(vector3D(0.05f, 0.3f, 0.7f), ejes), 0);
  EXPECT_EQ(CArcballController::EjeMasCercano(vector3D(0.3f, 0.05f, 0.7f), ejes), 1);
  EXPECT_EQ(CArcballController::EjeMasCercano(vector3D(0.6f, 0.6f, 0.05f), ejes), 2);
  EXPECT_EQ(CArcballController::EjeMasCercano(vector3D(0.5f, 0.5f, 0.5f), ejes), 0);
}

TEST(Arcball, GuiaElegidaAlMoverSinArrastrarYTabDuranteElArrastre) {
  CArcballController b = Bola();
  b.SetConstraintSet(1);
  b.Drag(200, 5);  // top centre: (0, 0.95) on the ball, closest to turning about X
  EXPECT_EQ(b.axis_index, 0);
  b.Drag(395, 100);  // right edge: closest to turning about Y
  EXPECT_EQ(b.axis_index, 1);
  b.HandleKey(9);  // no drag: Tab does nothing
  EXPECT_EQ(b.axis_index, 1);
  b.BeginDrag(200, 100);
  b.HandleKey(9);
  EXPECT_EQ(b.axis_index, 2);
  b.HandleKey(9);
  EXPECT_EQ(b.axis_index, 0);
  b.SetConstraintSet(7);  // unknown sets mean none
  EXPECT_EQ(b.constraint_set, 0);
}

TEST(Arcball, ArrastreLimitadoGiraSoloSobreElEje) {
  for (int eje = 0; eje < 3; ++eje) {
    CArcballController b = Bola(false);
    b.SetConstraintSet(1);
    b.axis_index = eje;
    b.BeginDrag(180, 120);
    b.Drag(260, 60);
    const float comp[3] = {b.rotation.v.x, b.rotation.v.y, b.rotation.v.z};
    for (int i = 0; i < 3; ++i) {
      if (i != eje) {
        EXPECT_NEAR(comp[i], 0.0, 1e-6) << eje;
      }
    }
    EXPECT_GT(std::fabs(comp[eje]), 1e-3) << eje;
  }
}

TEST(Arcball, FinDelArrastreTomaLosEjesDelCuerpo) {
  CArcballController b = Bola();
  b.BeginDrag(100, 50);
  b.Drag(300, 170);
  b.EndDrag(1, 1);
  EXPECT_FALSE(b.dragging);
  EXPECT_EQ(b.last_x, 0.0f);
  EXPECT_FALSE(b.show_ball);
  const tmatrix m = b.rotation.matriz();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(b.body_axes[i].x, m(0, i));
    EXPECT_EQ(b.body_axes[i].y, m(1, i));
    EXPECT_EQ(b.body_axes[i].z, m(2, i));
  }
}

TEST(Arcball, Escape) {
  // Before the first drag Escape sets the identity: the constructor's rotation is not a
  // start rotation.
  CArcballController b(0.8f, Q(40, vector3D::EJE_Y));
  b.SetWindowSize(400, 200);
  b.HandleKey(27);
  EsperaCuaternion(b.rotation, 1, 0, 0, 0);
  // During a drag it restores the rotation from its start and ends it.
  b.rotation = Q(20, vector3D::EJE_Z);
  b.BeginDrag(200, 100);
  b.Drag(300, 20);
  b.HandleKey(27);
  EXPECT_FALSE(b.dragging);
  EsperaCuaternion(b.rotation, std::cos(kPi / 18), 0, 0, std::sin(kPi / 18));
  // With no drag: back to the start of the last one.
  b.HandleKey(38);
  b.HandleKey(27);
  EsperaCuaternion(b.rotation, std::cos(kPi / 18), 0, 0, std::sin(kPi / 18));
}

TEST(Arcball, Teclas) {
  struct Caso {
    unsigned tecla;
    double grados;
    vector3D eje;
  };
  const Caso casos[] = {{38, 5, vector3D::EJE_X},  {104, 5, vector3D::EJE_X},  {40, -5, vector3D::EJE_X},
                        {98, -5, vector3D::EJE_X}, {39, 5, vector3D::EJE_Y},   {102, 5, vector3D::EJE_Y},
                        {37, -5, vector3D::EJE_Y}, {100, -5, vector3D::EJE_Y}, {33, 5, vector3D::EJE_Z},
                        {105, 5, vector3D::EJE_Z}, {36, -5, vector3D::EJE_Z},  {103, -5, vector3D::EJE_Z}};
  const unitquaternion inicial = Q(25, vector3D(1, 2, 3));
  for (const Caso& c : casos) {
    CArcballController b(0.8f, inicial);
    b.HandleKey(c.tecla);
    const quaternion esperado = inicial * Q(c.grados, c.eje);  // rotation on the left
    EsperaCuaternion(b.rotation, esperado.s, esperado.v.x, esperado.v.y, esperado.v.z);
  }
  for (unsigned tecla : {46u, 101u}) {
    CArcballController b(0.8f, inicial);
    b.HandleKey(tecla);
    EsperaCuaternion(b.rotation, 1, 0, 0, 0);
  }
  for (unsigned tecla : {99u, 32u, 65u, 0u, 1000u}) {  // numeric 3 and others: nothing
    CArcballController b(0.8f, inicial);
    b.HandleKey(tecla);
    EsperaCuaternion(b.rotation, inicial.s, inicial.v.x, inicial.v.y, inicial.v.z, 0);
  }
}

TEST(Arcball, ColorDeLaBola) {
  CArcballController b(0.8f, unitquaternion());
  EXPECT_EQ(b.ball_colour.y, 0.5f);  // reset value (0, 0.5, 1) before any change
  b.SetBallColour(0xFF0000);
  EXPECT_EQ(b.ball_colour.x, 0.0f);
  EXPECT_EQ(b.ball_colour.y, 0.0f);
  EXPECT_EQ(b.ball_colour.z, 1.0f);
  b.SetBallColour(0x0080FF);
  EXPECT_EQ(b.ball_colour.x, 1.0f);
  EXPECT_FLOAT_EQ(b.ball_colour.y, 128.0f / 255.0f);
  EXPECT_EQ(b.ball_colour.z, 0.0f);
}

// No sequence of presses, drags, keys and constraint sets stops the program or leaves a
// rotation that is not a number, in either rule, whatever the body axes have become
// (the body's Z turned onto -Z is the case whose guide plane has no perpendicular).
TEST(Arcball, NingunaSecuenciaParaElPrograma) {
  uint32_t estado = 12345;
  auto azar = [&](uint32_t n) {
    estado = estado * 1664525u + 1013904223u;
    return (estado >> 8) % n;
  };
  const unsigned teclas[] = {9, 27, 32, 33, 36, 37, 38, 39, 40, 46, 98, 100, 104};
  for (int ronda = 0; ronda < 4; ++ronda) {
    CArcballController b(0.8f, Q(180, vector3D::EJE_X));
    b.SetWindowSize(ronda == 3 ? 0 : 300, ronda == 3 ? 0 : 200);
    b.EndDrag(0, 0);  // body axes of a half turn about X: Z along -Z
    ASSERT_NEAR(b.body_axes[2].z, -1.0, 1e-6);
    for (int paso = 0; paso < 3000; ++paso) {
      const int x = static_cast<int>(azar(360)) - 30, y = static_cast<int>(azar(260)) - 30;
      switch (azar(6)) {
        case 0:
          b.SetConstraintSet(static_cast<int>(azar(3)));
          b.BeginDrag(x, y);
          break;
        case 1: b.EndDrag(x, y); break;
        case 2: b.HandleKey(teclas[azar(13)]); break;
        case 3:
          if (azar(2)) b.ToggleProjection();
          break;
        default: b.Drag(x, y); break;
      }
      ASSERT_TRUE(std::isfinite(b.rotation.s) && std::isfinite(b.rotation.v.x) &&
                  std::isfinite(b.rotation.v.y) && std::isfinite(b.rotation.v.z))
          << paso;
    }
  }
  // The exact cases: centre point dragged about body -Z, and about camera Z.
  for (int set : {1, 2}) {
    for (bool arcball : {false, true}) {
      CArcballController b(0.8f, Q(180, vector3D::EJE_X));
      b.SetWindowSize(300, 200);
      b.arcball_mode = arcball;
      b.EndDrag(0, 0);
      b.SetConstraintSet(set);
      b.axis_index = 2;
      b.BeginDrag(150, 100);
      b.Drag(150, 100);
      b.Drag(151, 100);
      EXPECT_TRUE(std::isfinite(b.rotation.s));
    }
  }
}

}  // namespace
