#pragma once

#include <string>
#include <vector>

#include "engine/model/cap_state.h"
#include "tests/cap/cap_model_run.h"

// What the stiffness-estimation tests of complete runs share: reading the
// printed matrices back and comparing them with the rigid cap assembled from
// each pile's head stiffness.
namespace zanto::test {

using Rows = std::vector<std::vector<double>>;

// The numbers of the `count` lines that follow the line holding `marker`
// (searched from `from`), after `skip_lines` further lines, each without its
// leading index; a line without numbers (a level that failed) gives an
// empty row.
Rows RowsAfter(const std::string& text, const std::string& marker, std::size_t from, int count,
               int skip_lines = 0);

// Within 1 % of each term; a term smaller than `floor` times its row's and
// column's diagonal scale (one that the transformations make nearly vanish)
// is held to 1 % of that share of the scale instead. A flexibility needs a
// larger floor than a stiffness: its small terms are differences of large
// ones.
inline constexpr double kStiffnessFloor = 0.01;
inline constexpr double kFlexibilityFloor = 0.05;
void ExpectMatrixWithin1Percent(const Rows& printed, const Mat6& expected, int n,
                                const std::string& what, double floor);

// Two piles fixed into the cap, one vertical and one battered, away from the
// origin, loaded in every degree of freedom. The axial head force does not
// reach the lateral solver, so the piles stay linear under any load.
LinearModel TwoPiles3D();

}  // namespace zanto::test
