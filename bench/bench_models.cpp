/*
 * Builds the benchmark models' input text and runs the engine's read, echo and analysis up to the
 * cap solution of load case 1. From there it hands the prepared store and channels to a caller's
 * function. GridText joins a generated heading, cap, load case and N by N pile layout onto the
 * bundled example's text, from its pile properties on. AtLoadCase1 points the names-file channels
 * at a temporary directory and keeps the text channels in memory. It then reads the input and
 * replaces the echo's analysis call with RunAnalysis driven by Case1Hooks. Every unit is closed
 * and the directory removed before it returns.
 */
#include "bench/bench_models.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/analysis/analysis_driver.h"
#include "engine/analysis/analysis_hooks.h"
#include "engine/analysis/engine_echo_calls.h"
#include "engine/model/input_echo.h"
#include "engine/model/input_reader.h"

namespace zanto::bench {

namespace {

// AtLoadCase1 opens each of these in memory once the file paths are set.
constexpr int kMemoryChannels[] = {ch::kRuntimeLog, ch::kResultsData,   ch::kReport,
                                   ch::kSummary,    ch::kPlot,          ch::kCaseStatus,
                                   ch::kCapTrace,   ch::kStiffnessData, ch::kCapSummary};

// Stands in for the engine's solver dispatch: at load case 1 hands the
// prepared store over, then ends the run.
class Case1Hooks : public AnalysisHooks {
 public:
  // Only a reference to the caller's function is kept, so that function must outlive the hooks; in
  // AtLoadCase1 it is the function passed in, which lives for the whole call.
  explicit Case1Hooks(const std::function<void(ModelStore&, Channels&)>& at) : at_(at) {}
  // The two int arguments are ignored. `reached` is set only after the caller's function returns.
  // Returning StoppedByUser, not Ok, is what ends the run after this first cap solution.
  RunStatus SolveCap(ModelStore& store, Channels& io, int, int) override {
    at_(store, io);
    reached = true;
    return RunStatus::StoppedByUser;
  }
  bool reached = false;

 private:
  const std::function<void(ModelStore&, Channels&)>& at_;
};

// %.* takes the precision from the argument list, so Fixed(2.4 * 5, 1) gives "12.0".
std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace

std::string ExampleText() {
  // The path is built from the ZANTO_SOURCE_DIR macro.
  std::ifstream in(std::string(ZANTO_SOURCE_DIR) + "/examples/pile_group_3d.dat");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string GridText(int n) {
  const std::string example = ExampleText();
  // For n = 5 there are 25 piles, a cap of "12.0" by "12.0" by 1.2, a vertical load of "12500.0"
  // and a lateral load of "600.0"; n = 10 gives "50000.0" and "2400.0".
  const int piles = n * n;
  std::string t;
  t += std::to_string(n) + " BY " + std::to_string(n) +
       " GRID OF VERTICAL STEEL PIPE PILES IN SOFT CLAY OVER SAND\n";
  t += "ONE LOAD CASE, VERTICAL AND LATERAL\n* CONTROL\n2 3 0 0 0 0 0 1 0 0 0 0 0 0 0 0\n";
  t += "* PILE CAP\n" + Fixed(2.4 * n, 1) + " " + Fixed(2.4 * n, 1) + " 1.2\n";
  t += "* LOAD CASES\n1 0 0 0 0\n0 0 0 1 0 100 100\n1.0E-04 1.0E-08 0.25 0.01\n";
  t += "VERTICAL AND LATERAL LOAD\n0 0 0 0 0 0 0\n1 1 1.0 0 1.0E-05 1.0E-05 0 0\n0\n";
  // Always 25 values, whatever n is.
  for (int i = 0; i < 25; ++i) t += i == 0 ? "1" : " 1";
  t += "\n1\n";
  t += Fixed(500.0 * piles, 1) + " " + Fixed(24.0 * piles, 1) +
       " 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n";
  t += "* LOAD COMBINATIONS\n0 0 0 0 0\n* DISTRIBUTED LOAD SETS\n0\n* PILE GROUPS\n";
  t += std::to_string(piles) + "\n";
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      // Centres the grid on the origin: for n = 5, (n - 1) / 2.0 is 2, so i = 0 gives -4.80 and i
      // = 4 gives 4.80; for n = 1 the single pile lies at 0.00, 0.00.
      const double y = 2.4 * (i - (n - 1) / 2.0);
      const double z = 2.4 * (j - (n - 1) / 2.0);
      t += "2 2 1 0 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " + Fixed(y, 2) + " " + Fixed(z, 2) +
           " 0.0 90.0 0.0\n";
    }
  }
  // If the example lacks the marker, find gives npos and substr throws std::out_of_range.
  return t + example.substr(example.find("* PILE PROPERTIES"));
}

void OpenInMemory(Channels& io) {
  for (int n : kMemoryChannels) io[n].OpenInMemory();
}

bool AtLoadCase1(const std::string& text,
                 const std::function<void(ModelStore&, Channels&)>& at_case1) {
  // A fixed name under the system's temporary directory; it is removed again before returning.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zanto_bench_models";
  std::filesystem::create_directories(dir);
  auto store = NewModelStore();
  auto io = std::make_unique<Channels>();
  for (int n : kNamesFileChannels) {
    io->path[static_cast<std::size_t>(n)] = (dir / ("channel" + std::to_string(n))).string();
  }
  // The curve data is discarded.
  io->path[ch::kCurveData] = "/dev/null";
  OpenInMemory(*io);
  (*io)[ch::kInput].OpenInMemory(text);
  bool reached = false;
  // If the input cannot be read, `reached` stays false and no analysis runs.
  if (ReadInputData(*store, *io) == RunStatus::Ok) {
    Case1Hooks hooks(at_case1);
    // The engine's own operations, with the driver's solver dispatch in
    // the benchmark's hands.
    EchoCalls calls = EngineEchoCalls();
    // Captures `hooks` by reference, which stays valid because EchoInput is called inside the same
    // block.
    calls.analysis = [&hooks](ModelStore& s, Channels& c, int flag) {
      return RunAnalysis(s, c, flag, hooks);
    };
    (void)EchoInput(*store, *io, calls);
    reached = hooks.reached;
  }
  for (Channel& c : io->unit) c.Close();
  std::filesystem::remove_all(dir);
  return reached;
}

}  // namespace zanto::bench
