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

}  // namespace zanto
