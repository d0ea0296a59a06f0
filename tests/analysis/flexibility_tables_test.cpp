// The tables of a cap flexibility estimation from hand-written work files:
// the heading of a degree of freedom and the records of a skipped one, the
// load-displacement and flexibility tables of its runs (a failed level
// among them), and the cap stiffness matrices, full and diagonal, in both
// models.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/analysis/stiffness_estimation.h"
#include "engine/cap/flexibility_records.h"
#include "tests/analysis/driver_fixture.h"

namespace zanto {
namespace {

using test::DriverFixture;
using test::Lines;
// Builds the expected right-aligned fields; for example, R("2.50000", 15) gives eight blanks
// followed by the seven characters.
const auto R = test::RightAligned;

// The records of the cap stiffness work file (channel 12) or the cap
// flexibility work file (channel 11), written by the records' own writer.
class WorkFile {
 public:
  // Each call appends one record to an in-memory channel, and Text returns everything written so
  // far. Tests copy that text into the run directory's file for channel 12.
  void Add(int index, std::vector<double> values) { WriteFlexibilityRecord(c_, index, values); }
  std::string Text() const { return c_.Contents(); }
  // The channel is opened at construction, so the first Add can write at once.
  WorkFile() { c_.OpenInMemory(); }

 private:
  Channel c_;
};

TEST(FlexibilityRecord, WritesFiveBlanksTheIndexAndGeneralFields) {
  Channel c;
  c.OpenInMemory();
  // In the expected line the index sits after blanks in a ten-wide field, and each value's
  // magnitude chooses its form: fixed for 100 and 0, exponent for -0.005.
  WriteFlexibilityRecord(c, -2, std::vector<double>{100.0, -0.005, 0.0});
  EXPECT_EQ(c.Contents(),
            "        -2       100.00000          -5.00000000E-03        0.0000000"
            "       \n");
  // Rewinding lets the same channel be read back, so the test checks that the reader recovers the
  // index and each value exactly.
  c.Rewind();
  int index = 0;
  std::array<double, 3> v{};
  ASSERT_TRUE(ReadFlexibilityRecord(c, index, v));
  EXPECT_EQ(index, -2);
  EXPECT_EQ(v[0], 100.0);
  EXPECT_EQ(v[1], -0.005);
  EXPECT_EQ(v[2], 0.0);
  EXPECT_FALSE(ReadFlexibilityRecord(c, index, v)) << "end of the file";
}

// Degree of freedom 2 of a three-dimensional cap over two levels: level 1
// converged under 100 (displacements 2.5 along Y and -0.5 about Z), level 2
// failed.
TEST(EvaluateFlexibility, ThreeDimensionalTablesOfAForceDegreeOfFreedom) {
  DriverFixture f("flex_eval_3d");
  WorkFile w;
  // Each level gives two records. The first holds the load and the six displacements, seven values
  // in all. The second holds the six flexibility terms, where 0.025 = 2.5 / 100 and -0.005 = -0.5
  // / 100.
  w.Add(1, {100.0, 0.0, 2.5, 0.0, 0.0, 0.0, -0.5});
  w.Add(1, {0.0, 0.025, 0.0, 0.0, 0.0, -0.005});
  // The negative index -2 marks level 2 as failed, so the tables print the no-convergence line in
  // place of its zeros.
  w.Add(-2, std::vector<double>(7, 0.0));
  w.Add(-2, std::vector<double>(6, 0.0));
  f.dir.WriteFile(ch::kCapStiffness, w.Text());
  bool open = true;
  // After the channels come estimation mode 2, degree of freedom 2 and two levels. The 3 and 6
  // match the three-dimensional model and its six degrees of freedom, as the planar test passes 2
  // and 3.
  ASSERT_EQ(EvaluateFlexibility(*f.store, *f.io, 2, 2, 2, 3, 6, open), RunStatus::Ok);
  // The flag enters true and must come back false with channel 12 closed, since the evaluation
  // closes the work file it read.
  EXPECT_FALSE(open);
  EXPECT_FALSE((*f.io)[ch::kCapStiffness].IsOpen());

  // A zero in a 15-wide field fills every displacement and term that is zero.
  const std::string z15 = R("0.00000", 15);
  const std::string failed = "         2     NO CONVERGENCE ON PILE CAP";
  EXPECT_EQ(
      f.Text(ch::kReport),
      Lines({"", "      N     FORCE,LBS ",
             "            DISP X,IN      DISP Y,IN      DISP Z,IN      ROT X,RAD      ROT "
             "Y,RAD      ROT Z,RAD",
             "      1" + R("100.000", 15) + " ",
             "       " + z15 + R("2.50000", 15) + z15 + z15 + z15 + R("-0.50000", 15) + " ", failed,
             "",
             "      N         S12            S22            S32            S42            "
             "S52            S62   ",
             "              IN/LBS         IN/LBS         IN/LBS        RAD/LBS        "
             "RAD/LBS        RAD/LBS",
             "      1" + z15 + R("0.0250000", 15) + z15 + z15 + z15 + R("-5.00000E-03", 15) + " ",
             failed}));
  EXPECT_EQ(
      f.Text(ch::kSummary),
      Lines({"",
             "         N          S12               S22               S32               "
             "S42               S52               S62        ",
             "              IN/LBS         IN/LBS         IN/LBS        RAD/LBS        "
             "RAD/LBS        RAD/LBS",
             "      1" + z15 + R("0.0250000", 15) + z15 + z15 + z15 + R("-5.00000E-03", 15) + " ",
             failed}));
  // Load, the displacement in the degree of freedom, then all six, as read.
  const std::string z18 = R("0.00000000", 18) + "    ";
  // The results data keep the raw record: the index, the load, the displacement of the chosen
  // degree of freedom (2.5 for degree of freedom 2), then all six. The failed level keeps its
  // index -2 and eight zero fields.
  EXPECT_EQ(
      f.Text(ch::kResultsData),
      Lines({"         1    " + R("100.000000", 18) + "    " + R("2.50000000", 18) + "    " + z18 +
                 R("2.50000000", 18) + "    " + z18 + z18 + z18 + R("-0.50000000", 18) + "     ",
             "        -2    " + z18 + z18 + z18 + z18 + z18 + z18 + z18 + z18 + " "}));
}

// A moment degree of freedom of the three-dimensional cap changes the
// headings only.
TEST(EvaluateFlexibility, ThreeDimensionalHeadingsOfAMomentDegreeOfFreedom) {
  DriverFixture f("flex_eval_3d_moment");
  WorkFile w;
  // A moment of 50 turns the cap 0.25 about Y, the fifth displacement, so the term is 0.25 / 50 =
  // 0.005.
  w.Add(1, {50.0, 0.0, 0.0, 0.0, 0.0, 0.25, 0.0});
  w.Add(1, {0.0, 0.0, 0.0, 0.0, 0.005, 0.0});
  f.dir.WriteFile(ch::kCapStiffness, w.Text());
  bool open = true;
  ASSERT_EQ(EvaluateFlexibility(*f.store, *f.io, 2, 5, 1, 3, 6, open), RunStatus::Ok);
  const std::string report = f.Text(ch::kReport);
  // Only the heading before the first data line is compared, since the numbers follow the layout
  // of the force case.
  EXPECT_EQ(report.substr(0, report.find("      1")),
            Lines({"", "      N  MOMENT,IN-LBS",
                   "            DISP X,IN      DISP Y,IN      DISP Z,IN      ROT X,RAD      ROT "
                   "Y,RAD      ROT Z,RAD"}));
  EXPECT_NE(report.find(Lines({"      N         S15            S25            S35            S45"
                               "            S55            S65   ",
                               "            IN/IN-LBS      IN/IN-LBS      IN/IN-LBS      "
                               "RAD/IN-LBS     RAD/IN-LBS     RAD/IN-LBS"})),
            std::string::npos)
      << report;
}

// The two-dimensional layouts: degree of freedom 1 (a force) and 3 (the
// moment about Z).
TEST(EvaluateFlexibility, TwoDimensionalTables) {
  DriverFixture f("flex_eval_2d");
  // Analysis type 2 selects the planar layout: the load, then three displacements (vertical,
  // horizontal Y and rotation Z), and three terms per level.
  f.store->header.analysis_type = 2;
  WorkFile w;
  w.Add(1, {100.0, 2.5, 0.0, 0.0});
  w.Add(1, {0.025, 0.0, 0.0});
  f.dir.WriteFile(ch::kCapStiffness, w.Text());
  bool open = true;
  ASSERT_EQ(EvaluateFlexibility(*f.store, *f.io, 2, 1, 1, 2, 3, open), RunStatus::Ok);
  const std::string z14 = R("0.00000", 14) + "    ";
  EXPECT_EQ(
      f.Text(ch::kReport),
      Lines({"", "         N       FORCE,LBS     VERT. DISP,IN    HOR. DISP Y,IN    ROTATION Z,RAD",
             "         1    " + R("100.000", 14) + "    " + R("2.50000", 14) + "    " + z14 + z14 +
                 " ",
             "", "         N          S11               S21               S31        ",
             "                  IN/LBS            IN/LBS           RAD/LBS       ",
             "         1    " + R("0.0250000", 14) + "    " + z14 + z14 + " "}));
  EXPECT_EQ(f.Text(ch::kSummary),
            Lines({"", "         N          S11               S21               S31        ",
                   "                  IN/LBS            IN/LBS           RAD/LBS       ",
                   "         1    " + R("0.0250000", 14) + "    " + z14 + z14 + " "}));

  // A second fixture with its own scratch directory holds the moment degree of freedom, where 0.5
  // / 80 = 0.00625.
  DriverFixture m("flex_eval_2d_moment");
  m.store->header.analysis_type = 2;
  WorkFile wm;
  wm.Add(1, {80.0, 0.0, 0.0, 0.5});
  wm.Add(1, {0.0, 0.0, 0.00625});
  m.dir.WriteFile(ch::kCapStiffness, wm.Text());
  ASSERT_EQ(EvaluateFlexibility(*m.store, *m.io, 2, 3, 1, 2, 3, open), RunStatus::Ok);
  const std::string report = m.Text(ch::kReport);
  EXPECT_EQ(report.substr(0, report.find("         1")),
            Lines({"",
                   "         N     MOMENT,IN-LBS   VERT. DISP,IN    HOR. DISP Y,IN    ROTATION "
                   "Z,RAD"}));
  EXPECT_NE(
      report.find(Lines({"         N          S13               S23               S33        ",
                         "                 IN/IN-LBS         IN/IN-LBS         RAD/IN-LBS"
                         "        "})),
      std::string::npos)
      << report;
}

TEST(EvaluateFlexibility, ActsOnlyInEstimationModeTwoAndReportsAShortWorkFile) {
  DriverFixture f("flex_eval_short");
  bool open = false;
  // Outside estimation mode 2 the call returns Ok and writes nothing, even though no work file
  // exists.
  EXPECT_EQ(EvaluateFlexibility(*f.store, *f.io, 0, 1, 2, 3, 6, open), RunStatus::Ok);
  EXPECT_EQ(f.Text(ch::kReport), "");
  WorkFile w;
  w.Add(1, {100.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  w.Add(1, {0.01, 0.0, 0.0, 0.0, 0.0, 0.0});
  // Two levels are asked for, so reading the second level runs past the end of the file.
  f.dir.WriteFile(ch::kCapStiffness, w.Text());  // one level of the two
  // The short file gives InternalError and a runtime-log line naming channel 12. It still leaves
  // the flag false and the channel closed.
  EXPECT_EQ(EvaluateFlexibility(*f.store, *f.io, 2, 1, 2, 3, 6, open), RunStatus::InternalError);
  EXPECT_FALSE(open);
  EXPECT_FALSE((*f.io)[ch::kCapStiffness].IsOpen());
  EXPECT_NE(f.Text(ch::kRuntimeLog).find(" run error: the work file of channel 12 ends early"),
            std::string::npos);
}

// A degree of freedom without load: its heading, the note, a CaseStatus 5
// line per level and the unit vector on channel 11 for every level.
TEST(PrepareFlexibilityDof, SkipsADegreeOfFreedomWithoutLoad) {
  DriverFixture f("flex_dof_skip");
  (*f.io)[ch::kCapFlexibility].OpenInMemory();
  CapVector load;
  load[1] = 100.0;
  load[4] = 1.0e-13;  // below the single-precision 1.0e-12
  bool skip = true;
  // The arguments are mode 2, the degree of freedom, type 3, two levels and six degrees of
  // freedom; degree of freedom 1 carries 100.
  PrepareFlexibilityDof(*f.store, *f.io, 2, 1, 3, 2, 6, load, skip);
  // The flag entered true and comes back false, so it is set on every call and not only when a
  // degree of freedom is skipped.
  EXPECT_FALSE(skip);
  PrepareFlexibilityDof(*f.store, *f.io, 2, 4, 3, 2, 6, load, skip);
  EXPECT_TRUE(skip);

  const std::string note = "             DOF NOT CONSIDERED SINCE APPLIED FORCE AT CAP IS ZERO";
  // Each call writes its degree of freedom's heading, and only the unloaded one adds the blank
  // line and the note.
  const std::string report =
      Lines({"", "     DOF   : 1 (FORCE X)", "", "     DOF   : 4 (MOMENT X)", "", note});
  EXPECT_EQ(f.Text(ch::kReport), report);
  EXPECT_EQ(f.Text(ch::kSummary), report);
  const std::string zero = R("0.00000000", 18) + " ";
  // Each call writes a name line. The skipped degree of freedom then adds one zero record per
  // level, indexed -1 and -2.
  EXPECT_EQ(f.Text(ch::kResultsData),
            Lines({"     CAP FLEX., 1, FORCE X", "     CAP FLEX., 4, MOMENT X",
                   "        -1    " + zero, "        -2    " + zero}));
  const std::string skipped = "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO";
  // Case status lines appear only for the skipped degree of freedom, two lines per level.
  EXPECT_EQ(f.Text(ch::kCaseStatus), Lines({"      DOF :     4 POINT :     1", skipped,
                                            "      DOF :     4 POINT :     2", skipped}));
  // Channel 11 holds one record per level with the unit vector of degree of freedom 4, matching
  // what WorkFile writes for indices 1 and 2.
  WorkFile unit;
  unit.Add(1, {0, 0, 0, 1, 0, 0});
  unit.Add(2, {0, 0, 0, 1, 0, 0});
  EXPECT_EQ(f.Text(ch::kCapFlexibility), unit.Text());

  DriverFixture planar("flex_dof_2d");
  // Only the arguments select the planar naming here, where degree of freedom 3 is MOMENT Z. Its
  // load slot is zero, so it is skipped.
  PrepareFlexibilityDof(*planar.store, *planar.io, 2, 3, 2, 1, 3, load, skip);
  EXPECT_TRUE(skip);
  EXPECT_EQ(planar.Text(ch::kResultsData).substr(0, 28), "     CAP FLEX., 3, MOMENT Z\n");
}

}  // namespace
}  // namespace zanto
