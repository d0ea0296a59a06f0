/*
 * Takes and reports the exclusive flock on a run folder's lock file. Acquire first tries a
 * descriptor that a parent passed through the environment, and opens the file itself only when
 * there is none. It then locks, retrying on EINTR, and records its process id so that Holder can
 * name it in a refusal. The destructor closes only descriptors it opened. RunFolderBusy probes the
 * lock on a separate descriptor.
 */
#include "frontend/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace zanto::frontend {

namespace fs = std::filesystem;

namespace {
// The descriptor a parent that holds the lock of `lock_file` handed over,
// or -1.
int InheritedDescriptor(const fs::path& lock_file) {
  const char* text = std::getenv(kRunLockFdVariable);
  if (text == nullptr) return -1;
  const std::string_view v(text);
  int fd = -1;
  if (std::from_chars(v.data(), v.data() + v.size(), fd).ec != std::errc() || fd < 0) return -1;
  struct stat held {}, named {};
  if (fstat(fd, &held) != 0 || stat(lock_file.c_str(), &named) != 0) return -1;
  // The descriptor counts only if it is the named file (same device and inode), so an unrelated
  // open number is ignored.
  if (held.st_dev != named.st_dev || held.st_ino != named.st_ino) return -1;
  return fd;
}

std::string Holder(int fd) {
  char buffer[32] = {};
  // Reading one byte less than the buffer keeps its last byte zero.
  const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
  int pid = 0;
  if (n <= 0 || std::from_chars(buffer, buffer + n, pid).ec != std::errc() || pid <= 0) return "";
  return " (process " + std::to_string(pid) + ")";
}

void WriteHolder(int fd) {
  const std::string text = std::to_string(getpid()) + "\n";
  // Truncating first removes the digits of a longer earlier id.
  if (ftruncate(fd, 0) != 0) return;
  // Only the refusal's message reads it: a failed write costs nothing more.
  [[maybe_unused]] const ssize_t n = pwrite(fd, text.data(), text.size(), 0);
}
}  // namespace

RunLock::~RunLock() {
  // An inherited descriptor is the parent's lock: it stays held.
  if (fd_ >= 0 && !inherited_) close(fd_);
}

bool RunLock::Acquire(const fs::path& dir, bool wait, std::string& error) {
  const fs::path file = dir / kRunLockFile;
  int fd = InheritedDescriptor(file);
  inherited_ = fd >= 0;
  if (fd < 0) fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  int taken = 0;
  do {
    // LOCK_NB turns a held lock into an immediate EWOULDBLOCK; an interrupted wait is retried.
    taken = flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
  } while (taken != 0 && errno == EINTR);
  if (taken != 0) {
    const int reason = errno;
    if (reason == EWOULDBLOCK)
      error = "the run folder " + dir.string() + " is in use by another run" + Holder(fd) +
              "; wait for it to end or run with --wait";
    else
      error = "cannot lock " + file.string() + ": " + std::strerror(reason);
    if (!inherited_) close(fd);
    return false;
  }
  WriteHolder(fd);
  fd_ = fd;
  return true;
}

bool RunFolderBusy(const fs::path& dir) {
  const int fd = open((dir / kRunLockFile).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A non-blocking shared probe fails only while another descriptor holds the exclusive lock.
  // Closing drops any lock the probe took.
  const bool busy = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return busy;
}

}  // namespace zanto::frontend
