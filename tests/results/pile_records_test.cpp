#include "engine/results/pile_records.h"

#include <gtest/gtest.h>

#include <string>

namespace zanto {
namespace {

PileColumns Sample() {
  PileColumns p;
  p.nnodes = 5;
  p.h = 2.0;
  // Column 9: a tie for the maximum at nodes 2 and 4, a tie for the minimum
  // at nodes 3 and 5: the node nearest the head wins.
  const double m[5] = {0.0, 7.5, -3.0, 7.5, -3.0};
  for (int k = 0; k < 5; ++k) p.value[8][static_cast<std::size_t>(k)] = m[k];
  return p;
}

TEST(FindExtremes, TiesKeepTheNodeNearestTheHead) {
  const PileExtremes e = FindExtremes(Sample());
  EXPECT_DOUBLE_EQ(e.max[8], 7.5);
  EXPECT_DOUBLE_EQ(e.max_x[8], 2.0);
  EXPECT_DOUBLE_EQ(e.min[8], -3.0);
  EXPECT_DOUBLE_EQ(e.min_x[8], 4.0);
  // An all-zero column keeps node 1.
  EXPECT_DOUBLE_EQ(e.max[0], 0.0);
  EXPECT_DOUBLE_EQ(e.max_x[0], 0.0);
}

TEST(PileRecords, ExtremeRecordsReadBackWhatWasWritten) {
  Channel c;
  c.OpenInMemory();
  const PileExtremes e = FindExtremes(Sample());
  WriteExtremeRecords(c, 12, e, "IN");
  std::string line;
  PileRecord r;
  ASSERT_TRUE(c.ReadLine(line));
  // One blank, I8, two blanks, then per column two blanks and E12.5.
  std::string record5 = "       12  ";
  for (int col = 1; col <= kColumns; ++col)
    record5 += col == 9 ? "  -0.30000E+01" : "   0.00000E+00";
  EXPECT_EQ(line, record5);
  ASSERT_TRUE(ParseExtremeRecord(line, r));
  EXPECT_EQ(r.group, 12);
  EXPECT_DOUBLE_EQ(r.value[8], -3.0);
  ASSERT_TRUE(c.ReadLine(line));
  // " " + four blanks + "x(IN)" + " ", then 3 blanks and F11.4.
  EXPECT_EQ(line.substr(0, 25), "     x(IN)         0.0000");
  ASSERT_TRUE(ParseLocationRecord(line, r));
  EXPECT_DOUBLE_EQ(r.value[8], 4.0);
  ASSERT_TRUE(c.ReadLine(line));
  ASSERT_TRUE(ParseExtremeRecord(line, r));
  EXPECT_DOUBLE_EQ(r.value[8], 7.5);
}

TEST(PileRecords, TopRecordsCarrySixValuesAndTheStressInRecordFour) {
  Channel c;
  c.OpenInMemory();
  PileTop top;
  top.disp_global = {0.001, -0.002, 0.0, 1.5e-4, 0.0, -2.0e-5};
  top.react_local = {-150.0, 12.5, 0.0, 0.0, 3.25, -40.0};
  top.stress = 2345.0;
  WritePileTopRecords(c, 3, top, false);
  std::string line;
  PileRecord r;
  ASSERT_TRUE(c.ReadLine(line));
  EXPECT_EQ(line.substr(0, 17), "          3      ");
  ASSERT_TRUE(ParseTopRecord(line, r));
  EXPECT_EQ(r.group, 3);
  EXPECT_EQ(r.count, 6);
  EXPECT_NEAR(r.value[1], -0.002, 1e-12);
  EXPECT_NEAR(r.value[3], 1.5e-4, 1e-12);
  ASSERT_TRUE(c.ReadLine(line));
  ASSERT_TRUE(c.ReadLine(line));
  ASSERT_TRUE(c.ReadLine(line));
  ASSERT_TRUE(ParseTopRecord(line, r));
  EXPECT_EQ(r.count, 7);
  EXPECT_NEAR(r.value[0], -150.0, 1e-9);
  EXPECT_NEAR(r.value[6], 2345.0, 1e-9);
}

}  // namespace
}  // namespace zanto
