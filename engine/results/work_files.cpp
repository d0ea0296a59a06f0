#include "engine/results/work_files.h"

#include <array>
#include <span>
#include <string>

#include "engine/cap/flexibility_records.h"
#include "engine/report/report_writer.h"
#include "engine/results/flexibility_tables.h"

namespace zanto {

namespace {
void LogRunError(Channels& io, const std::string& text) {
  Channel& log = io[ch::kRuntimeLog];
  WriteFreeText(log, "run error: " + text);
  log.Commit();
}
}  // namespace

RunStatus ReopenWorkFile(Channels& io, int n) {
  const std::string& path = io.path[static_cast<std::size_t>(n)];
  io[n].Close();
  if (!path.empty() && io[n].OpenForReading(path, false)) return RunStatus::Ok;
  LogRunError(io, "cannot open the file of channel " + std::to_string(n) + ": " + path);
  return RunStatus::FileOpenError;
}

RunStatus WorkFileError(Channels& io, int n) {
  LogRunError(
      io, "the work file of channel " + std::to_string(n) +
              " ends early or holds an unreadable record: " + io.path[static_cast<std::size_t>(n)]);
  io[n].Close();
  return RunStatus::InternalError;
}

RunStatus ReadFlexibilityLevel(Channels& io, int n, FlexibilityLevel& level) {
  level = FlexibilityLevel{};
  std::array<double, 7> first{};
  int second_index = 0;
  const auto size = static_cast<std::size_t>(n);
  Channel& c = io[ch::kCapStiffness];
  if (!ReadFlexibilityRecord(c, level.index, std::span<double>(first.data(), size + 1)) ||
      !ReadFlexibilityRecord(c, second_index,
                             std::span<double>(level.per_unit_load.data(), size))) {
    return WorkFileError(io, ch::kCapStiffness);
  }
  level.load = first[0];
  for (std::size_t k = 0; k < size; ++k) level.displacement[k] = first[k + 1];
  return RunStatus::Ok;
}

}  // namespace zanto
