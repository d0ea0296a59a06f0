#include "engine/cap/passive_springs.h"

#include <cmath>

#include "engine/cap/cap_transforms.h"
#include "engine/cap/central_differences.h"
#include "engine/cap/diagnostic_messages.h"
#include "engine/cap/passive_load.h"
#include "engine/report/list_directed.h"
#include "engine/soil/generate_soil_moduli.h"

namespace zanto {

namespace {
// Integration over the member: half weight at the two end nodes, and the
// lever arm of an end node at the centroid of its half increment.
constexpr double kEndWeight = 0.5;
constexpr double kHeadArm = 0.25;  // times h below the head
constexpr double kTipArm = 1.25;   // times h above the last node
// The trace numbers node k as k + 3.
constexpr int kTraceNodeOffset = 3;

int MemberRow(const ModelStore& store) {
  return store.work.groups.count + 1;
}

PyEvaluation MemberEvaluation(const ModelStore& store) {
  PyEvaluation eval;
  eval.mode = PyMode::Solution;
  eval.loading = CaseLoading(store);
  eval.diameter = store.cap.width;
  return eval;
}

// Running sums of the member's soil reactions.
struct MemberSums {
  double fy = 0.0, fz = 0.0;  // force
  double my = 0.0, mz = 0.0;  // moment about the head
};

void TraceSums(Channel& report, const MemberSums& s) {
  report.WriteLine(ListRecord({"FORCE", s.fy, s.fz}));
  report.WriteLine(ListRecord({"MOMENT", s.mz, -s.my}));
}
}  // namespace

RunStatus CapMemberForces(ModelStore& store, Channels& io, const Vec6& head, Vec6& forces) {
  forces.fill(0.0);
  const int g = MemberRow(store);
  const GroupRow& row = store.work.groups[g];
  const Mat6 trot = BuildTROT(row.alpha, row.beta);
  const Vec6 local = Multiply(trot, head);
  const double y = local[1], z = local[2], theta_y = local[4], theta_z = local[5];

  PileNodes& nodes = store.cap_state.passive.member;
  SetUpMemberNodes(store.work, g, 0, store.cap.thickness, store.cap.increments, nodes);
  nodes.has_movement = false;
  const int n = nodes.nnodes;
  const double h = nodes.h;
  // The member is rigid: its nodes follow the head's translation and turn.
  auto yk = [&](int k) { return y + (k - 1) * h * theta_z; };
  auto zk = [&](int k) { return z - (k - 1) * h * theta_y; };
  for (int k = 1; k <= n; ++k) nodes.y[k] = std::sqrt(yk(k) * yk(k) + zk(k) * zk(k));
  Diagnostics met;
  const RunStatus walked = GenerateSoilModuli(store, nodes, MemberEvaluation(store), met);
  WriteDiagnostics(io, store.units, met);
  if (walked != RunStatus::Ok) return walked;

  Channel& report = io[ch::kReport];
  report.WriteLine("");
  report.WriteLine(ListRecord({"REACTIONS CAP"}));
  MemberSums sums;
  for (int k = 1; k <= n; ++k) {
    const double es = nodes.es[k];
    const double py = es * yk(k);
    const double pz = es * zk(k);
    report.WriteLine(ListRecord({k + kTraceNodeOffset, es, h}));
    report.WriteLine(ListRecord({"DISP", yk(k), zk(k)}));
    report.WriteLine(ListRecord({"RES", py, pz}));
    TraceSums(report, sums);
    const bool end = k == 1 || k == n;
    const double w = end ? kEndWeight : 1.0;
    double s = (k - 1) * h;
    if (k == 1) s = kHeadArm * h;
    if (k == n && n > 1) s = (n - kTipArm) * h;
    sums.fy += w * h * py;
    sums.fz += w * h * pz;
    sums.my += s * w * h * pz;
    sums.mz += s * w * h * py;
  }
  TraceSums(report, sums);

  // The soil's reactions on the member, turned into its forces on the cap.
  Vec6 member{};
  member[1] = -sums.fy * row.piles;
  member[2] = -sums.fz * row.piles;
  member[4] = sums.my * row.piles;
  member[5] = -sums.mz * row.piles;
  forces = MultiplyTransposed(trot, member);
  return RunStatus::Ok;
}

RunStatus PassiveSprings(ModelStore& store, Channels& io, const Vec6& dv, Vec6& passive) {
  passive.fill(0.0);
  CapState& cap = store.cap_state;
  BuildGroupTransforms(store.work.groups[MemberRow(store)], cap);
  Vec6 f{};
  if (RunStatus s = CapMemberForces(store, io, Multiply(cap.toff, dv), f); s != RunStatus::Ok)
    return s;
  passive = MultiplyTransposed(cap.toff, f);
  return RunStatus::Ok;
}

RunStatus PassiveSpringsStiffness(ModelStore& store, Channels& io, const Vec6& dv, Mat6& k) {
  k.fill(0.0);
  CapState& cap = store.cap_state;
  BuildGroupTransforms(store.work.groups[MemberRow(store)], cap);
  Mat6 kg{};
  auto forces = [&](const Vec6& u, Vec6& f) { return CapMemberForces(store, io, u, f); };
  const Vec6 head = Multiply(cap.toff, dv);
  const StepRule rule = StepRule3D(store.analysis.pile_tolerance, store.header.units_system);
  if (RunStatus s = CentralDifferences3D(StepsAt(rule, head), head, forces, kg); s != RunStatus::Ok)
    return s;
  k = Congruence(cap.toff, kg);
  return RunStatus::Ok;
}

}  // namespace zanto
