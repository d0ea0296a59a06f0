#include "engine/pile/axial_unit_resistance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/pile/axial_curve_generation.h"
#include "tests/pile/axial_fixture.h"

namespace zanto {
namespace {

TEST(AdhesionFactor, BranchesOfTheRatio) {
  struct Row {
    const char* name;
    double cu, zg, gamma;
    int units;
    double alpha;
  };
  const Row rows[] = {
      // psi = 3 / 100 / 0.04 = 0.75: 0.5 / sqrt(0.75)
      {"psi below 1", 3.0, 100.0, 0.04, 1, 0.5773502692},
      // psi = 5 / 100 / 0.04 = 1.25: 0.5 / 1.25^0.25, cu above 3.47 psi
      {"psi above 1", 5.0, 100.0, 0.04, 1, 0.4728708045},
      // psi = 7.5 gives 0.302, below 0.5 with cu = 3 < 3.47 psi
      {"soft clay, psi", 3.0, 10.0, 0.04, 1, 1.0},
      // psi = 30 / 1 / 8 = 3.75: 0.359, cu at or above 24 kPa keeps it
      {"metric, stiff", 30.0, 1.0, 8.0, 2, 0.3593041120},
      // psi = 2.5: 0.398, cu = 20 < 24 kPa
      {"metric, soft", 20.0, 1.0, 8.0, 2, 1.0},
      // zg = 0 takes 1.0 in the ratio: psi = 5 / 1 / 0.04 = 125
      {"at the ground surface", 5.0, 0.0, 0.04, 1, 0.5 / std::pow(125.0, 0.25)},
      // a tiny cohesion is raised to the floor 1.0E-10: 0.5 / 1.0E-5
      {"ratio floor", 0.0, 100.0, 0.04, 1, 50000.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(AdhesionFactor(r.cu, r.zg, r.gamma, r.units), r.alpha, 1e-9);
  }
}

TEST(DrilledShaftBeta, LimitedBetweenQuarterAndOnePointTwo) {
  struct Row {
    const char* name;
    double zb;
    int units;
    double beta;
  };
  const Row rows[] = {
      {"1 ft: 1.365 capped", 12.0, 1, 1.2},
      {"10 ft", 120.0, 1, 1.0730925159},
      {"100 ft: 0.15 raised", 1200.0, 1, 0.25},
      {"at the surface", 0.0, 1, 1.2},
      {"3 m", 3.0, 2, 1.0764673315},
      {"open units take inches", 120.0, 3, 1.0730925159},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(DrilledShaftBeta(r.zb, r.units), r.beta, 1e-9);
  }
}

TEST(EstimatedSideTransfer, PerSoilCodeAndInstallation) {
  const double pi = 2.0 * std::asin(1.0);
  // Sand at 10 ft: sigma = 0.04 x 120 = 4.8 psi, phi = 30 degrees.
  // Driven: 0.8 x 4.8 x tan(0.5236 - 0.087) = 1.791867; drilled: beta sigma
  // = 1.0730925 x 4.8 = 5.150844. Clay cu = 5 psi: alpha = 0.472871.
  // Silt cu = 2 psi: psi = 0.41667, alpha = 0.774597.
  struct Row {
    const char* name;
    int code;
    double cu, phi_deg;
    double driven, drilled;
  };
  const Row rows[] = {
      {"soft clay", 1, 5.0, 0.0, 2.4746160019, 2.75},
      {"stiff clay, initial K", 10, 5.0, 0.0, 2.4746160019, 2.75},
      {"liquefied sand as clay", 11, 5.0, 0.0, 2.4746160019, 2.75},
      {"vuggy limestone", 6, 500.0, 0.0, 50.0, 50.0},
      {"weak rock", 9, 500.0, 0.0, 50.0, 50.0},
      {"sand", 4, 0.0, 30.0, 1.7918672696, 5.1508440762},
      {"API sand", 8, 0.0, 30.0, 1.7918672696, 5.1508440762},
      {"silt", 7, 2.0, 30.0, 3.3410606081, 6.2508440762},
      {"user curves", 5, 5.0, 30.0, 0.0, 0.0},
      {"sand below the wall friction angle", 4, 0.0, 4.0, 0.0, 5.1508440762},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SideSoil s;
    s.code = r.code;
    s.cu = r.cu;
    s.gamma = 0.04;
    s.phi = r.phi_deg * pi / 180.0;
    s.zg = 120.0;
    s.zb = 120.0;
    EXPECT_NEAR(EstimatedSideTransfer(s, 1), r.driven, 1e-9);
    EXPECT_NEAR(EstimatedSideTransfer(s, 2), r.drilled, 1e-9);
  }
}

TEST(DrilledSandTipResistance, ByFrictionAngle) {
  struct Row {
    double phi;
    int units;
    double value;
    bool per_area;
  };
  const Row rows[] = {{0.50, 1, 0.1, false},    {0.5236, 1, 222.2, true}, {0.60, 1, 222.2, true},
                      {0.628, 1, 555.56, true}, {0.50, 2, 0.1, false},    {0.55, 2, 1530.0, true},
                      {0.70, 2, 3830.0, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.phi);
    bool per_area = !r.per_area;
    EXPECT_EQ(DrilledSandTipResistance(r.phi, r.units, per_area), r.value);
    EXPECT_EQ(per_area, r.per_area);
  }
}

class EstimateUnitResistanceTest : public ::testing::Test {
 protected:
  UnitResistanceEstimate Estimate(int code, double x) {
    UnitResistanceEstimate e;
    EXPECT_EQ(EstimateUnitResistance(f_.Store(), f_.Met(), code, x, e), RunStatus::Ok);
    return e;
  }
  test::AxialFixture f_;
};

TEST_F(EstimateUnitResistanceTest, ClaySandAndGivenValues) {
  f_.Units(1);
  // Clay to 240 in, sand from 240 to 480 in, both 0.04 pci.
  f_.AddLayer({.code = 1, .x_top = 0.0, .x_bottom = 240.0, .gamma = 0.04, .cu = 5.0, .e50 = 0.01});
  f_.AddLayer({.code = 4, .x_top = 240.0, .x_bottom = 480.0, .gamma = 0.04, .phi_deg = 35.0});
  f_.PrepareSoil();

  // Clay at 100 in: alpha = 0.5 / 1.25^0.25; tip 9 cu = 45 psi.
  UnitResistanceEstimate e = Estimate(1, 100.0);
  EXPECT_EQ(e.side_flag, 1);
  EXPECT_NEAR(e.side_driven, 2.3643540225, 1e-9);
  EXPECT_NEAR(e.side_drilled, 2.75, 1e-12);
  EXPECT_EQ(e.tip_flag, 1);
  EXPECT_NEAR(e.tip_driven, 45.0, 1e-12);
  EXPECT_NEAR(e.tip_drilled, 45.0, 1e-12);

  // Sand at 300 in: sigma = 12 psi, Nq(35) = 40: tip 480 psi driven and
  // 222.2 psi drilled (35 degrees is below 0.628 rad); beta at 25 ft =
  // 1.5 - 0.135 x 5 = 0.825.
  e = Estimate(4, 300.0);
  EXPECT_EQ(e.side_flag, 1);
  EXPECT_NEAR(e.side_drilled, 0.825 * 12.0, 1e-9);
  EXPECT_NEAR(e.side_driven, 0.8 * 12.0 * std::tan(35.0 * std::asin(1.0) / 90.0 - 0.087), 1e-9);
  EXPECT_EQ(e.tip_flag, 1);
  EXPECT_NEAR(e.tip_driven, 480.0, 1e-9);
  EXPECT_EQ(e.tip_drilled, 222.2);
}

TEST_F(EstimateUnitResistanceTest, GivenValuesAndSilt) {
  f_.Units(2);
  // Silt layers: FMAX given in the first, TIPMAX in the second, neither in
  // the third, which has cohesion and no friction angle.
  f_.AddLayer({.code = 7,
               .x_top = 0.0,
               .x_bottom = 10.0,
               .gamma = 9.0,
               .cu = 20.0,
               .phi_deg = 30.0,
               .e50 = 0.01,
               .fmax = 40.0});
  f_.AddLayer({.code = 7,
               .x_top = 10.0,
               .x_bottom = 20.0,
               .gamma = 9.0,
               .cu = 20.0,
               .e50 = 0.01,
               .tipmax = 900.0});
  f_.AddLayer({.code = 7, .x_top = 20.0, .x_bottom = 30.0, .gamma = 9.0, .cu = 20.0, .e50 = 0.01});
  f_.PrepareSoil();

  // FMAX given: no side estimate; silt gets no tip estimate.
  UnitResistanceEstimate e = Estimate(7, 5.0);
  EXPECT_EQ(e.side_flag, 0);
  EXPECT_EQ(e.side_driven, 0.0);
  EXPECT_EQ(e.side_drilled, 0.0);
  EXPECT_EQ(e.tip_flag, 0);
  EXPECT_EQ(e.tip_driven, 0.0);

  // z = 15 m, sigma = 135 kPa, psi = 20 / 15 / 9: alpha = 1.299038, and the
  // sand term of a zero friction angle adds nothing. Drilled: beta at
  // 49.21 ft = 0.552952, beta sigma + 0.55 cu. TIPMAX given: no tip estimate.
  e = Estimate(7, 15.0);
  EXPECT_EQ(e.side_flag, 1);
  EXPECT_NEAR(e.side_driven, 25.9807621135, 1e-9);
  EXPECT_NEAR(e.side_drilled, 85.6485419528, 1e-9);
  EXPECT_EQ(e.tip_flag, 0);

  // Cohesion without friction angle bears as stiff clay: 9 cu.
  e = Estimate(7, 25.0);
  EXPECT_EQ(e.tip_flag, 1);
  EXPECT_NEAR(e.tip_driven, 180.0, 1e-12);
  EXPECT_NEAR(e.tip_drilled, 180.0, 1e-12);
}

}  // namespace
}  // namespace zanto
