#pragma once

#include <string>
#include <string_view>

#include "engine/io/channels.h"
#include "engine/model/cap_state.h"

// Texts the cap solvers write: progress records, runtime-log lines, the cap
// solution trace and the warning blocks.
namespace zanto {

// The second progress line of the runs of a stiffness estimation before its
// last point: the label (" DOF:" or " POINT:") with the estimation loop and
// its level, and TCUR in a field of its own. An empty label gives the
// ordinary line.
struct EstimationProgress {
  std::string_view label;
  int loop = 0;
  int level = 0;
  int tcur_width = 10;
  int tcur_decimals = 4;
};

// Progress file: the case line, the STEP/TCUR/ITERATION line and an empty line.
void WriteCapProgress(const Channels& io, int kind, int number, int total, const CapState& cap,
                      const EstimationProgress& estimation = {});

// Runtime log: "     STEP ..." and the iteration lines with the norms.
void LogStep(Channel& log, const CapState& cap);
void LogIteration(Channel& log, const CapState& cap, bool alternate);

// Cap solution trace (channel 26): the iteration record and the rows of SS,
// and one labelled record of n values, each in a number field Ew.d.
void TraceStiffness(Channel& trace, const CapState& cap, int n, int w = 13, int d = 5);
void TraceVector(Channel& trace, std::string_view label, const Vec6& v, int n, int w = 13,
                 int d = 5);

// Warning blocks of the report (channel 16) and runtime log (channel 10).
void WarnSingularMatrix(Channels& io);
void WarnNoConvergence(Channels& io, int max_iterations);
void WarnPileFailures(Channels& io, const CapState& cap, bool two_dimensional);
void WarnPartialLoad(Channels& io, double percentage);
// Copies the first `lines` records of the warnings work file (channel 25) to
// the report and the runtime log, each cut to 256 characters.
void CopyPileWarnings(Channels& io, int lines);

// The CaseStatus line of a run with results: "    1 ANALYSIS COMPLETED" when
// the full load was reached, otherwise the partial-load warning on the report
// and the summary file and "    2 SOLUTION AT ..." with the percentage of the
// last converged load factor.
void WriteCompletion(Channels& io, double last_converged);

// "NUMBER OF GLOBAL ITERATIONS =" and the count of a converged case, as
// Table L and the runtime log give it.
std::string GlobalIterationsLine(int iterations);

// Runtime log: that line between empty lines.
void LogGlobalIterations(Channel& log, int iterations);

}  // namespace zanto
