#include "engine/soil/reduction_factors_at.h"

namespace zanto {

ReductionFactors ReductionFactorsAt(const WorkingTables& work,
                                    const FixedTable<ReductionFactorSet, limits::kRfSets>& sets,
                                    int g, double x) {
  ReductionFactors out;
  const int set = work.groups[g].rf_set;
  if (set < 1 || set > sets.count) return out;
  out.count = set;
  const auto& points = sets[set].points;
  const int n = points.count;
  if (n < 1 || x < points[1].depth || x > points[n].depth) return out;
  if (x == points[1].depth) {
    out.pf = points[1].p_factor;
    out.yf = points[1].y_factor;
    return out;
  }
  if (x == points[n].depth) {
    out.pf = points[n].p_factor;
    out.yf = points[n].y_factor;
    return out;
  }
  for (int i = 2; i <= n; ++i) {
    if (x > points[i].depth) continue;
    const ReductionFactorPoint& a = points[i - 1];
    const ReductionFactorPoint& b = points[i];
    const double span = b.depth - a.depth;
    const double t = span > 0.0 ? (x - a.depth) / span : 0.0;
    out.pf = a.p_factor + (b.p_factor - a.p_factor) * t;
    out.yf = a.y_factor + (b.y_factor - a.y_factor) * t;
    break;
  }
  return out;
}

}  // namespace zanto
