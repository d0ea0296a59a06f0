#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/io/channels.h"
#include "engine/io/run_poll.h"
#include "engine/io/run_status.h"

// The two files the front end shares with a running engine. The progress
// file holds only the latest message: it is opened, written and closed for
// every message. The stop-request file is opened, read and closed at every
// poll. Errors on either are tolerated: the message or the poll is skipped.
namespace zanto {

// Replaces the progress file by the given lines, written as they stand (a
// free-format record carries its own leading blank); an empty string_view
// gives an empty line. False when the file could not be written.
bool WriteProgress(const Channels& io, std::initializer_list<std::string_view> lines);

// True when the stop-request file holds the integer 1. A missing file is
// created empty; an empty, unreadable or other value is no stop request.
bool StopRequested(const Channels& io);

// The poll of a phase that can run long (a pile group, an iteration of the
// lateral solver, a curve of the echo), between its units of work:
// StoppedByUser when the stop-request file holds 1, WriteError when a file
// of the run could not be written, Ok otherwise. The stop-request file is
// read at most once per kStopPollInterval, so that the poll costs next to
// nothing in a hot loop; the fixed polls of the driver and the cap solvers
// read it every time.
inline constexpr std::chrono::milliseconds kStopPollInterval{200};
RunStatus PollRun(Channels& io);

// The poll of the run's files as the layers that own no file receive it
// (engine/io/run_poll.h).
RunPoll PollOf(Channels& io);

}  // namespace zanto
