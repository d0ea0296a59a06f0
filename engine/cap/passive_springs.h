#pragma once

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/cap_state.h"
#include "engine/model/model_store.h"

// The equivalent lateral springs of an embedded cap: the cap analysed as one
// more, rigid member with soil springs over its thickness, in the row one
// past the last pile group (its head at the cap top, standing upright).
namespace zanto {

// The forces of the cap member on the cap at the member's head, in global
// axes, for the head displacement `head` (global axes). The member has the
// cap's number of increments (NNODES = increments + 1, h = T / increments
// down from the head) and moves rigidly: node k is displaced by
// y + (k - 1) h theta_z and z - (k - 1) h theta_y in member axes. The secant
// moduli Es(k) come from the p-y generation at the resultant movement of
// every node, with the cap's width as the member's diameter. Writes the
// "REACTIONS CAP" records of the evaluation to the report. Statuses: those
// of the p-y generation.
[[nodiscard]] RunStatus CapMemberForces(ModelStore& store, Channels& io, const Vec6& head,
                                        Vec6& forces);

// The member's forces at the origin for the cap displacement `dv`
// (PassiveSprings) and their 6 by 6 tangent by central differences at the
// member's head, moved to the origin (PassiveSpringsStiffness). Both build
// the member's TOFF and TROT in the cap state.
[[nodiscard]] RunStatus PassiveSprings(ModelStore& store, Channels& io, const Vec6& dv,
                                       Vec6& passive);
[[nodiscard]] RunStatus PassiveSpringsStiffness(ModelStore& store, Channels& io, const Vec6& dv,
                                                Mat6& k);

}  // namespace zanto
