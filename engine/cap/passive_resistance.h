#pragma once

#include "engine/cap/cap_solver_3d.h"
#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/cap_state.h"
#include "engine/model/model_store.h"
#include "engine/model/units.h"

// The passive resistance of an embedded cap inside the cap solvers: which
// variant a model asks for, its share of RV and SS at every iteration, and
// the report block after the solution.
namespace zanto {

enum class PassiveVariant {
  None,
  EquivalentLoad,  // the soil's ultimate resistance over the embedded height
  Springs,         // the cap as a rigid member on soil springs
};

// Three-dimensional model: the equivalent load for an embedment option of 1,
// and of 2 or more with lateral-resistance mode 0; the springs for option 2
// or more with any other mode (the input echo prints every mode but 0 as
// the springs); none without embedment.
PassiveVariant PassiveVariant3D(const ModelHeader& header, const PileCap& cap);
// Two-dimensional model: the equivalent load for embedment option 1 only.
bool PassiveLoadActive2D(const ModelHeader& header);

// The hooks of the variant the model asks for, set in the solver's
// dimension record.
void SelectPassive3D(const ModelStore& store, CapDimension& dim);
void SelectPassive2D(const ModelStore& store, CapDimension& dim);

// The three-dimensional solver's share: the passive vector at DV added to
// `rv` and its tangent to `ss`, for each variant. Statuses: those of the soil
// look-ups and the p-y generation.
[[nodiscard]] RunStatus AddPassiveLoad3D(ModelStore& store, Channels& io, Vec6& rv, Mat6& ss);
[[nodiscard]] RunStatus AddPassiveSprings3D(ModelStore& store, Channels& io, Vec6& rv, Mat6& ss);
// The two-dimensional model's share of one evaluation: the passive forces at
// DV added to components 1 to 3 of `rv` when the model asks for them.
[[nodiscard]] RunStatus AddPassiveLoad2D(ModelStore& store, Channels& io, Vec6& rv);

// After a solution: the report values of the equivalent load at the final
// DV, kept in the cap state, and with `print` the block
// "* PASIVE RESISTANCE IN PILE CAP *" on the report and the summary file.
[[nodiscard]] RunStatus ReportPassiveLoad3D(ModelStore& store, Channels& io, bool print);
[[nodiscard]] RunStatus ReportPassiveLoad2D(ModelStore& store, Channels& io, bool print);

// The blocks themselves: loads along Y and Z and the position (3D); the
// horizontal load and the position (2D).
void WritePassiveBlock3D(Channel& c, const UnitLabels& u, const PassiveState& kept);
void WritePassiveBlock2D(Channel& c, const UnitLabels& u, const PassiveState& kept);

}  // namespace zanto
