#include "engine/results/pile_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/results/pile_records.h"
#include "tests/support/run_dir.h"

namespace zanto {
namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

class PileSummaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = NewModelStore();
    store_->units = UnitLabelsFor(2);
    BuildResultHeadings(3, store_->units, store_->results.headings);
    io_.path[ch::kPileResults] = run_.File(ch::kPileResults).string();
    io_[ch::kSummary].OpenInMemory();
  }

  // Two groups whose head displacement Y ties and whose column-9 maxima tie.
  void WriteTwoGroups() {
    Channel& work = io_[ch::kPileResults];
    ASSERT_TRUE(work.OpenForWriting(io_.path[ch::kPileResults]));
    for (int g = 1; g <= 2; ++g) {
      PileTop top;
      top.disp_global = {0.001 * g, 0.005, 0.0, 0.0, 0.0, -0.0002 * g};
      top.react_local = {-100.0 * g, 10.0, 0.0, 0.0, 0.0, -5.0 * g};
      top.stress = 1000.0 * g;
      WritePileTopRecords(work, g, top, false);
      PileColumns c;
      c.nnodes = 3;
      c.h = 1.0;
      c.value[8] = {0.0, 7.5, -1.0 * g};
      WriteExtremeRecords(work, g, FindExtremes(c), store_->units.length2);
    }
    work.Close();
    store_->work.groups.count = 2;
  }

  test::RunDir run_{"summary"};
  std::unique_ptr<ModelStore> store_;
  Channels io_;
};

TEST_F(PileSummaryTest, RowsExtremesAndGroupsOfTheMinimaAndMaxima) {
  WriteTwoGroups();
  ColumnSwitches on{};
  on[8] = 1;  // column 9: moment about z
  WritePileSummary(*store_, io_, on);
  const std::string text = io_[ch::kSummary].Contents();
  // G1 rows: five blanks, I6, five blanks, 13.4 fields.
  EXPECT_NE(text.find("          1        1.0000E-03   5.0000E-03       0.0000"), std::string::npos);
  // The Y displacement ties: both extremes name group 1 (I6 fields 7 blanks
  // apart, the last I7).
  EXPECT_NE(text.find("       MAXIMUM     2.0000E-03   5.0000E-03       0.0000       0.0000       0.0000  -2.0000E-04 \n"
                      "       Pile N.          2            1            1            1            1             1\n"),
            std::string::npos);
  // P3: the stress of record 4.
  EXPECT_NE(text.find("          2            2000.0 \n"), std::string::npos);
  // E2: the column-9 maxima tie at 7.5; the location line carries x(  M) from record 8.
  EXPECT_NE(text.find("       * MAXIMUM VALUES AND LOCATIONS *"), std::string::npos);
  EXPECT_NE(text.find("        2       7.5000 \n     x( M)      1.0000 \n      Max.      7.5000 \n"
                      "   Pile N.       1       \n"),
            std::string::npos);
  EXPECT_NE(text.find("      Min.     -2.0000 \n   Pile N.       2       \n"), std::string::npos);
}

TEST_F(PileSummaryTest, AShortWorkFileEndsTheTablesWithoutFailing) {
  Channel& work = io_[ch::kPileResults];
  ASSERT_TRUE(work.OpenForWriting(io_.path[ch::kPileResults]));
  work.WriteLine("     garbage");
  work.Close();
  store_->work.groups.count = 3;
  ColumnSwitches on{};
  WritePileSummary(*store_, io_, on);
  const std::string text = io_[ch::kSummary].Contents();
  EXPECT_NE(text.find("THE PILE COORDINATE SYSTEM (LOCAL AXES)"), std::string::npos);
  EXPECT_EQ(text.find("MINIMUM  "), std::string::npos);
}

