// One nonlinear single-pile solution: 100 increments in three soil layers
// with hyperbolic p-y curves, both lateral directions, fixed head.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

#include "engine/model/model_store.h"
#include "engine/pile/lateral_solver.h"
#include "engine/pile/pile_nodes.h"
#include "engine/run/channel.h"

namespace zanto {
namespace {

// Hyperbolic p-y curves, p = pu y / (y50 + y), per layer: pu grows with
// depth z below ground (force / length), y50 in length units.
struct BenchLayer {
  double bottom;    // depth of the layer bottom
  double pu0, dpu;  // pu = pu0 + dpu z
  double y50;
};
constexpr std::array<BenchLayer, 3> kLayers = {{
    {5.0, 10.0, 6.0, 0.020},      // soft clay
    {12.0, 60.0, 12.0, 0.010},    // stiff clay
    {1.0e9, 200.0, 20.0, 0.005},  // dense sand
}};

class LayeredHyperbolicSoil : public SoilModuliSource {
 public:
  RunStatus InitialModuli(PileNodes& n) override { return Update(n); }
  RunStatus Update(PileNodes& n) override {
    for (int k = 1; k <= n.nnodes; ++k) {
      const double z = DepthBelowGround(n, n.x[k]);
      if (z < 1.0e-6) {
        n.es[k] = 0.0;
        continue;
      }
      const BenchLayer* l = &kLayers.back();
      for (const BenchLayer& c : kLayers) {
        if (z <= c.bottom) {
          l = &c;
          break;
        }
      }
      const double pu = l->pu0 + l->dpu * z;
      n.es[k] = pu / (l->y50 + std::fabs(n.y[k]));
    }
    return RunStatus::Ok;
  }
};

void BM_NonlinearPileSolution(benchmark::State& state) {
  auto store = NewModelStore();
  ModelStore& s = *store;
  constexpr double kLength = 25.0;
  constexpr double kEi = 2.0e5;  // force length^2
  s.properties.count = 1;
  s.properties[1].increments = 100;
  s.properties[1].length = kLength;
  s.properties[1].sections.count = 1;
  SectionProperties& sec = s.work.sections[1][1];
  sec.to = kLength;
  sec.e = 1.0;
  sec.type = 1;
  for (SectionEnd* e : {&sec.top, &sec.bottom}) {
    *e = SectionEnd{0.6, 0.28, kEi, kEi, 0.0, 800.0, 400.0, kEi, kEi};
  }
  s.work.groups.count = 1;
  s.work.groups[1].property = 1;
  s.work.groups[1].ground = 1.0;
  SetUpPileNodes(s.work, s.properties, 1, s.lateral.nodes);

  LateralOptions o;
  o.tolerance = 1.0e-6;
  o.max_iterations = 200;
  o.group = 1;
  o.head[1] = {kHeadFixed, 0.03, 0.0, 0.0};
  o.head[2] = {kHeadFixed, 0.02, 0.0, 0.0};
  o.axial_force = 500.0;
  Channel report;
  Channel log;
  report.OpenInMemory();
  log.OpenInMemory();
  LayeredHyperbolicSoil soil;
  const LateralModel model{s.work, s.properties, s.mc_sets};

  double node_iterations = 0.0;
  int iterations = 0;
  for (auto _ : state) {
    LateralOutcome out;
    const RunStatus st = SolveLateralPile(model, o, soil, s.lateral, {report, log}, out);
    if (st != RunStatus::Ok || !out.converged) {
      state.SkipWithError("the lateral solution did not converge");
      break;
    }
    iterations = out.iterations;
    node_iterations += static_cast<double>(s.lateral.nodes.nnodes) * out.iterations;
    benchmark::DoNotOptimize(out.net_force[1]);
  }
  state.counters["solutions_per_call"] = iterations;
  // Seconds per node and solution (both directions).
  state.counters["per_node_iteration"] = benchmark::Counter(
      node_iterations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NonlinearPileSolution)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zanto
