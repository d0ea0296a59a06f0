// The whole process of `zanto run --quiet --summary none` on a model of one
// pile (the 1 x 1 grid of tools/grid-model.py), beside `zanto --version`:
// what a user waits for on the smallest model, start-up and the model
// store included, and how much of it is the analysis. Timed by the CPU the
// child processes used (user and system), which other work on the machine
// disturbs less than the clock.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_models.h"

namespace zanto {
namespace {

double ChildrenCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + 1.0e-6 * static_cast<double>(t.tv_usec);
  };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// Runs `command` as often as the benchmark asks; the iteration time is the
// CPU of the child processes.
void RunProcess(benchmark::State& state, const std::string& command) {
  for (auto _ : state) {
    const double before = ChildrenCpuSeconds();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      return;
    }
    state.SetIterationTime(ChildrenCpuSeconds() - before);
  }
}

std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

void BM_VersionProcess(benchmark::State& state) {
  RunProcess(state, Quoted(ZANTO_CLI) + " --version >/dev/null");
}
BENCHMARK(BM_VersionProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OnePileRunProcess(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "zanto_bench_one_pile";
  std::filesystem::create_directories(dir);
  const std::filesystem::path model = dir / "one_pile.dat";
  std::ofstream(model) << bench::GridText(1);
  const char* const tangent = state.range(0) != 0 ? "condensed" : "differences";
  RunProcess(state, Quoted(ZANTO_CLI) + " run --quiet --summary none --tangent " + tangent + " " +
                        Quoted(model) + " --out " + Quoted(dir / "run") + " >/dev/null");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OnePileRunProcess)
    ->ArgName("condensed")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zanto
