/*
 * Drives one analysis run. It writes the start headings, opens the stiffness-matrix channel, runs
 * each load case and then each combination, and ends with the printed and written curve data. The
 * steps share one DriverRun holding the store, the channels, the hooks and both p-y curve flags.
 * Solver and curve output go through the hooks, so a caller can replace them. FindLastAnalysis
 * marks the last analysis to be performed, and only from its solver call on does solver_py_flag
 * carry the printed flag. Any status other than Ok stops the run and is returned unchanged.
 */
#include "engine/analysis/analysis_driver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/analysis/case_loads.h"
#include "engine/analysis/case_points.h"
#include "engine/io/progress.h"
#include "engine/model/py_curve_records.h"
#include "engine/report/edit_descriptors.h"
#include "engine/results/envelopes.h"
#include "engine/results/result_tables.h"
#include "engine/soil/soil_profile.h"

namespace zanto {

namespace {

// Load type texts by code 0 to 11; any other code is "Special, Sp".
constexpr std::array<std::string_view, 12> kLoadTypes = {
    "Dead, DL", "Live, LL",   "Seismic, EQ",   "Impact, IM", "Wind, WN", "Water, WT",
    "Ice, IC",  "Soils, Hsl", "Roof Live, Lr", "Rain, Rn",   "Snow, Sn", "Temperature, Tm"};
// Also used for negative codes.
constexpr std::string_view kSpecialLoadType = "Special, Sp";

// Texts of the load-case and combination loops.
struct LoopTexts {
  std::string_view results;       // heading of the first analysis
  std::string_view progress;      // "- ANALYSIS FOR LOAD CASE "
  std::string_view log_finished;  // "     ANALYSIS FOR LOAD CASE "
  std::string_view number;        // "     LOAD CASE : "
  std::string_view name;          // "     CASE NAME : "
  std::string_view short_number;  // "LOAD CASE : "
  std::string_view note;          // not analysed
  std::string_view cap_summary;   // "     LOAD CASE : " on the pile-cap summary work file
};

// Both loops write the same layout; only these texts differ between cases and combinations.
constexpr LoopTexts kCaseTexts = {"LOAD CASES RESULTS ",
                                  "- ANALYSIS FOR LOAD CASE ",
                                  "     ANALYSIS FOR LOAD CASE ",
                                  "     LOAD CASE : ",
                                  "     CASE NAME : ",
                                  "LOAD CASE : ",
                                  "     NOTE: LOAD CASE WILL NOT BE ANALYZED",
                                  "     LOAD CASE : "};
constexpr LoopTexts kCombinationTexts = {"LOAD COMBINATIONS RESULTS ",
                                         "- ANALYSIS FOR LOAD COMB. ",
                                         "     ANALYSIS FOR LOAD COMB. ",
                                         "     LOAD COMB. : ",
                                         "     COMB. NAME : ",
                                         "LOAD COMB. : ",
                                         "     NOTE: LOAD COMB WILL NOT BE ANALYZED",
                                         "     LOAD COMB : "};

constexpr int kReportChannels[] = {ch::kReport, ch::kSummary};

// A text field of width w: cut, or padded with blanks on the right.
std::string Field(std::string_view text, std::size_t w) {
  // Field("AB", 4) gives "AB  ", and longer text is cut to w.
  std::string s(text.substr(0, w));
  s.resize(w, ' ');
  return s;
}

std::string I5(int v) {
  return FormatI(5, v);
}

std::string StarredHeading(std::string_view text) {
  // Seventeen blanks, five stars, five blanks, the text, five blanks and five stars.
  return std::string(17, ' ') + "*****" + std::string(5, ' ') + std::string(text) +
         std::string(5, ' ') + "*****";
}

void Line(Channels& io, int n, std::string_view text) {
  io[n].WriteLine(text);
}
void EmptyLines(Channels& io, int n, int count) {
  for (int i = 0; i < count; ++i) io[n].WriteLine("");
}

void WriteStart(DriverRun& run) {
  Channels& io = run.io;
  // The first title line, cut or padded to 80 columns, is written to the report, summary, results
  // and status channels.
  const std::string title = Field(run.store.header.title1, 80);
  EmptyLines(io, ch::kRuntimeLog, 3);
  Line(io, ch::kRuntimeLog, "     COMPUTATION IS PROCEEDING......");
  for (int n : kReportChannels) {
    EmptyLines(io, n, 4);
    Line(io, n, StarredHeading("COMPUTATION RESULTS"));
    EmptyLines(io, n, 3);
    Line(io, n, "     " + title);
  }
  Line(io, ch::kResultsData, "** COMPUTATION RESULTS **");
  Line(io, ch::kResultsData, title);
  Line(io, ch::kCaseStatus, "COMPUTATION RESULTS");
  Line(io, ch::kCaseStatus, title);
}

// Before the first case (or combination): the results heading and the reset
// of the result and envelope accumulators.
void WriteResultsHeading(DriverRun& run, const LoopTexts& t, bool cases) {
  Channels& io = run.io;
  const std::string heading = StarredHeading(t.results);
  // Table L's heading opens only the load-case results; the combination results follow on the same
  // cap summary.
  if (cases) Line(io, ch::kCapSummary, "* TABLE L *   COMPUTATION ON PILE CAP");
  EmptyLines(io, ch::kCapSummary, 2);
  Line(io, ch::kCapSummary, heading);
  for (int n : kReportChannels) {
    EmptyLines(io, n, 4);
    Line(io, n, heading);
  }
  Line(io, ch::kResultsData, t.results);
  Line(io, ch::kCaseStatus, t.results);
  const int type = run.store.header.analysis_type;
  // Result tables and envelopes are reset at the start of each loop, so the combination results do
  // not gather the case results.
  ResetResultTables(run.store, type);
  ResetEnvelopes(run.store, type);
  run.store.analysis.envelope_member = 1;
}

// The case or combination heading; only load cases have a load type.
void WriteAnalysisHeading(DriverRun& run, const LoopTexts& t, int i, std::string_view name,
                          std::optional<int> load_type) {
  Channels& io = run.io;
  const std::string number = std::string(t.number) + I5(i);
  const std::string name_line = std::string(t.name) + Field(name, 80);
  for (int n : {ch::kReport, ch::kSummary, ch::kRuntimeLog}) {
    EmptyLines(io, n, 3);
    Line(io, n, number);
    Line(io, n, name_line);
    if (load_type.has_value() && n != ch::kRuntimeLog) {
      // Only codes 0 to 11 have a text of their own.
      const bool known = *load_type >= 0 && *load_type < static_cast<int>(kLoadTypes.size());
      const std::string_view text =
          known ? kLoadTypes[static_cast<std::size_t>(*load_type)] : kSpecialLoadType;
      Line(io, n, "     LOAD TYPE : " + Field(text, 32));
    }
  }
  io[ch::kRuntimeLog].Commit();
  Line(io, ch::kResultsData, std::string(t.short_number) + I5(i));
  Line(io, ch::kCaseStatus, std::string(t.short_number) + I5(i));
}

void WriteNotAnalysed(Channels& io, const LoopTexts& t) {
  for (int n : {ch::kReport, ch::kSummary, ch::kRuntimeLog}) Line(io, n, t.note);
  // A skipped analysis still gets its heading, the note and these two status lines.
  Line(io, ch::kCaseStatus, "       ANALYSIS TO NOT RUN   ");
  Line(io, ch::kCaseStatus, "     9 ANALYSIS NOT PERFORMED");
}

std::string ProgressText(std::string_view lead, int i, int n, std::string_view what) {
  // The index and the count sit in three-wide fields on either side of the slash.
  return std::string(lead) + FormatI(3, i) + "/" + FormatI(3, n) + std::string(what);
}

void WriteFinished(Channels& io, const LoopTexts& t, int i, int n) {
  WriteProgress(io, {ProgressText(t.progress, i, n, " FINISHED"), "", ""});
  Line(io, ch::kRuntimeLog, ProgressText(t.log_finished, i, n, " FINISHED"));
  EmptyLines(io, ch::kRuntimeLog, 2);
  io[ch::kRuntimeLog].Commit();
}

// Channels the load-case loop closes when it ends early.
void CloseCaseChannels(DriverRun& run) {
  AnalysisState& a = run.store.analysis;
  // The cap-stiffness channel is closed only when marked open, while the stiffness matrix is
  // always closed.
  if (a.cap_stiffness_open) run.io[ch::kCapStiffness].Close();
  a.cap_stiffness_open = false;
  run.io[ch::kStiffnessMatrix].Close();
}

// The last analysis the run will perform (combinations come after cases):
// from its first solver call on the solvers receive the printed-p-y-curve
// flag. 0/0 when nothing is analysed.
struct LastAnalysis {
  bool combination = false;
  int number = 0;
};

LastAnalysis FindLastAnalysis(const ModelStore& store) {
  // Combinations are searched first, from the last backwards, because they run after the cases.
  // With three analysed cases and two combinations of which the second is skipped, the result is
  // combination 1.
  for (int c = store.combinations.count; c >= 1; --c) {
    if (store.combinations[c].controls.not_analysed != 1) return {true, c};
  }
  for (int i = store.cases.count; i >= 1; --i) {
    if (store.cases[i].controls.not_analysed != 1) return {false, i};
  }
  // With nothing analysed, number 0 never matches a loop index, which starts at 1, so
  // solver_py_flag stays 0.
  return {};
}

// Before every analysis: the user-curve warnings are said anew, and the
// equivalent depths of another loading are dropped (the layers above a
// lower layer resist a cyclic load less, which moves that layer's
// equivalent depth).
void StartAnalysis(ModelStore& store, const SolutionControls& c) {
  // Makes each analysis report its short-user-curve warnings afresh.
  store.cap_state.short_curves_said.fill(false);
  PyLoading loading;
  loading.cyclic = c.loading_kind == 0;
  // A cyclic loading of 0 cycles is taken as 1; a static loading always counts 1 cycle.
  loading.cycles = loading.cyclic ? std::max(1, static_cast<int>(c.cycles)) : 1;
  KeepEquivalentDepthsFor(store.soil, loading);
}

RunStatus RunLoadCases(DriverRun& run, const LastAnalysis& last) {
  ModelStore& store = run.store;
  Channels& io = run.io;
  const LoopTexts& t = kCaseTexts;
  const int n = store.cases.count;
  for (int i = 1; i <= n; ++i) {
    WriteProgress(io, {ProgressText(t.progress, i, n, " STARTED"), "", ""});
    // Stops are checked both before and after each analysis, and the case channels are closed on
    // the way out.
    if (StopRequested(io)) {
      CloseCaseChannels(run);
      return RunStatus::StoppedByUser;
    }
    // A current_combination of 0 marks a load-case analysis.
    store.analysis.current_combination = 0;
    store.analysis.stiffness_option = 0;
    if (i == 1) WriteResultsHeading(run, t, true);
    const LoadCase& c = store.cases[i];
    WriteAnalysisHeading(run, t, i, c.name, c.load_type);
    if (c.controls.not_analysed == 1) {
      WriteNotAnalysed(io, t);
      continue;
    }
    Line(io, ch::kCapSummary, "");
    Line(io, ch::kCapSummary, std::string(t.cap_summary) + I5(i));
    Line(io, ch::kCapTrace, std::string(t.short_number) + I5(i));
    // From this last case on, the solver is passed the printed-curve flag.
    if (!last.combination && last.number == i) run.solver_py_flag = run.printed_py_flag;
    StartAnalysis(store, c.controls);
    // The case's points run through RunCasePoints; a status other than Ok closes the case channels
    // and ends the run.
    if (RunStatus s = RunCasePoints(run, i); s != RunStatus::Ok) {
      CloseCaseChannels(run);
      return s;
    }
    WriteFinished(io, t, i, n);
    if (StopRequested(io)) {
      CloseCaseChannels(run);
      return RunStatus::StoppedByUser;
    }
  }
  // Closed once after the last case, so combinations run with the stiffness matrix closed.
  io[ch::kStiffnessMatrix].Close();
  // Envelopes are written only when there is at least one case and at least one envelope entry.
  if (n >= 1 && store.case_envelope.count >= 1) {
    run.hooks.WriteEnvelope(store, io, 1, 1);
    run.hooks.WriteEnvelope(store, io, 1, 2);
  }
  return RunStatus::Ok;
}

void FillBlockFromCombination(AnalysisState& a, const LoadCombination& comb, int c) {
  CopyControls(a, comb.controls);
  a.bending_rf = comb.bending_rf;
  a.shear_rf = comb.shear_rf;
  a.current_case = c;  // the case number field counts the combinations here
  a.current_combination = c;
  a.stiffness_option = 0;
  // The point, degree-of-freedom and pass counters start at 1.
  a.points = a.point = a.dofs = a.dof = a.passes = a.pass = 1;
  a.levels = 0;
  a.estimation_mode = 0;
  a.target_switch = 0;
  a.control_value = 0;
}

RunStatus RunCombinations(DriverRun& run, const LastAnalysis& last) {
  ModelStore& store = run.store;
  Channels& io = run.io;
  const LoopTexts& t = kCombinationTexts;
  const int n = store.combinations.count;
  for (int c = 1; c <= n; ++c) {
    WriteProgress(io, {ProgressText(t.progress, c, n, " STARTED"), "", ""});
    if (StopRequested(io)) {
      CloseCaseChannels(run);
      return RunStatus::StoppedByUser;
    }
    store.analysis.current_combination = c;
    store.analysis.stiffness_option = 0;
    if (c == 1) WriteResultsHeading(run, t, false);
    const LoadCombination& comb = store.combinations[c];
    WriteAnalysisHeading(run, t, c, comb.name, std::nullopt);
    if (comb.controls.not_analysed == 1) {
      WriteNotAnalysed(io, t);
      continue;
    }
    Line(io, ch::kCapSummary, std::string(t.cap_summary) + I5(c));
    FillBlockFromCombination(store.analysis, comb, c);
    store.cap_state.FV = FormCombinationLoad(store, c);
    // The combination's load, formed from the case loads, becomes the cap load and the reference
    // load.
    store.analysis.reference_load = store.cap_state.FV;
    Line(io, ch::kCaseStatus, "      ANALYSIS DUE TO TOTAL LOAD");
    if (last.combination && last.number == c) run.solver_py_flag = run.printed_py_flag;
    StartAnalysis(store, comb.controls);
    // Unlike the load-case path, a failed solve here returns without closing the case channels.
    if (RunStatus s = run.hooks.SolveCap(store, io, 1, run.solver_py_flag); s != RunStatus::Ok) {
      return s;
    }
    WriteFinished(io, t, c, n);
    if (StopRequested(io)) {
      CloseCaseChannels(run);
      return RunStatus::StoppedByUser;
    }
  }
  if (n >= 1 && store.combination_envelope.count >= 1) {
    run.hooks.WriteEnvelope(store, io, 2, 1);
    run.hooks.WriteEnvelope(store, io, 2, 2);
  }
  return RunStatus::Ok;
}

// The curve data file's first record: number of pile groups, AnalysisType
// and UnitsSystem.
void WriteCurveFileHeader(const ModelStore& store, Channel& curves) {
  // Three 32-bit integers: one 12-byte record on a binary file, three ten-wide fields on a text
  // file.
  const std::int32_t values[3] = {store.work.groups.count, store.header.analysis_type,
                                  store.header.units_system};
  if (curves.IsBinary()) {
    curves.WriteRecord(values, sizeof values);
  } else {
    curves.WriteLine(FormatI(10, values[0]) + FormatI(10, values[1]) + FormatI(10, values[2]));
  }
}

RunStatus FinishAnalyses(DriverRun& run) {
  ModelStore& store = run.store;
  Channels& io = run.io;
  // Table N is written only when the run was given a non-zero printed-curve flag.
  if (run.printed_py_flag != 0) {
    EmptyLines(io, ch::kReport, 5);
    Line(io, ch::kReport, "     * TABLE N *   PRINTED P-Y CURVES");
    if (RunStatus s = run.hooks.PrintPyCurves(store, io); s != RunStatus::Ok) return s;
  }
  if (store.header.curve_output == 1) {
    WriteCurveFileHeader(store, io[ch::kCurveData]);
    // Analysis type 2 skips the torsion spring curves.
    const bool three_d = store.header.analysis_type != 2;
    for (int g = 1; g <= store.work.groups.count; ++g) {
      // Every node of every group gets its curves: a long phase.
      if (RunStatus s = PollRun(io); s != RunStatus::Ok) return s;
      if (RunStatus s = run.hooks.WritePyCurves(store, io, g); s != RunStatus::Ok) return s;
      if (RunStatus s = run.hooks.WriteAxialSpringCurves(store, io, g); s != RunStatus::Ok) {
        return s;
      }
      if (three_d) {
        if (RunStatus s = run.hooks.WriteTorsionSpringCurves(store, io, g); s != RunStatus::Ok) {
          return s;
        }
      }
    }
  }
  // A printed-curve request of 1 is used up by the run and cleared.
  if (store.header.printed_py_curves == 1) store.header.printed_py_curves = 0;
  return RunStatus::Ok;
}

}  // namespace

RunStatus RunAnalysis(ModelStore& store, Channels& io, int printed_py_flag) {
  // Runs with the engine's own hooks.
  AnalysisHooks engine_hooks;
  return RunAnalysis(store, io, printed_py_flag, engine_hooks);
}

RunStatus RunAnalysis(ModelStore& store, Channels& io, int printed_py_flag, AnalysisHooks& hooks) {
  // solver_py_flag starts at 0 and takes printed_py_flag only at the last analysis.
  DriverRun run{store, io, hooks, printed_py_flag, 0};
  store.analysis.cap_stiffness_open = false;
  WriteStart(run);
  // The stiffness-matrix channel must open before any case runs; if it cannot, the status is
  // returned after the start headings are already written.
  if (RunStatus s = OpenDriverChannel(io, ch::kStiffnessMatrix); s != RunStatus::Ok) return s;
  const LastAnalysis last = FindLastAnalysis(store);
  if (RunStatus s = RunLoadCases(run, last); s != RunStatus::Ok) return s;
  if (RunStatus s = RunCombinations(run, last); s != RunStatus::Ok) return s;
  return FinishAnalyses(run);
}

}  // namespace zanto
