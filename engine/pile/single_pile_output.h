#pragma once

#include "engine/cap/cap_state.h"
#include "engine/model/model_store.h"
#include "engine/pile/lateral_solver.h"
#include "engine/results/pile_columns.h"
#include "engine/run/channels.h"

// What the single-pile analysis writes in the cap solver's final printing
// pass: the node table of the pile on the report (print option 2), its block
// on the results data file and its records on the pile results work file.
namespace zanto {

// The 25 result columns at every node of the pile just solved.
void FillPileColumns(const ModelStore& store, int group, const Vec6& local, PileColumns& columns);

// The node table of one pile on the report (print option 2 only), closed by
// the lateral solver's iteration count, which also goes to the runtime log.
void WriteReportNodeTable(const ModelStore& store, Channels& io, int group,
                          const PileColumns& columns, int iterations);

void WriteSinglePileResults(ModelStore& store, Channels& io, int group, const Vec6& head,
                            const Vec6& local, const Vec6& forces_global, const Vec6& forces_local,
                            double axial_force, const LateralOutcome& outcome);

}  // namespace zanto
