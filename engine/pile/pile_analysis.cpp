#include "engine/pile/pile_analysis.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/model/model_store.h"
#include "engine/pile/lateral_solver.h"
#include "engine/soil/soil_moduli_adapter.h"

namespace zanto {

PileWork StorePileWork(ModelStore& store, RunPoll poll) {
  return {store.lateral, store.axial, SharedValuesOf(store), poll};
}

PyLoading CaseLoading(const ModelStore& store) {
  const AnalysisState& a = store.analysis;
  PyLoading loading;
  loading.cyclic = a.loading_kind == 0;
  loading.cycles = loading.cyclic ? std::max(1, static_cast<int>(a.cycles)) : 1;
  return loading;
}

void StartFindings(PileFindings& found) {
  Diagnostics kept = std::move(found.diagnostics);
  kept.clear();
  found = PileFindings{};
  found.diagnostics = std::move(kept);
}

RunStatus SolveLateralOf(ModelStore& store, PileWork& work, const PileCall& call,
                         LateralOptions& options, PileFindings& found) {
  SoilModuliAdapter soil(store, found.diagnostics, CaseLoading(store), work.shared);
  const LateralModel model{store.work, store.properties, store.mc_sets};
  options.poll = work.poll;
  options.node_results = call.columns;
  const RunStatus s =
      SolveLateralPile(model, options, soil, work.lateral, found.diagnostics, found.lateral);
  if (s != RunStatus::Ok) return s;
  found.no_closure = found.lateral.no_closure;
  if (!call.condensed || options.planar) return s;
  // The soil is asked again beside the solution: what its walks share and
  // what they meet stay those of the solution.
  const double threshold = work.shared.threshold;
  const double pi = work.shared.pi;
  const Array1<double, limits::kSoilLayers> r = work.shared.r;
  const auto said = static_cast<std::ptrdiff_t>(found.diagnostics.size());
  const RunStatus c = CondenseLateralHead(options, soil, work.lateral, found.head_tangent);
  work.shared.threshold = threshold;
  work.shared.pi = pi;
  work.shared.r = r;
  found.diagnostics.erase(found.diagnostics.begin() + said, found.diagnostics.end());
  return c;
}

PileNodeResults& KeepNodeResults(const LateralState& s, PileFindings& found) {
  found.nodes = std::make_unique<PileNodeResults>();
  PileNodeResults& r = *found.nodes;
  r.head_stress = s.stress[1];
  for (int k = 1; k <= s.nodes.nnodes; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    r.spring_y[i] = s.dir[1].spring[k];
    r.spring_z[i] = s.dir[2].spring[k];
  }
  return r;
}

}  // namespace zanto
