// Three-component vector of the DXF library (points, directions, vertices). Components are
// doubles so that drawings far from the origin keep their precision.
#pragma once

class dxfVec3f {
 public:
  double x, y, z;

  dxfVec3f() {}  // components unset
  dxfVec3f(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  dxfVec3f(const dxfVec3f&) = default;
  dxfVec3f& operator=(const dxfVec3f&) = default;

  void setValue(double x_, double y_, double z_) {
    x = x_;
    y = y_;
    z = z_;
  }

  // 0 is x, 1 is y, any other index z.
  double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  double dot(const dxfVec3f& v) const;
  double length() const;
  // Scales to unit length; a zero vector stays zero.
  void normalize();
  // Angle to `v` in radians; 0 when either vector has length 0.
  double angle(const dxfVec3f& v) const;

  dxfVec3f operator+(const dxfVec3f& v) const { return dxfVec3f(x + v.x, y + v.y, z + v.z); }
  dxfVec3f operator-(const dxfVec3f& v) const { return dxfVec3f(x - v.x, y - v.y, z - v.z); }
  dxfVec3f& operator+=(const dxfVec3f& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  dxfVec3f& operator-=(const dxfVec3f& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  bool operator!=(const dxfVec3f& v) const { return x != v.x || y != v.y || z != v.z; }
  bool operator==(const dxfVec3f& v) const { return !(*this != v); }
};

dxfVec3f cross(const dxfVec3f& a, const dxfVec3f& b);
dxfVec3f operator*(double s, const dxfVec3f& v);
