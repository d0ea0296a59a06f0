#include "engine/run/run_end.h"

#include <array>
#include <string>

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

RunStatus FinishRun(Channels& io, RunStatus status) {
  Channel& log = io[ch::kRuntimeLog];
  for (const std::string& line : StatusMessageLines(ToInt(status))) WriteFreeText(log, line);
  log.Commit();
  if (status == RunStatus::StoppedByUser) {
    for (int n : {ch::kReport, ch::kSummary}) {
      WriteFreeText(io[n], "     ");
      WriteFreeText(io[n], "     *** ANALYSIS STOPPED BY USER ***");
    }
  }
  CopyCapSummary(io);
  CloseAll(io);
  return status;
}

}  // namespace zanto
