#pragma once

#include "engine/io/diagnostics.h"
#include "engine/io/run_status.h"
#include "engine/model/axial_state.h"
#include "engine/model/model_store.h"
#include "engine/model/unit_resistance_estimate.h"

// Curve generation that the input echo calls for the pile properties whose
// load-settlement or torque-rotation curve is generated internally, and the
// unit-resistance estimates printed in the echo's soil table. What the
// generation meets (warnings, traces) goes to `out`; what its listings show
// is shown to the caller's AxialCurveListing on the way.
namespace zanto {

// The stages of a generation, shown as the work set holds them: the caller
// lists them (the axial curve and t-z listings of the results layer). Each
// does nothing unless overridden.
class AxialCurveListing {
 public:
  virtual ~AxialCurveListing() = default;
  // The pull-out direction, its station curves built (still in the soil
  // axis).
  virtual void ShaftCurves(const AxialWorkSet& /*w*/) {}
  // The compression direction of a load-settlement curve, its q-w curve
  // built.
  virtual void TipCurve(const AxialWorkSet& /*w*/) {}
  // The segments of the tip-up walk of one assumed tip movement of a
  // load-settlement curve; `sign` -1 in pull-out.
  virtual void TipMovement(const AxialWorkSet& /*w*/, double /*sign*/) {}
  // The results of every assumed tip movement (or rotation).
  virtual void Results(const AxialWorkSet& /*w*/, double /*sign*/) {}
};

// Builds the 9 results of one direction (1 pull-out, 2 compression) of the
// load-settlement curve of `property`, using the offsets of pile group
// `group`, and stores them in store.work.ls_generated[property] (pull-out
// rows negated into points 1..9 in reverse order, compression rows into
// points 11..19; point 10 is the origin and the count 19). Statuses 22 to
// 27, 32 and 33 (nothing is stored then), and 43 for a pile without
// sections or increments.
[[nodiscard]] RunStatus GenerateLoadSettlementCurve(ModelStore& store, Diagnostics& out,
                                                    AxialCurveListing& listing, int property,
                                                    int direction, int group);

// The same for the torque-rotation curve (store.work.tr_generated).
// Statuses 22 to 27, 34 and 35.
[[nodiscard]] RunStatus GenerateTorqueRotationCurve(ModelStore& store, Diagnostics& out,
                                                    AxialCurveListing& listing, int property,
                                                    int direction, int group);

// Statuses 22 to 26.
[[nodiscard]] RunStatus EstimateUnitResistance(ModelStore& store, Diagnostics& out, int soil_code,
                                               double x, UnitResistanceEstimate& estimate);

// The 9 results of one direction of a generation into the 19 rows of a
// generated curve (shared by both generations).
void StoreGeneratedRows(const AxialWorkSet& w, int direction, GeneratedCurve& curve);

}  // namespace zanto
