#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/channels.h"
#include "engine/run/izanto.h"
#include "tests/support/model_inputs.h"
#include "tests/support/run_dir.h"

// Whole runs of small models that end in a fault of the run: each must end
// with its own status and a message that names the file (and the line and
// field of the input), never with a crash, an endless run or a success that
// lost results.
namespace zanto {
namespace {

using test::Lines;
using test::RunDir;

// One vertical steel pipe in soft clay under a lateral load: a run of a few
// milliseconds. Line n of the file is element n - 1.
std::vector<std::string> SmallModel3D() {
  return {
      "SMALL 3D MODEL",                                                 // 1
      "ONE VERTICAL PILE",                                              // 2
      "CONTROL",                                                        // 3
      "2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0",                                // 4
      "CAP",                                                            // 5
      "1.0 1.0 1.0",                                                    // 6
      "LOAD CASES",                                                     // 7
      "1 0 0 1 0",                                                      // 8
      "0 0 0 1 0 100 100",                                              // 9 limits
      "1.0E-04 1.0E-08 0.5 0.01",                                       // 10 tolerances, factors
      "LATERAL",                                                        // 11
      "0 0 0 0 0 0 0",                                                  // 12
      "1 1 1.0 0 1.0E-05 1.0E-05 0 0",                                  // 13
      "0",                                                              // 14
      "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",              // 15
      "1",                                                              // 16
      "100.0 20.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",                         // 17
      "0",                                                              // 18 distributed loads
      "0",                                                              // 19 stiffness values
      "LOAD COMBINATIONS",                                              // 20
      "0 0 0 1 0",                                                      // 21
      "DISTRIBUTED LOAD SETS",                                          // 22
      "0",                                                              // 23
      "PILE GROUPS",                                                    // 24
      "1",                                                              // 25
      "2 2 1 0 0 0 0 0",                                                // 26 fixed head
      "0.0 0.0 1.0 1.0 1.0 1.0 1.0",                                    // 27
      "0.0 0.0 0.0 0.0 90.0 0.001",                                     // 28 vertical
      "PILE PROPERTIES",                                                // 29
      "1",                                                              // 30
      "1 1",                                                            // 31
      "10 10.0 1",                                                      // 32 10 increments, 10 m
      "0.0 10.0 1 2.0E+08 0 0",                                         // 33
      "CROSS SECTIONS",                                                 // 34
      "1",                                                              // 35
      "1 0 1",                                                          // 36
      "'PIPE'",                                                         // 37
      "0.5 0.48 0.0 0.0 0.0 0.0 0.0 0.0",                               // 38
      "7.7E+07 0.015 4.0E-04 4.0E-04 0.0 6.0E+04 1000.0 1500.0 0.0 0",  // 39
      "SOIL LAYERS",                                                    // 40
      "1",                                                              // 41
      "1 1",                                                            // 42 soft clay
      "0.0 20.0",                                                       // 43
      "2 9",                                                            // 44
      "8.0 20.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0",                          // 45
      "8.0 40.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0",                          // 46
  };
}

// The same pile as one row of two piles in the two-dimensional model (the
// pile group section differs).
std::vector<std::string> SmallModel2D() {
  std::vector<std::string> lines = SmallModel3D();
  lines[3] = "2 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
  lines[25] = "2 2 1 0 0 0";  // 26: fixed head, 2 piles
  lines[26] = "0.0 1.5 1.0 1.0 1.0";
  lines[27] = "0.0 0.0 0.0 0.001";
  return lines;
}

// Marks a line that an edit removes.
const std::string kRemoved = "\x7f";

// A model with some of its lines replaced (line number -> text; a text may
// hold several lines, kRemoved none).
std::string Edited(std::vector<std::string> lines, const std::map<int, std::string>& edits) {
  for (const auto& [line, text] : edits) lines.at(static_cast<std::size_t>(line - 1)) = text;
  std::vector<std::string> kept;
  for (const std::string& l : lines)
    if (l != kRemoved) kept.push_back(l);
  return Lines(kept);
}

struct FaultCase {
  const char* name;
  std::string input;
  std::map<int, std::string> paths;  // channels named elsewhere in "Names.dat"
  RunStatus status;
  int channel;  // the file that holds `message`; 0 for stderr
  std::string message;
};

void ExpectRun(const FaultCase& c) {
  SCOPED_TRACE(c.name);
  RunDir run("fault");
  run.WriteInput(c.input);
  for (const auto& [channel, path] : c.paths) {
    // "DIR" stands for a directory made for the case.
    if (path == "DIR") {
      std::filesystem::create_directories(run.Path() / "a_directory");
      run.SetPath(channel, (run.Path() / "a_directory").string());
    } else {
      run.SetPath(channel, path);
    }
  }
  testing::internal::CaptureStderr();
  const RunStatus status = RunInDirectory(run.Path());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ToInt(status), ToInt(c.status)) << err;
  const std::string text = c.channel == 0 ? err : run.Read(c.channel);
  EXPECT_NE(text.find(c.message), std::string::npos) << text.substr(0, 4000) << "\n" << err;
}

const std::string kCompleted = "    1 ANALYSIS COMPLETED";

TEST(Reliability, EachFaultEndsWithItsStatusAndMessage) {
  const std::vector<std::string> m3 = SmallModel3D();
  const std::vector<std::string> m2 = SmallModel2D();
  const std::vector<FaultCase> cases = {
      // Limits the solvers add to: at their bound a failing case still
      // counts one iteration beyond it; beyond the bound the input is refused.
      {"cap iteration limit at its bound, singular cap",
       Edited(m3, {{9, "0 0 0 1 0 1000000000 100"}, {26, "1 1 1 0 0 0 0 0"}}),
       {},
       RunStatus::Ok,
       ch::kCaseStatus,
       "    7 SINGULAR STIFFNESS MATRIX "},
      {"cap iteration limit beyond its bound",
       Edited(m3, {{9, "0 0 0 1 0 2147483647 100"}}),
       {},
       RunStatus::InputDataError,
       ch::kRuntimeLog,
       " input error, line 9 (LOAD CASES, case 1, record 1): \"cap iteration limit\" is "
       "2147483647, more than 1000000000\n"},
      {"pile group step as large as an integer",
       Edited(m3, {{18, "1\n0 0 1 2 2147483647 1 1.0 0 0.0"},
                   {23, "1\n2\n0.0 1.0\n10.0 1.0"},
                   {25,
                    "2\n2 2 1 0 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0 90.0 "
                    "0.001\n2 2 1 0 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0"},
                   {26, "0.0 2.0 0.0 0.0 90.0 0.001"},
                   {27, "PILE PROPERTIES"},
                   {28, "1"},
                   {29, "1 1"},
                   {30, "10 10.0 1"},
                   {31, "0.0 10.0 1 2.0E+08 0 0"},
                   {32, "CROSS SECTIONS"},
                   {33, "1"},
                   {34, "1 0 1"},
                   {35, "'PIPE'"},
                   {36, "0.5 0.48 0.0 0.0 0.0 0.0 0.0 0.0"},
                   {37, "7.7E+07 0.015 4.0E-04 4.0E-04 0.0 6.0E+04 1000.0 1500.0 0.0 0"},
                   {38, "SOIL LAYERS"},
                   {39, "1"},
                   {40, "1 1"},
                   {41, "0.0 20.0"},
                   {42, "2 9"},
                   {43, "8.0 20.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0"},
                   {44, "8.0 40.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0"},
                   {45, kRemoved},
                   {46, kRemoved}}),
       {},
       RunStatus::Ok,
       ch::kCaseStatus,
       kCompleted},

      // An input error always has its message above the status lines.
      {"pile property without sections",
       Edited(m3, {{31, "1 0"}, {33, kRemoved}}),
       {},
       RunStatus::InputDataError,
       ch::kRuntimeLog,
       " input error, line 26 (PILE GROUPS, group 1, record 1): \"pile property\" is 1: pile "
       "property 1 has no sections\n     * ERROR IN ANALYSIS *\n     INPUT DATA FILE ERROR, SEE "
       "THE MESSAGE ABOVE\n"},

      // Pile counts the group reduction factors pair up.
      {"2147483647 piles in a row",
       Edited(m2, {{26, "2 2147483647 1 0 0 0"}}),
       {},
       RunStatus::InputDataError,
       ch::kRuntimeLog,
       " input error, line 26 (PILE GROUPS, group 1, record 1): \"number of piles\" is "
       "2147483647: the rows hold 2147483647 piles so far, more than 2001\n"},

      // A tip on the bottom of the deepest layer, accumulated a hair below it
      // (13 increments of 10 / 13 end at 10.000000000000002).
      {"tip on the bottom of the deepest layer",
       Edited(m3, {{32, "13 10.0 1"}, {43, "0.0 10.0"}}),
       {},
       RunStatus::Ok,
       ch::kCaseStatus,
       kCompleted},

      // Files of the run that can never serve.
      {"input path is a directory",
       Lines(m3),
       {{ch::kInput, "DIR"}},
       RunStatus::FileOpenError,
       0,
       "a_directory (Is a directory)\n"},
      {"progress path is a directory",
       Lines(m3),
       {{ch::kProgress, "DIR"}},
       RunStatus::FileOpenError,
       0,
       "run error: cannot open the file of channel 21: "},
      {"stop-request path is a directory",
       Lines(m3),
       {{ch::kStopRequest, "DIR"}},
       RunStatus::FileOpenError,
       0,
       "a_directory (Is a directory)\n"},
      {"input path equal to the report path",
       Lines(m3),
       {{ch::kReport, "input.dat"}},
       RunStatus::RunControlFileError,
       0,
       "run error: Names.dat, lines 5 and 6 name the same file for channels 15 and 16: "},
      {"a work file read back is a device",
       Lines(m3),
       {{ch::kCapSummary, "/dev/null"}},
       RunStatus::RunControlFileError,
       0,
       "run error: Names.dat, line 25: the work file of channel 30 is read back by the run and "
       "must be a file, not the device /dev/null\n"},
      {"stop-request file of endless zeros",
       Lines(m3),
       {{ch::kStopRequest, "/dev/zero"}},
       RunStatus::Ok,
       ch::kCaseStatus,
       kCompleted},
      {"input of endless zeros",
       "",
       {{ch::kInput, "/dev/zero"}},
       RunStatus::InputDataError,
       ch::kRuntimeLog,
       " input error, line 1 (TITLE, record 1): the line is longer than 65536 characters\n"},

      // A soil code outside 1 to 11 keeps the soft-clay curves and says so.
      {"soil code taken as soft clay, report",
       Edited(m3, {{42, "1 15"}}),
       {},
       RunStatus::Ok,
       ch::kReport,
       "         THE SOIL IS A SOFT CLAY\n"
       "         SOIL MODEL CODE 15 IS OUTSIDE 1 TO 11: THE LAYER IS TAKEN AS A SOFT CLAY\n"},
      {"soil code taken as soft clay, log",
       Edited(m3, {{42, "1 15"}}),
       {},
       RunStatus::Ok,
       ch::kRuntimeLog,
       "     LAYER 1: SOIL MODEL CODE 15 IS OUTSIDE 1 TO 11: THE LAYER IS TAKEN AS A SOFT CLAY\n"},
  };
  for (const FaultCase& c : cases) ExpectRun(c);
}

TEST(Reliability, AnInputFileNamedAsTheReportIsNotTruncated) {
  RunDir run("input_is_report");
  const std::string input = Lines(SmallModel3D());
  run.WriteInput(input);
  run.SetPath(ch::kReport, run.File(ch::kInput).string());
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunInDirectory(run.Path()), RunStatus::RunControlFileError);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(run.Read(ch::kInput), input);
}

