#pragma once

#include <functional>

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"
#include "engine/model/unit_resistance_estimate.h"

namespace zanto {

// The operations of the layers above the model that the echo calls, handed
// down by the caller: the run binds the engine's own (EngineEchoCalls), a
// test may put others in their place. Every one must be set.
struct EchoCalls {
  // The generated load-settlement and torque-rotation curves of a property.
  std::function<RunStatus(ModelStore&, Channels&, int property, int direction, int group)>
      load_settlement;
  std::function<RunStatus(ModelStore&, Channels&, int property, int direction, int group)>
      torque_rotation;
  // The unit side and tip resistance estimates of the soil table.
  std::function<RunStatus(ModelStore&, Channels&, int soil_code, double x, UnitResistanceEstimate&)>
      unit_resistance;
  // The group reduction factors along one direction.
  std::function<RunStatus(ModelStore&, int direction, double sign)> group_reduction;
  // The flattened soil profiles the estimates and the analysis look up.
  std::function<void(ModelStore&)> soil_profiles;
  // The analysis driver, with the printed-p-y-curve flag.
  std::function<RunStatus(ModelStore&, Channels&, int printed_py_flag)> analysis;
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
// table (message on the runtime log); InternalError when a call is not
// set; otherwise the driver's.
RunStatus EchoInput(ModelStore& store, Channels& io, const EchoCalls& calls);

}  // namespace zanto
