#include "engine/soil/reduction_factors_at.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/model/model_store.h"

namespace zanto {
namespace {

TEST(ReductionFactorsAt, EdgesOfTheSet) {
  auto store = NewModelStore();
  store->work.groups.count = 2;
  store->work.groups[1].rf_set = 1;
  store->rf_sets.count = 1;
  auto& pts = store->rf_sets[1].points;
  pts.count = 3;
  pts[1] = {2.0, 0.8, 1.2};
  pts[2] = {6.0, 0.6, 1.4};
  pts[3] = {10.0, 0.7, 1.0};
  struct Row {
    const char* name;
    int g;
    double x;
    int count;
    double pf, yf;
  };
  const std::vector<Row> rows = {
      {"above the first depth", 1, 1.9, 1, 1.0, 1.0},
      {"at the first depth", 1, 2.0, 1, 0.8, 1.2},
      {"between", 1, 4.0, 1, 0.7, 1.3},
      {"at an inner point", 1, 6.0, 1, 0.6, 1.4},
      {"between, second pair", 1, 9.0, 1, 0.675, 1.1},
      {"at the last depth", 1, 10.0, 1, 0.7, 1.0},
      {"below the last depth", 1, 10.5, 1, 1.0, 1.0},
      {"group without a set", 2, 4.0, 0, 1.0, 1.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const ReductionFactors f = ReductionFactorsAt(store->work, store->rf_sets, r.g, r.x);
    EXPECT_EQ(f.count, r.count);
    EXPECT_NEAR(f.pf, r.pf, 1e-15);
    EXPECT_NEAR(f.yf, r.yf, 1e-15);
  }
}

TEST(ReductionFactorsAt, SetIndexBeyondTheSetsCountsAsNone) {
  auto store = NewModelStore();
  store->work.groups.count = 1;
  store->work.groups[1].rf_set = 4;
  store->rf_sets.count = 1;
  const ReductionFactors f = ReductionFactorsAt(store->work, store->rf_sets, 1, 3.0);
  EXPECT_EQ(f.count, 0);
  EXPECT_EQ(f.pf, 1.0);
  EXPECT_EQ(f.yf, 1.0);
}

}  // namespace
}  // namespace zanto
