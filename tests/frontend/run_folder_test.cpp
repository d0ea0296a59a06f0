/*
 * Checks the run folder the front end prepares and the "Names.dat" run-control file it writes, by
 * reading that file back with the engine's own ReadRunFiles. Each test builds a RunLayout with
 * MakeLayout from an input path and a run folder, then calls PrepareRunFolder and, where the file
 * itself is checked, WriteNamesFile on the prepared folder. Both return false on failure and leave
 * the reason in the error string, which the assertions print. PrepareRunFolder is expected to
 * delete only what the run itself writes, and to refuse with a named reason when the input or a
 * folder stands where the run writes.
 */
#include "frontend/run_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/channels.h"
#include "engine/run/run_files.h"
#include "frontend/names_file.h"
#include "tests/support/run_dir.h"
#include "tests/support/temp_dir.h"

namespace zanto::frontend {
namespace {

namespace fs = std::filesystem;

// The engine reads the front end's "Names.dat" from the work folder and
// finds every file where the layout puts it.
TEST(WriteNamesFile, TheEngineFindsEveryFileOfTheLayout) {
  test::TempDir dir("names");
  const RunLayout layout = MakeLayout(dir / "model.dat", dir / "run");
  std::string error;
  ASSERT_TRUE(PrepareRunFolder(layout, error)) << error;
  ASSERT_TRUE(WriteNamesFile(layout, error)) << error;
  Channels io;
  std::string message;
  ASSERT_EQ(ReadRunFiles(layout.work, io, message), RunStatus::Ok) << message;
  // The version field reads back padded with blanks to 12 characters: a version string of 5
  // characters comes back followed by 7 blanks.
  EXPECT_EQ(io.version,
            std::string(ZANTO_VERSION).append(12 - std::string(ZANTO_VERSION).size(), ' '));
  EXPECT_EQ(fs::path(io.path[ch::kInput]), layout.input);
  for (std::size_t i = 0; i < kRunFileCount; ++i) {
    SCOPED_TRACE(layout.files[i].string());
    // kNamesFileChannels is offset by one against layout.files: run file i is read from the
    // channel stored at index i + 1.
    const fs::path read = io.path[static_cast<std::size_t>(kNamesFileChannels[i + 1])];
    // Compared after lexical normalisation, so a path the engine reads with redundant segments
    // still matches the layout.
    EXPECT_EQ(read.lexically_normal(), layout.files[i]);
  }
  EXPECT_EQ(layout.report, dir / "run" / "report.out");
  EXPECT_EQ(layout.stop, dir / "run" / "work" / "stop.txt");
  EXPECT_EQ(layout.progress, dir / "run" / "work" / "progress.txt");
}

TEST(WriteNamesFile, AnInputPathTooLongForItsFieldIsWrittenRelative) {
  test::TempDir dir("names_long");
  // Two directory names of 110 characters each put the input path well over 220 characters; once
  // normalised, what the engine reads must still name the same file.
  const fs::path deep = dir / std::string(110, 'a') / std::string(110, 'b') / "model.dat";
  const RunLayout layout = MakeLayout(deep, dir / "run");
  std::string error;
  ASSERT_TRUE(PrepareRunFolder(layout, error)) << error;
  ASSERT_TRUE(WriteNamesFile(layout, error)) << error;
  Channels io;
  ASSERT_EQ(ReadRunFiles(layout.work, io, error), RunStatus::Ok) << error;
  EXPECT_EQ(fs::path(io.path[ch::kInput]).lexically_normal(), deep);
}

TEST(PrepareRunFolder, RemovesOnlyTheFilesTheRunWrites) {
  test::TempDir dir("prepare");
  const RunLayout layout = MakeLayout(dir / "model.dat", dir / "run");
  for (const fs::path& f : layout.files) test::WriteText(f, "old\n");
  test::WriteText(layout.work / "Names.dat", "old\n");
  test::WriteText(layout.dir / "notes.txt", "keep\n");
  test::WriteText(layout.dir / "report.html", "old\n");
  test::WriteText(layout.dir / "report.pdf", "keep\n");  // only written on request, by name
  test::WriteText(layout.work / "my_script.sh", "keep\n");
  const fs::path plots = layout.dir / "plots";
  for (const char* figure : {"profiles_case_1_y.png", "layout_combination_2.svg", "py_curves.png"})
    test::WriteText(plots / figure, "old\n");
  for (const char* own : {"sketch.png", "profiles_notes.txt"})
    test::WriteText(plots / own, "keep\n");
  std::string error;
  ASSERT_TRUE(PrepareRunFolder(layout, error)) << error;
  for (const fs::path& f : layout.files) EXPECT_FALSE(fs::exists(f)) << f;
  EXPECT_FALSE(fs::exists(layout.work / "Names.dat"));
  EXPECT_EQ(test::ReadText(layout.dir / "notes.txt"), "keep\n");
  EXPECT_FALSE(fs::exists(layout.dir / "report.html"));
  EXPECT_EQ(test::ReadText(layout.dir / "report.pdf"), "keep\n");
  EXPECT_EQ(test::ReadText(layout.work / "my_script.sh"), "keep\n");
  std::vector<std::string> left;
  for (const fs::directory_entry& e : fs::directory_iterator(plots))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  // Sorted because directory_iterator gives the entries in no defined order.
  EXPECT_EQ(left, (std::vector<std::string>{"profiles_notes.txt", "sketch.png"}));
}

TEST(PrepareRunFolder, RefusesToRemoveTheInputOrAFolder) {
  test::TempDir dir("prepare_refuse");
  {
    // An input that is named like the report, inside the run folder.
    const RunLayout layout = MakeLayout(dir / "run" / "report.out", dir / "run");
    test::WriteText(layout.input, "MODEL\n");
    std::string error;
    // Refused before anything is removed, so the input keeps its content.
    EXPECT_FALSE(PrepareRunFolder(layout, error));
    EXPECT_NE(error.find("the input data file has the name of a file the run writes"),
              std::string::npos);
    EXPECT_EQ(test::ReadText(layout.input), "MODEL\n");
  }
  {
    const RunLayout layout = MakeLayout(dir / "model.dat", dir / "run2");
    fs::create_directories(layout.summary);
    std::string error;
    EXPECT_FALSE(PrepareRunFolder(layout, error));
    EXPECT_NE(error.find("a folder stands where the run writes a file"), std::string::npos);
  }
}

}  // namespace
}  // namespace zanto::frontend
