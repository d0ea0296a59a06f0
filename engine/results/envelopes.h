#pragma once

#include <array>

#include "engine/io/channels.h"
#include "engine/model/column_switches.h"
#include "engine/model/model_store.h"

// Minimum and maximum envelopes of the results over the analysed load cases
// (kind 1) or load combinations (kind 2): the cap's equivalent load and
// displacement at the origin, the pile-top values of every group and the 25
// result columns at every node of every pile.
namespace zanto {

// Sets every envelope accumulator to 0.0 and sizes the per-group tables for
// the model's pile groups (the only allocation of the envelopes). The same
// storage serves the two-dimensional model, which uses three components.
void ResetEnvelopes(ModelStore& store, int analysis_type);

// True in the run that counts as a member: the ordinary analysis of a case
// or combination, not one of the points of its stiffness estimation.
bool IsEnvelopeRun(const ModelStore& store);

// Adds the cap's equivalent load `fv` and displacement `dv` of the current
// member (store.analysis.envelope_member). Member 1 sets minimum and
// maximum; later members replace an extreme only when strictly beyond it.
void UpdateCapEnvelope(ModelStore& store, const std::array<double, 6>& fv,
                       const std::array<double, 6>& dv);

// Adds the pile-top values and the node columns (nodes 1 to NNODES) of pile
// group `group` for the current member, by the same rule.
void UpdatePileEnvelopes(ModelStore& store, int group, const PileTop& top,
                         const PileColumns& columns);

// Writes one pass of the envelope of `kind`: pass 1 the minima, pass 2 the
// maxima, to the report, summary, results data, case status and pile
// results work files, then the summary-file pile tables with the envelope's
// own column switches. The two-dimensional model (analysis type 2) writes
// its three-component layout.
void WriteEnvelope(ModelStore& store, Channels& io, int kind, int pass);

}  // namespace zanto
