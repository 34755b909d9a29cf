/*
 * Holds a SPLINE entity: flags, degree, tolerances and four variable-length arrays (knots,
 * weights, control points and fit points) that are read record by record and written back in
 * group-code order. takeRecord needs each count (72, 73, 74) before the first value of its array,
 * because the array is sized from that count when its first value arrives; values beyond the count
 * are dropped. getRecord answers indexed queries into the arrays, while write and countRecords
 * agree on which optional groups appear. copy gives the new entity its own arrays, and the
 * destructor frees all four.
 */
#include "dxf/entities/dxfSpline.h"

#include <cstdio>
#include <cstring>

#include "dxf/dxfOutput.h"
#include "dxfEntityAlloc.h"
#include "os/avisos.h"

using namespace dxfEntityDetail;

namespace {

// Slots the file does not fill stay zero.
double* newReals(int n) {
  // Returns nullptr for a zero or negative count. On allocation failure dxfFaltaMemoria is called
  // and nullptr is returned, so callers must test the result.
  if (n <= 0) return nullptr;
  double* a = new (std::nothrow) double[n]();
  if (!a) dxfFaltaMemoria();
  return a;
}
dxfVec3f* newPoints(int n) {
  if (n <= 0) return nullptr;
  dxfVec3f* p = new (std::nothrow) dxfVec3f[n];
  if (!p) dxfFaltaMemoria();
  // Each point is zeroed explicitly; the loop is skipped when allocation failed.
  for (int i = 0; p && i < n; ++i) p[i].setValue(0, 0, 0);
  return p;
}

bool writeReal(dxfOutput& out, int code, double v) { return out.writeGroupCode(code) && out.writeDouble(v); }
bool writeInt(dxfOutput& out, int code, int16_t v) { return out.writeGroupCode(code) && out.writeInt16(v); }

}  // namespace

dxfSpline::~dxfSpline() {
  delete[] knots;
  delete[] weights;
  delete[] controlPoints;
  delete[] fitPoints;
}

bool dxfSpline::needsWeights() const {
  // True only when some weight differs from 1.0. Unit weights, or no weights at all, are left out
  // by write and countRecords.
  if (!weights) return false;
  for (int i = 0; i < numControlPoints; ++i)
    if (weights[i] != 1.0) return true;
  return false;
}

bool dxfSpline::takeRecord(int code, const dxfRecordValue& value, dxfMemHandler* pool) {
  switch (code) {
    case 70: flags = value.i16; return true;
    case 71: degree = value.i16; return true;
    // Once an array is made its count stays: the array is never read beyond its length.
    case 72:
      if (!knots) numKnots = value.i16;
      return true;
    case 73:
      // Weights and control points share this count, so it is frozen as soon as either array
      // exists.
      if (!weights && !controlPoints) numControlPoints = value.i16;
      return true;
    case 74:
      if (!fitPoints) numFitPoints = value.i16;
      return true;
    case 42: knotTolerance = value.f; return true;
    case 43: controlTolerance = value.f; return true;
    case 44: fitTolerance = value.f; return true;
    case 40:
      // The knot array is created at the first 40 from numKnots. A 40 arriving while the count is
      // still zero creates nothing, and its value is dropped. knotPos keeps counting past the end,
      // and values beyond numKnots are ignored.
      if (!knots && numKnots > 0) knots = newReals(numKnots), knotPos = 0;
      if (knots && knotPos < numKnots) knots[knotPos] = value.f;
      ++knotPos;
      return true;
    case 41:
      if (!weights && numControlPoints > 0) weights = newReals(numControlPoints), weightPos = 0;
      if (weights && weightPos < numControlPoints) weights[weightPos] = value.f;
      ++weightPos;
      return true;
    case 10:
    case 20:
    case 30:
      if (!controlPoints && numControlPoints > 0) controlPoints = newPoints(numControlPoints), controlPos = 0;
      // code / 10 - 1 picks x, y or z. The index advances only on z (code 30), so x and y must
      // arrive before z to land in the same point.
      if (controlPoints && controlPos < numControlPoints) controlPoints[controlPos][code / 10 - 1] = value.f;
      if (code == 30) ++controlPos;
      return true;
    case 11:
    case 21:
    case 31:
      if (!fitPoints && numFitPoints > 0) fitPoints = newPoints(numFitPoints), fitPos = 0;
      // Fit points follow the same pattern: 31 closes each point.
      if (fitPoints && fitPos < numFitPoints) fitPoints[fitPos][code / 10 - 1] = value.f;
      if (code == 31) ++fitPos;
      return true;
    default: return dxfEntity::takeRecord(code, value, pool);
  }
}

