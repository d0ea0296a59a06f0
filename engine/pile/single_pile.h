#pragma once

#include "engine/cap/cap_state.h"
#include "engine/model/model_store.h"
#include "engine/run/channels.h"
#include "engine/run/run_status.h"

// The single-pile analysis for the cap solver: turns the displacement of a
// pile group's head into the forces its piles exert on the cap.
namespace zanto {

// Three-dimensional model. `head` is the group's pile-head displacement in
// global axes (the cap displacement carried to the head by TOFF); `forces`
// receives the six forces of the group's piles on the cap at the head, in
// global axes, times the group's number of piles. Runs the axial analysis
// (load-settlement curve), the torsional one (torque-rotation curve; no
// torque when either connection is pinned) and the lateral solver with the
// p-y dispatcher. A pile that does not close sets the cap's case condition
// to 1. In the final printing pass (evaluation mode 1) the pile's tables and
// records are written. Statuses: 3 for a pile below the deepest layer, and
// those of the soil and curve look-ups.
RunStatus AnalyseSinglePile(ModelStore& store, Channels& io, int group, const Vec6& head,
                            Vec6& forces);

}  // namespace zanto
