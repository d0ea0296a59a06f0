#include "engine/soil/generate_soil_moduli.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/model/model_store.h"
#include "engine/model/section_lookup.h"
#include "engine/soil/prepared_py_curves.h"
#include "engine/soil/py_model.h"
#include "engine/soil/py_user_curves.h"
#include "engine/soil/reduction_factors_at.h"

namespace zanto {

namespace {

// A node less than this below the ground surface has no soil, length.
constexpr double kAboveGround = 1.0e-6;
// An equivalent depth below this has not been computed yet, length.
constexpr double kXeqNotComputed = 1.0e-6;
// When layer 1 ends above this X, the depth in a lower layer is also
// reduced by the group's ground offset.
constexpr double kLayerOneAboveOrigin = 1.0e-10;
// 1.0E-14 as a single-precision literal, widened: 9.9999998245167e-15.
constexpr double kSmallDeflectionSingle = static_cast<double>(1.0e-14f);
// The threshold of weak rock and liquefied sand, over the diameter.
constexpr double kThresholdPerDiameter = 2.0e-5;
// A pile head this far below the ground surface (negative ground offset)
// lets silt count its whole first layer, length.
constexpr double kBuriedHead = -1.0e-5;
// The warning of a soft-clay curve point is worded for this deflection.
constexpr double kWarnedDeflection = 1.0e-14;

// The walk through one layer.
struct LayerWalk {
  int layer;
  int first, last;
  const SoilRow& row;
  const PyModel& model;
  bool started = false;      // a node of the layer has been evaluated
  double pu_previous = 0.0;  // resistance of the previous evaluated node
  bool ca_started = false;   // running average of cu (lower layers, solution mode)
  double cu_integral = 0.0;
  double x_start = 0.0, x_previous = 0.0, cu_previous = 0.0;
};

double DiameterAt(const PyWalk& w, double x) {
  if (w.eval.diameter > 0.0) return w.eval.diameter;
  const int prop = w.nodes.property;
  if (prop < 1 || prop > limits::kPileProperties) return 0.0;
  const int sections = w.store.properties[prop].sections.count;
  return SectionAt(w.store.work, prop, sections, x - w.nodes.head_x).values.diameter;
}

// ca: from the surface in layer 1; in a lower layer the running trapezoid
// average from its first node (solution) or the mean of the top and the
// node (curve).
double AverageCohesion(const PyWalk& w, LayerWalk& lw, const PyNodeParams& q) {
  if (lw.layer == 1) return AverageStrength(w.store.soil.profiles, q.X, w.out);
  if (!SolutionWalk(w)) return 0.5 * (lw.row.top[2] + q.cu);
  if (!lw.ca_started) {
    lw.ca_started = true;
    lw.cu_integral = 0.0;
    lw.x_start = lw.x_previous = q.X;
    lw.cu_previous = q.cu;
    return q.cu;
  }
  lw.cu_integral += 0.5 * (lw.cu_previous + q.cu) * (q.X - lw.x_previous);
  lw.x_previous = q.X;
  lw.cu_previous = q.cu;
  const double span = q.X - lw.x_start;
  return span > 0.0 ? lw.cu_integral / span : q.cu;
}

RunStatus LookUpProperties(const PyWalk& w, LayerWalk& lw, PyNodeParams& q) {
  const SoilProfiles& p = w.store.soil.profiles;
  if (auto s = AverageUnitWeight(p, q.X, w.out, q.gamma); s != RunStatus::Ok) return s;
  const unsigned needs = lw.model.needs;
  if (needs & kNeedsStrength) {
    if (auto s = StrengthAt(p, q.X, w.out, q.cu); s != RunStatus::Ok) return s;
  }
  if (needs & kNeedsFriction) {
    if (auto s = FrictionAngleAt(p, q.X, w.out, q.phi); s != RunStatus::Ok) return s;
  }
  if (needs & kNeedsSubgrade) q.k = SubgradeModulusAt(p, q.X);
  if (needs & kNeedsE50) q.e50 = E50At(p, q.X);
  if (needs & kNeedsRock) {
    q.er = RockModulusAt(p, q.X);
    q.rqd = RqdAt(p, q.X);
  }
  if (needs & kNeedsAverageCohesion) q.ca = AverageCohesion(w, lw, q);
  return RunStatus::Ok;
}

// x of the resistance formulas; at the first node of a lower layer the
// solution computes the layer's equivalent depth once per group.
double ResistanceDepth(PyWalk& w, const LayerWalk& lw, const PyNodeParams& q, int k) {
  if (lw.layer == 1) return q.z;
  double& xeq = (w.xeq != nullptr ? *w.xeq : w.store.soil.xeq[w.nodes.group])[lw.layer];
  if (k == lw.first && SolutionWalk(w) && xeq < kXeqNotComputed) {
    double f = 0.0;
    for (int l = 1; l < lw.layer; ++l) f += w.shared.r[l];
    xeq = lw.model.EquivalentDepth(q, f);
  }
  double x = xeq + (q.X - lw.row.x_top);
  if (w.store.work.soil[1].x_bottom < kLayerOneAboveOrigin) x -= w.nodes.ground;
  return x;
}

// R(L): the node's resistance over its spacing, and at the last node of
// the layer over the rest of the layer; not at the first node of a lower
// layer.
void AddLayerResistance(PyWalk& w, LayerWalk& lw, const PyNodeParams& q, int k) {
  const PyModel& m = lw.model;
  const double pu = m.LayerResistance(q);
  const double ground = w.nodes.ground;
  double& r = w.shared.r[lw.layer];
  if (lw.layer == 1 && m.BuriedHeadResistance != nullptr && ground < kBuriedHead) {
    r = m.BuriedHeadResistance(q) * (lw.row.x_bottom - lw.row.x_top);
  } else {
    // The part of layer 1 above a buried pile head.
    if (lw.layer == 1 && ground <= 0.0 && r <= 0.0) r = -0.5 * pu * ground;
    if (!(lw.layer >= 2 && k == lw.first)) {
      const double h = w.nodes.h;
      const double previous = lw.started ? lw.pu_previous : pu;
      r += m.layer_sum == LayerSumRule::Rectangle ? h * pu : 0.5 * (pu + previous) * h;
    }
    if (k == lw.last) r += (lw.row.x_bottom - q.X) * pu;
  }
  lw.pu_previous = pu;
  lw.started = true;
}

void SolutionPoint(PyWalk& w, const PyModel& m, const PyNodeParams& q, const PyNodeFactors& f,
                   int k) {
  PileNodes& nodes = w.nodes;
  const double ys = MovementAt(nodes, k);
  const double y = std::fabs(nodes.y[k] - ys);
  double p;
  double es;
  if (y < w.shared.threshold) {
    const double ei = m.InitialModulus(q);
    p = ei * y;
    es = m.small_modulus_over_ym ? ei / f.ym : ei;
  } else {
    p = m.Resistance(q, y);
    es = p * f.pm / y / f.ym;
    if (f.count >= 1) es *= f.pf / f.yf;
  }
  nodes.es[k] = es;
  nodes.move_load[k] = ys * es;
  double reaction = p * f.pm;
  if (f.count >= 1) reaction *= f.pf;
  nodes.p[k] = nodes.y[k] > ys ? -reaction : reaction;
}

// The whole curve of the node, printed as (y ym yf, p pm pf).
void CurveOfNode(PyWalk& w, const LayerWalk& lw, const PyNodeParams& q, const PyNodeFactors& f) {
  const PyModel& m = lw.model;
  PyCurveBuffer& c = w.store.soil.curve;
  c.layer = lw.layer;
  c.model = lw.row.model;
  c.header = PyCurveHeader{};
  m.Header(q, c.header);
  c.ei = m.InitialModulus(q);
  std::array<double, kPyModelCurvePoints> own{};
  std::span<const double> ys = w.eval.y_values;
  if (ys.empty()) {
    m.CurvePoints(q, own);
    ys = own;
  }
  const int n = std::min(static_cast<int>(ys.size()), kPyCurveCapacity);
  const double threshold = w.shared.threshold;
  for (int i = 1; i <= n; ++i) {
    const double y = ys[static_cast<std::size_t>(i - 1)];
    const double a = std::fabs(y);
    const double p = a < threshold ? c.ei * a : m.Resistance(q, a);
    c.y[i] = y * f.ym * f.yf;
    c.p[i] = (y < 0.0 ? -p : p) * f.pm * f.pf;
    c.small_deflection[i] = m.warns_small_deflection && i > 1 && a < kWarnedDeflection;
  }
  c.count = n;
}

// Preparing: the node's step, with everything SolutionPoint reads but the
// deflection and the group multipliers.
void PrepareCurveStep(PyWalk& w, const PyModel& m, const PyNodeParams& q, const PyNodeFactors& f,
                      int k) {
  PyStep& step = w.prepared->steps.emplace_back();
  step.node = k;
  step.kind = PyStepKind::Curve;
  step.fixed_threshold = w.threshold_set;
  step.threshold = w.shared.threshold;
  step.count = f.count;
  step.pf = f.pf;
  step.yf = f.yf;
  step.pf_over_yf = f.pf / f.yf;
  step.evaluate = m.Evaluate;
  step.small_modulus_over_ym = m.small_modulus_over_ym;
  step.ei = m.InitialModulus(q);
  m.Prepare(q, step.shape);
}

// A node without a soil spring; preparing, its step says so.
RunStatus NoSpring(PyWalk& w, int k) {
  if (w.eval.mode == PyMode::Prepare) {
    PyStep& step = w.prepared->steps.emplace_back();
    step.node = k;
    step.kind = PyStepKind::Zero;
  }
  return RunStatus::Ok;
}

RunStatus FrameNode(PyWalk& w, LayerWalk& lw, int k) {
  PileNodes& nodes = w.nodes;
  const bool prepare = w.eval.mode == PyMode::Prepare;
  const bool solution = w.eval.mode == PyMode::Solution;
  const double x = nodes.x[k];
  const PyNodeFactors f = NodeFactorsAt(w, x);
  if (solution) {
    nodes.es[k] = 0.0;
    nodes.p[k] = 0.0;
    nodes.move_load[k] = 0.0;
  }
  PyNodeParams q;
  q.model = lw.row.model;
  q.X = x;
  q.z = DepthBelowGround(nodes, x);
  // Preparing records the same steps as solving, the head's included.
  const bool surface_head = (solution || prepare) && HeadAtGroundSurface(nodes, k);
  if (surface_head) {
    // The head's half increment lies below the surface: the curve at the
    // surface, approached from below.
    if (q.z < 0.0) q.X = x - q.z;
    q.z = std::max(q.z, 0.0);
  } else if (q.z < kAboveGround) {
    return NoSpring(w, k);
  }
  q.b = DiameterAt(w, x);
  if (!(q.b > 0.0)) return NoSpring(w, k);  // no section here: no soil spring
  q.layer_top = lw.row.x_top;
  q.cyclic = w.eval.loading.cyclic;
  q.cycles = w.eval.loading.cycles;
  q.units_system = w.store.header.units_system;
  q.pi = w.shared.pi;
  q.pmul = f.pm * f.pf;
  q.ymul = f.ym * f.yf;
  if (auto s = LookUpProperties(w, lw, q); s != RunStatus::Ok) return s;
  q.x = ResistanceDepth(w, lw, q, k);
  if (lw.model.threshold == ThresholdRule::TwiceDiameterE5AtNode) {
    w.shared.threshold = kThresholdPerDiameter * q.b;
    w.threshold_set = true;
  }
  if (lw.model.Check != nullptr) {
    if (auto s = lw.model.Check(q, k == lw.first, w.out); s != RunStatus::Ok) return s;
  }
  if (w.eval.mode == PyMode::Ultimate) {
    nodes.p[k] = lw.model.LayerResistance(q);
    return RunStatus::Ok;
  }
  // The layer's resistance sum already spans the top increment from the
  // next node down (its first node counts a whole increment).
  if (!surface_head) AddLayerResistance(w, lw, q, k);
  if (solution) {
    SolutionPoint(w, lw.model, q, f, k);
  } else if (prepare) {
    PrepareCurveStep(w, lw.model, q, f, k);
  } else {
    CurveOfNode(w, lw, q, f);
  }
  return RunStatus::Ok;
}

RunStatus WalkLayer(PyWalk& w, int layer, int first, int last) {
  const SoilRow& row = w.store.work.soil[layer];
  const PyModel& m = PyModelFor(row.model);
  if (m.OwnWalk != nullptr) return m.OwnWalk(w, layer, first, last);
  if (m.threshold == ThresholdRule::ResetAtStart) {
    w.shared.threshold = kSmallDeflection;
    w.threshold_set = true;
  }
  if (m.threshold == ThresholdRule::ResetSingleAtStart) {
    w.shared.threshold = kSmallDeflectionSingle;
    w.threshold_set = true;
  }
  if (m.resets_pi) w.shared.pi = 4.0 * std::atan(1.0);
  w.shared.r[layer] = 0.0;
  LayerWalk lw{layer, first, last, row, m};
  for (int k = first; k <= last; ++k) {
    if (auto s = FrameNode(w, lw, k); s != RunStatus::Ok) return s;
  }
  return RunStatus::Ok;
}

}  // namespace

PyNodeFactors NodeFactorsAt(const PyWalk& w, double x) {
  PyNodeFactors f;
  const int g = w.nodes.group;
  f.pm = w.store.soil.pm[g];
  f.ym = w.store.soil.ym[g];
  // A y-multiplier stretches the curve; zero would make every modulus
  // infinite, so a value not above 0 counts as none.
  if (!(f.ym > 0.0)) f.ym = 1.0;
  if (w.store.header.reduction_along_depth != 0) {
    const ReductionFactors rf = ReductionFactorsAt(w.store.work, w.store.rf_sets, g, x);
    f.count = rf.count;
    f.pf = rf.pf;
    f.yf = rf.yf > 0.0 ? rf.yf : 1.0;
  }
  return f;
}

double MovementAt(const PileNodes& nodes, int k) {
  if (!nodes.has_movement) return 0.0;
  return std::sqrt(nodes.move1[k] * nodes.move1[k] + nodes.move2[k] * nodes.move2[k]);
}

PySharedValues SharedValuesOf(ModelStore& store) {
  return {store.soil.threshold, store.constants.pi, store.soil.r};
}

RunStatus GenerateSoilModuli(ModelStore& store, PileNodes& nodes, const PyEvaluation& eval,
                             Diagnostics& out) {
  return GenerateSoilModuli(store, nodes, eval, out, SharedValuesOf(store));
}

RunStatus GenerateSoilModuli(ModelStore& store, PileNodes& nodes, const PyEvaluation& eval,
                             Diagnostics& out, PySharedValues shared, PreparedPyCurves* prepared) {
  PyWalk w{store, nodes, eval, out, shared};
  w.prepared = prepared;
  if (prepared != nullptr) w.xeq = &prepared->xeq;
  const bool solution = eval.mode == PyMode::Solution;
  const int n = nodes.nnodes;
  // Nodes that no layer holds keep no modulus from an earlier call.
  if (solution) {
    for (int k = 1; k <= n; ++k) {
      nodes.es[k] = 0.0;
      nodes.p[k] = 0.0;
      nodes.move_load[k] = 0.0;
    }
  } else if (eval.mode != PyMode::Prepare) {
    store.soil.curve.count = 0;
    store.soil.curve.layer = 0;
  }
  shared.r.items.fill(0.0);

  const int py_set = store.work.groups[nodes.group].py_set;
  if (SolutionWalk(w) && py_set < 0) {
    if (auto s = UserCurvesWalk(w, -py_set, 1, n); s != RunStatus::Ok) return s;
  } else {
    bool tip_done = false;
    for (int l = 1; l <= store.work.soil.count; ++l) {
      const int first = nodes.first_node[l];
      const int last = nodes.last_node[l];
      if (first == 0) continue;
      // Only the tip node lies in this layer, and the layer above has
      // already given it its modulus.
      if (SolutionWalk(w) && first == n && last == n && tip_done) continue;
      if (auto s = WalkLayer(w, l, first, last); s != RunStatus::Ok) return s;
      if (last == n) tip_done = true;
    }
  }
  if (prepared != nullptr) {
    prepared->fixed_threshold_after = w.threshold_set;
    prepared->threshold_after = shared.threshold;
  }

  // Nodes at or above the ground surface of the group carry no soil, but
  // for a head at the surface.
  if (solution) {
    for (int k = 1; k <= n; ++k) {
      if (DepthBelowGround(nodes, nodes.x[k]) <= 0.0 && !HeadAtGroundSurface(nodes, k)) {
        nodes.es[k] = 0.0;
        nodes.p[k] = 0.0;
        nodes.move_load[k] = 0.0;
      }
    }
  }
  return RunStatus::Ok;
}

RunStatus UltimateResistanceAt(ModelStore& store, PileNodes& nodes, int g, double x, double width,
                               const PyLoading& loading, Diagnostics& out, double& pu) {
  pu = 0.0;
  SetUpCurveNode(store, g, x, nodes);
  if (DepthBelowGround(nodes, x) < kAboveGround) return RunStatus::Ok;
  int layer = 0;
  for (int l = 1; l <= store.work.soil.count && layer == 0; ++l)
    if (nodes.first_node[l] == 1) layer = l;
  if (layer == 0) return RunStatus::Ok;
  const int py_set = store.work.groups[g].py_set;
  if (py_set < 0 || PyModelFor(store.work.soil[layer].model).OwnWalk != nullptr) {
    pu = UserCurvesUltimate(store, std::abs(py_set), x, out);
    return RunStatus::Ok;
  }
  // One node is looked at, not a pile analysed: the shared values that a
  // walk sets stay as the piles left them.
  SoilState& soil = store.soil;
  const double threshold = soil.threshold;
  const double pi = store.constants.pi;
  nodes.p[1] = 0.0;
  PyEvaluation eval;
  eval.mode = PyMode::Ultimate;
  eval.loading = loading;
  eval.diameter = width;
  PyWalk w{store, nodes, eval, out, SharedValuesOf(store)};
  const RunStatus s = WalkLayer(w, layer, 1, 1);
  soil.threshold = threshold;
  store.constants.pi = pi;
  if (s == RunStatus::Ok) pu = nodes.p[1];
  return s;
}

void SetUpCurveNode(const ModelStore& store, int g, double x, PileNodes& nodes) {
  const GroupRow& row = store.work.groups[g];
  nodes.group = g;
  nodes.property = row.property;
  nodes.h = 0.0;
  if (row.property >= 1 && row.property <= limits::kPileProperties) {
    const PileProperty& prop = store.properties[row.property];
    if (prop.increments > 0) nodes.h = prop.length / prop.increments;
  }
  nodes.nnodes = 1;
  nodes.head_x = row.x;
  nodes.ground = row.ground;
  nodes.has_movement = false;
  nodes.x[1] = x;
  nodes.x[2] = x + nodes.h;
  nodes.first_node.items.fill(0);
  nodes.last_node.items.fill(0);
  for (int l = 1; l <= store.work.soil.count; ++l) {
    if (store.work.soil[l].x_top <= x && x <= store.work.soil[l].x_bottom) {
      nodes.first_node[l] = 1;
      nodes.last_node[l] = 1;
      break;
    }
  }
}

}  // namespace zanto
