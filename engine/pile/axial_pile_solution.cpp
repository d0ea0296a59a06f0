#include <algorithm>
#include <array>
#include <cmath>

#include "engine/model/axial_state.h"
#include "engine/pile/axial_head_force.h"
#include "engine/pile/axial_stations.h"
#include "engine/pile/axial_tip_up.h"

// The pile solved along its length for a target head displacement: the tip
// movement whose tip-up solution gives that head movement.
namespace zanto {

namespace {

// Relative tolerance on the head movement; from pass 11 on ten times this
// also counts as converged.
constexpr double kHeadTolerance = 0.0001;
constexpr double kLooseFactor = 10.0;
// Displacements this small are compared absolutely.
constexpr double kZeroDisplacement = 1.0e-14;
// Perturbation of the tip movement for the Newton slope, length.
constexpr double kPerturbation = 1.0e-6;
// Passes 0..10 take one trial; later passes three (slope and estimate).
constexpr int kSingleTrialPasses = 10;
// The pass counter stops past this: at most 26 passes.
constexpr int kLastPass = 25;
// Passes from which the solution is traced (on the runtime log).
constexpr int kTracedPass = 6;

struct Bracket {
  double h = 0.0;  // head movement
  double t = 0.0;  // tip movement
};

struct TrialContext {
  AxialState& axial;
  Diagnostics& out;
  int group;
  int property;
  bool warned = false;  // one unconverged-segment line per solution
};

// One tip-up solution at tip movement |trial|, signed by the pass's tip
// movement; the node arrays take its distribution. Returns the head movement.
double RunTrial(TrialContext& ctx, double trial, double sign) {
  AxialState& a = ctx.axial;
  AxialWorkSet& w = a.work;
  const double qt = TipLoadAt(w, trial);
  const TipUpOutcome out = SolveTipUp(w, qt, trial, 1.0);
  if (out.unconverged_segment != 0 && !ctx.warned) {
    ctx.out.push_back(UnconvergedSegment(CurveFamily::LoadSettlement, ctx.property, ctx.group,
                                         out.unconverged_segment));
    ctx.warned = true;
  }
  const int n = w.increments;
  for (int j = 1; j <= n + 1; ++j) {
    const int node = n + 2 - j;
    a.node_movement[node] = sign * w.segment_move[j];
    a.node_load[node] = sign * w.segment_force[j];
  }
  return sign * out.head_move;
}

double Perturbation(double wt, const Bracket& lo, const Bracket& up) {
  const double awt = std::fabs(wt);
  double delta = awt < kPerturbation ? 0.5 * awt : kPerturbation;
  const double a1 = std::fabs(awt - std::fabs(lo.t));
  const double a2 = std::fabs(awt - std::fabs(up.t));
  if (a1 == 0.0) {
    if (a2 > 0.0 && 0.5 * a2 < delta) delta = 0.5 * a2;
  } else if (0.5 * a1 < delta) {
    delta = 0.5 * a1;
    if (a2 > 0.0 && 0.5 * a2 < 0.5 * a1) delta = 0.5 * a2;
  }
  return delta;
}

bool Converged(double d, double hm, int pass) {
  if (std::fabs(d) < kZeroDisplacement) return std::fabs(d - hm) <= kZeroDisplacement;
  const double r = std::fabs((d - hm) / d);
  return r <= kHeadTolerance || (pass > kSingleTrialPasses && r <= kLooseFactor * kHeadTolerance);
}

}  // namespace

void SolveAxialPile(ModelStore& store, AxialState& axial, int group, int property, double d,
                    Diagnostics& out) {
  const GeneratedCurve& curve = store.work.ls_generated[property];
  const int rows = limits::kGeneratedCurvePoints;
  auto hm = [&](int i) { return curve.rows[i][2]; };
  auto tm = [&](int i) { return curve.rows[i][3]; };
  auto trace = [&](Condition c, std::array<double, 5> values) {
    out.push_back({.condition = c, .group = group, .property = property, .values = values});
  };

  // 0: d within the rows; 1: below the first; 2: beyond the last.
  int flag = 0;
  double wt = 0.0;
  Bracket lo, up;
  if (d < hm(1) || d > hm(rows)) {
    flag = d < hm(1) ? 1 : 2;
    wt = flag == 1 ? tm(1) : tm(rows);
    lo = up = Bracket{d, 0.0};
  } else {
    int i = rows;
    for (int j = 2; j <= rows; ++j) {
      if (d < hm(j)) {
        i = j;
        break;
      }
    }
    lo = Bracket{hm(i - 1), tm(i - 1)};
    up = Bracket{hm(i), tm(i)};
    const double span = hm(i) - hm(i - 1);
    wt = span > 0.0 ? tm(i - 1) + (d - hm(i - 1)) * (tm(i) - tm(i - 1)) / span : tm(i);
  }

  TrialContext ctx{axial, out, group, property};
  for (int pass = 0;; ++pass) {
    const double delta = Perturbation(wt, lo, up);
    const double sign = wt <= 0.0 ? -1.0 : 1.0;
    const double awt = std::fabs(wt);
    const bool three = pass > kSingleTrialPasses;
    double hm1 = 0.0, hm2 = 0.0;
    if (three) {
      hm1 = RunTrial(ctx, awt - delta, sign);
      hm2 = RunTrial(ctx, awt + delta, sign);
    }
    const double hm_star = RunTrial(ctx, awt, sign);
    if (flag != 0) return;
    if (Converged(d, hm_star, pass)) return;
    if (pass >= kTracedPass)
      trace(Condition::AxialSolutionPass, {static_cast<double>(pass), d, hm_star});
    if (pass + 1 > kLastPass) {
      trace(Condition::AxialSolutionLastPass,
            {static_cast<double>(pass + 1), static_cast<double>(kTransferPoints)});
      return;
    }

    const double wt_old = wt;
    (hm_star <= d ? lo : up) = Bracket{hm_star, wt};
    const double span = up.h - lo.h;
    wt = span != 0.0 ? lo.t + (d - lo.h) * (up.t - lo.t) / span : 0.5 * (lo.t + up.t);
    if (pass >= kTracedPass) trace(Condition::AxialSolutionBracket, {wt, lo.h, lo.t, up.h, up.t});
    if (three && hm2 != hm1) {
      const double slope = 2.0 * delta / std::fabs(hm2 - hm1);
      const double wn = wt_old + (d - hm_star) * slope;
      if (wn >= std::min(lo.t, up.t) && wn <= std::max(lo.t, up.t)) {
        wt = wn;
        if (pass >= kTracedPass) trace(Condition::AxialSolutionNewtonStep, {wn});
      }
    }
  }
}

}  // namespace zanto
