#include "frontend/names_file.h"

#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/run/version.h"
#include "frontend/run_input.h"

namespace zanto::frontend {

namespace {
constexpr std::size_t kVersionWidth = 12;
constexpr std::size_t kPathWidth = 256;

struct RunFile {
  std::string_view name;
  bool work;  // lives in the work/ subfolder
};

// Files of lines 6 to 25 of "Names.dat" (line 5 is the input file).
constexpr std::array<RunFile, kRunFileCount> kFileNames = {{
    {"report.out", false},        // 16 report
    {"summary.out", false},       // 18 summary
    {"plot.out", false},          // 17 plot
    {"runtime.log", false},       // 10 runtime log
    {"case_status.out", false},   // 19 case status
    {"results.out", false},       // 14 results data
    {"progress.txt", true},       // 21 progress
    {"axial_curves.out", true},   // 20 axial curve listing
    {"cap_flex.tmp", true},       // 11 cap flexibility work file
    {"cap_stiff.tmp", true},      // 12 cap stiffness work file
    {"pile_results.tmp", true},   // 13 pile results work file
    {"stop.txt", true},           // 22 stop request
    {"eqv_stiffness.out", true},  // 23 equivalent stiffness listing
    {"stiffness.out", true},      // 24 stiffness matrix listing
    {"warnings.tmp", true},       // 25 warnings work file
    {"cap_trace.out", true},      // 26 cap solution trace
    {"tz_curves.out", true},      // 27 t-z curve listing
    {"curves.dat", false},        // 28 curve data file
    {"stiffness_est.out", true},  // 29 stiffness estimation data
    {"table_l.tmp", true},        // 30 pile-cap summary work file
}};

bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f;
}

// The version text of line 1: the engine's version in a 12-character field.
std::string VersionField() {
  std::string v = Version();
  v.resize(kVersionWidth, ' ');
  return v;
}
}  // namespace

bool NamesFileHolds(const std::string& path) {
  if (path.empty() || path.back() == ' ') return false;
  for (const char c : path)
    if (IsControl(c)) return false;
  return true;
}

std::string QuotedPath(const std::string& path) {
  if (NamesFileHolds(path)) return path;
  std::string shown = "\"";
  for (const char c : path) {
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (IsControl(c)) {
      constexpr char kHex[] = "0123456789abcdef";
      const auto u = static_cast<unsigned char>(c);
      shown += "\\x";
      shown += kHex[u >> 4];
      shown += kHex[u & 0xf];
    } else {
      shown += c;
    }
  }
  return shown + "\"";
}

RunLayout MakeLayout(const std::filesystem::path& input, const std::filesystem::path& dir) {
  RunLayout layout;
  layout.dir = dir;
  layout.work = dir / "work";
  layout.input = input;
  for (std::size_t i = 0; i < kRunFileCount; ++i)
    layout.files[i] = (kFileNames[i].work ? layout.work : dir) / kFileNames[i].name;
  layout.report = layout.files[0];
  layout.summary = layout.files[1];
  layout.plot = layout.files[2];
  layout.log = layout.files[3];
  layout.case_status = layout.files[4];
  layout.results = layout.files[5];
  layout.progress = layout.files[6];
  layout.stop = layout.files[11];
  return layout;
}

bool WriteNamesFile(const RunLayout& layout, std::string& error) {
  // The report names the input's folder, so the input keeps its absolute
  // path unless that is too long for its field.
  std::filesystem::path input_path;
  if (!RunInputPath(layout, input_path, error)) return false;
  std::string input = input_path.string();
  if (input.size() > kPathWidth) input = input_path.lexically_relative(layout.work).string();
  if (input.empty() || input.size() > kPathWidth) {
    error = "the path of the input data file is longer than " + std::to_string(kPathWidth) +
            " characters: " + layout.input.string();
    return false;
  }
  // The input's path is the one line of "Names.dat" a user names; a path the
  // engine would read back as another file is never written.
  if (!NamesFileHolds(input)) {
    error = "the path " + QuotedPath(input) +
            " holds a line end, another control character or a trailing blank, which the"
            " run-control file cannot hold; rename the file or the folder";
    return false;
  }
  const std::filesystem::path names = layout.work / "Names.dat";
  std::ofstream out(names);
  if (!out) {
    error = "cannot write " + names.string();
    return false;
  }
  out << VersionField() << '\n';
  out << "ZANTO run-control file written by the zanto front end\n";
  out << "line 5: input data file; lines 6 to 25: files of the run, relative to this folder\n";
  out << '\n';
  out << input << '\n';
  for (const RunFile& f : kFileNames) out << (f.work ? "" : "../") << f.name << '\n';
  out.close();
  if (!out) {
    error = "cannot write " + names.string();
    return false;
  }
  return true;
}

}  // namespace zanto::frontend
