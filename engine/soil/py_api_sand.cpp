#include <algorithm>
#include <cmath>

#include "engine/soil/equivalent_depth.h"
#include "engine/soil/py_model.h"
#include "engine/soil/sand_parabola.h"
#include "engine/soil/wedge_resistance.h"

// Sand to API criteria: p = A pu tanh(k x y / (A pu)), with pu from the
// coefficients C1, C2 near the surface and C3 below the transition depth.
namespace zanto {

namespace {

// Below this depth, and below this friction angle, there is no sand
// resistance (length, radians).
constexpr double kNoDepth = 1.0e-10;
constexpr double kNoFriction = 1.0e-10;
// Cyclic A, and the lower bound of the static A = 3 - 0.8 x / b.
constexpr double kCyclicA = 0.9;

struct Shape {
  double shallow, deep;  // (C1 x + C2 b) gamma x and C3 b gamma z, force per length
  double pu;             // the one that applies at x, force per length
  double a;              // coefficient A
};

Shape ShapeAt(const PyNodeParams& q) {
  const WedgeCoefficients c = WedgeCoefficientsOf(q.phi, q.pi);
  Shape s;
  // Transition depth xt = (C3 - C2) b / C1, where both expressions agree.
  const double xt = (c.c3 - c.c2) * q.b / c.c1;
  s.shallow = (c.c1 * q.x + c.c2 * q.b) * q.gamma * q.x;
  s.deep = c.c3 * q.b * q.gamma * q.z;
  s.pu = q.x <= xt ? s.shallow : s.deep;
  s.a = q.cyclic ? kCyclicA : std::max(3.0 - 0.8 * q.x / q.b, kCyclicA);
  return s;
}

RunStatus Check(const PyNodeParams& q, bool first_node, Diagnostics& out) {
  if (first_node || q.phi >= kNoFriction) return RunStatus::Ok;
  out.push_back({.condition = Condition::SandZeroFrictionAngle, .x = q.X});
  return RunStatus::SandZeroFrictionAngle;
}

// The constants of one node's curve: p = A pu tanh(k x y / (A pu)).
struct Curve {
  bool none;   // no resistance: no depth, or A pu not above 0
  double apu;  // A pu, force per length
  double kx;   // k x, force per length squared
};

void Prepare(const PyNodeParams& q, PyShape& shape) {
  Curve c{};
  c.none = q.x < kNoDepth;
  if (!c.none) {
    const Shape s = ShapeAt(q);
    c.apu = s.a * s.pu;
    c.none = !(c.apu > 0.0);
    c.kx = q.k * q.x;
  }
  PutPyShape(shape, c);
}

double Evaluate(const PyShape& shape, double y) {
  const Curve c = PyShapeAs<Curve>(shape);
  if (c.none) return 0.0;
  return c.apu * std::tanh(c.kx * y / c.apu);
}

double Resistance(const PyNodeParams& q, double y) {
  PyShape shape;
  Prepare(q, shape);
  return Evaluate(shape, y);
}

double InitialModulus(const PyNodeParams& q) {
  return q.k * q.x;
}

double LayerResistance(const PyNodeParams& q) {
  const Shape s = ShapeAt(q);
  return s.a * s.pu;
}

void CurvePoints(const PyNodeParams& q, std::span<double, kPyModelCurvePoints> y) {
  SandCurvePoints(q.b, y);
}

void Header(const PyNodeParams& q, PyCurveHeader& h) {
  const Shape s = ShapeAt(q);
  AddHeaderItem(h, "DEPTH", PyQuantity::Length, q.z);
  AddHeaderItem(h, "DIAM", PyQuantity::Length, q.b);
  AddHeaderItem(h, "PHI", PyQuantity::Degrees, q.phi * 180.0 / q.pi);
  AddHeaderItem(h, "GAMMA AVG", PyQuantity::UnitWeight, q.gamma);
  AddHeaderItem(h, "A", PyQuantity::Dimensionless, s.a);
  // The API criterion has no B coefficient.
  AddHeaderItem(h, "B", PyQuantity::Dimensionless, 0.0);
  AddHeaderItem(h, "PCT", PyQuantity::ForcePerLength, s.shallow);
  AddHeaderItem(h, "PCD", PyQuantity::ForcePerLength, s.deep);
}

}  // namespace

extern const PyModel kApiSandPy = {
    .code = 8,
    .needs = kNeedsFriction | kNeedsSubgrade,
    .threshold = ThresholdRule::ResetAtStart,
    .layer_sum = LayerSumRule::Rectangle,
    .resets_pi = true,
    .small_modulus_over_ym = false,
    .warns_small_deflection = false,
    .Check = Check,
    .Resistance = Resistance,
    .Prepare = Prepare,
    .Evaluate = Evaluate,
    .InitialModulus = InitialModulus,
    .LayerResistance = LayerResistance,
    .BuriedHeadResistance = nullptr,
    .EquivalentDepth = ApiSandEquivalentDepth,
    .CurvePoints = CurvePoints,
    .Header = Header,
    .OwnWalk = nullptr,
};

}  // namespace zanto
