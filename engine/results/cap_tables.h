#pragma once

#include "engine/io/channels.h"
#include "engine/model/model_store.h"

// What a converged case found at the cap, as the cap solvers hand it up:
// Table L with its companions, the envelope of the cap, and the heading of
// the pile tables that follow.
namespace zanto {

// Two-dimensional model: Table L on the report and the summary file, the
// pile-cap summary block and the results data file block.
void WriteCapTables2D(ModelStore& store, Channels& io);

// Three-dimensional model: the same, after the combined reduction factors
// of the groups when the model reduces them.
void WriteCapTables3D(ModelStore& store, Channels& io);

// The converged cap load and displacement join the envelopes.
void UpdateCapEnvelopeOf(ModelStore& store);

// "* TABLE M *" on the report and the summary file when the case prints,
// and always on the results data file.
void WritePileTablesHeading(Channels& io, bool print);

}  // namespace zanto
