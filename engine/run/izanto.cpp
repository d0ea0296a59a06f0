#include "engine/run/izanto.h"

#include <array>
#include <cerrno>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include "engine/analysis/engine_echo_calls.h"
#include "engine/io/channels.h"
#include "engine/io/progress.h"
#include "engine/model/input_echo.h"
#include "engine/model/input_reader.h"
#include "engine/model/model_store.h"
#include "engine/report/banner.h"
#include "engine/report/report_writer.h"
#include "engine/run/run_end.h"
#include "engine/run/run_files.h"

namespace zanto {

namespace {

// Opened at the start of a run, in this order; 21 and 22 are opened per use.
constexpr std::array<int, 8> kOpenedFirst = {15, 16, 18, 17, 10, 19, 14, 20};
constexpr std::array<int, 4> kOpenedAfterProgress = {26, 27, 29, 30};

std::tm LocalNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// Names a file of the run that cannot be opened, and why, on stderr and on
// the runtime log when that one is already open.
void ReportOpenFailure(Channels& io, int channel, int error) {
  const std::string& path = io.path[static_cast<std::size_t>(channel)];
  std::string message =
      "run error: cannot open the file of channel " + std::to_string(channel) + ": " + path;
  if (error != 0) message += " (" + std::error_code(error, std::generic_category()).message() + ")";
  std::cerr << message << '\n';
  if (io[ch::kRuntimeLog].IsOpen()) {
    WriteFreeText(io[ch::kRuntimeLog], message);
    io[ch::kRuntimeLog].Commit();
  }
}

// Opens one start-up channel; on failure reports it.
bool OpenStartChannel(Channels& io, int channel) {
  Channel& c = io[channel];
  const std::string& path = io.path[static_cast<std::size_t>(channel)];
  const bool ok = channel == ch::kInput ? c.OpenForReading(path, false) : c.OpenForWriting(path);
  if (!ok) ReportOpenFailure(io, channel, c.OpenError());
  return ok;
}

// The stop-request file is read at every poll and the progress file written
// for every message, and later failures of either are passed over. A path
// that can never serve (a directory, a missing folder) would silently make
// a stop request impossible, so it is refused at the start.
bool CheckStopRequestFile(Channels& io) {
  Channel probe;
  if (probe.OpenForReading(io.path[ch::kStopRequest], true)) return true;
  ReportOpenFailure(io, ch::kStopRequest, probe.OpenError());
  return false;
}

RunStatus Run(const std::filesystem::path& dir, const RunOptions& options, ModelStore& store,
              Channels& io) {
  store.constants = RunConstants{};
  store.constants.threads = options.threads;
  store.constants.condensed_tangent = options.condensed_tangent;
  io.dir = dir;
  std::string message;
  if (RunStatus s = ReadRunFiles(dir, io, message); s != RunStatus::Ok) {
    std::cerr << "run error: " << message << '\n';
    return s;
  }
  for (int n : kOpenedFirst) {
    if (!OpenStartChannel(io, n)) {
      CloseAll(io);
      return RunStatus::FileOpenError;
    }
  }
  // A free-format record: one leading blank.
  errno = 0;
  if (!WriteProgress(io, {" - ANALYSIS STARTED"})) {
    ReportOpenFailure(io, ch::kProgress, errno);
    CloseAll(io);
    return RunStatus::FileOpenError;
  }
  if (!CheckStopRequestFile(io)) {
    CloseAll(io);
    return RunStatus::FileOpenError;
  }
  for (int n : kOpenedAfterProgress) {
    if (!OpenStartChannel(io, n)) {
      CloseAll(io);
      return RunStatus::FileOpenError;
    }
  }
  if (StopRequested(io)) {
    CloseAll(io);
    return RunStatus::StoppedByUser;
  }

  WriteBanner(io[ch::kReport], io.version);
  WriteBanner(io[ch::kSummary], io.version);
  WriteVersionLine(io[ch::kRuntimeLog], io.version);
  io[ch::kRuntimeLog].Commit();

  WriteFileLocations(io[ch::kReport], io);
  const std::tm now = options.clock != nullptr ? options.clock() : LocalNow();
  for (int n : {ch::kRuntimeLog, ch::kReport, ch::kSummary}) WriteDateStamp(io[n], now);

  RunStatus status = ReadInputData(store, io);
  if (status == RunStatus::Ok) status = EchoInput(store, io, EngineEchoCalls());
  return FinishRun(io, status);
}

}  // namespace

RunStatus RunInDirectory(const std::filesystem::path& dir, const RunOptions& options) {
  try {
    auto store = NewModelStore();
    auto io = std::make_unique<Channels>();
    return Run(dir, options, *store, *io);
  } catch (...) {
    // Out of memory or a file-system failure: the files close with `io`.
    std::cerr << "run error: unexpected failure inside the engine\n";
    return RunStatus::InternalError;
  }
}

}  // namespace zanto
