#include "frontend/progress_watcher.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "frontend/text.h"

namespace zanto::frontend {

namespace {
constexpr std::string_view kRunStarted = "- ANALYSIS STARTED";
// The driver writes "LOAD COMB. ", the solvers "LOAD COMB " without the point.
constexpr std::string_view kCasePrefix = "- ANALYSIS FOR LOAD CASE ";
constexpr std::string_view kCombinationPrefixes[] = {"- ANALYSIS FOR LOAD COMB. ",
                                                     "- ANALYSIS FOR LOAD COMB "};
constexpr std::string_view kComputing = "COMPUTATION IS PROCEEDING";

// The integer after `label` in `line` ("STEP:" in " STEP:    3 TCUR: ...").
bool IntAfter(std::string_view line, std::string_view label, int& value) {
  const std::size_t at = line.find(label);
  if (at == std::string_view::npos) return false;
  const std::string rest(line.substr(at + label.size()));
  char* end = nullptr;
  const long v = std::strtol(rest.c_str(), &end, 10);
  if (end == rest.c_str()) return false;
  value = static_cast<int>(v);
  return true;
}

bool RealAfter(std::string_view line, std::string_view label, double& value) {
  const std::size_t at = line.find(label);
  if (at == std::string_view::npos) return false;
  const std::string rest(line.substr(at + label.size()));
  char* end = nullptr;
  const double v = std::strtod(rest.c_str(), &end);
  if (end == rest.c_str()) return false;
  value = v;
  return true;
}

// "  1/  2" at the start of `s`.
bool Fraction(std::string_view s, int& number, int& total) {
  const std::string text(s);
  return std::sscanf(text.c_str(), "%d /%d", &number, &total) == 2;
}

// The log line "     LOAD CASE :     1" or "     LOAD COMB. :     1".
bool AnalysisHeading(std::string_view line, bool& combination, int& number) {
  const std::string_view t = Trim(line);
  for (const auto& [prefix, comb] : {std::pair{std::string_view("LOAD CASE :"), false},
                                     std::pair{std::string_view("LOAD COMB. :"), true}}) {
    if (!t.starts_with(prefix)) continue;
    int n = 0;
    if (!IntAfter(t, prefix, n)) return false;
    combination = comb;
    number = n;
    return true;
  }
  return false;
}

// A warning text without its digits, so that values along a pile do not
// make each repetition new.
std::string DigitsAside(std::string_view text) {
  std::string key;
  for (char c : text)
    if (c < '0' || c > '9') key.push_back(c);
  return key;
}
}  // namespace

ProgressRecord ParseProgress(std::string_view text) {
  ProgressRecord r;
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    lines.push_back(text.substr(0, nl));
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
  }
  if (lines.empty()) return r;
  const std::string_view first = Trim(lines[0]);
  if (first == kRunStarted) {
    r.kind = ProgressRecord::Kind::RunStarted;
    return r;
  }
  std::string_view rest;
  if (first.starts_with(kCasePrefix)) {
    rest = first.substr(kCasePrefix.size());
  } else {
    for (std::string_view prefix : kCombinationPrefixes) {
      if (first.starts_with(prefix)) {
        rest = first.substr(prefix.size());
        r.combination = true;
        break;
      }
    }
  }
  if (rest.empty() || !Fraction(rest, r.number, r.total)) return r;
  if (rest.ends_with(" STARTED")) {
    r.kind = ProgressRecord::Kind::AnalysisStarted;
    return r;
  }
  if (rest.ends_with(" FINISHED")) {
    r.kind = ProgressRecord::Kind::AnalysisFinished;
    return r;
  }
  if (lines.size() < 2) return r;
  const std::string_view second = lines[1];
  if (!IntAfter(second, "STEP:", r.step) || !RealAfter(second, "TCUR:", r.tcur) ||
      !IntAfter(second, "ITERATION:", r.iteration)) {
    return r;
  }
  for (std::string_view label : {"DOF:", "POINT:"}) {
    const std::size_t at = second.find(label);
    if (at == std::string_view::npos) continue;
    if (Fraction(second.substr(at + label.size()), r.estimation_index, r.estimation_count))
      r.estimation = std::string(label.substr(0, label.size() - 1));
  }
  r.kind = ProgressRecord::Kind::Iteration;
  return r;
}

