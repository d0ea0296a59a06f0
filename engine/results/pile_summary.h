#pragma once

#include "engine/io/channels.h"
#include "engine/model/column_switches.h"
#include "engine/model/model_store.h"

namespace zanto {

// The summary-file pile tables of an analysis:
// pile-top displacements and reactions in global axes (G1, G2), in pile
// axes (P1, P2) and the stress (P3), each with the minimum and maximum over
// the groups, then the minimum and maximum values along the piles with
// their locations (E1, E2) in the selected columns. Each table is one pass
// over the pile results work file (channel 13), reopened from its start; a
// file shorter than eight records per group ends the tables at the first
// failed read. A two-dimensional model (analysis type 2) gets the
// three-component tables: displacements X, Y and rotation Z; the three
// reactions with the stress as a fourth column (no separate stress table).
void WritePileSummary(const ModelStore& store, Channels& io, const ColumnSwitches& selected);

}  // namespace zanto
