#include "engine/model/equivalent_load.h"

namespace zanto {

LoadVector EquivalentLoadAtOrigin(const LoadCase& load_case, int analysis_type) {
  LoadVector f{};
  const bool two_d = analysis_type == 2;
  for (int i = 1; i <= load_case.concentrated.count; ++i) {
    const ConcentratedLoad& p = load_case.concentrated[i];
    f[0] += p.fx;
    f[1] += p.fy;
    f[5] += p.mz + p.fy * p.x - p.fx * p.y;
    if (two_d) continue;
    f[2] += p.fz;
    f[3] += p.mx + p.fz * p.y - p.fy * p.z;
    f[4] += p.my + p.fx * p.z - p.fz * p.x;
  }
  for (double& v : f) v *= load_case.scale_factor;
  return f;
}

}  // namespace zanto
