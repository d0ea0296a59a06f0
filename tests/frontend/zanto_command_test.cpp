// The zanto command as a user runs it: the real binary, stdout and stderr
// caught in files (so stderr is never a terminal).
#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/cli_process.h"
#include "tests/support/run_dir.h"
#include "tests/support/temp_dir.h"

namespace zanto::test {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(ZantoCommand, HelpAndVersionGoToStdoutWithStatusZero) {
  const std::vector<std::vector<std::string>> cases = {{"--help"},           {"-h"},
                                                       {"--version"},        {"run", "--help"},
                                                       {"run", "-h"},        {"engine", "--help"},
                                                       {"export", "--help"}, {"report", "--help"}};
  TempDir dir("cli_help");
  for (const auto& args : cases) {
    SCOPED_TRACE(args.back());
    const CliResult r = RunCli(args, dir.Path());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_FALSE(r.out.empty());
    EXPECT_EQ(r.err, "");
  }
  EXPECT_EQ(RunCli({"--version"}, dir.Path()).out, std::string("zanto ") + ZANTO_VERSION "\n");
  EXPECT_TRUE(Contains(RunCli({"run", "--help"}, dir.Path()).out, "Exit status:"));
}

TEST(ZantoCommand, UsageErrorsGoToStderrWithStatus64) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"run"},
      {"run", "--bogus", "model.dat"},
      {"run", "--summary", "long", "model.dat"},
      {"run", "model.dat", "--out"},
      {"run", "--quiet=yes", "model.dat"},
      {"run", "a/model.dat", "b/model.dat", "--out", "x"},  // one run folder for both
      {"engine", "extra"},
      {"report"},
      {"report", "a", "b"},
      {"report", "run", "--pdf"}};
  TempDir dir("cli_usage");
  for (const auto& args : cases) {
    SCOPED_TRACE(args.empty() ? "(none)" : args.back());
    const CliResult r = RunCli(args, dir.Path());
    EXPECT_EQ(r.exit_code, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
  }
}

TEST(ZantoCommand, ThreadsTakeANumber) {
  TempDir dir("cli_threads");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"run", "--threads", "two", "model.dat"},
        std::vector<std::string>{"engine", "--threads=-1"}}) {
    SCOPED_TRACE(args[1]);
    const CliResult r = RunCli(args, dir.Path());
    EXPECT_EQ(r.exit_code, 64);
    EXPECT_NE(r.err.find("--threads takes a number from 0 to 256"), std::string::npos) << r.err;
  }
}

TEST(ZantoCommand, TangentIsDifferencesOrCondensed) {
  TempDir dir("cli_tangent");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"run", "--tangent", "exact", "model.dat"},
        std::vector<std::string>{"engine", "--tangent=Condensed"}}) {
    SCOPED_TRACE(args[1]);
    const CliResult r = RunCli(args, dir.Path());
    EXPECT_EQ(r.exit_code, 64);
    EXPECT_NE(r.err.find("--tangent takes condensed or differences"), std::string::npos) << r.err;
  }
}

TEST(ZantoCommand, MissingInputExits66) {
  TempDir dir("cli_missing");
  const CliResult r = RunCli({"run", (dir / "nowhere.dat").string()}, dir.Path());
  EXPECT_EQ(r.exit_code, 66);
  EXPECT_TRUE(Contains(r.err, "input data file not found")) << r.err;
  // A report of a folder that holds no run.
  const CliResult report = RunCli({"report", dir.Path().string()}, dir.Path());
  EXPECT_EQ(report.exit_code, 66);
  EXPECT_TRUE(Contains(report.err, "zanto report: no run here")) << report.err;
}

