#pragma once

#include "engine/io/run_status.h"
#include "engine/soil/generate_soil_moduli.h"

// p-y curves given by the user: a set of curves at several depths. A node
// between two curve depths takes the modulus of each curve at its
// deflection and interpolates the modulus (not p) linearly in depth.
namespace zanto {

// Solution mode over nodes first..last with user curve set `set` (an index
// outside the sets read gives no soil spring). Curve mode produces no
// curve: printed curves are never generated for user curves.
// Preparing, the nodes' curve pairs are kept instead.
[[nodiscard]] RunStatus UserCurvesWalk(PyWalk& w, int set, int first, int last);

// Node k between the user curves `lower` and `upper` (weight t of the
// upper one) at the deflection y (at least the threshold) from the soil
// movement ys: Es and the soil reaction of each curve at y ym, interpolated
// in depth, and the movement load. Nothing when y ym is not above 0.
void UserCurvesPoint(const UserPyCurve& lower, const UserPyCurve& upper, double t,
                     const PyNodeFactors& f, double ys, double y, PileNodes& nodes, int k);

// The largest resistance that user curve set `set` gives at coordinate `x`
// (force / length): the greatest p of each of the two curves that bracket
// x, interpolated linearly in depth as the moduli are. 0 for a set outside
// the sets read. A depth below the last curve adds the warning that the
// curves do not extend the length of the pile to `out`.
double UserCurvesUltimate(const ModelStore& store, int set, double x, Diagnostics& out);

}  // namespace zanto
