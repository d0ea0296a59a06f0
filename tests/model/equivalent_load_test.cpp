#include "engine/model/equivalent_load.h"

#include <gtest/gtest.h>

#include <memory>

namespace zanto {
namespace {

// Two loads off the origin, scale factor 2. By hand, before scaling:
//   load 1 (Fx 100, Fy 10, Mz 5, Fz 20, My 7, Mx 3 at X 2, Y 3, Z 4):
//     Mx = 3 + 20*3 - 10*4 = 23, My = 7 + 100*4 - 20*2 = 367,
//     Mz = 5 + 10*2 - 100*3 = -275
//   load 2 (Fx -50 at X 1, Y 1, Z 1): My += -50*1 = -50, Mz += -(-50)*1 = 50
//   sum: Fx 50, Fy 10, Fz 20, Mx 23, My 317, Mz -225
std::unique_ptr<LoadCase> TwoLoads() {
  auto c = std::make_unique<LoadCase>();
  c->scale_factor = 2.0;
  c->concentrated.count = 2;
  c->concentrated[1] = {100.0, 10.0, 5.0, 20.0, 7.0, 3.0, 2.0, 3.0, 4.0};
  c->concentrated[2] = {-50.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0};
  return c;
}

TEST(EquivalentLoadAtOrigin, AddsMomentsOfTheForcesAndScalesInThreeDimensions) {
  const LoadVector f = EquivalentLoadAtOrigin(*TwoLoads(), 3);
  const LoadVector expected = {100.0, 20.0, 40.0, 46.0, 634.0, -450.0};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(f[i], expected[i]) << "component " << i;
}

TEST(EquivalentLoadAtOrigin, KeepsOnlyTheInPlaneTermsInTwoDimensions) {
  // Fz, Mx and My of the input are ignored; Mz keeps only Fy X - Fx Y.
  const LoadVector f = EquivalentLoadAtOrigin(*TwoLoads(), 2);
  const LoadVector expected = {100.0, 20.0, 0.0, 0.0, 0.0, -450.0};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(f[i], expected[i]) << "component " << i;
}

TEST(EquivalentLoadAtOrigin, IsZeroWithoutConcentratedLoads) {
  LoadCase c;
  c.scale_factor = 3.0;
  for (double v : EquivalentLoadAtOrigin(c, 3)) EXPECT_EQ(v, 0.0);
}

}  // namespace
}  // namespace zanto
