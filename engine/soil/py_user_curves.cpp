#include "engine/soil/py_user_curves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/model/model_store.h"
#include "engine/soil/equivalent_depth.h"
#include "engine/soil/prepared_py_curves.h"
#include "engine/soil/py_model.h"

namespace zanto {

namespace {

// A node less than this below the ground surface has no soil, length.
constexpr double kAboveGround = 1.0e-6;

// p of one curve at deflection y: linear between its points (from the
// origin to the first point), the last p beyond the last point.
double CurveResistance(const UserPyCurve& c, double y) {
  const int n = c.points.count;
  if (n < 1) return 0.0;
  for (int i = 1; i <= n; ++i) {
    const double yi = c.points[i].b;
    if (y > yi) continue;
    const double pi = c.points[i].a;
    const double y0 = i == 1 ? 0.0 : c.points[i - 1].b;
    const double p0 = i == 1 ? 0.0 : c.points[i - 1].a;
    const double span = yi - y0;
    if (!(span > 0.0)) return pi;
    return p0 + (pi - p0) * (y - y0) / span;
  }
  return c.points[n].a;
}

struct CurvePair {
  int lower = 0, upper = 0;  // curves bracketing the node (equal: one curve)
  double t = 0.0;            // weight of the upper curve
};

// The first curve at or below X and the one above it; X at a curve's depth
// or above the first curve uses that curve alone, X below the last curve
// the last one (with the warning).
CurvePair Bracket(const UserPySet& s, double x, int group, Diagnostics& out) {
  const int n = s.curves.count;
  CurvePair c;
  for (int j = 1; j <= n; ++j) {
    if (s.curves[j].x < x) continue;
    if (j == 1 || s.curves[j].x == x) {
      c.lower = c.upper = j;
      return c;
    }
    c.lower = j - 1;
    c.upper = j;
    const double span = s.curves[j].x - s.curves[j - 1].x;
    c.t = span > 0.0 ? (x - s.curves[j - 1].x) / span : 1.0;
    return c;
  }
  out.push_back({.condition = Condition::UserCurvesTooShort, .group = group, .x = x});
  c.lower = c.upper = n;
  return c;
}

RunStatus LayerWalk(PyWalk& w, int /*layer*/, int first, int last) {
  const int set = std::abs(w.store.work.groups[w.nodes.group].py_set);
  return UserCurvesWalk(w, set, first, last);
}

}  // namespace

RunStatus UserCurvesWalk(PyWalk& w, int set, int first, int last) {
  if (!SolutionWalk(w)) return RunStatus::Ok;
  const bool prepare = w.eval.mode == PyMode::Prepare;
  PileNodes& nodes = w.nodes;
  const bool valid = set >= 1 && set <= w.store.py_sets.count;
  for (int k = first; k <= last; ++k) {
    PyStep* step = nullptr;
    if (prepare) {
      step = &w.prepared->steps.emplace_back();
      step->node = k;
      step->kind = PyStepKind::Zero;
    } else {
      nodes.es[k] = 0.0;
      nodes.p[k] = 0.0;
      nodes.move_load[k] = 0.0;
    }
    const double x = nodes.x[k];
    if (DepthBelowGround(nodes, x) < kAboveGround && !HeadAtGroundSurface(nodes, k)) continue;
    if (!valid || w.store.py_sets[set].curves.count < 1) continue;
    const UserPySet& s = w.store.py_sets[set];
    const PyNodeFactors f = NodeFactorsAt(w, x);
    const CurvePair pair = Bracket(s, x, nodes.group, w.out);
    if (prepare) {
      step->kind = PyStepKind::UserCurves;
      step->fixed_threshold = w.threshold_set;
      step->threshold = w.shared.threshold;
      step->count = f.count;
      step->pf = f.pf;
      step->yf = f.yf;
      step->pf_over_yf = f.pf / f.yf;
      step->set = set;
      step->lower = pair.lower;
      step->upper = pair.upper;
      step->t = pair.t;
      continue;
    }
    const double ys = MovementAt(nodes, k);
    const double y = std::max(std::fabs(nodes.y[k] - ys), w.shared.threshold);
    UserCurvesPoint(s.curves[pair.lower], s.curves[pair.upper], pair.t, f, ys, y, nodes, k);
  }
  return RunStatus::Ok;
}

void UserCurvesPoint(const UserPyCurve& lower, const UserPyCurve& upper, double t,
                     const PyNodeFactors& f, double ys, double y, PileNodes& nodes, int k) {
  const double yy = y * f.ym;
  if (!(yy > 0.0)) return;
  // Modulus and soil reaction of each curve at the stretched deflection.
  double es[2];
  double reaction[2];
  const UserPyCurve* curves[2] = {&lower, &upper};
  for (int i = 0; i < 2; ++i) {
    const double p = CurveResistance(*curves[i], yy);
    es[i] = f.pm * p / yy;
    reaction[i] = f.pm * p;
    if (f.count >= 1) {
      es[i] *= f.pf / f.yf;
      reaction[i] *= f.pf;
    }
  }
  nodes.es[k] = es[0] + (es[1] - es[0]) * t;
  nodes.move_load[k] = ys * nodes.es[k];
  const double r = reaction[0] + (reaction[1] - reaction[0]) * t;
  nodes.p[k] = nodes.y[k] > ys ? -r : r;
}

double UserCurvesUltimate(const ModelStore& store, int set, double x, Diagnostics& out) {
  if (set < 1 || set > store.py_sets.count) return 0.0;
  const UserPySet& s = store.py_sets[set];
  if (s.curves.count < 1) return 0.0;
  const CurvePair pair = Bracket(s, x, 0, out);
  double largest[2] = {0.0, 0.0};
  const int curves[2] = {pair.lower, pair.upper};
  for (int i = 0; i < 2; ++i) {
    const UserPyCurve& c = s.curves[curves[i]];
    for (int j = 1; j <= c.points.count; ++j) largest[i] = std::max(largest[i], c.points[j].a);
  }
  return largest[0] + (largest[1] - largest[0]) * pair.t;
}

// User curves need no property look-up and no curve formulas: the record
// holds the walk of its own; the rest only fills the table's slots.
namespace {
double NoResistance(const PyNodeParams&, double) {
  return 0.0;
}
double NoModulus(const PyNodeParams&) {
  return 0.0;
}
void NoPoints(const PyNodeParams&, std::span<double, kPyModelCurvePoints> y) {
  std::fill(y.begin(), y.end(), 0.0);
}
void NoHeader(const PyNodeParams&, PyCurveHeader&) {}
}  // namespace

extern const PyModel kUserCurvesPy = {
    .code = 5,
    .needs = 0,
    .threshold = ThresholdRule::Keep,
    .layer_sum = LayerSumRule::Rectangle,
    .resets_pi = false,
    .small_modulus_over_ym = false,
    .warns_small_deflection = false,
    .Check = nullptr,
    .Resistance = NoResistance,
    .Prepare = nullptr,
    .Evaluate = nullptr,
    .InitialModulus = NoModulus,
    .LayerResistance = NoModulus,
    .BuriedHeadResistance = nullptr,
    .EquivalentDepth = SoftClayEquivalentDepth,
    .CurvePoints = NoPoints,
    .Header = NoHeader,
    .OwnWalk = LayerWalk,
};

}  // namespace zanto
