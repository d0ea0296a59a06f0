#pragma once

#include "engine/io/channels.h"
#include "engine/model/column_switches.h"
#include "engine/model/model_store.h"
#include "engine/model/transforms.h"
#include "engine/pile/lateral_solver.h"
#include "engine/pile/pile_analysis.h"

// What the cap solvers' final printing pass writes of each pile: the node
// table on the report (print option 2), the pile's block on the results
// data file, its records on the pile results work file, and its share of
// the pile envelopes.
namespace zanto {

// The node table of one pile on the report (print option 2 only), closed by
// the lateral solver's iteration count, which also goes to the runtime log.
void WriteReportNodeTable(const ModelStore& store, Channels& io, int group,
                          const PileColumns& columns, int iterations);

// Three-dimensional model: `head` the group's head displacement in global
// axes, `found` what its analysis found, with the node results.
void WriteSinglePileResults(ModelStore& store, Channels& io, int group, const Vec6& head,
                            const PileFindings& found);

// Two-dimensional model. The head of one pile of the row: its displacement
// and its forces on the cap in the cap's axes and in pile axes, and the
// stress at the head; `cap` the cap displacement at the origin, `local` the
// pile-head displacement in pile axes (axial, lateral, rotation), `pile`
// the forces of one pile on the cap in pile axes (axial, lateral, moment).
PileTop PlanarPileTop(const ModelStore& store, int group, const Vec6& cap, const Vec6& local,
                      const Vec6& pile, double stress);
void WritePlanarPileResults(ModelStore& store, Channels& io, int group, const Vec6& cap,
                            const PileFindings& found);

}  // namespace zanto
