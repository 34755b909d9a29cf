// LINE, POINT, CIRCLE, ARC and ELLIPSE.
#include <cmath>
#include <cstdio>

#include "dxf/dxfOutput.h"
#include "dxf/entities/dxfCircle.h"
#include "dxf/entities/dxfLine.h"
#include "dxfEntityAlloc.h"
#include "os/avisos.h"

using namespace dxfEntityDetail;

namespace {

// Codes 10/20/30 (+ offset) address the axis of a point: x, y, z.
bool pointCode(int code, int offset) {
  return code == 10 + offset || code == 20 + offset || code == 30 + offset;
}
// Integer division drops the units digit, so 10/20/30 and 11/21/31 both map to 0, 1, 2. This
// mapping holds for any offset from 0 to 9.
int axisOf(int code) { return code / 10 - 1; }

// Emits the three code/value pairs of one point in x, y, z order. The && chain stops at the first
// failed write and returns false.
bool writePoint(dxfOutput& out, int offset, const dxfVec3f& p) {
  return out.writeGroupCode(10 + offset) && out.writeDouble(p.x) && out.writeGroupCode(20 + offset) &&
         out.writeDouble(p.y) && out.writeGroupCode(30 + offset) && out.writeDouble(p.z);
}

bool writeReal(dxfOutput& out, int code, double v) { return out.writeGroupCode(code) && out.writeDouble(v); }

// The common part of every copy: the copy's own members are set by the caller first.
template <class T>
T* finishCopy(const T* source, T* copy, dxfModel* model) {
  // Base members and kept records are copied after the caller's own fields. If either copy fails,
  // the half-built copy is released through discard and the caller gets nullptr.
  if (!source->copyCommon(copy, model) || !source->copyRecords(copy, model)) {
    discard(copy, model);
    return nullptr;
  }
  // Extrusion data is copied only once the copy is known to survive.
  copy->copyExtrusionData(source);
  return copy;
}

}  // namespace

// ---------------------------------------------------------------- LINE

bool dxfLine::takeRecord(int code, const dxfRecordValue& value, dxfMemHandler* pool) {
  // code % 10 picks the end point and axisOf picks the axis. For example, code 21 stores the y of
  // the second point in coords[1][1]. All other codes go to the extrusion base.
  if (pointCode(code, 0) || pointCode(code, 1)) {
    coords[code % 10][axisOf(code)] = value.f;
    return true;
  }
  return dxfExtrusionEntity::takeRecord(code, value, pool);
}

// Uses the same code-to-slot mapping as takeRecord; other codes are answered by the extrusion
// base, with the index passed through.
bool dxfLine::getRecord(int code, dxfRecordValue& value, int index) const {
  if (pointCode(code, 0) || pointCode(code, 1)) {
    value.f = coords[code % 10][axisOf(code)];
    return true;
  }
  return dxfExtrusionEntity::getRecord(code, value, index);
}

bool dxfLine::write(dxfOutput& out) const {
  writeCommon(out);
  if (!writeMarker(out, "AcDbLine")) return false;
  if (!writePoint(out, 0, coords[0]) || !writePoint(out, 1, coords[1])) return false;
  // The extrusion result is held rather than returned at once, so the base entity records are
  // still written. A failure in either part makes the call return false.
  bool ok = writeExtrusionData(out);
  return dxfEntity::write(out) && ok;
}

dxfEntity* dxfLine::copy(dxfModel* model) const {
  // The copy is made in the model's storage, and its end points are set before finishCopy copies
  // the shared parts.
  dxfLine* c = make<dxfLine>(model);
  if (!c) return nullptr;
  c->coords[0] = coords[0];
  c->coords[1] = coords[1];
  return finishCopy(this, c, model);
}

void dxfLine::print() const {
  plataforma::AvisaFormato("LINE:\n");
  for (const dxfVec3f& p : coords) plataforma::AvisaFormato("coord: %f %f %f\n", p.x, p.y, p.z);
}

// Appends the two end points after whatever verts already holds and reports a line strip. indices
// is left untouched, and extrusion and thickness are handed back as stored.
int dxfLine::extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>&, dxfVec3f& extrusion, double& thick) {
  extrusion = extrusionDir;
  thick = thickness;
  verts.append(coords[0]);
  verts.append(coords[1]);
  return lineStripGeometry;
}

// ---------------------------------------------------------------- POINT

bool dxfPoint::takeRecord(int code, const dxfRecordValue& value, dxfMemHandler* pool) {
  if (pointCode(code, 0)) {
    coords[axisOf(code)] = value.f;
    return true;
  }
  return dxfExtrusionEntity::takeRecord(code, value, pool);
}

bool dxfPoint::getRecord(int code, dxfRecordValue& value, int index) const {
  if (pointCode(code, 0)) {
    value.f = coords[axisOf(code)];
    return true;
  }
  return dxfExtrusionEntity::getRecord(code, value, index);
}

