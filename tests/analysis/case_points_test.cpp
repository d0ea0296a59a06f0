/*
 * Checks how a load case's points are run and recorded. SecantLoadFactor picks the next load
 * factor from {response, factor} pairs that InsertPair keeps ordered by factor. RunAnalysis, with
 * RecordingHooks whose on_solve each test sets, steps through the points of a cap flexibility or
 * foundation stiffness estimation before the full load. The on_solve functions set the analysis
 * state and write the records left on channels 11, 12 and 23. Each test then checks the load of
 * every solve in call order and the lines written to the status, log, trace, report and data
 * channels.
 */
#include "engine/analysis/case_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis/analysis_driver.h"
#include "engine/cap/flexibility_records.h"
#include "engine/results/pile_response_file.h"
#include "tests/analysis/driver_fixture.h"

namespace zanto {
namespace {

using test::DriverFixture;
using test::Lines;
using test::Padded;
using test::RecordingHooks;

// Pairs are built through InsertPair, so they come out in the store's order by factor, not as
// listed; each pair is {response, factor}.
ResponsePairs Pairs(std::initializer_list<ResponsePair> list) {
  ResponsePairs pairs;
  for (const ResponsePair& p : list) InsertPair(pairs, p);
  return pairs;
}

TEST(SecantLoadFactor, ChoosesTheFactorFromTheRecordedPairs) {
  struct Row {
    const char* name;
    ResponsePairs pairs;
    double target;
    double factor;
  };
  // The expected factors lie on the straight line through two recorded pairs: through (0, 0) and
  // (0.5, 1) response 1.0 is reached at factor 2, and through (1, 1) and (2, 3) response 0.5 at 1
  // + 2 × (0.5 - 1) = 0.
  const Row rows[] = {
      {"no pair: zero load", Pairs({}), 2.0, 0.0},
      {"one pair: full load", Pairs({{0.0, 0.0}}), 2.0, 1.0},
      {"target inside", Pairs({{0.0, 0.0}, {0.5, 1.0}}), 0.25, 0.5},
      {"target beyond the last response", Pairs({{0.0, 0.0}, {0.5, 1.0}}), 1.0, 2.0},
      {"target below the first response", Pairs({{1.0, 1.0}, {2.0, 3.0}}), 0.5, 0.0},
      // Held by factor: (0, 0), (0.8, 1), (2.0, 2); 1.4 lies in the second interval.
      {"pairs recorded out of order", Pairs({{2.0, 2.0}, {0.0, 0.0}, {0.8, 1.0}}), 1.4, 1.5},
      {"decreasing responses", Pairs({{0.0, 0.0}, {-1.0, 1.0}}), -3.0, 3.0},
      {"equal responses give the larger factor", Pairs({{1.0, 1.0}, {1.0, 2.0}}), 3.0, 2.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(SecantLoadFactor(r.pairs, r.target), r.factor, 1.0e-12);
  }
}

TEST(InsertPair, KeepsAscendingFactorsAndDropsPairsBeyondCapacity) {
  // Inserted in mixed order, the factors come out ascending, and the two pairs with factor 1 hold
  // responses 1.0 then 1.5.
  ResponsePairs pairs = Pairs({{3.0, 3.0}, {1.0, 1.0}, {2.0, 2.0}, {1.5, 1.0}});
  ASSERT_EQ(pairs.count, 4);
  const double factors[] = {1.0, 1.0, 2.0, 3.0};
  const double responses[] = {1.0, 1.5, 2.0, 3.0};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(pairs[k].factor, factors[k - 1]);
    EXPECT_EQ(pairs[k].response, responses[k - 1]);
  }
  ResponsePairs full;
  // After Capacity() + 5 insertions count stays at Capacity(): the later pairs are dropped.
  for (int k = 0; k < ResponsePairs::Capacity() + 5; ++k) InsertPair(full, {0.0, 1.0 * k});
  EXPECT_EQ(full.count, ResponsePairs::Capacity());
}

// What the cap solver leaves of a cap flexibility run on the work files
// (here a cap that moves by 0.001 per unit load in the loaded degree of
// freedom only): the load and the displacements on channel 12, the
// displacements per unit load on channels 12 and 11.
void WriteFlexibilityRuns(ModelStore& s, Channels& io) {
  const AnalysisState& a = s.analysis;
  // Only flexibility runs (estimation mode 2) leave these records.
  if (a.estimation_mode != 2) return;
  // Three degrees of freedom in two dimensions, six otherwise; load is the cap load of the degree
  // of freedom being run.
  const int n = s.header.analysis_type == 2 ? 3 : 6;
  const double load = s.cap_state.FV[a.dof];
  std::vector<double> first(static_cast<std::size_t>(n) + 1, 0.0);
  std::vector<double> unit(static_cast<std::size_t>(n), 0.0);
  // The first record holds the load at index 0 and the n displacements at 1 to n, so a load of 50
  // in degree of freedom 1 gives {50, 0.05, 0, ...}; the second holds the displacements per unit
  // load, also written to channel 11, all numbered by the pass.
  first[0] = load;
  first[static_cast<std::size_t>(a.dof)] = 0.001 * load;
  unit[static_cast<std::size_t>(a.dof - 1)] = 0.001;
  WriteFlexibilityRecord(io[ch::kCapStiffness], a.pass, first);
  WriteFlexibilityRecord(io[ch::kCapStiffness], a.pass, unit);
  WriteFlexibilityRecord(io[ch::kCapFlexibility], a.pass, unit);
}

void ExpectLoad(const CapVector& v, const std::vector<double>& expected) {
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE("component " + std::to_string(i));
    EXPECT_NEAR(v[i], expected[static_cast<std::size_t>(i - 1)], 1.0e-12);
  }
}

// A case with a cap flexibility estimation over two levels; the load has
// components in X and Y only, so degrees of freedom 3 to 6 are skipped.
TEST(RunCasePoints, CapFlexibilityRunsEachLoadedDegreeOfFreedomPerLevel) {
  DriverFixture f("points_flex");
  LoadCase& c = f.AddCase("FLEX");
  // Option 1 with parameter 1 = 1 prints the cap stiffness after the runs; the two stiffness
  // values are the level factors.
  c.stiffness_option = 1;
  c.stiffness_params[0] = 1;
  c.stiffness_values.count = 2;
  c.stiffness_values[1] = 0.5;
  c.stiffness_values[2] = 1.0;
  c.concentrated.count = 1;
  c.concentrated[1].fx = 100.0;
  c.concentrated[1].fy = 20.0;
  // A distributed load that only the full-load point may carry.
  f.store->load_sets.count = 1;
  f.store->load_sets[1].count = 2;
  f.store->load_sets[1][1] = {0.0, 5.0};
  f.store->load_sets[1][2] = {10.0, 5.0};
  c.distributed.count = 1;
  c.distributed[1].ini_pile = 1;
  c.distributed[1].set_y = 1;
  c.distributed[1].factor_y = 1.0;

  RecordingHooks hooks(f);
  std::vector<double> head_loads;
  // The head load of group 1 at node 1 is taken at each solve to show which solves carry the
  // distributed load.
  hooks.on_solve = [&](ModelStore& s, Channels& io, int) {
    head_loads.push_back(s.analysis.node_loads[1][1][1]);
    WriteFlexibilityRuns(s, io);
    return RunStatus::Ok;
  };
  ASSERT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::Ok);

