#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/case_status_reader.h"
#include "frontend/model_outline.h"
#include "frontend/names_file.h"
#include "frontend/results_reader.h"

// What a finished run tells its user: the summary on stdout, the analyses
// that did not complete on stderr, and the exit status.
namespace zanto::frontend {

enum class SummaryLevel { None, Short, Full };

// "none", "short" or "full".
bool ParseSummaryLevel(std::string_view text, SummaryLevel& level);

struct FinishedRun {
  std::string model;  // the input as named on the command line
  const RunLayout& layout;
  const ModelOutline& outline;
  int status = 0;                  // the engine's RunStatus
  std::vector<CaseOutcome> cases;  // load cases and combinations, no envelopes
  std::vector<AnalysisResults> results;
  std::string results_error;  // why the results data file could not be read
};

// Reads the case status file and the results data file of a run.
void ReadRunResults(FinishedRun& run);

// The engine's status message on one line: "ANALYSIS COMPLETED",
// "ERROR IN ANALYSIS: SAND, THE FRICTION ANGLE IS ZERO".
std::string StatusText(int status);

// The load cases and combinations of the model that the case status file
// does not name (0 for a run that writes the cap plate model files, which
// analyses none).
int AnalysesNotReached(const FinishedRun& run);

// 0 when the run completed and no analysis failed; the exit code of failed
// analyses when the run completed but some did not; the data error when the
// run says it completed but some analysis is missing from its files; the
// RunStatus otherwise.
int ExitCodeFor(const FinishedRun& run);

// Names every analysis that did not complete, with its case status.
void ListFailedAnalyses(std::ostream& err, const FinishedRun& run);

// Per analysis its case status, the cap displacement and the largest
// pile-head axial force, shear and moment with their pile groups; `Full`
// adds the load at the origin and every pile group's head forces.
void PrintSummary(std::ostream& out, SummaryLevel level, const FinishedRun& run);

}  // namespace zanto::frontend
