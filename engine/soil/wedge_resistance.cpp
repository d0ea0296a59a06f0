#include "engine/soil/wedge_resistance.h"

#include <array>
#include <cmath>

#include "engine/soil/linear_table.h"

namespace zanto {

namespace {

// A and B of the sand p-y criterion against x / b, dimensionless; the last
// value holds beyond 6.0 (the last segment is flat).
constexpr std::array<double, 10> kSandXb = {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
constexpr std::array<double, 10> kSandAStatic = {2.83, 2.48, 2.11, 1.76, 1.48,
                                                 1.23, 1.06, 0.90, 0.88, 0.88};
constexpr std::array<double, 10> kSandACyclic = {0.75, 0.93, 1.07, 1.11, 1.03,
                                                 0.98, 0.94, 0.90, 0.88, 0.88};
constexpr std::array<double, 10> kSandBStatic = {2.14, 1.83, 1.54, 1.27, 1.05,
                                                 0.86, 0.71, 0.53, 0.50, 0.50};
constexpr std::array<double, 10> kSandBCyclic = {0.53, 0.72, 0.83, 0.86, 0.82,
                                                 0.77, 0.70, 0.55, 0.55, 0.55};

}  // namespace

WedgeAngles WedgeAnglesOf(double phi, double pi) {
  WedgeAngles w;
  w.alpha = phi / 2.0;
  w.beta = pi / 4.0 + w.alpha;
  const double ta = std::tan(pi / 4.0 - w.alpha);
  const double tb = std::tan(w.beta);
  w.ka = ta * ta;
  w.kb = tb * tb;
  return w;
}

WedgeCoefficients WedgeCoefficientsOf(double phi, double pi) {
  const WedgeAngles w = WedgeAnglesOf(phi, pi);
  const double tb = std::tan(w.beta);
  const double tal = std::tan(w.alpha);
  WedgeCoefficients c;
  c.c1 = tb * (w.kb * tal +
               kK0 * ((1.0 / std::cos(w.alpha) + 1.0) * std::tan(phi) * std::sin(w.beta) - tal));
  c.c2 = w.kb - w.ka;
  c.c3 = w.kb * w.kb * (kK0 * std::tan(phi) + w.kb) - w.ka;
  return c;
}

double WedgeResistance(double phi, double pi, double gamma, double b, double x) {
  const WedgeAngles w = WedgeAnglesOf(phi, pi);
  const double tb = std::tan(w.beta);
  const double tal = std::tan(w.alpha);
  const double tp = std::tan(phi);
  const double sb = std::sin(w.beta);
  const double tbp = std::tan(w.beta - phi);
  return gamma * x *
         (kK0 * x * tp * sb / (tbp * std::cos(w.alpha)) + tb / tbp * (b + x * tb * tal) +
          kK0 * x * tb * (tp * sb - tal) - w.ka * b);
}

double FlowAroundResistance(double phi, double pi, double gamma, double b, double z) {
  const WedgeAngles w = WedgeAnglesOf(phi, pi);
  const double tb4 = w.kb * w.kb;  // tan^4(beta)
  return w.ka * b * gamma * z * (tb4 * tb4 - 1.0) + kK0 * b * gamma * z * std::tan(phi) * tb4;
}

double SandCoefficientA(double xb, bool cyclic) {
  return InterpolateTable(kSandXb, cyclic ? kSandACyclic : kSandAStatic, xb);
}

double SandCoefficientB(double xb, bool cyclic) {
  return InterpolateTable(kSandXb, cyclic ? kSandBCyclic : kSandBStatic, xb);
}

}  // namespace zanto
