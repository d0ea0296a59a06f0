#include "engine/cap/gauss_jordan.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace zanto {
namespace {

// Dense oracle: A^-1 A = I for a full, non-symmetric 4 by 4 stored with
// leading dimension 6.
TEST(GaussJordanInvert, InverseTimesMatrixIsIdentity) {
  const double rows[4][4] = {{4, -2, 1, 0.5}, {3, 6, -4, 2}, {2, 1, 8, -1}, {-1, 0.5, 2, 5}};
  std::array<double, 36> a{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) a[static_cast<std::size_t>(j * 6 + i)] = rows[i][j];
  std::array<double, 36> inv = a;
  ASSERT_TRUE(GaussJordanInvert(inv.data(), 4, 6));
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += inv[static_cast<std::size_t>(k * 6 + i)] * rows[k][j];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
    }
  }
}

TEST(GaussJordanInvert, NeedsPivotingForAZeroLeadingElement) {
  std::array<double, 4> a = {0.0, 1.0, 1.0, 0.0};  // [[0,1],[1,0]] column by column
  ASSERT_TRUE(GaussJordanInvert(a.data(), 2, 2));
  EXPECT_DOUBLE_EQ(a[0], 0.0);
  EXPECT_DOUBLE_EQ(a[1], 1.0);
  EXPECT_DOUBLE_EQ(a[2], 1.0);
  EXPECT_DOUBLE_EQ(a[3], 0.0);
}

TEST(GaussJordanInvert, ReportsAnExactlySingularMatrix) {
  std::array<double, 4> zero = {0.0, 0.0, 0.0, 0.0};
  EXPECT_FALSE(GaussJordanInvert(zero.data(), 2, 2));
  // A zero row stays exactly zero under elimination, so its pivot is 0.0.
  std::array<double, 9> zero_row = {1, 2, 0, 2, 5, 0, 0, 1, 0};
  EXPECT_FALSE(GaussJordanInvert(zero_row.data(), 3, 3));
}

}  // namespace
}  // namespace zanto
