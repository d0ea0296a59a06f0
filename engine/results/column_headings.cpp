#include "engine/results/column_headings.h"

#include "engine/report/report_writer.h"

namespace zanto {

void WriteColumnHeadings(Channel& c, const ResultsState& results, const ColumnSwitches& selected,
                         bool summary) {
  const ResultHeadings& h = results.headings;
  c.WriteLine("");
  for (std::size_t line = 0; line < 4; ++line) {
    if (summary) {
      WriteBlanks(c, 3);
      c.Append(h.pile[line]);
    } else {
      WriteBlanks(c, 2);
      c.Append(h.depth[line]);
    }
    for (int col = 0; col < kColumns; ++col) {
      if (selected[static_cast<std::size_t>(col)] > 0) {
        WriteCell10(c, h.cells[static_cast<std::size_t>(col)][line]);
      }
    }
    EndLine(c);
  }
}

}  // namespace zanto
