// The three-dimensional cap solution of load case 1 of a complete analysis:
// the bundled example (six battered and vertical pipe piles in soft clay
// over sand), and square grids of 5 x 5 and 10 x 10 vertical piles of the
// same pile in the same soils under one vertical and lateral load (the
// model of tools/grid-model.py). The model is read and echoed and the
// driver prepares load case 1; then the solver runs it from rest, as often
// as the benchmark asks, with the report and result files in memory, on
// one thread and on two, with the tangent of central differences (the
// default) and with the condensed tangent.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_models.h"
#include "engine/analysis/analysis_hooks.h"

namespace zanto {
namespace {

void RunCase1(benchmark::State& state, const std::string& text) {
  const int threads = static_cast<int>(state.range(0));
  const bool condensed = state.range(1) != 0;
  const bool reached = bench::AtLoadCase1(text, [&](ModelStore& store, Channels& io) {
    store.constants.threads = threads;
    store.constants.condensed_tangent = condensed;
    const auto prepared = std::make_unique<ModelStore>(store);
    AnalysisHooks solver;
    double iterations = 0.0;
    double analyses = 0.0;
    for (auto _ : state) {
      state.PauseTiming();
      store = *prepared;
      bench::OpenInMemory(io);
      state.ResumeTiming();
      if (solver.SolveCap(store, io, 0, 0) != RunStatus::Ok) {
        state.SkipWithError("the cap solution failed");
        return;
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
      // Per group and iteration the forces and 12 perturbed analyses, or
      // the forces and the one the condensed tangent is formed at; one per
      // group in the final printing pass.
      analyses += (condensed ? 2.0 : 13.0) * groups * count + groups;
    }
    using benchmark::Counter;
    state.counters["cap_iterations"] = Counter(iterations, Counter::kAvgIterations);
    state.counters["per_cap_iteration"] = Counter(iterations, Counter::kIsRate | Counter::kInvert);
    state.counters["per_single_pile"] = Counter(analyses, Counter::kIsRate | Counter::kInvert);
  });
  if (!reached) state.SkipWithError("the analysis did not reach load case 1");
}

// Each cap solution on one thread and on two, with either tangent, timed by
// the clock: the CPU column would count only the benchmark's own thread.
void OnOneAndTwoThreads(benchmark::internal::Benchmark* b) {
  b->ArgNames({"threads", "condensed"})
      ->ArgsProduct({{1, 2}, {0, 1}})
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

void BM_BundledExampleCase1(benchmark::State& state) {
  RunCase1(state, bench::ExampleText());
}
BENCHMARK(BM_BundledExampleCase1)
    ->Apply(OnOneAndTwoThreads)
    ->Iterations(5);

void BM_Grid5x5Case1(benchmark::State& state) {
  RunCase1(state, bench::GridText(5));
}
BENCHMARK(BM_Grid5x5Case1)
    ->Apply(OnOneAndTwoThreads)
    ->Iterations(3);

void BM_Grid10x10Case1(benchmark::State& state) {
  RunCase1(state, bench::GridText(10));
}
BENCHMARK(BM_Grid10x10Case1)
    ->Apply(OnOneAndTwoThreads)
    ->Iterations(3);

}  // namespace
}  // namespace zanto
