#pragma once

#include "engine/io/channels.h"
#include "engine/io/run_status.h"

namespace zanto {

// Closes every channel of the run that is open.
void CloseAll(Channels& io);

// Copies the pile-cap summary work file (channel 30) into the summary file
// under its heading: each line cut to 120 characters and of trailing blanks
// (a blank line keeps one blank), then one further blank.
void CopyCapSummary(Channels& io);

// The end of a run: the stop notice on the report and summary files for
// status 4, the copy of channel 30 into the summary file, every channel
// closed, the status message on the runtime log last. A file that could not
// be written (full disk) turns the status into RunStatus::WriteError, with
// one message per such file naming it on stderr and on the runtime log when
// that one can still be written.
RunStatus FinishRun(Channels& io, RunStatus status);

}  // namespace zanto
