/*
 * Checks how the front end judges and reports a finished run: its exit code, the one-line text of
 * an engine status, the list of failed analyses and the printed summary. Each test builds a
 * FinishedRun through MakeRun from a layout, a ModelOutline with names, units and title, the
 * engine's run status and one CaseOutcome per analysis made with C. It then hands that run to
 * ExitCodeFor, ListFailedAnalyses or PrintSummary, the last two writing to an ostream. Expected
 * texts are compared whole, so these tests fix both the wording and the number format.
 */
#include "frontend/run_summary.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zanto::frontend {
namespace {

// combination is false for a load case and true for a load combination; number counts from 1
// within its kind, so load case 2 is named by the outline's second case name.
CaseOutcome C(bool combination, int number, int status, const char* text) {
  CaseOutcome c;
  c.combination = combination;
  c.number = number;
  c.status = status;
  c.text = text;
  return c;
}

FinishedRun MakeRun(const RunLayout& layout, const ModelOutline& outline, int status,
                    std::vector<CaseOutcome> cases) {
  // The two trailing members stay empty; tests that print results assign run.results afterwards.
  FinishedRun run{"m.dat", layout, outline, status, std::move(cases), {}, {}};
  return run;
}

TEST(ExitCodeFor, ZeroOnlyWhenEveryAnalysisCompleted) {
  const RunLayout layout = MakeLayout("/m.dat", "/run");
  const ModelOutline outline;
  // With run status 0, case statuses 1 and 9 leave the exit code 0, while 2, 3, 6 and 7 give 50.
  // Any nonzero run status is returned as it is: 4 for a stop, and 42 or 3 for engine errors, even
  // when a case failed first.
  const struct {
    const char* name;
    int status;
    std::vector<CaseOutcome> cases;
    int exit;
  } rows[] = {
      {"completed", 0, {C(false, 1, 1, ""), C(true, 1, 1, "")}, 0},
      {"one not analysed as asked", 0, {C(false, 1, 9, ""), C(false, 2, 1, "")}, 0},
      {"partial load", 0, {C(false, 1, 1, ""), C(false, 2, 2, "")}, 50},
      {"no convergence of the cap", 0, {C(true, 1, 3, "")}, 50},
      {"no convergence of the piles", 0, {C(true, 1, 6, "")}, 50},
      {"singular matrix", 0, {C(false, 1, 7, "")}, 50},
      {"stopped", 4, {C(false, 1, 1, ""), C(false, 2, -1, "")}, 4},
      {"engine error before any analysis", 42, {}, 42},
      {"engine error after a failed case", 3, {C(false, 1, 7, "")}, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ExitCodeFor(MakeRun(layout, outline, row.status, row.cases)), row.exit);
  }
}

TEST(StatusText, TheEngineMessageOnOneLine) {
  EXPECT_EQ(StatusText(0), "ANALYSIS COMPLETED");
  EXPECT_EQ(StatusText(4), "ANALYSIS STOPPED BY USER");
  EXPECT_EQ(StatusText(3),
            "ERROR IN ANALYSIS: PILE LENGTH EXTENDS BELOW THE BOTTOM OF THE DEEPEST LAYER, NODE");
  // A code without a known text still gives one line, built from the number itself: 99 becomes
  // "99, UNKNOWN CODE".
  EXPECT_EQ(StatusText(99), "ERROR IN ANALYSIS: 99, UNKNOWN CODE");
}

TEST(ListFailedAnalyses, NamesEachWithItsCaseStatus) {
  const RunLayout layout = MakeLayout("/m.dat", "/run");
  ModelOutline outline;
  outline.read = true;
  outline.case_names = {"DEAD", "WIND"};
  outline.combination_names = {"ALL"};
  std::ostringstream err;
  // Only analyses whose status is not 1 are listed, each with its name from the outline: load case
  // 2 is WIND and load combination 1 is ALL.
  ListFailedAnalyses(err, MakeRun(layout, outline, 0,
                                  {C(false, 1, 1, "ANALYSIS COMPLETED"),
                                   C(false, 2, 7, "SINGULAR STIFFNESS MATRIX"),
                                   C(true, 1, 2, "SOLUTION AT 60.00 % OF THE TOTAL LOAD")}));
  EXPECT_EQ(err.str(),
            "zanto: m.dat: load case 2 (WIND): case status 7: SINGULAR STIFFNESS MATRIX\n"
            "zanto: m.dat: load combination 1 (ALL): case status 2: SOLUTION AT 60.00 % OF THE "
            "TOTAL LOAD\n");
}

// The short summary of a two-dimensional run that stopped in its second
// case, read line by line.
TEST(PrintSummary, ShortSummaryOfAStoppedRun) {
  const RunLayout layout = MakeLayout("/models/m.dat", "/runs/m");
  ModelOutline outline;
  outline.read = true;
  outline.title = "THREE ROWS";
  outline.force = "KN";
  outline.length = "M";
  outline.case_names = {"DEAD", "WIND", "SNOW"};
  // Run status 4, with case 2 at status -1, shows that case as not finished. SNOW, case 3, has no
  // outcome at all and is counted among those not analysed.
  FinishedRun run =
      MakeRun(layout, outline, 4, {C(false, 1, 1, "ANALYSIS COMPLETED"), C(false, 2, -1, "")});
  AnalysisResults r;
  r.number = 1;
  // Three components make this a two-dimensional result: cap displacement in X and Y and rotation
  // about Z, each printed in E format with four decimals.
  r.components = 3;
  r.cap = {1.25e-3, -2.0e-5, 3.5e-5};
  PileHead a;
  a.group = 1;
  a.local.force[0] = -412.5;
  a.local.force[1] = 7.75;
  a.local.force[5] = -2.5;
  PileHead b;
  b.group = 3;
  b.local.force[0] = -383.25;
  b.local.force[1] = -51.75;
  b.local.force[5] = 43.125;
  // Each row of largest forces names the pile of greater magnitude and prints that magnitude.
  // Axial -412.5 beats -383.25 (group 1); shear -51.75 beats 7.75 and moment 43.125 beats -2.5
  // (both group 3).
  r.piles = {a, b};
  run.results = {r};
  std::ostringstream out;
  PrintSummary(out, SummaryLevel::Short, run);
  EXPECT_EQ(out.str(),
            std::string("ZANTO ") + ZANTO_VERSION +
                " run of m.dat\n"
                "  THREE ROWS\n"
                "  Run status 4: ANALYSIS STOPPED BY USER\n"
                "\n"
                "  Load case 1: DEAD\n"
                "    Case status 1: ANALYSIS COMPLETED\n"
                "    Cap displacement\n"
                "      X  1.2500E-03  Y -2.0000E-05  M\n"
                "      about Z  3.5000E-05  RAD\n"
                "    Largest pile-head forces (pile axes, compression positive)\n"
                "      axial force      412.50 KN     pile group 1\n"
                "      shear            51.750 KN     pile group 3\n"
                "      moment           43.125 KN-M   pile group 3\n"
                "\n"
                "  Load case 2: WIND\n"
                "    not finished: the run ended during this analysis\n"
                "\n"
                "  Not analysed (the run ended first): 1 load case(s), 0 load combination(s)\n"
                "\n"
                "  Report      : /runs/m/report.out\n"
                "  Summary     : /runs/m/summary.out\n"
                "  Runtime log : /runs/m/runtime.log\n");
  std::ostringstream none;
  // SummaryLevel::None writes nothing at all, for the same run.
  PrintSummary(none, SummaryLevel::None, run);
  EXPECT_EQ(none.str(), "");
}

// The full summary of a three-dimensional analysis: one load, several
// displacements.
TEST(PrintSummary, FullSummaryNamesTheLoadAndTheDisplacements) {
  const RunLayout layout = MakeLayout("/models/m.dat", "/runs/m");
  ModelOutline outline;
  outline.read = true;
  outline.force = "KN";
  outline.length = "M";
  outline.case_names = {"DEAD"};
  FinishedRun run = MakeRun(layout, outline, 0, {C(false, 1, 1, "ANALYSIS COMPLETED")});
  AnalysisResults r;
  r.number = 1;
  // Six components make the result three-dimensional; at the full level the load at the origin is
  // printed, and the displacement heading becomes plural.
  r.components = 6;
  r.load = {100.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  r.cap = {1.0e-3, 0.0, 0.0, 0.0, 0.0, 0.0};
  run.results = {r};
  std::ostringstream out;
  PrintSummary(out, SummaryLevel::Full, run);
  EXPECT_NE(out.str().find("\n    Load at the origin\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\n    Cap displacements\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace zanto::frontend
