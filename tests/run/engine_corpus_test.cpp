#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/channels.h"
#include "fuzz/engine_run.h"
#include "tests/support/run_dir.h"

namespace zanto {
namespace {

// Every spelling of a non-finite value the C and C++ libraries print, alone
// or glued to its label, and nothing that merely contains the letters.
TEST(EngineCorpus, TheNonFiniteCheckKnowsEverySpelling) {
  for (const char* text : {"X = NaN\n", "  -nan  ", "inf", "Y=-inf,", "(INF)", " +Infinity",
                           "\tNAN\r\n", "LOAD:-nan"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(fuzz::PrintsNonFinite(text));
  }
  for (const char* text : {"INFORMATION", "NANCY", "FINITE 1.0E+30", "0.12E-03 -INFLOW", ""}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(fuzz::PrintsNonFinite(text));
  }
}

// Inputs that reached new paths of the engine under the whole-engine fuzzer:
// every one must run to a documented status, stop soon after a stop
// request, and print no NaN or Infinity as a result.
TEST(EngineCorpus, EveryInputEndsWithAStatusAndPrintsOnlyFiniteValues) {
  const std::filesystem::path corpus =
      std::filesystem::path(ZANTO_SOURCE_DIR) / "tests/run/engine_corpus";
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(corpus))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  // A short limit keeps the replay quick: whatever phase a run is in, the
  // stop request ends it.
  constexpr std::chrono::milliseconds kLimit{1500};
  constexpr std::chrono::milliseconds kStopLatency{5000};
  fuzz::EngineRun run(std::filesystem::temp_directory_path() /
                      ("zanto_test_corpus_" + std::to_string(getpid())));
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string input = test::ReadText(file);
    testing::internal::CaptureStderr();
    const fuzz::EngineRun::Outcome o = run.Run(input, kLimit);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fuzz::IsExpectedStatus(o.status)) << ToInt(o.status);
    if (o.stop_requested) {
      EXPECT_LT(o.elapsed, kLimit + kStopLatency);
    }
    // Names and titles of the input are printed as they stand.
    if (fuzz::PrintsNonFinite(input)) continue;
    for (int channel : {ch::kReport, ch::kSummary, ch::kPlot, ch::kRuntimeLog, ch::kCaseStatus,
                        ch::kResultsData, ch::kAxialListing, ch::kCapTrace, ch::kTzListing}) {
      EXPECT_FALSE(fuzz::PrintsNonFinite(run.ReadOutput(channel))) << "channel " << channel;
    }
  }
}

}  // namespace
}  // namespace zanto
