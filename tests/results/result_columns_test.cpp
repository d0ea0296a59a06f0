#include "engine/results/result_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zanto {
namespace {

std::vector<int> On(const ColumnSwitches& s) {
  std::vector<int> on;
  for (int c = 1; c <= kColumns; ++c)
    if (s[static_cast<std::size_t>(c - 1)] > 0) on.push_back(c);
  return on;
}

ColumnSwitches All() {
  ColumnSwitches s{};
  s.fill(1);
  return s;
}

TEST(SelectColumns, AppliesTheModelAndCaseRules) {
  struct Row {
    const char* name;
    int all_user, variation, type;
    bool combination;
    std::vector<int> on;
  };
  const std::vector<Row> rows = {
      {"3D combination with axial variation", -1, 1, 3, true,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
      {"load case drops demand/capacity", -1, 1, 3, false,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
      {"no axial variation drops the axial columns", -1, 0, 3, true,
       {2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25}},
      {"all user curves drop the axial columns", 1, 1, 3, true,
       {2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25}},
      {"2D combination", -1, 1, 2, true, {1, 2, 5, 6, 9, 12, 15, 18, 19, 20, 22, 24, 25}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(On(SelectColumns(All(), r.all_user, r.variation, r.type, r.combination)), r.on);
  }
}

TEST(SelectColumns, SwitchesOffStayOffAndZeroOrNegativeDoNotPrint) {
  ColumnSwitches s{};
  s[1] = 1;   // column 2
  s[8] = -1;  // column 9
  s[23] = 2;  // column 24
  EXPECT_EQ(On(SelectColumns(s, -1, 1, 3, true)), (std::vector<int>{2, 24}));
  EXPECT_EQ(On(DataFileColumns(-1, 1, 3, false)).size(), 23u);
}

TEST(SelectColumns, TwoDimensionalSelectionNeverShowsTheOutOfPlaneColumns) {
  const std::vector<int> out_of_plane = {3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23};
  ColumnSwitches varied{};
  for (int c = 0; c < kColumns; ++c) varied[static_cast<std::size_t>(c)] = c % 3 == 2 ? -1 : c + 1;
  for (const ColumnSwitches& start : {All(), varied}) {
    for (int all_user : {-1, 1}) {
      for (int variation : {0, 1}) {
        for (bool combination : {false, true}) {
          SCOPED_TRACE(testing::Message() << all_user << " " << variation << " " << combination);
          for (const ColumnSwitches& s : {SelectColumns(start, all_user, variation, 2, combination),
                                          DataFileColumns(all_user, variation, 2, combination)}) {
            for (int c : On(s)) {
              EXPECT_EQ(std::count(out_of_plane.begin(), out_of_plane.end(), c), 0) << c;
            }
            // The axial columns go with user curves on every group or no
            // axial variation, whatever the switches.
            const bool axial = all_user != 1 && variation != 0;
            EXPECT_EQ(s[0] > 0 || s[4] > 0 || s[5] > 0 || s[17] > 0, axial && start[0] > 0);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zanto
