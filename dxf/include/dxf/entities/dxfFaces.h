// 3DFACE, SOLID and TRACE: four corners each; a triangle repeats its third corner.
#pragma once

#include <cstdint>

#include "dxf/entities/dxfEntity.h"

// Adds only the edge flags to the face base: a face made in code starts with none set, and
// getEdgeFlags hands back the stored value unchanged.
class dxf3DFace : public dxfFaceEntity {
 public:
  dxf3DFace() = default;
  int typeId() const override { return dxf3DFaceType; }
  // Chains to the face base, so a 3DFACE also answers true for every type that dxfFaceEntity
  // accepts.
  bool isOfType(int t) const override { return t == dxf3DFaceType || dxfFaceEntity::isOfType(t); }
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override;
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  const char* getEntityName() const override { return "3DFACE"; }
  dxfEntity* copy(dxfModel* model) const override;
  void print() const override;

  int16_t getEdgeFlags() const { return edgeFlags; }

 private:
  int16_t edgeFlags = 0;
};

// SOLID and TRACE: filled faces with thickness and extrusion; their corners 2 and 3 are
// drawn swapped.
class dxfSolid : public dxfFaceEntity {
 public:
  dxfSolid() = default;
  int typeId() const override { return dxfSolidType; }
  bool isOfType(int t) const override { return t == dxfSolidType || dxfFaceEntity::isOfType(t); }
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override;
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  const char* getEntityName() const override { return "SOLID"; }
  dxfEntity* copy(dxfModel* model) const override;
  double getThickness() const override { return thickness; }
  void getExtrusionDir(dxfVec3f& v) const override { v = extrusionDir; }
  // dxfTrace inherits this, so SOLID and TRACE both report the swap.
  bool swapsLastTwoVertices() const override { return true; }

 protected:
  // Templated on the class of the copy to create, and protected so that the derived dxfTrace can
  // reach it.
  template <class T>
  dxfEntity* copyAs(dxfModel* model) const;

  // Defaults give a flat face on the +Z extrusion: thickness 0 and direction (0, 0, 1).
  // getExtrusionDir copies this into the caller's vector.
  dxfVec3f extrusionDir{0, 0, 1};
  double thickness = 0;
};

// Inherits the records, writing, thickness, extrusion and corner swap of dxfSolid; it overrides
// only its type id, name and copy.
class dxfTrace : public dxfSolid {
 public:
  dxfTrace() = default;
  int typeId() const override { return dxfTraceType; }
  // Skips dxfSolid::isOfType and asks dxfFaceEntity directly, so dxfSolidType matches a TRACE only
  // if the face base accepts that type.
  bool isOfType(int t) const override { return t == dxfTraceType || dxfFaceEntity::isOfType(t); }
  const char* getEntityName() const override { return "TRACE"; }
  dxfEntity* copy(dxfModel* model) const override;
};
