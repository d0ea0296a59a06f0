#pragma once

#include "engine/io/run_status.h"
#include "engine/model/model_store.h"
#include "engine/model/transforms.h"
#include "engine/pile/pile_analysis.h"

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

// Analyses one pile of group call.group for the cap displacement call.head
// at the origin (components 1 to 3): the axial force from the
// load-settlement curve and the planar lateral solution, in `work`. `found`
// receives the group's three forces on the cap at the origin (components 1
// to 3), times its number of piles, and everything else the analysis found,
// its warnings and apparent failures (when recorded) among its
// diagnostics; reads the store and writes of it only the group's equivalent
// depths. Statuses: 13 for a pile below the deepest layer, and those of the
// soil and curve look-ups and of the poll.
[[nodiscard]] RunStatus AnalysePlanarPile(ModelStore& store, PileWork work, const PileCall& call,
                                          PileFindings& found);

}  // namespace zanto
