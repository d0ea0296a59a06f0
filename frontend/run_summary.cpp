/*
 * Turns a finished engine run into what its user sees. ReadRunResults fills a FinishedRun's case
 * outcomes and results from the run's files, and ExitCodeFor, ListFailedAnalyses and PrintSummary
 * then read that FinishedRun without changing it, so ReadRunResults must run first. The summary
 * walks the case outcomes in file order. For each one with results it finds the matching results
 * entry and prints the cap displacement and the largest pile-head forces; the Full level adds the
 * load and a per-pile table. Analyses the case status file never names are counted against the
 * outline's lists of case and combination names.
 */
#include "frontend/run_summary.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/report/report_writer.h"
#include "engine/run/status_messages.h"
#include "engine/run/version.h"
#include "frontend/exit_codes.h"
#include "frontend/run_input.h"
#include "frontend/text.h"

namespace zanto::frontend {

namespace {
// Numbers as the report writes them: five significant digits, fixed between
// 0.1 and 10000, scientific otherwise.
std::string Num(double v) {
  return RealField(12, 4, v);
}

// Builds the heading of one analysis: combination 3 named "Wind" gives "Load combination 3: Wind",
// and with no name the colon part is left off.
std::string AnalysisName(const ModelOutline& outline, bool combination, int number) {
  std::string s =
      std::string(combination ? "Load combination " : "Load case ") + std::to_string(number);
  const std::string name = outline.Name(combination, number);
  if (!name.empty()) s += ": " + name;
  return s;
}

// Puts a space before the unit label, or returns nothing when the label is empty, so a missing
// unit leaves no stray space after the number.
std::string Unit(const std::string& label) {
  return label.empty() ? "" : " " + label;
}

// Returns the first non-envelope results entry that holds results and has the outcome's
// combination flag and number. When none matches it returns null, and the caller then prints only
// the case status.
const AnalysisResults* FindResults(const FinishedRun& run, const CaseOutcome& c) {
  for (const AnalysisResults& r : run.results)
    if (!IsEnvelope(r.kind) && r.combination == c.combination && r.number == c.number &&
        r.HasResults())
      return &r;
  return nullptr;
}

// The cap displacement: translations then rotations, in the model's order.
void PrintCap(std::ostream& out, const std::string& label, const std::vector<double>& v,
              const std::string& force_or_length, const std::string& moment_or_angle) {
  // Three components mean a planar model: two translations and one rotation. Any other size is
  // read as three translations followed by rotations, with axes3[i - 3] naming the axis of each
  // rotation.
  const bool planar = v.size() == 3;
  const char* axes3[] = {"X", "Y", "Z"};
  out << "    " << label << "\n      ";
  const std::size_t first = planar ? 2 : 3;  // 2D: X, Y and the rotation about Z
  for (std::size_t i = 0; i < first; ++i) out << axes3[i] << Num(v[i]) << "  ";
  out << force_or_length << "\n      ";
  for (std::size_t i = first; i < v.size(); ++i)
    out << (planar ? "about Z" : std::string("about ") + axes3[i - 3]) << Num(v[i]) << "  ";
  out << moment_or_angle << "\n";
}

// Running maximum for PrintLargest; group 0 marks the slot as still empty, so the first pile
// always fills it.
struct Largest {
  double value = 0.0;  // signed for the axial force, resultant otherwise
  int group = 0;
};

// The axial force of a pile head, compression positive: the engine's files
// give the force the pile exerts on the cap, negative in compression.
double AxialForce(const PileHead& p) {
  return -p.local.force[0];
}

// One pass keeps, for each quantity, the pile with the largest value. The axial force is compared
// by magnitude but kept with its sign, so a pile in tension can win; shear and moment are compared
// as given. On a tie the earlier pile stays, and with no piles nothing is printed, not even the
// heading.
void PrintLargest(std::ostream& out, const AnalysisResults& r, const ModelOutline& o) {
  Largest axial, shear, moment;
  for (const PileHead& p : r.piles) {
    if (axial.group == 0 || std::fabs(AxialForce(p)) > std::fabs(axial.value))
      axial = {AxialForce(p), p.group};
    if (shear.group == 0 || r.Shear(p) > shear.value) shear = {r.Shear(p), p.group};
    if (moment.group == 0 || r.Moment(p) > moment.value) moment = {r.Moment(p), p.group};
  }
  if (r.piles.empty()) return;
  // The moment unit is force-length, so "kN" and "m" give "kN-m"; it is empty when the force label
  // is empty.
  const std::string moment_unit = o.force.empty() ? "" : o.force + "-" + o.length;
  auto row = [&](const char* what, const Largest& l, const std::string& unit) {
    std::string u = Unit(unit);
    // Padding the unit to eight characters lines up the "pile group" column across the three rows,
    // whatever the unit's length.
    u.resize(8, ' ');
    out << "    " << what << Num(l.value) << u << "pile group " << l.group << "\n";
  };
  out << "    Largest pile-head forces (pile axes, compression positive)\n";
  row("  axial force", axial, o.force);
  row("  shear      ", shear, o.force);
  row("  moment     ", moment, moment_unit);
}

// With the axial interaction on: how much more the group settles than a
// single pile at its mean load.
void PrintGroupSettlement(std::ostream& out, const AnalysisResults& r, const ModelOutline& o) {
  // Prints only when the results carry exactly three values: group settlement, single-pile
  // settlement and their ratio. Any other count prints nothing.
  if (r.group_settlement.size() != 3) return;
  out << "    Group settlement" << Num(r.group_settlement[0]) << Unit(o.length)
      << ", single pile at the mean load" << Num(r.group_settlement[1]) << Unit(o.length)
      << ", ratio" << Num(r.group_settlement[2]) << "\n";
}

void PrintPileTable(std::ostream& out, const AnalysisResults& r, const ModelOutline& o) {
  const std::string moment_unit = o.force.empty() ? "" : o.force + "-" + o.length;
  out << "    Pile heads (pile axes, compression positive)\n"
      << "      group  axial force       shear      moment  lateral disp.\n";
  for (const PileHead& p : r.piles) {
    char group[16];
    // Right-aligns the group number in seven columns under the table heading.
    std::snprintf(group, sizeof group, "%7d", p.group);
    // The lateral displacement is the resultant of the two transverse local displacements, so 3
    // and 4 give 5.
    out << "    " << group << Num(AxialForce(p)) << Num(r.Shear(p)) << Num(r.Moment(p))
        << Num(std::hypot(p.local.disp[1], p.local.disp[2])) << "\n";
  }
  out << "      units: forces" << Unit(o.force) << ", moments" << Unit(moment_unit)
      << ", displacements" << Unit(o.length) << "\n";
}

// Counts the analyses numbered 1 to the length of the outline's name list that no case outcome
// with the same combination flag names. The outcome's status does not matter, only that the
// outcome is present.
int NotReached(const FinishedRun& run, bool combination) {
  const auto& names = combination ? run.outline.combination_names : run.outline.case_names;
  int count = 0;
  for (int n = 1; n <= static_cast<int>(names.size()); ++n) {
    bool seen = false;
    for (const CaseOutcome& c : run.cases)
      if (c.combination == combination && c.number == n) seen = true;
    if (!seen) ++count;
  }
  return count;
}
}  // namespace

// On an unknown word the level is left untouched and false is returned.
bool ParseSummaryLevel(std::string_view text, SummaryLevel& level) {
  if (text == "none")
    level = SummaryLevel::None;
  else if (text == "short")
    level = SummaryLevel::Short;
  else if (text == "full")
    level = SummaryLevel::Full;
  else
    return false;
  return true;
}

void ReadRunResults(FinishedRun& run) {
  std::ifstream cases(run.layout.case_status);
  // A case status file that cannot be opened leaves the cases as they were. Envelope outcomes are
  // then dropped, so every later count and listing sees only load cases and combinations.
  if (cases) run.cases = ReadCaseStatus(cases);
  std::erase_if(run.cases, [](const CaseOutcome& c) { return c.envelope; });
  std::ifstream results(run.layout.results);
  // Analysis type 2 has three components per vector and every other type six; the results reader
  // is told which.
  const int components = run.outline.analysis_type == 2 ? 3 : 6;
  // If the results file cannot be opened, the results stay as they were and no error is set. If it
  // opens but fails to read, the error is prefixed with the file path and the partly read results
  // are discarded.
  if (results && !ReadResultsData(results, components, run.results, run.results_error)) {
    run.results_error = run.layout.results.string() + ", " + run.results_error;
    run.results.clear();
  }
}

std::string StatusText(int status) {
  std::string text;
  // Trims every line and joins the lines with single spaces. The error banner line discards what
  // was gathered before it and starts the text with "ERROR IN ANALYSIS:", so the lines after it
  // become the reason. A message framed in "*** " is then cut by four characters at each end.
  for (const std::string& line : StatusMessageLines(status)) {
    const std::string t(Trim(line));
    if (t == "* ERROR IN ANALYSIS *") {
      text = "ERROR IN ANALYSIS:";
      continue;
    }
    if (!text.empty()) text += ' ';
    text += t;
  }
  // "*** ANALYSIS STOPPED BY USER ***"
  if (text.starts_with("*** ")) text = std::string(Trim(text.substr(4, text.size() - 8)));
  return text;
}

int AnalysesNotReached(const FinishedRun& run) {
  // Without an outline there are no name lists to compare with, and a plate-model run is treated
  // as naming no analysis, so both cases count nothing as missing.
  if (!run.outline.read || run.outline.writes_plate_model) return 0;
  return NotReached(run, false) + NotReached(run, true);
}

int ExitCodeFor(const FinishedRun& run) {
  // A nonzero run status is returned as it is, whatever the case files say.
  if (run.status != 0) return run.status;
  // A completed run analyses every case and combination of its model: one
  // missing means the run's files were removed or cut under it.
  if (AnalysesNotReached(run) > 0) return exit_code::kDataError;
  // A negative case status marks an analysis the run ended in, and it counts as failed. The
  // exception is a plate-model run, where PrintSummary reads a negative status as the analysis for
  // which the plate model files were written.
  for (const CaseOutcome& c : run.cases)
    if (CaseFailed(c.status) || (c.status < 0 && !run.outline.writes_plate_model))
      return exit_code::kAnalysesFailed;
  return exit_code::kOk;
}

void ListFailedAnalyses(std::ostream& err, const FinishedRun& run) {
  for (const CaseOutcome& c : run.cases) {
    // Lists only statuses that CaseFailed accepts, so an unfinished analysis with a negative
    // status appears here only if CaseFailed counts it.
    if (!CaseFailed(c.status)) continue;
    err << "zanto: " << run.model << ": " << (c.combination ? "load combination " : "load case ")
        << c.number;
    const std::string name = run.outline.Name(c.combination, c.number);
    if (!name.empty()) err << " (" << name << ")";
    err << ": case status " << c.status << ": " << c.text << "\n";
  }
}

void PrintSummary(std::ostream& out, SummaryLevel level, const FinishedRun& run) {
  if (level == SummaryLevel::None) return;
  const ModelOutline& o = run.outline;
  out << "ZANTO " << Version() << " run of " << run.model << "\n";
  if (!o.title.empty()) out << "  " << o.title << "\n";
  // The outcome first: an engine that ran to its end says "ANALYSIS
  // COMPLETED" even when some analyses of the run did not.
  const auto failed = std::count_if(run.cases.begin(), run.cases.end(),
                                    [](const CaseOutcome& c) { return CaseFailed(c.status); });
  if (failed > 0)
    out << "  " << failed << " of " << run.cases.size()
        << " analyses did not complete (see their case status)\n";
  out << "  Run status " << run.status << ": " << StatusText(run.status) << "\n";
  const std::string moment_unit = o.force.empty() ? "" : o.force + "-" + o.length;
  // Each outcome gets the first of these that applies: plate model files written, run ended during
  // the analysis, flexible cap with results only in the report, or results from the results data.
  // An outcome with no matching results shows just its case status.
  for (const CaseOutcome& c : run.cases) {
    out << "\n  " << AnalysisName(o, c.combination, c.number) << "\n";
    // This branch needs run status 0; in any other plate-model run a negative status falls through
    // to the "not finished" line.
    if (c.status < 0 && o.writes_plate_model && run.status == 0) {
      out << "    cap plate model files written: " << (run.layout.dir / kPlateModelFile).string()
          << ", " << (run.layout.dir / kKeywordModelFile).string() << "\n";
      continue;
    }
    if (c.status < 0) {
      out << "    not finished: the run ended during this analysis\n";
      continue;
    }
    out << "    Case status " << c.status << ": " << c.text << "\n";
    if (o.plate_analysis) {
      out << "    Flexible cap: plate displacements, pile reactions and stress resultants in "
          << run.layout.report.string() << "\n";
      continue;
    }
    const AnalysisResults* r = FindResults(run, c);
    if (r == nullptr) continue;
    if (level == SummaryLevel::Full && !r->load.empty())
      PrintCap(out, "Load at the origin", r->load, o.force, moment_unit);
    // The cap label is singular for a planar, three-component vector, and rotations are always
    // labelled in radians.
    PrintCap(out, r->cap.size() == 3 ? "Cap displacement" : "Cap displacements", r->cap, o.length,
             "RAD");
    PrintLargest(out, *r, o);
    PrintGroupSettlement(out, *r, o);
    if (level == SummaryLevel::Full) PrintPileTable(out, *r, o);
  }
  // NotReached reads the outline's name lists, so the count is taken only when the outline was
  // read.
  if (o.read) {
    const int cases = NotReached(run, false);
    const int combinations = NotReached(run, true);
    if (cases + combinations > 0)
      out << "\n  Not analysed (the run ended first): " << cases << " load case(s), "
          << combinations << " load combination(s)\n";
  }
  const RunLayout& l = run.layout;
  out << "\n  Report      : " << l.report.string() << "\n"
      << "  Summary     : " << l.summary.string() << "\n"
      << "  Runtime log : " << l.log.string() << "\n";
  // The Full level also lists the run's other files.
  if (level == SummaryLevel::Full) {
    out << "  Plot file   : " << l.plot.string() << "\n"
        << "  Results data: " << l.results.string() << "\n"
        << "  Case status : " << l.case_status.string() << "\n"
        << "  Work files  : " << l.work.string() << "\n";
  }
}

}  // namespace zanto::frontend
