#include "frontend/progress_watcher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "frontend/progress_display.h"
#include "tests/support/run_dir.h"
#include "tests/support/temp_dir.h"

namespace zanto::frontend {
namespace {

using Kind = ProgressRecord::Kind;

// The progress file as the engine writes it: the run's first message, the
// driver's messages and the cap solvers' records (a combination without the
// point), a partly written file.
TEST(ParseProgress, ReadsEveryMessageOfTheEngine) {
  struct Row {
    const char* name;
    std::string text;
    Kind kind;
    bool combination;
    int number, total, step, iteration;
    double tcur;
    std::string estimation;
    int index, count;
  };
  const Row rows[] = {
      {"run started", " - ANALYSIS STARTED\n", Kind::RunStarted, false, 0, 0, 0, 0, 0.0, "", 0, 0},
      {"case started", "- ANALYSIS FOR LOAD CASE   2/ 12 STARTED\n\n\n", Kind::AnalysisStarted,
       false, 2, 12, 0, 0, 0.0, "", 0, 0},
      {"combination finished", "- ANALYSIS FOR LOAD COMB.   1/  3 FINISHED\n\n\n",
       Kind::AnalysisFinished, true, 1, 3, 0, 0, 0.0, "", 0, 0},
      {"solver, case",
       "- ANALYSIS FOR LOAD CASE   1/  2\n STEP:    3 TCUR:    0.7500 ITERATION:    2\n\n",
       Kind::Iteration, false, 1, 2, 3, 2, 0.75, "", 0, 0},
      {"solver, combination",
       "- ANALYSIS FOR LOAD COMB  10/100\n STEP:   12 TCUR:    0.6875 ITERATION:   41\n\n",
       Kind::Iteration, true, 10, 100, 12, 41, 0.6875, "", 0, 0},
      {"estimation by degree of freedom",
       "- ANALYSIS FOR LOAD CASE   1/  1\n DOF:  2/  3 STEP:    1 TCUR:    1.0000 ITERATION:    "
       "4\n\n",
       Kind::Iteration, false, 1, 1, 1, 4, 1.0, "DOF", 2, 3},
      {"estimation by point",
       "- ANALYSIS FOR LOAD CASE   1/  1\n POINT:  4/ 10 STEP:    2 TCUR:    0.500 ITERATION:    "
       "1\n\n",
       Kind::Iteration, false, 1, 1, 2, 1, 0.5, "POINT", 4, 10},
      {"empty", "", Kind::None, false, 0, 0, 0, 0, 0.0, "", 0, 0},
      {"first line only", "- ANALYSIS FOR LOAD CASE   1/  2\n", Kind::None, false, 1, 2, 0, 0, 0.0,
       "", 0, 0},
      {"cut in line 2", "- ANALYSIS FOR LOAD CASE   1/  2\n STEP:    3 TCU", Kind::None, false, 1,
       2, 3, 0, 0.0, "", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ProgressRecord r = ParseProgress(row.text);
    EXPECT_EQ(r.kind, row.kind);
    if (row.kind == Kind::None) continue;
    EXPECT_EQ(r.combination, row.combination);
    EXPECT_EQ(r.number, row.number);
    EXPECT_EQ(r.total, row.total);
    EXPECT_EQ(r.step, row.step);
    EXPECT_EQ(r.iteration, row.iteration);
    EXPECT_DOUBLE_EQ(r.tcur, row.tcur);
    EXPECT_EQ(r.estimation, row.estimation);
    EXPECT_EQ(r.estimation_index, row.index);
    EXPECT_EQ(r.estimation_count, row.count);
  }
}

TEST(RunProgress, CountsFinishedAnalysesOverCasesThenCombinations) {
  RunProgress p;
  EXPECT_EQ(p.Finished(5), 0);
  p.latest = ParseProgress("- ANALYSIS FOR LOAD CASE   3/  5 STARTED\n");
  EXPECT_EQ(p.Finished(5), 2);
  p.latest = ParseProgress("- ANALYSIS FOR LOAD CASE   3/  5 FINISHED\n");
  EXPECT_EQ(p.Finished(5), 3);
  p.latest = ParseProgress(
      "- ANALYSIS FOR LOAD COMB   2/  2\n STEP:    1 TCUR:    0.2500 ITERATION:    1\n");
  EXPECT_EQ(p.Finished(5), 6);
}

// Warnings of the runtime log: banners alone on a line or in front of the
// text, a fatal error, each text once per analysis whatever its numbers.
TEST(LogScanner, ReportsEachWarningOncePerAnalysis) {
  LogScanner s;
  s.Scan({"     READING * SOIL LAYERS", "", "     COMPUTATION IS PROCEEDING......", "",
          "     LOAD CASE :     1", "     CASE NAME : VERTICAL",
          "     ** WARNING **  SOME PILES, MAY FAIL IN BEARING!",
          "     ** WARNING **  SOME PILES, MAY FAIL IN BEARING!", "",
          "                             **** WARNING ****",
          "     THE VALUE OF X =  1.5E+01 IS BEYOND THE EXTENT OF",
          "                             **** WARNING ****",
          "     THE VALUE OF X =  1.7E+01 IS BEYOND THE EXTENT OF", "     LOAD COMB. :     2",
          "     ** WARNING **  SOME PILES, MAY FAIL IN BEARING!", "     **** FATAL ERROR ****",
          "     THE PILE LENGTH,   2.00E+01(  M), EXTENDS BELOW THE"});
  EXPECT_TRUE(s.Computing());
  const std::vector<LoggedWarning> w = s.TakeWarnings();
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[0].number, 1);
  EXPECT_FALSE(w[0].combination);
  EXPECT_EQ(w[0].text, "WARNING: SOME PILES, MAY FAIL IN BEARING!");
  EXPECT_EQ(w[1].text, "WARNING: THE VALUE OF X = 1.5E+01 IS BEYOND THE EXTENT OF");
  EXPECT_TRUE(w[2].combination);
  EXPECT_EQ(w[2].number, 2);
  EXPECT_EQ(w[3].text, "FATAL ERROR: THE PILE LENGTH, 2.00E+01( M), EXTENDS BELOW THE");
  EXPECT_TRUE(s.TakeWarnings().empty());
}

// A warning that names a pile group names every group of its analysis once,
// in ranges, when the analysis ends (or the log does).
TEST(LogScanner, NamesEveryPileGroupOfAWarningCompactly) {
  LogScanner s;
  const auto bearing = [](int g) {
    return "     ** WARNING **  APPARENT FAILURE IN BEARING    ,  PILE GROUP" +
           std::string(g < 10 ? "    " : "   ") + std::to_string(g);
  };
  s.Scan({"     LOAD CASE :     1", bearing(3), bearing(1), bearing(2), bearing(7), bearing(4),
          bearing(1), "     ** WARNING **  APPARENT FAILURE IN PULL OUT      PILE GROUP    9"});
  EXPECT_TRUE(s.TakeWarnings().empty()) << "the analysis has not ended";
  s.Scan({"     LOAD CASE :     2", bearing(5), bearing(6), bearing(12)});
  std::vector<LoggedWarning> w = s.TakeWarnings();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].number, 1);
  EXPECT_EQ(w[0].text, "WARNING: APPARENT FAILURE IN BEARING , PILE GROUPS 1-4, 7");
  EXPECT_EQ(w[1].text, "WARNING: APPARENT FAILURE IN PULL OUT PILE GROUP 9");
  s.Finish();
  w = s.TakeWarnings();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].number, 2);
  EXPECT_EQ(w[0].text, "WARNING: APPARENT FAILURE IN BEARING , PILE GROUPS 5, 6, 12");
}

