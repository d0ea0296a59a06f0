#pragma once

#include "engine/io/diagnostics.h"
#include "engine/model/model_store.h"

// The torsional response of a pile group at a pile-head rotation about the
// pile axis, from its torque-rotation curve (three-dimensional model).
namespace zanto {

struct PileFailures;

// Torque at `rotation` (radians): linear in the group's curve. Outside the
// curve the torque is 0 and, while `failures.record` is set, the apparent
// failure goes to `out` and the torsion count of `failures` rises by one.
double TorsionalHeadMoment(const ModelStore& store, int group, double rotation,
                           PileFailures& failures, Diagnostics& out);

// Torsional spring stiffness of the group's curve, torque per radian: mode
// 0 the secant from the first to the last point; any other mode the slope
// of the segment ending at the first point (from point 2) with a rotation
// not below 0, or the last segment if none. 0 for a curve without a
// rotation span.
double TorsionalStiffness(const ModelStore& store, int group, int mode);

}  // namespace zanto
