#include "engine/soil/py_stiff_clay_free_water.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/soil/equivalent_depth.h"
#include "engine/soil/linear_table.h"
#include "engine/soil/py_model.h"

// Stiff clay with free water: a square-root curve softening to a residual
// resistance (static), or a cyclic curve peaking at Ac pc, each bounded by
// the initial line k x y.
namespace zanto {

namespace {

// Empirical coefficients against x / b, dimensionless.
constexpr std::array<double, 6> kAsXb = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0};
constexpr std::array<double, 6> kAs = {0.223, 0.46, 0.55, 0.59, 0.60, 0.60};
constexpr std::array<double, 4> kAcXb = {0.0, 1.0, 2.0, 3.0};
constexpr std::array<double, 4> kAc = {0.2, 0.29, 0.3, 0.3};

struct Shape {
  double pct, pcd, pc;  // wedge, flow-around and governing resistance, force per length
  double y50;           // E50 b (no factor 2.5), length
  double as, ac;        // coefficients at x / b
  double yp;            // cyclic: 4.1 Ac y50, length
  double kx;            // initial slope k x
};

Shape ShapeAt(const PyNodeParams& q) {
  Shape s;
  s.pct = 2.0 * q.ca * q.b + q.gamma * q.b * q.x + 2.83 * q.ca * q.x;
  s.pcd = 11.0 * q.cu * q.b;
  s.pc = std::min(s.pct, s.pcd);
  s.y50 = q.e50 * q.b;
  s.as = StiffClayAs(q.x / q.b);
  s.ac = StiffClayAc(q.x / q.b);
  s.yp = 4.1 * s.ac * s.y50;
  s.kx = q.k * q.x;
  return s;
}

double StaticResistance(const Shape& s, double y) {
  const double pc = s.pc, y50 = s.y50, as = s.as;
  if (y <= as * y50) return 0.5 * pc * std::sqrt(y / y50);
  if (y <= 6.0 * as * y50)
    return 0.5 * pc * std::sqrt(y / y50) - 0.055 * pc * std::pow(y / (as * y50) - 1.0, 1.25);
  const double peak = 0.5 * pc * std::sqrt(6.0 * as) - 0.411 * pc;
  if (y <= 18.0 * as * y50) return peak - (0.0625 / y50) * pc * (y - 6.0 * as * y50);
  return peak - 0.75 * as * pc;
}

double CyclicResistance(const Shape& s, double y) {
  const double pc = s.pc, yp = s.yp, ac = s.ac;
  if (y <= 0.6 * yp)
    return ac * pc * (1.0 - std::pow(std::fabs((y - 0.45 * yp) / (0.45 * yp)), 2.5));
  if (y <= 1.8 * yp) return 0.936 * ac * pc - (0.085 / s.y50) * pc * (y - 0.6 * yp);
  // 0.936 Ac pc - (0.102 / y50) pc yp, with yp / y50 = 4.1 Ac so that a
  // zero y50 stays finite.
  return 0.936 * ac * pc - 0.102 * pc * 4.1 * ac;
}

double Resistance(const PyNodeParams& q, double y) {
  const Shape s = ShapeAt(q);
  const double p = q.cyclic ? CyclicResistance(s, y) : StaticResistance(s, y);
  return std::min(p, s.kx * y);
}

double InitialModulus(const PyNodeParams& q) {
  return q.k * q.x;
}

double LayerResistance(const PyNodeParams& q) {
  return FreeWaterResidualFactor(q.x / q.b, q.cyclic) * ShapeAt(q).pc;
}

void CurvePoints(const PyNodeParams& q, std::span<double, kPyModelCurvePoints> y) {
  const Shape s = ShapeAt(q);
  if (q.cyclic) {
    // 0, 0.05 yp to 0.6 yp, 1.0, 1.4, 1.8 yp and 20 yp.
    for (int i = 0; i <= 12; ++i) y[static_cast<std::size_t>(i)] = 0.05 * i * s.yp;
    for (int i = 1; i <= 3; ++i) y[static_cast<std::size_t>(12 + i)] = (0.6 + 0.4 * i) * s.yp;
    y[16] = 20.0 * s.yp;
  } else {
    // 0, 0.5 As y50 to 6 As y50, 10, 14, 18 As y50 and 200 As y50.
    const double ay = s.as * s.y50;
    for (int i = 0; i <= 12; ++i) y[static_cast<std::size_t>(i)] = 0.5 * i * ay;
    for (int i = 1; i <= 3; ++i) y[static_cast<std::size_t>(12 + i)] = (6.0 + 4.0 * i) * ay;
    y[16] = 200.0 * ay;
  }
}

void Header(const PyNodeParams& q, PyCurveHeader& h) {
  const Shape s = ShapeAt(q);
  AddHeaderItem(h, "DEPTH BELOW GS", PyQuantity::Length, q.z);
  AddHeaderItem(h, "DIAM", PyQuantity::Length, q.b);
  AddHeaderItem(h, "C", PyQuantity::Stress, q.cu);
  AddHeaderItem(h, "CAVG", PyQuantity::Stress, q.ca);
  AddHeaderItem(h, "GAMMA", PyQuantity::UnitWeight, q.gamma);
  AddHeaderItem(h, "E50", PyQuantity::Dimensionless, q.e50);
  h.has_as_ac = true;
  h.as = s.as;
  h.ac = s.ac;
}

}  // namespace

double StiffClayAs(double xb) {
  return InterpolateTable(kAsXb, kAs, xb);
}
double StiffClayAc(double xb) {
  return InterpolateTable(kAcXb, kAc, xb);
}

double FreeWaterResidualFactor(double xb, bool cyclic) {
  const double as = StiffClayAs(xb);
  if (cyclic) return 0.936 * StiffClayAc(xb) - 0.418 * as;
  return 1.225 * std::sqrt(as) - 0.75 * as - 0.411;
}

extern const PyModel kStiffClayFreeWaterPy = {
    .code = 2,
    .needs = kNeedsStrength | kNeedsAverageCohesion | kNeedsSubgrade | kNeedsE50,
    .threshold = ThresholdRule::Keep,
    .layer_sum = LayerSumRule::Rectangle,
    .resets_pi = false,
    .small_modulus_over_ym = false,
    .warns_small_deflection = false,
    .Check = nullptr,
    .Resistance = Resistance,
    .InitialModulus = InitialModulus,
    .LayerResistance = LayerResistance,
    .BuriedHeadResistance = nullptr,
    .EquivalentDepth = StiffClayFreeWaterEquivalentDepth,
    .CurvePoints = CurvePoints,
    .Header = Header,
    .OwnWalk = nullptr,
};

}  // namespace zanto
