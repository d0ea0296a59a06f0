// One single-pile analysis of the bundled example's pile in its own soils
// (soft clay over sand), as the cap solver runs it for load case 1: the
// axial and torsional responses and the lateral solution of both
// directions on the p-y curves prepared for the case. Reported per node
// and lateral iteration, beside the floor: the same iterations of the same
// arithmetic (the band of both directions, the resultant deflections, the
// p-y curves at them) with every constant precomputed and nothing else.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/bench_models.h"
#include "engine/io/progress.h"
#include "engine/pile/lateral_recursion.h"
#include "engine/pile/pile_analysis.h"
#include "engine/pile/single_pile.h"
#include "engine/soil/prepared_py_curves.h"

namespace zanto {
namespace {

// The vertical pile of the example at Y 0, Z -1.2, its head moved 4 mm down,
// 12 mm along Y and 3 mm along Z.
constexpr int kGroup = 3;
constexpr Vec6 kHead = {0.004, 0.012, 0.003, 0.0, 0.0, 0.0};

using Clock = std::chrono::steady_clock;

// The same lateral iterations as the pile just solved in `s`: its
// rigidities, axial forces and loads stay as they are; the moduli start
// from the initial ones and follow the prepared curves.
void FloorIterations(LateralState& s, const LateralOptions& o, const PreparedPyCurves& curves,
                     int iterations, double pm, double ym) {
  PileNodes& n = s.nodes;
  const int t = n.nnodes;
  // Every node's curve, directly.
  const PyStep* node_step[limits::kNodes + 1] = {};
  for (const PyStep& step : curves.steps)
    if (step.kind == PyStepKind::Curve) node_step[step.node] = &step;
  for (int k = 1; k <= t; ++k) {
    n.es[k] = curves.initial[static_cast<std::size_t>(k - 1)];
    s.dir[1].y[k] = s.dir[2].y[k] = 0.0;
  }
  LateralDirection& one = s.dir[1];
  LateralDirection& two = s.dir[2];
  const BeamColumnBand b1{t, n.h, &one.r, &s.q, &n.es, &one.load};
  const BeamColumnBand b2{t, n.h, &two.r, &s.q, &n.es, &two.load};
  for (int it = 1; it <= iterations; ++it) {
    for (int k = 1; k <= t; ++k) {
      one.load[k] = one.w[k] + n.es[k] * one.move[k];
      two.load[k] = two.w[k] + n.es[k] * two.move[k];
    }
    SolveBeamColumns({b1, o.head[1], one.alpha, one.beta, one.gamma, one.y},
                     {b2, o.head[2], two.alpha, two.beta, two.gamma, two.y});
    benchmark::DoNotOptimize(DeflectionsConverged(s, 2, o.tolerance));
    for (int k = 1; k <= t; ++k) {
      const double y = std::hypot(one.y[k], two.y[k]);
      const PyStep* step = node_step[k];
      if (step == nullptr) {
        n.es[k] = 0.0;
        continue;
      }
      if (y < step->threshold) {
        n.es[k] = step->ei;
        n.p[k] = -step->ei * y;
      } else {
        const double p = step->evaluate(step->shape, y);
        n.es[k] = p * pm / y / ym;
        n.p[k] = -(p * pm);
      }
    }
    // The live nodes only, as the solver copies them.
    one.y_old.CopyFrom(one.y, t);
    two.y_old.CopyFrom(two.y, t);
  }
}

LateralOptions FloorOptions(const ModelStore& store) {
  LateralOptions o;
  const GroupRow& row = store.work.groups[kGroup];
  o.tolerance = store.analysis.pile_tolerance;
  o.head[1] = {row.connect_y, kHead[1], kHead[5], row.spring_y};
  o.head[2] = {row.connect_z, kHead[2], -kHead[4], row.spring_z};
  return o;
}

void BM_BundledPileNodeIteration(benchmark::State& state) {
  const bool reached =
      bench::AtLoadCase1(bench::ExampleText(), [&](ModelStore& store, Channels& io) {
        ResetPreparedPyCurves(store);
        const auto area = NewPileWorkArea();
        area->threshold = store.soil.threshold;
        area->pi = store.constants.pi;
        PileCall call;
        call.group = kGroup;
        call.head = kHead;
        PileFindings found;
        const LateralOptions floor_options = FloorOptions(store);
        double node_iterations = 0.0;
        double real_ns = 0.0;
        double floor_ns = 0.0;
        for (auto _ : state) {
          const auto t0 = Clock::now();
          if (AnalysePile(store, area->View(PollOf(io)), call, found) != RunStatus::Ok ||
              !found.lateral.converged) {
            state.SkipWithError("the pile analysis failed");
            return;
          }
          const auto t1 = Clock::now();
          const PreparedPyCurves& curves = *PreparedPyCurvesOf(store, kGroup);
          FloorIterations(area->lateral, floor_options, curves, found.lateral.iterations,
                          store.soil.pm[kGroup], store.soil.ym[kGroup]);
          const auto t2 = Clock::now();
          node_iterations +=
              static_cast<double>(area->lateral.nodes.nnodes) * found.lateral.iterations;
          real_ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
          floor_ns += std::chrono::duration<double, std::nano>(t2 - t1).count();
        }
        state.counters["iterations"] = found.lateral.iterations;
        state.counters["real_ns_per_node_iteration"] = real_ns / node_iterations;
        state.counters["floor_ns_per_node_iteration"] = floor_ns / node_iterations;
        state.counters["real_over_floor"] = real_ns / floor_ns;
      });
  if (!reached) state.SkipWithError("the analysis did not reach load case 1");
}
BENCHMARK(BM_BundledPileNodeIteration)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zanto
