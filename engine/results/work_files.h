#pragma once

#include "engine/io/channels.h"
#include "engine/io/run_status.h"

// The work files that the stiffness estimation writes during the solver runs
// and reads back afterwards (channels 11, 12 and 23).
namespace zanto {

// Closes channel n and opens its file again from the start, for reading. On
// failure names the file on the runtime log and returns FileOpenError.
[[nodiscard]] RunStatus ReopenWorkFile(Channels& io, int n);

// A work file that ends early or holds a record that cannot be read back:
// names it on the runtime log, closes it and returns InternalError (the
// engine wrote the file itself during the run).
[[nodiscard]] RunStatus WorkFileError(Channels& io, int n);

}  // namespace zanto
