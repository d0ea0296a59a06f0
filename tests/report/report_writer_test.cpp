#include "engine/report/report_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/report/banner.h"

namespace zanto {
namespace {

struct RealRow {
  int w, d;
  double v;
  const char* field;
};

TEST(WriteReal, ChoosesFixedOrScientificByMagnitude) {
  const std::vector<RealRow> rows = {
      {12, 4, 0.0, "      0.0000"},
      {12, 4, 1.0e-60, "      0.0000"},  // below 1.0e-50 prints as zero
      {12, 4, 123.456, "      123.46"},  // e = 2, k = 2
      {12, 4, 0.5, "      0.5000"},      // truncated log10 is 0: k = 4
      {12, 4, 0.05, "  5.0000E-02"},     // not above lo = 0.1
      {12, 4, 0.1, "  1.0000E-01"},      // 0.1 (double) is not above 0.1f
      {12, 4, 9999.0, "      9999.0"},
      {12, 4, 10000.0, "  1.0000E+04"},  // at hi
      {12, 4, -123.456, "     -123.46"},
      {12, 3, 1.0, "   1.000E+00"},      // d = 3: 1.0 is not above lo = 1
      {12, 3, 2.5, "       2.500"},
      {13, 5, 12345.678, "      12345.7"},  // below hi = 1.0e5: k = 1
      {13, 5, 123456.7, "  1.23457E+05"},
      {10, 2, 5.0, "  5.00E+00"},        // d = 2: lo = 10
      {10, 2, 50.0, "      50.0"},
  };
  for (const RealRow& r : rows) {
    SCOPED_TRACE(r.field);
    EXPECT_EQ(RealField(r.w, r.d, r.v), r.field);
  }
}

TEST(ReportWriter, BuildsOneLineFromFieldsAndEndsItWithABlank) {
  Channel c;
  c.OpenInMemory();
  WriteBlanks(c, 5);
  WriteInt(c, 5, 12);
  WriteBlanks(c, 1);
  WriteReal(c, 13, 5, 2.5);
  WriteText3(c, " INCH");
  WriteText2(c, "M");
  WriteCell10(c, "  DISPL.  EXTRA");
  WriteCell6(c, " PILE ");
  EndLine(c);
  EXPECT_EQ(c.Contents(), "        12       2.50000 INM    DISPL.     PILE   \n");
}

TEST(ReportWriter, WholeLineContinuesAPendingLine) {
  Channel c;
  c.OpenInMemory();
  WriteInt(c, 3, 7);
  c.WriteLine(" TAIL");
  WriteFreeText(c, "FREE");
  EXPECT_EQ(c.Contents(), "  7 TAIL\n FREE\n");
}

TEST(DateStamp, MonthOutsideTheYearOmitsTheDateLine) {
  Channel c;
  c.OpenInMemory();
  std::tm t{};
  t.tm_mon = 12;
  WriteDateStamp(c, t);
  EXPECT_EQ(c.Contents().find("Date:"), std::string::npos);
}

TEST(SplitPath, SeparatesDriveDirectoryNameAndExtension) {
  const PathParts p = SplitPath("C:\\work\\model.in");
  EXPECT_EQ(p.drive, "C:");
  EXPECT_EQ(p.directory, "\\work\\");
  EXPECT_EQ(p.name, "model");
  EXPECT_EQ(p.extension, ".in");
  const PathParts q = SplitPath("/tmp/run/report");
  EXPECT_EQ(q.directory, "/tmp/run/");
  EXPECT_EQ(q.name, "report");
  EXPECT_EQ(q.extension, "");
}

}  // namespace
}  // namespace zanto
