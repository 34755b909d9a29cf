// LWPOLYLINE: a plane polyline whose vertices are kept as arrays of x, y, widths and
// bulges, one element per vertex.
#pragma once

#include <cstdint>

#include "dxf/entities/dxfEntity.h"

class dxfLWPolyline : public dxfExtrusionEntity {
 public:
  enum { closedFlag = 1 };

  dxfLWPolyline() = default;
  // Takes over the two arrays of `count` values each (made with new[]); no widths, no
  // bulges.
  dxfLWPolyline(double elevation, int count, double* x, double* y);
  ~dxfLWPolyline() override;

  int typeId() const override { return dxfLWPolylineType; }
  bool isOfType(int t) const override { return t == dxfLWPolylineType || dxfExtrusionEntity::isOfType(t); }
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  // The count read is what the file promised, the vertices are what it gave: after reading
  // the polyline holds the vertices given, at most the count.
  bool read(dxfInput& in) override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override;
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  const char* getEntityName() const override { return "LWPOLYLINE"; }
  dxfEntity* copy(dxfModel* model) const override;
  void print() const override;
  // (x, y, elevation) of every vertex, then the first again when closed.
  int extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>& indices, dxfVec3f& extrusion,
                      double& thickness) override;

  int getNumVertices() const { return numVertices; }
  // Sets the count; the arrays that exist follow it (cut, or extended with zeros).
  void setNumVertices(int count);
  // The arrays themselves (null when absent), valid until they are replaced.
  double* getXCoords() { return xs; }
  double* getYCoords() { return ys; }
  const double* getXCoords() const { return xs; }
  const double* getYCoords() const { return ys; }
  // Each of these is null when no vertex has the value (getRecord answers 0 then).
  const double* getStartWidths() const { return startWidths; }
  const double* getEndWidths() const { return endWidths; }
  const double* getBulges() const { return bulges; }
  // Copies the first getNumVertices() values of the caller's array (which stays the
  // caller's) into a new array of the polyline; a polyline without vertices is unchanged.
  void setXCoords(const double* values);
  void setYCoords(const double* values);
  double getElevation() const { return elevation; }
  void setElevation(double e) { elevation = e; }
  double getConstantWidth() const { return constantWidth; }
  uint16_t getFlags() const { return flags; }
  bool isClosed() const { return flags & closedFlag; }
  void setClosed(bool closed) {
    flags = static_cast<uint16_t>(closed ? (flags | closedFlag) : (flags & ~closedFlag));
  }

 private:
  void freeArrays();
  bool makeArrays();
  bool reserveVertex(int vertex);
  void fitArrays(int length);
  // A polyline read into a model keeps its arrays in the model's pool; whatever replaces
  // or resizes an array first takes them all back to the heap (false when memory runs out).
  void moveArraysToPool(dxfMemHandler* pool);
  bool ownArrays();
  bool replaceArrays(int length);

  double constantWidth = 0;
  double elevation = 0;
  uint16_t flags = 0;
  int32_t numVertices = 0;
  int32_t currentVertex = 0;
  int32_t arrayLength = 0;  // while reading: the arrays grow with the vertices given
  uint16_t fieldsSeen = 0;
  bool widthsAllowed = true;  // no constant width when the vertices began
  bool arraysInPool = false;  // the arrays (arrayLength elements each) live in a pool
  double* xs = nullptr;
  double* ys = nullptr;
  double* startWidths = nullptr;
  double* endWidths = nullptr;
  double* bulges = nullptr;
};
