#pragma once

#include <functional>

#include "engine/model/model_store.h"
#include "engine/pile/axial_curve_generation.h"
#include "engine/results/analysis_driver.h"
#include "engine/run/channels.h"
#include "engine/run/run_status.h"
#include "engine/soil/group_reduction.h"

namespace zanto {

// The operations of other parts of the engine that the echo calls. The
// defaults are the engine's own; a test may put others in their place.
struct EchoCalls {
  std::function<RunStatus(ModelStore&, Channels&, int property, int direction, int group)>
      load_settlement = GenerateLoadSettlementCurve;
  std::function<RunStatus(ModelStore&, Channels&, int property, int direction, int group)>
      torque_rotation = GenerateTorqueRotationCurve;
  std::function<RunStatus(ModelStore&, Channels&, int soil_code, double x, UnitResistanceEstimate&)>
      unit_resistance = EstimateUnitResistance;
  std::function<RunStatus(ModelStore&, int direction, double sign)> group_reduction =
      ComputeGroupReductionFactors;
  std::function<RunStatus(ModelStore&, Channels&, int printed_py_flag)> analysis =
      static_cast<RunStatus (*)(ModelStore&, Channels&, int)>(RunAnalysis);
};

// Writes the input back to the report (channel 16) as tables B to K and
// prepares the working tables the analysis reads: pile-group rows with
// angles in radians and the cap row (Pi becomes 2 asin(1) once pile groups
// exist), the section property table, the soil rows, the generated
// load-settlement and torque-rotation curves (also on the plot file,
// channel 17) and the group reduction factors; in the three-dimensional
// model the cap width becomes the plan diagonal. Then calls the analysis
// driver with the printed-p-y-curve flag, which it switches off meanwhile,
// and returns the driver's status.
// Statuses: those of the curve generators and soil estimates (22 to 27,
// 32 to 35), which end the echo before the analysis; InputDataError when a
// count exceeds its table or an index the echo follows points outside its
// table (message on the runtime log); otherwise the driver's.
RunStatus EchoInput(ModelStore& store, Channels& io);
RunStatus EchoInput(ModelStore& store, Channels& io, const EchoCalls& calls);

}  // namespace zanto
