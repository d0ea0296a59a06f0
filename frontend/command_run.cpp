/*
 * Implements zanto run: the options fill a ModelRunOptions and the output paths, and then one
 * PlannedRun per model is built, with its run folder and its JSON and CSV destinations resolved.
 * The plan is refused if two models would share a folder. Only after the whole plan is valid does
 * any model run: RunModel is called on each in turn with one shared InterruptSignals object, and
 * the first non-zero exit status is kept. A stop, or an interrupt seen between models, ends the
 * loop and reports how many models were skipped.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/io/run_status.h"
#include "frontend/cli_options.h"
#include "frontend/commands.h"
#include "frontend/engine_job.h"
#include "frontend/exit_codes.h"
#include "frontend/model_run.h"

namespace zanto::frontend {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kHelp =
    "usage: zanto run [OPTIONS] MODEL.dat [MODEL.dat ...]\n"
    "\n"
    "Runs each model in turn in a run folder of its own: shows the progress on\n"
    "stderr and prints a summary of the results on stdout.\n"
    "\n"
    "Options:\n"
    "  --out DIR, --out=DIR   the run folder (one model), or the folder that\n"
    "                         holds one run folder per model, named after it\n"
    "                         (several models); default: a folder beside each\n"
    "                         model, named after it\n"
    "  --summary LEVEL        none, short (the default) or full\n"
    "  --json FILE            the results as JSON (layout: docs/results-schema.json);\n"
    "                         with several models FILE is a folder that receives\n"
    "                         NAME.json per model\n"
    "  --csv DIR              the results as CSV files in DIR (several models:\n"
    "                         DIR/NAME/)\n"
    "  --plot                 draw the figures into RUNDIR/plots/ with the Python\n"
    "                         package zanto (python3 -m zanto plot RUNDIR)\n"
    "  --report               write the calculation report RUNDIR/report.html\n"
    "                         with the Python package zanto (zanto report)\n"
    "  --design FILE          the design data of the checks (default: MODEL.design.json\n"
    "                         beside the model when there is one; docs/checks.md)\n"
    "  --no-design            no design checks, even with MODEL.design.json\n"
    "  --fail-on-check        exit with 51 when a design check exceeds 1.0\n"
    "  --threads N            analyse the pile groups of a model on N threads\n"
    "                         (default, and 0: one per processor; 1: one\n"
    "                         thread); the results are the same to the last\n"
    "                         character whatever N\n"
    "  --wait                 wait for another run that holds a run folder to end\n"
    "                         (without it such a run folder is refused)\n"
    "  --tangent KIND         the tangent of the three-dimensional cap solver:\n"
    "                         differences (the default: central differences of\n"
    "                         twelve perturbed analyses per pile group) or\n"
    "                         condensed (each group's head stiffness condensed\n"
    "                         from its converged solution; the same results\n"
    "                         within the cap tolerance, in a fraction of the time)\n"
    "  -q, --quiet            no progress and no warnings on stderr\n"
    "  -h, --help             show this help\n"
    "\n"
    "A run folder starts clean: files an earlier run left there that this run\n"
    "writes are removed first. The report, summary, runtime log, plot, results\n"
    "data, case status and curve data files are in the run folder; Names.dat,\n"
    "the progress and stop-request files, work files and listings in its work/\n"
    "subfolder. One run at a time holds a run folder (the lock file .zanto.lock\n"
    "in it); a second run into it is refused, or waits with --wait.\n"
    "\n"
    "Ctrl-C (SIGINT or SIGTERM) asks the engine to stop at its next check, with\n"
    "every file closed; a second Ctrl-C ends at once.\n"
    "\n"
    "Exit status:\n"
    "  0        every analysis completed\n"
    "  1 to 49  the engine's run status: 4 stopped by a stop request, the others\n"
    "           errors (see the README)\n"
    "  50       the run completed, but some load case or combination did not\n"
    "           converge or failed; each is named on stderr\n"
    "  51       with --fail-on-check: a design check exceeds 1.0 (without it a\n"
    "           failed check is a finding: the status stays 0)\n"
    "  64       the command line cannot be understood\n"
    "  65       the results files of the run do not read\n"
    "  66       an input data file does not exist\n"
    "  73       a run folder cannot be made ready, or another run holds it\n"
    "  74       --json, --csv, --plot or --report could not write its files (the run\n"
    "           itself completed)\n"
    "  130, 143 ended at once by a second interrupt\n"
    "With several models: the status of the first model that did not exit with 0.\n";

// Options marked true take a value; the ones marked false are bare flags.
constexpr OptionSpec kOptions[] = {
    {"out", 0, true},     {"summary", 0, true},    {"json", 0, true},
    {"csv", 0, true},     {"plot", 0, false},      {"quiet", 'q', false},
    {"help", 'h', false}, {"threads", 0, true},    {"report", 0, false},
    {"design", 0, true},  {"no-design", 0, false}, {"fail-on-check", 0, false},
    {"wait", 0, false},   {"tangent", 0, true},
};

int Usage(const std::string& error) {
  return UsageError("run", error);
}

// Asks for the column count of the terminal on stderr, and falls back to 80 when the call fails or
// reports zero columns.
int TerminalWidth() {
  winsize ws{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) return ws.ws_col;
  return 80;
}

// One model of the plan: input is the absolute, normalised model path, shown is the operand as
// typed for messages, dir is its run folder and data holds the JSON, CSV, plot and report outputs
// it gets.
struct PlannedRun {
  fs::path input;
  std::string shown;
  fs::path dir;
  DataOutputs data;
};
}  // namespace

// Most options go straight into ModelRunOptions; the output paths and the plot and report flags
// are held back and become per-model DataOutputs below.
int RunCommand(Args args) {
  ParsedArgs parsed;
  if (int status = 0; !StartCommand("run", args, kOptions, kHelp, parsed, status)) return status;
  ModelRunOptions options;
  fs::path out, json, csv;
  bool plot = false, report = false;
  for (const GivenOption& o : parsed.options) {
    if (o.name == "out") {
      if (o.value.empty()) return Usage("--out needs a folder");
      out = o.value;
    } else if (o.name == "json" || o.name == "csv") {
      if (o.value.empty()) return Usage("--" + std::string(o.name) + " needs a path");
      (o.name == "json" ? json : csv) = o.value;
    } else if (o.name == "plot") {
      plot = true;
    } else if (o.name == "report") {
      report = true;
    } else if (o.name == "design") {
      if (o.value.empty()) return Usage("--design needs a file");
      options.design = o.value;
    } else if (o.name == "no-design") {
      options.no_design = true;
    } else if (o.name == "fail-on-check") {
      options.fail_on_check = true;
    } else if (o.name == "summary") {
      if (!ParseSummaryLevel(o.value, options.summary))
        return Usage("--summary takes none, short or full, not '" + o.value + "'");
    } else if (o.name == "wait") {
      options.wait = true;
    } else if (o.name == "quiet") {
      options.quiet = true;
    } else if (o.name == "tangent") {
      if (!ParseTangent(o.value, options.condensed_tangent))
        return Usage("--tangent takes condensed or differences, not '" + o.value + "'");
    } else if (o.name == "threads") {
      if (!ParseThreads(o.value, options.threads))
        return Usage("--threads takes a number from 0 to " + std::to_string(kMaxThreads) +
                     ", not '" + o.value + "'");
    }
  }
  if (parsed.operands.empty()) return Usage("no model given");
  if (!options.design.empty() && options.no_design)
    return Usage("--design and --no-design exclude each other");
  // A single --design file cannot serve several models, because each of them looks for its own
  // MODEL.design.json.
  if (!options.design.empty() && parsed.operands.size() > 1)
    return Usage("--design takes one model (several find MODEL.design.json each)");
  const bool several = parsed.operands.size() > 1;
  if (several && json == "-") return Usage("--json - takes one model");
  // Standard output carries the JSON alone.
  if (json == "-") options.summary = SummaryLevel::None;

  // The whole plan is built and checked before any model runs, so a usage error never leaves some
  // models run and others not.
  std::vector<PlannedRun> plan;
  std::set<fs::path> folders;
  std::error_code ec;
  for (const std::string& model : parsed.operands) {
    PlannedRun p;
    p.shown = model;
    p.input = fs::absolute(model, ec).lexically_normal();
    // Run folder examples: m/pile.dat without --out gives CWD/m/pile; with --out res it is CWD/res
    // for one model and CWD/res/pile for several.
    if (out.empty()) {
      p.dir = p.input.parent_path() / p.input.stem();
    } else {
      const fs::path base = fs::absolute(out, ec).lexically_normal();
      p.dir = parsed.operands.size() == 1 ? base : base / p.input.stem();
    }
    // Models are refused when two of them map to one folder: a/pile.dat and a/pile.txt share the
    // stem pile, and so do a/pile.dat and b/pile.dat under --out.
    if (!folders.insert(p.dir).second)
      return Usage("two models would share the run folder " + p.dir.string());
    const std::string name = p.input.stem().string();
    // With several models the JSON and CSV paths become per-model children named after the stem,
    // such as out/pile.json and csvdir/pile; with one model the path is used as given.
    if (!json.empty()) p.data.json = several ? json / (name + ".json") : json;
    if (!csv.empty()) p.data.csv = several ? csv / name : csv;
    p.data.plot = plot;
    p.data.report = report;
    plan.push_back(p);
  }

  // A terminal that cannot clear a line gets the plain lines.
  const char* term = std::getenv("TERM");
  // Live progress needs a run that is not quiet, a stderr that is a terminal and a TERM other than
  // dumb; an unset TERM still counts as a terminal.
  options.terminal = !options.quiet && isatty(STDERR_FILENO) == 1 &&
                     !(term != nullptr && std::string_view(term) == "dumb");
  if (options.terminal) options.width = TerminalWidth();
  // The folder that receives one JSON per model; a failure shows when the
  // first JSON is written.
  std::error_code made;
  // Only several models need this folder; with one model the JSON path names the file itself.
  if (several && !json.empty()) fs::create_directories(json, made);
  // One signal object serves every model, so an interrupt that arrives during one model is still
  // seen by the check after it.
  const InterruptSignals signals;
  int exit_status = exit_code::kOk;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const ModelRunOutcome r =
        RunModel(plan[i].input, plan[i].shown, plan[i].dir, options, plan[i].data, signals);
    // Only the first non-zero status is kept; later models cannot change it.
    if (exit_status == exit_code::kOk) exit_status = r.exit_code;
    // An interrupt that came after the engine's last check still stops
    // the models that follow.
    const bool stop = r.stopped || signals.Wait(std::chrono::milliseconds(0)) != 0;
    // Stopping matters only when models remain, and the skipped count is the models after index i,
    // so stopping after the first of three reports 2. A run that had otherwise succeeded then
    // exits with the StoppedByUser status.
    if (stop && i + 1 < plan.size()) {
      std::cerr << "zanto: stopped: " << plan.size() - i - 1 << " model(s) not run\n";
      if (exit_status == exit_code::kOk) exit_status = ToInt(RunStatus::StoppedByUser);
      break;
    }
  }
  return exit_status;
}

}  // namespace zanto::frontend
