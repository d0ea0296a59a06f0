#pragma once

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/axial_state.h"
#include "engine/model/model_store.h"
#include "engine/model/unit_resistance_estimate.h"

// Curve generation that the input echo calls for the pile properties whose
// load-settlement or torque-rotation curve is generated internally, and the
// unit-resistance estimates printed in the echo's soil table.
namespace zanto {

// Builds the 9 results of one direction (1 pull-out, 2 compression) of the
// load-settlement curve of `property`, using the offsets of pile group
// `group`, and stores them in store.work.ls_generated[property] (pull-out
// rows negated into points 1..9 in reverse order, compression rows into
// points 11..19; point 10 is the origin and the count 19). Writes the
// listings of channels 20 and 27. Statuses 22 to 27, 32 and 33 (nothing is
// stored then), and 42 for a pile without sections or increments.
[[nodiscard]] RunStatus GenerateLoadSettlementCurve(ModelStore& store, Channels& io, int property,
                                                    int direction, int group);

// The same for the torque-rotation curve (store.work.tr_generated), with
// the listing on channel 20. Statuses 22 to 27, 34 and 35.
[[nodiscard]] RunStatus GenerateTorqueRotationCurve(ModelStore& store, Channels& io, int property,
                                                    int direction, int group);

// Statuses 22 to 26.
[[nodiscard]] RunStatus EstimateUnitResistance(ModelStore& store, Channels& io, int soil_code,
                                               double x, UnitResistanceEstimate& estimate);

// The 9 results of one direction of a generation into the 19 rows of a
// generated curve (shared by both generations).
void StoreGeneratedRows(const AxialWorkSet& w, int direction, GeneratedCurve& curve);

}  // namespace zanto
