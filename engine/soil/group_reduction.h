#pragma once

#include "engine/io/run_status.h"
#include "engine/model/model_store.h"

// Group reduction factors (p-multipliers) of closely spaced piles.
namespace zanto {

// Computes the direction-specific p- and y-factors of every pile group for
// movement along Y (direction 1) or Z (direction 2) with the given sign
// (+1 or -1), into the group rows (p_factor_y/y_factor_y or
// p_factor_z/y_factor_z of store.work.groups). Every pile of the layout is
// reduced by each other pile: side by side, in line (leading or trailing) or
// skewed, by its spacing in reference diameters (the top diameter of the
// first section of group 1's property). The y-factors are 1.0.
RunStatus ComputeGroupReductionFactors(ModelStore& store, int direction, double sign);

// The factor by which pile k reduces pile i, for distances along (dl) and
// across (ds) the direction of movement in reference diameters and the sign
// f of the movement.
double PairReductionFactor(double dl, double ds, double f);

}  // namespace zanto
