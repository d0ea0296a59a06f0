#include "engine/analysis/foundation_controls.h"

#include <algorithm>
#include <cmath>

namespace zanto {

namespace {

// Slots after the m levels of the detailed form (1-based offsets from m).
constexpr int kTargetFlagSlot = 1;     // T: not 0 = levels are target deflections
constexpr int kControlledDofSlot = 2;  // c: the controlled degree of freedom
constexpr int kTargetsSlot = 3;        // six targets: displacements X, Y, Z, rotations X, Y, Z
constexpr int kToleranceSlot = 9;      // percent
constexpr int kPassCountSlot = 10;     // K
constexpr int kAxialFlagSlot = 11;     // A

// Integer value of a control held among the real stiffness values, clamped
// so that no value converts out of range (not-a-number counts as 0).
int RoundToInt(double v) {
  constexpr double kLargest = 1.0e9;
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::lround(std::clamp(v, -kLargest, kLargest)));
}

using Values = Array1<double, limits::kStiffnessValues>;

// The value of slot m + offset, 0 beyond the list.
double Slot(const Values& values, int m, int offset) {
  const int k = m + offset;
  return k >= 1 && k <= limits::kStiffnessValues ? values[k] : 0.0;
}

}  // namespace

FoundationControls ReadFoundationControls(const Values& values, int m, int ndof) {
  FoundationControls f;
  f.target_flag = RoundToInt(Slot(values, m, kTargetFlagSlot));
  const int c = RoundToInt(Slot(values, m, kControlledDofSlot));
  f.controlled = (c >= 1 && c <= ndof) ? c : 0;
  for (int i = 0; i < 6; ++i) f.targets[i] = Slot(values, m, kTargetsSlot + i);
  f.tolerance = Slot(values, m, kToleranceSlot);
  f.pass_count = std::clamp(RoundToInt(Slot(values, m, kPassCountSlot)), 1, kTargetPasses);
  f.axial_flag = Slot(values, m, kAxialFlagSlot);
  return f;
}

}  // namespace zanto
