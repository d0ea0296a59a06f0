#include "engine/pile/pile_length_check.h"

#include "engine/soil/soil_profile.h"

namespace zanto {

RunStatus CheckPileLength(const ModelStore& store, const PileNodes& nodes, Diagnostics& out) {
  const int layers = store.work.soil.count;
  if (layers < 1 || nodes.nnodes < 1) return RunStatus::Ok;
  const double bottom = store.work.soil[layers].x_bottom;
  const double tip = nodes.x[nodes.nnodes];
  if (!BelowBottom(tip, bottom)) return RunStatus::Ok;
  out.push_back({.condition = Condition::PileBelowDeepestLayer,
                 .group = nodes.group,
                 .property = nodes.property,
                 .x = tip,
                 .values = {store.properties[nodes.property].length}});
  return store.header.analysis_type == 2 ? RunStatus::PileBelowDeepestLayer2D
                                         : RunStatus::PileBelowDeepestLayer3D;
}

}  // namespace zanto
