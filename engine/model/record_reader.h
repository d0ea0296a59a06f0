#pragma once

#include <string>
#include <string_view>

#include "engine/io/channel.h"

// The lowest layer of the input reader: records as they stand in the input
// data file, with no knowledge of what they mean.
//
// Two kinds of record:
// - a fixed text record is one line, its first 80 characters, padded with
//   blanks when shorter;
// - a free-format record is a list of values written as a Fortran
//   list-directed read takes them: values separated by blanks, tabs or a
//   comma (with blanks around it), continuing over as many lines as its
//   values need and ending at the line that holds its last value, the rest of
//   that line skipped (so text after the last value is a comment). A value is
//   one word, or a text in quotes ('...' or "...", a doubled quote standing
//   for one quote; it must close on its line). `r*v` stands for r copies of
//   v, `r*` for r empty (null) values, and two commas with nothing between
//   them, or a comma first in a record, give one null value. Blank lines
//   inside a record are passed over.
namespace zanto {

// Bounds of the input data file. A model at every capacity of the store
// takes well under half a million lines of at most a few hundred
// characters; a line or a file beyond these is not an input data file (a
// device such as /dev/zero, a binary file) and must not fill the memory.
inline constexpr std::size_t kInputLineLimit = 65536;       // characters per line
inline constexpr std::size_t kInputFileLimit = 128u << 20;  // characters in all

// Why the file ended early when it did not simply end.
enum class InputFault {
  kNone,
  kLineTooLong,  // the line LinesRead() is longer than kInputLineLimit
  kFileTooLong,  // the file goes on beyond the reader's limit (kInputFileLimit)
  kReadError,    // the file could not be read further
};

// One value of a free-format record.
struct FreeValue {
  enum class Kind {
    kValue,      // a value; `text` holds it (quotes removed for a quoted text)
    kNull,       // an empty value (",," or "r*")
    kEndOfFile,  // the file ended before the value
    kMalformed,  // unreadable as any value; `problem` says why
  };
  Kind kind = Kind::kEndOfFile;
  std::string text;
  bool quoted = false;
  int line = 0;              // line of the file that holds the value
  int column = 0;            // column of the line where the value starts (1 = first)
  std::string_view problem;  // for kMalformed
};

class RecordReader {
 public:
  // `file_limit`: the characters the reader takes in all (tests make it small).
  explicit RecordReader(Channel& in, std::size_t file_limit = kInputFileLimit)
      : in_(in), file_limit_(file_limit) {}

  // The next line as an 80-character text record; false at the end of the
  // file. Ends any free-format record in progress.
  [[nodiscard]] bool ReadTextRecord(std::string& text80);

  // Starts a free-format record; its first value is looked for on the next
  // line of the file.
  void BeginFreeRecord();
  // The next value of the current free-format record, reading further lines
  // as needed.
  FreeValue NextValue();
  // Ends the current free-format record: what remains of its last line and
  // of a repeat count is passed over.
  void EndFreeRecord();

  // Number of lines read so far (the line number of the last line read).
  int LinesRead() const { return line_number_; }
  // Set when the reads ended at a fault instead of the end of the file.
  InputFault Fault() const { return fault_; }
  // The error number of a read error.
  int ReadError() const { return in_.ReadError(); }

 private:
  bool NextLine();
  FreeValue ReadToken();
  FreeValue ReadQuoted(FreeValue v);

  Channel& in_;
  std::string line_;
  std::size_t pos_ = 0;
  bool have_line_ = false;  // line_ belongs to the current free record
  int line_number_ = 0;
  std::size_t file_limit_;
  std::size_t characters_ = 0;  // read so far, line ends included
  InputFault fault_ = InputFault::kNone;
  bool comma_pending_ = true;  // a comma seen since the last value (or record start)
  long long repeat_left_ = 0;  // further copies of repeat_value_ to hand out
  FreeValue repeat_value_;
};

}  // namespace zanto