  // Two loaded degrees of freedom times two levels, then the full load: five solves.
  ASSERT_EQ(hooks.solves.size(), 5u);
  const std::vector<std::vector<double>> loads = {{50, 0, 0, 0, 0, 0},
                                                  {100, 0, 0, 0, 0, 0},
                                                  {0, 10, 0, 0, 0, 0},
                                                  {0, 20, 0, 0, 0, 0},
                                                  {100, 20, 0, 0, 0, 0}};
  // In flexibility runs the point is the degree of freedom and the pass is the level; the full
  // load is point 7, one past six degrees of freedom, in mode 0, and only it carries the head load
  // of 5.
  const int mode[] = {2, 2, 2, 2, 0};
  const int point[] = {1, 1, 2, 2, 7};
  const int pass[] = {1, 2, 1, 2, 1};
  for (std::size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE("call " + std::to_string(k));
    ExpectLoad(hooks.solves[k].fv, loads[k]);
    EXPECT_EQ(hooks.solves[k].estimation_mode, mode[k]);
    EXPECT_EQ(hooks.solves[k].point, point[k]);
    EXPECT_EQ(hooks.solves[k].pass, pass[k]);
    EXPECT_EQ(head_loads[k], k == 4 ? 5.0 : 0.0);
  }

  // The runs of degrees of freedom 1 and 2; 3 to 6 have no load and are
  // skipped at both levels.
  const std::string title = Padded("DRIVER TEST MODEL", 80);
  // On the status channel POINT is the level; every unloaded degree of freedom still gets a line
  // at each level, followed by the skip message.
  std::vector<std::string> status = {"COMPUTATION RESULTS",
                                     title,
                                     "LOAD CASES RESULTS ",
                                     "LOAD CASE :     1",
                                     "      DOF :     1 POINT :     1",
                                     "      DOF :     1 POINT :     2",
                                     "      DOF :     2 POINT :     1",
                                     "      DOF :     2 POINT :     2"};
  for (int j = 3; j <= 6; ++j) {
    for (int d = 1; d <= 2; ++d) {
      status.push_back("      DOF :     " + std::to_string(j) +
                       " POINT :     " + std::to_string(d));
      status.push_back("    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO");
    }
  }
  status.push_back("      ANALYSIS DUE TO TOTAL LOAD");
  std::string expected_status;
  for (const std::string& line : status) expected_status += line + "\n";
  EXPECT_EQ(f.Text(ch::kCaseStatus), expected_status);
  // Each degree of freedom's heading, then (parameter 1 = 1) the cap
  // stiffness of each level, before the full load.
  const std::string& data = f.Text(ch::kResultsData);
  // Each heading is searched from where the previous one was found, so their order is checked;
  // degree of freedom 6 has a heading although it was skipped.
  std::size_t at = data.find("     * PILE CAP FLEXIBILITY ESTIMATION *\n");
  for (const char* heading :
       {"     CAP FLEX., 1, FORCE X\n", "     CAP FLEX., 2, FORCE Y\n",
        "     CAP FLEX., 6, MOMENT Z\n", "     * PILE CAP STIFFNESS ESTIMATION *\n",
        "       N:    2  FACTOR :    1.0000\n"}) {
    SCOPED_TRACE(heading);
    ASSERT_NE(at, std::string::npos);
    at = data.find(heading, at);
  }
  EXPECT_NE(at, std::string::npos) << data;
  const std::string& log = f.Text(ch::kRuntimeLog);
  // Skipped degrees of freedom leave no line in the log.
  const std::string expected_log_tail = Lines(
      {"     * PILE CAP FLEXIBILITY ESTIMATION *", "     DOF :     1 POINT :     1",
       "     DOF :     1 POINT :     2", "     DOF :     2 POINT :     1",
       "     DOF :     2 POINT :     2", "     * PILE CAP STIFFNESS ESTIMATION *", "",
       "     ANALYSIS DUE TO TOTAL LOAD", "     ANALYSIS FOR LOAD CASE   1/  1 FINISHED", "", ""});
  ASSERT_GE(log.size(), expected_log_tail.size());
  EXPECT_EQ(log.substr(log.size() - expected_log_tail.size()), expected_log_tail);
  EXPECT_EQ(f.Text(ch::kCapTrace),
            Lines({"LOAD CASE :     1", "", "     ANALYSIS DUE TO TOTAL LOAD"}));
  EXPECT_NE(f.Text(ch::kReport)
                .find(Lines({"", "", "     * PILE CAP FLEXIBILITY ESTIMATION *", "",
                             "     DOF   : 1 (FORCE X)"})),
            std::string::npos);
  EXPECT_TRUE(f.dir.Exists(ch::kCapFlexibility));
  EXPECT_TRUE(f.dir.Exists(ch::kCapStiffness));
}