TEST(LogTail, HandsOutCompleteLinesAsTheFileGrows) {
  test::TempDir dir("log_tail");
  const auto path = dir / "runtime.log";
  LogTail tail(path);
  EXPECT_TRUE(tail.NewLines().empty());  // not there yet
  std::ofstream log(path);
  log << "line 1\nline " << std::flush;
  EXPECT_EQ(tail.NewLines(), std::vector<std::string>{"line 1"});
  log << "2\nline 3\n" << std::flush;
  EXPECT_EQ(tail.NewLines(), (std::vector<std::string>{"line 2", "line 3"}));
  EXPECT_TRUE(tail.NewLines().empty());
}

// What a display writes to its stream while `use` works it.
std::string Captured(bool terminal, const ModelOutline& outline,
                     const std::function<void(ProgressDisplay&)>& use) {
  test::TempDir dir("display");
  const auto path = dir / "stderr.txt";
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return "(cannot open " + path.string() + ")";
  {
    ProgressDisplay d(f, terminal, 80, "m.dat", outline);
    use(d);
  }
  std::fclose(f);
  return test::ReadText(path);
}

TEST(ProgressDisplay, PlainLinesForEachNewStepAndAnalysis) {
  ModelOutline outline;
  outline.read = true;
  outline.case_names = {"DEAD", "WIND"};
  outline.combination_names = {"1.2 DEAD + WIND"};
  const std::string text = Captured(false, outline, [](ProgressDisplay& d) {
    RunProgress p;
    p.latest = ParseProgress("- ANALYSIS FOR LOAD CASE   2/  2 STARTED\n");
    d.Show(p);  // the analyses have not begun as far as the log tells: nothing yet
    p.computing = true;
    d.Show(p);
    p.latest = ParseProgress(
        "- ANALYSIS FOR LOAD CASE   2/  2\n STEP:    1 TCUR:    0.2500 ITERATION:    1\n");
    d.Show(p);
    p.latest.iteration = 2;  // same step: no new line
    d.Show(p);
    p.latest = ParseProgress("- ANALYSIS FOR LOAD COMB.   1/  1 FINISHED\n");
    d.Show(p);
    d.Warning({true, 1, "WARNING: SOME PILES, MAY FAIL IN BEARING!"});
  });
  EXPECT_EQ(text,
            "zanto: m.dat: [1/3] load case 2/2 WIND: started\n"
            "zanto: m.dat: [1/3] load case 2/2 WIND: step 1, TCUR 0.2500, iteration 1\n"
            "zanto: m.dat: [3/3] load combination 1/1 1.2 DEAD + WIND: finished\n"
            "zanto: m.dat: load combination 1 (1.2 DEAD + WIND): WARNING: SOME PILES, MAY FAIL "
            "IN BEARING!\n");
}

