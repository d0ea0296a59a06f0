#pragma once

#include <filesystem>
#include <string>

#include "engine/io/channels.h"
#include "engine/io/run_status.h"

namespace zanto {

// Reads "Names.dat" from the run directory: the 12-character version text,
// three lines read past, and the 21 file paths (256-character fields,
// trailing blanks cut). Relative paths are taken relative to the run
// directory. On failure `message` says which line is missing, empty or too
// long, which two lines name one file, or which work file is a device.
RunStatus ReadRunFiles(const std::filesystem::path& dir, Channels& io, std::string& message);

// Refuses two channels that name the same file (by path or as links to one
// file): a run would read its input after truncating it, or two writers
// would overwrite each other. Devices such as /dev/null are exempt.
RunStatus CheckDistinctFiles(const Channels& io, std::string& message);

// Refuses a device (/dev/null, /dev/zero) as one of the work files the run
// writes and reads back: the results it carries would be lost, or a read
// would never end.
RunStatus CheckWorkFiles(const Channels& io, std::string& message);

}  // namespace zanto
