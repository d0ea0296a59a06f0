/*
 * Tests of RunAnalysis that build small models in a DriverFixture, run them with RecordingHooks
 * standing in for the solver, envelope and curve writers, and then compare the text of each output
 * channel, the order of hook calls, the values the solver received, and the status returned.
 * RecordingHooks logs each call as a string and keeps, for each solve, the progress text, the
 * kind, the p-y flag and the current case and combination. An optional on_solve callback is also
 * given the solve's index counted from 0, and its status becomes that solve's result, which lets a
 * test fail a solve or request a stop at a chosen point.
 */
#include "engine/analysis/analysis_driver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/analysis/driver_fixture.h"

namespace zanto {
namespace {

using test::DriverFixture;
using test::Lines;
using test::Padded;
using test::RecordingHooks;

// The report, summary and pile-cap summary channels all repeat these headings exactly, so the
// tests share them.
const std::string kCasesHeading = "                 *****     LOAD CASES RESULTS      *****";
const std::string kCombinationsHeading =
    "                 *****     LOAD COMBINATIONS RESULTS      *****";

// One load case and one combination of it, both analysed.
struct OneCaseOneCombination : DriverFixture {
  // Counted lists are 1-based: count is set first, then entries from index 1. Member {1, 1.0}
  // takes case 1 with factor 1.0. Load type 1 is printed as "Live, LL" in the report below.
  OneCaseOneCombination() : DriverFixture("driver_headings") {
    LoadCase& c = AddCase("FIRST CASE");
    c.load_type = 1;
    c.concentrated.count = 1;
    c.concentrated[1].fy = 10.0;
    LoadCombination& comb = AddCombination("FIRST COMBINATION");
    comb.members.count = 1;
    comb.members[1] = {1, 1.0};
  }
};

// Pins the full text of every channel for the smallest complete run. A change of spacing or blank
// lines in any writer fails here.
TEST(RunAnalysis, WritesTheHeadingsOfEveryChannelExactly) {
  OneCaseOneCombination f;
  RecordingHooks hooks(f);
  ASSERT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::Ok);

