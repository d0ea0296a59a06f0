#pragma once

#include <array>

#include "engine/io/run_status.h"
#include "engine/model/lateral_state.h"
#include "engine/model/pile_nodes.h"
#include "engine/pile/lateral_solver.h"

// The lateral head stiffness of a converged three-dimensional solution,
// condensed from the same difference equations linearised about it: the
// rigidities in use, the axial force (its P-delta terms), the head
// connections and, at every node, the tangent of the soil reaction of the
// resultant deflection. One linear solution for the four head inputs
// together stands in for the perturbed solutions a difference tangent
// needs.
namespace zanto {

// Inputs (columns) and outputs (rows), in this order.
enum LateralHeadTerm { kNetY = 0, kMomentY = 1, kNetZ = 2, kMomentZ = 3 };
enum LateralHeadInput { kDeflectionY = 0, kSlopeY = 1, kDeflectionZ = 2, kSlopeZ = 3 };

// k[row][column]: the derivative of the net lateral force and the head
// moment of each direction (LateralOutcome::net_force, head_moment) by the
// head deflection and the prescribed slope of each direction
// (LateralHead::deflection, slope).
struct LateralHeadTangent {
  std::array<std::array<double, 4>, 4> k{};
};

// The relative step of the deflection at which the soil source gives the
// tangent of the reaction: the reaction is evaluated a step above and below
// the node's deflection. Small against the curvature of any p-y curve over
// the deflections a pile reaches, large against the rounding of a reaction.
inline constexpr double kSoilTangentStep = 1.0e-6;

// The condensation of the solution `state` holds (SolveLateralPile, not
// planar, with `options`). Asks `soil` for the reactions at the nodes'
// resultant deflections and a step either side; the solution's deflections,
// moduli, reactions and movement loads are as they were afterwards. A
// status of the soil source is returned at once.
[[nodiscard]] RunStatus CondenseLateralHead(const LateralOptions& options, SoilModuliSource& soil,
                                            LateralState& state, LateralHeadTangent& tangent);

}  // namespace zanto