bool dxfPoint::write(dxfOutput& out) const {
  // A deleted point writes nothing but returns true, so the caller sees no failure.
  if (isDeleted()) return true;
  writeCommon(out);
  if (!writeMarker(out, "AcDbPoint") || !writePoint(out, 0, coords)) return false;
  bool ok = writeExtrusionData(out);
  return dxfEntity::write(out) && ok;
}

dxfEntity* dxfPoint::copy(dxfModel* model) const {
  dxfPoint* c = make<dxfPoint>(model);
  if (!c) return nullptr;
  c->coords = coords;
  return finishCopy(this, c, model);
}

int dxfPoint::extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>&, dxfVec3f& extrusion, double& thick) {
  extrusion = extrusionDir;
  thick = thickness;
  // Adds a single vertex, the point itself, reported as point geometry.
  verts.append(coords);
  return pointGeometry;
}

// ---------------------------------------------------------------- CIRCLE

bool dxfCircle::takeRecord(int code, const dxfRecordValue& value, dxfMemHandler* pool) {
  if (pointCode(code, 0)) {
    center[axisOf(code)] = value.f;
    return true;
  }
  // Group 40 is the radius; the centre uses only 10/20/30.
  if (code == 40) {
    radius = value.f;
    return true;
  }
  return dxfExtrusionEntity::takeRecord(code, value, pool);
}

bool dxfCircle::getRecord(int code, dxfRecordValue& value, int index) const {
  if (pointCode(code, 0)) {
    value.f = center[axisOf(code)];
    return true;
  }
  if (code == 40) {
    value.f = radius;
    return true;
  }
  return dxfExtrusionEntity::getRecord(code, value, index);
}

bool dxfCircle::write(dxfOutput& out) const {
  writeCommon(out);
  // Marker, centre and radius are written in that order, and the write stops at the first failure.
  if (!writeMarker(out, "AcDbCircle") || !writePoint(out, 0, center) || !writeReal(out, 40, radius))
    return false;
  writeExtrusionData(out);
  return dxfEntity::write(out);
}

dxfEntity* dxfCircle::copy(dxfModel* model) const {
  dxfCircle* c = make<dxfCircle>(model);
  if (!c) return nullptr;
  c->center = center;
  c->radius = radius;
  return finishCopy(this, c, model);
}

void dxfCircle::print() const {
  plataforma::AvisaFormato("CIRCLE:\n center: %.3f %.3f %.3f\n radius: %f\n", center.x, center.y, center.z,
                           radius);
}

int dxfCircle::extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>&, dxfVec3f& extrusion,
                               double& thick) {
  extrusion = extrusionDir;
  thick = thickness;
  // verts may already hold vertices from earlier calls, so this circle's first index is remembered
  // to close the loop below.
  const int first = verts.count();
  // Sixteen steps of pi/8 (22.5 degrees): i runs 0 to 15, so the last vertex is at 337.5 degrees.
  // Every vertex lies in the plane z = center.z.
  const double step = M_PI / 8;
  for (int i = 0; i < 16; ++i) {
    double a = i * step;
    verts.append(dxfVec3f(center.x + radius * std::cos(a), center.y + radius * std::sin(a), center.z));
  }
  // The first vertex is appended again to close the strip, giving 17 vertices in all.
  dxfVec3f start = static_cast<const dxfArray<dxfVec3f>&>(verts)[first];
  verts.append(start);
  // A circle with zero thickness is reported as a line strip; with non-zero thickness it is
  // reported as a polygon.
  return thickness == 0 ? lineStripGeometry : polygonGeometry;
}

// ---------------------------------------------------------------- ARC

bool dxfArc::takeRecord(int code, const dxfRecordValue& value, dxfMemHandler* pool) {
  if (pointCode(code, 0)) {
    center[axisOf(code)] = value.f;
    return true;
  }
  switch (code) {
    case 40: radius = value.f; return true;
    // Angles are kept in degrees as read; extractGeometry converts them to radians.
    case 50: startAngle = value.f; return true;
    case 51: endAngle = value.f; return true;
    default: return dxfExtrusionEntity::takeRecord(code, value, pool);
  }
}

bool dxfArc::getRecord(int code, dxfRecordValue& value, int index) const {
  if (pointCode(code, 0)) {
    value.f = center[axisOf(code)];
    return true;
  }
  switch (code) {
    case 40: value.f = radius; return true;
    case 50: value.f = startAngle; return true;
    case 51: value.f = endAngle; return true;
    default: return dxfExtrusionEntity::getRecord(code, value, index);
  }
}

bool dxfArc::write(dxfOutput& out) const {
  writeCommon(out);
  // An arc is written as the circle subclass (centre and radius), then the extrusion data, then
  // its own AcDbArc subclass with the two angles.
  if (!writeMarker(out, "AcDbCircle") || !writePoint(out, 0, center) || !writeReal(out, 40, radius))
    return false;
  // As in LINE, the extrusion result is held so the arc subclass and base records are still
  // written.
  bool ok = writeExtrusionData(out);
  if (!writeMarker(out, "AcDbArc") || !writeReal(out, 50, startAngle) || !writeReal(out, 51, endAngle))
    return false;
  return dxfEntity::write(out) && ok;
}

