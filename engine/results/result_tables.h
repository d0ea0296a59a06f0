#pragma once

#include "engine/model/model_store.h"

// The results tables of the cap and the piles.
namespace zanto {

// Clears the result accumulators of the model's dimension before the first
// load case and before the first combination.
void ResetResultTables(ModelStore& store, int analysis_type);

}  // namespace zanto
