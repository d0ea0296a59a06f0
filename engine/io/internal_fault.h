#pragma once

#include <string_view>

#include "engine/io/channel.h"
#include "engine/io/run_status.h"

namespace zanto {

// A state that the input reader rules out, met all the same: a fault of the
// engine, never a silent one. Writes "run error: internal fault: " and
// `what` to stderr and to the runtime log (when open), and returns
// RunStatus::InternalError, which ends the run.
RunStatus InternalFault(Channel& log, std::string_view what);

}  // namespace zanto
