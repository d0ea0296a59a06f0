#include "frontend/cli_options.h"

#include <iostream>

#include "frontend/exit_codes.h"

namespace zanto::frontend {

namespace {
const OptionSpec* FindLong(std::span<const OptionSpec> specs, std::string_view name) {
  for (const OptionSpec& s : specs)
    if (s.name == name) return &s;
  return nullptr;
}

const OptionSpec* FindShort(std::span<const OptionSpec> specs, char c) {
  for (const OptionSpec& s : specs)
    if (s.short_name != 0 && s.short_name == c) return &s;
  return nullptr;
}
}  // namespace

bool ParseArgs(std::span<const std::string_view> args, std::span<const OptionSpec> specs,
               ParsedArgs& out, std::string& error) {
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (options_ended || a.size() < 2 || a[0] != '-') {
      out.operands.emplace_back(a);
      continue;
    }
    if (a == "--") {
      options_ended = true;
      continue;
    }
    const OptionSpec* spec = nullptr;
    std::string_view shown = a;
    std::string value;
    bool has_inline_value = false;
    if (a.starts_with("--")) {
      std::string_view name = a.substr(2);
      const std::size_t eq = name.find('=');
      if (eq != std::string_view::npos) {
        value = std::string(name.substr(eq + 1));
        name = name.substr(0, eq);
        has_inline_value = true;
        shown = a.substr(0, eq + 2);
      }
      spec = FindLong(specs, name);
    } else if (a.size() == 2) {
      spec = FindShort(specs, a[1]);
    }
    if (spec == nullptr) {
      error = "unknown option " + std::string(shown);
      return false;
    }
    if (!spec->takes_value) {
      if (has_inline_value) {
        error = "option " + std::string(shown) + " takes no value";
        return false;
      }
      out.options.push_back({spec->name, {}});
      continue;
    }
    if (!has_inline_value) {
      if (i + 1 >= args.size()) {
        error = "option " + std::string(a) + " needs a value";
        return false;
      }
      value = std::string(args[++i]);
    }
    out.options.push_back({spec->name, std::move(value)});
  }
  return true;
}

bool Has(const ParsedArgs& parsed, std::string_view name) {
  for (const GivenOption& o : parsed.options)
    if (o.name == name) return true;
  return false;
}

bool ParseTangent(std::string_view text, bool& condensed) {
  if (text != "condensed" && text != "differences") return false;
  condensed = text == "condensed";
  return true;
}

bool ParseThreads(std::string_view text, int& threads) {
  if (text.empty() || text.size() > 3) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > kMaxThreads) return false;
  threads = value;
  return true;
}

int UsageError(std::string_view name, const std::string& error) {
  std::cerr << "zanto " << name << ": " << error << "\nTry 'zanto " << name << " --help'.\n";
  return exit_code::kUsage;
}

bool StartCommand(std::string_view name, std::span<const std::string_view> args,
                  std::span<const OptionSpec> specs, std::string_view help, ParsedArgs& parsed,
                  int& exit_status) {
  std::string error;
  if (!ParseArgs(args, specs, parsed, error)) {
    exit_status = UsageError(name, error);
    return false;
  }
  if (Has(parsed, "help")) {
    std::cout << help;
    exit_status = exit_code::kOk;
    return false;
  }
  return true;
}

}  // namespace zanto::frontend