  // The title and names are padded to 80 columns and the load type to 32, as the expected lines
  // require.
  const std::string title = Padded("DRIVER TEST MODEL", 80);
  const std::string case_name = "     CASE NAME : " + Padded("FIRST CASE", 80);
  const std::string comb_name = "     COMB. NAME : " + Padded("FIRST COMBINATION", 80);
  // clang-format off
  const std::string report = Lines({
      "", "", "", "",
      "                 *****     COMPUTATION RESULTS     *****",
      "", "", "",
      "     " + title,
      "", "", "", "",
      kCasesHeading,
      "", "", "",
      "     LOAD CASE :     1",
      case_name,
      "     LOAD TYPE : " + Padded("Live, LL", 32),
      "", "", "", "",
      kCombinationsHeading,
      "", "", "",
      "     LOAD COMB. :     1",
      comb_name});
  // The report and the summary must be byte-identical for this model.
  EXPECT_EQ(f.Text(ch::kReport), report);
  EXPECT_EQ(f.Text(ch::kSummary), report);
  EXPECT_EQ(f.Text(ch::kRuntimeLog), Lines({
      "", "", "",
      "     COMPUTATION IS PROCEEDING......",
      "", "", "",
      "     LOAD CASE :     1",
      case_name,
      "     ANALYSIS FOR LOAD CASE   1/  1 FINISHED",
      "", "",
      "", "", "",
      "     LOAD COMB. :     1",
      comb_name,
      "     ANALYSIS FOR LOAD COMB.   1/  1 FINISHED",
      "", ""}));
  EXPECT_EQ(f.Text(ch::kResultsData), Lines({
      "** COMPUTATION RESULTS **",
      title,
      "LOAD CASES RESULTS ",
      "LOAD CASE :     1",
      "LOAD COMBINATIONS RESULTS ",
      "LOAD COMB. :     1"}));
  EXPECT_EQ(f.Text(ch::kCaseStatus), Lines({
      "COMPUTATION RESULTS",
      title,
      "LOAD CASES RESULTS ",
      "LOAD CASE :     1",
      "      ANALYSIS DUE TO TOTAL LOAD",
      "LOAD COMBINATIONS RESULTS ",
      "LOAD COMB. :     1",
      "      ANALYSIS DUE TO TOTAL LOAD"}));
  EXPECT_EQ(f.Text(ch::kCapSummary), Lines({
      "* TABLE L *   COMPUTATION ON PILE CAP",
      "", "",
      kCasesHeading,
      "",
      "     LOAD CASE :     1",
      "", "",
      kCombinationsHeading,
      "     LOAD COMB :     1"}));
  // clang-format on
  EXPECT_EQ(f.Text(ch::kCapTrace), Lines({"LOAD CASE :     1"}));
  // The stiffness data channel stays empty. The equivalent-stiffness file gets only the case line,
  // not the combination line.
  EXPECT_EQ(f.Text(ch::kStiffnessData), "");
  EXPECT_EQ(f.File(ch::kEquivalentStiffness), Lines({"LOAD CASE :     1"}));
  // The progress file keeps only its latest message, so after a complete run it holds the last
  // combination's FINISHED line.
  EXPECT_EQ(f.File(ch::kProgress), "- ANALYSIS FOR LOAD COMB.   1/  1 FINISHED\n\n\n");
  // At the end, the stiffness matrix channel is closed, but its file must still exist.
  EXPECT_FALSE((*f.io)[ch::kStiffnessMatrix].IsOpen());
  EXPECT_TRUE(f.dir.Exists(ch::kStiffnessMatrix));
}

// 12 and -1 both fall outside the load-type table and both print as "Special, Sp". A type outside
// the table still runs normally.
TEST(RunAnalysis, LoadTypeOutsideTheTableIsSpecial) {
  for (int type : {12, -1}) {
    SCOPED_TRACE(type);
    OneCaseOneCombination f;
    f.store->cases[1].load_type = type;
    RecordingHooks hooks(f);
    ASSERT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::Ok);
    EXPECT_NE(f.Text(ch::kReport).find("\n     LOAD TYPE : " + Padded("Special, Sp", 32) + "\n"),
              std::string::npos);
  }
}

// Two cases and one combination, with both envelopes, printed p-y curves and
// curve output switched on.
struct FullRun : DriverFixture {
  // Both envelopes, curve output, and a nonzero third argument to RunAnalysis are all switched on,
  // so every end-of-run hook fires.
  FullRun() : DriverFixture("driver_order") {
    for (const char* name : {"ONE", "TWO"}) {
      LoadCase& c = AddCase(name);
      c.concentrated.count = 1;
      c.concentrated[1].fx = 100.0;
    }
    LoadCombination& comb = AddCombination("BOTH");
    comb.members.count = 2;
    comb.members[1] = {1, 1.0};
    comb.members[2] = {2, 1.0};
    store->case_envelope.count = 1;
    store->combination_envelope.count = 1;
    store->header.curve_output = 1;
    store->header.printed_py_curves = 0;  // switched off by the echo
  }
};

