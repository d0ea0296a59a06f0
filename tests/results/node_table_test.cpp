/*
 * Checks the node table writers against an in-memory Channel. Pile fills only column index 1, with
 * node spacing 0.5, so node k prints x = 0.5 * (k - 1). PrintedX reads that x back from each row.
 * The cases cover which nodes WriteNodeRows picks, its exact row text, and the flag line and row
 * count of WriteResultsNodeTable.
 */
#include "engine/results/node_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zanto {
namespace {

PileColumns Pile(int nnodes) {
  PileColumns p;
  p.nnodes = nnodes;
  p.h = 0.5;
  // Index 1 is the column switched on by on[1] in every test, so node 1 holds 0.25 and node 2
  // holds 0.5.
  for (int k = 0; k < nnodes; ++k) p.value[1][static_cast<std::size_t>(k)] = 0.25 * (k + 1);
  return p;
}

std::vector<double> PrintedX(const std::string& text) {
  std::vector<double> x;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find('\n', pos);
    // Skips the one leading blank and reads the 12-character x field that the layout test pins
    // down.
    x.push_back(std::stod(text.substr(pos + 1, 12)));
    pos = end + 1;
  }
  return x;
}

TEST(WriteNodeRows, PrintsEveryIntervalFromTheHeadAndTheTipOnlyOnTheStep) {
  ColumnSwitches on{};
  on[1] = 1;
  struct Row {
    int nnodes, interval;
    std::vector<double> x;
  };
  // With interval 3 the nodes picked are 1, 4, 7, so at h = 0.5 node 4 prints x = 1.5.
  const std::vector<Row> rows = {
      {5, 1, {0.0, 0.5, 1.0, 1.5, 2.0}},
      {6, 3, {0.0, 1.5}},             // node 7 would be next: the tip (node 6) is not on the step
      {7, 3, {0.0, 1.5, 3.0}},        // the tip falls on the step
      {5, 10, {0.0, 2.0}},            // interval above NNODES - 1: head and tip
      {4, 0, {0.0, 0.5, 1.0, 1.5}},   // an interval below 1 prints every node
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.interval);
    Channel c;
    c.OpenInMemory();
    WriteNodeRows(c, on, Pile(r.nnodes), r.interval);
    EXPECT_EQ(PrintedX(c.Contents()), r.x);
  }
}

TEST(WriteNodeRows, RowLayoutIsOneBlankThenTwelveCharacterFields) {
  ColumnSwitches on{};
  on[1] = 1;
  Channel c;
  c.OpenInMemory();
  WriteNodeRows(c, on, Pile(2), 1);
  EXPECT_EQ(c.Contents(),
            "       0.0000      0.2500 \n"
            "       0.5000      0.5000 \n");
}

TEST(WriteResultsNodeTable, WritesTheFlagsAndEveryNode) {
  ColumnSwitches flags{};
  flags[1] = 1;
  Channel c;
  c.OpenInMemory();
  WriteResultsNodeTable(c, flags, Pile(3));
  const std::string text = c.Contents();
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "        25    0    1    0    0    0    0    0    0    0    0    0    0    0    0    0"
            "    0    0    0    0    0    0    0    0    0    0");
  // One flag line, then one row for each of the three nodes.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  // These rows use wider fields with eight decimals, where WriteNodeRows uses four.
  EXPECT_NE(text.find("      0.00000000      0.25000000 \n"), std::string::npos);
}

}  // namespace
}  // namespace zanto
