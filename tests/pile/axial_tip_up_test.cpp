#include "engine/pile/axial_tip_up.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/pile/axial_transfer_shapes.h"
#include "tests/support/written_diagnostics.h"

namespace zanto {
namespace {

// A pile of one uniform section in a work set built by hand: one station
// with the driven-clay t-z curve (tmax = 10 psi), EA from the stiffness
// table and the driven-clay q-w curve of qmax = 9000 lb, w50 = 0.24 in.
AxialWorkSet OneStationPile(double length, int increments, double ea) {
  AxialWorkSet w;
  w.length = length;
  w.increments = increments;
  w.h = length / increments;
  w.diameter = 12.0;
  w.station_count = 1;
  AxialStation& st = w.stations[1];
  st.x = 0.0;
  st.tmax = 10.0;
  BuildTzCurve(TzShape::DrivenClay, st.tmax, 0.0, 12.0, 1, st.t, st.z);
  w.stiffness_count = 2;
  w.stiffness_s[1] = 0.0;
  w.stiffness_s[2] = length;
  w.stiffness_value[1] = w.stiffness_value[2] = ea;
  QwInput in;
  in.qmax = 9000.0;
  in.diameter = in.tip_diameter = 12.0;
  in.e50 = 0.01;
  EXPECT_EQ(BuildQwCurve(in, w.tip_q, w.tip_w), QwOutcome::Ok);
  return w;
}

TEST(SolveTipUp, SegmentRepeatsUntilItsMidpointSettles) {
  // L = 120 in, one segment, EA = 1.0E8 lb, tip movement 0.05 in.
  // Tip load: 0.05 / 0.12 x 0.5 x 9000 sqrt(0.5) = 1325.8252 lb.
  // Perimeter x h = 12 x 3.1416 x 120 = 4523.904 in^2; on 0.04..0.06 in the
  // t-z curve is t = 7.9 + 90 (z - 0.04) psi.
  //   wm = 0.05:      t = 8.8,     wm' = 0.05 + (Qb + dQ/4) 60 / EA = 0.0567670
  //   wm = 0.0567670: t = 9.40903, wm' = 0.0571803 (changed 4.1E-4)
  //   wm = 0.0571803: t = 9.44623, wm' = 0.0572056 (changed 2.5E-5): solved
  // Head: Q = 1325.8252 + 9.44623 x 4523.904 = 44059.662 lb,
  //       w = 0.05 + (1325.8252 + 0.5 dQ) 120 / EA = 0.07723129 in.
  AxialWorkSet w = OneStationPile(120.0, 1, 1.0e8);
  const double qt = TipLoadAt(w, 0.05);
  EXPECT_NEAR(qt, 1325.8252147, 1e-6);
  const TipUpOutcome out = SolveTipUp(w, qt, 0.05, 1.0);
  EXPECT_EQ(out.unconverged_segment, 0);
  EXPECT_NEAR(out.head_force, 44059.6616833, 1e-6);
  EXPECT_NEAR(out.head_move, 0.0772312921388, 1e-12);
  EXPECT_EQ(w.segment_force[1], qt);
  EXPECT_EQ(w.segment_move[1], 0.05);
  EXPECT_EQ(w.segment_force[2], out.head_force);
  EXPECT_EQ(w.segment_move[2], out.head_move);
}

TEST(SolveTipUp, ZeroRigidityIsTakenAsRigid) {
  // No movement is added: t stays at z = 0.05 (8.8 psi) over both segments.
  AxialWorkSet w = OneStationPile(240.0, 2, 0.0);
  const TipUpOutcome out = SolveTipUp(w, 100.0, 0.05, 1.0);
  EXPECT_EQ(out.unconverged_segment, 0);
  EXPECT_NEAR(out.head_force, 100.0 + 2.0 * 8.8 * 4523.904, 1e-6);
  EXPECT_EQ(out.head_move, 0.05);
  EXPECT_TRUE(std::isfinite(out.head_force));
}

TEST(SolveTipUp, StopsASegmentThatWillNotSettle) {
  // A t-z curve that drops from 1 to 0 at z = 0.001: the midpoint movement
  // swings between 0 and 3.1416 / 8 for ever (D = h = EA = 1).
  AxialWorkSet w;
  w.length = 1.0;
  w.increments = 1;
  w.h = 1.0;
  w.diameter = 1.0;
  w.station_count = 1;
  AxialStation& st = w.stations[1];
  const double z[] = {0.0, 0.001, 0.0011, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0};
  for (int j = 1; j <= kTransferPoints; ++j) {
    st.z[j] = z[j - 1];
    st.t[j] = j <= 2 ? 1.0 : 0.0;
  }
  w.stiffness_count = 2;
  w.stiffness_s[2] = 1.0;
  w.stiffness_value[1] = w.stiffness_value[2] = 1.0;
  const TipUpOutcome out = SolveTipUp(w, 0.0, 0.0, 1.0);
  EXPECT_EQ(out.unconverged_segment, 1);
  // The hundredth repetition (at wm = 3.1416 / 8, t = 0) stands.
  EXPECT_EQ(out.head_force, 0.0);
  EXPECT_EQ(out.head_move, 0.0);

  test::WrittenDiagnostics said;
  said.Met().push_back(UnconvergedSegment(CurveFamily::LoadSettlement, 3, 12, 7));
  said.Met().push_back(UnconvergedSegment(CurveFamily::TorqueRotation, 3, 12, 7));
  EXPECT_EQ(said.Text(ch::kRuntimeLog),
            "     ** WARNING **  AXIAL SEGMENT ITERATION STOPPED AFTER 100 REPETITIONS, "
            "PILE PROPERTY  3, PILE GROUP   12, SEGMENT FROM TIP   7\n"
            "     ** WARNING **  TORSION SEGMENT ITERATION STOPPED AFTER 100 REPETITIONS, "
            "PILE PROPERTY  3, PILE GROUP   12, SEGMENT FROM TIP   7\n");
}

}  // namespace
}  // namespace zanto
