#include "frontend/run_record.h"

#include <fstream>
#include <memory>

#include "frontend/run_lock.h"

#include "engine/io/channels.h"
#include "engine/run/run_files.h"
#include "engine/run/status_messages.h"
#include "frontend/text.h"

namespace zanto::frontend {

namespace fs = std::filesystem;

namespace {
// Status codes a runtime log may end with: the engine's own, the unknown
// ones below them among them.
constexpr int kLargestStatus = 99;

bool MatchesKind(const CaseOutcome& c, AnalysisKind kind) {
  return IsEnvelope(kind) == c.envelope && IsCombinationKind(kind) == c.combination;
}

// Opens `path` for one of the readers. A file the run may not have written
// (plot, report, summary) reads as empty; `required` ones are an error.
// The curve data file among the files of a run layout (line 23 of
// "Names.dat", the 18th of the run's files after the input).
constexpr std::size_t kCurveFileIndex = 17;
constexpr int kFirstBinaryRecord = 12;

bool Open(const fs::path& path, bool required, std::ifstream& in, std::string& error) {
  in.open(path);
  if (in || !required) return true;
  error = "cannot read " + path.string();
  return false;
}

// The title the run printed at the head of its case status file, "" when
// there is none.
std::string RunTitle(const fs::path& case_status) {
  std::ifstream in(case_status);
  std::string first, title;
  if (!std::getline(in, first) || Trim(first) != "COMPUTATION RESULTS") return {};
  std::getline(in, title);
  return std::string(Trim(title));
}

// The model must be the one the run analysed: a file changed or replaced
// since the run would put other piles and units beside its results. Its
// title must be the run's, and it must have every pile group the results
// name (`results` empty: the title alone is checked).
bool SameModel(const RunRecord& r, std::string& error) {
  const std::string other =
      "the model " + r.files.input.string() + " is not the one the run analysed: ";
  const std::string title = RunTitle(r.files.case_status);
  if (!title.empty() && title != r.model.title) {
    error = other + "its title \"" + r.model.title + "\" differs from the run's \"" + title + "\"";
    return false;
  }
  for (const AnalysisResults& a : r.results) {
    for (const PileHead& p : a.piles) {
      if (p.group >= 1 && p.group <= static_cast<int>(r.model.groups.size())) continue;
      error = other + "it has " + std::to_string(r.model.groups.size()) +
              " pile groups, the results name group " + std::to_string(p.group);
      return false;
    }
  }
  return true;
}

std::vector<std::string> TrimmedTail(const fs::path& log, std::size_t count) {
  std::ifstream in(log);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view t = Trim(line);
    if (!t.empty()) lines.emplace_back(t);
  }
  if (lines.size() > count) lines.erase(lines.begin(), lines.end() - static_cast<long>(count));
  return lines;
}
// The lines of a file and whether its last one has its line end; a file the
// engine wrote whole ends with one (or is empty).
struct FileEnd {
  long lines = 0;
  bool cut = false;  // the last line has no line end
};

FileEnd EndOf(const fs::path& path) {
  FileEnd end;
  std::ifstream in(path, std::ios::binary);
  char buffer[1 << 14];
  char last = '\n';
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    const std::streamsize n = in.gcount();
    for (std::streamsize i = 0; i < n; ++i)
      if (buffer[i] == '\n') ++end.lines;
    last = buffer[n - 1];
  }
  end.cut = last != '\n';
  if (end.cut) ++end.lines;
  return end;
}

// Any status block ends the log: the ambiguous ones (24 and 27) as well.
bool LogStatesAnEnd(const fs::path& log) {
  const std::vector<std::string> tail = TrimmedTail(log, 3);
  for (int status = 0; status <= kLargestStatus; ++status) {
    const std::vector<std::string> lines = StatusMessageLines(status);
    if (lines.size() > tail.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < lines.size(); ++i)
      same = same && Trim(lines[i]) == tail[tail.size() - lines.size() + i];
    if (same) return true;
  }
  return false;
}

