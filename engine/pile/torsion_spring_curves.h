#pragma once

#include "engine/model/model_store.h"
#include "engine/run/channels.h"
#include "engine/run/run_status.h"

namespace zanto {

// Writes the nodal torsional spring curves of pile group `group` to the
// curve data file (channel 28); three-dimensional models only. Statuses of
// the soil property look-ups.
RunStatus WriteTorsionSpringCurves(ModelStore& store, Channels& io, int group);

}  // namespace zanto
