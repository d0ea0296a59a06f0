#pragma once

#include "engine/model/cap_state.h"

namespace zanto {

// Norms of the iteration: IncDsp, IncRot from DDV; TotDsp, TotRot from UDV;
// ErrDsp = IncDsp / TotDsp (the numerator itself when TotDsp is exactly 0);
// MaxDsp, MaxRot the largest components of DDV. `translations` components
// are translations, the rest (up to n) rotations.
void ComputeCapNorms(CapState& cap, int translations, int n);

struct CapConvergenceRule {
  double relative = 0.0;    // CapTolerance
  bool alternate = false;   // absolute tests on MaxDsp / MaxRot as well
  double max_dsp = 0.0;     // CapDeflectionTolerance
  double max_rot = 0.0;     // CapRotationTolerance
  double floor = 0.0;       // a norm at or below it counts as converged
  int late_iteration = 0;   // 0 = no late rule; else from iterations above it...
  double late_floor = 0.0;  // ...a norm at or below this counts as converged
  // The balance test (0: none): the unbalanced forces DFV relative to the
  // load FV, forces to forces and moments to the moments plus the forces
  // times `arm` (a load without moments still sets a scale for them).
  double balance = 0.0;
  double arm = 0.0;  // length
};

struct CapConvergence {
  bool translations = false;
  bool rotations = false;
};

// The convergence test of an iteration after the first of a step. With a
// balance test, each part converges only when its displacement test passes
// and the unbalanced forces of the iteration are within `balance` of the
// load as well.
CapConvergence CapConverged(const CapState& cap, const CapConvergenceRule& rule, int translations,
                            int n);

}  // namespace zanto
