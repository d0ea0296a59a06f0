#include "engine/results/column_headings.h"

#include <gtest/gtest.h>

#include "engine/model/units.h"

namespace zanto {
namespace {

TEST(WriteColumnHeadings, FramesEachSelectedCellAfterTheDepthOrPileColumn) {
  ResultsState results;
  BuildResultHeadings(3, UnitLabelsFor(2), results.headings);
  ColumnSwitches on{};
  on[1] = 1;   // column 2: lateral displacement y
  on[11] = 1;  // column 12: shear y
  Channel report;
  report.OpenInMemory();
  WriteColumnHeadings(report, results, on, false);
  EXPECT_EQ(report.Contents(),
            "\n"
            "       x       DISPL.       SHEAR    \n"
            "                y-DIR       y-DIR    \n"
            // Force cell: 4 blanks, " KN", 3 blanks; the depth cell is not framed.
            "       M          M           KN     \n"
            "  ********** **********  **********  \n");
  Channel summary;
  summary.OpenInMemory();
  WriteColumnHeadings(summary, results, on, true);
  EXPECT_EQ(summary.Contents(),
            "\n"
            "    PILE    DISPL.       SHEAR    \n"
            "             y-DIR       y-DIR    \n"
            "               M           KN     \n"
            "   ****** **********  **********  \n");
}

}  // namespace
}  // namespace zanto
