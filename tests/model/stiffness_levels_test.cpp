#include "engine/model/stiffness_levels.h"

#include <gtest/gtest.h>

#include <memory>

namespace zanto {
namespace {

TEST(StiffnessLevels, GivesTheTenDefaultLevelsWhenNoneAreGiven) {
  auto c = std::make_unique<LoadCase>();
  c->stiffness_option = 1;
  const StiffnessValues v = StiffnessLevels(*c);
  ASSERT_EQ(v.count, 10);
  // 0.1 is the single-precision literal widened.
  EXPECT_EQ(v[1], 0.10000000149011612);
  const double expected[] = {0.30103, 0.47712, 0.60206, 0.69897, 0.77815,
                             0.84510, 0.90309, 0.95424, 1.0};
  for (int k = 2; k <= 10; ++k) EXPECT_NEAR(v[k], expected[k - 2], 5.0e-6) << "level " << k;
  EXPECT_EQ(v[10], 1.0);
}

TEST(StiffnessLevels, KeepsGivenValuesAndPlainCases) {
  auto c = std::make_unique<LoadCase>();
  c->stiffness_option = 2;
  c->stiffness_values.count = 2;
  c->stiffness_values[1] = 0.5;
  c->stiffness_values[2] = 0.75;
  StiffnessValues v = StiffnessLevels(*c);
  ASSERT_EQ(v.count, 2);
  EXPECT_EQ(v[1], 0.5);
  EXPECT_EQ(v[2], 0.75);

  // Without a stiffness estimation an empty list stays empty.
  c->stiffness_option = 0;
  c->stiffness_values.count = 0;
  EXPECT_EQ(StiffnessLevels(*c).count, 0);
}

TEST(DetailedStiffnessData, ReadsTheTargetSlotsAfterTheLevels) {
  StiffnessValues v;
  v.count = 14;  // m = 2 levels, then 11 target slots, one spare
  const double slots[] = {0.5, 1.0, 1.0, 2.0, 0.0, 0.25, 0.0, 0.0, 0.0, 0.0, 5.0, 8.0, 1.0, 0.0};
  for (int k = 1; k <= 14; ++k) v[k] = slots[k - 1];
  const StiffnessTargets t = DetailedStiffnessData(v);
  EXPECT_EQ(t.levels, 2);
  EXPECT_EQ(t.target_flag, 1.0);
  EXPECT_EQ(t.dof, 2);
  EXPECT_EQ(t.targets[1], 0.25);
  EXPECT_EQ(t.tolerance_percent, 5.0);
  EXPECT_EQ(t.iterations, 8);
  EXPECT_EQ(t.axial_flag, 1.0);
}

TEST(DetailedStiffnessData, ElevenValuesHoldNoLevelsAndStayInsideTheList) {
  // N - 12 would be -1: the target data start at the first value.
  StiffnessValues v;
  v.count = 11;
  for (int k = 1; k <= 11; ++k) v[k] = k;
  const StiffnessTargets t = DetailedStiffnessData(v);
  EXPECT_EQ(t.levels, 0);
  EXPECT_EQ(t.target_flag, 1.0);
  EXPECT_EQ(t.dof, 2);
  EXPECT_EQ(t.axial_flag, 11.0);
}

}  // namespace
}  // namespace zanto
