#pragma once

#include "engine/analysis/analysis_hooks.h"
#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/model_store.h"

namespace zanto {

// Analyses every load case and then every load combination of the model the
// echo has prepared (pile-group rows in store.work.groups), and writes the
// envelopes, printed p-y curves and curve data file at the end.
// `printed_py_flag` is the printed-p-y-curve flag of the model header as the
// echo saved it (the echo keeps the header's flag off during the analysis).
// Keeps the progress file, runtime log, report, summary and results files in
// step, polls the stop-request file at the start and end of every analysed
// case and combination, and opens channels 11, 12, 23 and 24 as needed.
// Returns 0, 4 after a stop request, the error status of a solver or curve
// writer, or FileOpenError when a file of its own cannot be opened.
RunStatus RunAnalysis(ModelStore& store, Channels& io, int printed_py_flag);

// The same with the given solver and end-of-run writers.
RunStatus RunAnalysis(ModelStore& store, Channels& io, int printed_py_flag, AnalysisHooks& hooks);

}  // namespace zanto
