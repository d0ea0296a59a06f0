#include <csignal>
#include <filesystem>
#include <system_error>

#include "engine/run/izanto.h"
#include "engine/run/version.h"

// Only the entries of zanto.h are exported from the shared library (see
// izanto.map). Nothing escapes them: every failure is a status.
#define ZANTO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// A file size limit (ulimit -f) kills a process at its default disposition
// of SIGXFSZ before the engine could say which file it was writing; ignored,
// the write fails and the run ends with its write error, naming the file.
// A handler of the host stays; the default comes back after the run.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    if (previous == SIG_DFL) {
      restore_ = true;
    } else if (previous != SIG_ERR) {
      std::signal(SIGXFSZ, previous);
    }
  }
  ~FileSizeSignalIgnored() {
    if (restore_) std::signal(SIGXFSZ, SIG_DFL);
  }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  bool restore_ = false;
};
}  // namespace

ZANTO_EXPORT int IZANTO(int /*unused*/) {
  const FileSizeSignalIgnored ignored;
  try {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::current_path(ec);
    if (ec) return zanto::ToInt(zanto::RunStatus::RunControlFileError);
    return zanto::ToInt(zanto::RunInDirectory(dir));
  } catch (...) {
    return zanto::ToInt(zanto::RunStatus::InternalError);
  }
}

ZANTO_EXPORT int zanto_run_in_directory(const char* dir) {
  if (dir == nullptr || *dir == '\0') return zanto::ToInt(zanto::RunStatus::RunControlFileError);
  const FileSizeSignalIgnored ignored;
  try {
    return zanto::ToInt(zanto::RunInDirectory(std::filesystem::path(dir)));
  } catch (...) {
    return zanto::ToInt(zanto::RunStatus::InternalError);
  }
}

ZANTO_EXPORT int zanto_run_in_directory_with(const char* dir, int threads, int tangent) {
  if (dir == nullptr || *dir == '\0') return zanto::ToInt(zanto::RunStatus::RunControlFileError);
  if (tangent != ZANTO_TANGENT_DIFFERENCES && tangent != ZANTO_TANGENT_CONDENSED)
    return zanto::ToInt(zanto::RunStatus::RunControlFileError);
  try {
    zanto::RunOptions options;
    options.threads = threads;
    options.condensed_tangent = tangent == ZANTO_TANGENT_CONDENSED;
    return zanto::ToInt(zanto::RunInDirectory(std::filesystem::path(dir), options));
  } catch (...) {
    return zanto::ToInt(zanto::RunStatus::InternalError);
  }
}

ZANTO_EXPORT const char* zanto_version(void) {
  return zanto::Version();
}
