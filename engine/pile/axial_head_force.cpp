#include "engine/pile/axial_head_force.h"

#include <algorithm>
#include <cmath>

#include "engine/model/axial_state.h"
#include "engine/pile/axial_curve_ref.h"
#include "engine/pile/axial_stations.h"
#include "engine/pile/pile_analysis.h"

namespace zanto {

namespace {

// The three-dimensional entry takes displacements this small as zero.
constexpr double kZeroDisplacement = 1.0e-14;

// The node entries the group's pile has, head to tip: all that the solution
// along it writes and the lateral solution and the tables read. Clearing
// only them keeps the cost of an analysis proportional to the pile.
std::size_t AxialNodesOf(const ModelStore& store, int group) {
  const int property = store.work.groups[group].property;
  if (property < 1 || property > limits::kPileProperties) return kAxialNodeEntries;
  const int nodes = store.properties[property].increments + 1;
  return static_cast<std::size_t>(std::clamp(nodes, 0, kAxialNodeEntries));
}

RunStatus HeadForce(ModelStore& store, AxialState& a, int group, double d, bool include_variation,
                    bool zero, PileFailures& failures, Diagnostics& out, double& force) {
  const std::size_t nodes = AxialNodesOf(store, group);
  std::fill_n(a.node_movement.items.begin(), nodes, 0.0);
  std::fill_n(a.node_load.items.begin(), nodes, 0.0);
  force = 0.0;
  if (zero) return RunStatus::Ok;

  const CurveRef c = LoadSettlementCurveOf(store, group);
  const int n = c.count;
  int k = 0;
  for (int j = 2; j <= n; ++j) {
    if (d <= c[j].a) {
      k = j;
      break;
    }
  }
  if (k == 0 || d < c[1].a) {
    const bool pull_out = k != 0;
    if (failures.record) {
      const double end = n < 1 ? 0.0 : (pull_out ? c[1].a : c[n].a);
      out.push_back({.condition = pull_out ? Condition::ApparentFailurePullOut
                                           : Condition::ApparentFailureBearing,
                     .group = group,
                     .values = {d, end, force}});
      (pull_out ? failures.pullout : failures.bearing) += 1;
    }
    return RunStatus::Ok;
  }
  const double span = c[k].a - c[k - 1].a;
  force = span > 0.0 ? c[k - 1].b + (d - c[k - 1].a) * (c[k].b - c[k - 1].b) / span : c[k].b;

  if (!include_variation || !c.generated) return RunStatus::Ok;
  const int property = store.work.groups[group].property;
  if (property < 1 || property > limits::kPileProperties ||
      store.work.ls_generated[property].count != limits::kGeneratedCurvePoints) {
    return RunStatus::Ok;
  }
  AxialWorkSet& w = a.work;
  if (auto s = BuildShaftCurves(store, out, group, property, CurveFamily::LoadSettlement, false, w);
      s != RunStatus::Ok) {
    force = 0.0;
    return s;
  }
  if (auto s = BuildTipCurve(store, out, d >= 0.0 ? kCompression : kPullOut,
                             CurveFamily::LoadSettlement, w);
      s != RunStatus::Ok) {
    force = 0.0;
    return s;
  }
  SolveAxialPile(store, a, group, property, d, out);
  force = a.node_load[1];
  const double factor = store.work.groups[group].axial_factor;
  for (int node = 1; node <= w.increments + 1; ++node) a.node_load[node] *= factor;
  return RunStatus::Ok;
}

}  // namespace

RunStatus AxialHeadForce(ModelStore& store, AxialState& axial, int group, double d,
                         bool include_variation, PileFailures& failures, Diagnostics& out,
                         double& force) {
  return HeadForce(store, axial, group, d, include_variation, std::fabs(d) <= kZeroDisplacement,
                   failures, out, force);
}

RunStatus AxialHeadForce2D(ModelStore& store, AxialState& axial, int group, double d,
                           bool include_variation, PileFailures& failures, Diagnostics& out,
                           double& force) {
  return HeadForce(store, axial, group, d, include_variation, d == 0.0, failures, out, force);
}

}  // namespace zanto
