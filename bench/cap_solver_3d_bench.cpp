// One cap solution of a complete three-dimensional analysis: the bundled
// example (six battered and vertical pipe piles in soft clay over sand),
// and a 5 x 5 group of identical vertical piles in the same soils. The
// model is read by the input reader and echoed, and the driver prepares
// load case 1; then the three-dimensional cap solver runs it from rest, as
// often as the benchmark asks, with the report and result files in memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/cap/cap_solver.h"
#include "engine/model/input_echo.h"
#include "engine/model/input_reader.h"
#include "engine/model/model_store.h"
#include "engine/results/analysis_driver.h"
#include "engine/results/analysis_hooks.h"
#include "engine/run/channels.h"

namespace zanto {
namespace {

constexpr int kMemoryChannels[] = {ch::kRuntimeLog, ch::kResultsData,   ch::kReport,
                                   ch::kSummary,    ch::kPlot,          ch::kCaseStatus,
                                   ch::kCapTrace,   ch::kStiffnessData, ch::kCapSummary};

std::string ExampleText() {
  std::ifstream in(std::string(ZANTO_SOURCE_DIR) + "/examples/pile_group_3d.dat");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The example with its six piles replaced by 25 vertical ones, 2.4 m apart
// both ways, fixed heads, and load case 1 raised to a vertical 12500 kN
// with 600 kN along Y.
std::string Group5x5Text() {
  std::string text = ExampleText();
  const std::size_t from = text.find("* PILE GROUPS");
  const std::size_t to = text.find("* PILE PROPERTIES");
  std::string groups = text.substr(from, text.find('\n', from) - from + 1) + "25\n";
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      groups += "2 2 1 0 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " +
                std::to_string(2.4 * (i - 2)) + " " + std::to_string(2.4 * (j - 2)) +
                " 0.0 90.0 0.0\n";
    }
  }
  text.replace(from, to - from, groups);
  const std::string load = "4200.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0";
  text.replace(text.find(load), load.size(), "12500.0 600.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0");
  return text;
}

// Stands in for the engine's solver dispatch: at load case 1, with every
// file of the driver open and the case prepared, times the solver from a
// copy of the prepared store; then ends the run.
class TimingHooks : public AnalysisHooks {
 public:
  explicit TimingHooks(benchmark::State& state) : state_(state) {}

  RunStatus SolveCap(ModelStore& store, Channels& io, int kind, int saved_py_flag) override {
    const auto prepared = std::make_unique<ModelStore>(store);
    double iterations = 0.0;
    double analyses = 0.0;
    for (auto _ : state_) {
      state_.PauseTiming();
      store = *prepared;
      for (int n : kMemoryChannels) io[n].OpenInMemory();
      state_.ResumeTiming();
      if (AnalysisHooks::SolveCap(store, io, kind, saved_py_flag) != RunStatus::Ok) {
        state_.SkipWithError("the cap solution failed");
        break;
      }
      // Every iteration of every step writes one ITERATION line to the log.
      const std::string& log = io[ch::kRuntimeLog].Contents();
      int count = 0;
      for (std::size_t at = log.find("     ITERATION "); at != std::string::npos;
           at = log.find("     ITERATION ", at + 1)) {
        ++count;
      }
      const int groups = store.work.groups.count;
      iterations += count;
      // 13 single-pile analyses per group and iteration (the forces and 12
      // perturbed ones), and one per group in the final printing pass.
      analyses += 13.0 * groups * count + groups;
    }
    using benchmark::Counter;
    state_.counters["cap_iterations"] = Counter(iterations, Counter::kAvgIterations);
    state_.counters["per_cap_iteration"] = Counter(iterations, Counter::kIsRate | Counter::kInvert);
    state_.counters["per_single_pile"] = Counter(analyses, Counter::kIsRate | Counter::kInvert);
    return RunStatus::StoppedByUser;
  }

 private:
  benchmark::State& state_;
};

void RunCase1(benchmark::State& state, const std::string& text) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "zanto_bench_cap_solver_3d";
  std::filesystem::create_directories(dir);
  auto store = NewModelStore();
  auto io = std::make_unique<Channels>();
  for (int n : kNamesFileChannels) {
    io->path[static_cast<std::size_t>(n)] = (dir / ("channel" + std::to_string(n))).string();
  }
  io->path[ch::kCurveData] = "/dev/null";
  for (int n : kMemoryChannels) (*io)[n].OpenInMemory();
  (*io)[ch::kInput].OpenInMemory(text);
  if (ReadInputData(*store, *io) != RunStatus::Ok) {
    state.SkipWithError("the model could not be read");
    return;
  }
  TimingHooks hooks(state);
  EchoCalls calls;
  calls.analysis = [&hooks](ModelStore& s, Channels& c, int flag) {
    return RunAnalysis(s, c, flag, hooks);
  };
  if (EchoInput(*store, *io, calls) != RunStatus::StoppedByUser) {
    state.SkipWithError("the analysis did not reach load case 1");
  }
  for (Channel& c : io->unit) c.Close();
  std::filesystem::remove_all(dir);
}

void BM_BundledExampleCase1(benchmark::State& state) {
  RunCase1(state, ExampleText());
}
BENCHMARK(BM_BundledExampleCase1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Group5x5Case1(benchmark::State& state) {
  RunCase1(state, Group5x5Text());
}
BENCHMARK(BM_Group5x5Case1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace zanto
