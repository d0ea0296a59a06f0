/*
 * Holds the fixed table of sub-commands that Commands exposes, each with its name, a one-line
 * summary and its entry function.
 */
#include "frontend/commands.h"

#include <array>

namespace zanto::frontend {

namespace {
// The array size must match the number of entries: a shorter list would leave the trailing
// commands with a null run function. The entries' order is the order in which they are listed.
constexpr std::array<Command, 7> kCommands = {{
    {"run", "run models: progress on stderr, a summary of the results on stdout", RunCommand},
    {"check", "read models as the engine does, list their values and warn of likely mistakes",
     CheckCommand},
    {"export", "write the results of a run as JSON or CSV", ExportCommand},
    {"report", "write the calculation report of a run: HTML with a 3D view, and PDF",
     ReportCommand},
    {"serve", "serve the browser application: build, check, run and read models", ServeCommand},
    {"engine", "run the engine on the Names.dat of the current folder", EngineCommand},
    {"section", "compute a pile section: stiffness, moment-curvature, interaction, capacities",
     SectionCommand},
}};
}  // namespace

std::span<const Command> Commands() {
  return kCommands;
}

}  // namespace zanto::frontend