dxfEntity* dxfArc::copy(dxfModel* model) const {
  dxfArc* c = make<dxfArc>(model);
  if (!c) return nullptr;
  c->center = center;
  c->radius = radius;
  c->startAngle = startAngle;
  c->endAngle = endAngle;
  return finishCopy(this, c, model);
}

void dxfArc::print() const {
  plataforma::AvisaFormato("ARC:\n center: %.3f %.3f %.3f\n radius: %f\n start: %f, end: %f\n", center.x,
                           center.y, center.z, radius, startAngle, endAngle);
  plataforma::AvisaFormato(" extrusionDir: %f %f %f\n thickness: %f\n", extrusionDir.x, extrusionDir.y,
                           extrusionDir.z, thickness);
}

int dxfArc::extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>& indices, dxfVec3f& extrusion,
                            double& thick) {
  // Unlike the other shapes, the output arrays are emptied first, so afterwards verts holds only
  // this arc.
  verts.setCount(0);
  indices.setCount(0);
  extrusion = extrusionDir;
  thick = thickness;
  double end = endAngle;
  // An end below the start means the arc runs through zero degrees. For example, start 350 and end
  // 10 gives end 370, a 20 degree span.
  if (end < startAngle) end += 360;
  if (end == startAngle) {
    // Equal angles: drawn as the whole circle.
    plataforma::AvisaFormato("ARC with startAngle == endAngle!\n");
    end += 360;
  }
  // Span in radians, always positive after the adjustments above.
  const double delta = (end - startAngle) * M_PI / 180;
  // Steps: 20 for a full turn, fewer for shorter arcs; a span beyond a full turn keeps 20.
  const int k = static_cast<int>(std::fabs(2 * M_PI / delta));
  // k counts how many such spans fit in a full turn. A quarter arc gives k = 4 and n = 20 / 4 + 1
  // = 6; a half arc gives k = 2, n = 11. A full turn gives k = 1 and n = 21, which is capped to 20
  // next. A 1 degree arc gives k = 360 and n = 1, a single chord.
  int n = k > 0 ? 20 / k + 1 : 20;
  if (n > 20) n = 20;
  const double step = delta / n;
  double a = startAngle * M_PI / 180;
  // Takes n steps from the start; the end vertex is added below from the exact end angle. The
  // strip therefore has n + 1 vertices, and rounding in step cannot leave it short of the end.
  for (int i = 0; i < n; ++i, a += step)
    verts.append(dxfVec3f(center.x + radius * std::cos(a), center.y + radius * std::sin(a), center.z));
  a = end * M_PI / 180;
  verts.append(dxfVec3f(center.x + radius * std::cos(a), center.y + radius * std::sin(a), center.z));
  return lineStripGeometry;
}

// ---------------------------------------------------------------- ELLIPSE

bool dxfEllipse::takeRecord(int code, const dxfRecordValue& value, dxfMemHandler* pool) {
  if (pointCode(code, 0) || pointCode(code, 1)) {
    (code % 10 ? majorAxis : center)[axisOf(code)] = value.f;
    return true;
  }
  switch (code) {
    // 40 is the axis ratio, and 41/42 are the start and end parameters, all stored as read.
    case 40: ratio = value.f; return true;
    case 41: startParam = value.f; return true;
    case 42: endParam = value.f; return true;
    default: return dxfExtrusionEntity::takeRecord(code, value, pool);
  }
}

bool dxfEllipse::getRecord(int code, dxfRecordValue& value, int index) const {
  if (pointCode(code, 0) || pointCode(code, 1)) {
    value.f = (code % 10 ? majorAxis : center)[axisOf(code)];
    return true;
  }
  switch (code) {
    case 40: value.f = ratio; return true;
    case 41: value.f = startParam; return true;
    case 42: value.f = endParam; return true;
    default: return dxfExtrusionEntity::getRecord(code, value, index);
  }
}

bool dxfEllipse::write(dxfOutput& out) const {
  writeCommon(out);
  // Centre and major axis come before the extrusion data; ratio and the 41/42 parameters follow
  // it.
  if (!writeMarker(out, "AcDbEllipse") || !writePoint(out, 0, center) || !writePoint(out, 1, majorAxis))
    return false;
  writeExtrusionData(out);
  if (!writeReal(out, 40, ratio) || !writeReal(out, 41, startParam) || !writeReal(out, 42, endParam))
    return false;
  return dxfEntity::write(out);
}

dxfEntity* dxfEllipse::copy(dxfModel* model) const {
  dxfEllipse* c = make<dxfEllipse>(model);
  // Own fields are set here; finishCopy then copies the base members and records.
  if (!c) return nullptr;
  c->center = center;
  c->majorAxis = majorAxis;
  c->ratio = ratio;
  c->startParam = startParam;
  c->endParam = endParam;
  return finishCopy(this, c, model);
}

// Prints only the entity name, with no geometry.
void dxfEllipse::print() const { plataforma::AvisaFormato("ELLIPSE:\n"); }
