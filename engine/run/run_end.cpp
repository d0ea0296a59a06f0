#include "engine/run/run_end.h"

#include <array>
#include <iostream>
#include <string>
#include <system_error>

#include "engine/report/report_writer.h"
#include "engine/run/status_messages.h"

namespace zanto {

namespace {
// Closed by the end of a run, in this order (a channel not open is passed over).
constexpr std::array<int, 14> kClosedAtEnd = {15, 16, 18, 17, 10, 19, 14, 11, 20, 26, 27, 28, 29, 30};
// Lines of channel 30 are read as fields of this width when copied.
constexpr std::size_t kSummaryCopyWidth = 120;
}  // namespace

void CloseAll(Channels& io) {
  for (int n : kClosedAtEnd) io[n].Close();
  for (auto& c : io.unit) c.Close();
}

void CopyCapSummary(Channels& io) {
  Channel& summary = io[ch::kSummary];
  Channel& work = io[ch::kCapSummary];
  work.Close();
  for (int i = 0; i < 4; ++i) summary.WriteLine("");
  summary.WriteLine(std::string(17, ' ') + "*****" + std::string(5, ' ') +
                    "SUMMARY FOR LOAD CASES AND COMBINATIONS " + std::string(5, ' ') + "*****");
  if (!work.OpenForReading(io.path[ch::kCapSummary], true)) return;
  std::string line;
  while (work.ReadLine(line)) {
    if (line.size() > kSummaryCopyWidth) line.resize(kSummaryCopyWidth);
    const std::size_t end = line.find_last_not_of(' ');
    line.erase(end == std::string::npos ? 0 : end + 1);
    if (line.empty()) line.push_back(' ');
    line.push_back(' ');
    summary.WriteLine(line);
  }
}

namespace {
std::string WriteErrorText(const Channels& io, int channel) {
  const Channel& c = io.unit[static_cast<std::size_t>(channel)];
  // A channel that "Names.dat" does not name (the plate trace) knows its own
  // file.
  const std::string& named = io.path[static_cast<std::size_t>(channel)];
  return "run error: cannot write the file of channel " + std::to_string(channel) + ": " +
         (named.empty() ? c.Path() : named) + " (" +
         std::error_code(c.WriteError(), std::generic_category()).message() + ")";
}

// Names every file that could not be written on stderr and, when it can
// still be written, on the runtime log.
void ReportWriteErrors(Channels& io) {
  Channel& log = io[ch::kRuntimeLog];
  for (int n = 0; n < ch::kCount; ++n) {
    if (io[n].WriteError() == 0) continue;
    const std::string message = WriteErrorText(io, n);
    std::cerr << message << '\n';
    if (log.IsOpen() && log.WriteError() == 0) WriteFreeText(log, message);
  }
}
}  // namespace

RunStatus FinishRun(Channels& io, RunStatus status) {
  Channel& log = io[ch::kRuntimeLog];
  if (status == RunStatus::StoppedByUser) {
    for (int n : {ch::kReport, ch::kSummary}) {
      WriteFreeText(io[n], "     ");
      WriteFreeText(io[n], "     *** ANALYSIS STOPPED BY USER ***");
    }
  }
  CopyCapSummary(io);
  // Every other file is written out and closed before the status is told:
  // a file that could not be written in full makes the run fail, whatever
  // else happened, since its results are incomplete.
  for (int n : kClosedAtEnd)
    if (n != ch::kRuntimeLog) io[n].Close();
  for (auto& c : io.unit)
    if (&c != &log) c.Close();
  if (AnyWriteFailed(io)) {
    ReportWriteErrors(io);
    status = RunStatus::WriteError;
  }
  // The status lines themselves may be what no longer fits.
  const bool log_failed = log.WriteError() != 0;
  for (const std::string& line : StatusMessageLines(ToInt(status))) WriteFreeText(log, line);
  log.Commit();
  log.Close();
  if (!log_failed && log.WriteError() != 0) {
    std::cerr << WriteErrorText(io, ch::kRuntimeLog) << '\n';
    status = RunStatus::WriteError;
  }
  return status;
}

}  // namespace zanto