TEST_F(PileSummaryTest, TwoDimensionalModelWritesThreeComponentTables) {
  store_->header.analysis_type = 2;
  BuildResultHeadings(2, store_->units, store_->results.headings);
  Channel& work = io_[ch::kPileResults];
  ASSERT_TRUE(work.OpenForWriting(io_.path[ch::kPileResults]));
  for (int g = 1; g <= 2; ++g) {
    PileTop top;
    top.disp_global = {0.001 * g, 0.0, 0.0, 0.0, 0.0, 0.0};
    top.react_global = {-100.0 * g, 0.0, 12.5, 0.0, 0.0, 0.0};
    top.disp_local = {0.5 * g, 0.0, 0.0, 0.0, 0.0, 0.0};
    top.react_local = {-100.0 * g, 0.0, 12.5, 0.0, 0.0, 0.0};
    top.stress = 1000.0 * g;
    WritePileTopRecords(work, g, top, true);
    PileColumns c;
    c.nnodes = 2;
    c.h = 1.0;
    WriteExtremeRecords(work, g, FindExtremes(c), store_->units.length2);
  }
  work.Close();
  store_->work.groups.count = 2;
  WritePileSummary(*store_, io_, ColumnSwitches{});
  const std::string text = io_[ch::kSummary].Contents();
  // Headings six blanks in, rows one blank further than in three
  // dimensions, the group lines of the extremes named "Pile G.".
  EXPECT_NE(text.find("       * PILE TOP DISPLACEMENTS *\n"
                      "       PILE GROUP    DISP. X, M   DISP. Y, M   ROT. Z,RAD\n"
                      "      ************  ***********   **********   **********\n"
                      "           1        1.0000E-03       0.0000       0.0000 \n"
                      "           2        2.0000E-03       0.0000       0.0000 \n"
                      "\n"
                      "       MINIMUM     1.0000E-03       0.0000       0.0000 \n"
                      "         Pile G.          1            1             1\n"
                      "       MAXIMUM     2.0000E-03       0.0000       0.0000 \n"
                      "         Pile G.          2            1             1\n"),
            std::string::npos);
  // The reactions carry the stress as a fourth column; no stress table.
  // Each heading keeps its own column, the stress in force per area.
  EXPECT_NE(text.find("       PILE GROUP     AXIAL, KN   LAT. y, KN MOM z, M- KN STRESS,KN/M2\n"
                      "      ************  ***********   ********** ************ ************\n"
                      "           1           -100.00       0.0000       12.500       1000.0 \n"),
            std::string::npos);
  EXPECT_EQ(Count(text, "STRESS,"), 2);
  EXPECT_EQ(Count(text, "Pile N.     "), 0);
}

// The stress heading of every units system fits its column with a blank
// before it, and names a force per area; in three dimensions the stress
// table heads with the same cell.
TEST_F(PileSummaryTest, StressHeadingKeepsItsColumnInEveryUnitsSystem) {
  const struct {
    int units;
    const char* cell;
  } cases[] = {{1, " STR.,LBS/IN2"}, {2, " STRESS,KN/M2"}, {3, "  STRESS,F/L2"}};
  for (int type : {2, 3}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(type) + "D, units " + std::to_string(c.units));
      store_->units = UnitLabelsFor(c.units);
      store_->header.analysis_type = type;
      BuildResultHeadings(type, store_->units, store_->results.headings);
      Channel& work = io_[ch::kPileResults];
      ASSERT_TRUE(work.OpenForWriting(io_.path[ch::kPileResults]));
      PileTop top;
      top.stress = 1000.0;
      WritePileTopRecords(work, 1, top, type == 2);
      PileColumns columns;
      columns.nnodes = 2;
      columns.h = 1.0;
      WriteExtremeRecords(work, 1, FindExtremes(columns), store_->units.length2);
      work.Close();
      store_->work.groups.count = 1;
      io_[ch::kSummary].OpenInMemory();
      WritePileSummary(*store_, io_, ColumnSwitches{});
      const std::string text = io_[ch::kSummary].Contents();
      // Two reaction tables in two dimensions, the stress table in three.
      EXPECT_EQ(Count(text, std::string(c.cell) + "\n"), type == 2 ? 2 : 1) << text;
      EXPECT_EQ(Count(text, "STRESS, "), 0);
    }
  }
}

}  // namespace
}  // namespace zanto
