// zanto: the front end of the engine. `zanto --help` lists the sub-commands;
// each sub-command lives in a file of its own (command_*.cpp).
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "engine/run/version.h"
#include "frontend/commands.h"
#include "frontend/exit_codes.h"

namespace {

using zanto::frontend::Command;
using zanto::frontend::Commands;

void PrintHelp(std::ostream& out) {
  out << "usage: zanto COMMAND [OPTIONS] [ARGUMENTS]\n"
         "\n"
         "Pile-group foundation analysis.\n"
         "\n"
         "Commands:\n";
  for (const Command& c : Commands()) {
    std::string name(c.name);
    name.resize(8, ' ');
    out << "  " << name << c.summary << "\n";
  }
  out << "\n"
         "Options:\n"
         "  -h, --help   show this help\n"
         "  --version    show the version\n"
         "\n"
         "'zanto COMMAND --help' shows the options of a command.\n";
}

// A command that printed its result into a full disk or a closed pipe did
// not do its work, whatever its own status.
int WithOutputChecked(int status) {
  std::cout.flush();
  const bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (!failed) return status;
  std::cerr << "zanto: cannot write the standard output\n";
  return status == zanto::frontend::exit_code::kOk ? zanto::frontend::exit_code::kCannotWrite
                                                   : status;
}

int Dispatch(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintHelp(std::cerr);
    return zanto::frontend::exit_code::kUsage;
  }
  const std::string_view first = args[0];
  if (first == "--help" || first == "-h" || first == "help") {
    PrintHelp(std::cout);
    return zanto::frontend::exit_code::kOk;
  }
  if (first == "--version") {
    std::cout << "zanto " << zanto::Version() << "\n";
    return zanto::frontend::exit_code::kOk;
  }
  for (const Command& c : Commands())
    if (c.name == first) return c.run(zanto::frontend::Args(args).subspan(1));
  std::cerr << "zanto: unknown command '" << first << "'\nTry 'zanto --help'.\n";
  return zanto::frontend::exit_code::kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit must fail the write that passes it, so that the run
  // says which file could not be written, instead of killing the command.
  std::signal(SIGXFSZ, SIG_IGN);
  return WithOutputChecked(Dispatch(argc, argv));
}