// A solve entry reads "solve kind index", with kind 0 for a case and 1 for a combination. Envelope
// 1 runs after all cases and before any combination. Envelope 2, the p-y print and the curve
// writers run after the last combination. The curve writers run once per group, 1 then 2.
TEST(RunAnalysis, CallsTheSolverAndTheEndOfRunWritersInOrder) {
  FullRun f;
  RecordingHooks hooks(f);
  ASSERT_EQ(RunAnalysis(*f.store, *f.io, 1, hooks), RunStatus::Ok);
  const std::vector<std::string> expected = {
      "solve 0 1",        "solve 0 2",    "envelope 1 1",   "envelope 1 2",    "solve 1 1",
      "envelope 2 1",     "envelope 2 2", "print p-y",      "p-y curves 1",    "axial curves 1",
      "torsion curves 1", "p-y curves 2", "axial curves 2", "torsion curves 2"};
  EXPECT_EQ(hooks.calls, expected);

  // When each solve is called, the progress file already holds that analysis's STARTED line.
  ASSERT_EQ(hooks.solves.size(), 3u);
  const std::string progress[] = {"- ANALYSIS FOR LOAD CASE   1/  2 STARTED\n\n\n",
                                  "- ANALYSIS FOR LOAD CASE   2/  2 STARTED\n\n\n",
                                  "- ANALYSIS FOR LOAD COMB.   1/  1 STARTED\n\n\n"};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(hooks.solves[k].progress, progress[k]);
    EXPECT_EQ(hooks.solves[k].kind, k == 2 ? 1 : 0);
    // The printed-p-y-curve flag goes to the last analysis of the run only.
    EXPECT_EQ(hooks.solves[k].py_flag, k == 2 ? 1 : 0);
    // Channel 23 is open around the load-case runs only.
    EXPECT_EQ(hooks.solves[k].listing_open, k != 2);
  }
  // During the combination solve the asserted current_case is 1. During a case solve
  // current_combination is 0.
  EXPECT_EQ(hooks.solves[2].current_case, 1);
  EXPECT_EQ(hooks.solves[2].current_combination, 1);
  EXPECT_EQ(hooks.solves[1].current_combination, 0);

  EXPECT_EQ(f.File(ch::kProgress), "- ANALYSIS FOR LOAD COMB.   1/  1 FINISHED\n\n\n");
  const std::string& log = f.Text(ch::kRuntimeLog);
  const auto at = [&](const std::string& s) { return log.find(s); };
  // In the runtime log, each analysis's FINISHED line comes before the next analysis's heading.
  EXPECT_LT(at("ANALYSIS FOR LOAD CASE   1/  2 FINISHED"), at("ANALYSIS FOR LOAD CASE   2/  2"));
  EXPECT_LT(at("ANALYSIS FOR LOAD CASE   2/  2 FINISHED"), at("ANALYSIS FOR LOAD COMB.   1/  1"));
  // Curve data file: groups, AnalysisType, UnitsSystem in I10 fields.
  EXPECT_EQ(f.Text(ch::kCurveData), "         2         3         2\n");
  // The report ends with the printed p-y curves heading.
  const std::string& report = f.Text(ch::kReport);
  // Five newlines and then the Table N heading must end the report, with nothing written after it.
  const std::string tail = "\n\n\n\n\n     * TABLE N *   PRINTED P-Y CURVES\n";
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

// Analysis type 2 with no envelopes: the expected calls have no torsion curves, no envelopes and
// no p-y print. With the third argument 0, the report has no Table N either.
TEST(RunAnalysis, TwoDimensionalCurveOutputIsBinaryWhenAskedAndSkipsTorsion) {
  FullRun f;
  f.store->header.analysis_type = 2;
  f.store->case_envelope.count = 0;
  f.store->combination_envelope.count = 0;
  (*f.io)[ch::kCurveData].Close();
  ASSERT_TRUE((*f.io)[ch::kCurveData].OpenBinary(f.dir.File(ch::kCurveData).string()));
  RecordingHooks hooks(f);
  ASSERT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::Ok);
  const std::vector<std::string> expected = {"solve 0 1",     "solve 0 2",      "solve 1 1",
                                             "p-y curves 1",  "axial curves 1", "p-y curves 2",
                                             "axial curves 2"};
  EXPECT_EQ(hooks.calls, expected);
  (*f.io)[ch::kCurveData].Close();
  // One unformatted record: length marker 12, three 4-byte integers, marker.
  const std::string bytes = f.File(ch::kCurveData);
  ASSERT_EQ(bytes.size(), 20u);
  // The 20 bytes are read as five 32-bit integers in the machine's byte order. The three middle
  // values are groups 2, analysis type 2 and units 2.
  std::int32_t v[5];
  std::memcpy(v, bytes.data(), sizeof v);
  EXPECT_EQ(v[0], 12);
  EXPECT_EQ(v[1], 2);
  EXPECT_EQ(v[2], 2);
  EXPECT_EQ(v[3], 2);
  EXPECT_EQ(v[4], 12);
  EXPECT_EQ(f.Text(ch::kReport).find("TABLE N"), std::string::npos);
}

