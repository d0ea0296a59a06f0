#pragma once

#include "engine/io/run_status.h"
#include "engine/model/cap_state.h"

#include <algorithm>
#include <array>
#include <cmath>

// The steps of the cap solvers' central differences, and the tangent of a
// member of the three-dimensional cap (a pile group, the cap member of an
// embedded cap, the passive load of the cap) by central differences of its
// forces.
namespace zanto {

// The smallest steps, single-precision literals widened: three-dimensional
// translations 1.0e-7 (1.0000000116860974e-7, inches and the open units) or
// 2.54e-9 (2.539999998986295e-9, metres), rotations 1.0e-13
// (1.0000000091613401e-13); two-dimensional translations 1.0e-5
// (9.999999747378752e-6) or 2.54e-7 (2.5399999051378116e-7, metres),
// rotations 1.0e-8 (1.0000000222353253e-8). A cap at rest is stepped by
// them, and the passive load of an embedded cap always is (the load's ramp
// is that step, see PassiveVector3D).
inline constexpr double kTranslationStep3D = static_cast<double>(1.0e-7f);
inline constexpr double kTranslationStepSI3D = static_cast<double>(2.54e-9f);
inline constexpr double kRotationStep3D = static_cast<double>(1.0e-13f);
inline constexpr double kTranslationStep2D = static_cast<double>(1.0e-5f);
inline constexpr double kTranslationStepSI2D = static_cast<double>(2.54e-7f);
inline constexpr double kRotationStep2D = static_cast<double>(1.0e-8f);

inline double TranslationStep3D(int units_system) {
  return units_system == 2 ? kTranslationStepSI3D : kTranslationStep3D;
}
inline double TranslationStep2D(int units_system) {
  return units_system == 2 ? kTranslationStepSI2D : kTranslationStep2D;
}

// The steps sized to the solution. A pile analysis stops once no node
// deflection changes by its tolerance tol between two iterations, so the
// forces it returns are off by about the pile's stiffness times tol, an
// error that jumps wherever the count of iterations changes between two
// nearby displacements. A difference (f(u + h) - f(u - h)) / 2h turns it
// into a relative error of about tol / h: a step of 100 tol keeps that near
// 1 %. The difference itself errs by h^2 f''' / 6, relative (h / s)^2 for
// a response that bends over the displacement s reached so far (a p-y
// curve steepens towards zero deflection): a step of at most 1 % of s keeps
// that near 1.0e-4. Where 100 tol is more than 1 % of s, the tolerance is
// coarser than the cap can resolve at that displacement anyway (its
// residual carries the same error) and the tangent is kept. A step is at
// least 1.0e-6 s, far above the rounding of a pile solution (about 1.0e-12
// of its deflections), and never below the smallest steps, which a cap at
// rest, the start of every case, is stepped by. Each component is sized by
// its own displacement, a rotation theta by the movement a theta it gives
// at the arm a:
//   translation step  max(smallest, min(100 tol, 0.01 s), 1.0e-6 s)
//   rotation step     max(smallest, max(min(100 tol, 0.01 s), 1.0e-6 s) / a), s = a theta
// so that a component that stays near zero while others grow (the sideways
// movement of a cap under a vertical load, on the steep start of the p-y
// curves) keeps a tangent of its own. The arm is 1 m (39.37 in for the inch
// and open units): pile heads lie about that far from the cap's origin and
// a pile bends over a few metres below its head, so a turn that moves a
// point 1 m away by a translation step moves the piles about as much as
// that step.
inline constexpr double kStepsPerTolerance = 100.0;
inline constexpr double kStepFraction = 0.01;
inline constexpr double kRoundingFraction = 1.0e-6;
inline constexpr double kArmSI = 1.0;      // metres
inline constexpr double kArmInch = 39.37;  // inches: 1 m

// The step of every component of a displacement: lengths for translations,
// radians for rotations.
using DifferenceSteps = Vec6;

// What the steps are sized from: the pile analyses' deflection tolerance,
// the smallest steps and the arm, and which components of a displacement
// are translations (1..translations) and rotations (up to components).
struct StepRule {
  double tolerance = 0.0;        // length
  double min_translation = 0.0;  // length
  double min_rotation = 0.0;     // radians
  double arm = kArmInch;         // length
  int translations = 3;
  int components = 6;
};

inline StepRule StepRule3D(double pile_tolerance, int units_system) {
  StepRule r;
  r.tolerance = std::fabs(pile_tolerance);
  r.min_translation = TranslationStep3D(units_system);
  r.min_rotation = kRotationStep3D;
  r.arm = units_system == 2 ? kArmSI : kArmInch;
  return r;
}

// The two-dimensional cap: vertical, horizontal, rotation.
inline StepRule StepRule2D(double pile_tolerance, int units_system) {
  StepRule r = StepRule3D(pile_tolerance, units_system);
  r.min_translation = TranslationStep2D(units_system);
  r.min_rotation = kRotationStep2D;
  r.translations = 2;
  r.components = 3;
  return r;
}

// The steps of differences about the displacement u.
inline DifferenceSteps StepsAt(const StepRule& r, const Vec6& u) {
  DifferenceSteps h{};
  for (int i = 0; i < r.components; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const bool rotation = i >= r.translations;
    const double arm = rotation ? r.arm : 1.0;
    const double s = std::fabs(u[k]) * arm;  // length
    const double t = std::max(std::min(kStepsPerTolerance * r.tolerance, kStepFraction * s),
                              kRoundingFraction * s);
    h[k] = std::max(rotation ? r.min_rotation : r.min_translation, t / arm);
  }
  return h;
}

// The steps of the passive load's tangent, a fraction of the smallest
// steps: the load ramps up over the smallest translation step and is flat
// beyond it, and a difference across that kink gives the Newton iteration
// a slope of neither side, on which it crawls towards the balance by a
// few per cent an iteration. With steps this much shorter only a cap
// within 1 % of the kink sees a blend, and the next correction leaves it.
inline constexpr double kPassiveStepFraction = 0.01;

inline DifferenceSteps PassiveSteps(DifferenceSteps fixed) {
  for (double& h : fixed) h *= kPassiveStepFraction;
  return fixed;
}

inline DifferenceSteps FixedSteps3D(int units_system) {
  const double t = TranslationStep3D(units_system);
  const double r = kRotationStep3D;
  return {t, t, t, r, r, r};
}
inline DifferenceSteps FixedSteps2D(int units_system) {
  const double t = TranslationStep2D(units_system);
  return {t, t, kRotationStep2D, 0.0, 0.0, 0.0};
}

// K with column j = (f(u + h e(j)) - f(u - h e(j))) / h * 0.5, h the
// translation step for j = 1 to 3 and the rotation step for 4 to 6. The
// twelve evaluations run in the order +1 .. +6, then -1 .. -6; `forces` is
// called as forces(displacement, result) and returns a status that ends the
// differences at once.
template <typename Forces>
[[nodiscard]] RunStatus CentralDifferences3D(const DifferenceSteps& steps, const Vec6& u,
                                             Forces&& forces, Mat6& k) {
  k.fill(0.0);
  std::array<Vec6, 6> plus{};
  for (int sign : {1, -1}) {
    for (int j = 1; j <= 6; ++j) {
      const auto jj = static_cast<std::size_t>(j - 1);
      const double h = steps[jj];
      Vec6 up = u;
      up[jj] += sign * h;
      Vec6 f{};
      if (RunStatus s = forces(up, f); s != RunStatus::Ok) return s;
      if (sign > 0) {
        plus[jj] = f;
        continue;
      }
      for (int i = 1; i <= 6; ++i) {
        const auto ii = static_cast<std::size_t>(i - 1);
        At(k, i, j) = (plus[jj][ii] - f[ii]) / h * 0.5;
      }
    }
  }
  return RunStatus::Ok;
}

}  // namespace zanto
