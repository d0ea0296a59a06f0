#include "engine/model/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zanto {
namespace {

struct IntCase {
  const char* text;
  ParseResult result;
  int value;
};

TEST(ParseInteger, AcceptsOnlyWholeIntegerTokens) {
  const std::vector<IntCase> cases = {
      {"0", ParseResult::kOk, 0},
      {"42", ParseResult::kOk, 42},
      {"+7", ParseResult::kOk, 7},
      {"-12", ParseResult::kOk, -12},
      {"007", ParseResult::kOk, 7},
      {"2147483647", ParseResult::kOk, 2147483647},
      {"-2147483648", ParseResult::kOk, -2147483647 - 1},
      {"2147483648", ParseResult::kOutOfRange, 0},
      {"1.0", ParseResult::kBad, 0},
      {"1.", ParseResult::kBad, 0},
      {"1E2", ParseResult::kBad, 0},
      {"12a", ParseResult::kBad, 0},
      {"a12", ParseResult::kBad, 0},
      {"", ParseResult::kBad, 0},
      {"+", ParseResult::kBad, 0},
      {"-", ParseResult::kBad, 0},
      {"+-1", ParseResult::kBad, 0},
      {"1 ", ParseResult::kBad, 0},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.text);
    int v = 0;
    EXPECT_EQ(ParseInteger(c.text, v), c.result);
    EXPECT_EQ(v, c.value);
  }
}

struct RealCase {
  const char* text;
  ParseResult result;
  double value;
};

TEST(ParseReal, AcceptsFortranRealFormsIncludingDExponents) {
  const std::vector<RealCase> cases = {
      {"1", ParseResult::kOk, 1.0},
      {"-2.5", ParseResult::kOk, -2.5},
      {"+.5", ParseResult::kOk, 0.5},
      {"3.", ParseResult::kOk, 3.0},
      {"1.5E-3", ParseResult::kOk, 1.5e-3},
      {"1.5e+3", ParseResult::kOk, 1.5e3},
      {"1.5D+03", ParseResult::kOk, 1500.0},
      {"2d-2", ParseResult::kOk, 0.02},
      {"-4.0E2", ParseResult::kOk, -400.0},
      {"1E300", ParseResult::kOk, 1e300},
      {"1E400", ParseResult::kOutOfRange, 0.0},
      {"1D", ParseResult::kBad, 0.0},
      {"1E+", ParseResult::kBad, 0.0},
      {"1.5+3", ParseResult::kBad, 0.0},  // an exponent needs its letter
      {".", ParseResult::kBad, 0.0},
      {"E5", ParseResult::kBad, 0.0},
      {"x1.5", ParseResult::kBad, 0.0},
      {"1.5x", ParseResult::kBad, 0.0},
      {"1..5", ParseResult::kBad, 0.0},
      {"inf", ParseResult::kBad, 0.0},
      {"nan", ParseResult::kBad, 0.0},
      {"0x10", ParseResult::kBad, 0.0},
      {"", ParseResult::kBad, 0.0},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.text);
    double v = 0.0;
    EXPECT_EQ(ParseReal(c.text, v), c.result);
    EXPECT_DOUBLE_EQ(v, c.value);
  }
}

// Reads one record of an integer, a real and a word from `text` and returns
// what the runtime log received.
struct FieldCase {
  const char* name;
  std::string text;
  std::string log;  // the free-format message line, empty when all is read
};

