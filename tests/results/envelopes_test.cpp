#include "engine/results/envelopes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/results/result_headings.h"
#include "engine/run/izanto.h"
#include "tests/support/model_inputs.h"
#include "tests/support/run_dir.h"

namespace zanto {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  for (std::size_t end; (end = text.find('\n', pos)) != std::string::npos; pos = end + 1)
    lines.push_back(text.substr(pos, end - pos));
  return lines;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// The line after the first line equal to `marker` at or after `from`.
std::string LineAfter(const std::vector<std::string>& lines, const std::string& marker,
                      std::size_t from = 0) {
  for (std::size_t i = from; i + 1 < lines.size(); ++i)
    if (lines[i] == marker) return lines[i + 1];
  return "<missing " + marker + ">";
}

// One member of the envelope: a cap load and displacement and one pile
// group with column 9 (moment about z) along three nodes 1 m apart.
struct Member {
  std::array<double, 6> fv{}, dv{};
  double axial = 0.0, lateral_y = 0.0;  // pile-axes reactions 1 and 2
  std::array<double, 3> moment{};       // column 9 at nodes 1 to 3
};

class EnvelopesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = NewModelStore();
    store_->header.analysis_type = 3;
    store_->units = UnitLabelsFor(2);
    BuildResultHeadings(3, store_->units, store_->results.headings);
    store_->work.groups.count = 1;
    store_->cap_state.all_user_ls_curves = -1;
    store_->analysis.axial_variation = 1;
    ResetEnvelopes(*store_, 3);
    store_->analysis.envelope_member = 1;
    io_.path[ch::kPileResults] = run_.File(ch::kPileResults).string();
    for (int c : {ch::kReport, ch::kSummary, ch::kResultsData, ch::kCaseStatus})
      io_[c].OpenInMemory();
  }

  // What the solver and the single-pile analysis do for one member with
  // results, including the advance of the member counter.
  void Add(const Member& m) {
    UpdateCapEnvelope(*store_, m.fv, m.dv);
    PileTop top;
    top.react_local[0] = m.axial;
    top.react_local[1] = m.lateral_y;
    PileColumns columns;
    columns.nnodes = 3;
    columns.h = 1.0;
    for (std::size_t k = 0; k < 3; ++k) columns.value[8][k] = m.moment[k];
    UpdatePileEnvelopes(*store_, 1, top, columns);
    store_->analysis.envelope_member += 1;
  }

  std::string Text(int c) { return io_[c].Contents(); }

  test::RunDir run_{"envelopes"};
  std::unique_ptr<ModelStore> store_;
  Channels io_;
};

TEST_F(EnvelopesTest, OneMemberGivesEqualMinimumAndMaximum) {
  // The envelope switch is still 0: the accumulators are updated anyway.
  ASSERT_EQ(store_->case_envelope.count, 0);
  Add({{500.0, 80.0, -10.0, 0.0, 0.0, 2.5},
       {0.01, 0.002, -0.001, 0.0, 0.0, 1.0e-4},
       -100.0,
       20.0,
       {0.0, 7.5, -1.0}});
  const EnvelopeState& e = store_->results.envelope;
  EXPECT_EQ(e.fv_max[5], 2.5);
  EXPECT_EQ(e.node_max[8 * limits::kNodes + 1], 7.5);  // column 9, node 2
  EXPECT_EQ(e.fv_min, e.fv_max);
  EXPECT_EQ(e.dv_min, e.dv_max);
  EXPECT_EQ(e.top_min[0].react_local, e.top_max[0].react_local);
  EXPECT_EQ(e.node_min, e.node_max);

  store_->case_envelope.count = 1;
  WriteEnvelope(*store_, io_, 1, 1);
  const std::string min_report = Text(ch::kReport);
  io_[ch::kReport].OpenInMemory();
  WriteEnvelope(*store_, io_, 1, 2);
  const std::string max_report = Text(ch::kReport);
  // Only the two heading lines differ.
  const std::string min_head =
      "\n\n\n     LOAD CASE ENV : 1\n     CASE NAME     : MINIMUM ENVELOPE\n";
  const std::string max_head =
      "\n\n\n     LOAD CASE ENV : 2\n     CASE NAME     : MAXIMUM ENVELOPE\n";
  ASSERT_EQ(min_report.substr(0, min_head.size()), min_head);
  ASSERT_EQ(max_report.substr(0, max_head.size()), max_head);
  EXPECT_EQ(min_report.substr(min_head.size()), max_report.substr(max_head.size()));
}

