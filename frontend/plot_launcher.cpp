#include "frontend/plot_launcher.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <vector>

extern char** environ;

namespace zanto::frontend {

namespace fs = std::filesystem;

namespace {
constexpr const char* kDebianPython = "/usr/bin/python3";
// The package imports pandas and matplotlib only where tables and figures
// are made, so a probe names them too: a Python that has the package but not
// them must not be chosen over one that has everything.
constexpr const char* kProbe = "import zanto.plots, pandas, matplotlib";
constexpr const char* kReportProbe = "import zanto.report, jinja2, pandas";
constexpr const char* kServeProbe = "import zanto.serve, aiohttp, pandas";
// How often the wait for the server looks for a signal to hand on.
constexpr long kForwardPollNs = 200'000'000;

// Starts `args` (the first is looked up on the PATH) with $ZANTO_BIN set and
// no signal blocked (the front end blocks SIGINT and SIGTERM for its own
// wait). Returns its process id, or -1 when it could not be started.
pid_t Start(const std::vector<std::string>& args, bool quiet) {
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
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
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
  return rc == 0 ? pid : -1;
}

// Runs `args` as Start does and returns the exit status, or -1 when it could
// not be started or ended by a signal.
int Spawn(const std::vector<std::string>& args, bool quiet) {
  const pid_t pid = Start(args, quiet);
  if (pid < 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `args` until it ends, handing it the interrupts and terminations this
// process receives (a Ctrl-C, a kill): the server stops its runs and ends by
// itself. Returns its exit status, 128 + the signal that ended it, or -1
// when it could not be started.
int SpawnForwardingStops(const std::vector<std::string>& args) {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  sigset_t saved;
  pthread_sigmask(SIG_BLOCK, &stops, &saved);
  const pid_t pid = Start(args, false);
  int status = 0;
  int result = -1;
  while (pid > 0) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (done < 0 && errno != EINTR) break;
    timespec wait{0, kForwardPollNs};
    const int sig = sigtimedwait(&stops, nullptr, &wait);
    if (sig > 0) kill(pid, sig);
  }
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  return result;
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
    const int status = SpawnForwardingStops(args);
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
