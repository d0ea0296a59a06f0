#include "engine/model/field_reader.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <system_error>

#include "engine/report/report_writer.h"

namespace zanto {

namespace {

constexpr std::size_t kQuotedLength = 40;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Skips digits from p; returns how many.
std::size_t Digits(std::string_view s, std::size_t& p) {
  const std::size_t start = p;
  while (p < s.size() && IsDigit(s[p])) ++p;
  return p - start;
}

std::string_view WithoutPlus(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  return s;
}

}  // namespace

ParseResult ParseInteger(std::string_view text, int& v) {
  std::size_t p = 0;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
  if (Digits(text, p) == 0 || p != text.size()) return ParseResult::kBad;
  // from_chars takes a minus sign but not a plus sign.
  const std::string_view s = WithoutPlus(text);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc::result_out_of_range) return ParseResult::kOutOfRange;
  if (ec != std::errc() || end != s.data() + s.size()) return ParseResult::kBad;
  v = value;
  return ParseResult::kOk;
}

ParseResult ParseReal(std::string_view text, double& v) {
  std::size_t p = 0;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
  std::size_t mantissa = Digits(text, p);
  if (p < text.size() && text[p] == '.') {
    ++p;
    mantissa += Digits(text, p);
  }
  if (mantissa == 0) return ParseResult::kBad;
  std::string normal(text.substr(0, p));
  if (p < text.size()) {
    const char e = text[p];
    if (e != 'e' && e != 'E' && e != 'd' && e != 'D') return ParseResult::kBad;
    ++p;
    const std::size_t exponent = p;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    if (Digits(text, p) == 0 || p != text.size()) return ParseResult::kBad;
    normal += 'e';
    normal += text.substr(exponent);
  }
  const std::string_view s = WithoutPlus(normal);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc::result_out_of_range) return ParseResult::kOutOfRange;
  if (ec != std::errc() || end != s.data() + s.size()) return ParseResult::kBad;
  if (!std::isfinite(value)) return ParseResult::kOutOfRange;
  v = value;
  return ParseResult::kOk;
}

std::string QuoteForMessage(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < kQuotedLength; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    out.push_back(c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?');
  }
  if (text.size() > kQuotedLength) out += "...";
  return "\"" + out + "\"";
}

std::string RealForMessage(double v) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  if (ec != std::errc()) return "?";
  return std::string(buffer, end);
}

FieldReader::FieldReader(Channel& input, Channel& log, Channel& report)
    : records_(input), log_(log), report_(report) {}

void FieldReader::Section(std::string_view name) {
  section_ = name;
  place_.clear();
}

void FieldReader::Place(std::string place) {
  place_ = std::move(place);
}

RunStatus FieldReader::Fail(std::string_view where, std::string_view section,
                            std::string_view place, std::string_view what) {
  if (status_ != RunStatus::Ok) return status_;
  std::string message = "input error, ";
  message += where;
  message += " (";
  message += section;
  if (!place.empty()) {
    message += ", ";
    message += place;
  }
  message += "): ";
  message += what;
  for (Channel* c : {&log_, &report_}) {
    if (c->IsOpen()) WriteFreeText(*c, message);
  }
  log_.Commit();
  std::cerr << message << '\n';
  status_ = RunStatus::InputDataError;
  return status_;
}

RunStatus FieldReader::Reject(int line, std::string_view what) {
  return Reject(line, section_, place_, what);
}

RunStatus FieldReader::Reject(int line, std::string_view section, std::string_view place,
                              std::string_view what) {
  return Fail("line " + std::to_string(line), section, place, what);
}

void FieldReader::Refuse(int line, std::string_view what) {
  static_cast<void>(Reject(line, what));
}

RunStatus FieldReader::EndOfInput(std::string_view expected) {
  const std::string after = std::to_string(records_.LinesRead());
  switch (records_.Fault()) {
    case InputFault::kNone:
      break;
    case InputFault::kLineTooLong:
      return Fail("line " + after, section_, place_,
                  "the line is longer than " + std::to_string(kInputLineLimit) + " characters");
    case InputFault::kFileTooLong:
      return Fail("after line " + after, section_, place_,
                  "the file is longer than " + std::to_string(kInputFileLimit) + " characters");
    case InputFault::kReadError:
      return Fail("after line " + after, section_, place_,
                  "the file cannot be read (" +
                      std::error_code(records_.ReadError(), std::generic_category()).message() +
                      ")");
  }
  return Fail("end of file after line " + after, section_, place_, expected);
}

void FieldReader::Tell(FieldKind kind, std::string_view field, std::string_view text, int line,
                       int column) {
  if (observer_ == nullptr) return;
  observer_->Field(FieldRead{kind, section_, place_, field, text, line, column});
}

RunStatus FieldReader::Header() {
  std::string text;
  if (!Ok()) return status_;
  if (!records_.ReadTextRecord(text)) return EndOfInput("expected the section header line");
  last_line_ = records_.LinesRead();
  if (log_.IsOpen()) log_.WriteLine("     READING " + text);
  Tell(FieldKind::kHeader, "section header", text, last_line_, 1);
  return status_;
}

