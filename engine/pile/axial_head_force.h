#pragma once

#include "engine/io/diagnostics.h"
#include "engine/io/run_status.h"
#include "engine/model/axial_state.h"
#include "engine/model/model_store.h"

// The axial force a pile group carries at an axial pile-head displacement d
// (along the pile axis, positive in compression), from its load-settlement
// curve; outside the curve an apparent failure in pull-out or bearing.
namespace zanto {

struct PileFailures;

// Three-dimensional entry: |d| <= 1.0E-14 gives 0. Clears the node arrays
// of axial movement and load of `axial` first. Outside the curve the force
// is 0 and, while `failures.record` is set, the apparent failure goes to
// `out` and the pull-out or bearing count of `failures` rises by one. With
// `include_variation` and an internally generated curve, the pile is solved
// along its length at d in `axial`: the force is the head load of that
// solution and the node loads are multiplied by the group's axial load
// factor. Warnings and traces of the curve building and the solution go to
// `out`. Statuses of the curve building (22 to 27, 32, 33); the force is 0
// then.
[[nodiscard]] RunStatus AxialHeadForce(ModelStore& store, AxialState& axial, int group, double d,
                                       bool include_variation, PileFailures& failures,
                                       Diagnostics& out, double& force);

// Two-dimensional entry: the same, with only d = 0 exactly giving 0.
[[nodiscard]] RunStatus AxialHeadForce2D(ModelStore& store, AxialState& axial, int group, double d,
                                         bool include_variation, PileFailures& failures,
                                         Diagnostics& out, double& force);

// The tip-up solution of the pile of `property` driven by a target head
// displacement d: the tip movement is found by bracketing and secant (and,
// from pass 11 on, Newton) steps within the property's 19 solution rows,
// at most 26 passes, tolerance 0.0001 relative. Expects the shaft and tip
// curves of the property in the work set (BuildShaftCurves, BuildTipCurve).
// Leaves the movement and load of every node in `axial` (node 1 the head);
// non-convergence is not an error, the last trial stands. The work set of
// `axial` holds the curves. The trace of the late passes and a segment that
// stopped at its repetition bound go to `out`.
void SolveAxialPile(ModelStore& store, AxialState& axial, int group, int property, double d,
                    Diagnostics& out);

}  // namespace zanto