TEST(RunCasePoints, TwoDimensionalFlexibilityPerturbsTheMomentInTheThirdComponent) {
  DriverFixture f("points_flex_2d");
  f.store->header.analysis_type = 2;
  LoadCase& c = f.AddCase("FLEX 2D");
  // In two dimensions Mz is component 3, so the one flexibility run is degree of freedom 3 with 50
  // there; the full load, point 4 = 3 + 1, has Mz in components 3 and 6.
  c.stiffness_option = 2;
  c.stiffness_values.count = 1;
  c.stiffness_values[1] = 1.0;
  c.concentrated.count = 1;
  c.concentrated[1].mz = 50.0;
  RecordingHooks hooks(f);
  hooks.on_solve = [](ModelStore& s, Channels& io, int) {
    WriteFlexibilityRuns(s, io);
    return RunStatus::Ok;
  };
  ASSERT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::Ok);
  ASSERT_EQ(hooks.solves.size(), 2u);
  ExpectLoad(hooks.solves[0].fv, {0, 0, 50, 0, 0, 0});
  EXPECT_EQ(hooks.solves[0].dof, 3);
  EXPECT_EQ(hooks.solves[1].point, 4);
  ExpectLoad(hooks.solves[1].fv, {0, 0, 50, 0, 0, 50});
}