TEST(Reliability, ARunControlFileWithAnEndlessLineIsRefused) {
  RunDir run("names_line");
  run.WriteInput(Lines(SmallModel3D()));
  std::ofstream(run.Path() / "Names.dat") << "TEST 1.0.0  \n" << std::string(5000, 'x') << "\n";
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunInDirectory(run.Path()), RunStatus::RunControlFileError);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "run error: " + (run.Path() / "Names.dat").string() +
                ", line 2: the line is longer than 4096 characters\n");
}

// A pile that never closes (tolerance 0) under a limit of a billion
// iterations would iterate for days: the stop request reaches it between
// iterations.
TEST(Reliability, AStopRequestEndsALongPileIteration) {
  RunDir run("stop_long");
  run.WriteInput(
      Edited(SmallModel3D(), {{9, "0 0 0 1 0 100 1000000000"}, {10, "1.0E-04 0.0 0.5 0.01"}}));
  std::thread requester([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    run.WriteFile(ch::kStopRequest, "1\n");
  });
  const auto start = std::chrono::steady_clock::now();
  const RunStatus status = RunInDirectory(run.Path());
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
  requester.join();
  EXPECT_EQ(status, RunStatus::StoppedByUser);
  EXPECT_LT(seconds.count(), 30.0);
  const std::string log = run.Read(ch::kRuntimeLog);
  EXPECT_EQ(log.substr(log.size() - 39), "      *** ANALYSIS STOPPED BY USER ***\n");
}