// Case A's scale factor 2 is already applied to its vector: component 1 is 2 × (100 − 50) = 100.
// In case B, 30 in the second field and 4 in the ninth give component 4 = −30 × 4 = −120.
TEST(RunAnalysis, HandsTheSolverTheLoadsOfCasesAndCombinations) {
  DriverFixture f("driver_loads");
  LoadCase& a = f.AddCase("A");
  a.scale_factor = 2.0;
  a.concentrated.count = 2;
  a.concentrated[1] = {100, 10, 5, -20, 3, 1, 1, 2, 3};
  a.concentrated[2] = {-50, 0, 0, 40, 0, 0, -2, 1, 0.5};
  LoadCase& b = f.AddCase("B");
  b.concentrated.count = 1;
  b.concentrated[1] = {0, 30, 0, 0, 0, 0, 0, 0, 4};
  LoadCombination& comb = f.AddCombination("AB");
  comb.members.count = 2;
  comb.members[1] = {1, 1.5};
  comb.members[2] = {2, 0.9};
  comb.bending_rf = 0.9;
  comb.shear_rf = 0.75;
  RecordingHooks hooks(f);
  ASSERT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::Ok);
  // The combination vector is 1.5 × A + 0.9 × B. For example, component 2 is 1.5 × 20 + 0.9 × 30 =
  // 57, and component 4 is 1.5 × (−58) + 0.9 × (−120) = −195.
  ASSERT_EQ(hooks.solves.size(), 3u);
  // Hand sums: see the equivalent-load tests of the case loads.
  const double expected[3][6] = {
      {100, 20, 40, -58, 756, -270}, {0, 30, 0, -120, 0, 0}, {150, 57, 60, -195, 1134, -405}};
  for (int k = 0; k < 3; ++k) {
    for (int i = 1; i <= 6; ++i) {
      SCOPED_TRACE("call " + std::to_string(k) + " component " + std::to_string(i));
      EXPECT_NEAR(hooks.solves[static_cast<std::size_t>(k)].fv[i], expected[k][i - 1], 1.0e-9);
    }
  }
  // The combination's reduction factors are copied into the analysis block and are still there
  // after the run.
  EXPECT_EQ(f.store->analysis.bending_rf, 0.9);
  EXPECT_EQ(f.store->analysis.shear_rf, 0.75);
}

// Each real field is offset by base, so the block built from a case (base 1) can be told apart
// from one built from a combination (base 2). The integer fields are the same in both.
SolutionControls DistinctControls(double base) {
  SolutionControls k;
  k.loading_kind = 0;
  k.cycles = 7;
  k.cap_iterations = 11;
  k.pile_iterations = 12;
  k.cap_tolerance = base + 0.1;
  k.pile_tolerance = base + 0.2;
  k.increment_factor = base + 0.3;
  k.min_increment_factor = base + 0.4;
  k.print_option = 2;
  k.print_interval = 3;
  k.alt_tolerance = 1;
  k.alt_deflection_tolerance = base + 0.5;
  k.alt_rotation_tolerance = base + 0.6;
  k.axial_variation = 1;
  return k;
}

