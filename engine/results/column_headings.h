#pragma once

#include "engine/io/channel.h"
#include "engine/model/column_switches.h"
#include "engine/model/results_state.h"

namespace zanto {

// The four heading lines of a node table after an empty line: on the report
// two blanks and the depth cells, on the summary file three blanks and the
// pile cells, each followed by one 12-character cell (one blank, the
// 10-character cell, one blank) per selected column.
void WriteColumnHeadings(Channel& c, const ResultsState& results, const ColumnSwitches& selected,
                         bool summary);

}  // namespace zanto
