#include "engine/pile/single_pile.h"

#include "engine/model/pile_nodes.h"
#include "engine/pile/axial_curve_ref.h"
#include "engine/pile/axial_head_force.h"
#include "engine/pile/lateral_solver.h"
#include "engine/pile/pile_length_check.h"
#include "engine/pile/single_pile_output.h"
#include "engine/pile/torsion_head_moment.h"

namespace zanto {

namespace {
constexpr int kPinned = 1;

// The analysis's distributed node loads of the group at the load factor, in
// the lateral state's load arrays.
void ScaleNodeLoads(const ModelStore& store, LateralState& lat, int g, int nnodes, double f) {
  const NodeLoadTable& loads = store.analysis.node_loads;
  for (int k = 1; k <= nnodes; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    lat.load_y[i] = f * loads[g][k][1];
    lat.load_z[i] = f * loads[g][k][2];
  }
}

LateralOptions Options(const ModelStore& store, const PileWork& work, int g, const Vec6& local,
                       double q, bool final_pass) {
  const GroupRow& row = store.work.groups[g];
  const AnalysisState& a = store.analysis;
  const int nnodes = work.lateral.nodes.nnodes;
  LateralOptions o;
  o.tolerance = a.pile_tolerance;
  o.max_iterations = a.max_pile_iterations;
  o.group = g;
  o.planar = false;
  // The head slope along the pile (x downwards) that the cap's rotation
  // imposes, with the right-handed rotations of TOFF and of the load's
  // moments: a turn theta_z carries x towards y, dy/dx = theta_z; a turn
  // theta_y carries x towards -z, dz/dx = -theta_y. The opposite signs make
  // the pile's moment work against the rotation it resists: an unsymmetric
  // tangent and a cap that turns against the applied moment.
  o.head[1] = {row.connect_y, local[1], local[5], row.spring_y};
  o.head[2] = {row.connect_z, local[2], -local[4], row.spring_z};
  o.axial_force = q;
  if (a.axial_variation >= 1 && row.ls_curve < 1) {
    o.axial_by_node =
        std::span<const double>(&work.axial.node_load[1], static_cast<std::size_t>(nnodes));
  }
  o.load_y = std::span<const double>(work.lateral.load_y.data(), static_cast<std::size_t>(nnodes));
  o.load_z = std::span<const double>(work.lateral.load_z.data(), static_cast<std::size_t>(nnodes));
  if (store.header.soil_movement == 1) o.movement = &store.soil_movement;
  o.alpha = row.alpha;
  o.beta = row.beta;
  o.nonlinear_ei = store.header.moment_curvature == 1;
  o.print_hinge = final_pass;
  o.bending_rf = a.bending_rf;
  o.shear_rf = a.shear_rf;
  return o;
}
// The head stiffness in global axes from the condensed lateral terms and
// the slopes of the axial and torsional curves, in the pile axes first: the
// forces on the cap are (-N, -Fy, -Fz, -T, Mz, -My) times the piles, the
// lateral head inputs (y, theta z) and (z, -theta y).
Mat6 CondensedTangent(const ModelStore& store, int g, const Mat6& trot, const Vec6& local,
                      const PileFindings& found) {
  const double n = store.work.groups[g].piles;
  Mat6 k{};
  At(k, 1, 1) = -n * SlopeAt(LoadSettlementCurveOf(store, g), local[0]);
  if (found.carries_torque) At(k, 4, 4) = -n * SlopeAt(TorqueRotationCurveOf(store, g), local[3]);
  constexpr int kComponent[4] = {2, 6, 3, 5};  // of the terms and inputs, 1-based
  constexpr double kOutput[4] = {-1.0, -1.0, -1.0, 1.0};
  constexpr double kInput[4] = {1.0, 1.0, 1.0, -1.0};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      At(k, kComponent[i], kComponent[j]) =
          n * kOutput[i] * kInput[j] *
          found.head_tangent.k[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
  }
  return Congruence(trot, k);
}
}  // namespace

RunStatus AnalysePile(ModelStore& store, PileWork work, const PileCall& call, PileFindings& found) {
  const int g = call.group;
  StartFindings(found);
  found.failures.record = call.record_failures;
  const GroupRow& row = store.work.groups[g];
  const Mat6 trot = BuildTROT(row.alpha, row.beta);
  const Vec6 local = Multiply(trot, call.head);
  found.local = local;

  double n_axial = 0.0;
  const bool variation = store.analysis.axial_variation >= 1;
  const double own = call.interaction_settlement == 0.0 ? local[0]
                                                        : local[0] - call.interaction_settlement;
  if (RunStatus s = AxialHeadForce(store, work.axial, g, own, variation, found.failures,
                                   found.diagnostics, n_axial);
      s != RunStatus::Ok)
    return s;
  const double q = row.axial_factor * n_axial;
  found.axial_force = n_axial;
  found.lateral_axial_force = q;

  double torque = TorsionalHeadMoment(store, g, local[3], found.failures, found.diagnostics);
  found.carries_torque = !(row.connect_y == kPinned || row.connect_z == kPinned);
  if (!found.carries_torque) torque = 0.0;
  found.torque = torque;

  PileNodes& nodes = work.lateral.nodes;
  SetUpPileNodes(store.work, store.properties, g, nodes);
  if (RunStatus s = CheckPileLength(store, nodes, found.diagnostics); s != RunStatus::Ok) return s;
  ScaleNodeLoads(store, work.lateral, g, nodes.nnodes, call.load_factor);

  LateralOptions options = Options(store, work, g, local, q, call.final_pass);
  if (RunStatus s = SolveLateralOf(store, work, call, options, found); s != RunStatus::Ok) return s;
  const LateralOutcome& outcome = found.lateral;

  // Forces of the pile on the cap in pile axes: the pile's reactions reversed.
  const double n = row.piles;
  Vec6& pile = found.pile;
  pile[0] = -n_axial * n;
  pile[1] = -outcome.net_force[1] * n;
  pile[2] = -outcome.net_force[2] * n;
  pile[3] = -torque * n;
  pile[4] = outcome.head_moment[2] * n;
  pile[5] = -outcome.head_moment[1] * n;
  found.forces = MultiplyTransposed(trot, pile);
  if (call.condensed) found.tangent = CondensedTangent(store, g, trot, local, found);

  if (call.columns) {
    FillPileColumns(store, work.lateral, work.axial, g, local,
                    KeepNodeResults(work.lateral, found).columns);
  }
  return RunStatus::Ok;
}

}  // namespace zanto
