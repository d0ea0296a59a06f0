#pragma once

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"
#include "engine/pile/axial_stations.h"

// The nodal spring curves of one pile group for the front end's plots, on
// the curve data file (channel 28, text lines or unformatted records as the
// channel was opened). Each of the N + 1 nodes carries half of the side
// transfer of each adjacent increment.
namespace zanto {

// Axial springs: (movement, force), the tip node with the tip load added.
// Statuses 22 to 27, 32, 33 and 42.
[[nodiscard]] RunStatus WriteAxialSpringCurves(ModelStore& store, Channels& io, int group);

// The node records of either family (torsion: WriteTorsionSpringCurves).
[[nodiscard]] RunStatus WriteNodeSpringCurves(ModelStore& store, Channels& io, int group,
                                              CurveFamily family);

}  // namespace zanto
