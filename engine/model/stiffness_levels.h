#pragma once

#include <array>

#include "engine/model/fixed_table.h"
#include "engine/model/limits.h"
#include "engine/model/records.h"

// The stiffness-estimation values of a load case: plain load levels, or the
// detailed form with its target-deflection data.
namespace zanto {

using StiffnessValues = FixedTable<double, limits::kStiffnessValues>;

// The values of `load_case` as the analysis uses them. With a stiffness
// estimation option of 1 or more and no value given, the ten default load
// levels 0.1 (a single-precision literal, 0.10000000149011612) and log10(2),
// log10(3), ..., log10(10); otherwise the values as given.
StiffnessValues StiffnessLevels(const LoadCase& load_case);

// Number of values from which the list is in the detailed form.
inline constexpr int kDetailedStiffnessCount = 11;

// The detailed form of N values: m = N - 12 levels (none for N = 11 or 12),
// then the target-deflection flag, the controlled degree of freedom, six
// targets (displacements X, Y, Z, rotations X, Y, Z), a tolerance in
// percent, an iteration count and an axial flag, in the slots after the
// levels. Integer slots are truncated; a value beyond the int range gives 0.
struct StiffnessTargets {
  int levels = 0;            // m; the levels are values 1..m
  double target_flag = 0.0;  // not 0: levels are displacement levels
  int dof = 0;               // 1..3 displacement X, Y, Z; 4..6 rotation X, Y, Z
  std::array<double, 6> targets{};
  double tolerance_percent = 0.0;
  int iterations = 0;
  double axial_flag = 0.0;  // 1.0 = consider the axial loads in the piles
};
StiffnessTargets DetailedStiffnessData(const StiffnessValues& values);

}  // namespace zanto
