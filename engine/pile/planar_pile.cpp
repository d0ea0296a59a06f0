#include "engine/pile/planar_pile.h"

#include <cmath>

#include "engine/model/pile_nodes.h"
#include "engine/pile/axial_head_force.h"
#include "engine/pile/lateral_solver.h"
#include "engine/pile/pile_analysis.h"
#include "engine/pile/pile_length_check.h"
#include "engine/pile/planar_pile_output.h"

namespace zanto {

namespace {
// M^T v and M v on the leading three components.
Vec6 TransposedTimes(const Mat6& m, const Vec6& v) {
  Vec6 r{};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      r[static_cast<std::size_t>(i - 1)] += At(m, j, i) * v[static_cast<std::size_t>(j - 1)];
  return r;
}

Vec6 Times(const Mat6& m, const Vec6& v) {
  Vec6 r{};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      r[static_cast<std::size_t>(i - 1)] += At(m, i, j) * v[static_cast<std::size_t>(j - 1)];
  return r;
}

LateralOptions Options(const ModelStore& store, PileWork& work, int g, const Vec6& local, double q,
                       double f, bool final_pass) {
  const GroupRow& row = store.work.groups[g];
  const AnalysisState& a = store.analysis;
  LateralState& lat = work.lateral;
  const int nnodes = lat.nodes.nnodes;
  // The case's distributed loads at the load factor f.
  for (int k = 1; k <= nnodes; ++k) {
    lat.load_y[static_cast<std::size_t>(k - 1)] = f * a.node_loads[g][k][1];
  }
  LateralOptions o;
  o.tolerance = a.pile_tolerance;
  o.max_iterations = a.max_pile_iterations;
  o.group = g;
  o.planar = true;
  // Head deflection along the pile's lateral axis and the head slope the
  // cap imposes: a rotation theta about Z turns the pile axis (X, downwards)
  // towards +Y, dy/dx = +theta. With the head moment taken back reversed
  // this keeps the cap tangent symmetric.
  o.head[1] = {row.connect_y, local[1], local[2], row.spring_y};
  o.head[2] = {row.connect_y, 0.0, 0.0, row.spring_y};
  o.axial_force = q;
  if (a.axial_variation >= 1 && row.ls_curve < 1) {
    o.axial_by_node =
        std::span<const double>(&work.axial.node_load[1], static_cast<std::size_t>(nnodes));
  }
  o.load_y = std::span<const double>(lat.load_y.data(), static_cast<std::size_t>(nnodes));
  if (store.header.soil_movement == 1) o.movement = &store.soil_movement;
  o.batter = row.alpha;
  o.nonlinear_ei = store.header.moment_curvature == 1;
  o.print_hinge = final_pass;
  o.bending_rf = a.bending_rf;
  o.shear_rf = a.shear_rf;
  return o;
}
}  // namespace

Mat6 PlanarTransform(double a, double d, double e) {
  Mat6 m{};
  const double c = std::cos(a), s = std::sin(a);
  At(m, 1, 1) = c;
  At(m, 2, 1) = s;
  At(m, 3, 1) = d * s - e * c;
  At(m, 1, 2) = -s;
  At(m, 2, 2) = c;
  At(m, 3, 2) = d * c + e * s;
  At(m, 3, 3) = 1.0;
  return m;
}

RunStatus AnalysePlanarPile(ModelStore& store, PileWork work, const PileCall& call,
                            PileFindings& found) {
  const int g = call.group;
  StartFindings(found);
  found.failures.record = call.record_failures;
  found.carries_torque = false;
  const GroupRow& row = store.work.groups[g];
  const Mat6 m = PlanarTransform(row.alpha, row.x, row.y);
  const Vec6 local = TransposedTimes(m, call.head);
  found.local = local;

  double n_axial = 0.0;
  const bool variation = store.analysis.axial_variation >= 1;
  const double own = call.interaction_settlement == 0.0 ? local[0]
                                                        : local[0] - call.interaction_settlement;
  if (RunStatus s = AxialHeadForce2D(store, work.axial, g, own, variation, found.failures,
                                     found.diagnostics, n_axial);
      s != RunStatus::Ok)
    return s;
  const double q = row.axial_factor * n_axial;
  found.axial_force = n_axial;
  found.lateral_axial_force = q;

  PileNodes& nodes = work.lateral.nodes;
  SetUpPileNodes(store.work, store.properties, g, nodes);
  if (RunStatus s = CheckPileLength(store, nodes, found.diagnostics); s != RunStatus::Ok) return s;

  LateralOptions options = Options(store, work, g, local, q, call.load_factor, call.final_pass);
  if (RunStatus s = SolveLateralOf(store, work, call, options, found); s != RunStatus::Ok) return s;
  const LateralOutcome& outcome = found.lateral;

  // Forces of one pile on the cap in pile axes: its reactions reversed.
  Vec6& pile = found.pile;
  pile[0] = -n_axial;
  pile[1] = -outcome.net_force[1];
  pile[2] = -outcome.head_moment[1];
  Vec6 group = pile;
  for (int i = 0; i < 3; ++i) group[static_cast<std::size_t>(i)] *= row.piles;
  found.forces = Times(m, group);

  if (call.columns) {
    FillPlanarPileColumns(store, work.lateral, work.axial, g, local,
                          KeepNodeResults(work.lateral, found).columns);
  }
  return RunStatus::Ok;
}

}  // namespace zanto
