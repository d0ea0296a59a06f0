#include "engine/soil/equivalent_depth.h"

#include <algorithm>
#include <cmath>

#include "engine/soil/py_stiff_clay_free_water.h"
#include "engine/soil/wedge_resistance.h"

namespace zanto {

namespace {

// Cyclic soft clay keeps 0.72 of its static resistance.
constexpr double kSoftClayCyclic = 0.72;
// Steps of the numerical integration: stiff clay with free water, wedge.
constexpr int kFreeWaterSteps = 40;
constexpr int kWedgeSteps = 50;
// A beyond six diameters in the sand tables, the value the wedge family
// extends below its transition depth.
constexpr double kDeepA = 0.88;

// z > 0 with a z^2 + c z = f; the linear root when a vanishes, 0 when both do.
double QuadraticDepth(double a, double c, double f) {
  if (a > 0.0) return 0.5 * (std::sqrt(std::max(c * c + 4.0 * a * f, 0.0)) - c) / a;
  if (c > 0.0) return f / c;
  return 0.0;
}

// Beyond the integrated part: the rest of F at a resistance per length pd.
double LinearDepth(double start, double rest, double pd) {
  return pd > 0.0 ? start + rest / pd : start;
}

// The depth where the running sum S first exceeds F, interpolated inside
// the step; `found` false when the steps end first (S then holds the sum).
template <typename Resistance>
double StepUntil(double xt, int steps, double f, Resistance&& resistance, double& s, bool& found) {
  s = 0.0;
  found = false;
  if (!(xt > 0.0)) return 0.0;
  const double step = xt / steps;
  for (int k = 1; k <= steps; ++k) {
    const double z = k * step;
    const double previous = s;
    s += resistance(z) * step;
    if (s > f) {
      found = true;
      return z - (s - f) * step / (s - previous);
    }
  }
  return xt;
}

enum class WedgeA { SandTable, Api, SiltTable };

double WedgeEquivalentDepth(const PyNodeParams& q, double f, WedgeA kind) {
  const WedgeCoefficients c = WedgeCoefficientsOf(q.phi, q.pi);
  const double b = q.b;
  const double xt = c.c1 > 0.0 ? (c.c3 - c.c2) * b / c.c1 : 0.0;
  auto resistance = [&](double z) {
    const double zb = z / b;
    double a;
    if (kind == WedgeA::Api) {
      a = q.cyclic ? 0.9 : std::max(3.0 - 0.8 * zb, 0.9);
    } else {
      a = SandCoefficientA(zb, q.cyclic);
    }
    double p = a * q.gamma * b * b * (c.c1 * zb * zb + c.c2 * zb);
    if (kind == WedgeA::SiltTable) p += 3.0 * q.cu * b + q.gamma * b * z + 0.5 * q.cu * z;
    return p;
  };
  double s = 0.0;
  bool found = false;
  const double depth = StepUntil(xt, kWedgeSteps, f, resistance, s, found);
  if (found) return depth;
  double pd = kDeepA * c.c3 * q.gamma * b * q.z;
  if (kind == WedgeA::SiltTable) pd += 9.0 * q.cu * b;
  return LinearDepth(std::max(xt, 0.0), f - s, pd);
}

}  // namespace

double SoftClayEquivalentDepth(const PyNodeParams& q, double f) {
  const double cu = q.cu, b = q.b, gamma = q.gamma;
  // xr = 6 cu b / (gamma b + 0.5 cu): where pu reaches 9 cu b
  const double d = gamma * b + 0.5 * cu;
  const double xr = d > 0.0 ? 6.0 * cu * b / d : 0.0;
  double pd = 9.0 * cu * b;
  // W = integral of (3 cu b + gamma b z + 0.5 cu z) from 0 to xr
  double w = 3.0 * cu * b * xr + 0.5 * gamma * b * xr * xr + 0.25 * cu * xr * xr;
  if (q.cyclic) {
    pd *= kSoftClayCyclic;
    w *= kSoftClayCyclic;
  }
  if (w < f && pd > 0.0) return xr + (f - w) / pd;
  return QuadraticDepth(0.5 * gamma * b + 0.25 * cu, 3.0 * cu * b, f);
}

double StiffClayEquivalentDepth(const PyNodeParams& q, double f) {
  const double cu = q.cu, ca = q.ca, b = q.b, gamma = q.gamma;
  const double d = gamma * b + 0.5 * cu;
  const double xt = d > 0.0 ? (9.0 * cu * b - 3.0 * ca * b) / d : 0.0;
  const double w = 3.0 * cu * b * xt + 0.5 * gamma * b * xt * xt + 0.25 * cu * xt * xt;
  if (w < f && cu * b > 0.0) return xt + (f - w) / (9.0 * cu * b);
  return QuadraticDepth(0.5 * gamma * b + 0.25 * cu, 3.0 * cu * b, f);
}

double StiffClayFreeWaterEquivalentDepth(const PyNodeParams& q, double f) {
  const double cu = q.cu, ca = q.ca, b = q.b, gamma = q.gamma;
  const double d = gamma * b + 2.83 * ca;
  const double xt = d > 0.0 ? (11.0 * cu * b - 2.0 * ca * b) / d : 0.0;
  double factor = 0.0;
  auto resistance = [&](double z) {
    factor = FreeWaterResidualFactor(z / b, q.cyclic);
    return (2.0 * ca * b + gamma * b * z + 2.83 * ca * z) * factor;
  };
  double s = 0.0;
  bool found = false;
  const double depth = StepUntil(xt, kFreeWaterSteps, f, resistance, s, found);
  if (found) return depth;
  return LinearDepth(std::max(xt, 0.0), f - s, 11.0 * cu * b * factor);
}

double SandEquivalentDepth(const PyNodeParams& q, double f) {
  return WedgeEquivalentDepth(q, f, WedgeA::SandTable);
}
double ApiSandEquivalentDepth(const PyNodeParams& q, double f) {
  return WedgeEquivalentDepth(q, f, WedgeA::Api);
}
double SiltEquivalentDepth(const PyNodeParams& q, double f) {
  return WedgeEquivalentDepth(q, f, WedgeA::SiltTable);
}

double WeakRockEquivalentDepth(const PyNodeParams& q, double f) {
  const double cu = 0.5 * q.cu;  // the rock's cohesion: half its compressive strength
  const double b = q.b;
  // W = integral of cu b (1 + 1.4 z / b) from 0 to 3 b
  const double w = 3.0 * b * (b * cu) + 0.5 * 1.4 * cu * (3.0 * b) * (3.0 * b);
  if (w < f && cu * b > 0.0) return 3.0 * b + (f - w) / (5.2 * cu * b);
  return QuadraticDepth(0.7 * cu, cu * b, f);
}

}  // namespace zanto