TEST(ProgressDisplay, TerminalLineIsRedrawnInPlaceWithABar) {
  ModelOutline outline;
  outline.read = true;
  outline.case_names = {"DEAD", "WIND"};
  const std::string text = Captured(true, outline, [](ProgressDisplay& d) {
    RunProgress p;
    p.computing = true;
    p.latest = ParseProgress(
        "- ANALYSIS FOR LOAD CASE   2/  2\n STEP:    2 TCUR:    0.5000 ITERATION:    3\n");
    d.Show(p);
    d.Clear();
  });
  // 1.5 of 2 analyses: 15 of 20 cells; the name last, the line cut to the
  // width less one.
  EXPECT_EQ(text,
            "\r[###############-----] 1/2 load case 2/2: step 2, TCUR 0.5000, iteration 3  "
            "WIN\033[K\r\033[K");
}

TEST(Bar, FillsCellsOverTheAnalyses) {
  EXPECT_EQ(Bar(0.0, 4, 8), "[--------]");
  EXPECT_EQ(Bar(1.0, 4, 8), "[##------]");
  EXPECT_EQ(Bar(4.0, 4, 8), "[########]");
  EXPECT_EQ(Bar(9.0, 4, 8), "[########]");
  EXPECT_EQ(Bar(1.0, 0, 8), "");
}

}  // namespace
}  // namespace zanto::frontend
