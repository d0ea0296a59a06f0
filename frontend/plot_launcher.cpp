#include "frontend/plot_launcher.h"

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
constexpr const char* kProbe = "import zanto.plots";
constexpr const char* kReportProbe = "import zanto.report, jinja2";
constexpr const char* kServeProbe = "import zanto.serve, aiohttp";

// Runs `args` (the first is looked up on the PATH) with $ZANTO_BIN set and
// no signal blocked (the front end blocks SIGINT and SIGTERM for its own
// wait). Returns the exit status, or -1 when it could not be started or
// ended by a signal.
int Spawn(const std::vector<std::string>& args, bool quiet) {
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string_view(*e).rfind("ZANTO_BIN=", 0) != 0) env_text.emplace_back(*e);
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) env_text.push_back("ZANTO_BIN=" + self.string());
  std::vector<char*> env, argv;
  for (std::string& s : env_text) env.push_back(s.data());
  env.push_back(nullptr);
  std::vector<std::string> arg_text = args;
  for (std::string& s : arg_text) argv.push_back(s.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  // The caller may ignore interrupts while it waits (zanto serve): the child
  // must still end on its own Ctrl-C.
  sigset_t interrupts;
  sigemptyset(&interrupts);
  sigaddset(&interrupts, SIGINT);
  sigaddset(&interrupts, SIGTERM);
  posix_spawnattr_setsigdefault(&attr, &interrupts);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Candidates() {
  const char* chosen = std::getenv("ZANTO_PYTHON");
  if (chosen != nullptr && *chosen != '\0') return {chosen};
  return {"python3", kDebianPython};
}
}  // namespace

bool ReportRunFolder(const fs::path& dir, const ReportFiles& files, bool quiet,
                     std::string& error) {
  for (const std::string& python : Candidates()) {
    if (Spawn({python, "-c", kReportProbe}, true) != 0) continue;
    std::vector<std::string> args = {python, "-m", "zanto", "report", dir.string()};
    for (const auto& [option, path] :
         {std::pair{"--json", files.json}, std::pair{"--html", files.html},
          std::pair{"--pdf", files.pdf}}) {
      if (path.empty()) continue;
      args.push_back(option);
      args.push_back(path.string());
    }
    if (quiet) args.push_back("--quiet");
    if (Spawn(args, false) == 0) return true;
    error =
        "the report of " + dir.string() + " could not be written (" + python + " -m zanto report)";
    return false;
  }
  error =
      "no Python with the package zanto, pandas, matplotlib and Jinja2 was found (tried "
      "$ZANTO_PYTHON, python3, /usr/bin/python3); install them: pip install ./python, or "
      "apt-get install python3-pandas python3-matplotlib python3-jinja2";
  return false;
}

int ServeWorkspace(const std::vector<std::string>& options, std::string& error) {
  for (const std::string& python : Candidates()) {
    if (Spawn({python, "-c", kServeProbe}, true) != 0) continue;
    std::vector<std::string> args = {python, "-m", "zanto", "serve"};
    args.insert(args.end(), options.begin(), options.end());
    // The server ends on Ctrl-C and says so; this process only waits for it.
    struct sigaction ignore {
    }, saved_int{}, saved_term{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &saved_int);
    sigaction(SIGTERM, &ignore, &saved_term);
    const int status = Spawn(args, false);
    sigaction(SIGINT, &saved_int, nullptr);
    sigaction(SIGTERM, &saved_term, nullptr);
    if (status < 0) error = "the server could not be started (" + python + " -m zanto serve)";
    return status;
  }
  error =
      "no Python with the package zanto and aiohttp was found (tried $ZANTO_PYTHON, python3, "
      "/usr/bin/python3); install them: pip install ./python, or apt-get install python3-aiohttp "
      "python3-pandas python3-jinja2";
  return -1;
}

bool PlotRunFolder(const fs::path& dir, const fs::path& json, std::string& error) {
  for (const std::string& python : Candidates()) {
    if (Spawn({python, "-c", kProbe}, true) != 0) continue;
    std::vector<std::string> args = {python, "-m", "zanto", "plot", dir.string(), "--quiet"};
    if (!json.empty()) {
      args.push_back("--json");
      args.push_back(json.string());
    }
    if (Spawn(args, false) == 0) return true;
    error = "the plots of " + dir.string() + " could not be drawn (" + python + " -m zanto plot)";
    return false;
  }
  error =
      "no Python with the package zanto, pandas and matplotlib was found (tried $ZANTO_PYTHON, "
      "python3, /usr/bin/python3); install them: pip install ./python, or apt-get install "
      "python3-pandas python3-matplotlib";
  return false;
}

}  // namespace zanto::frontend
