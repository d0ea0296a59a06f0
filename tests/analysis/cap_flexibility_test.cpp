// Cap flexibility estimations of complete runs on linear piles (straight
// p-y, load-settlement and torque-rotation lines): the printed cap
// stiffness matrices against the rigid cap assembled from each pile's head
// stiffness, the flexibility tables against their inverse, skipped degrees
// of freedom, the diagonal form and a level that fails.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/cap/gauss_jordan.h"
#include "engine/report/edit_descriptors.h"
#include "tests/analysis/estimation_checks.h"
#include "tests/cap/cap_model_run.h"

namespace zanto {
namespace {

using test::CapModelRun;
using test::ExpectMatrixWithin1Percent;
using test::kFlexibilityFloor;
using test::kStiffnessFloor;
using test::LinearModel;
using test::LinearPile;
using test::Rows;
using test::RowsAfter;

// The printed cap stiffness matrix of level r (report).
Rows CapStiffness(const std::string& report, int r, int n) {
  const std::size_t block = report.find("     * PILE CAP STIFFNESS ESTIMATION *");
  return RowsAfter(report, "       N:" + FormatI(5, r) + "  FACTOR :", block, n, 1);
}

// The flexibility terms S(k, j) of degree of freedom j, one row per level.
Rows FlexibilityTerms(const std::string& report, int j, int levels) {
  const std::size_t dof = report.find("     DOF   : " + std::to_string(j) + " (");
  return RowsAfter(report, "S1" + std::to_string(j) + " ", dof, levels, 1);
}

Mat6 Inverse(Mat6 k, int n) {
  Mat6 a{};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) a[static_cast<std::size_t>((j - 1) * 6 + i - 1)] = At(k, i, j);
  EXPECT_TRUE(GaussJordanInvert(a.data(), n, 6));
  return a;
}

// The two piles of the shared fixture, estimated at two levels with the
// cap stiffness matrices.
LinearModel FlexibilityOfTwoPiles() {
  LinearModel m = test::TwoPiles3D();
  m.stiffness_option = 1;
  m.stiffness_params[0] = 1;
  m.stiffness_values = {0.5, 1.0};
  return m;
}

TEST(CapFlexibility, ThreeDimensionalStiffnessEqualsTheAssembledRigidCap) {
  const LinearModel m = FlexibilityOfTwoPiles();
  CapModelRun run("flex_linear_3d", m.Input());
  ASSERT_EQ(run.status, RunStatus::Ok) << run.Report();
  const std::string& report = run.Report();
  const Mat6 k = test::RigidCapStiffness(m);
  const Mat6 f = Inverse(k, 6);
  for (int r = 1; r <= 2; ++r) {
    SCOPED_TRACE("level " + std::to_string(r));
    ExpectMatrixWithin1Percent(CapStiffness(report, r, 6), k, 6, "cap stiffness", kStiffnessFloor);
  }
  // Column j of the flexibility, at each level, is column j of K^-1.
  Rows by_level[2];
  for (int j = 1; j <= 6; ++j) {
    const Rows terms = FlexibilityTerms(report, j, 2);
    ASSERT_EQ(terms.size(), 2u) << j;
    for (int r = 0; r < 2; ++r) by_level[r].push_back(terms[static_cast<std::size_t>(r)]);
  }
  for (int r = 0; r < 2; ++r) {
    // The table of j holds the column j: transpose into rows.
    Rows columns(6, std::vector<double>(6, 0.0));
    for (int j = 0; j < 6; ++j) {
      ASSERT_EQ(by_level[r][static_cast<std::size_t>(j)].size(), 6u);
      for (int i = 0; i < 6; ++i)
        columns[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
            by_level[r][static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
    }
    ExpectMatrixWithin1Percent(columns, f, 6, "flexibility, level " + std::to_string(r + 1),
                               kFlexibilityFloor);
  }
  // Every run completed, each after its DOF / POINT line; then the full load.
  std::string expected;
  for (int j = 1; j <= 6; ++j) {
    for (int d = 1; d <= 2; ++d) {
      expected += "      DOF : " + FormatI(5, j) + " POINT : " + FormatI(5, d) +
                  "\n    1 ANALYSIS COMPLETED\n";
    }
  }
  expected += "      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED\n";
  const std::string& status = run.CaseStatus();
  ASSERT_GE(status.size(), expected.size());
  EXPECT_EQ(status.substr(status.size() - expected.size()), expected);
  // The estimation runs print no Table L: only the full load does.
  std::size_t tables = 0;
  for (std::size_t p = report.find("* TABLE L *"); p != std::string::npos;
       p = report.find("* TABLE L *", p + 1))
    ++tables;
  EXPECT_EQ(tables, 1u);
  // The progress line of an estimation run names its degree of freedom and
  // level; the full-load run has the ordinary line.
  ASSERT_EQ(run.outcomes.size(), 13u);
  EXPECT_EQ(run.outcomes[3].progress,
            "- ANALYSIS FOR LOAD CASE   1/  1\n DOF:  2/  2 STEP:    1 TCUR:    1.000 ITERATION:" +
                FormatI(5, run.outcomes[3].last_iteration) + "\n\n");
  EXPECT_EQ(run.outcomes[12].progress,
            "- ANALYSIS FOR LOAD CASE   1/  1\n STEP:    1 TCUR:    1.0000 ITERATION:" +
                FormatI(5, run.outcomes[12].last_iteration) + "\n\n");
}

// Two rows of the planar model: two vertical piles at e = -1, one pile
// battered 15 degrees at e = +1.
TEST(CapFlexibility, TwoDimensionalStiffnessEqualsTheAssembledRigidCap) {
  LinearModel m;
  m.analysis_type = 2;
  LinearPile left;
  left.y = -1.0;
  left.piles = 2;
  LinearPile right;
  right.y = 1.0;
  right.alpha_deg = 15.0;
  m.piles = {left, right};
  m.load = {150.0, 40.0, 0.0, 0.0, 0.0, 60.0};
  m.axial_factor = 0.0;
  m.stiffness_option = 3;
  m.stiffness_params[0] = 1;
  m.stiffness_values = {1.0};
  CapModelRun run("flex_linear_2d", m.Input());
  ASSERT_EQ(run.status, RunStatus::Ok) << run.Report();
  const Mat6 k = test::RigidCapStiffness(m);
  ExpectMatrixWithin1Percent(CapStiffness(run.Report(), 1, 3), k, 3, "cap stiffness",
                             kStiffnessFloor);
  const Mat6 f = Inverse(k, 3);
  Rows columns(3, std::vector<double>(3, 0.0));
  for (int j = 1; j <= 3; ++j) {
    const Rows terms = FlexibilityTerms(run.Report(), j, 1);
    ASSERT_EQ(terms.size(), 1u);
    ASSERT_EQ(terms[0].size(), 3u);
    for (int i = 0; i < 3; ++i)
      columns[static_cast<std::size_t>(i)][static_cast<std::size_t>(j - 1)] =
          terms[0][static_cast<std::size_t>(i)];
  }
  ExpectMatrixWithin1Percent(columns, f, 3, "flexibility", kFlexibilityFloor);
  ASSERT_EQ(run.outcomes.size(), 4u);
  EXPECT_EQ(run.outcomes[2].progress,
            "- ANALYSIS FOR LOAD CASE   1/  1\n DOF:  3/  1 STEP:    1 TCUR:    1.0000 ITERATION:" +
                FormatI(5, run.outcomes[2].last_iteration) + "\n\n");
}

// Parameter 2 = 1: only the diagonal is printed, K(j, j) = 1 / S(j, j).
TEST(CapFlexibility, DiagonalFormPrintsTheInverseOfEachDiagonalTerm) {
  LinearModel m = FlexibilityOfTwoPiles();
  m.stiffness_params[1] = 1;
  m.stiffness_values = {1.0};
  CapModelRun run("flex_linear_diag", m.Input());
  ASSERT_EQ(run.status, RunStatus::Ok) << run.Report();
  const std::string& report = run.Report();
  const Rows diagonal = RowsAfter(
      report, "       N:    1  FACTOR :", report.find("* PILE CAP STIFFNESS ESTIMATION *"), 1, 1);
  ASSERT_EQ(diagonal.size(), 1u);
  EXPECT_NE(report.find("\n                K11            K22            K33            K44   "),
            std::string::npos);
  // RowsAfter drops the first number as an index: the line has none.
  ASSERT_EQ(diagonal[0].size(), 5u);
  for (int j = 1; j <= 6; ++j) {
    const Rows terms = FlexibilityTerms(report, j, 1);
    ASSERT_EQ(terms.size(), 1u);
    const double s = terms[0][static_cast<std::size_t>(j - 1)];
    const std::size_t line = report.find("\n       ", report.find("K66")) + 1;
    const double kjj =
        std::stod(report.substr(line + 7 + 15 * static_cast<std::size_t>(j - 1), 15));
    EXPECT_NEAR(kjj * s, 1.0, 2.0e-5) << j;
  }
}

// Load in X and Y only: degrees of freedom 3 to 6 are skipped at every
// level, each with its CaseStatus 5 line, and their diagonal stiffness is
// 1.0. Level 2 asks for 1000 times the load, which pushes the pile beyond
// the end of its load-settlement line: degree of freedom 1 fails there,
// prints "NO CONVERGENCE ON PILE CAP" and contributes its unit vector.
TEST(CapFlexibility, SkippedAndFailedDegreesOfFreedomContributeUnitVectors) {
  LinearModel m;
  m.piles = {LinearPile{}};
  m.load = {1500.0, 100.0, 0, 0, 0, 0};
  m.min_increment = 0.6;  // the first step is not retried
  m.stiffness_option = 1;
  m.stiffness_params[0] = 1;
  m.stiffness_values = {1.0, 1000.0};
  CapModelRun run("flex_skip_fail", m.Input());
  ASSERT_EQ(run.status, RunStatus::Ok) << run.Report();
  const std::string& status = run.CaseStatus();
  for (int j = 3; j <= 6; ++j) {
    for (int d = 1; d <= 2; ++d) {
      EXPECT_NE(status.find("      DOF : " + FormatI(5, j) + " POINT : " + FormatI(5, d) +
                            "\n    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO\n"),
                std::string::npos)
          << j << " " << d;
    }
  }
  EXPECT_NE(status.find("      DOF :     1 POINT :     2\n    3 NO CONVERGENCE ON PILE CAP\n"),
            std::string::npos)
      << status;
  EXPECT_NE(status.find("      DOF :     2 POINT :     2\n    1 ANALYSIS COMPLETED\n"),
            std::string::npos);
  const std::string& report = run.Report();
  std::size_t notes = 0;
  for (std::size_t p = report.find("DOF NOT CONSIDERED SINCE APPLIED FORCE AT CAP IS ZERO");
       p != std::string::npos; p = report.find("DOF NOT CONSIDERED", p + 1))
    ++notes;
  EXPECT_EQ(notes, 4u);
  // Both tables of degree of freedom 1 say that level 2 failed.
  const std::size_t dof1 = report.find("     DOF   : 1 (FORCE X)");
  const std::size_t dof2 = report.find("     DOF   : 2 (FORCE Y)");
  const std::string failed = "\n         2     NO CONVERGENCE ON PILE CAP\n";
  const std::size_t first = report.find(failed, dof1);
  ASSERT_LT(first, dof2);
  EXPECT_LT(report.find(failed, first + 1), dof2);

  const Rows k1 = CapStiffness(report, 1, 6);
  const Rows k2 = CapStiffness(report, 2, 6);
  ASSERT_EQ(k1.size(), 6u);
  ASSERT_EQ(k2.size(), 6u);
  for (int j = 3; j <= 6; ++j) {
    EXPECT_EQ(k1[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(j - 1)], 1.0) << j;
    EXPECT_EQ(k2[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(j - 1)], 1.0) << j;
  }
  EXPECT_NEAR(k1[0][0], m.k_axial, 0.01 * m.k_axial);
  EXPECT_EQ(k2[0][0], 1.0);  // the failed level's unit column
  EXPECT_NEAR(k2[0][1], 0.0, 1.0e-12);
  // The lateral stiffness of the free-standing cap over the pile: the
  // free-head deflection y0 = 2 H beta / k.
  const double ei = m.e * m.inertia;
  const double beta = std::pow(m.k_py / (4.0 * ei), 0.25);
  const double k_free = m.k_py / (2.0 * beta);
  EXPECT_NEAR(1.0 / RowsAfter(report, "S12 ", dof2, 1, 1)[0][1], k_free, 0.01 * k_free);
  // The failed level's records: -2 and zeros on channel 12 were read back;
  // channel 11 holds the unit vector of degree of freedom 1 at level 2.
  const std::string flexibility = test::ReadText(run.io->path[ch::kCapFlexibility]);
  EXPECT_EQ(flexibility.substr(flexibility.find('\n') + 1, 10), "         2");
  EXPECT_NE(flexibility.find("\n         2       1.0000000            0.0000000    "),
            std::string::npos)
      << flexibility;
}

// Runs that do not reach the full load of their level: piles that do not
// close (the axial force of 1000 times the load buckles them) leave the
// failure records and the unit column; a run that converges for part of the
// load says so and divides the displacements by the load it reached.
TEST(CapFlexibility, RunsShortOfTheFullLoadLeaveTheirRecords) {
  struct Row {
    const char* name;
    bool two_piles;
    double min_increment;
    std::string status;
  };
  const Row rows[] = {{"piles do not close", true, 0.6, "    6 NO CONVERGENCE ON PILES   \n"},
                      {"part of the load", false, 0.01, "    2 SOLUTION AT "}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    LinearModel m = r.two_piles ? FlexibilityOfTwoPiles() : LinearModel{};
    if (!r.two_piles) m.piles = {LinearPile{}};
    m.axial_factor = 1.0;
    m.load = {1500.0, 0, 0, 0, 0, 0};
    m.min_increment = r.min_increment;
    m.stiffness_option = 1;
    m.stiffness_params[0] = 0;
    m.stiffness_values = {1000.0};
    CapModelRun run(r.two_piles ? "flex_no_closure" : "flex_partial", m.Input());
    ASSERT_EQ(run.status, RunStatus::Ok) << run.Report();
    const std::string& status = run.CaseStatus();
    EXPECT_NE(status.find("      DOF :     1 POINT :     1\n" + r.status), std::string::npos)
        << status;
    const std::string& report = run.Report();
    (*run.io)[ch::kCapFlexibility].Close();  // the entry closes it at the end of a run
    const std::string flexibility = test::ReadText(run.io->path[ch::kCapFlexibility]);
    if (r.two_piles) {
      EXPECT_NE(report.find("\n         1     NO CONVERGENCE ON PILE CAP\n"), std::string::npos);
      EXPECT_EQ(flexibility.substr(0, 30), "         1       1.0000000    ");
    } else {
      EXPECT_NE(report.find("RESULTS ARE FOR "), std::string::npos);
      const Rows terms = FlexibilityTerms(report, 1, 1);
      ASSERT_EQ(terms.size(), 1u);
      ASSERT_EQ(terms[0].size(), 6u);
      EXPECT_NEAR(terms[0][0], 1.0 / m.k_axial, 1.0e-6 / m.k_axial);
    }
  }
}

// A case loaded sideways only: degree of freedom 1 (the vertical force) is
// skipped, and the estimation still runs and prints the others.
TEST(CapFlexibility, LateralOnlyCaseStillPrintsItsEstimation) {
  LinearModel m;
  m.piles = {LinearPile{}};
  m.load = {0, 100.0, 0, 0, 0, 0};
  m.stiffness_option = 1;
  m.stiffness_values = {1.0};
  CapModelRun run("flex_lateral_only", m.Input());
  ASSERT_EQ(run.status, RunStatus::Ok) << run.Report();
  const std::string& report = run.Report();
  EXPECT_NE(report.find("     DOF   : 1 (FORCE X)\n\n             DOF NOT CONSIDERED"),
            std::string::npos);
  EXPECT_NE(report.find("     DOF   : 2 (FORCE Y)\n\n      N     FORCE, KN \n"), std::string::npos)
      << report;
  EXPECT_EQ(report.find("NOT AVAILABLE"), std::string::npos);
  // Parameter 1 is 0: no stiffness matrices.
  EXPECT_EQ(report.find("* PILE CAP STIFFNESS ESTIMATION *"), std::string::npos);
  ASSERT_EQ(run.outcomes.size(), 2u);  // degree of freedom 2, then the full load
}

}  // namespace
}  // namespace zanto
