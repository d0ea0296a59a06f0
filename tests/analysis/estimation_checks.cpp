/*
 * Reads matrices back from report text and checks them against an expected matrix, and builds the
 * shared two-pile linear model. RowsAfter finds a marker, steps past its line and any further
 * heading lines, then parses each following line into numbers after dropping the leading index.
 * ExpectMatrixWithin1Percent takes those rows and reads the expected matrix from index 1 through
 * At.
 */
#include "tests/analysis/estimation_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace zanto::test {

Rows RowsAfter(const std::string& text, const std::string& marker, std::size_t from, int count,
               int skip_lines) {
  Rows rows;
  std::size_t pos = text.find(marker, from);
  if (pos == std::string::npos) return rows;
  // When no line end follows, find returns npos, and npos + 1 wraps to 0; the loop's pos != 0 test
  // treats that as the end of the text.
  pos = text.find('\n', pos) + 1;
  for (int k = 0; k < skip_lines; ++k) pos = text.find('\n', pos) + 1;
  for (int k = 0; k < count && pos != 0 && pos < text.size(); ++k) {
    const std::size_t end = text.find('\n', pos);
    std::istringstream line(text.substr(pos, end - pos));
    std::vector<double> row;
    std::string token;
    line >> token;  // the index
    while (line >> token) {
      try {
        row.push_back(std::stod(token));
      } catch (...) {
        // A token that is not a number, such as the words of a failed level, empties the whole
        // row, so the caller sees an empty row for that level.
        row.clear();
        break;
      }
    }
    rows.push_back(row);
    pos = end + 1;
  }
  return rows;
}

void ExpectMatrixWithin1Percent(const Rows& printed, const Mat6& expected, int n,
                                const std::string& what, double floor) {
  ASSERT_EQ(printed.size(), static_cast<std::size_t>(n)) << what;
  for (int i = 1; i <= n; ++i) {
    ASSERT_EQ(printed[static_cast<std::size_t>(i - 1)].size(), static_cast<std::size_t>(n)) << what;
    for (int j = 1; j <= n; ++j) {
      const double e = At(expected, i, j);
      const double scale = std::sqrt(std::fabs(At(expected, i, i) * At(expected, j, j)));
      // Example: with diagonals 400 and 100 the scale is 200, so under floor 0.01 an off-diagonal
      // of 0.5 is held to 0.01 × max(0.5, 2) = 0.02 instead of 0.005.
      const double tolerance = 0.01 * std::max(std::fabs(e), floor * scale);
      EXPECT_NEAR(printed[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)], e,
                  tolerance)
          << what << " (" << i << ", " << j << ")";
    }
  }
}

LinearModel TwoPiles3D() {
  LinearModel m;
  LinearPile vertical;
  vertical.y = 1.0;
  vertical.z = -0.5;
  LinearPile battered;
  battered.y = -0.8;
  battered.z = 0.6;
  battered.alpha_deg = 30.0;
  battered.beta_deg = 76.0;
  m.piles = {vertical, battered};
  m.load = {120.0, 60.0, -45.0, 20.0, 35.0, -50.0};
  m.axial_factor = 0.0;
  return m;
}

}  // namespace zanto::test
