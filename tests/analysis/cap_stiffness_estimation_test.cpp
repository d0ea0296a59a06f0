// The cap stiffness matrices of a cap flexibility estimation from a
// hand-written cap flexibility work file (channel 11): full and diagonal,
// three- and two-dimensional, and a flexibility that cannot be inverted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/stiffness_estimation.h"
#include "engine/cap/flexibility_records.h"
#include "tests/analysis/driver_fixture.h"

namespace zanto {
namespace {

using test::DriverFixture;
using test::Lines;
// R(text, width) builds the expected fixed-width fields: width 15 in the report tables and width
// 18 in the results data file, as in R("-1.00000", 15).
const auto R = test::RightAligned;

// Channel 11: for each degree of freedom j in order, one record per level
// with the displacements per unit load in j.
std::string FlexibilityFile(const std::vector<std::vector<std::vector<double>>>& blocks) {
  // The records go to a channel opened in memory, and its text is returned so each test can put
  // the same bytes on disk as channel 11.
  Channel c;
  c.OpenInMemory();
  for (const auto& block : blocks) {
    // d numbers the columns inside one block and restarts at 1 for the next block, so the blocks
    // are the degrees of freedom in order and d is the level written with each record: {{a, b},
    // {c, e}} gives j = 1 levels 1 and 2, then j = 2 levels 1 and 2.
    int d = 0;
    for (const auto& column : block) WriteFlexibilityRecord(c, ++d, column);
  }
  return c.Contents();
}

// Unit(2, 6) is {0, 1, 0, 0, 0, 0}; j is one-based.
std::vector<double> Unit(int j, int n) {
  std::vector<double> v(static_cast<std::size_t>(n), 0.0);
  v[static_cast<std::size_t>(j - 1)] = 1.0;
  return v;
}

// Levels({0.5, 1.0}) puts 0.5 at index 1 and 1.0 at index 2, the FACTOR values printed for N: 1
// and N: 2.
Array1<double, limits::kStiffnessValues> Levels(std::vector<double> levels) {
  Array1<double, limits::kStiffnessValues> a;
  for (std::size_t k = 0; k < levels.size(); ++k) a[static_cast<int>(k) + 1] = levels[k];
  return a;
}

// Level 1: the flexibility [[2, 1], [1, 1]] in degrees of freedom 1 and 2
// and 0.5, 0.25, 4, 0.1 on the rest of the diagonal, whose inverse is
// [[1, -1], [-1, 2]] and 2, 4, 0.25, 10. Level 2: every column a unit
// vector (failed or skipped), the identity.
std::string ThreeDimensionalFile() {
  // Each row of the list is one degree of freedom: its level 1 column, then Unit(j, 6) for level
  // 2.
  return FlexibilityFile({{{2, 1, 0, 0, 0, 0}, Unit(1, 6)},
                          {{1, 1, 0, 0, 0, 0}, Unit(2, 6)},
                          {{0, 0, 0.5, 0, 0, 0}, Unit(3, 6)},
                          {{0, 0, 0, 0.25, 0, 0}, Unit(4, 6)},
                          {{0, 0, 0, 0, 4, 0}, Unit(5, 6)},
                          {{0, 0, 0, 0, 0, 0.1}, Unit(6, 6)}});
}

const std::string kZero15 = R("0.00000", 15);
const std::string kOne15 = R("1.00000", 15);

TEST(CapStiffnessFromFlexibility, ThreeDimensionalFullMatrices) {
  DriverFixture f("cap_stiffness_3d");
  f.dir.WriteFile(ch::kCapFlexibility, ThreeDimensionalFile());
  // As the tests use them, the integer arguments are parameter 1 (1 prints, 0 prints nothing),
  // parameter 2 (0 full matrix, 1 diagonal only), the number of levels and the number of degrees
  // of freedom.
  ASSERT_EQ(CapStiffnessFromFlexibility(*f.store, *f.io, 1, 0, 2, 6, Levels({0.5, 1.0})),
            RunStatus::Ok);
  const std::string heading =
      "    DOF          1              2              3              4              5           "
      "   6    ";
  const std::string z = kZero15;
  // Each level gets a blank line, its N and FACTOR line, the DOF heading and one row per degree of
  // freedom: a seven-column label, six 15-wide values and a trailing space.
  const std::string tables = Lines(
      {"", "       N:    1  FACTOR :    0.5000", heading,
       "      1" + kOne15 + R("-1.00000", 15) + z + z + z + z + " ",
       "      2" + R("-1.00000", 15) + R("2.00000", 15) + z + z + z + z + " ",
       "      3" + z + z + R("2.00000", 15) + z + z + z + " ",
       "      4" + z + z + z + R("4.00000", 15) + z + z + " ",
       "      5" + z + z + z + z + R("0.25000", 15) + z + " ",
       "      6" + z + z + z + z + z + R("10.0000", 15) + " ", "",
       "       N:    2  FACTOR :    1.0000", heading, "      1" + kOne15 + z + z + z + z + z + " ",
       "      2" + z + kOne15 + z + z + z + z + " ", "      3" + z + z + kOne15 + z + z + z + " ",
       "      4" + z + z + z + kOne15 + z + z + " ", "      5" + z + z + z + z + kOne15 + z + " ",
       "      6" + z + z + z + z + z + kOne15 + " "});
  const std::string title = Lines({"", "", "     * PILE CAP STIFFNESS ESTIMATION *"});
  // The report and summary get the same title and tables; the runtime log gets only the title.
  EXPECT_EQ(f.Text(ch::kReport), title + tables);
  EXPECT_EQ(f.Text(ch::kSummary), title + tables);
  EXPECT_EQ(f.Text(ch::kRuntimeLog), Lines({"     * PILE CAP STIFFNESS ESTIMATION *"}));

  // The results data file: the diagonal line, then the rows, 18.8 fields.
  const std::string z18 = R("0.00000000", 18) + "    ";
  // Each 18-wide field is followed by four spaces; the first line after the heading holds the
  // diagonal, K(1, 1) = 1 to K(6, 6) = 10, behind 14 spaces, before the numbered rows.
  const std::string one18 = R("1.00000000", 18) + "    ";
  const std::string data = f.Text(ch::kResultsData);
  // Only level 1 is compared: the text is cut where the level 2 heading begins.
  EXPECT_EQ(
      data.substr(0, data.find("       N:    2")),
      Lines({"     * PILE CAP STIFFNESS ESTIMATION *", "       N:    1  FACTOR :    0.5000",
             "              " + one18 + R("2.00000000", 18) + "    " + R("2.00000000", 18) +
                 "    " + R("4.00000000", 18) + "    " + R("0.25000000", 18) + "    " +
                 R("10.0000000", 18) + "     ",
             "         1    " + one18 + R("-1.00000000", 18) + "    " + z18 + z18 + z18 + z18 + " ",
             "         2    " + R("-1.00000000", 18) + "    " + R("2.00000000", 18) + "    " + z18 +
                 z18 + z18 + z18 + " ",
             "         3    " + z18 + z18 + R("2.00000000", 18) + "    " + z18 + z18 + z18 + " ",
             "         4    " + z18 + z18 + z18 + R("4.00000000", 18) + "    " + z18 + z18 + " ",
             "         5    " + z18 + z18 + z18 + z18 + R("0.25000000", 18) + "    " + z18 + " ",
             "         6    " + z18 + z18 + z18 + z18 + z18 + R("10.0000000", 18) + "     "}));
  EXPECT_FALSE((*f.io)[ch::kCapFlexibility].IsOpen());
}

// Parameter 2 = 1: the off-diagonal flexibility terms count as zero, so
// K(j, j) = 1 / v(j): 0.5, 1, 2, 4, 0.25 and 10 at level 1.
TEST(CapStiffnessFromFlexibility, ThreeDimensionalDiagonal) {
  DriverFixture f("cap_stiffness_3d_diag");
  f.dir.WriteFile(ch::kCapFlexibility, ThreeDimensionalFile());
  // Parameter 2 = 1 on the same file; level 2 is again all ones, the diagonal of the identity.
  ASSERT_EQ(CapStiffnessFromFlexibility(*f.store, *f.io, 1, 1, 2, 6, Levels({0.5, 1.0})),
            RunStatus::Ok);
  const std::string heading =
      "                K11            K22            K33            K44            K55         "
      "   K66   ";
  const std::string report = f.Text(ch::kReport);
  // The diagonal tables have no row label: seven spaces, then K11 to K66 on one line per level.
  EXPECT_EQ(report, Lines({"", "", "     * PILE CAP STIFFNESS ESTIMATION *", "",
                           "       N:    1  FACTOR :    0.5000", heading,
                           "       " + R("0.50000", 15) + kOne15 + R("2.00000", 15) +
                               R("4.00000", 15) + R("0.25000", 15) + R("10.0000", 15) + " ",
                           "", "       N:    2  FACTOR :    1.0000", heading,
                           "       " + kOne15 + kOne15 + kOne15 + kOne15 + kOne15 + kOne15 + " "}));
  EXPECT_EQ(f.Text(ch::kSummary), report);
  // The data file still has every row, here of a diagonal matrix.
  const std::string data = f.Text(ch::kResultsData);
  const std::string z18 = R("0.00000000", 18) + "    ";
  // Row 1 of level 1 holds K(1, 1) = 0.5 and zeros where the full inverse has -1.
  EXPECT_NE(data.find("\n         1    " + R("0.50000000", 18) + "    " + z18 + z18 + z18 + z18 +
                      z18 + " \n"),
            std::string::npos)
      << data;
}

// Two dimensions: the flexibility [[2, 1, 0], [1, 1, 0], [0, 0, 0.25]].
TEST(CapStiffnessFromFlexibility, TwoDimensionalFullAndDiagonal) {
  // Three one-column blocks give three degrees of freedom at one level; the inverse is [[1, -1],
  // [-1, 2]] and 1 / 0.25 = 4 in the third.
  const std::string file = FlexibilityFile({{{2, 1, 0}}, {{1, 1, 0}}, {{0, 0, 0.25}}});
  DriverFixture f("cap_stiffness_2d");
  // Analysis type 2 gives the two-dimensional layout that matches the 3 degrees of freedom passed
  // below.
  f.store->header.analysis_type = 2;
  f.dir.WriteFile(ch::kCapFlexibility, file);
  ASSERT_EQ(CapStiffnessFromFlexibility(*f.store, *f.io, 1, 0, 1, 3, Levels({1.0})), RunStatus::Ok);
  // Two-dimensional tables use 14-wide values each followed by four spaces, behind a nine-space
  // row label.
  const auto v14 = [](const std::string& digits) { return R(digits, 14) + "    "; };
  const std::string z = v14("0.00000");
  const std::string tables =
      Lines({"", "       N:    1  FACTOR :    1.0000",
             "      DOF             1                 2                 3         ",
             "         1    " + v14("1.00000") + v14("-1.00000") + z + " ",
             "         2    " + v14("-1.00000") + v14("2.00000") + z + " ",
             "         3    " + z + z + v14("4.00000") + " "});
  EXPECT_EQ(f.Text(ch::kReport),
            Lines({"", "", "     * PILE CAP STIFFNESS ESTIMATION *"}) + tables);

  // A second fixture runs the diagonal on the same file: 1 / 2, 1 / 1 and 1 / 0.25 give 0.5, 1 and
  // 4, behind 24 spaces.
  DriverFixture d("cap_stiffness_2d_diag");
  d.store->header.analysis_type = 2;
  d.dir.WriteFile(ch::kCapFlexibility, file);
  ASSERT_EQ(CapStiffnessFromFlexibility(*d.store, *d.io, 1, 1, 1, 3, Levels({1.0})), RunStatus::Ok);
  EXPECT_EQ(d.Text(ch::kSummary),
            Lines({"", "", "     * PILE CAP STIFFNESS ESTIMATION *", "",
                   "       N:    1  FACTOR :    1.0000",
                   "                    K11               K22               K33        ",
                   std::string(24, ' ') + v14("0.50000") + v14("1.00000") + v14("4.00000") + " "}));
}

// Without parameter 1 nothing is printed; a flexibility with a zero column
// has no stiffness, which is said instead of printing the partly
// eliminated matrix.
TEST(CapStiffnessFromFlexibility, NothingWithoutParameterOneAndNoMatrixWhenSingular) {
  DriverFixture f("cap_stiffness_none");
  f.store->header.analysis_type = 2;
  f.dir.WriteFile(ch::kCapFlexibility, FlexibilityFile({{{0, 0, 0}}, {{0, 1, 0}}, {{0, 0, 1}}}));
  // Parameter 1 = 0 leaves the report empty even though this flexibility has no inverse.
  ASSERT_EQ(CapStiffnessFromFlexibility(*f.store, *f.io, 0, 0, 1, 3, Levels({1.0})), RunStatus::Ok);
  EXPECT_EQ(f.Text(ch::kReport), "");
  // Run again with parameter 1 = 1: the zero first column makes the flexibility singular, so the
  // warning takes the place of the table and also goes to the runtime log.
  ASSERT_EQ(CapStiffnessFromFlexibility(*f.store, *f.io, 1, 0, 1, 3, Levels({1.0})), RunStatus::Ok);
  const std::string warning =
      "     ** WARNING **  FLEXIBILITY MATRIX IS SINGULAR: NO STIFFNESS MATRIX FOR THIS LEVEL";
  EXPECT_EQ(f.Text(ch::kReport), Lines({"", "", "     * PILE CAP STIFFNESS ESTIMATION *", "",
                                        "       N:    1  FACTOR :    1.0000", warning}));
  EXPECT_NE(f.Text(ch::kRuntimeLog).find(warning), std::string::npos);
}

TEST(CapStiffnessFromFlexibility, MissingWorkFileIsAnOpenError) {
  DriverFixture f("cap_stiffness_missing");
  // No work file is written, so opening channel 11 fails with FileOpenError and the log names the
  // channel.
  EXPECT_EQ(CapStiffnessFromFlexibility(*f.store, *f.io, 1, 0, 1, 6, Levels({1.0})),
            RunStatus::FileOpenError);
  EXPECT_NE(f.Text(ch::kRuntimeLog).find(" run error: cannot open the file of channel 11"),
            std::string::npos);
}

}  // namespace
}  // namespace zanto
