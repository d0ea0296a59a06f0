#include "engine/pile/torsion_head_moment.h"

#include <gtest/gtest.h>

#include "engine/pile/pile_analysis.h"
#include "tests/pile/axial_fixture.h"

namespace zanto {
namespace {

// Group 1 refers to the generated torque-rotation curve of property 1, set
// here to the straight line T = 1.0E5 q through 19 points, q = (k - 10)
// x 0.001 rad.
class TorsionalHeadMomentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f_.CoarseClayPile();
    GeneratedCurve& c = f_.Store().work.tr_generated[1];
    c.count = 19;
    for (int k = 1; k <= 19; ++k) {
      const double q = (k - 10) * 0.001;
      c.points[k] = CurvePoint{q, 1.0e5 * q};
    }
    failures_.record = true;
  }
  double Torque(double rotation) {
    return TorsionalHeadMoment(f_.Store(), 1, rotation, failures_, f_.Met());
  }
  test::AxialFixture f_;
  PileFailures failures_;
};

TEST_F(TorsionalHeadMomentTest, InterpolatesThroughTheOrigin) {
  EXPECT_EQ(Torque(0.0), 0.0);
  EXPECT_DOUBLE_EQ(Torque(0.0025), 250.0);
  EXPECT_DOUBLE_EQ(Torque(-0.009), -900.0);
  EXPECT_DOUBLE_EQ(Torque(0.009), 900.0);
  EXPECT_EQ(f_.Out(ch::kWarnings), "");
  EXPECT_EQ(failures_.torsion, 0);
}

TEST_F(TorsionalHeadMomentTest, BeyondTheCurveIsAnApparentFailure) {
  EXPECT_EQ(Torque(0.0095), 0.0);
  EXPECT_EQ(Torque(-0.012), 0.0);
  EXPECT_EQ(
      f_.Out(ch::kWarnings),
      "\n"
      "     ** WARNING **  APPARENT FAILURE IN TORSION       PILE GROUP    1\n"
      "                    ROTATION =  0.9500E-02 >   0.9000E-02     T. MOMENT=  0.0000E+00\n"
      "\n"
      "     ** WARNING **  APPARENT FAILURE IN TORSION       PILE GROUP    1\n"
      "                    ROTATION = -0.1200E-01 >  -0.9000E-02     T. MOMENT=  0.0000E+00\n");
  EXPECT_EQ(failures_.torsion, 2);

  failures_.record = false;
  EXPECT_EQ(Torque(1.0), 0.0);
  EXPECT_EQ(failures_.torsion, 2);
}

TEST_F(TorsionalHeadMomentTest, UserCurveAndStiffness) {
  // Secant over the whole generated curve and the slope ending at the origin.
  EXPECT_DOUBLE_EQ(TorsionalStiffness(f_.Store(), 1, 0), 1.0e5);
  EXPECT_DOUBLE_EQ(TorsionalStiffness(f_.Store(), 1, 1), 1.0e5);

  // User curve 2: (-0.01, -500), (0, 0), (0.01, 800), (0.02, 1000).
  ModelStore& s = f_.Store();
  s.tr_curves.count = 2;
  UserCurve& c = s.tr_curves[2];
  const double pts[][2] = {{-0.01, -500.0}, {0.0, 0.0}, {0.01, 800.0}, {0.02, 1000.0}};
  for (const auto& p : pts) c.points[++c.points.count] = CurvePoint{p[0], p[1]};
  s.work.groups[1].tr_curve = 2;
  EXPECT_DOUBLE_EQ(Torque(0.015), 900.0);
  EXPECT_DOUBLE_EQ(TorsionalStiffness(s, 1, 0), 1500.0 / 0.03);
  EXPECT_DOUBLE_EQ(TorsionalStiffness(s, 1, 2), 50000.0);  // segment ending at (0, 0)

  // A curve with no rotation at or above 0 takes its last segment.
  c.points.count = 0;
  const double neg[][2] = {{-0.03, -900.0}, {-0.02, -800.0}, {-0.01, -500.0}};
  for (const auto& p : neg) c.points[++c.points.count] = CurvePoint{p[0], p[1]};
  EXPECT_DOUBLE_EQ(TorsionalStiffness(s, 1, 1), 30000.0);
}

}  // namespace
}  // namespace zanto
