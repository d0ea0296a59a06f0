#include "engine/io/channel.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <limits>

namespace zanto {

namespace {
// fopen() opens a directory for reading on this platform; its reads then
// fail. A run reads files only.
bool IsDirectory(std::FILE* f) {
  struct stat st {};
  return fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

bool Channel::OpenForWriting(const std::string& path) {
  Close();
  errno = 0;
  file_ = std::fopen(path.c_str(), "w+");
  open_error_ = file_ == nullptr ? errno : 0;
  path_ = path;
  return file_ != nullptr;
}

bool Channel::OpenForReading(const std::string& path, bool create_missing) {
  Close();
  path_ = path;
  errno = 0;
  file_ = std::fopen(path.c_str(), "r");
  if (file_ == nullptr && create_missing) {
    if (std::FILE* f = std::fopen(path.c_str(), "a")) std::fclose(f);
    errno = 0;
    file_ = std::fopen(path.c_str(), "r");
  }
  open_error_ = file_ == nullptr ? errno : 0;
  if (file_ != nullptr && IsDirectory(file_)) {
    std::fclose(file_);
    file_ = nullptr;
    open_error_ = EISDIR;
  }
  return file_ != nullptr;
}

bool Channel::OpenBinary(const std::string& path) {
  Close();
  errno = 0;
  file_ = std::fopen(path.c_str(), "w+b");
  open_error_ = file_ == nullptr ? errno : 0;
  path_ = path;
  binary_ = file_ != nullptr;
  return file_ != nullptr;
}

void Channel::OpenInMemory(std::string initial) {
  Close();
  in_memory_ = true;
  memory_ = std::move(initial);
  read_pos_ = 0;
}

void Channel::NoteWriteError(int error) {
  if (write_error_ == 0) write_error_ = error != 0 ? error : EIO;
}

void Channel::Close() {
  if (!pending_.empty()) EndRecord();
  if (file_ != nullptr) {
    // fclose() writes what is still buffered: a full disk shows here.
    errno = 0;
    if (std::fclose(file_) != 0) NoteWriteError(errno);
  }
  file_ = nullptr;
  in_memory_ = false;
  binary_ = false;
  pending_.clear();
}

bool Channel::CloseChecked() {
  if (!pending_.empty()) EndRecord();
  bool ok = true;
  if (file_ != nullptr) {
    ok = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
  }
  Close();
  return ok;
}

void Channel::Put(std::string_view text) {
  if (in_memory_) {
    memory_.append(text);
  } else if (file_ != nullptr) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) NoteWriteError(errno);
  }
}

void Channel::Append(std::string_view text) {
  pending_.append(text);
}

void Channel::EndRecord() {
  pending_.push_back('\n');
  Put(pending_);
  pending_.clear();
}

void Channel::WriteLine(std::string_view text) {
  pending_.append(text);
  EndRecord();
}

void Channel::WriteRecord(const void* data, std::size_t bytes) {
  const auto marker = static_cast<std::uint32_t>(bytes);
  const std::string_view m(reinterpret_cast<const char*>(&marker), sizeof marker);
  Put(m);
  Put(std::string_view(static_cast<const char*>(data), bytes));
  Put(m);
}

bool Channel::ReadLine(std::string& line) {
  return ReadLine(line, std::numeric_limits<std::size_t>::max() - 1);
}

bool Channel::ReadLine(std::string& line, std::size_t max_length) {
  line.clear();
  if (in_memory_) {
    if (read_pos_ >= memory_.size()) return false;
    std::size_t end = memory_.find('\n', read_pos_);
    const std::size_t stop = end == std::string::npos ? memory_.size() : end;
    if (stop - read_pos_ > max_length) {
      line = memory_.substr(read_pos_, max_length + 1);
      read_pos_ += max_length + 1;
      return true;
    }
    line = memory_.substr(read_pos_, stop - read_pos_);
    read_pos_ = end == std::string::npos ? memory_.size() : end + 1;
  } else {
    if (file_ == nullptr) return false;
    int c = 0;
    bool any = false;
    // The channel's file is this thread's alone: no lock per character.
    while ((c = getc_unlocked(file_)) != EOF) {
      any = true;
      if (c == '\n') break;
      line.push_back(static_cast<char>(c));
      if (line.size() > max_length) return true;
    }
    if (c == EOF && std::ferror(file_) != 0 && read_error_ == 0)
      read_error_ = errno != 0 ? errno : EIO;
    if (!any) return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void Channel::Rewind() {
  if (!pending_.empty()) EndRecord();
  read_pos_ = 0;
  if (file_ != nullptr) {
    errno = 0;
    if (std::fflush(file_) != 0) NoteWriteError(errno);
    std::rewind(file_);
  }
}

void Channel::Commit() {
  if (file_ == nullptr) return;
  errno = 0;
  if (std::fflush(file_) != 0) NoteWriteError(errno);
}

}  // namespace zanto
