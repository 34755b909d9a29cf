// 4x4 matrix (row by row, used with column vectors: a point p maps to M · (p, 1)) and the
// state handed down while entities are traversed.
#pragma once

#include "dxf/util/dxfVec3f.h"

class dxfEntity;

class dxfMatrix {
 public:
  double m[4][4];

  dxfMatrix() {}  // elements unset
  dxfMatrix(double a00, double a01, double a02, double a03, double a10, double a11, double a12, double a13,
            double a20, double a21, double a22, double a23, double a30, double a31, double a32, double a33);
  dxfMatrix(const dxfMatrix&) = default;
  dxfMatrix& operator=(const dxfMatrix&) = default;

  double* operator[](int row) { return m[row]; }
  const double* operator[](int row) const { return m[row]; }

  void makeIdentity();
  static dxfMatrix identity();
  void setAxes(const dxfVec3f& ax, const dxfVec3f& ay, const dxfVec3f& az);
  void setTranslation(const dxfVec3f& t);
  void setScale(const dxfVec3f& s);
  // Rotation about z by r.z degrees.
  void setRotateZ(const dxfVec3f& r);
  // M = T · Rz · S.
  void setTransform(const dxfVec3f& translation, const dxfVec3f& scale, const dxfVec3f& rotation);
  // this = this · other.
  void multRight(const dxfMatrix& other);
  void multMatrixVec(const dxfVec3f& src, dxfVec3f& dst) const;
  // Inverts in place; false for a singular matrix.
  bool inverse();
};

class dxfTraversalState {
 public:
  enum { visitVertices = 0x1, expandInserts = 0x2 };

  dxfMatrix matrix;
  int traversalFlags = 0;
  dxfEntity* currentInsert = nullptr;

  dxfTraversalState() { matrix.makeIdentity(); }
  dxfTraversalState(const dxfTraversalState&) = default;
  dxfTraversalState& operator=(const dxfTraversalState&) = default;

  void setMatrix(const dxfMatrix& m) { matrix = m; }
  dxfMatrix& getMatrix() { return matrix; }
  int getTraversalFlags() const { return traversalFlags & 0x7FFF; }
};
