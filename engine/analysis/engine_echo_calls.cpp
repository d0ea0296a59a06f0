#include "engine/analysis/engine_echo_calls.h"

#include "engine/analysis/analysis_driver.h"
#include "engine/pile/axial_curve_generation.h"
#include "engine/soil/group_reduction.h"
#include "engine/soil/soil_profile.h"

namespace zanto {

EchoCalls EngineEchoCalls() {
  EchoCalls calls;
  calls.load_settlement = GenerateLoadSettlementCurve;
  calls.torque_rotation = GenerateTorqueRotationCurve;
  calls.unit_resistance = EstimateUnitResistance;
  calls.group_reduction = ComputeGroupReductionFactors;
  calls.soil_profiles = static_cast<void (*)(ModelStore&)>(BuildSoilProfiles);
  calls.analysis = static_cast<RunStatus (*)(ModelStore&, Channels&, int)>(RunAnalysis);
  return calls;
}

}  // namespace zanto