// Every file the run writes: a failed write ends the run with status 44 and
// one message naming the file on stderr and, unless it is the runtime log
// that failed, on the runtime log above the status lines.
TEST(Reliability, AFileThatCannotBeWrittenEndsTheRunWithItsStatus) {
  for (int channel :
       {ch::kReport, ch::kSummary, ch::kPlot, ch::kRuntimeLog, ch::kCaseStatus, ch::kResultsData,
        ch::kAxialListing, ch::kEquivalentStiffness, ch::kCapTrace, ch::kTzListing}) {
    SCOPED_TRACE(channel);
    RunDir run("full");
    run.WriteInput(Lines(SmallModel3D()));
    run.SetPath(channel, "/dev/full");
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunInDirectory(run.Path()), RunStatus::WriteError);
    const std::string message = "run error: cannot write the file of channel " +
                                std::to_string(channel) + ": /dev/full (No space left on device)";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), message + "\n");
    if (channel == ch::kRuntimeLog) continue;
    const std::string tail = " " + message +
                             "\n     * ERROR IN ANALYSIS *\n     A RESULT FILE CANNOT BE WRITTEN, "
                             "SEE THE MESSAGE ABOVE\n";
    const std::string log = run.Read(ch::kRuntimeLog);
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
  }
}

// A file system that fills up: the run goes on in a child process whose
// files may not grow beyond 8 KiB (writes then fail with EFBIG, the signal
// that would end the process being ignored).
TEST(Reliability, ARunThatFillsTheFileSystemEndsWithTheWriteErrorStatus) {
  RunDir run("fsize");
  run.WriteInput(Lines(SmallModel3D()));
  const std::filesystem::path err = run.Path() / "stderr.txt";
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{8192, 8192};
    setrlimit(RLIMIT_FSIZE, &limit);
    if (std::freopen(err.c_str(), "w", stderr) == nullptr) _exit(99);
    const RunStatus status = RunInDirectory(run.Path());
    std::fflush(stderr);
    _exit(ToInt(status));
  }
  int wstatus = 0;
  ASSERT_EQ(waitpid(child, &wstatus, 0), child);
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), ToInt(RunStatus::WriteError));
  // The first file to reach the limit ends the run at the next poll; each
  // file that failed is named on stderr and on the runtime log.
  const std::string messages = test::ReadText(err);
  const std::string log = run.Read(ch::kRuntimeLog);
  ASSERT_FALSE(messages.empty());
  for (std::size_t start = 0; start < messages.size();) {
    const std::size_t end = messages.find('\n', start);
    const std::string line = messages.substr(start, end - start);
    start = end + 1;
    EXPECT_EQ(line.rfind("run error: cannot write the file of channel ", 0), 0u) << line;
    EXPECT_NE(line.find(run.Path().string()), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 17), " (File too large)") << line;
    EXPECT_NE(log.find(" " + line + "\n"), std::string::npos) << line;
  }
  const std::string tail =
      "     * ERROR IN ANALYSIS *\n     A RESULT FILE CANNOT BE WRITTEN, SEE THE MESSAGE ABOVE\n";
  ASSERT_GE(log.size(), tail.size());
  EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
}

}  // namespace
}  // namespace zanto
