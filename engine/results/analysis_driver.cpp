#include "engine/results/analysis_driver.h"

// Placeholder until the analysis driver lands.
namespace zanto {

RunStatus RunAnalysis(ModelStore&, Channels&, int) { return RunStatus::Ok; }

}  // namespace zanto