// Foundation stiffness values: levels, then T, c, six targets, the tolerance
// in percent, K and A (and one unused slot).
void SetFoundationValues(LoadCase& c, std::vector<double> levels, double t, int controlled,
                         std::vector<double> targets, int passes, double axial) {
  // Two levels give 14 values: the levels, T, the controlled component, six targets, tolerance
  // 5.0, passes, the axial flag and a zero slot.
  std::vector<double> v = levels;
  v.push_back(t);
  v.push_back(controlled);
  v.insert(v.end(), targets.begin(), targets.end());
  v.push_back(5.0);
  v.push_back(passes);
  v.push_back(axial);
  v.push_back(0.0);
  c.stiffness_option = 11;
  c.stiffness_values.count = static_cast<int>(v.size());
  for (std::size_t k = 0; k < v.size(); ++k) c.stiffness_values[static_cast<int>(k) + 1] = v[k];
}

// What the cap solver leaves on channel 23 when it closes a foundation
// stiffness point: the cap stiffness, then every group's response block
// (here piles without soil, moved by nothing).
void WriteClosedPoint(const ModelStore& s, Channels& io) {
  Channel& listing = io[ch::kEquivalentStiffness];
  listing.WriteLine("     * EQV. STIFFNESS MATRIX AT ORIGIN *");
  // Six blank rows of 5 + 6 × 19 = 119 characters come before the groups' blocks.
  for (int i = 1; i <= 6; ++i) listing.WriteLine(std::string(5 + 6 * 19, ' '));
  for (int g = 1; g <= s.work.groups.count; ++g) {
    PileResponseBlock b;
    b.group = g;
    // Each block has increments + 1 nodes spaced by length / increments, taken from property set 1
    // for every group.
    b.nnodes = s.properties[1].increments + 1;
    b.h = s.properties[1].length / s.properties[1].increments;
    WritePileResponse(listing, b);
  }
}

// A solver double for foundation stiffness passes: the cap deflects 0.01
// per unit of Fy, and a pass with control value 2 within 5 % of its target
// closes the point (control value 0), as the other passes do.
RunStatus LinearCap(ModelStore& s, Channels& io, int) {
  AnalysisState& a = s.analysis;
  // Solves that are not target passes return without changing the state.
  if (a.target_switch != 1) return RunStatus::Ok;
  if (a.control_value == 1 || a.control_value == 2) {
    // With Fy = 200 and target 2.0 the deflection is 2.0, error 0, and a control-2 pass closes; Fy
    // = 100 gives 1.0, error 0.5, and stays open.
    a.computed_deflection = 0.01 * s.cap_state.FV[2];
    const double error = std::fabs((a.computed_deflection - a.target_value) / a.target_value);
    if (a.control_value == 2 && error <= 0.05) a.control_value = 0;
  }
  // A pass run with control value 1 also writes the closed point's listing.
  if (a.control_value != 2) WriteClosedPoint(s, io);
  return RunStatus::Ok;
}

