#pragma once

#include "engine/model/model_store.h"
#include "engine/run/run_status.h"

// Group reduction factors (p-multipliers) of closely spaced piles.
namespace zanto {

// Computes the direction-specific p- and y-factors of every pile group for
// movement along Y (direction 1) or Z (direction 2) with the given sign
// (+1 or -1), into the group rows (p_factor_y/y_factor_y or
// p_factor_z/y_factor_z of store.work.groups).
RunStatus ComputeGroupReductionFactors(ModelStore& store, int direction, double sign);

}  // namespace zanto