TEST(FieldReader, NamesLineSectionRecordAndFieldOfTheFirstFault) {
  const std::string head = " input error, ";
  const std::vector<FieldCase> cases = {
      {"all good", "5 2.5 NAME\n", ""},
      {"a real in an integer field", "5.0 2.5 NAME\n",
       head + "line 1 (TEST, record 7): expected an integer for \"count\", found \"5.0\"\n"},
      {"garbage in a real field on a continuation line", "5\nx1.5 NAME\n",
       head + "line 2 (TEST, record 7): expected a real for \"factor\", found \"x1.5\"\n"},
      {"a quoted text in a number field", "'5' 2.5 NAME\n",
       head + "line 1 (TEST, record 7): expected an integer for \"count\", found \"'5'\"\n"},
      {"an integer out of range", "99999999999 2.5 NAME\n",
       head + "line 1 (TEST, record 7): expected an integer for \"count\", found "
              "\"99999999999\" (out of range)\n"},
      {"a null value", "5,,NAME\n",
       head + "line 1 (TEST, record 7): expected a real for \"factor\", found an empty value\n"},
      {"the end of the file", "5 2.5\n\n",
       head + "end of file after line 2 (TEST, record 7): expected a text for \"name\"\n"},
      {"an unclosed quote", "5 2.5 'NAME\n",
       head + "line 1 (TEST, record 7): expected a text for \"name\", found \"'NAME\" (the "
              "quoted text is not closed on its line)\n"},
      {"a long token is cut and unprintable bytes shown as ?",
       "5 " + std::string(45, '9') + "\x01 NAME\n",
       head + "line 1 (TEST, record 7): expected a real for \"factor\", found \"" +
           std::string(40, '9') + "...\"\n"},
      {"a control character", std::string("5 2\x02") + "5 NAME\n",
       head + "line 1 (TEST, record 7): expected a real for \"factor\", found \"2?5\"\n"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    Channel input, log, report;
    input.OpenInMemory(c.text);
    log.OpenInMemory();
    report.OpenInMemory();
    testing::internal::CaptureStderr();
    FieldReader in(input, log, report);
    in.Section("TEST");
    in.Place("record 7");
    int count = -1;
    double factor = -1.0;
    std::string name = "unchanged";
    in.Begin();
    in.Int("count", count);
    in.Real("factor", factor);
    in.Word("name", name);
    const RunStatus s = in.End();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, c.log.empty() ? "" : c.log.substr(1));
    EXPECT_EQ(log.Contents(), c.log);
    EXPECT_EQ(report.Contents(), c.log);
    if (c.log.empty()) {
      EXPECT_EQ(s, RunStatus::Ok);
      EXPECT_EQ(count, 5);
      EXPECT_EQ(factor, 2.5);
      EXPECT_EQ(name, "NAME" + std::string(76, ' '));
    } else {
      EXPECT_EQ(s, RunStatus::InputDataError);
      EXPECT_EQ(name, "unchanged");  // nothing is stored after the fault
    }
  }
}

TEST(FieldReader, OnlyTheFirstFaultIsReported) {
  Channel input, log, report;
  input.OpenInMemory("x y z\n");
  log.OpenInMemory();
  report.OpenInMemory();
  testing::internal::CaptureStderr();
  FieldReader in(input, log, report);
  in.Section("S");
  int a = 0, b = 0;
  in.Begin();
  in.Int("a", a);
  in.Int("b", b);
  EXPECT_EQ(in.End(), RunStatus::InputDataError);
  EXPECT_EQ(in.Reject(3, "later fault"), RunStatus::InputDataError);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "input error, line 1 (S): expected an integer for \"a\", found \"x\"\n");
  EXPECT_EQ(log.Contents(),
            " input error, line 1 (S): expected an integer for \"a\", found \"x\"\n");
}

TEST(FieldReader, RangeChecksLeaveTheValueUnchanged) {
  Channel input, log, report;
  input.OpenInMemory("7 2\n");
  log.OpenInMemory();
  report.OpenInMemory();
  testing::internal::CaptureStderr();
  FieldReader in(input, log, report);
  in.Section("S");
  int a = 0, b = 0;
  in.Begin();
  in.Count("number of things", 6, a);
  in.IntInRange("code", 1, 3, b);
  EXPECT_EQ(in.End(), RunStatus::InputDataError);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(log.Contents(),
            " input error, line 1 (S): \"number of things\" is 7, outside 0 to 6\n");
}

}  // namespace
}  // namespace zanto
