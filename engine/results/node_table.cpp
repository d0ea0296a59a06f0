#include "engine/results/node_table.h"

#include <algorithm>
#include <string>

#include "engine/report/edit_descriptors.h"
#include "engine/report/report_writer.h"

namespace zanto {

namespace {
void Row(Channel& c, const ColumnSwitches& on, const PileColumns& columns, int node, int indent,
         int w, int d) {
  WriteBlanks(c, indent);
  WriteReal(c, w, d, (node - 1) * columns.h);
  for (int col = 0; col < kColumns; ++col) {
    if (on[static_cast<std::size_t>(col)] > 0) {
      WriteReal(c, w, d,
                columns.value[static_cast<std::size_t>(col)][static_cast<std::size_t>(node - 1)]);
    }
  }
  EndLine(c);
}
}  // namespace

void WriteNodeRows(Channel& report, const ColumnSwitches& selected, const PileColumns& columns,
                   int interval) {
  // A print interval below 1 would never advance: print every node.
  const int step = std::max(1, std::min(interval, columns.nnodes - 1));
  for (int node = 1; node <= columns.nnodes; node += step) {
    Row(report, selected, columns, node, 1, 12, 4);
  }
}

void WriteResultsNodeTable(Channel& data, const ColumnSwitches& flags, const PileColumns& columns) {
  std::string head = FormatI(10, kColumns);
  for (int f : flags) head += FormatI(5, f > 0 ? 1 : 0);
  data.WriteLine(head);
  for (int node = 1; node <= columns.nnodes; ++node) Row(data, flags, columns, node, 6, 16, 8);
}

}  // namespace zanto