// A completed run: progress lines on the non-terminal stderr, the summary on
// stdout, the files a user opens in the run folder and the rest in work/, and
// nothing of an earlier run left beside the fresh results.
TEST(ZantoCommand, CompletedRunShowsProgressAndSummaryAndStartsClean) {
  TempDir dir("cli_2d");
  const fs::path out = dir / "run";
  WriteText(out / "report.out", "REPORT OF AN EARLIER RUN\n");
  WriteText(out / "work" / "cap_flex.tmp", "stale work file\n");  // this run opens no such file
  WriteText(out / "notes.txt", "the user's own notes\n");

  const CliResult r =
      RunCli({"run", SourcePath("examples/pile_group_2d.dat").string(), "--out=" + out.string()},
             dir.Path());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Contains(r.err, "pile_group_2d.dat: running in " + out.string())) << r.err;
  EXPECT_TRUE(Contains(r.err, "[3/3] load combination 1/1 1.2 DEAD + 1.0 HORIZONTAL: finished\n"))
      << r.err;
  EXPECT_TRUE(Contains(r.out, "Run status 0: ANALYSIS COMPLETED\n")) << r.out;
  EXPECT_TRUE(Contains(r.out,
                       "  Load case 2: HORIZONTAL LOAD WITH MOMENT\n"
                       "    Case status 1: ANALYSIS COMPLETED\n"))
      << r.out;
  EXPECT_TRUE(Contains(r.out, "Largest pile-head forces")) << r.out;
  EXPECT_FALSE(Contains(r.out, "zanto:")) << "progress belongs on stderr";

  for (const char* name : {"report.out", "summary.out", "runtime.log", "plot.out", "results.out",
                           "case_status.out", "curves.dat"}) {
    EXPECT_TRUE(fs::exists(out / name)) << name;
  }
  for (const char* name : {"Names.dat", "progress.txt", "stop.txt", "table_l.tmp", "cap_trace.out"})
    EXPECT_TRUE(fs::exists(out / "work" / name)) << name;
  EXPECT_FALSE(fs::exists(out / "work" / "cap_flex.tmp"));
  EXPECT_FALSE(Contains(ReadText(out / "report.out"), "EARLIER RUN"));
  EXPECT_EQ(ReadText(out / "notes.txt"), "the user's own notes\n");
}

TEST(ZantoCommand, FailedAnalysesExit50AndAreNamedOnStderr) {
  TempDir dir("cli_failed");
  const CliResult r =
      RunCli({"run", SourcePath("tests/support/models/linear_four_piles.dat").string(), "--out",
              (dir / "run").string()},
             dir.Path());
  EXPECT_EQ(r.exit_code, 50);
  EXPECT_TRUE(Contains(r.err,
                       ": load case 2 (LOAD BEYOND THE AXIAL CURVES): case status 2: "
                       "SOLUTION AT 50.00 % OF THE TOTAL LOAD\n"))
      << r.err;
  EXPECT_FALSE(Contains(r.err, "load case 1 (")) << "case 1 completed";
  // Every pile group of the warning, not only the first.
  EXPECT_TRUE(Contains(r.err, "WARNING: APPARENT FAILURE IN PULL OUT PILE GROUPS 1-4\n")) << r.err;
  // The outcome before the engine's status, which says it ran to its end.
  const std::size_t outcome = r.out.find("1 of 2 analyses did not complete");
  EXPECT_NE(outcome, std::string::npos) << r.out;
  EXPECT_LT(outcome, r.out.find("Run status 0: ANALYSIS COMPLETED")) << r.out;
}

// Several models run one after the other, each in a folder of its own named
// after it; the exit status is that of the first model that did not exit 0.
TEST(ZantoCommand, SeveralModelsRunInTurn) {
  TempDir dir("cli_several");
  const CliResult r = RunCli({"run", "--summary", "none", "--out", (dir / "runs").string(),
                              SourcePath("examples/pile_group_2d.dat").string(),
                              SourcePath("tests/support/models/single_pinned_pile.dat").string(),
                              SourcePath("tests/support/models/linear_four_piles.dat").string()},
                             dir.Path());
  EXPECT_EQ(r.exit_code, 50);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(Contains(r.err,
                       "single_pinned_pile.dat: load case 1 (LATERAL LOAD): case status 7: "
                       "SINGULAR STIFFNESS MATRIX\n"))
      << r.err;
  for (const char* name : {"pile_group_2d", "single_pinned_pile", "linear_four_piles"})
    EXPECT_TRUE(fs::exists(dir / "runs" / name / "report.out")) << name;
}

