/*
 * Implements zanto serve: it accepts no operands and passes each option on to ServeWorkspace as
 * --name, followed by its value if it has one. A negative result means no server was started and
 * becomes kUnavailable; any other result is returned as the command's status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "frontend/cli_options.h"
#include "frontend/commands.h"
#include "frontend/exit_codes.h"
#include "frontend/plot_launcher.h"

namespace zanto::frontend {

namespace {
constexpr std::string_view kHelp =
    "usage: zanto serve [--port N] [--workspace DIR] [--host ADDRESS] [--open]\n"
    "\n"
    "Serves the browser application on http://127.0.0.1:PORT/: open, upload or\n"
    "build a model (templates, a wizard for a rectangular group), edit it in\n"
    "forms or as text with the checks of 'zanto check' beside every field,\n"
    "preview it in 3D, run it with its progress shown and a Stop button, and\n"
    "read its results and report. The same JSON API serves scripts (see\n"
    "docs/app.md). The workspace holds the models and the run folders\n"
    "(.zanto-runs/); nothing outside it is read or written. The server is the\n"
    "Python package zanto (python3 -m zanto serve) with aiohttp, run by the\n"
    "interpreter $ZANTO_PYTHON, or python3, or /usr/bin/python3. Ctrl-C ends\n"
    "it.\n"
    "\n"
    "Options:\n"
    "  --port N          the port (default 8040; 0: any free port)\n"
    "  --workspace DIR   the folder of the models and runs (default: the\n"
    "                    current folder)\n"
    "  --host ADDRESS    listen on another address than 127.0.0.1 (the\n"
    "                    application has no login: anyone who reaches the\n"
    "                    address can run models and read the workspace)\n"
    "  --open            open the application in the default browser\n"
    "  -h, --help        show this help\n"
    "\n"
    "Exit status:\n"
    "  0   ended by Ctrl-C\n"
    "  64  the command line cannot be understood\n"
    "  69  no Python with the package zanto and aiohttp\n"
    "  other: the server's own status (its reason is on stderr)\n";

constexpr OptionSpec kOptions[] = {
    {"port", 0, true},  {"workspace", 0, true}, {"host", 0, true},
    {"open", 0, false}, {"help", 'h', false},
};
}  // namespace

int ServeCommand(Args args) {
  ParsedArgs parsed;
  if (int status = 0; !StartCommand("serve", args, kOptions, kHelp, parsed, status)) return status;
  if (!parsed.operands.empty())
    return UsageError("serve", "unexpected operand: " + parsed.operands[0]);
  std::vector<std::string> options;
  // Options are passed on in their long form, so --port=9000 leaves as the two arguments --port
  // and 9000, while open, which has no value, goes alone.
  for (const GivenOption& o : parsed.options) {
    options.push_back("--" + std::string(o.name));
    if (!o.value.empty()) options.push_back(o.value);
  }
  std::string error;
  const int status = ServeWorkspace(options, error);
  // Negative results are kept apart from the server's own statuses, which go back unchanged.
  if (status < 0) {
    std::cerr << "zanto serve: " << error << "\n";
    return exit_code::kUnavailable;
  }
  return status;
}

}  // namespace zanto::frontend
