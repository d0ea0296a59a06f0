#pragma once

#include <span>
#include <string_view>

// The sub-commands of zanto. Each takes the arguments after its name and
// returns the exit status; each answers --help on stdout with status 0.
namespace zanto::frontend {

using Args = std::span<const std::string_view>;

struct Command {
  std::string_view name;
  std::string_view summary;  // one line for `zanto --help`
  int (*run)(Args args);
};

int RunCommand(Args args);     // zanto run: command_run.cpp
int EngineCommand(Args args);  // zanto engine: command_engine.cpp
int ExportCommand(Args args);  // zanto export: command_export.cpp
int CheckCommand(Args args);   // zanto check: command_check.cpp
int ReportCommand(Args args);  // zanto report: command_report.cpp
int ServeCommand(Args args);   // zanto serve: command_serve.cpp

// zanto section: command_section.cpp
int SectionCommand(Args args);

// Every sub-command, in the order `zanto --help` lists them.
std::span<const Command> Commands();

}  // namespace zanto::frontend
