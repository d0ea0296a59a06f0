#include "engine/cap/cap_solver_3d.h"

#include <cmath>
#include <string>

#include "engine/cap/axial_interaction.h"
#include "engine/cap/cap_convergence.h"
#include "engine/cap/cap_estimation.h"
#include "engine/cap/cap_messages.h"
#include "engine/cap/cap_transforms.h"
#include "engine/cap/central_differences.h"
#include "engine/cap/combined_reduction.h"
#include "engine/cap/gauss_jordan.h"
#include "engine/cap/passive_resistance.h"
#include "engine/cap/pile_group_threads.h"
#include "engine/io/progress.h"

namespace zanto {

namespace {
// Single-precision literals of the solver, widened.
constexpr double kHalving = 0.5;                             // DTCUR after a failed step
constexpr double kEndMarker = static_cast<double>(1.1f);     // ends the step loop
constexpr double kFloor = static_cast<double>(1.0e-12f);     // a norm this small has converged
constexpr double kLateFloor = static_cast<double>(1.0e-8f);  // from iteration 41 on
constexpr int kLateIteration = 40;
constexpr double kFullLoad = 1.0;
constexpr int kLinesPerPileWarning = 3;

constexpr std::string_view kNoCapConvergence = "    3 NO CONVERGENCE ON PILE CAP";
constexpr std::string_view kNoPileConvergence = "    6 NO CONVERGENCE ON PILES   ";
constexpr std::string_view kSingular = "    7 SINGULAR STIFFNESS MATRIX ";

void Zero(Vec6& v) {
  v.fill(0.0);
}

bool Finite(const Vec6& v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[static_cast<std::size_t>(i)])) return false;
  return true;
}

bool Finite(const Mat6& m, int n) {
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j)
      if (!std::isfinite(At(m, i, j))) return false;
  }
  return true;
}

RunStatus EvaluateWithWarnings(ModelStore& store, Channels& io, const CapSolverHooks& hooks,
                               const CapDimension& dim) {
  CapState& cap = store.cap_state;
  cap.warnings_file_open = 1;
  (void)io[ch::kWarnings].OpenForWriting(io.path[ch::kWarnings]);
  const RunStatus s = dim.forces(store, io, hooks, cap.rv);
  io[ch::kWarnings].Close();
  cap.warnings_file_open = 0;
  return s;
}

// DDV = SS^-1 DFV on the leading n components.
void SolveCorrection(CapState& cap, int n) {
  for (int i = 1; i <= n; ++i) {
    double sum = 0.0;
    for (int j = 1; j <= n; ++j) sum += At(cap.ss, i, j) * cap.dfv[static_cast<std::size_t>(j - 1)];
    cap.ddv[static_cast<std::size_t>(i - 1)] = sum;
  }
}

