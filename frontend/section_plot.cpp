#include "frontend/section_plot.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace zanto::frontend {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDebianPython = "/usr/bin/python3";
constexpr const char* kProbe = "import zanto.sections.plots";

// Runs `args` (the first looked up on the PATH), with stdout and stderr
// discarded when `quiet`. The exit status, or -1 when it did not start or
// ended by a signal.
int Spawn(const std::vector<std::string>& args, bool quiet) {
  std::vector<std::string> text = args;
  std::vector<char*> argv;
  for (std::string& s : text) argv.push_back(s.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool PlotSection(const fs::path& json, const fs::path& dir, std::string& error) {
  std::vector<std::string> candidates = {"python3", kDebianPython};
  const char* chosen = std::getenv("ZANTO_PYTHON");
  if (chosen != nullptr && *chosen != '\0') candidates = {chosen};
  for (const std::string& python : candidates) {
    if (Spawn({python, "-c", kProbe}, true) != 0) continue;
    if (Spawn({python, "-m", "zanto.sections", "plot", json.string(), "--out", dir.string()},
              false) == 0)
      return true;
    error = "the figures of " + json.string() + " could not be drawn (" + python +
            " -m zanto.sections plot)";
    return false;
  }
  error =
      "no Python with the package zanto, pandas and matplotlib was found (tried "
      "$ZANTO_PYTHON, python3, /usr/bin/python3); install them: pip install ./python, or "
      "apt-get install python3-pandas python3-matplotlib";
  return false;
}

}  // namespace zanto::frontend
