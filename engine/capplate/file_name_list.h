#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "engine/io/channel.h"
#include "engine/io/channels.h"
#include "engine/io/run_status.h"

// "gslab.dat": the small list of file names that joins the plate model's two
// stages.
namespace zanto {

// Names.dat lines 5 (the input data path) and 9 (the runtime-log path), as
// written there (a relative name is relative to the run folder).
struct PlateFileNames {
  std::string first;
  std::string ninth;
};

// Reads the first nine lines of "Names.dat" in the run folder `dir` and
// writes "gslab.dat" there: lines 9, 5, 6, 7 and 8, in that order, each
// blank-padded to 75 characters (a longer name is written whole, never cut).
// Statuses: RunStatus::RunControlFileError when "Names.dat" cannot be read or
// has fewer than nine lines, RunStatus::FileOpenError when "gslab.dat" cannot
// be written; either with a message on `log` and stderr.
[[nodiscard]] RunStatus WriteFileNameList(const std::filesystem::path& dir, Channel& log,
                                          PlateFileNames& names);

// Reads the five names of "gslab.dat" in the run folder `dir` (each line
// with its trailing blanks cut). RunStatus::FileOpenError, with a message on
// `log` and stderr, when the file cannot be read or is short.
[[nodiscard]] RunStatus ReadFileNameList(const std::filesystem::path& dir, Channel& log,
                                         std::array<std::string, 5>& names);

// The path of a name as the run uses it: relative names in the run folder.
std::filesystem::path RunPath(const std::filesystem::path& dir, const std::string& name);

// The channel of the run, other than the input data file, whose file is `p`
// (0 for none).
int RunFileChannel(const Channels& io, const std::filesystem::path& p);

// Writes "run error: " and the text to the runtime log (committed) and stderr.
void ReportRunError(Channel& log, const std::string& text);

}  // namespace zanto