// Each row records the analysis block at one solve. The alternate deflection and rotation
// tolerances land in the cap deflection and rotation tolerances. A case solve sees reduction
// factors of 1.0 whatever its combination says. Points and dofs are 1 in both rows.
TEST(RunAnalysis, FillsTheCurrentAnalysisBlockFromTheCaseAndTheCombination) {
  OneCaseOneCombination f;
  f.store->cases[1].controls = DistinctControls(1.0);
  f.store->cases[1].stiffness_option = 0;
  LoadCombination& comb = f.store->combinations[1];
  comb.controls = DistinctControls(2.0);
  comb.bending_rf = 0.9;
  comb.shear_rf = 0.75;
  std::vector<std::vector<double>> seen;
  RecordingHooks hooks(f);
  // Hook calls are still logged while on_solve is set. The lambda's return value becomes the
  // solve's status.
  hooks.on_solve = [&](ModelStore& s, Channels&, int) {
    const AnalysisState& a = s.analysis;
    seen.push_back({a.cap_tolerance,
                    a.pile_tolerance,
                    a.load_increment_factor,
                    a.min_load_increment_factor,
                    a.cap_deflection_tolerance,
                    a.cap_rotation_tolerance,
                    a.cycles,
                    1.0 * a.loading_kind,
                    1.0 * a.max_cap_iterations,
                    1.0 * a.max_pile_iterations,
                    1.0 * a.print_option,
                    1.0 * a.print_interval,
                    1.0 * a.use_alternate_tolerance,
                    1.0 * a.axial_variation,
                    a.bending_rf,
                    a.shear_rf,
                    1.0 * a.current_case,
                    1.0 * a.current_combination,
                    1.0 * a.points,
                    1.0 * a.dofs});
    return RunStatus::Ok;
  };
  ASSERT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::Ok);
  const std::vector<std::vector<double>> expected = {
      {1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 7, 0, 11, 12, 2, 3, 1, 1, 1.0, 1.0, 1, 0, 1, 1},
      {2.1, 2.2, 2.3, 2.4, 2.5, 2.6, 7, 0, 11, 12, 2, 3, 1, 1, 0.9, 0.75, 1, 1, 1, 1}};
  EXPECT_EQ(seen, expected);
}

// A case marked not analysed is never solved, yet the run still writes its status lines and a
// NOTE. envelope_member is preset to 7 so the test can check that the run leaves it at 1.
TEST(RunAnalysis, NotAnalysedFirstCaseStillWritesTheHeadingsAndItsNote) {
  DriverFixture f("driver_not_analysed");
  LoadCase& a = f.AddCase("SKIPPED");
  a.controls.not_analysed = 1;
  f.AddCase("RUN");
  f.store->analysis.envelope_member = 7;
  RecordingHooks hooks(f);
  ASSERT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::Ok);
  ASSERT_EQ(hooks.solves.size(), 1u);
  EXPECT_EQ(hooks.solves[0].current_case, 2);
  EXPECT_EQ(f.store->analysis.envelope_member, 1);
  const std::string title = Padded("DRIVER TEST MODEL", 80);
  EXPECT_EQ(f.Text(ch::kCaseStatus),
            Lines({"COMPUTATION RESULTS", title, "LOAD CASES RESULTS ", "LOAD CASE :     1",
                   "       ANALYSIS TO NOT RUN   ", "     9 ANALYSIS NOT PERFORMED",
                   "LOAD CASE :     2", "      ANALYSIS DUE TO TOTAL LOAD"}));
  const std::string note = "     NOTE: LOAD CASE WILL NOT BE ANALYZED\n";
  // The runtime log has no cases heading, so there the NOTE is checked against the case's own line
  // instead.
  for (int n : {ch::kReport, ch::kSummary, ch::kRuntimeLog}) {
    SCOPED_TRACE(n);
    const std::string& text = f.Text(n);
    const std::size_t heading =
        text.find(n == ch::kRuntimeLog ? "     LOAD CASE :     1" : kCasesHeading);
    ASSERT_NE(heading, std::string::npos);
    EXPECT_LT(heading, text.find(note));
  }
  // No FINISHED line for the case that was not analysed.
  EXPECT_EQ(f.Text(ch::kRuntimeLog).find("LOAD CASE   1/  2 FINISHED"), std::string::npos);
  EXPECT_NE(f.Text(ch::kRuntimeLog).find("LOAD CASE   2/  2 FINISHED"), std::string::npos);
  // The pile-cap summary only lists the analysed case.
  EXPECT_EQ(f.Text(ch::kCapSummary), Lines({"* TABLE L *   COMPUTATION ON PILE CAP", "", "",
                                            kCasesHeading, "", "     LOAD CASE :     2"}));
}

