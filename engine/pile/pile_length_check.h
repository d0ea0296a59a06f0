#pragma once

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"
#include "engine/model/pile_nodes.h"

namespace zanto {

// A pile whose tip lies below the bottom of the deepest soil layer cannot be
// analysed: writes the fatal-error block to the report and the runtime log
// and returns status 3 (three-dimensional model) or 13 (two-dimensional).
RunStatus CheckPileLength(const ModelStore& store, Channels& io, const PileNodes& nodes);

}  // namespace zanto
