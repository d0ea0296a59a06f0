#pragma once

#include "engine/pile/lateral_solver.h"

// The per-call set-up of the lateral solver: section values, rigidities,
// axial forces, distributed loads and soil movement at every node. Kept
// apart from the iteration so that each piece can be checked on its own.
namespace zanto {

// Section values at every node (distance (k - 1) h from the head) and the
// linear rigidity of both directions: EIz for direction 1, EIy for
// direction 2 (the planar solver uses EIz). The fictitious nodes carry the
// value of the nearest real node.
void SetNodeSections(const LateralModel& model, LateralState& state);

// Axial force q at every node from the options.
void SetAxialForces(const LateralOptions& options, LateralState& state);

// Distributed loads w of both directions from the options.
void SetDistributedLoads(const LateralOptions& options, LateralState& state);

// Soil movement at the nodes, in pile axes: the curve interpolated linearly
// at each node's coordinate X (0 outside the curve, the end value within
// 1.0e-8 of an end, 0 for a curve of fewer than two points) and projected
// onto the lateral directions:
//   3D:     m1 = (mY cos(alpha) + mZ sin(alpha)) sin(beta),  m2 = -mY sin(alpha) + mZ cos(alpha)
//   planar: m1 = mY cos(batter)   (the horizontal movement across an inclined pile)
// Fills dir[d].move and nodes.move1 / move2 / has_movement; without a curve
// everything is 0.
void SetSoilMovement(const LateralOptions& options, LateralState& state);

// Interpolated movement (Y, Z) of the curve at coordinate x.
struct MovementPoint {
  double y = 0.0, z = 0.0;
};
MovementPoint MovementAt(const SoilMovementCurve& curve, double x);

}  // namespace zanto
