#include "engine/soil/group_reduction.h"

// Placeholder until the group reduction factors land: the factors keep the
// values they have (1.0 unless given per group).
namespace zanto {

RunStatus ComputeGroupReductionFactors(ModelStore&, int, double) { return RunStatus::Ok; }

}  // namespace zanto
