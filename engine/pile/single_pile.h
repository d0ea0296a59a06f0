#pragma once

#include "engine/io/run_status.h"
#include "engine/model/model_store.h"
#include "engine/pile/pile_analysis.h"

// The single-pile analysis of the three-dimensional model: turns the
// displacement of a pile group's head into the forces its piles exert on
// the cap.
namespace zanto {

// Analyses one pile of group call.group at the head displacement call.head
// (global axes): the axial force from the load-settlement curve, the torque
// from the torque-rotation curve (none when either connection is pinned)
// and the lateral solution with the p-y curves, in `work`. `found` receives
// the group's forces on the cap at the head in global axes, times its
// number of piles, and everything else the analysis found, its warnings
// and apparent failures (when recorded) among its diagnostics; reads the
// store and writes of it only the group's equivalent depths. Statuses: 3
// for a pile below the deepest layer, and those of the soil and curve
// look-ups and of the poll.
[[nodiscard]] RunStatus AnalysePile(ModelStore& store, PileWork work, const PileCall& call,
                                    PileFindings& found);

}  // namespace zanto
