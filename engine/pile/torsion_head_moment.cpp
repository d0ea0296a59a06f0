#include "engine/pile/torsion_head_moment.h"

#include "engine/pile/axial_curve_ref.h"
#include "engine/pile/pile_analysis.h"

namespace zanto {

double TorsionalHeadMoment(const ModelStore& store, int group, double rotation,
                           PileFailures& failures, Diagnostics& out) {
  const CurveRef c = TorqueRotationCurveOf(store, group);
  const int n = c.count;
  int k = 0;
  for (int j = 2; j <= n; ++j) {
    if (rotation <= c[j].a) {
      k = j;
      break;
    }
  }
  if (k != 0 && rotation >= c[1].a) {
    const double span = c[k].a - c[k - 1].a;
    if (span <= 0.0) return c[k].b;
    return c[k - 1].b + (rotation - c[k - 1].a) * (c[k].b - c[k - 1].b) / span;
  }
  if (failures.record) {
    const double torque = 0.0;
    const double end = n < 1 ? 0.0 : (k != 0 ? c[1].a : c[n].a);
    out.push_back({.condition = Condition::ApparentFailureTorsion,
                   .group = group,
                   .values = {rotation, end, torque}});
    failures.torsion += 1;
  }
  return 0.0;
}

double TorsionalStiffness(const ModelStore& store, int group, int mode) {
  const CurveRef c = TorqueRotationCurveOf(store, group);
  const int n = c.count;
  if (n < 2) return 0.0;
  if (mode == 0) {
    const double span = c[n].a - c[1].a;
    return span != 0.0 ? (c[n].b - c[1].b) / span : 0.0;
  }
  return SlopeAtOrigin(c);
}

}  // namespace zanto
