#include "engine/pile/axial_curve_generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/pile/axial_fixture.h"

namespace zanto {
namespace {

// A coarse pile for hand calculation: 240 in long in two segments of 120 in,
// D = 12 in, EA = 1.0E11 lb (stiff enough that every segment settles at the
// first repetition, so t is read at the segment's bottom movement), in one
// soft-clay layer with FMAX = 10 psi and TIPMAX = 9 psi, E50 = 0.01.
// Tip: qmax = 9 x 1000 = 9000 lb (0.0009 lb in pull-out), w50 = 0.24 in.
// Stations (X): 0, 0, 0.1, 150, 298.9; the first two carry 1.0E-6 psi.
class CoarsePileTest : public ::testing::Test {
 protected:
  void SetUp() override { f_.CoarseClayPile(); }
  RunStatus Generate(int direction) {
    return GenerateLoadSettlementCurve(f_.Store(), f_.Met(),
                                       f_.Listing(CurveFamily::LoadSettlement), 1, direction, 1);
  }
  const GeneratedCurve& Curve() { return f_.Store().work.ls_generated[1]; }
  test::AxialFixture f_;
};

TEST_F(CoarsePileTest, TipUpSolutionMatchesHandCalculation) {
  ASSERT_EQ(Generate(1), RunStatus::Ok);
  ASSERT_EQ(Generate(2), RunStatus::Ok);
  const GeneratedCurve& c = Curve();
  EXPECT_EQ(c.count, 19);
  EXPECT_EQ(c.points[10].a, 0.0);
  EXPECT_EQ(c.points[10].b, 0.0);

  // Compression, tip movement 0.05 in:
  //   Qt = 0.05 / 0.12 x 0.5 x 9000 sqrt(0.5)                 = 1325.8252 lb
  //   segment 1 (s = 180): t(0.05) = 7.9 + 0.5 x 1.8 = 8.8 psi,
  //     dQ = 8.8 x 12 x 3.1416 x 120 = 39810.355, Q = 41136.180,
  //     w = 0.05 + (1325.8252 + 19905.178) x 120 / 1.0E11 = 0.0500254772
  //   segment 2 (s = 60): t(0.0500254772) = 8.8022929 psi,
  //     Q = 80956.909 lb, w = 0.0500987331 in.
  EXPECT_NEAR(c.points[15].b, 80956.9086927, 1e-6);
  EXPECT_NEAR(c.points[15].a, 0.0500987330568, 1e-12);
  EXPECT_NEAR(c.rows[15][1], 80956.9086927, 1e-6);
  EXPECT_NEAR(c.rows[15][2], 0.0500987330568, 1e-12);
  EXPECT_EQ(c.rows[15][3], 0.05);
  EXPECT_NEAR(c.rows[15][4], 1325.82521472, 1e-7);

  // Pull-out, the same tip movement: the tip carries 0.00013258 lb.
  EXPECT_NEAR(c.points[5].b, -79630.4358368, 1e-6);
  EXPECT_NEAR(c.points[5].a, -0.0500955506880, 1e-12);
  EXPECT_EQ(c.rows[5][3], -0.05);
  EXPECT_NEAR(c.rows[5][4], -0.000132582521472, 1e-15);

  // Ascending settlements, pull-out rows negative.
  for (int k = 2; k <= 19; ++k) {
    SCOPED_TRACE(k);
    EXPECT_LT(c.points[k - 1].a, c.points[k].a);
  }
  EXPECT_LT(c.points[9].b, 0.0);
  EXPECT_GT(c.points[11].b, 0.0);
}

TEST_F(CoarsePileTest, LargestCompressionIsSideCapacityAtResidualPlusTip) {
  ASSERT_EQ(Generate(2), RunStatus::Ok);
  // Ninth tip movement 2.0 in (0.05 D = 0.6 in is smaller): every t-z curve
  // is on its residual 0.93 tmax, the q-w curve at qmax.
  const double side = 0.93 * 10.0 * (12.0 * 3.1416) * 240.0;  // 84144.614 lb
  const double tip = 9.0 * 1000.0;
  EXPECT_NEAR(Curve().points[19].b, side + tip, 1e-6);
  EXPECT_NEAR(Curve().rows[19][3], 2.0, 0.0);
  EXPECT_NEAR(Curve().points[19].a, 2.00012257354, 1e-10);
}

constexpr const char* kPullOutStations = R"(

