#pragma once

#include "engine/model/model_store.h"
#include "engine/run/channels.h"
#include "engine/run/run_status.h"

namespace zanto {

// Analyses every load case and then every load combination of the model the
// echo has prepared, and writes the envelopes, printed p-y curves and curve
// data file at the end. `printed_py_flag` is the printed-p-y-curve flag of
// the model header as the echo saved it. Returns 0, 4 after a stop request,
// or the error status of a solver.
RunStatus RunAnalysis(ModelStore& store, Channels& io, int printed_py_flag);

}  // namespace zanto