std::string Named(const CaseOutcome& c) {
  return (c.combination ? "load combination " : "load case ") + std::to_string(c.number);
}

// What the files of a run hold must be what its case status and runtime log
// say was analysed: a run killed mid-way, or a file cut or emptied since,
// would otherwise pass for a complete run with fewer analyses.
bool RunEnded(const RunRecord& r, std::string& error) {
  const RunFiles& f = r.files;
  if (r.run_status >= 0 || LogStatesAnEnd(f.log)) return true;
  error = RunFolderBusy(f.folder)
              ? "a run is still going on in " + f.folder.string() + "; wait for it to end"
              : "the run did not end (killed, or its folder removed under it): " +
                    f.log.string() + " states no run status";
  return false;
}

bool Consistent(const RunRecord& r, std::string& error) {
  const RunFiles& f = r.files;
  for (const fs::path* file : {&f.case_status, &f.results, &f.summary, &f.plot, &f.report}) {
    std::error_code ec;
    if (!fs::is_regular_file(*file, ec)) continue;
    if (const FileEnd end = EndOf(*file); end.cut) {
      error = file->string() + ", line " + std::to_string(end.lines) +
              ": the file ends in the middle of the line (cut short)";
      return false;
    }
  }
  const ModelOutline& m = r.model;
  if (r.run_status == 0 && !m.writes_plate_model) {
    for (const bool combination : {false, true}) {
      const auto& names = combination ? m.combination_names : m.case_names;
      for (int n = 1; n <= static_cast<int>(names.size()); ++n) {
        bool seen = false;
        for (const CaseOutcome& c : r.cases)
          seen = seen || (!c.envelope && c.combination == combination && c.number == n);
        if (seen) continue;
        error = f.case_status.string() + ", line " + std::to_string(EndOf(f.case_status).lines) +
                ": the file ends without " + (combination ? "load combination " : "load case ") +
                std::to_string(n) + ", yet the run completed (" + f.log.string() + ")";
        return false;
      }
    }
  }
  if (m.plate_analysis || m.writes_plate_model) return true;
  for (const CaseOutcome& c : r.cases) {
    if (c.envelope || c.status != 1 || r.ResultsOf(c) != nullptr) continue;
    error = f.results.string() + ", line " + std::to_string(EndOf(f.results).lines) +
            ": the file ends without the results of " + Named(c) + ", which " +
            f.case_status.string() + " says completed";
    return false;
  }
  return true;
}
}  // namespace

RunFiles FilesOf(const RunLayout& layout) {
  RunFiles f;
  f.folder = layout.dir;
  f.input = layout.input;
  f.report = layout.report;
  f.summary = layout.summary;
  f.plot = layout.plot;
  f.log = layout.log;
  f.case_status = layout.case_status;
  f.results = layout.results;
  f.curves = layout.files[kCurveFileIndex];
  return f;
}

bool FilesOfRunFolder(const fs::path& dir, RunFiles& files, std::string& error) {
  std::error_code ec;
  fs::path names_dir = dir / "work";
  if (!fs::is_regular_file(names_dir / "Names.dat", ec)) names_dir = dir;
  if (!fs::is_regular_file(names_dir / "Names.dat", ec)) {
    error = "no run here: neither " + (dir / "work" / "Names.dat").string() + " nor " +
            (dir / "Names.dat").string() + " exists";
    return false;
  }
  const auto io = std::make_unique<Channels>();
  std::string message;
  if (ReadRunFiles(names_dir, *io, message) != RunStatus::Ok) {
    error = message;
    return false;
  }
  auto path = [&](int channel) {
    return fs::path(io->path[static_cast<std::size_t>(channel)]).lexically_normal();
  };
  files.folder = dir;
  files.input = path(ch::kInput);
  files.report = path(ch::kReport);
  files.summary = path(ch::kSummary);
  files.plot = path(ch::kPlot);
  files.log = path(ch::kRuntimeLog);
  files.case_status = path(ch::kCaseStatus);
  files.results = path(ch::kResultsData);
  files.curves = path(ch::kCurveData);
  return true;
}

