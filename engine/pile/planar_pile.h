#pragma once

#include "engine/cap/cap_state.h"
#include "engine/model/model_store.h"
#include "engine/run/channels.h"
#include "engine/run/run_status.h"

// The single-pile analysis of the two-dimensional model: a pile group (a row
// of n identical piles) at offsets (d, e) from the cap origin, battered by
// the angle a in the plane of the cap.
namespace zanto {

// The planar transform M of a group with batter a (radians) and offsets
// d (vertical, X) and e (horizontal, Y), stored as a 6 by 6 matrix whose
// leading 3 by 3 block has the columns (cos a, sin a, d sin a - e cos a),
// (-sin a, cos a, d cos a + e sin a) and (0, 0, 1). Pile-head displacements
// in pile axes (axial, lateral, rotation) are M^T times the cap displacement
// (vertical, horizontal, rotation) at the origin; forces (axial, lateral,
// moment) at the head give M times them on the cap at the origin.
Mat6 PlanarTransform(double a, double d, double e);

// The three forces that group `group`'s piles exert on the cap at the origin
// (components 1 to 3), times the group's number of piles, for the cap
// displacement `cap` (components 1 to 3) at the origin. Runs the axial
// analysis (load-settlement curve) and the planar lateral solver. A pile
// that does not close sets the cap's case condition to 1. In the final
// printing pass (evaluation mode 1) the pile's tables and records are
// written. Statuses: 13 for a pile below the deepest layer, and those of
// the soil and curve look-ups.
RunStatus AnalysePlanarGroup(ModelStore& store, Channels& io, int group, const Vec6& cap,
                             Vec6& forces);

// The cap solver's entry: the sum over every group of AnalysePlanarGroup,
// stopping at the first non-zero status.
RunStatus AnalysePlanarGroups(ModelStore& store, Channels& io, const Vec6& cap, Vec6& forces);

}  // namespace zanto