bool FieldReader::TrailingHeader(std::string_view name) {
  if (!Ok()) return false;
  std::string text;
  while (records_.ReadTextRecord(text)) {
    const std::size_t start = text.find_first_not_of(" *\t");
    if (start == std::string::npos) continue;
    if (text.size() - start < name.size()) return false;
    for (std::size_t k = 0; k < name.size(); ++k) {
      const auto up = [](char ch) { return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch; };
      if (up(text[start + k]) != up(name[k])) return false;
    }
    last_line_ = records_.LinesRead();
    if (log_.IsOpen()) log_.WriteLine("     READING " + text);
    Tell(FieldKind::kHeader, "section header", text, last_line_, 1);
    return true;
  }
  return false;
}

RunStatus FieldReader::Text(std::string_view field, std::string& text80) {
  if (!Ok()) return status_;
  std::string text;
  if (!records_.ReadTextRecord(text)) {
    return EndOfInput("expected a text line for \"" + std::string(field) + "\"");
  }
  last_line_ = records_.LinesRead();
  text80 = std::move(text);
  Tell(FieldKind::kText, field, text80, last_line_, 1);
  return status_;
}

void FieldReader::Begin() {
  if (Ok()) records_.BeginFreeRecord();
}

RunStatus FieldReader::End() {
  records_.EndFreeRecord();
  return status_;
}

// The next value for a field of the given kind ("an integer", "a real",
// "a text"); false after a failure, which it reports.
bool FieldReader::NextValue(std::string_view kind, std::string_view field, FreeValue& v) {
  if (!Ok()) return false;
  v = records_.NextValue();
  const std::string expected =
      "expected " + std::string(kind) + " for \"" + std::string(field) + "\"";
  switch (v.kind) {
    case FreeValue::Kind::kValue:
      last_line_ = v.line;
      return true;
    case FreeValue::Kind::kNull:
      Refuse(v.line, expected + ", found an empty value");
      return false;
    case FreeValue::Kind::kMalformed:
      Refuse(v.line,
             expected + ", found " + QuoteForMessage(v.text) + " (" + std::string(v.problem) + ")");
      return false;
    case FreeValue::Kind::kEndOfFile:
      static_cast<void>(EndOfInput(expected));
      return false;
  }
  return false;
}

namespace {

// A quoted value as the message shows it: with its quotes.
std::string Shown(const FreeValue& v) {
  return QuoteForMessage(v.quoted ? "'" + v.text + "'" : v.text);
}

}  // namespace

void FieldReader::Int(std::string_view field, int& v) {
  FreeValue value;
  if (!NextValue("an integer", field, value)) return;
  const ParseResult r = value.quoted ? ParseResult::kBad : ParseInteger(value.text, v);
  if (r == ParseResult::kOk)
    return Tell(FieldKind::kInteger, field, value.text, value.line, value.column);
  Refuse(value.line, "expected an integer for \"" + std::string(field) + "\", found " +
                         Shown(value) + (r == ParseResult::kOutOfRange ? " (out of range)" : ""));
}

void FieldReader::Real(std::string_view field, double& v) {
  FreeValue value;
  if (!NextValue("a real", field, value)) return;
  double parsed = 0.0;
  const ParseResult r = value.quoted ? ParseResult::kBad : ParseReal(value.text, parsed);
  if (r != ParseResult::kOk) {
    Refuse(value.line, "expected a real for \"" + std::string(field) + "\", found " + Shown(value) +
                           (r == ParseResult::kOutOfRange ? " (out of range)" : ""));
    return;
  }
  const double magnitude = std::fabs(parsed);
  if (magnitude > kLargestReal) {
    Refuse(value.line, "\"" + std::string(field) + "\" is " + RealForMessage(parsed) +
                           ", beyond the largest magnitude " + RealForMessage(kLargestReal));
    return;
  }
  if (magnitude != 0.0 && magnitude < kSmallestReal) {
    Refuse(value.line, "\"" + std::string(field) + "\" is " + RealForMessage(parsed) +
                           ", below the smallest magnitude " + RealForMessage(kSmallestReal) +
                           " other than 0");
    return;
  }
  v = parsed;
  Tell(FieldKind::kReal, field, value.text, value.line, value.column);
}

void FieldReader::Word(std::string_view field, std::string& text80) {
  FreeValue value;
  if (!NextValue("a text", field, value)) return;
  text80 = value.text.substr(0, 80);
  text80.resize(80, ' ');
  Tell(FieldKind::kWord, field, value.text, value.line, value.column);
}

void FieldReader::IntInRange(std::string_view field, int lo, int hi, int& v) {
  int value = 0;
  Int(field, value);
  if (!Ok()) return;
  if (value < lo || value > hi) {
    Refuse(last_line_, "\"" + std::string(field) + "\" is " + std::to_string(value) + ", outside " +
                           std::to_string(lo) + " to " + std::to_string(hi));
    return;
  }
  v = value;
}

}  // namespace zanto
