/*
 * Handles 4x4 double matrices stored row by row with the translation in the last column, so points
 * are column vectors multiplied on the right. setTransform builds translation times rotation times
 * scale from those pieces. multMatrixVec applies a matrix with a homogeneous divide, and inverse
 * inverts it in place. Products and the inversion add up in long double before rounding back to
 * double.
 */
#include "dxf/util/dxfMatrix.h"

#include <cmath>
#include <utility>

dxfMatrix::dxfMatrix(double a00, double a01, double a02, double a03, double a10, double a11, double a12,
                     double a13, double a20, double a21, double a22, double a23, double a30, double a31,
                     double a32, double a33)
    : m{{a00, a01, a02, a03}, {a10, a11, a12, a13}, {a20, a21, a22, a23}, {a30, a31, a32, a33}} {}

void dxfMatrix::makeIdentity() {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1.0 : 0.0;
}

dxfMatrix dxfMatrix::identity() {
  dxfMatrix r;
  r.makeIdentity();
  return r;
}

// The axes become the first three columns, and the translation and the bottom row are reset.
void dxfMatrix::setAxes(const dxfVec3f& ax, const dxfVec3f& ay, const dxfVec3f& az) {
  for (int i = 0; i < 3; ++i) {
    m[i][0] = ax[i];
    m[i][1] = ay[i];
    m[i][2] = az[i];
    m[i][3] = 0;
  }
  m[3][0] = m[3][1] = m[3][2] = 0;
  m[3][3] = 1;
}

void dxfMatrix::setTranslation(const dxfVec3f& t) {
  m[0][3] = t.x;
  m[1][3] = t.y;
  m[2][3] = t.z;
}

// setScale and setRotateZ write only their own cells, so they rely on starting from identity, as
// setTransform gives them.
void dxfMatrix::setScale(const dxfVec3f& s) {
  m[0][0] = s.x;
  m[1][1] = s.y;
  m[2][2] = s.z;
}

void dxfMatrix::setRotateZ(const dxfVec3f& r) {
  // Angles are in degrees, and only r.z is used.
  double a = M_PI * r.z / 180.0;
  double c = std::cos(a), s = std::sin(a);
  m[0][0] = c;
  m[0][1] = -s;
  m[1][0] = s;
  m[1][1] = c;
}

// Points are scaled, then rotated, then translated. Example: translation (10,0,0), scale (2,2,2)
// and rotation z = 90 take (1,0,0) to (2,0,0), then (0,2,0), then (10,2,0).
void dxfMatrix::setTransform(const dxfVec3f& translation, const dxfVec3f& scale, const dxfVec3f& rotation) {
  makeIdentity();
  setTranslation(translation);
  dxfMatrix r = identity();
  r.setRotateZ(rotation);
  multRight(r);
  dxfMatrix s = identity();
  s.setScale(scale);
  multRight(s);
}

void dxfMatrix::multRight(const dxfMatrix& other) {
  // this is copied first because its cells are overwritten while the product still reads them.
  dxfMatrix a(*this);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      long double sum = 0;
      for (int k = 0; k < 4; ++k) sum += static_cast<long double>(a.m[i][k]) * other.m[k][j];
      m[i][j] = static_cast<double>(sum);
    }
}

void dxfMatrix::multMatrixVec(const dxfVec3f& src, dxfVec3f& dst) const {
  long double r[4];
  for (int i = 0; i < 4; ++i)
    r[i] = static_cast<long double>(m[i][0]) * src.x + static_cast<long double>(m[i][1]) * src.y +
           static_cast<long double>(m[i][2]) * src.z + m[i][3];
  // Divides by the fourth row's result, which is 1 for matrices built by setTransform or setAxes,
  // since their bottom row is 0 0 0 1.
  dst.setValue(static_cast<double>(r[0] / r[3]), static_cast<double>(r[1] / r[3]),
               static_cast<double>(r[2] / r[3]));
}

// Gauss-Jordan inversion in place with scaled partial pivoting: the pivot is the row whose
// column-k entry is largest relative to the sum of its remaining entries. Returns false when every
// candidate ratio is zero.
bool dxfMatrix::inverse() {
  const int n = 4;
  long double a[4][4];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) a[i][j] = m[i][j];
  int p[4] = {0, 1, 2, 3};
  bool ok = true;
  for (int k = 0; k < n && ok; ++k) {
    long double best = 0;
    int pivotRow = k;
    for (int i = k; i < n; ++i) {
      long double s = 0;
      for (int j = k; j < n; ++j) s += std::fabs(a[i][j]);
      long double ratio = s > 0 ? std::fabs(a[i][k]) / s : 0;
      if (ratio > best) {
        best = ratio;
        pivotRow = i;
      }
    }
    if (best == 0) {
      ok = false;
      break;
    }
    p[k] = pivotRow;
    if (pivotRow != k)
      for (int j = 0; j < n; ++j) std::swap(a[k][j], a[pivotRow][j]);
    long double pivot = a[k][k];
    for (int j = 0; j < n; ++j) {
      if (j == k) continue;
      a[k][j] = -a[k][j] / pivot;
      for (int i = 0; i < n; ++i)
        if (i != k) a[i][j] += a[i][k] * a[k][j];
    }
    for (int i = 0; i < n; ++i) a[i][k] /= pivot;
    a[k][k] = 1 / pivot;
  }
  // Row swaps are undone as column swaps in reverse order. p[3] is always 3, so the loop starts at
  // n - 2.
  if (ok)
    for (int k = n - 2; k >= 0; --k)
      if (p[k] != k)
        for (int i = 0; i < n; ++i) std::swap(a[i][k], a[i][p[k]]);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m[i][j] = static_cast<double>(a[i][j]);
  return ok;
}
