#include "engine/report/banner.h"

#include <array>
#include <cstdio>

namespace zanto {

namespace {
const std::string kRule = "     " + std::string(73, '=');
const std::string kDashes = "     " + std::string(73, '-');
const std::string kIndent(20, ' ');

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::string CutTrailingBlanks(std::string s) {
  const std::size_t end = s.find_last_not_of(' ');
  s.erase(end == std::string::npos ? 0 : end + 1);
  return s;
}
}  // namespace

void WriteBanner(Channel& c, std::string_view version) {
  c.WriteLine(kRule);
  c.WriteLine("");
  c.WriteLine(kIndent + "  ZANTO for Windows, Version " + std::string(version));
  c.WriteLine("");
  c.WriteLine(kIndent + "   Analysis of A Group of Piles ");
  c.WriteLine(kIndent + "Subjected to Axial and Lateral Loading ");
  c.WriteLine("");
  c.WriteLine(kRule);
  c.WriteLine("");
  c.WriteLine("");
}

void WriteVersionLine(Channel& c, std::string_view version) {
  c.WriteLine("");
  c.WriteLine(std::string(10, ' ') + "  ZANTO for Windows, Version " + std::string(version));
  c.WriteLine("");
}

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  std::string_view rest = path;
  if (rest.size() >= 2 && rest[1] == ':') {
    parts.drive = std::string(rest.substr(0, 2));
    rest.remove_prefix(2);
  }
  const std::size_t slash = rest.find_last_of("/\\");
  std::string_view file = rest;
  if (slash != std::string_view::npos) {
    parts.directory = std::string(rest.substr(0, slash + 1));
    file = rest.substr(slash + 1);
  }
  const std::size_t dot = file.find_last_of('.');
  if (dot != std::string_view::npos) {
    parts.name = std::string(file.substr(0, dot));
    parts.extension = std::string(file.substr(dot));
  } else {
    parts.name = std::string(file);
  }
  parts.drive = CutTrailingBlanks(parts.drive);
  parts.directory = CutTrailingBlanks(parts.directory);
  parts.name = CutTrailingBlanks(parts.name);
  parts.extension = CutTrailingBlanks(parts.extension);
  return parts;
}

void WriteFileLocations(Channel& report, const Channels& io) {
  auto name_of = [&](int channel) {
    const PathParts p = SplitPath(io.path[static_cast<std::size_t>(channel)]);
    return p.name + p.extension;
  };
  const PathParts input = SplitPath(io.path[ch::kInput]);
  report.WriteLine("     Path to file locations      : " + input.drive + input.directory);
  report.WriteLine("     Name of input data file     : " + input.name + input.extension);
  report.WriteLine("     Name of output file         : " + name_of(ch::kReport));
  report.WriteLine("     Name of output summary file : " + name_of(ch::kSummary));
  report.WriteLine("     Name of plot output file    : " + name_of(ch::kPlot));
  report.WriteLine("     Name of runtime file        : " + name_of(ch::kRuntimeLog));
  report.WriteLine("");
  report.WriteLine("");
}

void WriteDateStamp(Channel& c, const std::tm& now) {
  c.WriteLine(kDashes);
  c.WriteLine(std::string(26, ' ') + "Time and Date of Analysis");
  c.WriteLine(kDashes);
  c.WriteLine("");
  const int month = now.tm_mon + 1;
  if (month < 1 || month > 12) return;
  char line[128];
  std::snprintf(line, sizeof line, "%sDate:  %s %02d, %04d     Time:  %02d:%02d:%02d",
                std::string(15, ' ').c_str(), kMonths[static_cast<std::size_t>(month - 1)].data(),
                now.tm_mday, now.tm_year + 1900, now.tm_hour, now.tm_min, now.tm_sec);
  c.WriteLine(line);
}

}  // namespace zanto
