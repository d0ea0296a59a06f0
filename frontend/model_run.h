#pragma once

#include <filesystem>
#include <string>

#include "frontend/engine_job.h"
#include "frontend/run_summary.h"

// One model through the engine: its run folder made ready, the engine run
// with progress shown and interrupts answered, the results summed up.
namespace zanto::frontend {

struct ModelRunOptions {
  bool quiet = false;     // no progress and no warnings on stderr
  bool terminal = false;  // stderr is a terminal: one line redrawn in place
  int width = 80;         // of the terminal
  SummaryLevel summary = SummaryLevel::Short;
  int threads = 0;  // that analyse the pile groups: 0 every processor
  bool wait = false;  // for another run to let go of the run folder
  bool condensed_tangent = false;  // the cap solver's tangent (--tangent)
  // The design data: a file named on the command line, or else the model's
  // MODEL.design.json when there is one; `no_design` checks nothing.
  std::filesystem::path design;
  bool no_design = false;
  bool fail_on_check = false;  // a utilization above 1 makes the exit status 51
};

// The results as data a run writes besides its own files (empty: none).
struct DataOutputs {
  std::filesystem::path json;  // the JSON file
  std::filesystem::path csv;   // the folder of the CSV files
  bool plot = false;           // the figures, through the Python package
  bool report = false;         // RUNDIR/report.html, through the Python package
};

struct ModelRunOutcome {
  int exit_code = 0;
  bool stopped = false;  // an interrupt stopped the run
};

// Runs the model `input` (named `shown` in messages) in the run folder `dir`.
ModelRunOutcome RunModel(const std::filesystem::path& input, const std::string& shown,
                         const std::filesystem::path& dir, const ModelRunOptions& options,
                         const DataOutputs& data, const InterruptSignals& signals);

}  // namespace zanto::frontend
