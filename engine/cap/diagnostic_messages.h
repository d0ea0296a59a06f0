#pragma once

#include <span>

#include "engine/io/channels.h"
#include "engine/io/diagnostics.h"
#include "engine/model/cap_state.h"
#include "engine/model/units.h"

// The words of what the pile and soil layers hand up (engine/io/diagnostics.h),
// written by the layer that owns the files: the cap solvers after each pile
// analysis (or, on threads, in group order), the writers of the results and
// the echo's operations after each curve or look-up they ask for.
namespace zanto {

// Writes `diagnostics` in their order, each in its words on the files it
// belongs on: warnings on the report and the runtime log, apparent
// failures on the warnings work file (channel 25), traces on the runtime
// log, internal faults on stderr and the runtime log. `units` gives the
// length label of the pile-length error.
void WriteDiagnostics(Channels& io, const UnitLabels& units,
                      std::span<const Diagnostic> diagnostics);

// The same for the pile analyses of a cap solution, except that the
// short user p-y curves of a group are named once per analysis (`cap`
// remembers which groups it has named).
void WriteAnalysisDiagnostics(Channels& io, const UnitLabels& units,
                              std::span<const Diagnostic> diagnostics, CapState& cap);

}  // namespace zanto
