#include <algorithm>
#include <cmath>

#include "engine/soil/equivalent_depth.h"
#include "engine/soil/py_model.h"

// Weak rock: a straight line Kir y up to yA, then 0.5 pur (y / yrm)^0.25 up
// to pur. Resistance and initial modulus grow over the top three diameters
// of the rock.
namespace zanto {

namespace {

// Below this strength (force per length squared) there is no rock.
constexpr double kNoStrength = 1.0e-10;
// Keeps the depth in the rock positive at its top, length.
constexpr double kTopOffset = 1.0e-8;

struct Shape {
  double xr;   // depth below the top of the rock layer, length
  double pur;  // ultimate resistance, force per length
  double kir;  // initial modulus Kir = kir Er, force per length squared
  double yrm;  // krm b, length
  double ya;   // end of the straight line, length
};

Shape ShapeAt(const PyNodeParams& q) {
  Shape s;
  const double alpha_r = 1.0 - q.rqd / 150.0;  // strength reduction from RQD
  s.xr = q.X - q.layer_top + kTopOffset;
  double kir;
  if (s.xr <= 3.0 * q.b) {
    // pur = alpha_r qu b (1 + 1.4 xr / b), kir = 100 + 400 xr / (3 b)
    s.pur = alpha_r * q.cu * q.b * (1.0 + 1.4 * s.xr / q.b);
    kir = 100.0 + 400.0 * s.xr / (3.0 * q.b);
  } else {
    s.pur = 5.2 * alpha_r * q.cu * q.b;
    kir = 500.0;
  }
  s.kir = kir * q.er;
  s.yrm = q.e50 * q.b;
  // yA = (0.5 pur / (yrm^0.25 Kir))^(4/3)
  s.ya = std::pow(0.5 * s.pur / (std::pow(s.yrm, 0.25) * s.kir), 4.0 / 3.0);
  return s;
}

RunStatus Check(const PyNodeParams& q, bool first_node, Diagnostics& out) {
  if (first_node || q.cu >= kNoStrength) return RunStatus::Ok;
  out.push_back({.condition = Condition::WeakRockZeroStrength, .x = q.X});
  return RunStatus::WeakRockZeroStrength;
}

// The constants of one node's curve.
struct Curve {
  bool none;  // pur not above 0: no resistance
  double kir, ya, yrm, pur;
  double half_pur;  // 0.5 pur
};

void Prepare(const PyNodeParams& q, PyShape& shape) {
  const Shape s = ShapeAt(q);
  Curve c{};
  c.none = !(s.pur > 0.0);
  c.kir = s.kir;
  c.ya = s.ya;
  c.yrm = s.yrm;
  c.pur = s.pur;
  c.half_pur = 0.5 * s.pur;
  PutPyShape(shape, c);
}

double Evaluate(const PyShape& shape, double y) {
  const Curve c = PyShapeAs<Curve>(shape);
  if (c.none) return 0.0;
  if (y < c.ya) return c.kir * y;
  return std::min(c.half_pur * std::pow(y / c.yrm, 0.25), c.pur);
}

double Resistance(const PyNodeParams& q, double y) {
  PyShape shape;
  Prepare(q, shape);
  return Evaluate(shape, y);
}

double InitialModulus(const PyNodeParams& q) {
  return ShapeAt(q).kir;
}

double LayerResistance(const PyNodeParams& q) {
  return ShapeAt(q).pur;
}

void CurvePoints(const PyNodeParams& q, std::span<double, kPyModelCurvePoints> y) {
  // Deflections over yrm.
  constexpr double kOverYrm[kPyModelCurvePoints] = {0.0005, 0.001, 0.003, 0.006, 0.009, 0.02,
                                                    0.04,   0.06,  0.08,  0.1,   0.25,  0.5,
                                                    0.75,   1.0,   4.0,   8.0,   12.0};
  const double yrm = ShapeAt(q).yrm;
  for (int i = 0; i < kPyModelCurvePoints; ++i) y[static_cast<std::size_t>(i)] = kOverYrm[i] * yrm;
}

void Header(const PyNodeParams& q, PyCurveHeader& h) {
  AddHeaderItem(h, "DEPTH", PyQuantity::Length, q.z);
  AddHeaderItem(h, "DIAM", PyQuantity::Length, q.b);
  AddHeaderItem(h, " PU", PyQuantity::ForcePerLength, ShapeAt(q).pur);
  AddHeaderItem(h, "GAMMA AVG", PyQuantity::UnitWeight, q.gamma);
}

}  // namespace

extern const PyModel kWeakRockPy = {
    .code = 9,
    .needs = kNeedsStrength | kNeedsE50 | kNeedsRock,
    .threshold = ThresholdRule::TwiceDiameterE5AtNode,
    .layer_sum = LayerSumRule::Trapezoid,
    .resets_pi = false,
    .small_modulus_over_ym = false,
    .warns_small_deflection = false,
    .Check = Check,
    .Resistance = Resistance,
    .Prepare = Prepare,
    .Evaluate = Evaluate,
    .InitialModulus = InitialModulus,
    .LayerResistance = LayerResistance,
    .BuriedHeadResistance = nullptr,
    .EquivalentDepth = WeakRockEquivalentDepth,
    .CurvePoints = CurvePoints,
    .Header = Header,
    .OwnWalk = nullptr,
};

}  // namespace zanto
