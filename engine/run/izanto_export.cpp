#include <filesystem>
#include <system_error>

#include "engine/run/izanto.h"

// Only this symbol is exported from the shared library (see izanto.map).
extern "C" __attribute__((visibility("default"))) int IZANTO(int /*unused*/) {
  try {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::current_path(ec);
    if (ec) return zanto::ToInt(zanto::RunStatus::RunControlFileError);
    return zanto::ToInt(zanto::RunInDirectory(dir));
  } catch (...) {
    return zanto::ToInt(zanto::RunStatus::InternalError);
  }
}
