#pragma once

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"

// One load case or combination: the equilibrium of the cap under its load,
// found by the cap solver of the model's dimension (or by the plate model of
// a flexible cap), which hands what it finds to the writers of the results.
// On entry store.cap_state.FV holds the equivalent load at the origin
// (two-dimensional model: Fx, Fy, Mz in components 1 to 3) and
// store.analysis the controls of the analysis. `kind` is 0 for a load case
// and 1 for a combination; `saved_py_flag` is the printed-p-y-curve flag the
// solver writes back into the model header before it returns. Each solver
// writes the CaseStatus line of the analysis. Returns 0, 4 after a stop
// request, or the error status of a single-pile analysis.
namespace zanto {

RunStatus SolveCap3D(ModelStore& store, Channels& io, int kind, int saved_py_flag);
RunStatus SolveCap2D(ModelStore& store, Channels& io, int kind, int saved_py_flag);

// The solver of the model's dimension: the two-dimensional one when
// AnalysisType is 2, the three-dimensional one otherwise.
RunStatus SolveCap(ModelStore& store, Channels& io, int kind, int saved_py_flag);

}  // namespace zanto
