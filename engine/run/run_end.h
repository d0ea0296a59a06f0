#pragma once

#include "engine/run/channels.h"
#include "engine/run/run_status.h"

namespace zanto {

// Closes every channel of the run that is open.
void CloseAll(Channels& io);

// Copies the pile-cap summary work file (channel 30) into the summary file
// under its heading: each line cut to 120 characters and of trailing blanks
// (a blank line keeps one blank), then one further blank.
void CopyCapSummary(Channels& io);

// The end of a run: the status message on the runtime log (committed), the
// stop notice on the report and summary files for status 4, the copy of
// channel 30 into the summary file, and every channel closed.
RunStatus FinishRun(Channels& io, RunStatus status);

}  // namespace zanto
