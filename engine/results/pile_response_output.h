#pragma once

#include <array>

#include "engine/io/channels.h"
#include "engine/model/model_store.h"
#include "engine/pile/pile_analysis.h"

// What the single-pile analyses write in the final pass of a foundation
// stiffness point (evaluation mode 2): the response block of the pile just
// solved, appended to the equivalent stiffness listing (channel 23), from
// which the pile is later condensed into its head stiffness, and reading
// the blocks back.
namespace zanto {

// The head values of one pile of the group, in the layout of its block
// (three components in the planar model, six in three dimensions).
struct PileHeadValues {
  std::array<double, 6> local_displacement{};
  std::array<double, 6> local_reaction{};
  std::array<double, 6> global_displacement{};
  std::array<double, 6> global_reaction{};
  double lateral_axial_force =
      0.0;                     // P: the axial force the lateral solver carried (compression +)
  double axial_force = 0.0;    // N from the load-settlement curve
  double torque = 0.0;         // T from the torque-rotation curve (3D)
  bool carries_torque = true;  // false when a connection is pinned
};

// Appends the block of `group` to channel 23, with the node springs of the
// lateral solution in `nodes` and the head stiffnesses N / ux and
// T / theta_x (at zero displacement the slope of the curve there; no
// torsional stiffness for a pile that carries no torque).
void WritePileResponseOf(const ModelStore& store, Channels& io, int group, bool planar,
                         const PileHeadValues& v, const PileNodeResults& nodes);

// After a successful foundation stiffness point: reads the pile responses
// back from the equivalent stiffness listing (channel 23).
[[nodiscard]] RunStatus ReadPileResponse(ModelStore& store, Channels& io);

}  // namespace zanto
