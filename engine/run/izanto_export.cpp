#include <filesystem>
#include <system_error>

#include "engine/run/izanto.h"
#include "engine/run/version.h"

// Only the entries of zanto.h are exported from the shared library (see
// izanto.map). Nothing escapes them: every failure is a status.
#define ZANTO_EXPORT extern "C" __attribute__((visibility("default")))

ZANTO_EXPORT int IZANTO(int /*unused*/) {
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
