#pragma once

#include "engine/model/analysis_state.h"

// The controls of a foundation stiffness estimation, held among the case's
// stiffness values after its m levels (the detailed form): the
// target-deflection flag T, the controlled degree of freedom c, six
// targets, the tolerance in percent, the pass count K and the axial flag A.
namespace zanto {

struct FoundationControls {
  int target_flag = 0;  // T
  int controlled = 0;   // c, 0 when it names no degree of freedom of the model
  double targets[6] = {0, 0, 0, 0, 0, 0};
  double tolerance = 0.0;   // percent
  int pass_count = 1;       // K, 1 to kTargetPasses
  double axial_flag = 0.0;  // A
};

// The controls after the first `levels` values of the case's working list;
// `ndof` the cap's degrees of freedom (3 or 6). Integer controls are
// rounded, and a value out of range (not a number included) counts as 0.
FoundationControls ReadFoundationControls(const Array1<double, limits::kStiffnessValues>& values,
                                          int levels, int ndof);

}  // namespace zanto
