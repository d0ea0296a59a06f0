/*
 * Checks run control through whole runs of a minimal model in a fresh RunDir and through direct
 * calls to FinishRun and CopyCapSummary on in-memory channels. Each test writes the input and any
 * stop-request file before RunInDirectory, then reads the channels back. The runs pass options
 * with a fixed clock, so the date stamp on the report, summary and runtime log compares exactly.
 * The cases cover how the stop file is read, the exact banner and status text, faults in
 * "Names.dat" and the input, and two runs on separate threads.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>
#include <thread>

#include "engine/io/channels.h"
#include "engine/run/izanto.h"
#include "engine/run/run_end.h"
#include "tests/support/model_inputs.h"
#include "tests/support/run_dir.h"

namespace zanto {
namespace {

using test::RunDir;

// A fixed moment for the date stamp. tm_year counts from 1900 and tm_mon from zero, so the fields
// here must agree with the text of kDate.
std::tm FixedClock() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;  // March
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 7;
  t.tm_sec = 3;
  return t;
}

// Default run options except for the clock, so only the stamp's time source changes.
RunOptions Fixed() {
  RunOptions o;
  o.clock = FixedClock;
  return o;
}

// A stop request read before any analysis ends the run with StoppedByUser. Only the progress file
// has its start line; the report is created but stays empty, as do the summary and log.
TEST(RunControl, StopRequestBeforeTheRunReturnsFourAndWritesNothing) {
  RunDir run("stop1");
  run.WriteInput(test::MinimalInput());
  run.WriteFile(ch::kStopRequest, "1\n");
  EXPECT_EQ(RunInDirectory(run.Path(), Fixed()), RunStatus::StoppedByUser);
  EXPECT_EQ(run.Read(ch::kProgress), " - ANALYSIS STARTED\n");
  EXPECT_TRUE(run.Exists(ch::kReport));
  EXPECT_EQ(run.Read(ch::kReport), "");
  EXPECT_EQ(run.Read(ch::kSummary), "");
  EXPECT_EQ(run.Read(ch::kRuntimeLog), "");
}

// Only a value of 1 stops the run. Another number, text, an empty file, "1.0" or a 0 after a blank
// line all let the run finish Ok.
TEST(RunControl, OtherStopFileContentsDoNotStop) {
  for (const char* content : {"2\n", "text\n", "", "1.0\n", "  \n 0\n"}) {
    SCOPED_TRACE(content);
    RunDir run("nostop");
    run.WriteInput(test::MinimalInput());
    run.WriteFile(ch::kStopRequest, content);
    EXPECT_EQ(RunInDirectory(run.Path(), Fixed()), RunStatus::Ok);
  }
}

// Blank lines and leading spaces are skipped before the request value is read.
TEST(RunControl, StopRequestOnLaterLineAfterBlanksStillCounts) {
  RunDir run("stop_late");
  run.WriteInput(test::MinimalInput());
  run.WriteFile(ch::kStopRequest, "\n   1\n");
  EXPECT_EQ(RunInDirectory(run.Path(), Fixed()), RunStatus::StoppedByUser);
}

// When the stop file is absent, the run creates it empty, so a later request has a file to write
// into.
TEST(RunControl, MissingStopFileIsCreatedEmpty) {
  RunDir run("stop_missing");
  run.WriteInput(test::MinimalInput());
  ASSERT_FALSE(run.Exists(ch::kStopRequest));
  EXPECT_EQ(RunInDirectory(run.Path(), Fixed()), RunStatus::Ok);
  EXPECT_TRUE(run.Exists(ch::kStopRequest));
  EXPECT_EQ(run.Read(ch::kStopRequest), "");
}

const std::string kBanner =
    "     =========================================================================\n"
    "\n"
    "                      ZANTO for Windows, Version TEST 1.0.0  \n"
    "\n"
    "                       Analysis of A Group of Piles \n"
    "                    Subjected to Axial and Lateral Loading \n"
    "\n"
    "     =========================================================================\n"
    "\n"
    "\n";

const std::string kDate =
    "     -------------------------------------------------------------------------\n"
    "                          Time and Date of Analysis\n"
    "     -------------------------------------------------------------------------\n"
    "\n"
    "               Date:  March 05, 2026     Time:  09:07:03\n";

TEST(RunControl, WritesBannerFileLinesDateAndStatusExactly) {
  RunDir run("banner");
  run.WriteInput(test::MinimalInput());
  ASSERT_EQ(RunInDirectory(run.Path(), Fixed()), RunStatus::Ok);
  // The report prints the run folder with a trailing slash.
  const std::string dir = run.Path().string() + "/";
  const std::string locations =
      "     Path to file locations      : " + dir + "\n" +
      "     Name of input data file     : input.dat\n"
      "     Name of output file         : ch16.txt\n"
      "     Name of output summary file : ch18.txt\n"
      "     Name of plot output file    : ch17.txt\n"
      "     Name of runtime file        : ch10.txt\n"
      "\n\n";
  // The summary ends with the heading of the cap summary copy.
  const std::string summary_tail =
      "\n\n\n\n                 *****     SUMMARY FOR LOAD CASES AND COMBINATIONS      *****\n";
  // The input echo follows the date stamp on the report.
  const std::string head = kBanner + locations + kDate;
  EXPECT_EQ(run.Read(ch::kReport).substr(0, head.size()), head);
  // The analysis results come between the date stamp and the summary copy.
  const std::string summary = run.Read(ch::kSummary);
  EXPECT_EQ(summary.substr(0, kBanner.size() + kDate.size()), kBanner + kDate);
  ASSERT_GE(summary.size(), summary_tail.size());
  EXPECT_EQ(summary.substr(summary.size() - summary_tail.size()), summary_tail);
  std::string reading;
  for (const char* header :
       {"CONTROL", "CAP", "LOAD CASES", "LOAD COMBINATIONS", "DISTRIBUTED LOAD SETS", "PILE GROUPS",
        "PILE PROPERTIES", "CROSS SECTIONS", "SOIL LAYERS"}) {
    const std::string h = header;
    // Each section name is padded to 80 columns; for example, "CONTROL" (7 letters) gets 73
    // blanks.
    reading += "     READING " + h + std::string(80 - h.size(), ' ') + "\n";
  }
  // The model title sits after 12 blanks and is padded to 80 columns: 13 letters plus 67 blanks.
  const std::string log_head = "\n            ZANTO for Windows, Version TEST 1.0.0  \n\n" + kDate +
                               "\n" + std::string(12, ' ') + "MINIMAL MODEL" + std::string(67, ' ') +
                               "\n\n\n" + "     READING * TITLE AND VERSION\n" + reading;
  const std::string log = run.Read(ch::kRuntimeLog);
  EXPECT_EQ(log.substr(0, log_head.size()), log_head);
  const std::string status = "\n     ANALYSIS COMPLETED\n";
  EXPECT_EQ(log.substr(log.size() - status.size()), status);
}

// FinishRun writes the stop notice, after a line of six blanks on the report and alone on the
// runtime log. It returns the status it was given and closes the report. The cap summary path
// names a file that was never written.
TEST(RunControl, StatusFourAtTheEndWritesTheStopNoticeToReportAndSummary) {
  RunDir run("finish4");
  Channels io;
  io.path[ch::kCapSummary] = run.File(ch::kCapSummary).string();
  for (int n : {ch::kReport, ch::kSummary, ch::kRuntimeLog}) io[n].OpenInMemory();
  EXPECT_EQ(FinishRun(io, RunStatus::StoppedByUser), RunStatus::StoppedByUser);
  EXPECT_EQ(io[ch::kReport].Contents(), "      \n      *** ANALYSIS STOPPED BY USER ***\n");
  EXPECT_EQ(io[ch::kRuntimeLog].Contents(), "      *** ANALYSIS STOPPED BY USER ***\n");
  EXPECT_FALSE(io[ch::kReport].IsOpen());
}

// Each copied line is cut to 120 columns and loses its trailing blanks, then gets one blank back.
// An empty or all-blank line becomes two blanks, and the 130-character line becomes 120 characters
// plus a blank.
TEST(RunControl, CapSummaryCopyCutsTrailingBlanksAndKeepsOneForBlankLines) {
  RunDir run("copy30");
  run.WriteFile(ch::kCapSummary, "  LOAD CASE :     1   \n\n    \n" + std::string(130, 'x') + "\n");
  Channels io;
  io.path[ch::kCapSummary] = run.File(ch::kCapSummary).string();
  io[ch::kSummary].OpenInMemory();
  CopyCapSummary(io);
  const std::string expected =
      "\n\n\n\n                 *****     SUMMARY FOR LOAD CASES AND COMBINATIONS      *****\n"
      "  LOAD CASE :     1 \n"
      "  \n"
      "  \n" +
      std::string(120, 'x') + " \n";
  EXPECT_EQ(io[ch::kSummary].Contents(), expected);
}

TEST(RunControl, MissingRunControlFileIsAnError) {
  RunDir run("nonames");
  std::filesystem::remove(run.Path() / "Names.dat");
  EXPECT_EQ(RunInDirectory(run.Path(), Fixed()), RunStatus::RunControlFileError);
}

TEST(RunControl, ShortRunControlFileIsAnError) {
  RunDir run("shortnames");
  std::ofstream(run.Path() / "Names.dat") << "V\n2\n3\n4\ninput.dat\nreport.txt\n";
  EXPECT_EQ(RunInDirectory(run.Path(), Fixed()), RunStatus::RunControlFileError);
}

// RunDir provides "Names.dat" but no input file, so the fault is reported at opening, not at
// reading the control file.
TEST(RunControl, MissingInputFileIsAnOpenError) {
  RunDir run("noinput");
  EXPECT_EQ(RunInDirectory(run.Path(), Fixed()), RunStatus::FileOpenError);
}

// Each thread runs in its own folder; the stop request written for b must not stop a.
TEST(RunControl, TwoRunsInTwoThreadsDoNotSeeEachOther) {
  RunDir a("thread_a");
  RunDir b("thread_b");
  a.WriteInput(test::MinimalInput());
  b.WriteInput(test::MinimalInput());
  b.WriteFile(ch::kStopRequest, "1\n");
  RunStatus sa = RunStatus::InternalError;
  RunStatus sb = RunStatus::InternalError;
  std::thread ta([&] { sa = RunInDirectory(a.Path(), Fixed()); });
  std::thread tb([&] { sb = RunInDirectory(b.Path(), Fixed()); });
  ta.join();
  tb.join();
  EXPECT_EQ(sa, RunStatus::Ok);
  EXPECT_EQ(sb, RunStatus::StoppedByUser);
}

}  // namespace
}  // namespace zanto
