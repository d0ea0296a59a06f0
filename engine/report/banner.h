#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "engine/io/channel.h"
#include "engine/io/channels.h"

// The fixed blocks at the head of a run: the banner (report and summary),
// the version line (runtime log), the file-location lines (report) and the
// time and date of the analysis.
namespace zanto {

void WriteBanner(Channel& c, std::string_view version);
void WriteVersionLine(Channel& c, std::string_view version);
void WriteFileLocations(Channel& report, const Channels& io);
// `now` is the system clock's reading; a month outside 1..12 omits the date line.
void WriteDateStamp(Channel& c, const std::tm& now);

// A path split into drive, directory, name and extension.
struct PathParts {
  std::string drive, directory, name, extension;
};
PathParts SplitPath(std::string_view path);

}  // namespace zanto