TEST_F(EnvelopesTest, EachComponentTakesItsExtremeFromWhicheverMemberHasIt) {
  // The second member has the larger vertical load but the smaller
  // horizontal load, the larger axial reaction (less negative is larger)...
  Add({{500.0, 80.0, -10.0, 0.0, 0.0, 0.0}, {}, -300.0, 20.0, {0.0, 7.5, -1.0}});
  Add({{800.0, 40.0, -5.0, 0.0, 0.0, 0.0}, {}, -100.0, 10.0, {0.0, 5.0, 2.0}});
  store_->case_envelope.count = 1;
  store_->case_envelope.print_option = 2;
  store_->case_envelope.print_interval = 1;
  store_->case_envelope.columns[8] = 1;  // moment about z only

  WriteEnvelope(*store_, io_, 1, 2);
  // The number fields keep d significant places: 800 with d = 5 prints
  // F18.3, 80 F18.4, -5 F18.5; every value line ends with one blank.
  const std::string loads = "           VERT. LOAD,  KN    HOR. LOAD Y,  KN   HOR. LOAD Z,  KN";
  const std::vector<std::string> report = SplitLines(Text(ch::kReport));
  // Report: eight blanks and fields of 18 with 5 places.
  EXPECT_EQ(LineAfter(report, loads), std::string(19, ' ') + "800.000" + std::string(11, ' ') +
                                          "80.0000" + std::string(10, ' ') + "-5.00000 ");
  // Summary file: five blanks and fields of 19 with 4 places.
  const std::vector<std::string> summary = SplitLines(Text(ch::kSummary));
  EXPECT_EQ(LineAfter(summary, loads), std::string(18, ' ') + "800.00" + std::string(13, ' ') +
                                           "80.000" + std::string(12, ' ') + "-5.0000 ");
  // Results data file: fields of 18 with 8 places, five blanks after each.
  const std::vector<std::string> data = SplitLines(Text(ch::kResultsData));
  EXPECT_EQ(LineAfter(data, "* EQUIVALENT CONC. LOAD AT ORIGIN *"),
            "        800.000000             80.0000000            -5.00000000     "
            "        0.00000000             0.00000000             0.00000000      ");
  // Pile-top reactions in pile axes: axial from member 2, lateral from 1.
  EXPECT_EQ(LineAfter(report,
                      "       AXIAL, KN   LAT. y, KN   LAT. z, KN MOM x, M- KN MOM y, M- KN "
                      "MOM z, M- KN"),
            "         -100.00       20.000       0.0000       0.0000       0.0000       0.0000 ");
  // The node table with the envelope's own column and interval: the moment
  // at node 2 from member 1, at node 3 from member 2.
  EXPECT_EQ(Count(Text(ch::kReport),
                  "\n       0.0000      0.0000 \n       1.0000      7.5000 \n"
                  "       2.0000      2.0000 \n"),
            1);

  // The minimum pass: the other member of each component.
  io_[ch::kReport].OpenInMemory();
  WriteEnvelope(*store_, io_, 1, 1);
  const std::vector<std::string> min_report = SplitLines(Text(ch::kReport));
  EXPECT_EQ(LineAfter(min_report, loads), std::string(19, ' ') + "500.000" + std::string(11, ' ') +
                                              "40.0000" + std::string(10, ' ') + "-10.0000 ");
  EXPECT_EQ(Count(Text(ch::kReport),
                  "\n       0.0000      0.0000 \n       1.0000      5.0000 \n"
                  "       2.0000     -1.0000 \n"),
            1);
}

TEST_F(EnvelopesTest, CaseStatusOfTheCombinationMaximumEnvelope) {
  Add({{500.0, 80.0, 0.0, 0.0, 0.0, 0.0}, {}, -100.0, 20.0, {}});
  store_->combination_envelope.count = 1;
  WriteEnvelope(*store_, io_, 2, 2);
  EXPECT_EQ(Text(ch::kCaseStatus),
            "LOAD COMB. ENV : 2\n      MAXIMUM ENVELOPE\n    1 CALCULATED AND PRINTED\n");
  const std::string head =
      "\n\n\n     LOAD COMB. ENV : 2\n     COMB. NAME     : MAXIMUM ENVELOPE\n";
  EXPECT_EQ(Text(ch::kReport).substr(0, head.size()), head);
  EXPECT_EQ(Text(ch::kResultsData).substr(0, 19), "LOAD COMB. ENV : 2\n");
  // Print option 0: no pile blocks on the report, but the data file and the
  // summary-file pile tables are written.
  EXPECT_EQ(Count(Text(ch::kReport), "* PILE GROUP *"), 0);
  EXPECT_EQ(Count(Text(ch::kResultsData), "* PILE GROUP *     1\n"), 1);
  EXPECT_EQ(Count(Text(ch::kSummary), "* MAXIMUM VALUES AND LOCATIONS *"), 1);
}

