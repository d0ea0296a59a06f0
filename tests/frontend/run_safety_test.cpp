// The zanto command against what a careless or hostile caller can hand it:
// paths that "Names.dat" cannot hold, two runs into one folder, an input that
// is no file, a file size limit, a standard output that cannot be written.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/run_lock.h"
#include "frontend/run_summary.h"
#include "tests/support/cli_process.h"
#include "tests/support/run_dir.h"
#include "tests/support/temp_dir.h"

namespace zanto::test {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The command with its standard output sent to `out` and, when `file_limit`
// (`memory_limit`) is not 0, that many bytes as its file size limit (its
// address space); the exit status, or 128 +
// the signal that ended it. Its stderr goes to `err`.
int RunLimited(const std::vector<std::string>& args, const fs::path& out, const fs::path& err,
               rlim_t file_limit, rlim_t memory_limit = 0) {
  std::vector<std::string> text = {ZANTO_CLI};
  text.insert(text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : text) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0 || dup2(o, STDOUT_FILENO) < 0 || dup2(e, STDERR_FILENO) < 0) _exit(127);
    if (file_limit != 0) {
      const rlimit limit{file_limit, file_limit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    if (memory_limit != 0) {
      const rlimit limit{memory_limit, memory_limit};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A path with a line end would move every later line of "Names.dat" (the
// report then goes to whatever file the text after it names); a carriage
// return or a trailing blank is cut by the engine, which then reads another
// file. Each is refused before a run folder is made or anything written.
TEST(RunSafety, PathsNamesDatCannotHoldAreRefused) {
  TempDir dir("unsafe_paths");
  const std::string model = ReadText(SourcePath("examples/pile_group_2d.dat"));
  const struct {
    const char* name;
    std::string file;
    const char* shown;
  } rows[] = {
      {"line end", "m.dat\n../victim.txt", "m.dat\\n../victim.txt"},
      {"carriage return", "m.dat\r", "m.dat\\r"},
      {"trailing blank", "m.dat ", "m.dat \""},
      {"tab", "m\t.dat", "m\\t.dat"},
      {"escape", "m\x1b.dat", "m\\x1b.dat"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WriteText(dir / row.file, model);
    WriteText(dir / "victim.txt", "the user's file\n");
    const fs::path out = dir / "out";
    const CliResult r = RunCli({"run", (dir / row.file).string(), "--out", out.string()},
                               dir.Path());
    EXPECT_EQ(r.exit_code, 66) << r.err;
    EXPECT_TRUE(Contains(r.err, row.shown)) << r.err;
    EXPECT_TRUE(Contains(r.err, "run-control file cannot hold")) << r.err;
    EXPECT_EQ(r.err.find('\r'), std::string::npos) << "the path is shown escaped";
    EXPECT_FALSE(fs::exists(out)) << "nothing is made for a refused input";
    EXPECT_EQ(ReadText(dir / "victim.txt"), "the user's file\n");
    fs::remove(dir / row.file);
  }
  // The run folder: a plate model's copy would be named inside it.
  WriteText(dir / "m.dat", model);
  const fs::path bad_out = dir / "out\nx";
  const CliResult r = RunCli({"run", (dir / "m.dat").string(), "--out", bad_out.string()},
                             dir.Path());
  EXPECT_EQ(r.exit_code, 73) << r.err;
  EXPECT_TRUE(Contains(r.err, "out\\nx")) << r.err;
  EXPECT_FALSE(fs::exists(bad_out));
}

TEST(RunSafety, InputThatIsNoRegularFileIsNamedForWhatItIs) {
  TempDir dir("input_kinds");
  fs::create_directories(dir / "folder.dat");
  ASSERT_EQ(mkfifo((dir / "pipe.dat").c_str(), 0644), 0);
  const struct {
    const char* file;
    const char* says;
  } rows[] = {
      {"missing.dat", "input data file not found"},
      {"folder.dat", "is a folder, not an input data file"},
      {"pipe.dat", "is not a regular file"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    const CliResult r = RunCli({"run", (dir / row.file).string(), "--out",
                                (dir / "out").string()},
                               dir.Path());
    EXPECT_EQ(r.exit_code, 66);
    EXPECT_TRUE(Contains(r.err, row.says)) << r.err;
  }
}

// Run A and run B into one folder: B would swap its results under A's name.
// A folder held by another run is refused before anything in it is cleaned;
// with --wait the second run waits and then runs.
TEST(RunSafety, ARunFolderIsHeldByOneRunAtATime) {
  TempDir dir("run_lock");
  const fs::path out = dir / "run";
  WriteText(out / "report.out", "REPORT OF THE RUN THAT HOLDS THE FOLDER\n");
  const std::string model = SourcePath("examples/pile_group_2d.dat").string();
  {
    std::optional<frontend::RunLock> held(std::in_place);
    std::string error;
    ASSERT_TRUE(held->Acquire(out, false, error)) << error;
    EXPECT_TRUE(frontend::RunFolderBusy(out));
    const CliResult r = RunCli({"run", model, "--out", out.string()}, dir.Path());
    EXPECT_EQ(r.exit_code, 73);
    EXPECT_TRUE(Contains(r.err, "the run folder " + out.string() + " is in use by another run (process " +
                                    std::to_string(getpid()) + ")"))
        << r.err;
    EXPECT_TRUE(Contains(r.err, "--wait")) << r.err;
    EXPECT_EQ(ReadText(out / "report.out"), "REPORT OF THE RUN THAT HOLDS THE FOLDER\n");

    // A second holder in this process is refused too: the lock is per open
    // file, not per process.
    frontend::RunLock second;
    EXPECT_FALSE(second.Acquire(out, false, error));
    EXPECT_TRUE(Contains(error, out.string())) << error;

    // --wait: started now, it can only finish after the holder lets go.
    CliProcess waiting({"run", model, "--out", out.string(), "--wait", "-q"}, dir.Path());
    usleep(200 * 1000);
    EXPECT_EQ(ReadText(out / "report.out"), "REPORT OF THE RUN THAT HOLDS THE FOLDER\n");
    held.reset();
    const CliResult w = waiting.Wait();
    EXPECT_EQ(w.exit_code, 0) << w.err;
  }
  EXPECT_FALSE(frontend::RunFolderBusy(out));
  EXPECT_NE(ReadText(out / "report.out"), "REPORT OF THE RUN THAT HOLDS THE FOLDER\n");
}

// ulimit -f: the write past the limit fails and the run names the file, in
// place of the shell's "File size limit exceeded".
TEST(RunSafety, AFileSizeLimitIsAWriteErrorNamingTheFile) {
  TempDir dir("file_limit");
  const int status = RunLimited({"run", SourcePath("examples/pile_group_3d.dat").string(),
                                 "--out", (dir / "run").string(), "-q"},
                                dir / "out.txt", dir / "err.txt", 64 * 1024);
  const std::string err = ReadText(dir / "err.txt");
  EXPECT_EQ(status, 44) << err;
  EXPECT_TRUE(Contains(err, (dir / "run").string())) << err;
}

// The model is read within the engine's bounds of an input data file: a
// gigabyte of NUL bytes (one endless line) and 140 MiB of blank lines are
// refused by zanto check and zanto run with the reader's message, in a
// process whose address space is far smaller than the file would take as
// lines. (The sanitizers reserve more than that limit for themselves.)
TEST(RunSafety, AnInputBeyondTheReadersBoundsIsRefusedInBoundedMemory) {
  TempDir dir("bounded_input");
  {
    const int fd = open((dir / "zeros.dat").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t{1} << 30), 0);  // sparse: no disk space
    close(fd);
    std::FILE* blank = std::fopen((dir / "blank.dat").c_str(), "wb");
    ASSERT_NE(blank, nullptr);
    const std::string mib(std::size_t{1} << 20, '\n');
    for (int i = 0; i < 140; ++i) std::fwrite(mib.data(), 1, mib.size(), blank);
    std::fclose(blank);
  }
#if defined(__SANITIZE_ADDRESS__)
  const rlim_t memory = 0;
#else
  const rlim_t memory = rlim_t{512} << 20;
#endif
  const struct {
    const char* file;
    const char* says;
  } rows[] = {
      {"zeros.dat", "the line is longer than 65536 characters"},
      {"blank.dat", "the file is longer than 134217728 characters"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    const std::string input = (dir / row.file).string();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"check", "-q", input},
          std::vector<std::string>{"run", input, "--out", (dir / "run").string(), "-q"}}) {
      SCOPED_TRACE(args[0]);
      const int status = RunLimited(args, dir / "out.txt", dir / "err.txt", 0, memory);
      const std::string err = ReadText(dir / "err.txt") + ReadText(dir / "out.txt");
      EXPECT_EQ(status, args[0] == "check" ? 2 : 42) << err;
      EXPECT_TRUE(Contains(err, row.says)) << err;
    }
  }
}

TEST(RunSafety, AStandardOutputThatCannotBeWrittenIsAnError) {
  TempDir dir("full_stdout");
  const struct {
    const char* name;
    std::vector<std::string> args;
  } rows[] = {
      {"run", {"run", SourcePath("examples/pile_group_2d.dat").string(), "--out",
               (dir / "run").string(), "-q"}},
      {"check", {"check", SourcePath("examples/pile_group_2d.dat").string()}},
      {"help", {"--help"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int status = RunLimited(row.args, "/dev/full", dir / "err.txt", 0);
    EXPECT_EQ(status, 74);
    EXPECT_TRUE(Contains(ReadText(dir / "err.txt"), "cannot write the standard output"));
  }
}

}  // namespace
}  // namespace zanto::test

namespace zanto::frontend {
namespace {

CaseOutcome Done(bool combination, int number, int status) {
  CaseOutcome c;
  c.combination = combination;
  c.number = number;
  c.status = status;
  return c;
}

// A run folder deleted mid-run: the engine ends with status 0 into files no
// one can read any more, and the case status file the front end reads names
// fewer analyses than the model has. That is no completed run.
TEST(ExitCodeFor, AnalysesMissingFromARunThatSaysItCompletedAreAnError) {
  const RunLayout layout = MakeLayout("/m.dat", "/run");
  ModelOutline outline;
  outline.read = true;
  outline.case_names = {"DEAD", "WIND"};
  outline.combination_names = {"ALL"};
  const struct {
    const char* name;
    int status;
    std::vector<CaseOutcome> cases;
    bool plate_model;
    int exit;
  } rows[] = {
      {"every analysis there", 0, {Done(false, 1, 1), Done(false, 2, 9), Done(true, 1, 1)}, false,
       0},
      {"the combination missing", 0, {Done(false, 1, 1), Done(false, 2, 1)}, false, 65},
      {"the file emptied", 0, {}, false, 65},
      {"stopped: the rest was never reached", 4, {Done(false, 1, 1)}, false, 4},
      {"plate model files written: nothing analysed", 0, {Done(false, 1, -1)}, true, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    outline.writes_plate_model = row.plate_model;
    const FinishedRun run{"m.dat", layout, outline, row.status, row.cases, {}, {}};
    EXPECT_EQ(ExitCodeFor(run), row.exit);
  }
}

}  // namespace
}  // namespace zanto::frontend
