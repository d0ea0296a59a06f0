#pragma once

#include <string>

#include "frontend/names_file.h"

namespace zanto::frontend {

// The calculation report that `zanto run --report` writes into the run folder.
inline constexpr const char* kReportFile = "report.html";

// Makes the run folder and its work/ subfolder, which must have a path the
// run-control file can hold (the copy of a plate model is named there). On
// failure returns false with a message naming the path.
bool MakeRunFolder(const RunLayout& layout, std::string& error);

// Removes every file that
// this run writes and an earlier run may have left (the 20 files of the run,
// "Names.dat", the flexible cap's "gslab.dat" and plate trace, the figures
// zanto draws into plots/ and its report.html), so that nothing stale stays
// beside fresh results. Other files in the folders, and the input file
// itself, are left alone. On failure returns false with a message naming
// the path.
bool PrepareRunFolder(const RunLayout& layout, std::string& error);

}  // namespace zanto::frontend
