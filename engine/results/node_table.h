#pragma once

#include "engine/io/channel.h"
#include "engine/model/column_switches.h"

// The node table of one pile: rows on the report (selected columns, every
// print interval) and the full table on the results data file.
namespace zanto {

// Report rows: node 1, then every `interval` nodes (at most NNODES - 1); the
// tip only when it falls on the step. One blank, x (12.4), then each
// selected column (12.4).
void WriteNodeRows(Channel& report, const ColumnSwitches& selected, const PileColumns& columns,
                   int interval);

// Results data file: "25" (I10) and the 25 flags (I5), then every node from
// the head to the tip: six blanks, x (16.8) and each flagged column (16.8).
void WriteResultsNodeTable(Channel& data, const ColumnSwitches& flags, const PileColumns& columns);

}  // namespace zanto
