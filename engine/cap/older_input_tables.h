#pragma once

#include "engine/io/channels.h"
#include "engine/model/model_store.h"

// The two-dimensional solver's older echo of the input, printed before the
// solution of the last analysis when the printed-p-y-curve flag is 2 or more.
namespace zanto {

// To the report and the summary file: the program banner, the heading of the
// input information, then tables C to H as the input echo prints them, each
// while its switch (set by the input reader) is not 0: C the loads and
// controls, D the pile groups, E the pile properties with their cross
// sections, F the soils as given (no estimated unit resistances), G the user
// p-y curves, H the user load-settlement curves.
void WriteOlderInputTables(const ModelStore& store, Channels& io);

}  // namespace zanto
