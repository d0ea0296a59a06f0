#include "engine/soil/soil_moduli_adapter.h"

#include "engine/model/model_store.h"

namespace zanto {

SoilModuliAdapter::SoilModuliAdapter(ModelStore& store, Diagnostics& out, PyLoading loading)
    : SoilModuliAdapter(store, out, loading, SharedValuesOf(store)) {}

SoilModuliAdapter::SoilModuliAdapter(ModelStore& store, Diagnostics& out, PyLoading loading,
                                     PySharedValues shared)
    : store_(store), out_(out), shared_(shared) {
  eval_.mode = PyMode::Solution;
  eval_.loading = loading;
}

const PreparedPyCurves* SoilModuliAdapter::Prepared(PileNodes& nodes) {
  PreparedPyCurves* curves = PreparedPyCurvesOf(store_, nodes.group);
  if (curves == nullptr) return nullptr;
  const PyLoading& l = eval_.loading;
  if (curves->state == PreparedPyCurves::State::None || curves->group != nodes.group ||
      curves->loading.cyclic != l.cyclic || curves->loading.cycles != l.cycles) {
    PreparePyCurves(store_, nodes, l, *curves);
  }
  return curves->state == PreparedPyCurves::State::Prepared ? curves : nullptr;
}

RunStatus SoilModuliAdapter::InitialModuli(PileNodes& nodes) {
  const PreparedPyCurves* curves = Prepared(nodes);
  const int units = store_.header.units_system;
  for (int k = 1; k <= nodes.nnodes; ++k) {
    double es;
    if (curves != nullptr) {
      es = curves->initial[static_cast<std::size_t>(k - 1)];
    } else {
      const double x = nodes.x[k];
      const double depth = DepthBelowGround(nodes, x);
      es = depth > 0.0 ? InitialSubgradeModulusAt(store_.soil.profiles, x, units) * depth : 0.0;
    }
    nodes.es[k] = es;
    nodes.p[k] = 0.0;
    nodes.move_load[k] = MovementAt(nodes, k) * es;
  }
  return RunStatus::Ok;
}

RunStatus SoilModuliAdapter::Update(PileNodes& nodes) {
  if (const PreparedPyCurves* curves = Prepared(nodes)) {
    EvaluatePreparedPyCurves(store_, *curves, nodes, shared_.threshold,
                             store_.soil.xeq[nodes.group]);
    return RunStatus::Ok;
  }
  return GenerateSoilModuli(store_, nodes, eval_, out_, shared_);
}

}  // namespace zanto
