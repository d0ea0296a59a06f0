#include "frontend/run_folder.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/capplate/cap_plate_analysis.h"

namespace zanto::frontend {

namespace fs = std::filesystem;

namespace {
// The figures `python3 -m zanto plot` draws into the run folder's plots/
// subfolder ("profiles_case_1.png", "layout_combination_2.svg",
// "py_curves.png"). Only those are removed; other files there are the user's.
bool IsFigure(const fs::path& file) {
  const std::string ext = file.extension().string();
  const std::string stem = file.stem().string();
  return (ext == ".png" || ext == ".svg") &&
         (stem.starts_with("profiles_") || stem.starts_with("layout_") || stem == "py_curves");
}

bool RemoveStale(const fs::path& file, const fs::path& input, std::string& error) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return true;
  if (fs::equivalent(file, input, ec)) {
    error = "the input data file has the name of a file the run writes: " + file.string();
    return false;
  }
  if (fs::is_directory(file, ec)) {
    error = "a folder stands where the run writes a file: " + file.string();
    return false;
  }
  if (!fs::remove(file, ec) && ec) {
    error = "cannot remove " + file.string() + " of an earlier run: " + ec.message();
    return false;
  }
  return true;
}
}  // namespace

bool MakeRunFolder(const RunLayout& layout, std::string& error) {
  if (!NamesFileHolds(layout.work.string())) {
    error = "the run folder " + QuotedPath(layout.dir.string()) +
            " holds a line end, another control character or a trailing blank; choose"
            " another --out";
    return false;
  }
  std::error_code ec;
  fs::create_directories(layout.work, ec);
  if (ec) {
    error = "cannot create " + layout.work.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool PrepareRunFolder(const RunLayout& layout, std::string& error) {
  if (!MakeRunFolder(layout, error)) return false;
  std::error_code ec;
  for (const fs::path& file : layout.files)
    if (!RemoveStale(file, layout.input, error)) return false;
  // Figures of an earlier run would pass for this run's.
  std::vector<fs::path> figures;
  if (fs::is_directory(layout.dir / "plots", ec)) {
    for (const fs::directory_entry& e : fs::directory_iterator(layout.dir / "plots", ec))
      if (IsFigure(e.path())) figures.push_back(e.path());
  }
  for (const fs::path& file : figures)
    if (!RemoveStale(file, layout.input, error)) return false;
  // A report of an earlier run would pass for this run's.
  if (!RemoveStale(layout.dir / kReportFile, layout.input, error)) return false;
  // The flexible cap's file list and plate trace, which the engine writes
  // beside "Names.dat".
  for (const char* name : {"Names.dat", "gslab.dat", kPlateTraceFile})
    if (!RemoveStale(layout.work / name, layout.input, error)) return false;
  return true;
}

}  // namespace zanto::frontend
