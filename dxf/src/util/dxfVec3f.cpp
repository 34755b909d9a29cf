/*
 * Double-precision helpers for a three-component vector.
 */
#include "dxf/util/dxfVec3f.h"

#include <algorithm>
#include <cmath>

double dxfVec3f::dot(const dxfVec3f& v) const {
  // Products are summed in long double to limit rounding before the result is narrowed.
  long double s = static_cast<long double>(x) * v.x + static_cast<long double>(y) * v.y +
                  static_cast<long double>(z) * v.z;
  return static_cast<double>(s);
}

double dxfVec3f::length() const { return std::sqrt(x * x + y * y + z * z); }

void dxfVec3f::normalize() {
  double s = x * x + y * y + z * z;
  // A zero vector is left unchanged rather than divided by zero.
  if (s > 0) {
    double f = 1.0 / std::sqrt(s);
    x *= f;
    y *= f;
    z *= f;
  }
}

double dxfVec3f::angle(const dxfVec3f& v) const {
  double p = length() * v.length();
  if (p == 0) return 0;
  // Rounding can push the ratio just past ±1, where acos would give NaN.
  double c = std::clamp(dot(v) / p, -1.0, 1.0);
  return std::acos(c);
}

dxfVec3f cross(const dxfVec3f& a, const dxfVec3f& b) {
  return dxfVec3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

dxfVec3f operator*(double s, const dxfVec3f& v) { return dxfVec3f(s * v.x, s * v.y, s * v.z); }
