#pragma once

#include "engine/io/run_status.h"
#include "engine/model/model_store.h"

namespace zanto {

// The p- and y-multipliers the single-pile analyses use, combined from each
// group's factors for movement along Y and along Z with the direction of
// the cap's movement: weights cy = |DV(2)|, cz = |DV(3)| (the load's
// components when the cap has not moved, 1 and 0 when neither has a
// horizontal part; option 3 uses the predefined movement direction),
// normalised; pm = sqrt((cy pY)^2 + (cz pZ)^2), likewise ym. Option 1 first
// recomputes the direction-specific factors for the signs of the movement.
RunStatus UpdateCombinedReductionFactors(ModelStore& store);

}  // namespace zanto
