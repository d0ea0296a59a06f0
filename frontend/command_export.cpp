#include <filesystem>
#include <iostream>

#include "frontend/check_output.h"
#include "frontend/cli_options.h"
#include "frontend/commands.h"
#include "frontend/design_checks.h"
#include "frontend/design_input.h"
#include "frontend/exit_codes.h"
#include "frontend/run_csv.h"
#include "frontend/run_json.h"

namespace zanto::frontend {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kHelp =
    "usage: zanto export [OPTIONS] RUNDIR\n"
    "\n"
    "Reads the files of a finished run and writes its results as data: per load\n"
    "case, combination and envelope its status, the load and displacement of the\n"
    "cap, the head values of every pile in global and pile axes, the result\n"
    "columns at every node with their extremes, the group reduction factors, and\n"
    "the curves of the plot file. RUNDIR is a run folder of 'zanto run' (its\n"
    "work/Names.dat names the files) or a folder with a Names.dat of its own.\n"
    "\n"
    "Options:\n"
    "  --json FILE    one JSON file ('-': standard output); its layout is\n"
    "                 docs/results-schema.json\n"
    "  --csv DIR      one CSV file per table in DIR (made when missing)\n"
    "  --model FILE   the input data file, when it is no longer where Names.dat\n"
    "                 names it (units, pile groups and names come from it)\n"
    "  --design FILE  the design data of the checks (default: MODEL.design.json\n"
    "                 beside the input data file, when there is one)\n"
    "  --no-design    no design checks\n"
    "  -h, --help     show this help\n"
    "At least one of --json and --csv.\n"
    "\n"
    "Exit status:\n"
    "  0   written\n"
    "  64  the command line cannot be understood\n"
    "  65  a file of the run does not fit its layout, or the model cannot be read\n"
    "  66  RUNDIR holds no run\n"
    "  74  an output file cannot be written\n";

constexpr OptionSpec kOptions[] = {
    {"json", 0, true},    {"csv", 0, true},    {"model", 0, true},
    {"help", 'h', false}, {"design", 0, true}, {"no-design", 0, false},
};

int Usage(const std::string& error) {
  return UsageError("export", error);
}
}  // namespace

int ExportCommand(Args args) {
  ParsedArgs parsed;
  if (int status = 0; !StartCommand("export", args, kOptions, kHelp, parsed, status)) return status;
  std::string error;
  fs::path json, csv, model, design_file;
  bool no_design = false;
  for (const GivenOption& o : parsed.options) {
    if (o.name == "no-design") {
      no_design = true;
      continue;
    }
    if (o.value.empty()) return Usage("--" + std::string(o.name) + " needs a value");
    if (o.name == "design") design_file = o.value;
    if (o.name == "json") json = o.value;
    if (o.name == "csv") csv = o.value;
    if (o.name == "model") model = o.value;
  }
  if (parsed.operands.size() != 1) return Usage("one run folder, please");
  if (json.empty() && csv.empty()) return Usage("nothing to write: give --json FILE or --csv DIR");

  std::error_code ec;
  const fs::path dir = fs::absolute(parsed.operands[0], ec).lexically_normal();
  RunFiles files;
  if (!FilesOfRunFolder(dir, files, error)) {
    std::cerr << "zanto export: " << error << "\n";
    return exit_code::kNoInput;
  }
  if (!model.empty()) files.input = model;
  RunRecord record;
  if (!ReadRunRecord(files, -1, record, error)) {
    std::cerr << "zanto export: " << error << "\n";
    return exit_code::kDataError;
  }
  // The checks of the run, as `zanto run` makes them from the same files.
  if (design_file.empty() && !no_design) design_file = DesignFileBeside(record.files.input);
  DesignChecks checks;
  if (!design_file.empty() && !no_design) {
    DesignData design;
    if (!ReadDesignFile(design_file, design, error)) {
      std::cerr << "zanto export: " << error << "\n";
      return exit_code::kDataError;
    }
    checks = RunDesignChecks(record, design);
  }
  const DesignChecks* with = design_file.empty() || no_design ? nullptr : &checks;
  if ((!json.empty() && !WriteRunJson(record, json, error, with)) ||
      (!csv.empty() && !WriteRunCsv(record, csv, error)) ||
      (!csv.empty() && with != nullptr && !WriteChecksCsv(checks, csv, error))) {
    std::cerr << "zanto export: " << error << "\n";
    return exit_code::kCannotWrite;
  }
  return exit_code::kOk;
}

}  // namespace zanto::frontend