TEST_F(EnvelopesTest, TwoDimensionalModelSaysTheEnvelopeIsNotAvailable) {
  store_->header.analysis_type = 2;
  io_[ch::kRuntimeLog].OpenInMemory();
  WriteEnvelope(*store_, io_, 1, 1);
  WriteEnvelope(*store_, io_, 1, 2);
  const std::string line =
      "     ENVELOPES OF THE TWO-DIMENSIONAL MODEL ARE NOT AVAILABLE IN THIS BUILD\n";
  EXPECT_EQ(Text(ch::kReport), line);
  EXPECT_EQ(Text(ch::kRuntimeLog), line);
  EXPECT_EQ(Text(ch::kSummary), "");
}

TEST_F(EnvelopesTest, EstimationPointsAreNoMembers) {
  Add({{500.0, 80.0, 0.0, 0.0, 0.0, 0.0}, {}, -100.0, 20.0, {}});
  // A stiffness-estimation point before the case's full-load run.
  store_->analysis.points = 3;
  store_->analysis.point = 1;
  EXPECT_FALSE(IsEnvelopeRun(*store_));
  UpdateCapEnvelope(*store_, {9000.0, 0.0, 0.0, 0.0, 0.0, 0.0}, {});
  EXPECT_EQ(store_->results.envelope.fv_max[0], 500.0);
  store_->analysis.point = 3;
  EXPECT_TRUE(IsEnvelopeRun(*store_));
}

// Two piles on user load-settlement and torque-rotation curves in layered
// soil; three load cases, the second marked not analysed with a load that
// would dominate every envelope. `envelope_count` switches the load-case
// envelope.
std::string Model(int envelope_count) {
  std::string on = "1";
  for (int k = 2; k <= 25; ++k) on += " 1";
  std::vector<std::string> lines = {
      "RESULTS OVER THREE CASES",
      "TWO PILES WITH USER AXIAL AND TORSION CURVES",
      "* CONTROL",
      "2 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0",
      "* PILE CAP",
      "3.0 3.0 1.0",
      "* LOAD CASES",
      "3 " + std::to_string(envelope_count) + " 1 1 0",
  };
  if (envelope_count >= 1) lines.push_back(on);
  struct Case {
    const char* name;
    const char* load;
    int not_analysed;
  };
  for (const Case& c : {Case{"FIRST", "400.0 60.0 0.0 30.0 0.0 0.0 0.0 0.0 0.0", 0},
                        Case{"SKIPPED", "4000.0 600.0 0.0 300.0 0.0 0.0 0.0 0.0 0.0", 1},
                        Case{"THIRD", "600.0 30.0 0.0 20.0 0.0 0.0 0.0 0.0 0.0", 0}}) {
    for (const std::string& l :
         {std::string("0 0 0 1 0 100 100"), std::string("1.0E-04 1.0E-08 0.5 0.01"),
          std::string(c.name), std::string("0 0 0 0 0 0 0"),
          "0 1 1.0 0 1.0E-05 1.0E-05 1 " + std::to_string(c.not_analysed), std::string("0"), on,
          std::string("1"), std::string(c.load), std::string("0"), std::string("0")})
      lines.push_back(l);
  }
  for (const char* l : {"* LOAD COMBINATIONS",
                        "0 0 0 1 0",
                        "* DISTRIBUTED LOAD SETS",
                        "0",
                        "* PILE GROUPS",
                        "2",
                        "2 2 1 0 1 1 0 0",
                        "0.0 0.0 1.0 1.0 1.0 1.0 1.0",
                        "0.0 0.0 -1.0 0.0 90.0 0.0",
                        "2 2 1 0 1 1 0 0",
                        "0.0 0.0 1.0 1.0 1.0 1.0 1.0",
                        "0.0 0.0 1.0 30.0 80.0 0.0",
                        "* PILE PROPERTIES",
                        "1",
                        "1 1",
                        "10 10.0 1",
                        "0.0 10.0 1 2.0E+08 0 0",
                        "* CROSS SECTIONS",
                        "1",
                        "1 0 1",
                        "'STEEL PIPE'",
                        "0.610 0.5846 0.0 0.0 0.0 0.0 0.0 0.0",
                        "7.7E+07 0.023831 1.0633E-03 1.0633E-03 0.0 1.6374E+05 1563.4 2466.5 0.0 0",
                        "* SOIL LAYERS",
                        "2",
                        "1 1",
                        "0.0 6.0",
                        "2 9",
                        "7.5 20.0 0.0 0.0 0.0 0.020 0.0 0.0 0.0",
                        "8.0 35.0 0.0 0.0 0.0 0.010 0.0 0.0 0.0",
                        "2 4",
                        "6.0 30.0",
                        "2 9",
                        "9.5 0.0 32.0 16300.0 0.0 0.0 0.0 0.0 0.0",
                        "10.5 0.0 36.0 16300.0 0.0 0.0 0.0 0.0 0.0",
                        "* USER LOAD-SETTLEMENT CURVES",
                        "1",
                        "1 2",
                        "-0.1 -5000.0",
                        "0.1 5000.0",
                        "* USER TORQUE-ROTATION CURVES",
                        "1",
                        "1 2",
                        "-0.1 -500.0",
                        "0.1 500.0"})
    lines.push_back(l);
  return test::Lines(lines);
}

