#include "engine/soil/soil_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/model_store.h"
#include "tests/support/written_diagnostics.h"

namespace zanto {
namespace {

// Values of one soil row: unit weight, strength, friction angle (radians),
// k, Er, E50, RQD.
struct RowValues {
  double gamma, c, phi, k, er, e50, rqd;
};

void AddLayer(FixedTable<SoilRow, limits::kSoilLayers>& rows, int model, double top, double bottom,
              RowValues t, RowValues b) {
  SoilRow& r = rows[++rows.count];
  r.model = model;
  r.x_top = top;
  r.x_bottom = bottom;
  const double tv[] = {t.gamma, t.c, t.phi, t.k, t.er, t.e50, t.rqd};
  const double bv[] = {b.gamma, b.c, b.phi, b.k, b.er, b.e50, b.rqd};
  for (int i = 1; i <= 7; ++i) {
    r.top[i] = tv[i - 1];
    r.bottom[i] = bv[i - 1];
  }
}

// Four layers: soft clay 0..10, sand 10..30, stiff clay 30..40, soft clay
// 40..50, with the values the echo leaves for each model.
class SoilProfileTest : public ::testing::Test {
 protected:
  SoilProfileTest() {
    FixedTable<SoilRow, limits::kSoilLayers> rows;
    AddLayer(rows, 1, 0.0, 10.0, {60, 100, 0, 0, 0, 0.01, 0}, {80, 200, 0, 0, 0, 0.02, 0});
    AddLayer(rows, 4, 10.0, 30.0, {100, 0, 0.5, 90, 0, 0, 0}, {100, 0, 0.6, 90, 0, 0, 0});
    AddLayer(rows, 2, 30.0, 40.0, {120, 300, 0, 500, 0, 0.007, 0}, {120, 400, 0, 600, 0, 0.008, 0});
    AddLayer(rows, 1, 40.0, 50.0, {130, 500, 0, 0, 0, 0.005, 0}, {130, 600, 0, 0, 0, 0.006, 0});
    BuildSoilProfiles(rows, soil);
  }
  Diagnostics& Out() { return said.Met(); }
  const SoilProfiles& P() const { return soil.profiles; }