// One Newton iteration; sets `failed` when the iteration fails at once
// (a pile did not converge, or the stiffness is singular).
RunStatus Iterate(ModelStore& store, Channels& io, const CapControls& c,
                  const CapSolverHooks& hooks, const CapDimension& dim, CapConvergence& conv,
                  bool& failed) {
  CapState& cap = store.cap_state;
  const int n = dim.n;
  failed = false;
  conv = {};
  if (dim.update_reductions) {
    if (RunStatus s = UpdateCombinedReductionFactors(store); s != RunStatus::Ok) return s;
  }
  if (RunStatus s = EvaluateWithWarnings(store, io, hooks, dim); s != RunStatus::Ok) return s;
  cap.first_evaluation = 0;
  // Forces that overflowed are a pile solution that broke down, as one
  // that did not converge: the step is retried smaller, and no such value
  // ever reaches a table.
  if (!Finite(cap.rv, n)) cap.case_condition = 1;
  if (cap.case_condition == 1) {
    cap.iteration = c.max_iterations + 1;
    failed = true;
    return RunStatus::Ok;
  }
  for (int i = 0; i < n; ++i)
    cap.fv[static_cast<std::size_t>(i)] = cap.tcur * cap.ftot[static_cast<std::size_t>(i)];
  // A failing pile analysis is as fatal here as in the force evaluation, so
  // its status ends the case at once.
  if (RunStatus s = dim.stiffness(store, io, hooks, cap.ss); s != RunStatus::Ok) return s;
  if (dim.passive != nullptr) {
    if (RunStatus s = dim.passive(store, io, cap.rv, cap.ss); s != RunStatus::Ok) return s;
  }
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    cap.dfv[k] = -cap.fv[k] - cap.rv[k];
  }
  Channel& trace = io[ch::kCapTrace];
  const int w = dim.trace_width;
  const int d = dim.trace_digits;
  // A tangent or a correction beyond the range of the reals is as good as
  // singular: the displacement it gives is not a solution.
  const bool finite = Finite(cap.ss, n) && Finite(cap.rv, n);
  if (finite) TraceStiffness(trace, cap, n, w, d);
  cap.sscopy = cap.ss;
  bool singular = !finite || !dim.invert(cap.ss);
  if (!singular) {
    SolveCorrection(cap, n);
    singular = !Finite(cap.ddv, n);
  }
  if (singular) {
    WarnSingularMatrix(io);
    cap.case_condition = 2;
    cap.iteration = c.max_iterations + 1;
    failed = true;
    return RunStatus::Ok;
  }
  TraceVector(trace, "DDV  ", cap.ddv, n, w, d);
  TraceVector(trace, "DFV  ", cap.dfv, n, w, d);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    cap.dv[k] += cap.ddv[k];
    cap.udv[k] += cap.ddv[k];
  }
  TraceVector(trace, "UDV  ", cap.udv, n, w, d);
  TraceVector(trace, "DV   ", cap.dv, n, w, d);
  TraceVector(trace, "FV   ", cap.fv, n, w, d);
  TraceVector(trace, "RV   ", cap.rv, n, w, d);
  ComputeCapNorms(cap, dim.translations, n);
  LogIteration(io[ch::kRuntimeLog], cap, c.use_alternate_tolerance == 1);
  if (cap.iteration == 1) return RunStatus::Ok;  // no test in the first iteration of a step
  CapConvergenceRule rule;
  rule.relative = c.cap_tolerance;
  rule.alternate = c.use_alternate_tolerance == 1;
  rule.max_dsp = c.deflection_tolerance;
  rule.max_rot = c.rotation_tolerance;
  rule.floor = dim.floor;
  rule.late_iteration = dim.late_iteration;
  rule.late_floor = dim.late_floor;
  if (dim.balance_test) {
    rule.balance = c.cap_tolerance;
    rule.arm = dim.arm;
  }
  conv = CapConverged(cap, rule, dim.translations, n);
  return RunStatus::Ok;
}

// After an iteration from the second on, or a failed one: accept the step,
// go on iterating, or halve the increment.
void StepControl(Channels& io, const CapControls& c, CapState& cap, const CapConvergence& conv,
                 bool tested) {
  if (tested && conv.translations && conv.rotations) {
    cap.step_outcome = 1;
    cap.dvstart = cap.dv;
    const double old = cap.tcur;
    cap.last_converged = old;
    cap.tcur = old + cap.dtcur;
    if (cap.tcur > kFullLoad && old < kFullLoad) cap.tcur = kFullLoad;
    return;
  }
  if (cap.iteration <= c.max_iterations) return;
  cap.step_outcome = -1;
  cap.dtcur *= kHalving;
  cap.dv = cap.dvstart;
  if (cap.dtcur < c.min_increment_factor) {
    if (cap.case_condition != 2) WarnNoConvergence(io, c.max_iterations);
    cap.tcur = kEndMarker;
  } else {
    cap.tcur -= cap.dtcur;
    cap.step -= 1;
  }
}

void WriteResults(ModelStore& store, Channels& io, const CapSolverHooks& hooks,
                  const CapDimension& dim) {
  CapState& cap = store.cap_state;
  for (int i = 0; i < dim.n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    cap.fv[k] = cap.last_converged * cap.ftot[k];
  }
  cap.case_load_factor = cap.last_converged;
  if (hooks.cap_tables != nullptr) hooks.cap_tables(store, io);
  LogGlobalIterations(io[ch::kRuntimeLog], cap.iteration);
  if (hooks.cap_envelope != nullptr) hooks.cap_envelope(store);
  WriteCompletion(io, cap.last_converged);
}

