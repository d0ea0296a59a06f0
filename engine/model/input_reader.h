#pragma once

#include "engine/model/model_store.h"
#include "engine/run/channels.h"
#include "engine/run/run_status.h"

namespace zanto {

// Reads the input data file (channel 15) into the model store, logging each
// section on the runtime log. A malformed or invalid file gives a message
// naming the line, section, record and field, and RunStatus::InputDataError.
RunStatus ReadInputData(ModelStore& store, Channels& io);

}  // namespace zanto