int RunStatusFromLog(const fs::path& log) {
  const std::vector<std::string> tail = TrimmedTail(log, 3);
  int found = -1;
  for (int status = 0; status <= kLargestStatus; ++status) {
    const std::vector<std::string> lines = StatusMessageLines(status);
    if (lines.size() > tail.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < lines.size(); ++i)
      same = same && Trim(lines[i]) == tail[tail.size() - lines.size() + i];
    // A line the error block does not start is no end of a run: the log of
    // status 24 ends as that of 27, which leaves the status unknown.
    if (!same) continue;
    if (found >= 0) return -1;
    found = status;
  }
  return found;
}

std::string AnalysisId(const CaseOutcome& c) {
  std::string id = c.combination ? "combination" : "case";
  if (c.envelope) return id + (c.number == 1 ? " envelope min" : " envelope max");
  return id + " " + std::to_string(c.number);
}

std::string_view AnalysisKindName(const CaseOutcome& c) {
  if (c.envelope) return c.combination ? "load_combination_envelope" : "load_case_envelope";
  return c.combination ? "load_combination" : "load_case";
}

std::string AnalysisName(const ModelOutline& model, const CaseOutcome& c) {
  if (c.envelope) return c.number == 1 ? "MINIMUM ENVELOPE" : "MAXIMUM ENVELOPE";
  return model.Name(c.combination, c.number);
}

const AnalysisResults* RunRecord::ResultsOf(const CaseOutcome& c) const {
  for (const AnalysisResults& r : results)
    if (MatchesKind(c, r.kind) && r.number == c.number) return &r;
  return nullptr;
}

const AnalysisReductionFactors* RunRecord::FactorsOf(const CaseOutcome& c) const {
  for (const AnalysisReductionFactors& f : analysis_factors)
    if (MatchesKind(c, f.kind) && f.number == c.number) return &f;
  return nullptr;
}

bool ReadRunRecord(const RunFiles& files, int run_status, RunRecord& record, std::string& error) {
  record = RunRecord{};
  record.files = files;
  record.run_status = run_status >= 0 ? run_status : RunStatusFromLog(files.log);
  record.model = ReadModelOutline(files.input);

  std::ifstream cases, results, report, summary, plot;
  if (!Open(files.case_status, true, cases, error) || !Open(files.results, true, results, error))
    return false;
  record.cases = ReadCaseStatus(cases);
  if (!RunEnded(record, error)) return false;
  if (!record.model.read) {
    // A run that ended before its first analysis needs no model.
    if (record.cases.empty()) return true;
    error = "cannot read the model " + files.input.string() +
            " (its units and pile groups are part of the results)";
    return false;
  }
  auto fail = [&](const fs::path& file) {
    error = file.string() + ", " + error;
    return false;
  };
  if (!SameModel(record, error)) return false;
  const int components = record.model.analysis_type == 2 ? 3 : 6;
  if (!ReadResultsData(results, components, record.results, error)) return fail(files.results);
  if (!SameModel(record, error)) return false;
  if (Open(files.report, false, report, error) &&
      !ReadEchoReductionFactors(report, record.echo_factors, error))
    return fail(files.report);
  if (Open(files.summary, false, summary, error) &&
      !ReadAnalysisReductionFactors(summary, record.analysis_factors, error))
    return fail(files.summary);
  if (Open(files.plot, false, plot, error) && !ReadPlotFile(plot, record.curves, error))
    return fail(files.plot);
  if (!files.curves.empty()) {
    std::ifstream curves(files.curves, std::ios::binary);
    // A binary file starts with the length of its first record, three
    // 4-byte integers; a text file with blanks and digits.
    const bool binary = curves && curves.peek() == kFirstBinaryRecord;
    if (curves && !ReadCurveFile(curves, binary, record.curve_file, error))
      return fail(files.curves);
  }
  return Consistent(record, error);
}

}  // namespace zanto::frontend