TEST(RunCasePoints, TargetDeflectionPassesUseTheSecantRule) {
  DriverFixture f("points_target");
  LoadCase& c = f.AddCase("TARGET");
  // Fy is controlled with target 2.0 over three passes; each point's target is the level times
  // 2.0, so 1.0 then 2.0.
  SetFoundationValues(c, {0.5, 1.0}, 1.0, 2, {0, 2.0, 0, 0, 0, 0}, 3, 0.0);
  c.concentrated.count = 1;
  c.concentrated[1].fy = 100.0;
  RecordingHooks hooks(f);
  hooks.on_solve = LinearCap;
  ASSERT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::Ok);

  // Point 1 (target 1.0): f = 0 (no pair), 1 (one pair), then the secant
  // through (0, 0) and (0.5, 1): f = 2. Point 2 (target 2.0) starts from the
  // zero-load pair: f = 1, then the secant through (0, 0) and (1, 1): f = 2,
  // which meets the target. Then the full load.
  const double fy[] = {0.0, 50.0, 100.0, 100.0, 200.0, 100.0};
  // The third pass of point 1 runs with control value 1; its deflection 1.0 meets the target. The
  // full-load solve runs with control value 0.
  const int control[] = {2, 2, 1, 2, 2, 0};
  const double target[] = {1.0, 1.0, 1.0, 2.0, 2.0};
  ASSERT_EQ(hooks.solves.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE("call " + std::to_string(k));
    EXPECT_NEAR(hooks.solves[k].fv[2], fy[k], 1.0e-12);
    EXPECT_EQ(hooks.solves[k].control_value, control[k]);
    if (k < 5) {
      EXPECT_NEAR(hooks.solves[k].target_value, target[k], 1.0e-12);
    }
  }

  // The case and point lines of the stiffness estimation data file (the
  // piles of each point follow its point line).
  std::string points;
  std::istringstream data(f.Text(ch::kStiffnessData));
  for (std::string line; std::getline(data, line);) {
    // Only the case and point lines are kept; each point's pile blocks are dropped.
    if (line.starts_with("     LOAD CASE=") || line.starts_with("     POINT="))
      points += line + "\n";
  }
  EXPECT_EQ(points, Lines({"     LOAD CASE=    1     NPOINTS=    2", "     POINT=    1",
                           "     POINT=    2"}));
  const std::string zero = "  0.00000E+00";
  // The first two passes of point 1: factor 0 with a zero load, then factor 1 with Fy = 0.5 × 100
  // = 50.
  const std::string log_point1 = Lines(
      {"", "     STIFFNESS ESTIMATION, POINT :     1/    2 FACTOR :      0.50000",
       "     LOAD FACTOR :      0.00000", "     LOAD : " + zero + zero + zero + zero + zero + zero,
       "     LOAD FACTOR :      1.00000",
       "     LOAD : " + zero + "  0.50000E+02" + zero + zero + zero + zero});
  EXPECT_NE(f.Text(ch::kRuntimeLog).find(log_point1), std::string::npos);
  EXPECT_NE(f.Text(ch::kCapTrace).find("     LOAD FACTOR :      2.00000\n"), std::string::npos);
  const std::string status_tail = Lines(
      {"LOAD CASE :     1", "      STIFFNESS ESTIMATION, POINT :     1/    2 FACTOR :      0.50000",
       "      STIFFNESS ESTIMATION, POINT :     2/    2 FACTOR :      1.00000",
       "      ANALYSIS DUE TO TOTAL LOAD"});
  const std::string& status = f.Text(ch::kCaseStatus);
  EXPECT_EQ(status.substr(status.size() - status_tail.size()), status_tail);
  const std::string& report = f.Text(ch::kReport);
  // The tables of the two points appear on the report in point order.
  const std::size_t point1 = report.find("\n\n       N:    1  FACTOR :    0.5000\n");
  EXPECT_NE(point1, std::string::npos);
  EXPECT_NE(report.find("\n\n       N:    2  FACTOR :    1.0000\n", point1), std::string::npos);
}

