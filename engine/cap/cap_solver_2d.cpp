#include "engine/cap/cap_solver_2d.h"

#include <cmath>

#include "engine/cap/axial_interaction.h"
#include "engine/cap/central_differences.h"
#include "engine/cap/passive_resistance.h"
#include "engine/cap/pile_group_threads.h"
#include "engine/io/progress.h"

namespace zanto {

namespace {
// Single-precision literals of the two-dimensional solver, widened.
constexpr double kFloor = static_cast<double>(1.0e-10f);  // a norm this small has converged
constexpr double kSingularDeterminant = static_cast<double>(1.0e-14f);
constexpr int kComponents = 3;
constexpr int kTraceWidth = 18;  // E18.10
constexpr int kTraceDigits = 10;

}  // namespace

namespace {
// The forces of all pile groups at DV.
RunStatus EvaluatePlanarGroups(ModelStore& store, Channels& io, const CapSolverHooks& hooks,
                               Vec6& rv) {
  rv.fill(0.0);
  const Vec6 dv = store.cap_state.dv;
  // The tangent differences these forces, so it holds the coupling too.
  if (!CoupleAxialForces(store, dv) && store.cap_state.evaluation_mode == 0)
    store.cap_state.case_condition = 1;
  if (hooks.threads != nullptr && hooks.threads->Serves(store.cap_state.evaluation_mode)) {
    return hooks.threads->Forces2D(store, io, dv, rv);
  }
  for (int g = 1; g <= store.work.groups.count; ++g) {
    if (RunStatus s = PollRun(io); s != RunStatus::Ok) return s;
    Vec6 f{};
    if (RunStatus s = hooks.group_forces(store, io, g, dv, f); s != RunStatus::Ok) return s;
    for (int i = 0; i < kComponents; ++i)
      rv[static_cast<std::size_t>(i)] += f[static_cast<std::size_t>(i)];
  }
  return RunStatus::Ok;
}

// The passive load alone at DV.
RunStatus EvaluatePlanarPassive(ModelStore& store, Channels& io, Vec6& rv) {
  rv.fill(0.0);
  return AddPassiveLoad2D(store, io, rv);
}
}  // namespace

RunStatus EvaluatePlanarForces(ModelStore& store, Channels& io, const CapSolverHooks& hooks,
                               Vec6& rv) {
  if (RunStatus s = EvaluatePlanarGroups(store, io, hooks, rv); s != RunStatus::Ok) return s;
  return AddPassiveLoad2D(store, io, rv);
}

RunStatus EvaluatePlanarStiffness(ModelStore& store, Channels& io, const CapSolverHooks& hooks,
                                  Mat6& ss) {
  CapState& cap = store.cap_state;
  ss.fill(0.0);
  const StepRule rule = StepRule2D(store.analysis.pile_tolerance, store.header.units_system);
  const Vec6 dv = cap.dv;
  const DifferenceSteps steps = StepsAt(rule, dv);
  // The passive load of an embedded cap is a closed form of DV that ramps
  // up over the smallest translation step: differenced on its own with
  // steps shorter than that ramp, the tangent sees the ramp's slope.
  const DifferenceSteps fixed = PassiveSteps(FixedSteps2D(store.header.units_system));
  const bool passive = PassiveLoadActive2D(store.header);
  std::array<Vec6, kComponents> minus{}, passive_minus{};
  // -1, -2, -3, then +1, +2, +3: the perturbed state is set in DV itself,
  // where the pile analyses of a sum over the groups read it.
  RunStatus status = RunStatus::Ok;
  for (int sign : {-1, 1}) {
    for (int j = 1; j <= kComponents && status == RunStatus::Ok; ++j) {
      const auto jj = static_cast<std::size_t>(j - 1);
      const double h = steps[jj];
      const double hp = fixed[jj];
      cap.dv = dv;
      cap.dv[jj] += sign * h;
      Vec6 f{};
      status = EvaluatePlanarGroups(store, io, hooks, f);
      Vec6 fp{};
      if (passive && status == RunStatus::Ok) {
        cap.dv = dv;
        cap.dv[jj] += sign * hp;
        status = EvaluatePlanarPassive(store, io, fp);
      }
      if (sign < 0) {
        minus[jj] = f;
        passive_minus[jj] = fp;
      } else {
        for (int i = 1; i <= kComponents; ++i) {
          const auto ii = static_cast<std::size_t>(i - 1);
          At(ss, i, j) = (f[ii] - minus[jj][ii]) * 0.5 / h;
          if (passive) At(ss, i, j) += (fp[ii] - passive_minus[jj][ii]) * 0.5 / hp;
        }
      }
    }
  }
  cap.dv = dv;
  return status;
}

bool InvertAdjugate3(Mat6& ss) {
  const auto a = [&ss](int i, int j) { return At(ss, i, j); };
  // Cofactors C(i, j) of the 3 by 3 block.
  double c[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int r1 = (i + 1) % 3 + 1, r2 = (i + 2) % 3 + 1;
      const int c1 = (j + 1) % 3 + 1, c2 = (j + 2) % 3 + 1;
      // Cyclic order of the remaining rows and columns carries the sign.
      c[i][j] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  }
  const double det = a(1, 1) * c[0][0] + a(1, 2) * c[0][1] + a(1, 3) * c[0][2];
  if (std::fabs(det) <= kSingularDeterminant) return false;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) At(ss, i, j) = c[j - 1][i - 1] / det;
  return true;
}

RunStatus SolveCap2D(ModelStore& store, Channels& io, const CapControls& c,
                     const CapSolverHooks& hooks) {
  CapDimension dim;
  dim.n = kComponents;
  dim.translations = 2;
  dim.two_dimensional = true;
  dim.update_reductions = false;
  dim.forces = EvaluatePlanarForces;
  dim.stiffness = EvaluatePlanarStiffness;
  dim.invert = InvertAdjugate3;
  dim.trace_width = kTraceWidth;
  dim.trace_digits = kTraceDigits;
  dim.floor = kFloor;
  SelectPassive2D(store, dim);
  for (std::size_t i = kComponents; i < store.cap_state.fv.size(); ++i) store.cap_state.fv[i] = 0.0;
  return SolveCapSteps(store, io, c, hooks, dim);
}

}  // namespace zanto
