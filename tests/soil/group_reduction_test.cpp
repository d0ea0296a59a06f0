#include "engine/soil/group_reduction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zanto {
namespace {

// Published pair factors at three diameters (single-precision constants).
TEST(PairReductionFactor, SideBySideLeadingTrailingAndBeyondTheirReach) {
  EXPECT_NEAR(PairReductionFactor(0.0, 3.0, 1.0), 0.64 * std::pow(3.0, 0.34), 1e-6);  // 0.9298
  EXPECT_NEAR(PairReductionFactor(3.0, 0.0, 1.0), 0.70 * std::pow(3.0, 0.26),
              1e-6);  // 0.9314 leading
  EXPECT_NEAR(PairReductionFactor(-3.0, 0.0, 1.0), 0.48 * std::pow(3.0, 0.38),
              1e-6);  // 0.7287 trailing
  EXPECT_NEAR(PairReductionFactor(3.0, 0.0, -1.0), 0.48 * std::pow(3.0, 0.38),
              1e-6);                                          // moving the other way
  EXPECT_DOUBLE_EQ(PairReductionFactor(0.0, 5.5, 1.0), 1.0);  // side by side beyond 5 D
  EXPECT_DOUBLE_EQ(PairReductionFactor(8.5, 0.0, 1.0), 1.0);  // in line beyond 8 D
  EXPECT_DOUBLE_EQ(PairReductionFactor(6.0, 6.0, 1.0), 1.0);  // skewed beyond 8 D
  EXPECT_DOUBLE_EQ(PairReductionFactor(0.0, 0.0, 1.0), 0.0);  // same position
  // Skewed at 45 degrees, 3 diameters apart, leading: sqrt(bb^2/2 + ba^2/2).
  const double s = 3.0, ba = 0.64 * std::pow(s, 0.34), bb = 0.70 * std::pow(s, 0.26);
  const double d = s / std::sqrt(2.0);
  EXPECT_NEAR(PairReductionFactor(d, d, 1.0), std::sqrt(0.5 * bb * bb + 0.5 * ba * ba), 1e-6);
}

class GroupReductionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = NewModelStore();
    store_->work.sections[1][1].top.diameter = 1.0;
  }
  void AddGroup(double y, double z, double piles = 1.0, double spacing = 0.0) {
    const int g = ++store_->groups.count;
    store_->work.groups.count = g;
    GroupRow& r = store_->work.groups[g];
    r.property = 1;
    r.y = y;
    r.z = z;
    r.piles = piles;
    r.spacing = spacing;
  }
  std::unique_ptr<ModelStore> store_;
};

TEST_F(GroupReductionTest, InLinePairLeadsAndTrailsInTheDirectionOfMovement) {
  AddGroup(0.0, 0.0);
  AddGroup(3.0, 0.0);
  ASSERT_EQ(ComputeGroupReductionFactors(*store_, 1, 1.0), RunStatus::Ok);
  EXPECT_NEAR(store_->work.groups[1].p_factor_y, 0.48 * std::pow(3.0, 0.38), 1e-6);
  EXPECT_NEAR(store_->work.groups[2].p_factor_y, 0.70 * std::pow(3.0, 0.26), 1e-6);
  EXPECT_DOUBLE_EQ(store_->work.groups[1].y_factor_y, 1.0);
  // Along Z the same pair stands side by side.
  ASSERT_EQ(ComputeGroupReductionFactors(*store_, 2, 1.0), RunStatus::Ok);
  EXPECT_NEAR(store_->work.groups[1].p_factor_z, 0.64 * std::pow(3.0, 0.34), 1e-6);
}

TEST_F(GroupReductionTest, SinglePileKeepsOne) {
  AddGroup(0.0, 0.0);
  ASSERT_EQ(ComputeGroupReductionFactors(*store_, 1, 1.0), RunStatus::Ok);
  EXPECT_DOUBLE_EQ(store_->work.groups[1].p_factor_y, 1.0);
}

// A two-dimensional row of 3 piles at spacing 3 D: offsets 0, +3, -3 across
// the plane of loading. Middle pile: two side-by-side neighbours at 3 D;
// outer piles: one at 3 D and one at 6 D (no reduction beyond 5 D).
TEST_F(GroupReductionTest, TwoDimensionalRowAveragesItsPiles) {
  store_->header.analysis_type = 2;
  AddGroup(0.0, 0.0, 3.0, 3.0);
  ASSERT_EQ(ComputeGroupReductionFactors(*store_, 1, 1.0), RunStatus::Ok);
  const double b3 = 0.64 * std::pow(3.0, 0.34);
  EXPECT_NEAR(store_->work.groups[1].p_factor_y, (b3 * b3 + b3 + b3) / 3.0, 1e-6);
}

}  // namespace
}  // namespace zanto
