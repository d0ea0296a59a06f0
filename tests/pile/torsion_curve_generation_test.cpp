#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/pile/axial_curve_generation.h"
#include "tests/pile/axial_fixture.h"

namespace zanto {
namespace {

// The coarse clay pile (240 in in two segments, D = 12 in, FMAX = 10 psi)
// with GJ = 1.0E13 lb in^2, stiff enough that every segment settles at once.
// Torsion stations (X): 0 (1.0E-6 psi), 149.95, 298.9.
class TorqueRotationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f_.CoarseClayPile();
    SetGj(1.0e13);
  }
  void SetGj(double gj) {
    SectionProperties& sp = f_.Store().work.sections[1][1];
    sp.top.gj = sp.bottom.gj = gj;
  }
  RunStatus Generate(int direction) {
    return GenerateTorqueRotationCurve(f_.Store(), f_.Met(),
                                       f_.Listing(CurveFamily::TorqueRotation), 1, direction, 1);
  }
  const GeneratedCurve& Curve() { return f_.Store().work.tr_generated[1]; }
  test::AxialFixture f_;
};

TEST_F(TorqueRotationTest, TipUpSolutionMatchesHandCalculation) {
  ASSERT_EQ(Generate(2), RunStatus::Ok);
  // Fifth tip rotation 0.05 / r = 0.05 / 6 rad: the wall moves 0.05 in.
  //   segment 1 (s = 180): t = 8.8 psi, dT = 8.8 x 4523.904 x 6 = 238862.13,
  //     q = 0.05/6 + 119431.07 x 120 / 1.0E13 = 0.00833476651 rad
  //   segment 2 (s = 60): wall movement 0.0500086 in, t = 8.800774 psi at
  //     X = 149.95 and 8.8E-7 psi at X = 0: t = 3.5214839 psi at s = 60;
  //     T = 238862.13 + 3.5214839 x 4523.904 x 6 = 334447.262 lb-in.
  const GeneratedCurve& c = Curve();
  EXPECT_NEAR(c.points[15].b, 334447.262378, 1e-5);
  EXPECT_NEAR(c.points[15].a, 0.00833820636248, 1e-13);
  EXPECT_NEAR(c.rows[15][3], 0.05 / 6.0, 1e-18);
  EXPECT_EQ(c.rows[15][4], 0.0);
  EXPECT_EQ(c.count, 19);
}

TEST_F(TorqueRotationTest, BothDirectionsHaveTheSameMagnitudes) {
  ASSERT_EQ(Generate(1), RunStatus::Ok);
  ASSERT_EQ(Generate(2), RunStatus::Ok);
  const GeneratedCurve& c = Curve();
  EXPECT_EQ(c.points[10].a, 0.0);
  EXPECT_EQ(c.points[10].b, 0.0);
  for (int i = 1; i <= 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.points[10 - i].a, -c.points[10 + i].a);
    EXPECT_EQ(c.points[10 - i].b, -c.points[10 + i].b);
    EXPECT_EQ(c.rows[10 - i][3], -c.rows[10 + i][3]);
    EXPECT_EQ(c.rows[10 - i][4], 0.0);
    EXPECT_GT(c.points[10 + i].b, 0.0);
  }
  for (int k = 2; k <= 19; ++k) EXPECT_LT(c.points[k - 1].a, c.points[k].a);
}

TEST_F(TorqueRotationTest, ZeroGjIsReportedAndTheSectionIsRigid) {
  SetGj(0.0);
  ASSERT_EQ(Generate(2), RunStatus::Ok);
  const std::string lines = "\n\n       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO\n\n\n";
  EXPECT_EQ(f_.Out(ch::kReport), lines);
  EXPECT_EQ(f_.Out(ch::kRuntimeLog), lines);
  // Without torsional flexibility the head turns with the tip.
  for (int i = 11; i <= 19; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Curve().points[i].a, Curve().rows[i][3]);
    EXPECT_TRUE(std::isfinite(Curve().points[i].b));
    EXPECT_GT(Curve().points[i].b, 0.0);
  }
}

TEST_F(TorqueRotationTest, ListingOfBothCalls) {
  ASSERT_EQ(Generate(1), RunStatus::Ok);
  const std::string& out = f_.Out(ch::kAxialListing);
  const std::string head =
      "\n\n     T-q CURVES, PILE PROPERTY:  1\n\n"
      "          CURVE   N. POINTS     DEPTH           T Value         q Value\n"
      "                                (IN.)          (LBS/IN.)         (RAD)\n"
      "            1         10      0.0000E+00\n"
      "                                               0.0000E+00      0.0000E+00\n"
      // r t = 6 x 0.18E-6, z / r = 0.01 / 6
      "                                               0.1080E-05      0.1667E-02\n";
  EXPECT_EQ(out.substr(0, head.size()), head);
  // Three stations of eleven lines, then the results block.
  const std::string results =
      "\n\n\n"
      "        TOP  MOM.     TOP MOVEMENT     TIP MOVEMENT     TIP  MOM.\n"
      "         LBS-IN.           RAD              RAD         LBS-IN.\n";
  const std::size_t at = out.find(results);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(std::count(out.begin(), out.begin() + static_cast<long>(at), '\n'), 6 + 3 * 11);
  EXPECT_EQ(std::count(out.begin() + static_cast<long>(at), out.end(), '\n'), 5 + 9);
  // The fifth row, negated in the first call (the tip torque stays 0).
  EXPECT_NE(out.find("\n      -0.3344E+06     -0.8338E-02     -0.8333E-02      0.0000E+00\n"),
            std::string::npos);

  // The second call lists only its results.
  const std::size_t before = out.size();
  ASSERT_EQ(Generate(2), RunStatus::Ok);
  EXPECT_EQ(out.substr(before, results.size()), results);
  EXPECT_NE(
      out.find("\n       0.3344E+06      0.8338E-02      0.8333E-02      0.0000E+00\n", before),
      std::string::npos);
}

TEST(GenerateTorqueRotationCurve, ZeroE50OrCohesionAtAClayTip) {
  const std::string banner = "\n                             **** WARNING ****\n";
  struct Row {
    const char* name;
    double e50, cu;
    RunStatus status;
    const char* text;
  };
  const Row rows[] = {
      {"E50", 0.0, 10.0, RunStatus::TorqueRotationZeroE50,
       "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE\n"},
      {"cohesion", 0.01, 0.0, RunStatus::TorqueRotationZeroCohesion,
       "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    test::AxialFixture f;
    f.AddLayer({.code = 3,
                .x_top = 0.0,
                .x_bottom = 299.9,
                .gamma = 0.04,
                .cu = r.cu,
                .e50 = r.e50,
                .fmax = 10.0});
    f.AddPile(1, 240.0, 2, 1,
              {{.to = 240.0, .diameter = 12.0, .area = 1000.0, .e = 1.0e8, .gj = 1.0e13}});
    f.AddGroup(1, 0.0, 0.0);
    f.PrepareSoil();
    EXPECT_EQ(GenerateTorqueRotationCurve(f.Store(), f.Met(),
                                          f.Listing(CurveFamily::TorqueRotation), 1, 2, 1),
              r.status);
    EXPECT_EQ(f.Out(ch::kReport), banner + r.text);
    EXPECT_EQ(f.Out(ch::kRuntimeLog), banner + r.text);
    EXPECT_EQ(f.Store().work.tr_generated[1].count, 0);
  }
}

}  // namespace
}  // namespace zanto
