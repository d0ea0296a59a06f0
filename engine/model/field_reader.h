#pragma once

#include <string>
#include <string_view>

#include "engine/io/channel.h"
#include "engine/io/run_status.h"
#include "engine/model/record_reader.h"

// The typed layer of the input reader: each read names the field it expects
// and converts one whole value strictly, so that every diagnostic can name the
// line, the section, the record and the field.
//
// Reads of one free-format record are written one after the other between
// Begin() and End(); after the first failure every further read does nothing
// (and stores nothing), and End() returns the failure. The first failure
// writes one message, to the runtime log and the report as a free-format line
// and to stderr:
//   input error, line 57 (PILE GROUPS, group 3, record 2): expected a real for
//   "axial load factor", found "x1.5"
// and the reader's status becomes RunStatus::InputDataError.
namespace zanto {

enum class ParseResult { kOk, kBad, kOutOfRange };

// The magnitudes of the reals of an input data file. No length, force,
// modulus or tolerance of any units system comes near either bound, and
// products of a few values within them stay finite; beyond them a value
// has no physical meaning and overflows the analysis.
inline constexpr double kLargestReal = 1.0e30;
inline constexpr double kSmallestReal = 1.0e-300;  // besides 0

// An integer: optional sign and digits only, within 32 bits.
ParseResult ParseInteger(std::string_view text, int& v);
// A real: optional sign, digits with an optional decimal point (an integer
// form is a real too), an optional exponent E or D (either case) with an
// optional sign and digits: 1, -2.5, .5, 3., 1.5E-3, 1.5D+03. The result must
// be finite.
ParseResult ParseReal(std::string_view text, double& v);

// One value as the reader took it from the input data file, for a caller
// that wants to see the deck as the reader saw it (the front end's check of
// an input file). The views are valid only during the call.
enum class FieldKind { kHeader, kText, kInteger, kReal, kWord };

struct FieldRead {
  FieldKind kind = FieldKind::kReal;
  std::string_view section;  // "PILE GROUPS"
  std::string_view place;    // "group 3, record 2"; empty for a section's count record
  std::string_view field;    // "axial load factor"; "section header" for a header line
  std::string_view text;     // as written (a quoted text without its quotes; 80 for a text line)
  int line = 0;
  int column = 1;  // where the value starts on its line
};

// Told of every value the reader has read and converted, in file order;
// reading goes on exactly as without it.
class FieldObserver {
 public:
  virtual void Field(const FieldRead& read) = 0;

 protected:
  ~FieldObserver() = default;
};

class FieldReader {
 public:
  // `log` (channel 10) and `report` (channel 16) receive the header lines'
  // log and the error message; either may be closed.
  FieldReader(Channel& input, Channel& log, Channel& report);

  // Names the section and the record (e.g. "group 3, record 2") for the
  // messages; Section() clears the record.
  void Section(std::string_view name);
  void Place(std::string place);
  const std::string& SectionName() const { return section_; }
  const std::string& PlaceName() const { return place_; }

  // Tells `observer` (or nobody, for nullptr) of every value read from now on.
  void Observe(FieldObserver* observer) { observer_ = observer; }

  bool Ok() const { return status_ == RunStatus::Ok; }
  RunStatus Status() const { return status_; }

  // A section header line, copied to the runtime log as five blanks,
  // "READING " and its 80 characters.
  RunStatus Header();
  // A fixed 80-character text record.
  RunStatus Text(std::string_view field, std::string& text80);
  // After the last section a file may end, or go on with a section that
  // older files never have. True when the next line that is not blank is
  // the header `name` (its leading '*' and blanks aside, either case), read
  // as Header() reads one; false at the end of the file or at any other
  // line, which, as before such sections existed, is not read further.
  bool TrailingHeader(std::string_view name);

  void Begin();
  void Int(std::string_view field, int& v);
  // A real within the magnitudes kSmallestReal (or 0) to kLargestReal.
  void Real(std::string_view field, double& v);
  // One word or one quoted text, blank-padded or cut to 80 characters.
  void Word(std::string_view field, std::string& text80);
  // An integer from lo to hi (a count against its capacity, a code against
  // its range); outside it is a failure and v is left unchanged.
  void IntInRange(std::string_view field, int lo, int hi, int& v);
  void Count(std::string_view field, int capacity, int& n) { IntInRange(field, 0, capacity, n); }
  RunStatus End();

  // Line of the last value read (for checks made after the read).
  int LastLine() const { return last_line_; }

  // A value that was read but is invalid: the message names the current
  // section and record.
  RunStatus Reject(int line, std::string_view what);
  // Same for a check made later, naming the section and record it came from.
  RunStatus Reject(int line, std::string_view section, std::string_view place,
                   std::string_view what);

 private:
  // Reject() for the sticky reads, whose status End() returns.
  void Refuse(int line, std::string_view what);
  bool NextValue(std::string_view kind, std::string_view field, FreeValue& v);
  // The reads found no further record: the end of the file (a record was
  // `expected`), or a line or file beyond the bounds, or a read error.
  RunStatus EndOfInput(std::string_view expected);
  RunStatus Fail(std::string_view where, std::string_view section, std::string_view place,
                 std::string_view what);
  void Tell(FieldKind kind, std::string_view field, std::string_view text, int line, int column);

  RecordReader records_;
  Channel& log_;
  Channel& report_;
  std::string section_;
  std::string place_;
  int last_line_ = 0;
  RunStatus status_ = RunStatus::Ok;
  FieldObserver* observer_ = nullptr;
};

// The text of a value as a message quotes it: at most 40 characters, and
// characters that do not print shown as '?'.
std::string QuoteForMessage(std::string_view text);

// A real in its shortest exact form ("6", "6.5", "1e-05"), for messages.
std::string RealForMessage(double v);

}  // namespace zanto
