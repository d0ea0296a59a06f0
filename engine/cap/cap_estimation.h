#pragma once

#include "engine/cap/cap_solver_3d.h"
#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"

// What the cap solvers do at the end of a stiffness-estimation run instead
// of printing the tables of an analysis. A cap flexibility run (estimation
// mode 2, a load in one degree of freedom at one level) leaves the
// displacements per unit load on the flexibility work files; a foundation
// stiffness pass records the point's load and displacement, tests the
// target deflection and, once the point is reached, writes the pile
// responses of the converged state for the equivalent stiffness.
namespace zanto {

enum class EstimationRun { kNone, kFlexibility, kFoundation };

// The kind of run the driver's estimation state asks for.
EstimationRun EstimationRunOf(const ModelStore& store);

// A run that ended without results (no step converged, a pile that did not
// close, a singular stiffness): a flexibility level gets its failure records
// (channel 12: -d and zeros; channel 11: the unit vector of its degree of
// freedom), a foundation stiffness pass the control value -1. Nothing for
// other runs.
void RecordFailedEstimationRun(ModelStore& store, Channels& io, int n);

// A run that reached a converged load factor: the load at that factor and
// the displacement go to the flexibility records, or the foundation
// stiffness pass is tested against its target and the point closed (the
// cap stiffness on channel 23, a final pass of all pile groups in
// evaluation mode 2 that appends their responses, the CaseStatus line).
// Returns the status of that final pass.
[[nodiscard]] RunStatus FinishEstimationRun(ModelStore& store, Channels& io,
                                            const CapSolverHooks& hooks, const CapDimension& dim);

}  // namespace zanto
