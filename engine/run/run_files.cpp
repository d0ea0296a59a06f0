#include "engine/run/run_files.h"

#include <fstream>

namespace zanto {

namespace {
constexpr std::size_t kVersionWidth = 12;
constexpr std::size_t kPathWidth = 256;
constexpr int kSkippedLines = 3;

std::string CutTrailingBlanks(std::string s) {
  const std::size_t end = s.find_last_not_of(' ');
  s.erase(end == std::string::npos ? 0 : end + 1);
  return s;
}

bool GetLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}
}  // namespace

RunStatus ReadRunFiles(const std::filesystem::path& dir, Channels& io, std::string& message) {
  const std::filesystem::path names = dir / "Names.dat";
  std::ifstream in(names);
  if (!in) {
    message = "cannot open the run-control file " + names.string();
    return RunStatus::RunControlFileError;
  }
  std::string line;
  if (!GetLine(in, line)) {
    message = names.string() + ", line 1: the version text is missing";
    return RunStatus::RunControlFileError;
  }
  line.resize(kVersionWidth, ' ');
  io.version = line;
  for (int i = 0; i < kSkippedLines; ++i) {
    if (!GetLine(in, line)) {
      message = names.string() + ", line " + std::to_string(i + 2) + ": the file ends early";
      return RunStatus::RunControlFileError;
    }
  }
  int line_number = 1 + kSkippedLines;
  for (int channel : kNamesFileChannels) {
    ++line_number;
    if (!GetLine(in, line)) {
      message = names.string() + ", line " + std::to_string(line_number) +
                ": the path of channel " + std::to_string(channel) + " is missing";
      return RunStatus::RunControlFileError;
    }
    if (line.size() > kPathWidth) line.resize(kPathWidth);
    std::string path = CutTrailingBlanks(line);
    if (path.empty()) {
      message = names.string() + ", line " + std::to_string(line_number) +
                ": the path of channel " + std::to_string(channel) + " is empty";
      return RunStatus::RunControlFileError;
    }
    std::filesystem::path p(path);
    if (p.is_relative()) p = dir / p;
    io.path[static_cast<std::size_t>(channel)] = p.string();
  }
  return RunStatus::Ok;
}

}  // namespace zanto
