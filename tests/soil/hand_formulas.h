#pragma once

#include <algorithm>
#include <cmath>

#include "engine/soil/wedge_resistance.h"

// Published sand formulas written out for the tests' hand values,
// independent of the engine's code.
namespace zanto::test {

inline const double kHandPi = 2.0 * std::asin(1.0);

// C1, C2, C3 at friction angle phi (radians): beta = 45 + phi / 2,
// Kb = tan^2(beta), Ka = tan^2(45 - phi / 2), K0 = 0.4.
inline WedgeCoefficients CoefficientsByHand(double phi) {
  const double alpha = phi / 2.0, beta = kHandPi / 4.0 + alpha, k0 = 0.4;
  const double kb = std::pow(std::tan(beta), 2.0);
  const double ka = std::pow(std::tan(kHandPi / 4.0 - alpha), 2.0);
  WedgeCoefficients c;
  c.c1 = std::tan(beta) *
         (kb * std::tan(alpha) +
          k0 * ((1.0 / std::cos(alpha) + 1.0) * std::tan(phi) * std::sin(beta) - std::tan(alpha)));
  c.c2 = kb - ka;
  c.c3 = kb * kb * (k0 * std::tan(phi) + kb) - ka;
  return c;
}

// min(pst, psd) of the sand criterion: wedge at depth x, flow-around at z.
inline double SandPsByHand(double phi, double gamma, double b, double x, double z) {
  const double alpha = phi / 2.0, beta = kHandPi / 4.0 + alpha, k0 = 0.4;
  const double ka = std::pow(std::tan(kHandPi / 4.0 - alpha), 2.0);
  const double pst =
      gamma * x *
      (k0 * x * std::tan(phi) * std::sin(beta) / (std::tan(beta - phi) * std::cos(alpha)) +
       std::tan(beta) / std::tan(beta - phi) * (b + x * std::tan(beta) * std::tan(alpha)) +
       k0 * x * std::tan(beta) * (std::tan(phi) * std::sin(beta) - std::tan(alpha)) - ka * b);
  const double psd = ka * b * gamma * z * (std::pow(std::tan(beta), 8.0) - 1.0) +
                     k0 * b * gamma * z * std::tan(phi) * std::pow(std::tan(beta), 4.0);
  return std::min(pst, psd);
}

}  // namespace zanto::test