// With the only combination not analysed, just the case is solved. Its status lines end the
// case-status channel.
TEST(RunAnalysis, NotAnalysedCombinationWritesItsNote) {
  OneCaseOneCombination f;
  f.store->combinations[1].controls.not_analysed = 1;
  f.store->header.printed_py_curves = 0;
  RecordingHooks hooks(f);
  // Because the third argument is 2, the check on the next solve shows the flag value is passed
  // through unchanged, not just set to 1.
  ASSERT_EQ(RunAnalysis(*f.store, *f.io, 2, hooks), RunStatus::Ok);
  ASSERT_EQ(hooks.solves.size(), 1u);
  // The last combination is not analysed, so the last case is the run's
  // last analysis and receives the flag.
  EXPECT_EQ(hooks.solves[0].py_flag, 2);
  const std::string& status = f.Text(ch::kCaseStatus);
  const std::string tail = Lines(
      {"LOAD COMB. :     1", "       ANALYSIS TO NOT RUN   ", "     9 ANALYSIS NOT PERFORMED"});
  EXPECT_EQ(status.substr(status.size() - tail.size()), tail);
  EXPECT_NE(f.Text(ch::kReport).find("\n     NOTE: LOAD COMB WILL NOT BE ANALYZED\n"),
            std::string::npos);
}

// Three cases and a case envelope, with no combinations. Used to place stop requests and solver
// failures at known points.
struct ThreeCases : DriverFixture {
  ThreeCases() : DriverFixture("driver_stop") {
    for (const char* name : {"ONE", "TWO", "THREE"}) AddCase(name);
    store->case_envelope.count = 1;
  }
};

// The stop file is polled only after the case finishes. Case 1's FINISHED line is written, and
// nothing of case 2 follows. The run returns StoppedByUser and leaves the stiffness matrix channel
// closed.
TEST(RunAnalysis, StopRequestWrittenDuringTheFirstCaseTakesEffectAtItsEndPoll) {
  ThreeCases f;
  RecordingHooks hooks(f);
  hooks.on_solve = [&](ModelStore&, Channels&, int) {
    f.dir.WriteFile(ch::kStopRequest, "1\n");
    return RunStatus::Ok;
  };
  EXPECT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::StoppedByUser);
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"solve 0 1"});
  EXPECT_EQ(f.File(ch::kProgress), "- ANALYSIS FOR LOAD CASE   1/  3 FINISHED\n\n\n");
  const std::string& log = f.Text(ch::kRuntimeLog);
  EXPECT_NE(log.find("ANALYSIS FOR LOAD CASE   1/  3 FINISHED"), std::string::npos);
  EXPECT_EQ(log.find("LOAD CASE :     2"), std::string::npos);
  EXPECT_FALSE((*f.io)[ch::kStiffnessMatrix].IsOpen());
}

// A stop file that exists before the run ends it after the opening lines. No hook is called and
// the progress file keeps the first STARTED line.
TEST(RunAnalysis, StopRequestBeforeTheFirstCaseEndsBeforeItsHeadings) {
  ThreeCases f;
  f.dir.WriteFile(ch::kStopRequest, "1\n");
  RecordingHooks hooks(f);
  EXPECT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::StoppedByUser);
  EXPECT_TRUE(hooks.calls.empty());
  EXPECT_EQ(f.File(ch::kProgress), "- ANALYSIS FOR LOAD CASE   1/  3 STARTED\n\n\n");
  EXPECT_EQ(f.Text(ch::kCaseStatus),
            Lines({"COMPUTATION RESULTS", Padded("DRIVER TEST MODEL", 80)}));
  EXPECT_FALSE((*f.io)[ch::kStiffnessMatrix].IsOpen());
}

// The second combination has no members but still counts in the "1/  2" total. A stop written
// during solve 1 (the first combination) ends the run before the second combination starts.
TEST(RunAnalysis, StopRequestDuringACombinationEndsTheRun) {
  OneCaseOneCombination f;
  f.AddCombination("SECOND").members.count = 0;
  RecordingHooks hooks(f);
  hooks.on_solve = [&](ModelStore&, Channels&, int call) {
    if (call == 1) f.dir.WriteFile(ch::kStopRequest, "1\n");
    return RunStatus::Ok;
  };
  EXPECT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::StoppedByUser);
  EXPECT_EQ(hooks.solves.size(), 2u);
  EXPECT_EQ(f.File(ch::kProgress), "- ANALYSIS FOR LOAD COMB.   1/  2 FINISHED\n\n\n");
}

