#include "engine/pile/axial_curve_generation.h"

// Placeholder until the axial and torsional curve generation lands: nothing
// is generated and the status is 0.
namespace zanto {

RunStatus GenerateLoadSettlementCurve(ModelStore&, Channels&, int, int, int) { return RunStatus::Ok; }
RunStatus GenerateTorqueRotationCurve(ModelStore&, Channels&, int, int, int) { return RunStatus::Ok; }
RunStatus EstimateUnitResistance(ModelStore&, Channels&, int, double, UnitResistanceEstimate& e) {
  e = UnitResistanceEstimate{};
  return RunStatus::Ok;
}

}  // namespace zanto
