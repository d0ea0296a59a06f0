#include "engine/soil/prepared_py_curves.h"

#include <algorithm>
#include <cmath>

#include "engine/model/model_store.h"
#include "engine/soil/py_user_curves.h"
#include "engine/soil/soil_profile.h"

namespace zanto {

namespace {

// A node's modulus, reaction and movement load from its prepared curve, as
// the node frame forms them from the model's p(y).
void PreparedCurvePoint(const PyStep& step, double threshold, double pm, double ym,
                        PileNodes& nodes) {
  const int k = step.node;
  const double ys = MovementAt(nodes, k);
  const double y = std::fabs(nodes.y[k] - ys);
  double p;
  double es;
  if (y < threshold) {
    p = step.ei * y;
    es = step.small_modulus_over_ym ? step.ei / ym : step.ei;
  } else {
    p = step.evaluate(step.shape, y);
    es = p * pm / y / ym;
    if (step.count >= 1) es *= step.pf_over_yf;
  }
  nodes.es[k] = es;
  nodes.move_load[k] = ys * es;
  double reaction = p * pm;
  if (step.count >= 1) reaction *= step.pf;
  nodes.p[k] = nodes.y[k] > ys ? -reaction : reaction;
}

}  // namespace

void ResetPreparedPyCurves(ModelStore& store) {
  const auto groups = static_cast<std::size_t>(std::max(store.work.groups.count, 0));
  if (store.py_curves.size() < groups) store.py_curves.resize(groups);
  for (PreparedPyCurves& c : store.py_curves) c.state = PreparedPyCurves::State::None;
}

PreparedPyCurves* PreparedPyCurvesOf(ModelStore& store, int g) {
  if (g < 1 || g > store.work.groups.count) return nullptr;
  const auto i = static_cast<std::size_t>(g - 1);
  return i < store.py_curves.size() ? &store.py_curves[i] : nullptr;
}

void PreparePyCurves(ModelStore& store, PileNodes& nodes, const PyLoading& loading,
                     PreparedPyCurves& curves) {
  curves.state = PreparedPyCurves::State::Walked;
  curves.group = nodes.group;
  curves.loading = loading;
  curves.steps.clear();
  curves.initial.clear();
  curves.fixed_threshold_after = false;
  curves.threshold_after = 0.0;
  // API sand sets Pi to 4 atan(1) whenever it starts on a layer; the
  // curves keep the Pi of their walk, so they stand only when that can
  // change nothing.
  if (!(store.constants.pi == 4.0 * std::atan(1.0))) return;
  const int g = nodes.group;
  if (g < 1 || g > limits::kPileGroups + 1) return;
  curves.xeq = store.soil.xeq[g];

  // What the walk would say goes nowhere; that it says anything at all
  // is what counts.
  Diagnostics said;
  double threshold = store.soil.threshold;
  double pi = store.constants.pi;
  Array1<double, limits::kSoilLayers> r;
  PyEvaluation eval;
  eval.mode = PyMode::Prepare;
  eval.loading = loading;
  const RunStatus s = GenerateSoilModuli(store, nodes, eval, said, {threshold, pi, r}, &curves);
  if (s != RunStatus::Ok || !said.empty()) {
    curves.steps.clear();
    return;
  }

  const int units = store.header.units_system;
  for (int k = 1; k <= nodes.nnodes; ++k) {
    const double x = nodes.x[k];
    const double depth = DepthBelowGround(nodes, x);
    curves.initial.push_back(
        depth > 0.0 ? InitialSubgradeModulusAt(store.soil.profiles, x, units) * depth : 0.0);
  }
  curves.state = PreparedPyCurves::State::Prepared;
}

void EvaluatePreparedPyCurves(const ModelStore& store, const PreparedPyCurves& curves,
                              PileNodes& nodes, double& threshold,
                              Array1<double, limits::kSoilLayers>& xeq) {
  const int n = nodes.nnodes;
  for (int k = 1; k <= n; ++k) {
    nodes.es[k] = 0.0;
    nodes.p[k] = 0.0;
    nodes.move_load[k] = 0.0;
  }
  const int g = nodes.group;
  PyNodeFactors f;
  f.pm = store.soil.pm[g];
  f.ym = store.soil.ym[g];
  if (!(f.ym > 0.0)) f.ym = 1.0;
  const double incoming = threshold;
  for (const PyStep& step : curves.steps) {
    const int k = step.node;
    nodes.es[k] = 0.0;
    nodes.p[k] = 0.0;
    nodes.move_load[k] = 0.0;
    const double t = step.fixed_threshold ? step.threshold : incoming;
    if (step.kind == PyStepKind::Curve) {
      PreparedCurvePoint(step, t, f.pm, f.ym, nodes);
    } else if (step.kind == PyStepKind::UserCurves) {
      const UserPySet& set = store.py_sets[step.set];
      f.count = step.count;
      f.pf = step.pf;
      f.yf = step.yf;
      const double ys = MovementAt(nodes, k);
      const double y = std::max(std::fabs(nodes.y[k] - ys), t);
      UserCurvesPoint(set.curves[step.lower], set.curves[step.upper], step.t, f, ys, y, nodes, k);
    }
  }
  // Nodes at or above the ground surface of the group carry no soil, but
  // for a head at the surface.
  for (int k = 1; k <= n; ++k) {
    if (DepthBelowGround(nodes, nodes.x[k]) <= 0.0 && !HeadAtGroundSurface(nodes, k)) {
      nodes.es[k] = 0.0;
      nodes.p[k] = 0.0;
      nodes.move_load[k] = 0.0;
    }
  }
  if (curves.fixed_threshold_after) threshold = curves.threshold_after;
  xeq = curves.xeq;
}

}  // namespace zanto