// An input error is told once: the front end's look at the model ahead of
// the run keeps quiet, the run's own message and status 42 remain.
TEST(ZantoCommand, InputErrorIsReportedOnceWithItsStatus) {
  TempDir dir("cli_input_error");
  WriteText(dir / "bad.dat", "BAD MODEL\nTITLE 2\nCONTROL\n1 3 0 0 x\n");
  const CliResult r = RunCli({"run", "-q", (dir / "bad.dat").string()}, dir.Path());
  EXPECT_EQ(r.exit_code, 42);
  const std::size_t first = r.err.find("input error, line 4");
  ASSERT_NE(first, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("input error, line 4", first + 1), std::string::npos) << r.err;
  EXPECT_TRUE(Contains(r.err, "run status 42")) << r.err;
  EXPECT_TRUE(fs::exists(dir / "bad" / "runtime.log"));  // the default folder beside the input
}

// Starts a run of twelve load cases in `out` and waits until the engine
// analyses the first, so that an interrupt finds the run in the middle.
std::unique_ptr<CliProcess> StartLongRun(const TempDir& dir, const fs::path& out) {
  auto p = std::make_unique<CliProcess>(
      std::vector<std::string>{"run",
                               SourcePath("tests/support/models/twelve_cases_3d.dat").string(),
                               "--out", out.string()},
      dir.Path());
  const bool started = WaitUntil([&] {
    return Contains(ReadText(out / "work" / "progress.txt"), "- ANALYSIS FOR LOAD CASE ");
  });
  EXPECT_TRUE(started);
  return started ? std::move(p) : nullptr;
}

TEST(ZantoCommand, InterruptStopsTheRunWithStatusFourAndEveryFileComplete) {
  TempDir dir("cli_sigint");
  const fs::path out = dir / "run";
  const auto p = StartLongRun(dir, out);
  ASSERT_TRUE(p);
  p->Signal(SIGINT);
  const CliResult r = p->Wait();
  ASSERT_EQ(r.exit_code, 4) << r.err;
  EXPECT_TRUE(Contains(r.err, "stop requested")) << r.err;
  EXPECT_TRUE(Contains(r.err, "run status 4: ANALYSIS STOPPED BY USER")) << r.err;

  const std::string report = ReadText(out / "report.out");
  // Stopped in the analyses: at the poll after the first case started at
  // the earliest, so the echo and the results heading are complete.
  EXPECT_TRUE(Contains(report, "COMPUTATION RESULTS     *****\n"));
  EXPECT_TRUE(EndsWith(report, "\n      \n      *** ANALYSIS STOPPED BY USER ***\n"));
  EXPECT_FALSE(Contains(report, "LOAD CASE :    12\n")) << "the run went on to the end";
  EXPECT_TRUE(
      EndsWith(ReadText(out / "runtime.log"), "\n      *** ANALYSIS STOPPED BY USER ***\n"));
  const std::string summary = ReadText(out / "summary.out");
  const std::size_t stopped = summary.find("      *** ANALYSIS STOPPED BY USER ***\n");
  ASSERT_NE(stopped, std::string::npos);
  EXPECT_NE(summary.find("SUMMARY FOR LOAD CASES AND COMBINATIONS", stopped), std::string::npos);
  for (const char* name : {"summary.out", "results.out", "case_status.out", "plot.out"})
    EXPECT_TRUE(EndsWith(ReadText(out / name), "\n")) << name << " ends mid-line";
  EXPECT_TRUE(Contains(r.out, "Run status 4: ANALYSIS STOPPED BY USER")) << r.out;
}

// Two interrupts pending together (the process held still while both are
// sent): the second ends the command at once with 128 + its number.
TEST(ZantoCommand, SecondInterruptEndsAtOnce) {
  TempDir dir("cli_sigint2");
  const fs::path out = dir / "run";
  const auto p = StartLongRun(dir, out);
  ASSERT_TRUE(p);
  p->Signal(SIGSTOP);
  p->Signal(SIGINT);
  p->Signal(SIGTERM);
  p->Signal(SIGCONT);
  const CliResult r = p->Wait();
  EXPECT_EQ(r.exit_code, 128 + SIGTERM) << r.err;
  EXPECT_TRUE(Contains(r.err, "interrupted again")) << r.err;
}

}  // namespace
}  // namespace zanto::test
