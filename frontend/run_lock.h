#pragma once

#include <filesystem>
#include <string>

// One run at a time in a run folder. Whoever writes into a run folder (zanto
// run, the Python package, a server) first holds an exclusive flock(2) on the
// file ".zanto.lock" in it, and holds it until the run's files are all
// written. The file is never removed (removing it would let two holders lock
// two different files); it holds the process id of its last holder, for the
// message that refuses a second run. A lock dies with its process.
//
// A caller that holds the lock and starts `zanto run` hands it over by
// leaving the locked descriptor open in the child and naming it in the
// environment variable ZANTO_RUN_LOCK_FD: the child then takes the lock
// through that descriptor (which already holds it) instead of opening the
// file anew.
namespace zanto::frontend {

inline constexpr const char* kRunLockFile = ".zanto.lock";
inline constexpr const char* kRunLockFdVariable = "ZANTO_RUN_LOCK_FD";

class RunLock {
 public:
  RunLock() = default;
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;
  ~RunLock();

  // Takes the lock of the run folder `dir` (which must exist). With `wait`
  // it waits for another holder to let go; without, a folder held elsewhere
  // is refused. False with a message naming the folder.
  [[nodiscard]] bool Acquire(const std::filesystem::path& dir, bool wait, std::string& error);

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  bool inherited_ = false;
};

// Whether some process holds the lock of `dir` now (false for a folder that
// has never been locked).
bool RunFolderBusy(const std::filesystem::path& dir);

}  // namespace zanto::frontend
