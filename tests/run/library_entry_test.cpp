// The shared library through its C header alone: the version, the entry that
// runs the "Names.dat" of a folder, and runs from several threads at once.
#include <zanto.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using zanto::test::SourcePath;
using zanto::test::TempDir;
using zanto::test::WriteText;

// Files of lines 5 to 25, relative to the run folder.
const char* const kFiles[] = {
    "model.dat",   "report.out",   "summary.out", "plot.out",     "runtime.log", "status.out",
    "results.out", "progress.txt", "axial.out",   "flex.tmp",     "stiff.tmp",   "piles.tmp",
    "stop.txt",    "eqv.out",      "matrix.out",  "warnings.tmp", "trace.out",   "tz.out",
    "curves.dat",  "estimate.out", "table_l.tmp"};

// A run folder holding a copy of `model` and a "Names.dat" naming the files
// of the run relative to the folder.
void PrepareRun(const fs::path& dir, const fs::path& model) {
  fs::create_directories(dir);
  fs::copy_file(model, dir / "model.dat");
  std::string names = "LIB TEST    \nline 2\nline 3\nline 4\n";
  for (const char* f : kFiles) names += std::string(f) + "\n";
  WriteText(dir / "Names.dat", names);
}

// A file of the run in `dir` without its date lines ("Date:  ... Time:
// ..."), which depend on when it ran, and with the run folder, which the
// report names, written as "RUN/".
std::string Comparable(const fs::path& dir, const char* file) {
  std::ifstream in(dir / file, std::ios::binary);
  const std::string folder = dir.string() + "/";
  std::string text, line;
  while (std::getline(in, line)) {
    if (line.find("Date:  ") != std::string::npos) continue;
    for (std::size_t at; (at = line.find(folder)) != std::string::npos;)
      line.replace(at, folder.size(), "RUN/");
    text += line + "\n";
  }
  return text;
}

TEST(ZantoLibrary, VersionIsTheProjectVersion) {
  EXPECT_STREQ(zanto_version(), ZANTO_VERSION);
}

TEST(ZantoLibrary, RunInDirectoryWithoutAUsableFolderReturns40) {
  TempDir dir("lib_nofolder");
  EXPECT_EQ(zanto_run_in_directory(nullptr), 40);
  EXPECT_EQ(zanto_run_in_directory(""), 40);
  EXPECT_EQ(zanto_run_in_directory((dir / "missing").c_str()), 40);
  EXPECT_EQ(zanto_run_in_directory(dir.Path().c_str()), 40);  // no Names.dat
}

// The entry with run options: the default tangent is the plain entry's run
// to the last character, on one thread as on every processor; the
// condensed tangent runs to its results; a tangent it does not know is
// refused before the run.
TEST(ZantoLibrary, RunWithOptionsChoosesTheTangent) {
  const fs::path model = SourcePath("examples/pile_group_3d.dat");
  TempDir dir("lib_with");
  const fs::path plain = dir / "plain", one = dir / "one", condensed = dir / "condensed";
  for (const fs::path& d : {plain, one, condensed}) PrepareRun(d, model);
  ASSERT_EQ(zanto_run_in_directory(plain.c_str()), 0);
  ASSERT_EQ(zanto_run_in_directory_with(one.c_str(), 1, ZANTO_TANGENT_DIFFERENCES), 0);
  for (const char* f : kFiles) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(Comparable(plain, f) == Comparable(one, f));
  }
  ASSERT_EQ(zanto_run_in_directory_with(condensed.c_str(), 0, ZANTO_TANGENT_CONDENSED), 0);
  EXPECT_NE(Comparable(condensed, "report.out").find("COMPUTATION RESULTS"), std::string::npos);
  EXPECT_EQ(zanto_run_in_directory_with(condensed.c_str(), 0, 2), 40);
  EXPECT_EQ(zanto_run_in_directory_with(nullptr, 0, ZANTO_TANGENT_CONDENSED), 40);
}

// Four different models run at once from four threads give, file for file,
// what each gives when it runs alone.
TEST(ZantoLibrary, FourModelsInFourThreadsMatchTheirRunsAlone) {
  const std::vector<fs::path> models = {SourcePath("examples/pile_group_3d.dat"),
                                        SourcePath("examples/pile_group_2d.dat"),
                                        SourcePath("tests/support/models/linear_four_piles.dat"),
                                        SourcePath("tests/support/models/single_pinned_pile.dat")};
  TempDir dir("lib_threads");
  std::vector<fs::path> alone, together;
  for (std::size_t i = 0; i < models.size(); ++i) {
    alone.push_back(dir / ("alone" + std::to_string(i)));
    together.push_back(dir / ("together" + std::to_string(i)));
    PrepareRun(alone.back(), models[i]);
    PrepareRun(together.back(), models[i]);
  }
  std::vector<int> alone_status;
  for (const fs::path& d : alone) alone_status.push_back(zanto_run_in_directory(d.c_str()));
  EXPECT_EQ(alone_status, (std::vector<int>{0, 0, 0, 0}));

  std::vector<int> together_status(models.size(), -1);
  {
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < models.size(); ++i) {
      threads.emplace_back(
          [&, i] { together_status[i] = zanto_run_in_directory(together[i].c_str()); });
    }
    for (std::thread& t : threads) t.join();
  }
  EXPECT_EQ(together_status, alone_status);

  for (std::size_t i = 0; i < models.size(); ++i) {
    for (const char* f : kFiles) {
      SCOPED_TRACE(models[i].filename().string() + ": " + f);
      // Work files a model does not need are never opened.
      ASSERT_EQ(fs::exists(alone[i] / f), fs::exists(together[i] / f));
      EXPECT_TRUE(Comparable(alone[i], f) == Comparable(together[i], f));
    }
  }
  // The runs did analyse something: each report has its results.
  for (const fs::path& d : alone)
    EXPECT_NE(Comparable(d, "report.out").find("COMPUTATION RESULTS"), std::string::npos) << d;
}

}  // namespace
