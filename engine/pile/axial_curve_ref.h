#pragma once

#include "engine/model/model_store.h"

// The load-settlement or torque-rotation curve a pile group refers to: a
// positive reference n selects user curve n; zero or a negative value -p
// the curve generated for pile property p (zero: the group's own property).
namespace zanto {

// Read-only view of the points of one curve, 1-based: a = settlement or
// rotation, b = load or torque. An invalid reference gives no points.
struct CurveRef {
  const CurvePoint* first = nullptr;
  int count = 0;
  bool generated = false;
  int property = 0;  // generated curves: the property it belongs to
  const CurvePoint& operator[](int k) const { return first[k - 1]; }
};

CurveRef LoadSettlementCurveOf(const ModelStore& store, int group);
CurveRef TorqueRotationCurveOf(const ModelStore& store, int group);

// The slope of a curve where it passes zero displacement: that of the
// segment ending at the first point (from point 2) whose displacement is not
// below 0, or of the last segment when none is; 0 for a curve without a
// displacement span there.
double SlopeAtOrigin(const CurveRef& c);

// The slope of the segment a head force or moment is interpolated on at
// displacement x (from the first point whose displacement is not below x);
// 0 outside the curve, where the analysis finds no force, and on a segment
// without a displacement span.
double SlopeAt(const CurveRef& c, double x);

}  // namespace zanto
