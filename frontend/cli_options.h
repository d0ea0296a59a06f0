#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Command-line options of the sub-commands: each command declares its
// options in a table and gets back what was given, in order.
namespace zanto::frontend {

struct OptionSpec {
  std::string_view name;  // long form without dashes: "out" for --out
  char short_name;        // 'q' for -q, or 0
  bool takes_value;       // "--out DIR" and "--out=DIR"
};

struct GivenOption {
  std::string_view name;  // the long name, as in the option table
  std::string value;      // empty for a flag
};

struct ParsedArgs {
  std::vector<GivenOption> options;
  std::vector<std::string> operands;  // everything that is not an option
};

// Splits `args` into options and operands. "--" ends the options; a lone "-"
// is an operand. On an unknown option or a missing value returns false with
// a message in `error`.
bool ParseArgs(std::span<const std::string_view> args, std::span<const OptionSpec> specs,
               ParsedArgs& out, std::string& error);

// True when `parsed` holds the option `name`.
bool Has(const ParsedArgs& parsed, std::string_view name);

// The start of a sub-command: parses `args` against `specs`. A usage error
// goes to stderr ("zanto NAME: ...", "Try 'zanto NAME --help'.") with the
// exit status 64; --help prints `help` on stdout with the status 0. True
// when the command goes on, otherwise `exit_status` is set.
bool StartCommand(std::string_view name, std::span<const std::string_view> args,
                  std::span<const OptionSpec> specs, std::string_view help, ParsedArgs& parsed,
                  int& exit_status);

// Prints a usage error of sub-command `name` and returns the exit status 64.
int UsageError(std::string_view name, const std::string& error);

// The value of --threads: a whole number from 0 (every processor of the
// machine) to kMaxThreads. False for anything else.
inline constexpr int kMaxThreads = 256;
bool ParseThreads(std::string_view text, int& threads);
// --tangent: "condensed" or "differences" (the default).
bool ParseTangent(std::string_view text, bool& condensed);

}  // namespace zanto::frontend
