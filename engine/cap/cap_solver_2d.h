#pragma once

#include "engine/cap/cap_solver_3d.h"
#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/cap_state.h"
#include "engine/model/model_store.h"

// The two-dimensional cap solver: the cap moves in the X-Y plane with three
// degrees of freedom (vertical, horizontal, rotation about Z), found by the
// same load steps, Newton iterations and step halving as the
// three-dimensional solver, with the tangent built at the cap.
namespace zanto {

// Solves one load case or combination of a two-dimensional model. On entry
// components 1 to 3 of store.cap_state.fv hold (Fx, Fy, Mz) at the origin,
// the rest zero. `hooks.group_forces` receives the cap displacement at the
// origin (components 1 to 3) and returns the group's three forces on the
// cap at the origin, times its number of piles. Returns 0, 4 after a stop
// request, or the error status of a single-pile analysis; the outcome of
// the case is the CaseStatus line on channel 19.
RunStatus SolveCap2D(ModelStore& store, Channels& io, const CapControls& controls,
                     const CapSolverHooks& hooks);

// RV: the sum over all groups of their forces on the cap at DV.
RunStatus EvaluatePlanarForces(ModelStore& store, Channels& io, const CapSolverHooks& hooks,
                               Vec6& rv);

// SS by central differences of RV at the cap: evaluations at DV - h e(j)
// for j = 1, 2, 3, then at DV + h e(j); column j is (RV+ - RV-) 0.5 / h.
// The pile groups are stepped by steps sized to DV and the pile tolerance
// (StepsAt), the passive load of an embedded cap by the smallest steps.
RunStatus EvaluatePlanarStiffness(ModelStore& store, Channels& io, const CapSolverHooks& hooks,
                                  Mat6& ss);

// Inverts the leading 3 by 3 block of `ss` in place by its adjugate; false
// (and `ss` unchanged) when |det| <= 1.0e-14.
bool InvertAdjugate3(Mat6& ss);

}  // namespace zanto