     T-Z CURVES, PILE PROPERTY:  1

          CURVE   N. POINTS     DEPTH           T Value         Z Value
                                (IN.)            (PSI)           (IN.)
            1         10      0.0000E+00
                                               0.0000E+00      0.0000E+00
                                               0.1800E-06      0.1000E-01
                                               0.3800E-06      0.2000E-01
                                               0.7900E-06      0.4000E-01
                                               0.9700E-06      0.6000E-01
                                               0.1000E-05      0.8000E-01
                                               0.9700E-06      0.1200E+00
                                               0.9300E-06      0.1600E+00
                                               0.9300E-06      0.5000E+00
                                               0.9300E-06      0.1000E+02
            2         10      0.0000E+00
                                               0.0000E+00      0.0000E+00
                                               0.1800E-06      0.1000E-01
                                               0.3800E-06      0.2000E-01
                                               0.7900E-06      0.4000E-01
                                               0.9700E-06      0.6000E-01
                                               0.1000E-05      0.8000E-01
                                               0.9700E-06      0.1200E+00
                                               0.9300E-06      0.1600E+00
                                               0.9300E-06      0.5000E+00
                                               0.9300E-06      0.1000E+02
            3         10      0.1000E+00
                                               0.0000E+00      0.0000E+00
                                               0.1800E+01      0.1000E-01
                                               0.3800E+01      0.2000E-01
                                               0.7900E+01      0.4000E-01
                                               0.9700E+01      0.6000E-01
                                               0.1000E+02      0.8000E-01
                                               0.9700E+01      0.1200E+00
                                               0.9300E+01      0.1600E+00
                                               0.9300E+01      0.5000E+00
                                               0.9300E+01      0.1000E+02
            4         10      0.1500E+03
                                               0.0000E+00      0.0000E+00
                                               0.1800E+01      0.1000E-01
                                               0.3800E+01      0.2000E-01
                                               0.7900E+01      0.4000E-01
                                               0.9700E+01      0.6000E-01
                                               0.1000E+02      0.8000E-01
                                               0.9700E+01      0.1200E+00
                                               0.9300E+01      0.1600E+00
                                               0.9300E+01      0.5000E+00
                                               0.9300E+01      0.1000E+02
            5         10      0.2989E+03
                                               0.0000E+00      0.0000E+00
                                               0.1800E+01      0.1000E-01
                                               0.3800E+01      0.2000E-01
                                               0.7900E+01      0.4000E-01
                                               0.9700E+01      0.6000E-01
                                               0.1000E+02      0.8000E-01
                                               0.9700E+01      0.1200E+00
                                               0.9300E+01      0.1600E+00
                                               0.9300E+01      0.5000E+00
                                               0.9300E+01      0.1000E+02
)";

constexpr const char* kResultsHeading = R"(


        TOP  LOAD     TOP MOVEMENT     TIP MOVEMENT     TIP  LOAD
          LBS              IN.              IN.           LBS
)";