  test::WrittenDiagnostics said;
  SoilState soil;
};

TEST_F(SoilProfileTest, FlattensLayersIntoTopAndBottomPoints) {
  EXPECT_EQ(P().count, 8);
  EXPECT_EQ(P().gamma_count, 8);
  EXPECT_EQ(P().x[3], 10.0);  // top of layer 2
  EXPECT_EQ(P().x[4], 30.0);  // its bottom
  EXPECT_EQ(P().strength[5], 300.0);
  EXPECT_EQ(P().friction[4], 0.6);
  EXPECT_EQ(P().gamma[8], 130.0);
}

TEST_F(SoilProfileTest, BuildingStartsTheGeneratorStateOfTheRun) {
  soil.threshold = 0.5;
  soil.xeq[7][3] = 12.0;
  soil.pm[7] = 0.6;
  FixedTable<SoilRow, limits::kSoilLayers> rows;
  AddLayer(rows, 1, 0.0, 10.0, {60, 100, 0, 0, 0, 0.01, 0}, {80, 200, 0, 0, 0, 0.02, 0});
  BuildSoilProfiles(rows, soil);
  EXPECT_EQ(soil.threshold, 1.0e-14);
  EXPECT_EQ(soil.xeq[7][3], 0.0);
  EXPECT_EQ(soil.pm[7], 0.6);  // the group reduction owns the multipliers
  EXPECT_EQ(P().count, 2);
}

TEST_F(SoilProfileTest, PointValueFollowsTheInterfaceRules) {
  struct Row {
    const char* name;
    double value, expected;
  };
  const PointList strength{P().x, P().strength, P().count};
  const PointList friction{P().x, P().friction, P().count};
  const std::vector<Row> rows = {
      // Interface clay over sand: only the upper layer defines a cohesion.
      {"upper only", SoilPointValue(strength, 10.0), 200.0},
      // Interface sand over clay: only the lower layer defines one.
      {"lower only", SoilPointValue(strength, 30.0), 300.0},
      // Both define it: the mean (400 + 500) / 2.
      {"both", SoilPointValue(strength, 40.0), 450.0},
      {"both, k", SubgradeModulusAt(P(), 30.0), 0.5 * (90.0 + 500.0)},
      // Friction angle at the sand top: 0 above, 0.5 below.
      {"phi lower only", SoilPointValue(friction, 10.0), 0.5},
      // Neither layer defines it: the upper value, 0.
      {"neither", SoilPointValue(friction, 40.0), 0.0},
      {"inside layer 1", SoilPointValue(strength, 5.0), 150.0},
      {"inside layer 3", SoilPointValue(strength, 32.5), 325.0},
      // Above the first point the first segment is extended: 100 - 2 * 10.
      {"above the first point", SoilPointValue(strength, -2.0), 80.0},
      {"below the last point", E50At(P(), 60.0), 0.006},
      {"exactly the last point", E50At(P(), 50.0), 0.006},
      {"layer bottom, no interface", RockModulusAt(P(), 50.0), 0.0},
      {"rqd", RqdAt(P(), 20.0), 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(r.value, r.expected, 1e-12);
  }
}

TEST_F(SoilProfileTest, StrengthTakesTheLowerLayerAtAnInterfaceAndNeverAverages) {
  struct Row {
    double x, expected;
  };
  // 10: lower (sand) has none, upper 200. 30: lower 300. 40: lower 500,
  // where the point look-up would give the mean 450.
  for (const Row r : {Row{10.0, 200.0}, Row{30.0, 300.0}, Row{40.0, 500.0}, Row{35.0, 350.0}}) {
    SCOPED_TRACE(r.x);
    double cu = -1.0;
    ASSERT_EQ(StrengthAt(P(), r.x, Out(), cu), RunStatus::Ok);
    EXPECT_DOUBLE_EQ(cu, r.expected);
  }
  double phi = -1.0;
  ASSERT_EQ(FrictionAngleAt(P(), 20.0, Out(), phi), RunStatus::Ok);
  EXPECT_DOUBLE_EQ(phi, 0.55);
  EXPECT_EQ(said.Text(ch::kReport), "");
  EXPECT_EQ(said.Text(ch::kRuntimeLog), "");
}

const std::string kBanner = "\n                             **** WARNING ****\n";

TEST_F(SoilProfileTest, StrengthBeyondTheProfileWarnsWithStatus23) {
  double cu = 1.0;
  EXPECT_EQ(StrengthAt(P(), 57.0, Out(), cu), RunStatus::CohesionOutOfRange);
  EXPECT_EQ(cu, 0.0);
  const std::string expected = kBanner +
                               "     THE VALUE OF X =  0.6E+02 IS BEYOND THE EXTENT OF\n"
                               "     THE INPUT STRENGTH CURVE\n";
  EXPECT_EQ(said.Text(ch::kReport), expected);
  EXPECT_EQ(said.Text(ch::kRuntimeLog), expected);
}

TEST_F(SoilProfileTest, FrictionAngleBeyondTheProfileWarnsWithStatus24) {
  double phi = 1.0;
  EXPECT_EQ(FrictionAngleAt(P(), 57.0, Out(), phi), RunStatus::FrictionAngleOutOfRange);
  EXPECT_EQ(phi, 0.0);
  const std::string expected = kBanner +
                               "     THE VALUE OF X =  0.6E+02 IS BEYOND THE EXTENT OF\n"
                               "     THE INPUT PHI CURVE\n";
  EXPECT_EQ(said.Text(ch::kReport), expected);
  EXPECT_EQ(said.Text(ch::kRuntimeLog), expected);
}

TEST_F(SoilProfileTest, InitialSubgradeModulusDefaultsByUnitsSystem) {
  struct Row {
    const char* name;
    double x;
    int units;
    double expected;
  };
  const std::vector<Row> rows = {
      {"k of 0, pounds and inches", 5.0, 1, 50.0},
      {"k of 0, kilonewtons and metres", 5.0, 2, 13575.0},
      {"k of 0, open units", 5.0, 3, 50.0},
      {"above the soil", -1.0, 2, 0.0},
      {"defined k", 20.0, 2, 90.0},
      {"interface mean", 30.0, 1, 295.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_DOUBLE_EQ(InitialSubgradeModulusAt(P(), r.x, r.units), r.expected);
  }
}

TEST(InitialSubgradeModulus, MagnitudeOfOneTenThousandthIsReplaced) {
  SoilState soil;
  FixedTable<SoilRow, limits::kSoilLayers> rows;
  AddLayer(rows, 4, 0.0, 10.0, {60, 0, 0.5, -1.0e-4, 0, 0, 0}, {60, 0, 0.5, 2.0e-4, 0, 0, 0});
  BuildSoilProfiles(rows, soil);
  EXPECT_EQ(InitialSubgradeModulusAt(soil.profiles, 0.0, 2), 13575.0);  // |-1.0E-4|
  EXPECT_DOUBLE_EQ(InitialSubgradeModulusAt(soil.profiles, 10.0, 2), 2.0e-4);
}

TEST_F(SoilProfileTest, AverageUnitWeightIntegratesFromTheSurface) {
  struct Row {
    const char* name;
    double x, expected;
  };
  const std::vector<Row> rows = {
      {"above the surface", -1.0, 0.0},
      {"at the surface", 0.0, 60.0},
      {"1.0E-7 below the surface", 1.0e-7, 60.0},
      // 0.5 (60 + 70) 5 / 5
      {"inside layer 1", 5.0, 65.0},
      // (0.5 (60 + 80) 10 + 100 x 10) / 20
      {"inside layer 2", 20.0, 85.0},
      {"at the interface", 10.0, 70.0},
      // (700 + 2000 + 1200 + 1300) / 50
      {"last point", 50.0, 104.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    double gamma = -1.0;
    ASSERT_EQ(AverageUnitWeight(P(), r.x, Out(), gamma), RunStatus::Ok);
    EXPECT_NEAR(gamma, r.expected, 1e-12);
  }
}

TEST(AverageUnitWeight, NearTheSurfaceTakesTheFirstNonZeroValue) {
  SoilState soil;
  FixedTable<SoilRow, limits::kSoilLayers> rows;
  AddLayer(rows, 4, 2.0, 10.0, {0, 0, 0.5, 50, 0, 0, 0}, {80, 0, 0.5, 50, 0, 0, 0});
  BuildSoilProfiles(rows, soil);
  Diagnostics met;
  double gamma = 0.0;
  ASSERT_EQ(AverageUnitWeight(soil.profiles, 2.0 + 1.0e-7, met, gamma), RunStatus::Ok);
  EXPECT_EQ(gamma, 80.0);
}

TEST_F(SoilProfileTest, AverageUnitWeightBeyondTheProfileWarnsWithStatus22) {
  double gamma = 1.0;
  EXPECT_EQ(AverageUnitWeight(P(), 57.0, Out(), gamma), RunStatus::UnitWeightOutOfRange);
  EXPECT_EQ(gamma, 0.0);
  const std::string expected =
      kBanner +
      "     THE VALUE OF X = 0.57E+02IS BEYOND THE EXTENT OF/     THE INPUT CURVE FOR UNIT "
      "WEIGHT\n";
  EXPECT_EQ(said.Text(ch::kReport), expected);
  EXPECT_EQ(said.Text(ch::kRuntimeLog), expected);
}

TEST_F(SoilProfileTest, AverageStrengthIntegratesFromTheSurface) {
  // Near the surface: the strength at the point.
  EXPECT_DOUBLE_EQ(AverageStrength(P(), 0.0, Out()), 100.0);
  // 0.5 (100 + 150) 5 / 5
  EXPECT_DOUBLE_EQ(AverageStrength(P(), 5.0, Out()), 125.0);
  // 0.5 (100 + 200) 10 / 20 (the sand adds nothing)
  EXPECT_DOUBLE_EQ(AverageStrength(P(), 20.0, Out()), 75.0);
  EXPECT_EQ(said.Text(ch::kReport), "");
}

TEST_F(SoilProfileTest, AverageStrengthBeyondTheProfileWarnsWithoutStatus) {
  // (1500 + 0 + 0.5 (300 + 400) 10 + 0.5 (500 + 600) 10) / 60: the integral
  // down to the last point over the whole depth.
  EXPECT_DOUBLE_EQ(AverageStrength(P(), 60.0, Out()), 10500.0 / 60.0);
  EXPECT_EQ(said.Text(ch::kReport),
            kBanner +
                "     THE VALUE OF X = 0.60E+02IS BEYOND THE EXTENT OF THE/     INPUT CURVE FOR "
                "STRENGTH\n");
  EXPECT_EQ(said.Text(ch::kRuntimeLog), "");
}

TEST(SoilPointValue, EmptyProfileGivesZeroAndLookupsReportOutOfRange) {
  SoilState soil;
  Diagnostics met;
  double v = 1.0;
  EXPECT_EQ(SubgradeModulusAt(soil.profiles, 3.0), 0.0);
  EXPECT_EQ(StrengthAt(soil.profiles, 3.0, met, v), RunStatus::CohesionOutOfRange);
  EXPECT_EQ(AverageUnitWeight(soil.profiles, 3.0, met, v), RunStatus::UnitWeightOutOfRange);
  EXPECT_EQ(AverageStrength(soil.profiles, 3.0, met), 0.0);
}

}  // namespace
}  // namespace zanto
