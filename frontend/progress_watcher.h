#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Follows a running engine through the two files it keeps up to date for
// the front end: the progress file (only the latest message) and the
// runtime log (committed after its key lines).
namespace zanto::frontend {

// The latest message of the progress file.
struct ProgressRecord {
  enum class Kind { None, RunStarted, AnalysisStarted, AnalysisFinished, Iteration };
  Kind kind = Kind::None;
  bool combination = false;
  int number = 0;  // load case or combination
  int total = 0;   // of load cases or of combinations
  int step = 0;
  int iteration = 0;
  double tcur = 0.0;
  // Runs of a stiffness estimation: "DOF" or "POINT" with j/m, else empty.
  std::string estimation;
  int estimation_index = 0;
  int estimation_count = 0;
};

// Parses the text of the progress file; an empty or partly written file
// gives Kind::None.
ProgressRecord ParseProgress(std::string_view text);

// The complete lines appended to a growing text file since the last call.
class LogTail {
 public:
  explicit LogTail(std::filesystem::path path) : path_(std::move(path)) {}
  std::vector<std::string> NewLines();

 private:
  std::filesystem::path path_;
  std::uintmax_t offset_ = 0;
  std::string partial_;
};

// A warning of the runtime log with the analysis it belongs to.
struct LoggedWarning {
  bool combination = false;
  int number = 0;  // 0: before the first analysis
  std::string text;
};

// Picks the warnings and the start of the computation out of the lines of
// the runtime log. Each warning text is reported once per analysis (the
// digits aside, so that a warning repeated at every node counts once). A
// warning that ends naming a pile group waits for the end of its analysis
// and then names every group it was given, compactly ("PILE GROUPS 1-4,
// 7").
class LogScanner {
 public:
  void Scan(const std::vector<std::string>& lines);
  bool Computing() const { return computing_; }
  std::vector<LoggedWarning> TakeWarnings();
  // The log is complete: the waiting warnings are handed out too.
  void Finish() { FlushGroups(); }

 private:
  void Warn(std::string text);
  void FlushGroups();

  struct GroupWarning {
    std::string head;         // the text before "PILE GROUP"
    std::vector<int> groups;  // in the order met, each once
  };
  std::vector<GroupWarning> group_warnings_;

  bool computing_ = false;
  bool combination_ = false;
  int number_ = 0;
  bool banner_pending_ = false;  // the text follows on the next line
  std::string pending_kind_;
  std::set<std::string> seen_;
  std::vector<LoggedWarning> warnings_;
};

// What the front end knows of a run at one moment.
struct RunProgress {
  bool computing = false;  // reading and echo are done, analyses run
  ProgressRecord latest;   // the last readable progress message
  // Analyses finished, out of `cases` load cases and the combinations after them.
  int Finished(int cases) const;
};

// Reads both files at every Poll().
class ProgressWatcher {
 public:
  ProgressWatcher(const std::filesystem::path& progress, const std::filesystem::path& log)
      : progress_(progress), log_(log) {}

  // True when the progress changed since the last call.
  bool Poll();
  const RunProgress& State() const { return state_; }
  std::vector<LoggedWarning> TakeWarnings() { return scanner_.TakeWarnings(); }
  // After the engine's end and a last Poll: the warnings still waiting.
  void Finish() { scanner_.Finish(); }

 private:
  std::filesystem::path progress_;
  LogTail log_;
  LogScanner scanner_;
  RunProgress state_;
};

}  // namespace zanto::frontend