bool dxfSpline::getRecord(int code, dxfRecordValue& value, int index) const {
  switch (code) {
    case 70: value.i16 = flags; return true;
    case 71: value.i16 = degree; return true;
    case 72: value.i16 = numKnots; return true;
    case 73: value.i16 = numControlPoints; return true;
    case 74: value.i16 = numFitPoints; return true;
    case 42: value.f = knotTolerance; return true;
    case 43: value.f = controlTolerance; return true;
    case 44: value.f = fitTolerance; return true;
    case 40:
      // A missing array or an index outside it leaves value untouched but still returns true.
      if (knots && index >= 0 && index < numKnots) value.f = knots[index];
      return true;
    // Missing or out-of-range weights read as 1.0, the unit weight.
    case 41: value.f = weights && index >= 0 && index < numControlPoints ? weights[index] : 1.0; return true;
    case 10:
    case 20:
    case 30:
      if (controlPoints && index >= 0 && index < numControlPoints)
        value.f = controlPoints[index][code / 10 - 1];
      return true;
    case 11:
    case 21:
    case 31:
      if (fitPoints && index >= 0 && index < numFitPoints) value.f = fitPoints[index][code / 10 - 1];
      return true;
    default: return dxfEntity::getRecord(code, value, index);
  }
}

bool dxfSpline::write(dxfOutput& out) const {
  writeCommon(out);
  if (!writeMarker(out, "AcDbSpline")) return false;
  // The kept records' result is held so the spline's own groups are still written.
  bool ok = writeKeptRecords(out);
  if (!writeInt(out, 70, flags) || !writeInt(out, 71, degree) || !writeInt(out, 72, numKnots) ||
      !writeInt(out, 73, numControlPoints) || !writeInt(out, 74, numFitPoints) ||
      !writeReal(out, 42, knotTolerance) || !writeReal(out, 43, controlTolerance))
    return false;
  // Fit tolerance 44 is written only when there are fit points; countRecords adds one for it on
  // the same test.
  if (numFitPoints != 0 && !writeReal(out, 44, fitTolerance)) return false;
  for (int i = 0; knots && i < numKnots; ++i)
    if (!writeReal(out, 40, knots[i])) return false;
  if (needsWeights())
    for (int i = 0; i < numControlPoints; ++i)
      if (!writeReal(out, 41, weights[i])) return false;
  for (int i = 0; controlPoints && i < numControlPoints; ++i)
    if (!writeReal(out, 10, controlPoints[i].x) || !writeReal(out, 20, controlPoints[i].y) ||
        !writeReal(out, 30, controlPoints[i].z))
      return false;
  for (int i = 0; fitPoints && i < numFitPoints; ++i)
    if (!writeReal(out, 11, fitPoints[i].x) || !writeReal(out, 21, fitPoints[i].y) ||
        !writeReal(out, 31, fitPoints[i].z))
      return false;
  return writeXdata(out) && ok;
}

int dxfSpline::countRecords() const {
  // 7 counts the fixed groups 70 to 74, 42 and 43. Each control or fit point adds three and each
  // knot adds one. For example, 4 control points, 8 knots, unit weights and no fit points give 7 +
  // 12 + 8 = 27, plus the base count.
  int n = 7 + 3 * numControlPoints + 3 * numFitPoints + numKnots + dxfEntity::countRecords();
  if (needsWeights()) n += numControlPoints;
  if (numFitPoints) ++n;
  return n;
}

dxfEntity* dxfSpline::copy(dxfModel* model) const {
  dxfSpline* c = make<dxfSpline>(model);
  if (!c) return nullptr;
  if (!copyCommon(c, model) || !copyRecords(c, model)) {
    discard(c, model);
    return nullptr;
  }
  c->flags = flags, c->degree = degree;
  c->numKnots = numKnots, c->numControlPoints = numControlPoints, c->numFitPoints = numFitPoints;
  c->knotTolerance = knotTolerance, c->controlTolerance = controlTolerance, c->fitTolerance = fitTolerance;
  // The copy gets fresh arrays filled from the source. If an allocation fails, that array stays
  // null while its count is still copied. The knot array is made whenever numKnots is positive and
  // stays zero-filled if the source has no knots.
  c->knots = newReals(numKnots);
  if (knots && c->knots) std::memcpy(c->knots, knots, sizeof(double) * numKnots);
  if (weights && (c->weights = newReals(numControlPoints)))
    std::memcpy(c->weights, weights, sizeof(double) * numControlPoints);
  if (controlPoints && (c->controlPoints = newPoints(numControlPoints)))
    for (int i = 0; i < numControlPoints; ++i) c->controlPoints[i] = controlPoints[i];
  if (fitPoints && (c->fitPoints = newPoints(numFitPoints)))
    for (int i = 0; i < numFitPoints; ++i) c->fitPoints[i] = fitPoints[i];
  return c;
}

void dxfSpline::print() const { plataforma::AvisaFormato("SPLINE:\n"); }