bool Invert6(Mat6& ss) {
  return GaussJordanInvert(ss.data(), 6, 6);
}
}  // namespace

RunStatus EvaluateGroupForces(ModelStore& store, Channels& io, const CapSolverHooks& hooks,
                              Vec6& rv) {
  CapState& cap = store.cap_state;
  // Coupled forces that do not close fail the iteration as a pile that
  // does not: the step is retried smaller.
  if (!CoupleAxialForces(store, cap.dv) && cap.evaluation_mode == 0) cap.case_condition = 1;
  if (hooks.threads != nullptr && hooks.threads->Serves(cap.evaluation_mode))
    return hooks.threads->Forces3D(store, io, rv);
  Zero(rv);
  const int groups = store.work.groups.count;
  for (int g = 1; g <= groups; ++g) {
    // One iteration analyses every pile many times over: a large group is
    // stopped between its piles, not only between iterations.
    if (RunStatus s = PollRun(io); s != RunStatus::Ok) return s;
    BuildGroupTransforms(store.work.groups[g], cap);
    const Vec6 head = Multiply(cap.toff, cap.dv);
    Vec6 f{};
    if (RunStatus s = hooks.group_forces(store, io, g, head, f); s != RunStatus::Ok) return s;
    const Vec6 at_origin = MultiplyTransposed(cap.toff, f);
    for (int i = 0; i < 6; ++i)
      rv[static_cast<std::size_t>(i)] += at_origin[static_cast<std::size_t>(i)];
  }
  return RunStatus::Ok;
}

RunStatus GroupTangentStiffness(ModelStore& store, Channels& io, GroupForcesFn forces, int group,
                                const Vec6& head, Mat6& kg) {
  auto at = [&](const Vec6& u, Vec6& f) { return forces(store, io, group, u, f); };
  const StepRule rule = StepRule3D(store.analysis.pile_tolerance, store.header.units_system);
  return CentralDifferences3D(StepsAt(rule, head), head, at, kg);
}

namespace {
RunStatus GroupStiffness(ModelStore& store, Channels& io, const CapSolverHooks& hooks, Mat6& ss) {
  CapState& cap = store.cap_state;
  if (hooks.threads != nullptr && cap.evaluation_mode == 0)
    return hooks.threads->Stiffness3D(store, io, ss);
  ss.fill(0.0);
  const int groups = store.work.groups.count;
  for (int g = 1; g <= groups; ++g) {
    if (RunStatus s = PollRun(io); s != RunStatus::Ok) return s;
    BuildGroupTransforms(store.work.groups[g], cap);
    const Vec6 head = Multiply(cap.toff, cap.dv);
    Mat6 kg{};
    const RunStatus s = store.constants.condensed_tangent && hooks.group_tangent != nullptr
                            ? hooks.group_tangent(store, io, g, head, kg)
                            : GroupTangentStiffness(store, io, hooks.group_forces, g, head, kg);
    if (s != RunStatus::Ok) return s;
    const Mat6 k0 = Congruence(cap.toff, kg);
    for (std::size_t i = 0; i < ss.size(); ++i) ss[i] += k0[i];
  }
  return RunStatus::Ok;
}
}  // namespace

RunStatus EvaluateGroupStiffness(ModelStore& store, Channels& io, const CapSolverHooks& hooks,
                                 Mat6& ss) {
  // Each group's tangent holds the others' settlement fixed; the coupling
  // between their axial forces is added to the sum.
  (void)CoupleAxialForces(store, store.cap_state.dv);  // as the forces just evaluated
  if (RunStatus s = GroupStiffness(store, io, hooks, ss); s != RunStatus::Ok) return s;
  AddAxialCoupling(store, ss);
  return RunStatus::Ok;
}

RunStatus SolveCap3D(ModelStore& store, Channels& io, const CapControls& c,
                     const CapSolverHooks& hooks) {
  CapDimension dim;
  dim.forces = EvaluateGroupForces;
  dim.stiffness = EvaluateGroupStiffness;
  dim.invert = Invert6;
  dim.floor = kFloor;
  dim.late_iteration = kLateIteration;
  dim.late_floor = kLateFloor;
  SelectPassive3D(store, dim);
  return SolveCapSteps(store, io, c, hooks, dim);
}

