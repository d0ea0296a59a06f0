#include "engine/pile/axial_tip_up.h"

#include <cmath>

namespace zanto {

namespace {
// Perimeter factor pi of the side transfer, as a plain constant.
constexpr double kPerimeterPi = 3.1416;
// A rigidity not above this is treated as rigid.
constexpr double kZeroRigidity = 1.0e-6;
}  // namespace

TipUpOutcome SolveTipUp(AxialWorkSet& w, double tip_force, double tip_move, double lever) {
  TipUpOutcome out;
  const double h = w.h;
  const double shaft = w.diameter * kPerimeterPi * h * lever;  // dQ per unit t
  double qb = tip_force;
  double wb = tip_move;
  double s = w.length - 0.5 * h;
  w.segment_force[1] = qb;
  w.segment_move[1] = wb;
  for (int j = 1; j <= w.increments; ++j) {
    const double k = StiffnessAt(w, s);
    const double flex = k > kZeroRigidity ? h / k : 0.0;  // movement per unit load
    double wm = wb;
    double qt = qb, wt = wb;
    bool settled = false;
    for (int rep = 1; rep <= kMaxSegmentRepetitions && !settled; ++rep) {
      const double dq = TransferAt(w, s, lever * wm) * shaft;
      qt = qb + dq;
      wt = wb + (qb + 0.5 * dq) * flex;
      const double qm = 0.5 * (qt + qb);
      const double wm_next = wb + 0.5 * (qm + qb) * 0.5 * flex;
      settled = std::fabs(wm_next - wm) <= kSegmentTolerance;
      wm = wm_next;
    }
    if (!settled && out.unconverged_segment == 0) out.unconverged_segment = j;
    qb = qt;
    wb = wt;
    w.segment_force[j + 1] = qb;
    w.segment_move[j + 1] = wb;
    s -= h;
  }
  out.head_force = qb;
  out.head_move = wb;
  return out;
}

Diagnostic UnconvergedSegment(CurveFamily family, int property, int group, int segment) {
  return {.condition = family == CurveFamily::TorqueRotation ? Condition::TorsionSegmentUnconverged
                                                             : Condition::AxialSegmentUnconverged,
          .group = group,
          .property = property,
          .values = {static_cast<double>(kMaxSegmentRepetitions), static_cast<double>(segment)}};
}

}  // namespace zanto
