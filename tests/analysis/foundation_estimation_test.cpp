// Foundation stiffness estimations of complete runs on linear piles: the
// equivalent stiffness at every point against the rigid cap assembled from
// each pile's head stiffness, in both models, for vertical and battered,
// pinned and fixed piles; and the passes of target deflections.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/report/edit_descriptors.h"
#include "tests/analysis/estimation_checks.h"
#include "tests/cap/cap_model_run.h"

namespace zanto {
namespace {

using test::CapModelRun;
using test::LinearModel;
using test::LinearPile;
using test::Rows;

// The stiffness values of a foundation stiffness estimation: the levels, the
// target flag T, the controlled degree of freedom c, six targets, the
// tolerance in percent, the pass count K, the axial flag A and the spare
// slot of the detailed form.
void SetFoundation(LinearModel& m, std::vector<double> levels, int t, int c,
                   std::vector<double> targets, double tolerance, int passes) {
  m.stiffness_option = 11;
  m.stiffness_values = levels;
  m.stiffness_values.push_back(t);
  m.stiffness_values.push_back(c);
  targets.resize(6, 0.0);
  m.stiffness_values.insert(m.stiffness_values.end(), targets.begin(), targets.end());
  for (double v : {tolerance, static_cast<double>(passes), 0.0, 0.0})
    m.stiffness_values.push_back(v);
}

// The equivalent stiffness matrix of point p on the report.
Rows EquivalentStiffness(const std::string& report, int p, int n) {
  const std::string heading = "* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *";
  std::size_t at = 0;
  for (int k = 1; k <= p && at != std::string::npos; ++k) at = report.find(heading, at + 1);
  if (at == std::string::npos) return {};
  return test::RowsAfter(report, heading, at, n, 1);
}

std::vector<LinearPile> PinnedGroup() {
  std::vector<LinearPile> g;
  for (double y : {-2.0, 2.0}) {
    for (double z : {-1.5, 1.5}) g.push_back({1, 0.0, y, z, 0.0, 90.0});
  }
  g.push_back({1, 0.0, 0.5, 0.3, 20.0, 80.0});
  return g;
}

LinearModel Planar(int connection) {
  LinearModel m;
  m.analysis_type = 2;
  m.piles = {{connection, 0.0, -1.0, 0.0, 0.0, 90.0, 2},
             {connection, 0.0, 1.0, 0.0, 15.0, 90.0, 1}};
  m.load = {150.0, 40.0, 0.0, 0.0, 0.0, 60.0};
  m.axial_factor = 0.0;
  return m;
}

TEST(FoundationStiffness, LinearPilesGiveTheAssembledRigidCapAtEveryPoint) {
  struct Row {
    const char* name;
    LinearModel model;
  };
  LinearModel pinned = test::TwoPiles3D();
  pinned.piles = PinnedGroup();
  const Row rows[] = {{"3D, fixed, vertical and battered", test::TwoPiles3D()},
                      {"3D, pinned, vertical and battered", pinned},
                      {"2D, fixed, vertical and battered", Planar(2)},
                      {"2D, pinned, vertical and battered", Planar(1)}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    LinearModel m = r.model;
    SetFoundation(m, {0.5, 1.0}, 0, 0, {}, 5.0, 1);
    CapModelRun run(std::string("foundation_linear_") + (m.analysis_type == 2 ? "2d" : "3d"),
                    m.Input());
    ASSERT_EQ(run.status, RunStatus::Ok) << run.Report();
    const int n = m.analysis_type == 2 ? 3 : 6;
    const Mat6 k = test::RigidCapStiffness(m);
    for (int p = 1; p <= 2; ++p) {
      SCOPED_TRACE("point " + std::to_string(p));
      test::ExpectMatrixWithin1Percent(EquivalentStiffness(run.Report(), p, n), k, n,
                                       "equivalent stiffness", test::kStiffnessFloor);
    }
    // One pass per point, each closed; then the full load.
    const std::string& status = run.CaseStatus();
    EXPECT_NE(status.find("POINT :     1/    2 FACTOR :      0.50000\n    1 ANALYSIS COMPLETED\n"
                          "      STIFFNESS ESTIMATION, POINT :     2/    2 FACTOR :      1.00000\n"
                          "    1 ANALYSIS COMPLETED\n      ANALYSIS DUE TO TOTAL LOAD\n"
                          "    1 ANALYSIS COMPLETED\n"),
              std::string::npos)
        << status;
    ASSERT_EQ(run.outcomes.size(), 3u);
    // The progress line of a point's pass names the point and the pass.
    const std::string line2 = run.outcomes[0].progress.substr(33);
    EXPECT_TRUE(line2.starts_with(n == 3 ? " POINT:  1/  1 STEP:    1 TCUR:    1.000 ITERATION:"
                                         : " DOF:  1/  1 STEP:    1 TCUR:    1.000 ITERATION:"))
        << line2;
    // The stiffness estimation data file: the case, then per point its
    // groups with their node springs (101 nodes each).
    const std::string& data = (*run.io)[ch::kStiffnessData].Contents();
    EXPECT_EQ(data.substr(0, 39), "     LOAD CASE=    1     NPOINTS=    2\n");
    const std::string npiles = "     NPILES=" + FormatI(5, static_cast<int>(m.piles.size())) + "\n";
    EXPECT_NE(data.find("     POINT=    2\n" + npiles + "     PILE=    1     NNODES=  101\n"),
              std::string::npos);
  }
}

// One fixed pile under a lateral load of 100 along Y at the origin.
LinearModel LateralLoadOnOnePile() {
  LinearModel m;
  m.piles = {LinearPile{}};
  m.load = {0.0, 100.0, 0.0, 0.0, 0.0, 0.0};
  return m;
}

// Its head deflection with the cap free to turn, y0 = 2 H beta / k (the
// run's is within 1 % of it).
double FreeHeadDeflection(const LinearModel& m) {
  const double ei = m.e * m.inertia;
  return 2.0 * m.load[1] * std::pow(m.k_py / (4.0 * ei), 0.25) / m.k_py;
}

// Targets on the Y deflection of one fixed pile under a lateral load, 5 %
// tolerance, three passes allowed: point 1 starts at zero load (not there),
// then the full level meets its target; point 2 starts from the zero-load
// pair and meets its target at its first pass.
TEST(FoundationStiffness, TargetMetAtTheFirstComputedPassClosesThePoint) {
  LinearModel m = LateralLoadOnOnePile();
  const double y0 = FreeHeadDeflection(m);
  SetFoundation(m, {0.5, 1.0}, 1, 2, {0.0, y0}, 5.0, 3);
  CapModelRun run("foundation_target_met", m.Input());
  ASSERT_EQ(run.status, RunStatus::Ok) << run.Report();
  EXPECT_EQ(run.outcomes.size(), 4u);
  const std::string& status = run.CaseStatus();
  EXPECT_NE(status.find("      STIFFNESS ESTIMATION, POINT :     1/    2 FACTOR :      0.50000\n"
                        "    10 ANALYSIS COMPLETED\n    1 ANALYSIS COMPLETED\n"
                        "      STIFFNESS ESTIMATION, POINT :     2/    2 FACTOR :      1.00000\n"
                        "    1 ANALYSIS COMPLETED\n      ANALYSIS DUE TO TOTAL LOAD\n"),
            std::string::npos)
      << status;
  const std::string& log = (*run.io)[ch::kRuntimeLog].Contents();
  EXPECT_NE(log.find("\n\n     STIFFNESS ESTIMATION,  COMPUTED DEF.:      0.0000 TARGET DEF.:"),
            std::string::npos);
  EXPECT_EQ(log.find("MAX. ITER. REACHED"), std::string::npos);
  const std::string& report = run.Report();
  EXPECT_NE(report.find("     - BASED ON TARGET DEFLECTION   \n"), std::string::npos);
  const std::size_t target = report.find("       DISPLACEMENT Y,  TARGET =");
  ASSERT_NE(target, std::string::npos);
  EXPECT_NE(report.find("       DISPLACEMENT Y,  TARGET =", target + 1), std::string::npos);
  EXPECT_EQ(EquivalentStiffness(report, 2, 6).size(), 6u);
}

// A target three times the deflection of the full level, and only two
// passes: the zero-load pass and the full level both miss it, and the last
// allowed pass says so and closes the point anyway.
TEST(FoundationStiffness, TargetNeverMetClosesThePointAtTheLastPass) {
  LinearModel m = LateralLoadOnOnePile();
  const double y0 = FreeHeadDeflection(m);
  SetFoundation(m, {1.0}, 1, 2, {0.0, 3.0 * y0}, 5.0, 2);
  CapModelRun run("foundation_target_missed", m.Input());
  ASSERT_EQ(run.status, RunStatus::Ok) << run.Report();
  EXPECT_EQ(run.outcomes.size(), 3u);
  EXPECT_NE(run.CaseStatus().find("FACTOR :      1.00000\n    10 ANALYSIS COMPLETED\n"
                                  "    1 ANALYSIS COMPLETED\n      ANALYSIS DUE TO TOTAL LOAD\n"),
            std::string::npos)
      << run.CaseStatus();
  const std::string& log = (*run.io)[ch::kRuntimeLog].Contents();
  const std::size_t last =
      log.find("\n\n     STIFFNESS ESTIMATION,  MAX. ITER. REACHED,  COMPUTED DEF.:");
  ASSERT_NE(last, std::string::npos) << log;
  // The error of the last pass: 1 - 1/3 of the target missed.
  const std::size_t error = log.find(" ERROR(%): ", last);
  EXPECT_NEAR(std::stod(log.substr(error + 11, 11)), 66.67, 0.5);
  // The point is closed: its target line and its equivalent stiffness.
  const std::string& report = run.Report();
  EXPECT_NE(report.find("       DISPLACEMENT Y,  TARGET ="), std::string::npos);
  EXPECT_EQ(EquivalentStiffness(report, 1, 6).size(), 6u);
  EXPECT_EQ((*run.io)[ch::kResultsData].Contents().find("   -1   N:"), std::string::npos);
}

}  // namespace
}  // namespace zanto
