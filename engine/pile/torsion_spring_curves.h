#pragma once

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"

namespace zanto {

// Writes the nodal torsional spring curves of pile group `group` to the
// curve data file (channel 28); three-dimensional models only. The records
// of the axial spring curves with (rotation, torque) pairs: the movements
// divided by the node radius and the forces times it; no tip load.
// Statuses 22 to 25, 27 and 42.
[[nodiscard]] RunStatus WriteTorsionSpringCurves(ModelStore& store, Channels& io, int group);

}  // namespace zanto
