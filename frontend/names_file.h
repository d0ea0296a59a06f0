#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace zanto::frontend {

// Lines 6 to 25 of "Names.dat": every file of a run but the input.
inline constexpr std::size_t kRunFileCount = 20;

// The files of a run as the front end names them. The run folder holds the
// files a user opens; its work/ subfolder holds "Names.dat" (the engine runs
// there), the progress and stop-request files, the work files and the
// listings.
struct RunLayout {
  std::filesystem::path dir;
  std::filesystem::path work;
  std::filesystem::path input;
  std::filesystem::path report, summary, plot, log, case_status, results, progress, stop;
  std::array<std::filesystem::path, kRunFileCount> files;  // in the order of "Names.dat"
};

// Writes "Names.dat" in layout.work: the 12-character version text, three
// comment lines and the 21 paths (the input file, or the copy of it that
// RunInputPath makes, then the run's files, named relative to layout.work so
// that no path comes near the 256-character field). Fails with a message when
// the input's path does not fit or its copy cannot be made.
bool WriteNamesFile(const RunLayout& layout, std::string& error);

// Whether the engine reads `path` back from "Names.dat" as written: one line
// with no control character (a line end would move every later line, a
// carriage return is cut) and no trailing blank (blanks are cut).
bool NamesFileHolds(const std::string& path);

// `path` for a message: control characters as \n, \r, \t or \xNN, the
// whole in quotes when it holds any or ends in a blank.
std::string QuotedPath(const std::string& path);

// Names the files of a run of `input` inside the run folder `dir`.
RunLayout MakeLayout(const std::filesystem::path& input, const std::filesystem::path& dir);

}  // namespace zanto::frontend
