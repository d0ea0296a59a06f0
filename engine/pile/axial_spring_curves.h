#pragma once

#include "engine/model/model_store.h"
#include "engine/run/channels.h"
#include "engine/run/run_status.h"

namespace zanto {

// Writes the nodal axial spring curves of pile group `group` to the curve
// data file (channel 28). Statuses of the soil property look-ups.
RunStatus WriteAxialSpringCurves(ModelStore& store, Channels& io, int group);

}  // namespace zanto
