#pragma once

#include "engine/cap/pile_call.h"
#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/cap_state.h"
#include "engine/model/model_store.h"
#include "engine/model/transforms.h"
#include "engine/pile/pile_analysis.h"

// The single-pile analyses as the cap solvers and the plate model call them
// in an analysis: the call made from the cap's state, what the analysis met
// written and what it found folded back into that state, and in the final
// passes the pile's tables.
namespace zanto {

// The final passes: evaluation mode 1 writes the pile's tables, mode 2 its
// response block for the stiffness estimation. `head` as in the call.
void WriteFinalPassOf(ModelStore& store, Channels& io, int group, const Vec6& head, bool planar,
                      const PileFindings& found);

// Three-dimensional model (a GroupForcesFn): the six forces that group
// `group`'s piles exert on the cap at its head, in global axes and times
// its number of piles, for the head displacement `head` (global axes);
// AnalysePile in the store's arrays. Statuses of AnalysePile.
[[nodiscard]] RunStatus AnalyseSinglePile(ModelStore& store, Channels& io, int group,
                                          const Vec6& head, Vec6& forces);

// Three-dimensional model (a GroupTangentFn): the derivative of the forces
// of AnalyseSinglePile by the head displacement, condensed from one
// analysis at `head`, whose findings are written and noted as its.
[[nodiscard]] RunStatus CondensedPileTangent(ModelStore& store, Channels& io, int group,
                                             const Vec6& head, Mat6& kg);

// Two-dimensional model: the three forces (components 1 to 3) on the cap at
// the origin for the cap displacement `cap`; AnalysePlanarPile in the
// store's arrays.
[[nodiscard]] RunStatus AnalysePlanarGroup(ModelStore& store, Channels& io, int group,
                                           const Vec6& cap, Vec6& forces);

}  // namespace zanto
