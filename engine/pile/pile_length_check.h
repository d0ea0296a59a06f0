#pragma once

#include "engine/io/diagnostics.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"
#include "engine/model/pile_nodes.h"

namespace zanto {

// A pile whose tip lies below the bottom of the deepest soil layer cannot be
// analysed: adds the fatal error (with the pile length) to `out` and
// returns status 3 (three-dimensional model) or 13 (two-dimensional).
RunStatus CheckPileLength(const ModelStore& store, const PileNodes& nodes, Diagnostics& out);

}  // namespace zanto
