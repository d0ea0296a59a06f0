#pragma once

#include "engine/analysis/analysis_hooks.h"
#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/analysis_state.h"
#include "engine/model/model_store.h"

// The estimation points and solver passes of one load case: a plain
// analysis is one point of one pass; a cap flexibility estimation adds one
// point per cap degree of freedom, a foundation stiffness estimation one per
// load level, and the last point is always the case under its full load.
namespace zanto {

// What the driver's loops share during one run.
struct DriverRun {
  ModelStore& store;
  Channels& io;
  AnalysisHooks& hooks;
  int printed_py_flag = 0;  // as the echo passed it
  int solver_py_flag = 0;   // the value handed to the solvers: 0 until the last analysis
};

// Opens channel n of the run for writing (create-or-replace). On failure
// names the file on the runtime log and returns FileOpenError.
RunStatus OpenDriverChannel(Channels& io, int n);

// Copies the solution controls of a case or combination into the
// current-analysis block.
void CopyControls(AnalysisState& a, const SolutionControls& controls);

// Fills the current-analysis block from load case `load_case` and runs its
// points and passes. The caller has written the case headings. Returns the
// first non-zero status of a solver, an estimation routine or a file open;
// the caller closes channels 12 and 24 then.
RunStatus RunCasePoints(DriverRun& run, int load_case);

// The load factor of the next target-deflection pass from the pairs
// (response, factor) recorded so far, held in ascending order of factor:
// none gives 0.0, one gives 1.0; from two on, the factor interpolated
// linearly at `target` between the two consecutive responses that enclose it
// (the first or the last interval when none does). Equal responses at the
// ends of the interval give the larger factor.
double SecantLoadFactor(const ResponsePairs& pairs, double target);

// Inserts a pair keeping the list in ascending order of factor (after pairs
// of equal factor). A full list keeps its pairs and drops the new one.
void InsertPair(ResponsePairs& pairs, const ResponsePair& pair);

}  // namespace zanto