TEST(EnvelopesRun, MaximumOverTheAnalysedCasesOnlySkippingTheCaseNotAnalysed) {
  test::RunDir run("envelopes_run");
  run.WriteInput(Model(1));
  ASSERT_EQ(RunInDirectory(run.Path()), RunStatus::Ok);
  const std::string data = run.Read(ch::kResultsData);
  const std::vector<std::string> lines = SplitLines(data);
  std::size_t env1 = 0, env2 = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "LOAD CASE ENV : 1") env1 = i;
    if (lines[i] == "LOAD CASE ENV : 2") env2 = i;
  }
  ASSERT_GT(env1, 0u);
  ASSERT_GT(env2, env1);
  // The load at the origin: the first case has the larger horizontal load
  // and moment, the third the larger vertical load; the skipped case takes
  // no part.
  EXPECT_EQ(LineAfter(lines, "* EQUIVALENT CONC. LOAD AT ORIGIN *", env1),
            "        400.000000             30.0000000             20.0000000     "
            "        0.00000000             0.00000000             0.00000000      ");
  EXPECT_EQ(LineAfter(lines, "* EQUIVALENT CONC. LOAD AT ORIGIN *", env2),
            "        600.000000             60.0000000             30.0000000     "
            "        0.00000000             0.00000000             0.00000000      ");
  EXPECT_EQ(Count(data, "* PILE GROUP *     2\n"), 4);  // two analysed cases, two passes
  const std::string status = run.Read(ch::kCaseStatus);
  EXPECT_EQ(Count(status,
                  "LOAD CASE ENV : 1\n      MINIMUM ENVELOPE\n"
                  "    1 CALCULATED AND PRINTED\n"),
            1);
  EXPECT_EQ(Count(status,
                  "LOAD CASE ENV : 2\n      MAXIMUM ENVELOPE\n"
                  "    1 CALCULATED AND PRINTED\n"),
            1);
  const std::string report = run.Read(ch::kReport);
  EXPECT_EQ(Count(report, "     CASE NAME     : MAXIMUM ENVELOPE\n"), 1);
  // Print option 1: the pile-top block of both groups in both passes.
  EXPECT_EQ(Count(report, "        * PILE TOP DISPLACEMENTS AND REACTIONS *\n"), 4);
  EXPECT_EQ(Count(run.Read(ch::kSummary), "     CASE NAME     : MINIMUM ENVELOPE\n"), 1);
}

TEST(EnvelopesRun, EnvelopeSwitchZeroWritesNothing) {
  test::RunDir run("envelopes_off");
  run.WriteInput(Model(0));
  ASSERT_EQ(RunInDirectory(run.Path()), RunStatus::Ok);
  for (int c : {ch::kReport, ch::kSummary, ch::kResultsData, ch::kCaseStatus}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(Count(run.Read(c), "ENVELOPE"), 0);
    EXPECT_EQ(Count(run.Read(c), "ENV : "), 0);
  }
}

}  // namespace
}  // namespace zanto