TEST_F(CoarsePileTest, AxialCurveListingOfBothCalls) {
  ASSERT_EQ(Generate(1), RunStatus::Ok);
  const std::string pull_out =
      std::string(kPullOutStations) + kResultsHeading +
      "      -0.1629003E+03 -0.1001955E-03 -0.1000000E-03 -0.2651650E-06\n"
      "      -0.1629003E+04 -0.1001955E-02 -0.1000000E-02 -0.2651650E-05\n"
      "      -0.8145016E+04 -0.5009773E-02 -0.5000000E-02 -0.1325825E-04\n"
      "      -0.1629048E+05 -0.1001955E-01 -0.1000000E-01 -0.2651650E-04\n"
      "      -0.7963044E+05 -0.5009555E-01 -0.5000000E-01 -0.1325825E-03\n"
      "      -0.8912000E+05 -0.1001069E+00 -0.1000000E+00 -0.2651650E-03\n"
      "      -0.8414462E+05 -0.5001010E+00 -0.5000000E+00 -0.6489155E-03\n"
      "      -0.8414462E+05 -0.1000101E+01 -0.1000000E+01 -0.9000000E-03\n"
      "      -0.8414462E+05 -0.2000101E+01 -0.2000000E+01 -0.9000000E-03\n";
  EXPECT_EQ(f_.Out(ch::kAxialListing), pull_out);

  ASSERT_EQ(Generate(2), RunStatus::Ok);
  const std::string compression =
      std::string(R"(
     Q-W CURVE, PILE PROPERTY:  1

         Q Value            W Value
          (LBS)              (IN.)
        0.0000E+00         0.0000E+00
        0.3182E+04         0.1200E+00
        0.4500E+04         0.2400E+00
        0.5511E+04         0.3600E+00
        0.6364E+04         0.4800E+00
        0.7115E+04         0.6000E+00
        0.7794E+04         0.7200E+00
        0.8419E+04         0.8400E+00
        0.9000E+04         0.9600E+00
        0.9000E+04         0.9600E+01
)") + kResultsHeading +
      "       0.1655546E+03  0.1002018E-03  0.1000000E-03  0.2651650E+01\n"
      "       0.1655546E+04  0.1002018E-02  0.1000000E-02  0.2651650E+02\n"
      "       0.8277729E+04  0.5010091E-02  0.5000000E-02  0.1325825E+03\n"
      "       0.1655593E+05  0.1002018E-01  0.1000000E-01  0.2651650E+03\n"
      "       0.8095691E+05  0.5009873E-01  0.5000000E-01  0.1325825E+04\n"
      "       0.9177154E+05  0.1001133E+00  0.1000000E+00  0.2651650E+04\n"
      "       0.9063377E+05  0.5001165E+00  0.5000000E+00  0.6489155E+04\n"
      "       0.9314461E+05  0.1000123E+01  0.1000000E+01  0.9000000E+04\n"
      "       0.9314461E+05  0.2000123E+01  0.2000000E+01  0.9000000E+04\n";
  EXPECT_EQ(f_.Out(ch::kAxialListing), pull_out + compression);
}

TEST_F(CoarsePileTest, TzCurveListingOfTheSegments) {
  ASSERT_EQ(Generate(1), RunStatus::Ok);
  const std::string& out = f_.Out(ch::kTzListing);
  // The heading, the segment layout record and the first tip movement.
  const std::string first =
      "\n     T-Z CURVES, PILE PROPERTY:    1\n\n"
      "           9           1           9           2   120.00000000000000     \n"
      "\n"
      "       N    DEPTH      AXIAL LOAD           MOVEMENT\n"
      "             IN.          LBS                 IN.\n"
      "       1   240.000   -0.2651650E-06      -0.1000000E-03\n"
      "       2   120.000   -0.8143027E+02      -0.1000489E-03\n"
      "       3     0.000   -0.1629003E+03      -0.1001955E-03\n";
  EXPECT_EQ(out.substr(0, first.size()), first);
  // Nine tip movements of six lines each follow the four heading lines.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4 + 9 * 6);
  ASSERT_EQ(Generate(2), RunStatus::Ok);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4 + 18 * 6);
}

TEST_F(CoarsePileTest, ZeroE50OrCohesionAtAClayTipStopsTheGeneration) {
  const std::string banner = "\n                             **** WARNING ****\n";
  struct Row {
    const char* name;
    double e50, cu, tipmax;
    RunStatus status;
    const char* text;
  };
  const Row rows[] = {
      {"E50", 0.0, 10.0, 9.0, RunStatus::LoadSettlementZeroE50,
       "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE\n"},
      {"cohesion", 0.01, 0.0, 0.0, RunStatus::LoadSettlementZeroCohesion,
       "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE\n"},
  };
  for (const Row& r : rows) {
    for (int direction : {1, 2}) {
      SCOPED_TRACE(std::string(r.name) + (direction == 1 ? " pull-out" : " compression"));
      test::AxialFixture f;
      f.AddLayer({.code = 1,
                  .x_top = 0.0,
                  .x_bottom = 299.9,
                  .gamma = 0.04,
                  .cu = r.cu,
                  .e50 = r.e50,
                  .fmax = 10.0,
                  .tipmax = r.tipmax});
      f.AddPile(1, 240.0, 2, 1, {{.to = 240.0, .diameter = 12.0, .area = 1000.0, .e = 1.0e8}});
      f.AddGroup(1, 0.0, 0.0);
      f.PrepareSoil();
      EXPECT_EQ(GenerateLoadSettlementCurve(
                    f.Store(), f.Met(), f.Listing(CurveFamily::LoadSettlement), 1, direction, 1),
                r.status);
      EXPECT_EQ(f.Out(ch::kReport), banner + r.text);
      EXPECT_EQ(f.Out(ch::kRuntimeLog), banner + r.text);
      EXPECT_EQ(f.Store().work.ls_generated[1].count, 0);
    }
  }
}

