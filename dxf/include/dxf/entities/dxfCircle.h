// CIRCLE, ARC and ELLIPSE.
#pragma once

#include "dxf/entities/dxfEntity.h"

// Holds a full circle's center and radius, which takeRecord fills from the groups read and which
// getRecord and write give back. Thickness and extrusion direction come from dxfExtrusionEntity.
class dxfCircle : public dxfExtrusionEntity {
 public:
  dxfCircle() = default;
  int typeId() const override { return dxfCircleType; }
  bool isOfType(int t) const override { return t == dxfCircleType || dxfExtrusionEntity::isOfType(t); }
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override { return dxfExtrusionEntity::countRecords() + 5; }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  const char* getEntityName() const override { return "CIRCLE"; }
  dxfEntity* copy(dxfModel* model) const override;
  void print() const override;
  // A closed ring of 17 points (the first repeated).
  int extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>& indices, dxfVec3f& extrusion,
                      double& thickness) override;

  // The reference lets a caller move the center in place without going through setCenter.
  dxfVec3f& getCenter() { return center; }
  void setCenter(const dxfVec3f& v) { center = v; }
  double getRadius() const { return radius; }
  // The value is stored as given.
  void setRadius(double r) { radius = r; }

 private:
  // Both stay zero until their groups are read or set.
  dxfVec3f center{0, 0, 0};
  double radius = 0;
};

// An ARC is a circle's center and radius plus start and end angles. They are taken, given back and
// written through takeRecord, getRecord and write, as with dxfCircle.
class dxfArc : public dxfExtrusionEntity {
 public:
  dxfArc() = default;
  int typeId() const override { return dxfArcType; }
  bool isOfType(int t) const override { return t == dxfArcType || dxfExtrusionEntity::isOfType(t); }
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override { return dxfExtrusionEntity::countRecords() + 7; }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  const char* getEntityName() const override { return "ARC"; }
  dxfEntity* copy(dxfModel* model) const override;
  void print() const override;
  // At most 20 steps plus the end point, counter-clockwise from the start angle.
  int extractGeometry(dxfArray<dxfVec3f>& verts, dxfArray<int>& indices, dxfVec3f& extrusion,
                      double& thickness) override;

  dxfVec3f& getCenter() { return center; }
  void setCenter(const dxfVec3f& v) { center = v; }
  double getRadius() const { return radius; }
  void setRadius(double r) { radius = r; }
  double getStartAngle() const { return startAngle; }
  double getEndAngle() const { return endAngle; }
  // Both angles are stored as given, with no reordering when the end is below the start.
  void setAngles(double start, double end) { startAngle = start, endAngle = end; }

 private:
  dxfVec3f center{0, 0, 0};
  double radius = 0;
  double startAngle = 0;
  double endAngle = 6.2831855;  // the number 2π taken as degrees, as ever
};

// An ELLIPSE is a center, a major-axis vector, a minor-to-major ratio and start and end
// parameters. It does not override extractGeometry, so it hands out whatever dxfEntity's version
// gives.
class dxfEllipse : public dxfExtrusionEntity {
 public:
  dxfEllipse() = default;
  int typeId() const override { return dxfEllipseType; }
  bool isOfType(int t) const override { return t == dxfEllipseType || dxfExtrusionEntity::isOfType(t); }
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override { return dxfExtrusionEntity::countRecords() + 10; }
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  const char* getEntityName() const override { return "ELLIPSE"; }
  dxfEntity* copy(dxfModel* model) const override;
  void print() const override;

  dxfVec3f& getCenter() { return center; }
  dxfVec3f& getMajorAxis() { return majorAxis; }
  double getRatio() const { return ratio; }
  double getStartParameter() const { return startParam; }
  double getEndParameter() const { return endParam; }

 private:
  dxfVec3f center{0, 0, 0};
  dxfVec3f majorAxis{0, 0, 1};
  // With a ratio of 1 the minor axis equals the major one, so the default ellipse is round.
  double ratio = 1;
  double startParam = 0;
  // As an ellipse parameter this is about a full turn in radians, so by default the whole ellipse
  // is covered from a start of 0.
  double endParam = 6.2831855;
};
