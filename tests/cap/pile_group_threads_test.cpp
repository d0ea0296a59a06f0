#include "engine/cap/pile_group_threads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <map>
#include <string>

#include "engine/run/izanto.h"
#include "tests/support/run_dir.h"
#include "tests/support/temp_dir.h"

namespace zanto {
namespace {

std::tm FixedClock() {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 4;
  t.tm_mday = 6;
  t.tm_hour = 9;
  return t;
}

struct RunFiles {
  RunStatus status = RunStatus::Ok;
  std::map<int, std::string> files;  // every file of the run, by channel
};

// One complete run of `model` on `threads` threads, in a folder of its own;
// the folder, which the report names, is written as "RUN".
RunFiles RunOn(const std::string& model, int threads, const std::string& name) {
  test::RunDir dir(name + "_" + std::to_string(threads));
  dir.WriteInput(model);
  RunOptions options;
  options.clock = FixedClock;
  options.threads = threads;
  RunFiles r;
  r.status = RunInDirectory(dir.Path(), options);
  const std::string folder = dir.Path().string();
  for (int channel : kNamesFileChannels) {
    if (!dir.Exists(channel)) continue;
    std::string text = dir.Read(channel);
    for (std::size_t at; (at = text.find(folder)) != std::string::npos;)
      text.replace(at, folder.size(), "RUN");
    r.files[channel] = text;
  }
  return r;
}

// `one`, when given, receives the files of the run on one thread.
void ExpectSameFiles(const std::string& model, const std::string& name,
                     RunFiles* one_thread = nullptr) {
  const RunFiles one = RunOn(model, 1, name);
  if (one_thread != nullptr) *one_thread = one;
  const RunFiles several = RunOn(model, 3, name);
  EXPECT_EQ(several.status, one.status);
  ASSERT_EQ(several.files.size(), one.files.size());
  for (const auto& [channel, text] : one.files) {
    SCOPED_TRACE("channel " + std::to_string(channel));
    const auto it = several.files.find(channel);
    ASSERT_NE(it, several.files.end());
    // Whole files: a difference shows as the first line that differs.
    EXPECT_EQ(it->second, text);
  }
}

// Models whose groups interleave on the threads: groups of two properties
// in clay, sand and a liquefied sand that leaves its threshold for the
// next group; static and cyclic cases; piles that do not close and
// apparent failures, each warning naming its group; in three dimensions a
// stiffness estimation and an embedded cap, in two dimensions rows of
// several piles.
struct ThreadedModel {
  const char* name;
  const char* file;
};

class PileGroupThreadsModel : public ::testing::TestWithParam<ThreadedModel> {};

TEST_P(PileGroupThreadsModel, WriteTheFilesOfOneThread) {
  ExpectSameFiles(test::ReadText(test::SourcePath(GetParam().file)), GetParam().name);
}

// The axial interaction couples the groups: solved once per pass, before
// the threads take the groups, it leaves every file as one thread writes it.
TEST_P(PileGroupThreadsModel, WriteTheFilesOfOneThreadWithTheAxialInteraction) {
  const std::string model = test::ReadText(test::SourcePath(GetParam().file)) +
                            "* AXIAL INTERACTION\n1 0.8 0.3 1.5\n";
  RunFiles one;
  ExpectSameFiles(model, std::string(GetParam().name) + "_interaction", &one);
  ASSERT_TRUE(one.files.contains(ch::kReport));
  EXPECT_NE(one.files.at(ch::kReport).find("AXIAL INTERACTION OF THE PILES UNDER THE CAP"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    PileGroupThreads, PileGroupThreadsModel,
    ::testing::Values(ThreadedModel{"groups_3d", "tests/support/models/threaded_groups_3d.dat"},
                      ThreadedModel{"rows_2d", "tests/support/models/threaded_rows_2d.dat"},
                      ThreadedModel{"embedded_cap",
                                    "tests/support/models/threaded_embedded_3d.dat"}),
    [](const ::testing::TestParamInfo<ThreadedModel>& info) { return info.param.name; });

// The second group reaches below the deepest layer: the run ends there
// with status 3, with what the first group wrote and nothing of the groups
// after it, however far the other threads got.
TEST(PileGroupThreads, EndAtTheFirstGroupThatFails) {
  std::string model =
      test::ReadText(test::SourcePath("tests/support/models/threaded_groups_3d.dat"));
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"10.0 20.0", "10.0 12.5"},
                                 {"18 9.0 2", "26 13.0 2"},
                                 {"0.0 9.0 2 2.0E+08", "0.0 13.0 2 2.0E+08"}}) {
    const std::size_t at = model.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    model.replace(at, from.size(), to);
  }
  const RunFiles one = RunOn(model, 1, "threads_fail");
  EXPECT_EQ(one.status, RunStatus::PileBelowDeepestLayer3D);
  ExpectSameFiles(model, "threads_fail");
}

// Threads serve a model of two groups or more, when the run asks for more
// than one; API sand's reset of Pi must change nothing.
TEST(PileGroupThreads, ServeRunsOfSeveralGroupsOnSeveralThreads) {
  auto store = NewModelStore();
  ModelStore& s = *store;
  Channels io;
  s.work.groups.count = 2;
  s.constants.pi = 2.0 * std::asin(1.0);
  s.constants.threads = 3;
  const std::unique_ptr<PileGroupThreads> threads = PileGroupThreadsFor(s, io);
  ASSERT_NE(threads, nullptr);
  EXPECT_EQ(threads->Count(), 2);  // no more than the groups
  s.constants.threads = 1;
  EXPECT_EQ(PileGroupThreadsFor(s, io), nullptr);
  s.constants.threads = 3;
  s.work.groups.count = 1;
  EXPECT_EQ(PileGroupThreadsFor(s, io), nullptr);
  s.work.groups.count = 2;
  s.constants.pi = static_cast<double>(3.14159f);
  EXPECT_EQ(PileGroupThreadsFor(s, io), nullptr);
}

}  // namespace
}  // namespace zanto
