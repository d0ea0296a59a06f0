#include "engine/soil/soil_moduli_adapter.h"

#include "engine/model/model_store.h"
#include "engine/run/channels.h"

namespace zanto {

SoilModuliAdapter::SoilModuliAdapter(ModelStore& store, Channels& io, PyLoading loading)
    : store_(store), out_(SoilWarningsTo(io)) {
  eval_.mode = PyMode::Solution;
  eval_.loading = loading;
}

RunStatus SoilModuliAdapter::InitialModuli(PileNodes& nodes) {
  const int units = store_.header.units_system;
  for (int k = 1; k <= nodes.nnodes; ++k) {
    const double x = nodes.x[k];
    const double depth = DepthBelowGround(nodes, x);
    const double es =
        depth > 0.0 ? InitialSubgradeModulusAt(store_.soil.profiles, x, units) * depth : 0.0;
    nodes.es[k] = es;
    nodes.p[k] = 0.0;
    nodes.move_load[k] = MovementAt(nodes, k) * es;
  }
  return RunStatus::Ok;
}

RunStatus SoilModuliAdapter::Update(PileNodes& nodes) {
  return GenerateSoilModuli(store_, nodes, eval_, out_);
}

}  // namespace zanto
