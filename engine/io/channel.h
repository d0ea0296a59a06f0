#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

// One numbered file of a run. Text channels are written line by line; a line
// may be built piece by piece (the report helpers append to the pending line)
// and is ended explicitly. A channel can also live in memory, which lets the
// tests capture exactly what a writer produced.
namespace zanto {

class Channel {
 public:
  Channel() = default;
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  ~Channel() { Close(); }

  // Create-or-replace for writing (and reading back). False when the file
  // cannot be opened.
  [[nodiscard]] bool OpenForWriting(const std::string& path);
  // Existing file for reading; a missing file is created empty first when
  // create_missing is set (every open of the run creates a missing file).
  // A directory is not a file: it fails with EISDIR.
  [[nodiscard]] bool OpenForReading(const std::string& path, bool create_missing);
  // Unformatted sequential output: records framed by 4-byte length markers.
  [[nodiscard]] bool OpenBinary(const std::string& path);
  // A channel held in memory; Contents() returns everything written.
  void OpenInMemory(std::string initial = {});

  void Close();
  // Close() that reports whether everything written reached the file (false
  // after a failed write or a failed close).
  [[nodiscard]] bool CloseChecked();
  bool IsOpen() const { return file_ != nullptr || in_memory_; }
  bool IsBinary() const { return binary_; }
  const std::string& Path() const { return path_; }

  // Appends to the current line without ending it.
  void Append(std::string_view text);
  // Ends the current line (whatever was appended, possibly nothing).
  void EndRecord();
  // Writes a whole line: the pending part, the text and the line end.
  void WriteLine(std::string_view text);
  // One unformatted record (binary channels only).
  void WriteRecord(const void* data, std::size_t bytes);
  bool HasPendingLine() const { return !pending_.empty(); }
  // The unfinished line, taken out of the channel: it is no longer pending.
  std::string TakePendingLine() { return std::exchange(pending_, std::string()); }

  // Reads the next line without its line end; false at the end of the file.
  [[nodiscard]] bool ReadLine(std::string& line);
  // The same, reading at most max_length + 1 characters of the line: a
  // longer line comes back cut to that length (the rest stays unread), so a
  // file without line ends cannot fill the memory.
  [[nodiscard]] bool ReadLine(std::string& line, std::size_t max_length);
  // Back to the first record, for reading back what was written.
  void Rewind();
  // Hands what was written to the operating system, so that another process
  // watching the file sees it while the run goes on.
  void Commit();

  // In-memory channels: the text written so far.
  const std::string& Contents() const { return memory_; }

  // The error number of the first write, flush or close of this channel
  // that failed during the run (0: none). It outlives Close() and a later
  // open, so that a work file closed and reopened per case keeps it.
  int WriteError() const { return write_error_; }
  // The error number of a failed read (0: none); ReadLine() then returns
  // false as at the end of the file.
  int ReadError() const { return read_error_; }
  // The reason of a failed open, when an Open...() returned false.
  int OpenError() const { return open_error_; }

 private:
  void Put(std::string_view text);
  void NoteWriteError(int error);

  std::FILE* file_ = nullptr;
  bool in_memory_ = false;
  bool binary_ = false;
  std::string path_;
  std::string pending_;
  std::string memory_;
  std::size_t read_pos_ = 0;
  int write_error_ = 0;
  int read_error_ = 0;
  int open_error_ = 0;
};

}  // namespace zanto