TEST(GenerateLoadSettlementCurve, StopsOnInvalidPilesAndTipsBelowTheProfile) {
  struct Row {
    const char* name;
    int increments;
    double length;
    bool sections;
    RunStatus status;
  };
  const Row rows[] = {
      // The reader rules these piles out: meeting one is a fault of the
      // engine, named on the runtime log.
      {"no increments", 0, 240.0, true, RunStatus::InternalError},
      {"more increments than nodes", limits::kIncrements + 1, 240.0, true,
       RunStatus::InternalError},
      {"no sections", 2, 240.0, false, RunStatus::InternalError},
      // The tip at X = 320 lies below the profile: the strength look-up at
      // the tip fails first.
      {"tip below the deepest layer", 2, 320.0, true, RunStatus::CohesionOutOfRange},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    test::AxialFixture f;
    f.CoarseClayPile();
    PileProperty& pp = f.Store().properties[1];
    pp.increments = r.increments;
    pp.length = r.length;
    if (!r.sections) pp.sections.count = 0;
    testing::internal::CaptureStderr();
    for (int direction : {1, 2}) {
      EXPECT_EQ(GenerateLoadSettlementCurve(
                    f.Store(), f.Met(), f.Listing(CurveFamily::LoadSettlement), 1, direction, 1),
                r.status);
      EXPECT_EQ(GenerateTorqueRotationCurve(
                    f.Store(), f.Met(), f.Listing(CurveFamily::TorqueRotation), 1, direction, 1),
                r.status);
    }
    // The faults are told as the layer that owns the files writes them.
    const std::string log = f.Out(ch::kRuntimeLog);
    const std::string err = testing::internal::GetCapturedStderr();
    if (r.status == RunStatus::InternalError) {
      EXPECT_NE(err.find("run error: internal fault: "), std::string::npos);
      EXPECT_NE(log.find(" run error: internal fault: "), std::string::npos);
    }
    EXPECT_EQ(f.Store().work.ls_generated[1].count, 0);
    EXPECT_EQ(f.Store().work.tr_generated[1].count, 0);
  }
}

TEST(GenerateLoadSettlementCurve, NinthTipMovementIsAtLeastFivePercentOfTheDiameter) {
  // Units system 2, D = 1.5 m: 0.05 D = 0.075 m exceeds 2 in = 0.0508 m.
  test::AxialFixture f;
  f.Units(2);
  f.AddLayer({.code = 1,
              .x_top = 0.0,
              .x_bottom = 30.0,
              .gamma = 9.0,
              .cu = 50.0,
              .e50 = 0.01,
              .fmax = 40.0,
              .tipmax = 450.0});
  f.AddPile(1, 20.0, 4, 2, {{.to = 20.0, .diameter = 1.5, .area = 1.767, .e = 2.5e7}});
  f.AddGroup(1, 0.0, 0.0);
  f.PrepareSoil();
  ASSERT_EQ(GenerateLoadSettlementCurve(f.Store(), f.Met(), f.Listing(CurveFamily::LoadSettlement),
                                        1, 2, 1),
            RunStatus::Ok);
  EXPECT_DOUBLE_EQ(f.Store().work.ls_generated[1].rows[19][3], 0.075);
  EXPECT_DOUBLE_EQ(f.Store().work.ls_generated[1].rows[18][3], 0.0254);
  EXPECT_DOUBLE_EQ(f.Store().work.ls_generated[1].rows[11][3], 0.0001 * 0.0254);
}

}  // namespace
}  // namespace zanto
