/*
 * Implements zanto report: it reads the options into a ReportFiles and a quiet flag, requires
 * exactly one operand, checks that the operand is a run folder and then hands the folder and the
 * output files to ReportRunFolder. Each failure maps to its own exit status: usage errors through
 * Usage, a folder without a run to kNoInput, and a report that could not be written to
 * kCannotWrite.
 */
#include <filesystem>
#include <iostream>

#include "frontend/cli_options.h"
#include "frontend/commands.h"
#include "frontend/exit_codes.h"
#include "frontend/plot_launcher.h"
#include "frontend/run_record.h"

namespace zanto::frontend {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kHelp =
    "usage: zanto report RUNDIR [--html FILE] [--pdf FILE]\n"
    "\n"
    "Writes the calculation report of a finished run: one HTML file that holds\n"
    "everything (scripts, styles and data inline; it opens in any browser,\n"
    "offline): the model, a 3D view of the foundation, the results of every\n"
    "analysis, the profiles along the piles, stiffness, warnings and the\n"
    "verification statement. --pdf prints the same report with headless\n"
    "Chromium. RUNDIR is a run folder of 'zanto run'. The report is written by\n"
    "the Python package zanto (python3 -m zanto report), with the interpreter\n"
    "$ZANTO_PYTHON, or python3, or /usr/bin/python3.\n"
    "\n"
    "Options:\n"
    "  --html FILE    the HTML file (default: RUNDIR/report.html, unless only\n"
    "                 --pdf is given)\n"
    "  --pdf FILE     also the report as a PDF (needs chromium, chromium-driver\n"
    "                 and python3-selenium)\n"
    "  -q, --quiet    do not list the files written\n"
    "  -h, --help     show this help\n"
    "\n"
    "Exit status:\n"
    "  0   written\n"
    "  64  the command line cannot be understood\n"
    "  66  RUNDIR holds no run\n"
    "  74  the report could not be written (the reason is on stderr)\n";

constexpr OptionSpec kOptions[] = {
    {"html", 0, true},
    {"pdf", 0, true},
    {"quiet", 'q', false},
    {"help", 'h', false},
};

int Usage(const std::string& error) {
  return UsageError("report", error);
}
}  // namespace

int ReportCommand(Args args) {
  ParsedArgs parsed;
  if (int status = 0; !StartCommand("report", args, kOptions, kHelp, parsed, status)) return status;
  ReportFiles files;
  bool quiet = false;
  for (const GivenOption& o : parsed.options) {
    if (o.name == "quiet") {
      quiet = true;
      continue;
    }
    // Every option that reaches this point carries a file path; an empty one is refused before the
    // ternary stores it in files.html or files.pdf.
    if (o.value.empty()) return Usage("--" + std::string(o.name) + " needs a file");
    (o.name == "html" ? files.html : files.pdf) = o.value;
  }
  if (parsed.operands.size() != 1) return Usage("one run folder, please");
  std::error_code ec;
  // The error code keeps fs::absolute from throwing, and the path is normalised lexically, so from
  // /home/u the operand runs/../r1 becomes /home/u/r1.
  const fs::path dir = fs::absolute(parsed.operands[0], ec).lexically_normal();
  RunFiles run;
  std::string error;
  if (!FilesOfRunFolder(dir, run, error)) {
    std::cerr << "zanto report: " << error << "\n";
    return exit_code::kNoInput;
  }
  // Only the files that were given are made absolute; an unset one stays empty, so ReportRunFolder
  // can tell it was not asked for.
  for (fs::path* path : {&files.html, &files.pdf})
    if (!path->empty()) *path = fs::absolute(*path, ec).lexically_normal();
  if (!ReportRunFolder(dir, files, quiet, error)) {
    std::cerr << "zanto report: " << error << "\n";
    return exit_code::kCannotWrite;
  }
  return exit_code::kOk;
}

}  // namespace zanto::frontend