TEST(RunCasePoints, AxialFlagScalesOnlyTheControlledComponent) {
  DriverFixture f("points_axial");
  LoadCase& c = f.AddCase("AXIAL");
  // With the axial flag 1, level and factor scale Fy alone; Fx = 10 stays at full value in every
  // solve.
  SetFoundationValues(c, {0.5}, 1.0, 2, {0, 2.0, 0, 0, 0, 0}, 2, 1.0);
  c.concentrated.count = 1;
  c.concentrated[1].fx = 10.0;
  c.concentrated[1].fy = 100.0;
  RecordingHooks hooks(f);
  hooks.on_solve = LinearCap;
  ASSERT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::Ok);
  ASSERT_EQ(hooks.solves.size(), 3u);
  ExpectLoad(hooks.solves[0].fv, {10, 0, 0, 0, 0, 0});    // f = 0 on Fy only
  ExpectLoad(hooks.solves[1].fv, {10, 50, 0, 0, 0, 0});   // f = 1 on 0.5 Fy
  ExpectLoad(hooks.solves[2].fv, {10, 100, 0, 0, 0, 0});  // the full load
}

TEST(RunCasePoints, FailedFoundationPointWritesItsMinusOneLine) {
  DriverFixture f("points_failed");
  LoadCase& c = f.AddCase("FAILED");
  // All targets are zero and T = 0; the solver marks the first solve failed with control value -1.
  SetFoundationValues(c, {0.5}, 0.0, 2, {0, 0, 0, 0, 0, 0}, 3, 1.0);
  c.concentrated.count = 1;
  c.concentrated[1].fx = 10.0;
  c.concentrated[1].fy = 20.0;
  RecordingHooks hooks(f);
  hooks.on_solve = [](ModelStore& s, Channels&, int call) {
    if (call == 0) s.analysis.control_value = -1;
    return RunStatus::Ok;
  };
  ASSERT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::Ok);
  ASSERT_EQ(hooks.solves.size(), 2u);
  // Without targets: one pass at the level, every component scaled.
  ExpectLoad(hooks.solves[0].fv, {5, 10, 0, 0, 0, 0});
  EXPECT_EQ(hooks.solves[0].control_value, 3);
  ExpectLoad(hooks.solves[1].fv, {10, 20, 0, 0, 0, 0});
  const std::string& data = f.Text(ch::kResultsData);
  // The failed point writes a -1 line with its N and factor to the results data; the stiffness
  // data gets no POINT line, only the case line.
  EXPECT_NE(data.find("\n       -1   N:    1  FACTOR :    0.5000\n"), std::string::npos);
  EXPECT_EQ(f.Text(ch::kStiffnessData), Lines({"     LOAD CASE=    1     NPOINTS=    1"}));
}

TEST(RunCasePoints, SolverErrorInsideAnEstimationEndsTheRun) {
  DriverFixture f("points_error");
  LoadCase& c = f.AddCase("FLEX");
  c.stiffness_option = 1;
  c.stiffness_values.count = 2;
  c.stiffness_values[1] = 0.5;
  c.stiffness_values[2] = 1.0;
  c.concentrated.count = 1;
  c.concentrated[1].fx = 100.0;
  RecordingHooks hooks(f);
  hooks.on_solve = [](ModelStore&, Channels&, int call) {
    // The second solve fails: the run ends with that status and no full-load solve follows.
    return call == 1 ? RunStatus::PileBelowDeepestLayer3D : RunStatus::Ok;
  };
  EXPECT_EQ(RunAnalysis(*f.store, *f.io, 0, hooks), RunStatus::PileBelowDeepestLayer3D);
  EXPECT_EQ(hooks.solves.size(), 2u);
  // The estimation's channels are closed and its open flag is cleared on this error path as well.
  EXPECT_FALSE((*f.io)[ch::kCapStiffness].IsOpen());
  EXPECT_FALSE((*f.io)[ch::kStiffnessMatrix].IsOpen());
  EXPECT_FALSE((*f.io)[ch::kEquivalentStiffness].IsOpen());
  EXPECT_FALSE(f.store->analysis.cap_stiffness_open);
}

}  // namespace
}  // namespace zanto
