/*
 * Tests AxialHeadForce and AxialHeadForce2D, which turn an axial head displacement of a pile group
 * into a head force, and SolveAxialPile, which finds node movements and loads for a target head
 * movement. UserCurveTest gives group 1 a four-point user load-settlement curve and checks
 * interpolation, the bearing and pull-out failure warnings and counters, and the clearing of node
 * arrays under the variation option. GeneratedCurveTest first generates the coarse clay pile's
 * curve and then drives the solver. SolveAxialPile reads the shaft and tip curves in
 * `s.axial.work`, so each direct call is preceded by BuildShaftCurves and BuildTipCurve.
 */
#include "engine/pile/axial_head_force.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/pile/axial_curve_generation.h"
#include "engine/pile/axial_stations.h"
#include "engine/pile/pile_analysis.h"
#include "tests/pile/axial_fixture.h"

namespace zanto {
namespace {

// Group 1 with user load-settlement curve 1:
// (-0.5, -100), (0, 0), (0.5, 100), (1.0, 150).
class UserCurveTest : public ::testing::Test {
 protected:
  // AddGroup stored -1 as the group's curve number; replacing it with 1 makes group 1 read this
  // user curve.
  void SetUp() override {
    f_.CoarseClayPile();
    UserCurve& c = f_.Store().ls_curves[1];
    f_.Store().ls_curves.count = 1;
    const double pts[][2] = {{-0.5, -100.0}, {0.0, 0.0}, {0.5, 100.0}, {1.0, 150.0}};
    // The count is advanced before each store, so the points sit at indices 1 to 4 in the order
    // given.
    for (const auto& p : pts) c.points[++c.points.count] = CurvePoint{p[0], p[1]};
    f_.Store().work.groups[1].ls_curve = 1;
    // With record set, going past either end of the curve writes a warning and counts a failure;
    // NoWarningWhileTheCallerRecordsNone clears it.
    failures_.record = true;
  }
  double Force(double d, bool variation = false) {
    // Starting at -1 means a call that never writes the force shows up in the expectations.
    double force = -1.0;
    EXPECT_EQ(
        AxialHeadForce(f_.Store(), f_.Store().axial, 1, d, variation, failures_, f_.Met(), force),
        RunStatus::Ok);
    return force;
  }
  // Same as Force, through the 2D entry and without the variation option.
  double Force2D(double d) {
    double force = -1.0;
    EXPECT_EQ(
        AxialHeadForce2D(f_.Store(), f_.Store().axial, 1, d, false, failures_, f_.Met(), force),
        RunStatus::Ok);
    return force;
  }
  test::AxialFixture f_;
  PileFailures failures_;
};

// Linear between neighbouring points: 0.25 lies between (0, 0) and (0.5, 100), giving 0.25 / 0.5 x
// 100 = 50; 0.75 gives 100 + 0.5 x 50 = 125. The end points themselves return their own forces
// exactly, with no warning.
TEST_F(UserCurveTest, InterpolatesWithinTheCurve) {
  EXPECT_EQ(Force(-0.5), -100.0);
  EXPECT_DOUBLE_EQ(Force(0.25), 50.0);
  EXPECT_DOUBLE_EQ(Force(0.75), 125.0);
  EXPECT_EQ(Force(1.0), 150.0);
  EXPECT_EQ(f_.Out(ch::kWarnings), "");
  EXPECT_EQ(failures_.bearing, 0);
  EXPECT_EQ(failures_.pullout, 0);
}

// Anything past the last displacement, even by 1.0E-9, yields zero force and a bearing warning
// that compares the displacement with the last curve point. Below the first point (-0.5) yields a
// pull-out warning instead.
TEST_F(UserCurveTest, ApparentFailureInBearingAndPullOut) {
  EXPECT_EQ(Force(1.0 + 1.0e-9), 0.0);
  EXPECT_EQ(
      f_.Out(ch::kWarnings),
      "\n"
      "     ** WARNING **  APPARENT FAILURE IN BEARING    ,  PILE GROUP    1\n"
      "                    AX. DISP.=  0.1000E+01 >   0.1000E+01     AX. FORCE=  0.0000E+00\n");
  EXPECT_EQ(failures_.bearing, 1);

  EXPECT_EQ(Force(-0.75), 0.0);
  // The search starts at offset 1 to skip the leading blank line, so it finds the end of the first
  // header. The rest, from the first warning's AX. DISP. line on, must show both warnings in
  // order.
  EXPECT_EQ(
      f_.Out(ch::kWarnings).substr(f_.Out(ch::kWarnings).find("\n", 1) + 1),
      "                    AX. DISP.=  0.1000E+01 >   0.1000E+01     AX. FORCE=  0.0000E+00\n"
      "\n"
      "     ** WARNING **  APPARENT FAILURE IN PULL OUT      PILE GROUP    1\n"
      "                    AX. DISP.= -0.7500E+00 >  -0.5000E+00     AX. FORCE=  0.0000E+00\n");
  EXPECT_EQ(failures_.pullout, 1);
  EXPECT_EQ(failures_.bearing, 1);
}

// Off the curve the force is still zero, but nothing is written or counted.
TEST_F(UserCurveTest, NoWarningWhileTheCallerRecordsNone) {
  failures_.record = false;
  EXPECT_EQ(Force(2.0), 0.0);
  EXPECT_EQ(Force(-2.0), 0.0);
  EXPECT_EQ(f_.Out(ch::kWarnings), "");
  EXPECT_EQ(failures_.bearing, 0);
  EXPECT_EQ(failures_.pullout, 0);
}

// Near zero the two entries part: AxialHeadForce returns 0 for 1.0E-20, while AxialHeadForce2D
// interpolates on the first segment, 1.0E-20 x 100 / 0.5 = 2.0E-18, and gives exactly 0 only at 0.
TEST_F(UserCurveTest, ZeroDisplacementDiffersBetweenTheTwoEntries) {
  EXPECT_EQ(Force(1.0e-20), 0.0);
  EXPECT_DOUBLE_EQ(Force2D(1.0e-20), 2.0e-18);
  EXPECT_EQ(Force2D(0.0), 0.0);
}

// The node arrays are pre-filled with 7 so any entry the call clears reads 0. With 2 increments
// the coarse pile has 3 nodes.
TEST_F(UserCurveTest, UserCurveWithTheVariationOptionLeavesTheNodesZero) {
  AxialState& a = f_.Store().axial;
  a.node_movement.items.fill(7.0);
  a.node_load.items.fill(7.0);
  EXPECT_DOUBLE_EQ(Force(0.25, true), 50.0);
  // The pile's own nodes; the entries beyond them belong to no pile in hand
  // and are not cleared.
  const ModelStore& s = f_.Store();
  const int nodes = s.properties[s.work.groups[1].property].increments + 1;
  // Keeps the loop inside the arrays, so at least one entry past the pile stays outside the check.
  ASSERT_LT(nodes, kAxialNodeEntries);
  for (int k = 1; k <= nodes; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(a.node_movement[k], 0.0);
    EXPECT_EQ(a.node_load[k], 0.0);
  }
}

// The coarse clay pile with its generated curve.
class GeneratedCurveTest : public ::testing::Test {
 protected:
  // Two generations that differ only in their fifth argument. The runtime log is then emptied so
  // each test sees only what its own calls write.
  void SetUp() override {
    f_.CoarseClayPile();
    ASSERT_EQ(GenerateLoadSettlementCurve(f_.Store(), f_.Met(),
                                          f_.Listing(CurveFamily::LoadSettlement), 1, 1, 1),
              RunStatus::Ok);
    ASSERT_EQ(GenerateLoadSettlementCurve(f_.Store(), f_.Met(),
                                          f_.Listing(CurveFamily::LoadSettlement), 1, 2, 1),
              RunStatus::Ok);
    f_.Reset(ch::kRuntimeLog);
  }
  // The generated curve for group 1: points[k].a is a head movement and points[k].b its head load.
  const GeneratedCurve& Curve() { return f_.Store().work.ls_generated[1]; }
  test::AxialFixture f_;
};

TEST_F(GeneratedCurveTest, VariationSolvesThePileAndScalesTheNodeLoads) {
  // A factor of 2 must show up as node_load[1] = 2 x the returned head force.
  f_.Store().work.groups[1].axial_factor = 2.0;
  // Halfway between rows 13 and 14 of the curve (tip movements 0.005 and
  // 0.01 in), where the t-z and q-w curves are nearly linear.
  const double d = 0.5 * (Curve().points[13].a + Curve().points[14].a);
  double interpolated = 0.0, solved = 0.0;
  PileFailures failures;
  ASSERT_EQ(
      AxialHeadForce(f_.Store(), f_.Store().axial, 1, d, false, failures, f_.Met(), interpolated),
      RunStatus::Ok);
  ASSERT_EQ(AxialHeadForce(f_.Store(), f_.Store().axial, 1, d, true, failures, f_.Met(), solved),
            RunStatus::Ok);
  const AxialState& a = f_.Store().axial;
  // The solved head load, close to the interpolated one but not the same.
  EXPECT_NE(solved, interpolated);
  // The solved and interpolated forces must agree within 1 percent.
  EXPECT_NEAR(solved, interpolated, 0.01 * interpolated);
  EXPECT_DOUBLE_EQ(a.node_load[1], 2.0 * solved);
  // Head movement within 1.0E-4 of d relative, the same tolerance
  // SolveAxialPileReproducesTheHeadMovement checks.
  EXPECT_NEAR(a.node_movement[1], d, 1.0e-4 * d);
  // Loads fall from the head to the tip; nothing past the tip node.
  EXPECT_GT(a.node_load[1], a.node_load[2]);
  EXPECT_GT(a.node_load[2], a.node_load[3]);
  EXPECT_GT(a.node_load[3], 0.0);
  // The coarse pile's 2 increments give nodes 1 to 3, so node 4 must stay at zero.
  EXPECT_EQ(a.node_load[4], 0.0);
  EXPECT_EQ(a.node_movement[4], 0.0);

  // Pull-out: negative movements and loads.
  ASSERT_EQ(AxialHeadForce(f_.Store(), f_.Store().axial, 1, -d, true, failures, f_.Met(), solved),
            RunStatus::Ok);
  EXPECT_LT(solved, 0.0);
  EXPECT_NEAR(a.node_movement[1], -d, 1.0e-4 * d);
  EXPECT_LT(a.node_load[3], 0.0);
}

TEST_F(GeneratedCurveTest, SolveAxialPileReproducesTheHeadMovement) {
  ModelStore& s = f_.Store();
  // The stiff pile of the hand calculation, then a compliant one (EA =
  // 4.5E8 lb, a 12 in concrete pile) whose head moves ahead of its tip.
  for (double e : {1.0e8, 4.5e5}) {
    // Area 1000 times E gives EA 1.0E11 and then 4.5E8. Both curves are regenerated for each E,
    // because the rows depend on it.
    s.work.sections[1][1].e = e;
    ASSERT_EQ(
        GenerateLoadSettlementCurve(s, f_.Met(), f_.Listing(CurveFamily::LoadSettlement), 1, 1, 1),
        RunStatus::Ok);
    ASSERT_EQ(
        GenerateLoadSettlementCurve(s, f_.Met(), f_.Listing(CurveFamily::LoadSettlement), 1, 2, 1),
        RunStatus::Ok);
    f_.Reset(ch::kRuntimeLog);
    // Rows 1 to 18 with their next row cover the curve up to row 19, at its start and 30 and 70
    // percent along each interval.
    for (int row = 1; row <= 18; ++row) {
      for (double frac : {0.0, 0.3, 0.7}) {
        const double d =
            Curve().points[row].a + frac * (Curve().points[row + 1].a - Curve().points[row].a);
        // Skipped because the relative tolerance below would become zero there.
        if (d == 0.0) continue;
        SCOPED_TRACE(std::to_string(e) + " " + std::to_string(row) + " " + std::to_string(frac));
        ASSERT_EQ(
            BuildShaftCurves(s, f_.Met(), 1, 1, CurveFamily::LoadSettlement, false, s.axial.work),
            RunStatus::Ok);
        // The tip curve's direction argument follows the sign of d: 2 for movement into the soil,
        // 1 for pull-out.
        ASSERT_EQ(
            BuildTipCurve(s, f_.Met(), d >= 0.0 ? 2 : 1, CurveFamily::LoadSettlement, s.axial.work),
            RunStatus::Ok);
        SolveAxialPile(s, s.axial, 1, 1, d, f_.Met());
        EXPECT_LE(std::fabs(s.axial.node_movement[1] - d), 1.0e-4 * std::fabs(d));
      }
    }
    // An empty log means no pass trace and no pass-limit line for any target.
    EXPECT_EQ(f_.Out(ch::kRuntimeLog), "");
  }
}

TEST_F(GeneratedCurveTest, SolveAxialPileStopsAfterItsLastPass) {
  ModelStore& s = f_.Store();
  // Tip movements ten times too large: every trial overshoots the target
  // and the bracket cannot reach it.
  for (int row = 1; row <= 19; ++row) s.work.ls_generated[1].rows[row][3] *= 10.0;
  // The tip column of the generated rows (column 3) is scaled by 10 before the curves are built,
  // so the solver works from the scaled rows.
  ASSERT_EQ(BuildShaftCurves(s, f_.Met(), 1, 1, CurveFamily::LoadSettlement, false, s.axial.work),
            RunStatus::Ok);
  ASSERT_EQ(BuildTipCurve(s, f_.Met(), 2, CurveFamily::LoadSettlement, s.axial.work),
            RunStatus::Ok);
  SolveAxialPile(s, s.axial, 1, 1, 0.03, f_.Met());
  const std::string& log = f_.Out(ch::kRuntimeLog);
  // Trace of passes 6 to 25, then the pass-limit line with the q-w count.
  int iter = 0;
  // Counts every " ITER" record. Each search resumes one character past the last match, so no
  // match is counted twice.
  for (std::size_t p = log.find(" ITER"); p != std::string::npos; p = log.find(" ITER", p + 1))
    ++iter;
  // 21 records: passes 6 to 25 traced, plus the pass-limit line.
  EXPECT_EQ(iter, 21) << log;
  const std::string limit = " ITER          26          10\n";
  EXPECT_EQ(log.substr(log.size() - limit.size()), limit);
  // Passes before the sixth are not traced; the first traced pass shows the target 0.03.
  EXPECT_NE(log.find(" ITER           6           1   2.9999999999999999E-002"), std::string::npos);
  EXPECT_EQ(log.find(" ITER           5           1"), std::string::npos);
  EXPECT_GT(s.axial.node_movement[1], 0.03);
}

// A target of 5.0 lies beyond row 19. The head takes row 19's movement and load, and the tip node
// 3 moves 2.0, all without a log line.
TEST_F(GeneratedCurveTest, BeyondTheRowsTheEndRowStands) {
  ModelStore& s = f_.Store();
  ASSERT_EQ(BuildShaftCurves(s, f_.Met(), 1, 1, CurveFamily::LoadSettlement, false, s.axial.work),
            RunStatus::Ok);
  ASSERT_EQ(BuildTipCurve(s, f_.Met(), 2, CurveFamily::LoadSettlement, s.axial.work),
            RunStatus::Ok);
  SolveAxialPile(s, s.axial, 1, 1, 5.0, f_.Met());
  EXPECT_DOUBLE_EQ(s.axial.node_movement[1], Curve().points[19].a);
  EXPECT_DOUBLE_EQ(s.axial.node_load[1], Curve().points[19].b);
  EXPECT_DOUBLE_EQ(s.axial.node_movement[3], 2.0);
  EXPECT_EQ(f_.Out(ch::kRuntimeLog), "");
}

}  // namespace
}  // namespace zanto
