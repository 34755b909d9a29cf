/*
 * Handles the thickness (group 39) and extrusion direction (groups 210, 220, 230) shared by
 * extruded entities, and the four corner points of face entities. Each takeRecord and getRecord
 * serves its own group codes and hands the rest up to dxfEntity. countRecords and
 * writeExtrusionData skip values at their defaults, thickness 0 and direction (0, 0, 1), so the
 * count matches what is written. extractGeometry turns a face into one polygon of three or four
 * points.
 */
#include "dxf/dxfOutput.h"
#include "dxf/entities/dxfEntity.h"

bool dxfExtrusionEntity::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) {
  switch (groupCode) {
    case 39: thickness = value.f; return true;
    case 210: extrusionDir.x = value.f; return true;
    case 220: extrusionDir.y = value.f; return true;
    case 230: extrusionDir.z = value.f; return true;
    default: return dxfEntity::takeRecord(groupCode, value, pool);
  }
}

bool dxfExtrusionEntity::getRecord(int groupCode, dxfRecordValue& value, int index) const {
  switch (groupCode) {
    case 39: value.f = thickness; return true;
    case 210: value.f = extrusionDir.x; return true;
    case 220: value.f = extrusionDir.y; return true;
    case 230: value.f = extrusionDir.z; return true;
    default: return dxfEntity::getRecord(groupCode, value, index);
  }
}

int dxfExtrusionEntity::countRecords() const {
  // A non-default direction counts 3, one for each axis group.
  return dxfEntity::countRecords() + (thickness != 0 ? 1 : 0) + (extrusionDir != dxfVec3f(0, 0, 1) ? 3 : 0);
}

bool dxfExtrusionEntity::writeExtrusionData(dxfOutput& out) const {
  bool ok = true;
  if (thickness != 0) ok = out.writeGroupCode(39) && out.writeDouble(thickness);
  // Chained with ok, so a failed thickness write keeps the direction groups from being written.
  if (extrusionDir != dxfVec3f(0, 0, 1))
    ok = ok && out.writeGroupCode(210) && out.writeDouble(extrusionDir.x) && out.writeGroupCode(220) &&
         out.writeDouble(extrusionDir.y) && out.writeGroupCode(230) && out.writeDouble(extrusionDir.z);
  return ok;
}

void dxfExtrusionEntity::copyExtrusionData(const dxfExtrusionEntity* source) {
  extrusionDir = source->extrusionDir;
  thickness = source->thickness;
}

// ---------------------------------------------------------------- faces

bool dxfFaceEntity::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) {
  // The tens digit picks the axis and the units digit the corner: code 21 goes to corner 1, y;
  // code 33 to corner 3, z. Codes 14 to 19 and 24 to 29 fall through to dxfEntity.
  if (groupCode >= 10 && groupCode <= 33 && groupCode % 10 <= 3) {
    vertices[groupCode % 10][groupCode / 10 - 1] = value.f;
    return true;
  }
  return dxfEntity::takeRecord(groupCode, value, pool);
}

bool dxfFaceEntity::getRecord(int groupCode, dxfRecordValue& value, int index) const {
  if (groupCode >= 10 && groupCode <= 33 && groupCode % 10 <= 3) {
    value.f = vertices[groupCode % 10][groupCode / 10 - 1];
    return true;
  }
  return dxfEntity::getRecord(groupCode, value, index);
}

bool dxfFaceEntity::writeCoords(dxfOutput& out) const {
  // All four corners are always written, corner by corner: 10, 20, 30, then 11, 21, 31 and so on;
  // the first failed write returns false.
  for (int v = 0; v < 4; ++v)
    for (int axis = 0; axis < 3; ++axis)
      if (!out.writeGroupCode(10 * (axis + 1) + v) || !out.writeDouble(vertices[v][axis])) return false;
  return true;
}

void dxfFaceEntity::copyCoords(const dxfFaceEntity* source) {
  for (int v = 0; v < 4; ++v) vertices[v] = source->vertices[v];
}

int dxfFaceEntity::extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>& indices, dxfVec3f& extrusion,
                                   double& thick) {
  verts.setCount(0);
  indices.setCount(0);
  verts.append(vertices[0]);
  verts.append(vertices[1]);
  // A quad gives four points, the third and fourth swapped when swapsLastTwoVertices says so; a
  // triangle gives three. indices stays empty.
  if (isQuad()) {
    bool swap = swapsLastTwoVertices();
    verts.append(vertices[swap ? 3 : 2]);
    verts.append(vertices[swap ? 2 : 3]);
  } else {
    verts.append(vertices[2]);
  }
  thick = getThickness();
  getExtrusionDir(extrusion);
  return polygonGeometry;
}