std::vector<std::string> LogTail::NewLines() {
  std::vector<std::string> lines;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path_, ec);
  if (ec) return lines;
  if (size < offset_) {  // replaced by a new file
    offset_ = 0;
    partial_.clear();
  }
  if (size == offset_) return lines;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return lines;
  in.seekg(static_cast<std::streamoff>(offset_));
  std::string chunk(static_cast<std::size_t>(size - offset_), '\0');
  in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  chunk.resize(static_cast<std::size_t>(in.gcount()));
  offset_ += chunk.size();
  partial_ += chunk;
  std::size_t start = 0;
  for (std::size_t nl; (nl = partial_.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(partial_.substr(start, nl - start));
  partial_.erase(0, start);
  return lines;
}

namespace {
constexpr std::string_view kPileGroup = "PILE GROUP ";

// A text ending "PILE GROUP n": the text before it and n.
bool NamesPileGroup(const std::string& text, std::string& head, int& group) {
  const std::size_t at = text.rfind(kPileGroup);
  if (at == std::string::npos) return false;
  const std::string number = text.substr(at + kPileGroup.size());
  if (number.empty() || number.size() > 9 ||
      number.find_first_not_of("0123456789") != std::string::npos)
    return false;
  head = text.substr(0, at);
  group = std::stoi(number);
  return true;
}

// "1-4, 7" for the groups 1, 2, 3, 4 and 7 (in increasing order).
std::string GroupRanges(std::vector<int> groups) {
  std::sort(groups.begin(), groups.end());
  std::string out;
  for (std::size_t i = 0; i < groups.size();) {
    std::size_t j = i;
    while (j + 1 < groups.size() && groups[j + 1] == groups[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(groups[i]);
    if (j > i) out += (j == i + 1 ? ", " : "-") + std::to_string(groups[j]);
    i = j + 1;
  }
  return out;
}
}  // namespace

void LogScanner::Warn(std::string text) {
  std::string head;
  int group = 0;
  if (NamesPileGroup(text, head, group)) {
    auto it = std::find_if(group_warnings_.begin(), group_warnings_.end(),
                           [&head](const GroupWarning& w) { return w.head == head; });
    if (it == group_warnings_.end()) it = group_warnings_.insert(it, {head, {}});
    if (std::find(it->groups.begin(), it->groups.end(), group) == it->groups.end())
      it->groups.push_back(group);
    return;
  }
  if (!seen_.insert(DigitsAside(text)).second) return;
  warnings_.push_back({combination_, number_, std::move(text)});
}

void LogScanner::FlushGroups() {
  for (const GroupWarning& w : group_warnings_) {
    const std::string which = w.groups.size() == 1 ? "PILE GROUP " : "PILE GROUPS ";
    warnings_.push_back({combination_, number_, w.head + which + GroupRanges(w.groups)});
  }
  group_warnings_.clear();
}

void LogScanner::Scan(const std::vector<std::string>& lines) {
  for (const std::string& raw : lines) {
    const std::string_view line = Trim(raw);
    if (line.empty()) continue;
    if (line.find(kComputing) != std::string_view::npos) computing_ = true;
    bool combination = false;
    int number = 0;
    if (AnalysisHeading(line, combination, number)) {
      FlushGroups();
      combination_ = combination;
      number_ = number;
      seen_.clear();
      banner_pending_ = false;
      continue;
    }
    if (banner_pending_) {
      banner_pending_ = false;
      Warn(pending_kind_ + CollapseBlanks(line));
      continue;
    }
    for (std::string_view banner :
         {"**** WARNING ****", "** WARNING **", "**** FATAL ERROR ****"}) {
      if (!line.starts_with(banner)) continue;
      const std::string_view text = Trim(line.substr(banner.size()));
      const std::string kind =
          banner.find("FATAL") != std::string_view::npos ? "FATAL ERROR: " : "WARNING: ";
      if (text.empty()) {
        banner_pending_ = true;
        pending_kind_ = kind;
      } else {
        Warn(kind + CollapseBlanks(text));
      }
      break;
    }
  }
}

std::vector<LoggedWarning> LogScanner::TakeWarnings() {
  std::vector<LoggedWarning> out;
  out.swap(warnings_);
  return out;
}

int RunProgress::Finished(int cases) const {
  if (latest.number < 1) return 0;
  const int before = latest.combination ? cases + latest.number - 1 : latest.number - 1;
  return latest.kind == ProgressRecord::Kind::AnalysisFinished ? before + 1 : before;
}

bool ProgressWatcher::Poll() {
  bool changed = false;
  scanner_.Scan(log_.NewLines());
  if (scanner_.Computing() && !state_.computing) {
    state_.computing = true;
    changed = true;
  }
  std::ifstream in(progress_, std::ios::binary);
  if (!in) return changed;
  std::stringstream text;
  text << in.rdbuf();
  const ProgressRecord r = ParseProgress(text.str());
  if (r.kind == ProgressRecord::Kind::None) return changed;
  // The log's "computation" line waits for the next commit; a message about
  // an analysis says the same sooner.
  if (r.kind != ProgressRecord::Kind::RunStarted && !state_.computing) {
    state_.computing = true;
    changed = true;
  }
  const ProgressRecord& old = state_.latest;
  if (r.kind != old.kind || r.combination != old.combination || r.number != old.number ||
      r.step != old.step || r.iteration != old.iteration || r.tcur != old.tcur ||
      r.estimation_index != old.estimation_index) {
    state_.latest = r;
    changed = true;
  }
  return changed;
}

}  // namespace zanto::frontend
