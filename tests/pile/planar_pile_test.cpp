#include "engine/pile/planar_pile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zanto {
namespace {

Vec6 TransposedTimes(const Mat6& m, const Vec6& v) {
  Vec6 r{};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      r[static_cast<std::size_t>(i - 1)] += At(m, j, i) * v[static_cast<std::size_t>(j - 1)];
  return r;
}

Vec6 Times(const Mat6& m, const Vec6& v) {
  Vec6 r{};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      r[static_cast<std::size_t>(i - 1)] += At(m, i, j) * v[static_cast<std::size_t>(j - 1)];
  return r;
}

// A pile battered 10 degrees with its head at d = 0.5 (vertical) and
// e = 1.5 (horizontal); cos 10 = 0.984807753, sin 10 = 0.173648178.
TEST(PlanarTransform, BatteredPileAtAnOffsetMatchesTheHandCalculation) {
  const double a = 10.0 * std::acos(-1.0) / 180.0;
  const Mat6 m = PlanarTransform(a, 0.5, 1.5);
  // Cap displacement (0.01, 0.02, 0.001):
  // axial   = c 0.01 + s 0.02 + (0.5 s - 1.5 c) 0.001 = 0.0119306535
  // lateral = -s 0.01 + c 0.02 + (0.5 c + 1.5 s) 0.001 = 0.0187125494
  const Vec6 local = TransposedTimes(m, {0.01, 0.02, 0.001, 0, 0, 0});
  EXPECT_NEAR(local[0], 0.0119306535, 1e-9);
  EXPECT_NEAR(local[1], 0.0187125494, 1e-9);
  EXPECT_NEAR(local[2], 0.001, 1e-15);
  // Pile forces (N, V, M) = (100, 10, 5):
  // Fx = c 100 - s 10 = 96.7442935, Fy = s 100 + c 10 = 27.2128953, and the
  // moment at the origin d Fy - e Fx + M = 13.6064477 - 145.1164403 + 5.
  const Vec6 cap = Times(m, {100.0, 10.0, 5.0, 0, 0, 0});
  EXPECT_NEAR(cap[0], 96.7442935, 1e-6);
  EXPECT_NEAR(cap[1], 27.2128953, 1e-6);
  EXPECT_NEAR(cap[2], -126.5099926, 1e-6);
}

// A vertical pile: the axial displacement is the vertical one less the
// rotation times the horizontal offset; the lateral one the horizontal
// translation plus the rotation times the vertical offset.
TEST(PlanarTransform, VerticalPileIsTheRigidArm) {
  const Mat6 m = PlanarTransform(0.0, 2.0, -3.0);
  const Vec6 local = TransposedTimes(m, {1.0, 0.5, 0.1, 0, 0, 0});
  EXPECT_NEAR(local[0], 1.0 + 0.3, 1e-15);
  EXPECT_NEAR(local[1], 0.5 + 0.2, 1e-15);
  const Vec6 cap = Times(m, {10.0, 4.0, 0.0, 0, 0, 0});
  EXPECT_NEAR(cap[2], 2.0 * 4.0 + 3.0 * 10.0, 1e-12);
}

}  // namespace
}  // namespace zanto
