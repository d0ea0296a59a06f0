#include <algorithm>
#include <cmath>

#include "engine/soil/equivalent_depth.h"
#include "engine/soil/py_model.h"
#include "engine/soil/sand_parabola.h"
#include "engine/soil/wedge_resistance.h"

// Silt, with cohesion and friction: the sand resistance A ps plus the soft
// clay resistance pc, on the sand parabola with pm = 1.5 (ps + pc).
namespace zanto {

namespace {

// Bearing factor of the clay part, at most 9.
constexpr double kNpMax = 9.0;
// pm over (ps + pc).
constexpr double kPmFactor = 1.5;
// Below this friction angle (radians), and below this value of
// cos^2(slope) - cos^2(phi) for the horizontal ground, the silt stops.
constexpr double kNoFriction = 1.0e-10;
constexpr double kNoSlopeMargin = 1.0e-10;

struct Shape {
  double ps;     // sand part min(pst, psd), both at x, force per length
  double pc;     // clay part min(Np, 9) cu b, force per length
  double a, bc;  // coefficients A and B at x / b
  SandParabola curve;
};

Shape ShapeAt(const PyNodeParams& q) {
  Shape s;
  s.ps = std::min(WedgeResistance(q.phi, q.pi, q.gamma, q.b, q.x),
                  FlowAroundResistance(q.phi, q.pi, q.gamma, q.b, q.x));
  // Np = 3 + gamma x / cu + 0.5 x / b; no cohesion, no clay part.
  const double np = q.cu > 0.0 ? 3.0 + q.gamma * q.x / q.cu + 0.5 * q.x / q.b : 0.0;
  s.pc = std::min(np, kNpMax) * q.cu * q.b;
  s.a = SandCoefficientA(q.x / q.b, q.cyclic);
  s.bc = SandCoefficientB(q.x / q.b, q.cyclic);
  s.curve = SandParabolaOf(s.a * s.ps + s.pc, kPmFactor * (s.ps + s.pc), q.b, q.k * q.x, q.x);
  return s;
}

RunStatus Check(const PyNodeParams& q, bool first_node, Diagnostics& out) {
  const double slope = 0.0;  // the ground surface is horizontal
  const double cs = std::cos(slope);
  const double cp = std::cos(q.phi);
  if (cs * cs - cp * cp < kNoSlopeMargin) {
    out.push_back({.condition = Condition::SiltSlopeTooSteep, .x = q.X});
    return RunStatus::SiltSlopeTooSteep;
  }
  if (!first_node && q.phi < kNoFriction) {
    out.push_back({.condition = Condition::SiltZeroFrictionAngle, .x = q.X});
    return RunStatus::SiltZeroFrictionAngle;
  }
  return RunStatus::Ok;
}

// The curve's constants: the parabola of the node.
void Prepare(const PyNodeParams& q, PyShape& shape) {
  PutPyShape(shape, ShapeAt(q).curve);
}

double Evaluate(const PyShape& shape, double y) {
  return SandParabolaResistance(PyShapeAs<SandParabola>(shape), y, /*line_only_below_ym=*/false);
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
  return ShapeAt(q).curve.pu;
}

// With the pile head below the ground surface layer 1 counts whole, at
// 0.5 (3 cu b + pu) per length.
double BuriedHeadResistance(const PyNodeParams& q) {
  return 0.5 * (3.0 * q.cu * q.b + ShapeAt(q).curve.pu);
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
  AddHeaderItem(h, "B", PyQuantity::Dimensionless, s.bc);
  AddHeaderItem(h, "Puc", PyQuantity::ForcePerLength, s.pc);
  AddHeaderItem(h, "Pus", PyQuantity::ForcePerLength, s.ps);
}

}  // namespace

extern const PyModel kSiltPy = {
    .code = 7,
    .needs = kNeedsStrength | kNeedsFriction | kNeedsSubgrade,
    .threshold = ThresholdRule::ResetAtStart,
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
    .BuriedHeadResistance = BuriedHeadResistance,
    .EquivalentDepth = SiltEquivalentDepth,
    .CurvePoints = CurvePoints,
    .Header = Header,
    .OwnWalk = nullptr,
};

}  // namespace zanto
