#include "engine/report/edit_descriptors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/report/list_directed.h"

namespace zanto {
namespace {

struct RealCase {
  const char* descriptor;  // [1P]{F|E|G}w.d[Ee]
  double value;
  const char* field;
};
struct IntCase {
  const char* descriptor;  // Iw
  long long value;
  const char* field;
};
struct TextCase {
  const char* descriptor;  // Aw
  const char* text;
  const char* field;
};
struct ListRealCase {
  double value;
  const char* record;
};
struct ListSingleCase {
  float value;
  const char* record;
};
struct ListIntCase {
  long long value;
  const char* record;
};
struct ListRecordCase {
  std::vector<ListItem> items;
  const char* record;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The fields the reference compiler writes for these descriptors and values.
#include "tests/report/edit_descriptor_cases.inc"

// Calls the formatting function a descriptor names, e.g. "1PE12.4E3".
std::string FormatByDescriptor(const std::string& descriptor, double v) {
  const bool scaled = descriptor.starts_with("1P");
  const char letter = descriptor[scaled ? 2 : 0];
  int w = 0;
  int d = 0;
  int e = 0;
  const int n = std::sscanf(descriptor.c_str() + (scaled ? 3 : 1), "%d.%dE%d", &w, &d, &e);
  if (n < 2) return "bad descriptor " + descriptor;
  switch (letter) {
    case 'F':
      return FormatF(w, d, v);
    case 'E':
      return scaled ? Format1PE(w, d, v, e) : FormatE(w, d, v, e);
    case 'G':
      return scaled ? Format1PG(w, d, v, e) : FormatG(w, d, v, e);
    default:
      return "bad descriptor " + descriptor;
  }
}

int WidthOf(const char* descriptor) {
  return std::stoi(descriptor + 1);
}

// The value with enough digits to tell neighbouring doubles apart.
std::string Exact(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

TEST(EditDescriptors, StyleGuideExamples) {
  EXPECT_EQ(FormatI(5, 123456), "*****");
  EXPECT_EQ(FormatF(10, 4, 3.14159), "    3.1416");
  EXPECT_EQ(Format1PE(13, 5, 1234.5678), "  1.23457E+03");
  // Left to the compiler; fixed from a gfortran run: the optional zero is
  // dropped when the field is one too small, and -0.0 keeps its sign.
  EXPECT_EQ(FormatF(5, 4, 0.5), ".5000");
  EXPECT_EQ(FormatF(10, 4, -0.0), "   -0.0000");
  EXPECT_EQ(FormatF(10, 4, -0.00001), "   -0.0000");
  // A three-digit exponent takes the place of the letter E.
  EXPECT_EQ(FormatE(12, 4, 1.0e100), "  0.1000+101");
  // 99999.5 rounds to 100000 at five digits: past the fixed range of G12.5.
  EXPECT_EQ(FormatG(12, 5, 99999.5), " 0.10000E+06");
  EXPECT_EQ(FormatG(12, 5, 99999.4), "  99999.    ");
}

TEST(EditDescriptors, RealFieldsMatchTheReferenceCompiler) {
  for (const RealCase& c : kRealCases) {
    SCOPED_TRACE(std::string(c.descriptor) + " of " + Exact(c.value));
    EXPECT_EQ(FormatByDescriptor(c.descriptor, c.value), c.field);
  }
}

TEST(EditDescriptors, IntegerFieldsMatchTheReferenceCompiler) {
  for (const IntCase& c : kIntCases) {
    SCOPED_TRACE(std::string(c.descriptor) + " of " + std::to_string(c.value));
    EXPECT_EQ(FormatI(WidthOf(c.descriptor), c.value), c.field);
  }
}

TEST(EditDescriptors, TextFieldsAreCutOrRightAligned) {
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(std::string(c.descriptor) + " of '" + c.text + "'");
    EXPECT_EQ(FormatA(c.text, WidthOf(c.descriptor)), c.field);
  }
}

TEST(EditDescriptors, BlanksSkipColumns) {
  EXPECT_EQ("a" + Blanks(3) + "b", "a   b");
  EXPECT_EQ(Blanks(0), "");
  EXPECT_EQ(Blanks(-2), "");
}

// Our own choices where gfortran has no field to show: a width of zero or
// less gives an empty field, and digit counts it rejects at run time
// (Ew.0, Gw.0, a negative d) give asterisks.
TEST(EditDescriptors, DegenerateDescriptorsGiveEmptyOrStarredFields) {
  EXPECT_EQ(FormatI(0, 5), "");
  EXPECT_EQ(FormatF(0, 2, 1.0), "");
  EXPECT_EQ(FormatF(-3, 2, 1.0), "");
  EXPECT_EQ(FormatE(-1, 4, 1.0), "");
  EXPECT_EQ(FormatG(0, 5, 1.0), "");
  EXPECT_EQ(FormatA("abc", 0), "");
  EXPECT_EQ(FormatE(8, 0, 5.0), "********");
  EXPECT_EQ(FormatG(12, 0, 5.0), "************");
  EXPECT_EQ(FormatF(6, -1, 5.0), "******");
  EXPECT_EQ(Format1PE(6, -1, 5.0), "******");
}

TEST(ListDirected, RealItemsMatchTheReferenceCompiler) {
  for (const ListRealCase& c : kListRealCases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(ListReal(c.value), c.record);
  }
}

TEST(ListDirected, SinglePrecisionItemsMatchTheReferenceCompiler) {
  for (const ListSingleCase& c : kListSingleCases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(ListRealSingle(c.value), c.record);
  }
}

TEST(ListDirected, IntegerItemsMatchTheReferenceCompiler) {
  for (const ListIntCase& c : kListIntCases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(ListInt(c.value), c.record);
  }
}

TEST(ListDirected, RecordsMatchTheReferenceCompiler) {
  for (const ListRecordCase& c : kListRecordCases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(ListRecord(c.items), c.record);
  }
  EXPECT_EQ(ListRecord({}), "");
  EXPECT_EQ(ListText("REACTIONS CAP"), " REACTIONS CAP");
}

}  // namespace
}  // namespace zanto
