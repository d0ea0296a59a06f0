#include "engine/results/spring_curve_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tests/pile/axial_fixture.h"
#include "tests/support/run_dir.h"

namespace zanto {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The coarse clay pile: nodes at X = 0 (the ground), 120 and 240 (the tip);
// half an increment of shaft per side is 0.5 x 12 x 3.14159 x 120 =
// 2261.9448 in^2.
class SpringCurvesTest : public ::testing::Test {
 protected:
  void SetUp() override { f_.CoarseClayPile(); }
  test::AxialFixture f_;
};

TEST_F(SpringCurvesTest, AxialNodeRecordsAsText) {
  ASSERT_EQ(WriteAxialSpringCurves(f_.Store(), f_.Io(), 1), RunStatus::Ok);
  const std::vector<std::string> lines = Lines(f_.Out(ch::kCurveData));
  ASSERT_EQ(lines.size(), 3u * (3 + 19));
  // The head on the ground surface: not in the soil.
  EXPECT_EQ(lines[0], "         1         3         2");
  EXPECT_EQ(lines[1], "         1    0.0000");
  EXPECT_EQ(lines[2], "         1         0        19");
  // The middle node carries half of each adjacent increment: twice the
  // half-curve, t = tmax = 10 psi at z = 0.08 in: 45238.896 lb.
  const std::size_t n2 = 22;
  EXPECT_EQ(lines[n2 + 0], "         1         3         2");
  EXPECT_EQ(lines[n2 + 1], "         2  120.0000");
  EXPECT_EQ(lines[n2 + 2], "         2         1        19");
  EXPECT_EQ(lines[n2 + 3], "         1  -10.000000      -42072.173    ");
  EXPECT_EQ(lines[n2 + 11], "         9 -0.10000000E-01  -8143.0013    ");
  EXPECT_EQ(lines[n2 + 12], "        10   0.0000000       0.0000000    ");
  EXPECT_EQ(lines[n2 + 17], "        15  0.80000000E-01   45238.896    ");
  // The tip node adds the tip load: 9.3 x 2261.9448 + 9000 at z = 10 in.
  const std::size_t n3 = 44;
  EXPECT_EQ(lines[n3 + 1], "         3  240.0000");
  EXPECT_EQ(lines[n3 + 21], "        19   10.000000       30036.087    ");
}

TEST(WriteAxialSpringCurves, HalfCurvesOfTwoSoilsAreMerged) {
  // Node 2 at X = 120 lies on the interface of clay above and sand below.
  // At the node FMAX = 5 psi and BPHI = 30 degrees (the lower layer's top).
  // Half above: driven clay, z to 10 in; half below: the sand hyperbola, z
  // to 2.5 in, held at its last t = 4.839187 psi beyond. The clay half
  // reaches further and gives the movements:
  //   z = 10 in:   (0.93 x 5 + 4.839187) x 2261.9448 = 21464.017 lb
  //   z = 0.01 in: (0.18 x 5 + 0.537181) x 2261.9448 = 3250.8246 lb
  test::AxialFixture f;
  f.Units(1);
  f.AddLayer({.code = 1,
              .x_top = 0.0,
              .x_bottom = 120.0,
              .gamma = 0.04,
              .cu = 10.0,
              .e50 = 0.01,
              .fmax = 10.0,
              .tipmax = 9.0});
  f.AddLayer({.code = 4,
              .x_top = 120.0,
              .x_bottom = 299.9,
              .gamma = 0.04,
              .phi_deg = 30.0,
              .fmax = 5.0,
              .tipmax = 9.0});
  f.AddPile(1, 240.0, 2, 1, {{.to = 240.0, .diameter = 12.0, .area = 1000.0, .e = 1.0e8}});
  f.AddGroup(1, 0.0, 0.0);
  f.PrepareSoil();
  ASSERT_EQ(WriteAxialSpringCurves(f.Store(), f.Io(), 1), RunStatus::Ok);
  const std::vector<std::string> lines = Lines(f.Out(ch::kCurveData));
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(lines[22 + 21], "        19   10.000000       21464.017    ");
  EXPECT_EQ(lines[22 + 13], "        11  0.10000000E-01   3250.8246    ");
}

TEST_F(SpringCurvesTest, TorsionalNodeRecordsAreRotationAndTorque) {
  ASSERT_EQ(WriteTorsionSpringCurves(f_.Store(), f_.Io(), 1), RunStatus::Ok);
  const std::vector<std::string> lines = Lines(f_.Out(ch::kCurveData));
  ASSERT_EQ(lines.size(), 3u * (3 + 19));
  // Middle node: z / r = 0.08 / 6 rad, torque 45238.896 x 6 lb-in.
  EXPECT_EQ(lines[22 + 17], "        15  0.13333333E-01   271433.38    ");
  // No tip load in torsion: the tip node has one half-curve, 9.3 x
  // 2261.9448 x 6 at 10 / 6 rad.
  EXPECT_EQ(lines[44 + 21], "        19   1.6666667       126216.52    ");
}

TEST_F(SpringCurvesTest, UnformattedRecords) {
  test::RunDir dir("axial_springs");
  Channel& c = f_.Io()[ch::kCurveData];
  ASSERT_TRUE(c.OpenBinary(dir.File(ch::kCurveData).string()));
  ASSERT_EQ(WriteAxialSpringCurves(f_.Store(), f_.Io(), 1), RunStatus::Ok);
  c.Close();
  const std::string bytes = test::ReadText(dir.File(ch::kCurveData));
  // Per node: three records of framed integers and reals (20, 20, 20 bytes)
  // and 19 point records of 4 + 4 + 8 + 8 + 4 bytes.
  ASSERT_EQ(bytes.size(), 3u * (20 + 20 + 20 + 19 * 28));
  auto int_at = [&](std::size_t p) {
    std::int32_t v;
    std::memcpy(&v, bytes.data() + p, 4);
    return v;
  };
  auto real_at = [&](std::size_t p) {
    double v;
    std::memcpy(&v, bytes.data() + p, 8);
    return v;
  };
  const std::size_t node2 = 592;
  EXPECT_EQ(int_at(node2), 12);  // length marker of three integers
  EXPECT_EQ(int_at(node2 + 4), 1);
  EXPECT_EQ(int_at(node2 + 8), 3);
  EXPECT_EQ(int_at(node2 + 12), 2);
  EXPECT_EQ(int_at(node2 + 20), 12);  // node number and coordinate
  EXPECT_EQ(int_at(node2 + 24), 2);
  EXPECT_EQ(real_at(node2 + 28), 120.0);
  const std::size_t point15 = node2 + 60 + 14 * 28;
  EXPECT_EQ(int_at(point15), 20);
  EXPECT_EQ(int_at(point15 + 4), 15);
  EXPECT_EQ(real_at(point15 + 8), 0.08);
  EXPECT_NEAR(real_at(point15 + 16), 45238.896, 1e-6);
  EXPECT_EQ(int_at(point15 + 24), 20);
}

}  // namespace
}  // namespace zanto
