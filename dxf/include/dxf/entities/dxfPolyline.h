// POLYLINE with its VERTEX entities up to a SEQEND: 2D and 3D polylines, polygon meshes
// and polyface meshes. The vertices are kept sorted into coordinate, face and frame
// vertices, and written back in that grouping.
#pragma once

#include <cstdint>

#include "dxf/entities/dxfEntity.h"

class dxfVertex : public dxfEntity {
 public:
  enum { frameFlag = 16, meshFlag = 64, polyfaceFlag = 128 };

  dxfVertex() = default;
  int typeId() const override { return dxfVertexType; }
  bool isOfType(int t) const override { return t == dxfVertexType || dxfEntity::isOfType(t); }
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  // A vertex marked deleted writes nothing.
  bool write(dxfOutput& out) const override;
  int countRecords() const override;
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  const char* getEntityName() const override { return "VERTEX"; }
  dxfEntity* copy(dxfModel* model) const override;

  int16_t getFlags() const { return flags; }
  dxfVec3f& getCoords() { return coords; }
  // Face records (flag 128 without 64): the leading non-zero indices, at most 4.
  int numIndices() const;
  int16_t getIndex(int i) const {
    DXF_ASSERT(i >= 0 && i < 4);
    return indices[i];
  }
  bool isFrameVertex() const { return flags & frameFlag; }

 private:
  int16_t flags = 0;
  int16_t indices[4] = {0, 0, 0, 0};
  dxfVec3f coords{0, 0, 0};
};

class dxfPolyline : public dxfExtrusionEntity {
 public:
  enum { closedFlag = 1, polyline3DFlag = 8, meshFlag = 16, closedNFlag = 32, polyfaceFlag = 64 };

  dxfPolyline() = default;
  ~dxfPolyline() override;
  int typeId() const override { return dxfPolylineType; }
  bool isOfType(int t) const override { return t == dxfPolylineType || dxfExtrusionEntity::isOfType(t); }
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override;
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  void setLayer(dxfLayer* l) override;
  const char* getEntityName() const override { return "POLYLINE"; }
  dxfEntity* copy(dxfModel* model) const override;
  // Line strips (2D and 3D polylines), quadrilaterals of a polygon mesh, faces of a
  // polyface mesh.
  int extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>& indices, dxfVec3f& extrusion,
                      double& thickness) override;
  bool traverse(dxfTraversalState& state, TraversalCallback callback, void* userData) override;
  void appendOwned(dxfArray<dxfEntity*>& list) const override;

  int16_t getFlags() const { return flags; }
  int numCoordVertices() const;
  int numIndexVertices() const;
  int getNumFrameVertices() const { return frameVertices.count(); }
  dxfVertex* getCoordVertex(int i) const { return coordVertices[i]; }
  dxfVertex* getIndexVertex(int i) const { return indexVertices[i]; }
  dxfVertex* getFrameVertex(int i) const { return frameVertices[i]; }
  dxfEntity* getSeqEnd() const { return seqEnd; }

 private:
  int16_t flags = 0;
  int16_t countM = 0, countN = 0, smoothM = 0, smoothN = 0, surfaceType = 0;
  dxfVec3f elevationPoint{0, 0, 0};
  dxfArray<dxfVertex*> coordVertices{0};
  dxfArray<dxfVertex*> indexVertices{0};
  dxfArray<dxfVertex*> frameVertices{0};
  dxfEntity* seqEnd = nullptr;
  dxfMemHandler* pool = nullptr;
};
