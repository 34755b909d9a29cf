// LINE and POINT.
#pragma once

#include "dxf/entities/dxfEntity.h"

// A line segment between two end points, with the extrusion and its records taken from
// dxfExtrusionEntity.
class dxfLine : public dxfExtrusionEntity {
 public:
  dxfLine() = default;
  int typeId() const override { return dxfLineType; }
  bool isOfType(int t) const override { return t == dxfLineType || dxfExtrusionEntity::isOfType(t); }
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  bool write(dxfOutput& out) const override;
  // A fixed count: every LINE reports its base's records plus 7, whatever its coordinates hold, so
  // a line at the origin counts the same as any other.
  int countRecords() const override { return dxfExtrusionEntity::countRecords() + 7; }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  const char* getEntityName() const override { return "LINE"; }
  dxfEntity* copy(dxfModel* model) const override;
  void print() const override;
  int extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>& indices, dxfVec3f& extrusion,
                      double& thickness) override;

  // End point 0 or 1; any other index is a programming error.
  dxfVec3f& getCoords(int idx) {
    DXF_ASSERT(idx == 0 || idx == 1);
    // The returned reference points into coords, so writing through it moves that end point
    // directly.
    return coords[idx];
  }
  // Const overload for reading a const line, with the same index rule.
  const dxfVec3f& getCoords(int idx) const {
    DXF_ASSERT(idx == 0 || idx == 1);
    return coords[idx];
  }
  // Copies v into the chosen end point. The assertion guards the index just as the getters do.
  void setCoords(int idx, const dxfVec3f& v) {
    DXF_ASSERT(idx == 0 || idx == 1);
    coords[idx] = v;
  }

 private:
  // Both ends start at the origin, so a default line has zero length until its end points are set.
  dxfVec3f coords[2] = {{0, 0, 0}, {0, 0, 0}};
};

// A single position, with the extrusion taken from dxfExtrusionEntity.
class dxfPoint : public dxfExtrusionEntity {
 public:
  dxfPoint() = default;
  int typeId() const override { return dxfPointType; }
  bool isOfType(int t) const override { return t == dxfPointType || dxfExtrusionEntity::isOfType(t); }
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  // A point marked deleted writes nothing.
  bool write(dxfOutput& out) const override;
  // Fixed like LINE's count: the base records plus 4 for every point.
  int countRecords() const override { return dxfExtrusionEntity::countRecords() + 4; }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  const char* getEntityName() const override { return "POINT"; }
  dxfEntity* copy(dxfModel* model) const override;
  int extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>& indices, dxfVec3f& extrusion,
                      double& thickness) override;

  // Only a mutable reference is offered, with no const overload, so a const point cannot read its
  // coordinates through this.
  dxfVec3f& getCoords() { return coords; }
  void setCoords(const dxfVec3f& v) { coords = v; }

 private:
  // A default point lies at the origin.
  dxfVec3f coords{0, 0, 0};
};
