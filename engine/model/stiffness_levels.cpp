#include "engine/model/stiffness_levels.h"

#include <cmath>

namespace zanto {

namespace {
// Default load levels: 0.1 as the single-precision literal the levels have
// always started from (0.10000000149011612), then log10(2) .. log10(10).
constexpr int kDefaultLevels = 10;
constexpr double kFirstDefaultLevel = static_cast<double>(0.1f);

// Slots after the levels of the detailed form.
constexpr int kDetailedLevelOffset = 12;  // m = N - 12
constexpr int kTargetSlots = 11;          // flag, dof, 6 targets, tolerance, passes, axial

int ToInt(double v) {
  constexpr double kLimit = 1.0e9;
  if (!(v > -kLimit && v < kLimit)) return 0;
  return static_cast<int>(v);
}
}  // namespace

StiffnessValues StiffnessLevels(const LoadCase& load_case) {
  if (load_case.stiffness_option < 1 || load_case.stiffness_values.count != 0) {
    return load_case.stiffness_values;
  }
  StiffnessValues v;
  v.count = kDefaultLevels;
  v[1] = kFirstDefaultLevel;
  for (int k = 2; k <= kDefaultLevels; ++k) v[k] = std::log10(static_cast<double>(k));
  return v;
}

StiffnessTargets DetailedStiffnessData(const StiffnessValues& values) {
  StiffnessTargets t;
  int m = values.count - kDetailedLevelOffset;
  if (m < 0) m = 0;
  if (m + kTargetSlots > StiffnessValues::Capacity())
    m = StiffnessValues::Capacity() - kTargetSlots;
  t.levels = m;
  t.target_flag = values[m + 1];
  t.dof = ToInt(values[m + 2]);
  for (int k = 0; k < 6; ++k) t.targets[static_cast<std::size_t>(k)] = values[m + 3 + k];
  t.tolerance_percent = values[m + 9];
  t.iterations = ToInt(values[m + 10]);
  t.axial_flag = values[m + 11];
  return t;
}

}  // namespace zanto