RunStatus SolveCapSteps(ModelStore& store, Channels& io, const CapControls& c,
                        const CapSolverHooks& hooks, const CapDimension& dim) {
  CapState& cap = store.cap_state;
  bool all_user = store.work.groups.count > 0;
  for (int g = 1; g <= store.work.groups.count; ++g)
    if (store.work.groups[g].ls_curve < 1) all_user = false;
  cap.all_user_ls_curves = all_user ? 1 : -1;
  cap.bearing_warnings = cap.pullout_warnings = cap.torsion_warnings = 0;
  cap.warnings_file_open = 0;
  StartAxialCoupling(store, dim.two_dimensional);

  cap.first_evaluation = 1;
  cap.case_condition = 0;
  cap.ftot = cap.fv;
  Zero(cap.ddv);
  cap.tcur = cap.dtcur = c.increment_factor;
  cap.step = 0;
  Zero(cap.dv);
  Zero(cap.dvstart);
  Channel& log = io[ch::kRuntimeLog];
  log.WriteLine("");
  log.WriteLine("     GLOBAL ITERATIONS");
  log.Commit();
  cap.last_converged = 0.0;
  cap.case_load_factor = 1.0;

  while (cap.tcur <= kFullLoad) {
    cap.step += 1;
    cap.case_load_factor = cap.tcur;
    LogStep(log, cap);
    cap.step_outcome = 0;
    Zero(cap.udv);
    Zero(cap.ddv);
    cap.iteration = 0;
    while (cap.step_outcome == 0) {
      cap.iteration += 1;
      cap.case_condition = 0;
      cap.bearing_warnings = cap.pullout_warnings = cap.torsion_warnings = 0;
      WriteCapProgress(io, c.kind, c.number, c.total, cap, c.progress);
      if (StopRequested(io)) return RunStatus::StoppedByUser;
      CapConvergence conv;
      bool failed = false;
      if (RunStatus s = Iterate(store, io, c, hooks, dim, conv, failed); s != RunStatus::Ok)
        return s;
      if (!failed && cap.iteration == 1) continue;
      StepControl(io, c, cap, conv, !failed);
    }
  }

  const int pile_warnings = cap.bearing_warnings + cap.pullout_warnings + cap.torsion_warnings;
  if (pile_warnings > 0) {
    WarnPileFailures(io, cap, dim.two_dimensional);
    cap.case_condition = 3;
    CopyPileWarnings(io, kLinesPerPileWarning * pile_warnings);
  }

  // Without results an estimation run still leaves its records, so that
  // every level and pass of the estimation has its place in them.
  const bool no_step = cap.step == 1 && cap.step_outcome == -1;
  if (cap.case_condition == 1 || cap.case_condition == 2 || no_step) {
    io[ch::kCaseStatus].WriteLine(cap.case_condition == 1   ? kNoPileConvergence
                                  : cap.case_condition == 2 ? kSingular
                                                            : kNoCapConvergence);
    RecordFailedEstimationRun(store, io, dim.n);
    return RunStatus::Ok;
  }
  if (EstimationRunOf(store) != EstimationRun::kNone) {
    return FinishEstimationRun(store, io, hooks, dim);
  }
  WriteResults(store, io, hooks, dim);

  cap.evaluation_mode = 1;
  if (dim.passive_report != nullptr) {
    if (RunStatus s = dim.passive_report(store, io, c.print_option >= 1); s != RunStatus::Ok) {
      cap.evaluation_mode = 0;
      return s;
    }
  }
  if (hooks.pile_tables_heading != nullptr) hooks.pile_tables_heading(io, c.print_option >= 1);
  (void)io[ch::kPileResults].OpenForWriting(io.path[ch::kPileResults]);
  Vec6 final_forces{};
  const RunStatus s = dim.forces(store, io, hooks, final_forces);
  io[ch::kPileResults].Close();
  cap.evaluation_mode = 0;
  if (s != RunStatus::Ok) return s;
  if (hooks.pile_summary != nullptr) hooks.pile_summary(store, io);
  cap.analysed_count += 1;
  return RunStatus::Ok;
}

}  // namespace zanto
