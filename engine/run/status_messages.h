#pragma once

#include <string>
#include <vector>

#include "engine/io/run_status.h"

namespace zanto {

// The lines the end of a run writes to the runtime log for a status, without
// the one leading blank of the free-format record ("* ERROR IN ANALYSIS *"
// first for every value but 0 and 4).
std::vector<std::string> StatusMessageLines(int status);

}  // namespace zanto
