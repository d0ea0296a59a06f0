#include "engine/pile/axial_soil_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/pile/axial_fixture.h"

namespace zanto {
namespace {

class StrengthParameterAtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // FMAX 10 at the top of layer 1 to 20 at its bottom, 40 in layer 2;
    // TIPMAX 100 and 300; BPHI 30 degrees and 0.
    test::LayerData top{
        .code = 4, .x_top = 0.0, .x_bottom = 100.0, .phi_deg = 30.0, .fmax = 10.0, .tipmax = 100.0};
    test::LayerData bottom = top;
    bottom.fmax = 20.0;
    f_.AddLayer(top, &bottom);
    f_.AddLayer({.code = 1, .x_top = 100.0, .x_bottom = 200.0, .fmax = 40.0, .tipmax = 300.0});
  }
  double At(StrengthParameter c, double x) {
    double v = -1.0;
    EXPECT_EQ(StrengthParameterAt(f_.Store(), f_.Met(), c, x, v), RunStatus::Ok);
    return v;
  }
  test::AxialFixture f_;
};

TEST_F(StrengthParameterAtTest, InterpolatesWithinTheDepthPoints) {
  EXPECT_DOUBLE_EQ(At(StrengthParameter::Fmax, 50.0), 15.0);
  // Above the first point the first segment is extended.
  EXPECT_DOUBLE_EQ(At(StrengthParameter::Fmax, -50.0), 5.0);
  // At an interface the lower layer's top takes over.
  EXPECT_DOUBLE_EQ(At(StrengthParameter::Fmax, 100.0), 40.0);
  EXPECT_DOUBLE_EQ(At(StrengthParameter::Tipmax, 150.0), 300.0);
  EXPECT_NEAR(At(StrengthParameter::Bphi, 50.0), 30.0 * f_.Store().constants.pi / 180.0, 1e-15);
  // Exactly on the last depth: the last value, no warning.
  EXPECT_DOUBLE_EQ(At(StrengthParameter::Fmax, 200.0), 40.0);
  EXPECT_EQ(f_.Out(ch::kReport), "");
  EXPECT_EQ(f_.Out(ch::kRuntimeLog), "");
}

TEST_F(StrengthParameterAtTest, PointsCloserThanOneMillionthGiveTheirMean) {
  // Move layer 2 down by 5.0E-7: between the two points the mean is used.
  f_.Store().work.soil[2].x_top = 100.0 + 5.0e-7;
  EXPECT_DOUBLE_EQ(At(StrengthParameter::Fmax, 100.0 + 2.0e-7), 30.0);
  EXPECT_DOUBLE_EQ(At(StrengthParameter::Tipmax, 100.0 + 2.0e-7), 200.0);
}

TEST_F(StrengthParameterAtTest, BeyondTheLastDepthWarnsAndSetsTheStatus) {
  const std::string banner = "\n                             **** WARNING ****\n";
  struct Row {
    const char* name;
    StrengthParameter column;
    RunStatus status;
    std::string warning;
  };
  const Row rows[] = {
      {"FMAX", StrengthParameter::Fmax, RunStatus::SideFrictionOutOfRange,
       banner + "     THE VALUE OF X = 0.25E+03 IS BEYOND THE EXTENT OF\n"
                "     THE INPUT MAX. LOAD TRANSFER\n"},
      {"TIPMAX", StrengthParameter::Tipmax, RunStatus::TipResistanceOutOfRange,
       banner + "     THE VALUE OF X = 0.25E+03IS BEYOND THE EXTENT OF/\n"
                "     THE INPUT MAX. LOAD TRANSFER\n"},
      {"BPHI", StrengthParameter::Bphi, RunStatus::AxialFrictionAngleOutOfRange,
       banner + "     THE VALUE OF X = 0.25E+03IS BEYOND THE EXTENT OF/\n"
                "     THE INPUT STRENGTH CURVE, BPHI\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    test::AxialFixture f;
    f.AddLayer({.code = 1, .x_top = 0.0, .x_bottom = 200.0, .fmax = 40.0, .tipmax = 300.0});
    double v = -1.0;
    EXPECT_EQ(StrengthParameterAt(f.Store(), f.Met(), r.column, 250.0, v), r.status);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(f.Out(ch::kRuntimeLog), r.warning);
    // The side-friction look-up first lists X, the point count and the
    // last depth on the report.
    const std::string lead =
        r.column == StrengthParameter::Fmax
            ? "   250.00000000000000                2   200.00000000000000     \n"
            : std::string();
    EXPECT_EQ(f.Out(ch::kReport), lead + r.warning);
  }
}

}  // namespace
}  // namespace zanto
