#pragma once

#include "engine/io/channels.h"
#include "engine/model/cap_state.h"
#include "engine/model/model_store.h"

// One pile of a foundation stiffness point as a chain of beam-column
// elements on the secant soil springs of its converged state, condensed
// from the tip to the head into the head stiffness in pile axes.
namespace zanto {

// The head stiffness K of one pile of `group` (column by column, 3 by 3 in
// the planar model: axial, lateral, rotation; 6 by 6 in three dimensions:
// axial, lateral y, lateral z, torsion, rotation about y, about z), from the
// response read back for the point (store.results.pile_response):
//   - per element between nodes k - 1 and k, from the tip upwards, the
//     bending stiffness of the mean flexural rigidity of its two nodes (the
//     y plane with EIz and the slope dy/dx = theta_z, the z plane with EIy
//     and dz/dx = -theta_y), a unit axial and torsional rigidity, and with
//     `axial_switch` the geometric stiffness of the axial force P;
//   - the node springs on the lateral terms, the part below condensed into
//     the lower node; a zero pivot leaves that step's condensed matrix zero;
//   - the head connection of each plane: pinned (or elastic with a spring
//     of 0) condenses the rotation out, an elastic spring acts in series
//     with the pile, fixed leaves the pile as it is;
//   - the axial and torsional head stiffnesses on the diagonal.
// Writes the group's records to the stiffness estimation data file
// (channel 29): its node count, its head stiffnesses and its node springs.
Mat6 CondensePile(const ModelStore& store, Channels& io, int group, int axial_switch);

}  // namespace zanto
