#include <filesystem>
#include <iostream>

#include "engine/run/izanto.h"
#include "frontend/cli_options.h"
#include "frontend/commands.h"
#include "frontend/exit_codes.h"

namespace zanto::frontend {

namespace {
constexpr std::string_view kHelp =
    "usage: zanto engine\n"
    "\n"
    "Runs the engine once on the run-control file Names.dat of the current folder\n"
    "(a version line, three lines read past and the 21 file paths of the run) and\n"
    "exits with the engine's run status. Nothing is shown while it runs; the stop\n"
    "request is the file named on line 17 of Names.dat.\n"
    "\n"
    "Options:\n"
    "  --threads N  analyse the pile groups on N threads (default, and 0: one per\n"
    "               processor; 1: one thread); the results are the same whatever N\n"
    "  --tangent KIND  differences (the default) or condensed: the tangent of\n"
    "               the three-dimensional cap solver (see zanto run --help)\n"
    "  -h, --help   show this help\n";

constexpr OptionSpec kOptions[] = {
    {"threads", 0, true}, {"tangent", 0, true}, {"help", 'h', false}};
}  // namespace

int EngineCommand(Args args) {
  ParsedArgs parsed;
  if (int status = 0; !StartCommand("engine", args, kOptions, kHelp, parsed, status)) return status;
  if (!parsed.operands.empty()) return UsageError("engine", "takes no operands");
  RunOptions options;
  for (const GivenOption& o : parsed.options) {
    if (o.name == "threads" && !ParseThreads(o.value, options.threads))
      return UsageError("engine", "--threads takes a number from 0 to " +
                                      std::to_string(kMaxThreads) + ", not '" + o.value + "'");
    if (o.name == "tangent" && !ParseTangent(o.value, options.condensed_tangent))
      return UsageError("engine", "--tangent takes condensed or differences, not '" + o.value +
                                      "'");
  }
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  if (ec) return ToInt(RunStatus::RunControlFileError);
  return ToInt(RunInDirectory(here, options));
}

}  // namespace zanto::frontend
