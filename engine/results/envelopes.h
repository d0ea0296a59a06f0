#pragma once

#include "engine/model/model_store.h"
#include "engine/run/channels.h"

// Minimum and maximum envelopes of the results over the analysed load cases
// (kind 1) or load combinations (kind 2).
namespace zanto {

// Sets every envelope accumulator of the model's dimension to 0.0.
void ResetEnvelopes(ModelStore& store, int analysis_type);

// Writes one pass of the envelope of `kind`: pass 1 the minima, pass 2 the
// maxima, to the report, summary, results data and case status files.
void WriteEnvelope(ModelStore& store, Channels& io, int kind, int pass);

}  // namespace zanto
