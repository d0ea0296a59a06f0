#include "engine/cap/combined_reduction.h"

#include <cmath>

#include "engine/soil/group_reduction.h"

namespace zanto {

RunStatus UpdateCombinedReductionFactors(ModelStore& store) {
  const int option = store.header.group_reduction;
  if (option < 1 || option > 3) return RunStatus::Ok;
  const CapState& cap = store.cap_state;
  if (option == 1) {
    if (auto s = ComputeGroupReductionFactors(store, 1, cap.dv[1] < 0.0 ? -1.0 : 1.0);
        s != RunStatus::Ok)
      return s;
    if (auto s = ComputeGroupReductionFactors(store, 2, cap.dv[2] < 0.0 ? -1.0 : 1.0);
        s != RunStatus::Ok)
      return s;
  }
  double cy = std::fabs(cap.dv[1]);
  double cz = std::fabs(cap.dv[2]);
  if (option == 3) {
    cy = std::fabs(store.header.group_reduction_values[0]);
    cz = std::fabs(store.header.group_reduction_values[1]);
    if (cy == 0.0 && cz == 0.0) cy = cz = 1.0;
  } else if (cy == 0.0 && cz == 0.0) {
    cy = std::fabs(cap.fv[1]);
    cz = std::fabs(cap.fv[2]);
    if (cy == 0.0 && cz == 0.0) {
      cy = 1.0;
      cz = 0.0;
    }
  }
  const double norm = std::sqrt(cy * cy + cz * cz);
  cy /= norm;
  cz /= norm;
  for (int g = 1; g <= store.work.groups.count; ++g) {
    const GroupRow& row = store.work.groups[g];
    store.soil.pm[g] = std::hypot(cy * row.p_factor_y, cz * row.p_factor_z);
    store.soil.ym[g] = std::hypot(cy * row.y_factor_y, cz * row.y_factor_z);
  }
  return RunStatus::Ok;
}

}  // namespace zanto
