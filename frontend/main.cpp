// zanto: the front end of the engine.
//   zanto run INPUT [--out DIR]  runs the model INPUT in DIR (default: a folder
//                                beside INPUT named after it) and prints where
//                                the results are
//   zanto engine                 runs the engine on the "Names.dat" of the
//                                current directory
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run/izanto.h"
#include "engine/run/status_messages.h"
#include "frontend/names_file.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::cerr << "usage: zanto run INPUT [--out DIR]\n"
               "       zanto engine\n";
  return 2;
}

int RunModel(const std::vector<std::string_view>& args) {
  if (args.empty()) return Usage();
  fs::path input;
  fs::path out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out") {
      if (i + 1 >= args.size()) return Usage();
      out = args[++i];
    } else if (input.empty()) {
      input = args[i];
    } else {
      return Usage();
    }
  }
  if (input.empty()) return Usage();
  std::error_code ec;
  input = fs::absolute(input, ec);
  if (!fs::is_regular_file(input, ec)) {
    std::cerr << "zanto: input data file not found: " << input.string() << '\n';
    return 1;
  }
  if (out.empty()) out = input.parent_path() / input.stem();
  out = fs::absolute(out, ec);
  fs::create_directories(out, ec);
  if (ec) {
    std::cerr << "zanto: cannot create " << out.string() << ": " << ec.message() << '\n';
    return 1;
  }
  const zanto::frontend::RunLayout layout = zanto::frontend::MakeLayout(input, out);
  std::string error;
  if (!zanto::frontend::WriteNamesFile(layout, error)) {
    std::cerr << "zanto: " << error << '\n';
    return 1;
  }
  // A stale stop request from an earlier run must not stop this one.
  fs::remove(out / "stop.txt", ec);

  const int status = zanto::ToInt(zanto::RunInDirectory(out));
  std::cout << "ZANTO run of " << input.string() << '\n';
  for (const std::string& line : zanto::StatusMessageLines(status)) std::cout << line << '\n';
  std::cout << "Status      : " << status << '\n'
            << "Report      : " << layout.report.string() << '\n'
            << "Summary     : " << layout.summary.string() << '\n'
            << "Runtime log : " << layout.log.string() << '\n'
            << "All files   : " << out.string() << '\n';
  return status == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  if (args[0] == "run") return RunModel({args.begin() + 1, args.end()});
  if (args[0] == "engine" && args.size() == 1) {
    std::error_code ec;
    return zanto::ToInt(zanto::RunInDirectory(fs::current_path(ec)));
  }
  return Usage();
}
