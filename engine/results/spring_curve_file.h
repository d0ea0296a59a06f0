#pragma once

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"
#include "engine/pile/axial_stations.h"

// The nodal spring curves of one pile group on the curve data file
// (channel 28), text lines or unformatted records as the channel was
// opened: per node its group, node count and curve kinds, its X, whether it
// is in the soil, then the points of its curve, the negative branch (without
// the origin) before the positive one. What the curves' look-ups meet is
// written as it comes.
namespace zanto {

// Axial springs (movement, force). Statuses 22 to 27, 32, 33 and 43.
[[nodiscard]] RunStatus WriteAxialSpringCurves(ModelStore& store, Channels& io, int group);

// Torsional springs (rotation, torque); three-dimensional models only.
// Statuses 22 to 25, 27 and 43.
[[nodiscard]] RunStatus WriteTorsionSpringCurves(ModelStore& store, Channels& io, int group);

// The node records of either family.
[[nodiscard]] RunStatus WriteNodeSpringCurves(ModelStore& store, Channels& io, int group,
                                              CurveFamily family);

}  // namespace zanto
