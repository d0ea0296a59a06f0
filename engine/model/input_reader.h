#pragma once

#include "engine/io/channels.h"
#include "engine/io/run_status.h"
#include "engine/model/field_reader.h"
#include "engine/model/model_store.h"

namespace zanto {

// Reads the input data file (channel 15, open for reading) into the model
// store, from the title to the last optional section, logging the title and
// each section header on the runtime log (channel 10). After the control
// record it opens the curve data file (channel 28, binary or text), sets the
// unit labels, the result headings and the two-dimensional solver switches.
//
// Every count is checked against its capacity, every code and index against
// its range and the table it points into, before anything is stored. The
// first fault (early end of file, unreadable value, bad count, code or index)
// writes one message naming the line, section, record and field to the
// runtime log, the report (channel 16) and stderr, and gives
// RunStatus::InputDataError; a curve data file that cannot be opened gives
// RunStatus::FileOpenError.
RunStatus ReadInputData(ModelStore& store, Channels& io);
// The same, telling `observer` of every value read (nothing else changes).
RunStatus ReadInputData(ModelStore& store, Channels& io, FieldObserver* observer);

}  // namespace zanto
