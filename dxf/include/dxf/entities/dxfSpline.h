// SPLINE: counts, tolerances, knots, weights, control points and fit points.
#pragma once

#include <cstdint>

#include "dxf/entities/dxfEntity.h"

class dxfSpline : public dxfEntity {
 public:
  dxfSpline() = default;
  ~dxfSpline() override;
  int typeId() const override { return dxfSplineType; }
  bool isOfType(int t) const override { return t == dxfSplineType || dxfEntity::isOfType(t); }
  bool getRecord(int groupCode, dxfRecordValue& value, int index = 0) const override;
  bool write(dxfOutput& out) const override;
  int countRecords() const override;
  bool takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler* pool) override;
  const char* getEntityName() const override { return "SPLINE"; }
  dxfEntity* copy(dxfModel* model) const override;
  void print() const override;

  // Weights are written when one of them differs from 1.
  bool needsWeights() const;
  // The counts are stored as int16_t and widened here, so none can exceed 32767.
  int getNumKnots() const { return numKnots; }
  int getNumControlPoints() const { return numControlPoints; }
  int getNumFitPoints() const { return numFitPoints; }
  // The raw arrays, null until filled. No getter exposes the weights, and needsWeights decides
  // whether they are written.
  const double* getKnots() const { return knots; }
  const dxfVec3f* getControlPoints() const { return controlPoints; }
  const dxfVec3f* getFitPoints() const { return fitPoints; }

 private:
  // A new spline starts as a cubic (degree 3) with flags 8 and no knots, control points or fit
  // points.
  int16_t flags = 8;
  int16_t degree = 3;
  int16_t numKnots = 0;
  int16_t numControlPoints = 0;
  int16_t numFitPoints = 0;
  // All three tolerances default to 1e-7.
  double knotTolerance = 1e-7;
  double controlTolerance = 1e-7;
  double fitTolerance = 1e-7;
  double* knots = nullptr;
  double* weights = nullptr;
  dxfVec3f* controlPoints = nullptr;
  dxfVec3f* fitPoints = nullptr;
  // One running position for each of the four arrays, each starting at 0 in a new spline.
  int knotPos = 0, weightPos = 0, controlPos = 0, fitPos = 0;
};
