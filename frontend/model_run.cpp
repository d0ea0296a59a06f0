#include "frontend/model_run.h"

#include <iostream>
#include <system_error>

#include "frontend/check_output.h"
#include "frontend/design_checks.h"
#include "frontend/design_input.h"
#include "frontend/exit_codes.h"
#include "frontend/model_outline.h"
#include "frontend/names_file.h"
#include "frontend/plot_launcher.h"
#include "frontend/progress_display.h"
#include "frontend/progress_watcher.h"
#include "frontend/run_csv.h"
#include "frontend/run_folder.h"
#include "frontend/run_json.h"
#include "frontend/run_lock.h"

namespace zanto::frontend {

namespace fs = std::filesystem;

namespace {
// How many of the highest utilizations the command prints.
constexpr std::size_t kShownUtilizations = 5;

bool WantsData(const DataOutputs& data) {
  return !data.json.empty() || !data.csv.empty() || data.plot || data.report;
}

// Writes the results as data that were asked for; false with the reason.
bool WriteData(const RunRecord& record, const RunLayout& layout, const DataOutputs& data,
               const DesignChecks* checks, std::string& error) {
  if (!data.json.empty() && !WriteRunJson(record, data.json, error, checks)) return false;
  if (!data.csv.empty() && !WriteRunCsv(record, data.csv, error)) return false;
  if (!data.csv.empty() && checks != nullptr && !WriteChecksCsv(*checks, data.csv, error))
    return false;
  if (data.plot && !PlotRunFolder(layout.dir, data.json, error)) return false;
  return !data.report ||
         ReportRunFolder(layout.dir, {data.json, layout.dir / kReportFile, {}}, true, error);
}

// An input the engine can be given; false with the message.
bool UsableInput(const fs::path& input, const std::string& shown, std::string& error) {
  std::error_code ec;
  const fs::file_status st = fs::status(input, ec);
  if (!fs::exists(st)) {
    error = "input data file not found: " + QuotedPath(shown);
  } else if (fs::is_directory(st)) {
    error = "the input is a folder, not an input data file: " + QuotedPath(shown);
  } else if (!fs::is_regular_file(st)) {
    error = "the input is not a regular file (a pipe or a device cannot be read twice): " +
            QuotedPath(shown);
  } else if (!NamesFileHolds(input.string())) {
    error = "the path " + QuotedPath(input.string()) +
            " holds a line end, another control character or a trailing blank, which the"
            " run-control file cannot hold; rename the file or its folder";
  } else {
    return true;
  }
  return false;
}
}  // namespace

ModelRunOutcome RunModel(const fs::path& input, const std::string& shown, const fs::path& dir,
                         const ModelRunOptions& options, const DataOutputs& data,
                         const InterruptSignals& signals) {
  ModelRunOutcome outcome;
  std::string error;
  if (!UsableInput(input, shown, error)) {
    std::cerr << "zanto: " << error << "\n";
    outcome.exit_code = exit_code::kNoInput;
    return outcome;
  }
  const RunLayout layout = MakeLayout(input, dir);
  // The folder is held before anything in it is cleaned: a second run into
  // it would otherwise swap its results under the first one's name.
  RunLock lock;
  if (!MakeRunFolder(layout, error) || !lock.Acquire(dir, options.wait, error) ||
      !PrepareRunFolder(layout, error) || !WriteNamesFile(layout, error)) {
    std::cerr << "zanto: " << shown << ": " << error << "\n";
    outcome.exit_code = exit_code::kCannotCreate;
    return outcome;
  }
  const ModelOutline outline = ReadModelOutline(input);
  // The design data are read before the run: a fault in them should not
  // wait for the analyses.
  DesignData design;
  fs::path design_file = options.design;
  if (design_file.empty() && !options.no_design) {
    design_file = DesignFileBeside(input);
    // Named as the model is named on the command line.
    if (!design_file.empty())
      design_file = fs::path(shown).replace_extension().string() + ".design.json";
  }
  if (!design_file.empty()) {
    if (!ReadDesignFile(design_file, design, error)) {
      std::cerr << "zanto: " << error << "\n";
      outcome.exit_code = exit_code::kDataError;
      return outcome;
    }
    if (outline.read && design.units_system != 0 && design.units_system != outline.units_system) {
      std::cerr << "zanto: " << design_file.string()
                << ": field 'units_system': " << design.units_system
                << ", but the model is in units system " << outline.units_system << "\n";
      outcome.exit_code = exit_code::kDataError;
      return outcome;
    }
  }

  ProgressDisplay display(stderr, options.terminal, options.width, shown, outline);
  ProgressWatcher watcher(layout.progress, layout.log);
  auto show = [&] {
    if (options.quiet) return;
    const bool changed = watcher.Poll();
    for (const LoggedWarning& w : watcher.TakeWarnings()) display.Warning(w);
    if (changed) display.Show(watcher.State());
  };
  if (!options.quiet) display.Note("running in " + dir.string());
  EngineWatch watch;
  watch.tick = show;
  watch.on_stop = [&] {
    display.Note(
        "stop requested: the run stops at the engine's next check "
        "(interrupt again to end at once)");
  };
  const EngineOutcome engine = RunEngine(layout.work, layout.stop, signals, watch,
                                          options.threads, options.condensed_tangent);
  show();  // the last lines of the log
  watcher.Finish();
  show();  // and the warnings that waited for the end of their analysis
  display.Clear();

  FinishedRun run{shown, layout, outline, engine.status, {}, {}, {}};
  ReadRunResults(run);
  if (engine.status != 0)
    std::cerr << "zanto: " << shown << ": run status " << engine.status << ": "
              << StatusText(engine.status) << "\n";
  if (!run.results_error.empty())
    std::cerr << "zanto: " << shown << ": " << run.results_error << "\n";
  ListFailedAnalyses(std::cerr, run);
  if (const int missing = AnalysesNotReached(run); engine.status == 0 && missing > 0)
    std::cerr << "zanto: " << shown << ": the run ended with status 0 but " << missing
              << " analysis(es) of the model are missing from " << layout.case_status.string()
              << ": the run's files were removed or cut while it ran\n";
  std::cerr.flush();
  PrintSummary(std::cout, options.summary, run);
  std::cout.flush();
  outcome.exit_code = ExitCodeFor(run);
  if (!run.results_error.empty() && outcome.exit_code == exit_code::kOk)
    outcome.exit_code = exit_code::kDataError;
  // A run stopped at once by a second interrupt never comes here; a stopped
  // or failed run still writes what it has.
  RunRecord record;
  DesignChecks checks;
  const bool with_checks = !design_file.empty();
  bool read = true;
  if (with_checks || WantsData(data)) {
    if (!ReadRunRecord(FilesOf(layout), engine.status, record, error)) {
      read = false;
    } else if (with_checks) {
      checks = RunDesignChecks(record, design);
      if (options.summary != SummaryLevel::None)
        PrintCheckSummary(std::cout, checks, design_file.string(), kShownUtilizations);
      if (options.fail_on_check && checks.Failing() > 0 && outcome.exit_code == exit_code::kOk)
        outcome.exit_code = exit_code::kCheckFailed;
    }
  }
  if (!read && !WantsData(data)) {
    std::cerr << "zanto: " << shown << ": no design checks: " << error << "\n";
  } else if (!read || !WriteData(record, layout, data, with_checks ? &checks : nullptr, error)) {
    std::cerr << "zanto: " << shown << ": " << error << "\n";
    if (outcome.exit_code == exit_code::kOk) outcome.exit_code = exit_code::kCannotWrite;
  } else if (options.summary != SummaryLevel::None) {
    // The summary ends with where the files are; these come after it.
    if (!data.json.empty()) std::cout << "  Results JSON: " << data.json.string() << "\n";
    if (!data.csv.empty()) std::cout << "  Results CSV : " << data.csv.string() << "\n";
    if (data.plot) std::cout << "  Figures     : " << (layout.dir / "plots").string() << "\n";
    if (data.report) std::cout << "  Report HTML : " << (layout.dir / kReportFile).string() << "\n";
  }
  outcome.stopped = engine.stop_requested;
  return outcome;
}

}  // namespace zanto::frontend
