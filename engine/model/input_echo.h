#pragma once

#include "engine/model/model_store.h"
#include "engine/run/channels.h"
#include "engine/run/run_status.h"

namespace zanto {

// Writes tables B to K, prepares the working tables and calls the analysis
// driver; returns the driver's status.
RunStatus EchoInput(ModelStore& store, Channels& io);

}  // namespace zanto