// The solver's status is returned unchanged. No later solve, envelope or curve call happens, and
// the curve file stays empty. In the second row, envelope 1 has already run before the combination
// solve fails.
TEST(RunAnalysis, NonZeroSolverStatusEndsTheRunAtOnce) {
  struct Row {
    const char* name;
    int failing_call;
    std::vector<std::string> calls;
  };
  const Row rows[] = {
      {"in a load case", 0, {"solve 0 1"}},
      {"in a combination",
       3,
       {"solve 0 1", "solve 0 2", "solve 0 3", "envelope 1 1", "envelope 1 2", "solve 1 1"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ThreeCases f;
    LoadCombination& comb = f.AddCombination("C");
    comb.members.count = 1;
    comb.members[1] = {1, 1.0};
    f.store->combination_envelope.count = 1;
    f.store->header.curve_output = 1;
    RecordingHooks hooks(f);
    hooks.on_solve = [&](ModelStore&, Channels&, int call) {
      return call == r.failing_call ? RunStatus::CohesionOutOfRange : RunStatus::Ok;
    };
    // The progress file keeps the failed analysis's STARTED line, because no FINISHED line
    // replaces it.
    EXPECT_EQ(RunAnalysis(*f.store, *f.io, 1, hooks), RunStatus::CohesionOutOfRange);
    EXPECT_EQ(hooks.calls, r.calls);
    EXPECT_NE(f.File(ch::kProgress).find("STARTED"), std::string::npos);
    EXPECT_FALSE((*f.io)[ch::kStiffnessMatrix].IsOpen());
    EXPECT_EQ(f.Text(ch::kCurveData), "");
  }
}

// Without cases or combinations, no envelope is called even though its count is 1. The curve
// writers still run for both groups.
TEST(RunAnalysis, ModelWithoutCasesOrCombinationsWritesTheStartAndTheCurveFile) {
  DriverFixture f("driver_empty");
  f.store->case_envelope.count = 1;
  f.store->header.curve_output = 1;
  RecordingHooks hooks(f);
  ASSERT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::Ok);
  // No envelope of nothing.
  const std::vector<std::string> expected = {"p-y curves 1", "axial curves 1", "torsion curves 1",
                                             "p-y curves 2", "axial curves 2", "torsion curves 2"};
  EXPECT_EQ(hooks.calls, expected);
  EXPECT_EQ(f.Text(ch::kResultsData),
            Lines({"** COMPUTATION RESULTS **", Padded("DRIVER TEST MODEL", 80)}));
}

// The solver sets the header flag to 1 during the last analysis. The run must leave it at 0.
TEST(RunAnalysis, ResetsThePrintedPyCurveFlagAtTheEnd) {
  OneCaseOneCombination f;
  RecordingHooks hooks(f);
  // The solver of the last analysis writes the saved flag back.
  hooks.on_solve = [&](ModelStore& store, Channels&, int call) {
    if (call == 1) store.header.printed_py_curves = 1;
    return RunStatus::Ok;
  };
  ASSERT_EQ(RunAnalysis(*f.store, *f.io, 1, hooks), RunStatus::Ok);
  EXPECT_EQ(f.store->header.printed_py_curves, 0);
}

// Pointing channel 24 into a directory that does not exist makes its open fail. The run then
// returns FileOpenError before any hook is called and logs the channel number.
TEST(RunAnalysis, DriverChannelThatCannotBeOpenedEndsTheRunWithFileOpenError) {
  OneCaseOneCombination f;
  f.io->path[ch::kStiffnessMatrix] = (f.dir.Path() / "missing" / "ch24.txt").string();
  RecordingHooks hooks(f);
  EXPECT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::FileOpenError);
  EXPECT_TRUE(hooks.calls.empty());
  EXPECT_NE(f.Text(ch::kRuntimeLog).find(" run error: cannot open the file of channel 24: "),
            std::string::npos);
}

}  // namespace
}  // namespace zanto
