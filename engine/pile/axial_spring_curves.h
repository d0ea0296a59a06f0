#pragma once

#include "engine/io/diagnostics.h"
#include "engine/io/run_status.h"
#include "engine/model/axial_state.h"
#include "engine/model/model_store.h"
#include "engine/pile/axial_stations.h"

// The nodal spring curves of one pile group, for the front end's plots (the
// results layer writes them on the curve data file). Each of the N + 1
// nodes carries half of the side transfer of each adjacent increment.
// Warnings of the soil look-ups and a fault go to `out`.
namespace zanto {

// One node and its curve: axial springs (movement, force), the tip node
// with the tip load added; torsional springs (rotation, torque), the
// movements divided by the node radius and the forces times it, no tip
// load.
struct SpringNode {
  double x = 0.0;        // coordinate X of the node
  bool in_soil = false;  // below the ground surface of the group
  TransferColumn z;      // movement (rotation), from the origin out
  TransferColumn f;      // force (torque)
};

// The station and tip curves of the property of `group` in the store's work
// set, which the nodes' curves read. Statuses 22 to 27, 32 and 33 (axial),
// and 43 for a group whose property lies outside its table.
[[nodiscard]] RunStatus PrepareSpringCurves(ModelStore& store, Diagnostics& out, int group,
                                            CurveFamily family);

// Where node k (1 the head, N + 1 the tip) of the prepared pile lies.
SpringNode SpringNodeAt(const AxialWorkSet& w, int k);

// The curve of node k of `group` into `node` (prepared curves). Statuses
// 22 to 25 and 27.
[[nodiscard]] RunStatus SpringNodeCurve(ModelStore& store, Diagnostics& out, int group,
                                        CurveFamily family, int k, SpringNode& node);

}  // namespace zanto
