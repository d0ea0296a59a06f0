// The plate analysis on model files of its own: a plate on springs and
// supports against the series solution, the load stepping with its edge
// cases and halvings, the pile groups' shares, and every halt.
#include "engine/capplate/plate_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "tests/capplate/plate_run.h"
#include "tests/support/model_inputs.h"
#include "tests/support/temp_dir.h"

namespace zanto {
namespace {

constexpr double kPi = 3.141592653589793;

// A linear pile group: F = -k h in the groups' axes (X vertical).
constexpr double kGroupK[6] = {1.0e5, 2.0e4, 2.0e4, 1.0e3, 1.0e4, 1.0e4};

RunStatus LinearGroup(ModelStore&, Channels&, int, const Vec6& h, Vec6& f) {
  for (std::size_t i = 0; i < 6; ++i) f[i] = -kGroupK[i] * h[i];
  return RunStatus::Ok;
}

// A group whose pile analysis does not converge beyond 0.6 of the load.
RunStatus FailsAboveSixTenths(ModelStore& store, Channels& io, int g, const Vec6& h, Vec6& f) {
  if (store.cap_state.case_load_factor > 0.6) store.cap_state.case_condition = 1;
  return LinearGroup(store, io, g, h, f);
}

// The same, but only in the first increment.
RunStatus FailsInTheFirstFullIncrement(ModelStore& store, Channels& io, int g, const Vec6& h,
                                       Vec6& f) {
  if (store.cap_state.step == 1 && store.cap_state.case_load_factor > 0.6)
    store.cap_state.case_condition = 1;
  return LinearGroup(store, io, g, h, f);
}

RunStatus BelowTheSoil(ModelStore&, Channels&, int, const Vec6&, Vec6&) {
  return RunStatus::PileBelowDeepestLayer3D;
}

// A square plate, 6 by 6 on a 6 x 6 mesh centred on the origin, 0.5 thick,
// on nine pile groups 2 apart, under 1000 downwards at its centre, where
// group 5 stands.
test::PlateModelFile PlateOnNineGroups(double e) {
  test::PlateModelFile f;
  f.mesh = GeneratePlateMesh(6, 6, -3.0, -3.0, 1.0, 1.0);
  f.material = {e, 0.2, 0.5};
  for (double y : {-2.0, 0.0, 2.0})
    for (double x : {-2.0, 0.0, 2.0}) f.piles.push_back({x, y});
  PlatePoint load;
  load.v[2] = -1000.0;
  f.concentrated_loads.push_back(load);
  return f;
}

Vec6 DownwardsThousand() {
  Vec6 p{};
  p[0] = 1000.0;  // X is downwards
  return p;
}

TEST(RunPlateAnalysis, TheLoadedGroupTakesALargerShareAsThePlateSoftens) {
  double previous = 0.0;
  for (double e : {1.0e12, 1.0e9, 1.0e8, 1.0e7, 1.0e6, 1.0e5}) {
    SCOPED_TRACE(e);
    const test::PlateModelFile f = PlateOnNineGroups(e);
    test::PlateRun run("plate_share", f.Text(), LinearGroup, f.piles);
    ASSERT_EQ(run.status, RunStatus::Ok) << run.report.Contents();
    ASSERT_EQ(run.outcome.converged_steps, 1);
    ASSERT_EQ(run.outcome.heads.size(), 9u);
    const double share = -run.outcome.heads[4].force[0] / 1000.0;
    EXPECT_GT(share, previous);
    previous = share;
    // The piles' forces at the origin balance the load whatever the plate.
    const Vec6 applied = DownwardsThousand();
    for (std::size_t k = 0; k < 6; ++k)
      EXPECT_NEAR(run.outcome.at_origin[k] + applied[k], 0.0, 1e-6 * 1000.0) << k;
  }
  EXPECT_GT(previous, 0.9);  // the softest plate hands nearly all to the group under it
}

// A rigid plate spreads the load evenly: one ninth to each group, the same
// settlement at every head.
TEST(RunPlateAnalysis, AStiffPlateSharesTheLoadEvenly) {
  const test::PlateModelFile f = PlateOnNineGroups(1.0e12);
  test::PlateRun run("plate_even", f.Text(), LinearGroup, f.piles);
  run.cap_load = DownwardsThousand();
  ASSERT_EQ(run.status, RunStatus::Ok);
  for (const PlatePileHead& h : run.outcome.heads) {
    EXPECT_NEAR(-h.force[0], 1000.0 / 9.0, 1e-3 * 1000.0 / 9.0);
    EXPECT_NEAR(h.displacement[0], 1000.0 / 9.0 / kGroupK[0], 1e-3 * 1000.0 / 9.0 / kGroupK[0]);
  }
  ASSERT_TRUE(run.outcome.origin_on_plate);
  EXPECT_NEAR(run.outcome.origin[0], 1000.0 / 9.0 / kGroupK[0], 1e-3 * 1000.0 / 9.0 / kGroupK[0]);
}

// Navier's series for a simply supported square plate of side a on a
// Winkler foundation k under a uniform load q:
//   w = sum_{m,n odd} 16 q / (pi^2 m n) sin(m pi x / a) sin(n pi y / a) / (D pi^4 (m^2 + n^2)^2 /
//   a^4 + k)
// with D = E t^3 / (12 (1 - nu^2)); M_x = D sum W_mn pi^2 (m^2 + nu n^2) / a^2 sin sin.
struct Navier {
  double a, e, nu, t, q, k;
  double D() const { return e * t * t * t / (12.0 * (1.0 - nu * nu)); }
  double W(int m, int n) const {
    const double s = (m * m + n * n) * kPi * kPi / (a * a);
    return 16.0 * q / (kPi * kPi * m * n) / (D() * s * s + k);
  }
  void AtCentre(double& w, double& mx, double& integral) const {
    w = mx = integral = 0.0;
    for (int m = 1; m < 200; m += 2) {
      for (int n = 1; n < 200; n += 2) {
        const double sign = ((m + n) / 2 - 1) % 2 == 0 ? 1.0 : -1.0;  // sin(m pi/2) sin(n pi/2)
        w += W(m, n) * sign;
        mx += D() * W(m, n) * kPi * kPi * (m * m + nu * n * n) / (a * a) * sign;
        integral += W(m, n) * 4.0 * a * a / (kPi * kPi * m * n);
      }
    }
  }
};

TEST(RunPlateAnalysis, APlateOnSupportsAndSpringsFollowsTheSeriesSolution) {
  const Navier nav{4.0, 2.0e8, 0.3, 0.04, 10.0, 1800.0};
  test::PlateModelFile f;
  f.mesh = GeneratePlateMesh(8, 8, 0.0, 0.0, 0.5, 0.5);
  f.material = {nav.e, nav.nu, nav.t};
  f.pile_springs = 0;
  for (int el = 1; el <= f.mesh.nelem; ++el) {
    PlateElementValues load{el, {0.0, 0.0, -nav.q, 0.0, 0.0, 0.0}};
    f.distributed_loads.push_back(load);
    PlateElementValues spring{el, {0.0, 0.0, nav.k, 0.0, 0.0, 0.0}};
    f.distributed_stiffnesses.push_back(spring);
  }
  // Simple supports: the deflection and the turn along each edge held, and
  // the plate's own plane.
  int centre = 0;
  for (int n = 1; n <= f.mesh.npoin; ++n) {
    const double x = f.mesh.xy[static_cast<std::size_t>(n - 1)][0];
    const double y = f.mesh.xy[static_cast<std::size_t>(n - 1)][1];
    if (x == 2.0 && y == 2.0) centre = n;
    const bool x_edge = x == 0.0 || x == nav.a, y_edge = y == 0.0 || y == nav.a;
    if (!x_edge && !y_edge) continue;
    PlateRestraint r;
    r.node = n;
    r.code = {1, 1, 1, y_edge ? 1 : 0, x_edge ? 1 : 0, 0};
    f.restraints.push_back(r);
  }
  ASSERT_NE(centre, 0);
  test::PlateRun run("plate_navier", f.Text());
  ASSERT_EQ(run.status, RunStatus::Ok) << run.report.Contents();
  EXPECT_EQ(run.outcome.converged_steps, 1);
  double w = 0.0, mx = 0.0, integral = 0.0;
  nav.AtCentre(w, mx, integral);
  const auto table = run.LastNodeTable();
  ASSERT_EQ(table.size(), static_cast<std::size_t>(f.mesh.npoin));
  const auto& c = table[static_cast<std::size_t>(centre - 1)];
  EXPECT_NEAR(-c[2], w, 0.02 * w);     // UZ: downwards
  EXPECT_NEAR(-c[9], mx, 0.02 * mx);   // MOM_X: sagging is negative here
  EXPECT_NEAR(-c[10], mx, 0.02 * mx);  // MOM_Y by symmetry
  // The supports carry what the springs leave of the load.
  double supports = 0.0;
  for (const auto& r : run.LastReactions()) supports += r[2];
  const double load = nav.q * nav.a * nav.a;
  EXPECT_NEAR(supports, load - nav.k * integral, 0.02 * load);
  EXPECT_FALSE(run.scratch_left);
}

// A plate on springs of its own under a point load: linear, so that every
// increment converges and the end state is the full load's.
test::PlateModelFile PlateOnSprings() {
  test::PlateModelFile f;
  f.mesh = GeneratePlateMesh(2, 2, -1.0, -1.0, 1.0, 1.0);
  f.pile_springs = 0;
  for (int el = 1; el <= f.mesh.nelem; ++el) {
    PlateElementValues spring{el, {1.0e3, 1.0e3, 1.0e4, 0.0, 0.0, 0.0}};
    f.distributed_stiffnesses.push_back(spring);
  }
  PlatePoint load;
  load.v[2] = -100.0;
  f.concentrated_loads.push_back(load);
  return f;
}

std::vector<std::string> StepTimes(const std::string& report) {
  return test::LinesStartingWith(report, "   STEP =");
}

TEST(RunPlateAnalysis, StepsThePseudoTimeToItsEnd) {
  struct Row {
    const char* name;
    double tini, tend, dt;
    std::vector<std::string> steps;
  };
  const std::vector<Row> rows = {
      {"one increment", 0.0, 1.0, 1.0, {"   STEP =    1   TIME =    1.0000"}},
      {"TEND = TINI: the full load at once", 0.5, 0.5, 0.25, {"   STEP =    1   TIME =    0.5000"}},
      {"a DT that does not divide the interval: a last, shorter increment",
       0.0,
       1.0,
       0.3,
       {"   STEP =    1   TIME =    0.3000", "   STEP =    2   TIME =    0.6000",
        "   STEP =    3   TIME =    0.9000", "   STEP =    4   TIME =    1.0000"}},
      {"a DT beyond the interval: the interval",
       0.0,
       2.0,
       3.0,
       {"   STEP =    1   TIME =    2.0000"}},
  };
  std::vector<double> reference;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::PlateModelFile f = PlateOnSprings();
    f.tini = row.tini;
    f.tend = row.tend;
    f.dt = row.dt;
    test::PlateRun run("plate_steps", f.Text());
    ASSERT_EQ(run.status, RunStatus::Ok) << run.report.Contents();
    EXPECT_EQ(StepTimes(run.report.Contents()), row.steps);
    EXPECT_EQ(run.outcome.converged_steps, static_cast<int>(row.steps.size()));
    EXPECT_EQ(run.outcome.last_lambda, 1.0);
    // The node table: its heading at the first step, one block per step.
    const std::string& table = run.node_table.Contents();
    const std::string head =
        "UX UY UZ ROTX ROTY ROTZ SXX SYY SXY MOM_X MOM_Y MOM_XY SH_XZ SH_YZ\nSTEP_DATA\n14\n"
        "STEP       1\n";
    EXPECT_EQ(table.substr(0, head.size()), head);
    EXPECT_EQ(test::LinesStartingWith(table, "STEP ").size(), row.steps.size());
    EXPECT_EQ(table.substr(table.size() - 14), "END_STEP_DATA\n");
    // Linear: every path ends where one increment does.
    std::vector<double> uz;
    for (const auto& node : run.LastNodeTable()) uz.push_back(node[2]);
    if (reference.empty()) reference = uz;
    ASSERT_EQ(uz.size(), reference.size());
    for (std::size_t n = 0; n < uz.size(); ++n) EXPECT_NEAR(uz[n], reference[n], 1e-7);
  }
}

// A prescribed value is the freedom's total displacement at the full load:
// it follows the load factor like the loads, and the support carries what
// the plate's springs take.
TEST(RunPlateAnalysis, PrescribedValuesFollowTheLoadFactor) {
  test::PlateModelFile f = PlateOnSprings();
  f.concentrated_loads.clear();
  f.dt = 0.5;
  for (int n : {1, 5, 17, 21}) {  // the corners
    PlateRestraint r;
    r.node = n;
    r.code = {0, 0, 1, 0, 0, 0};
    r.value = {0.0, 0.0, -0.01, 0.0, 0.0, 0.0};
    f.restraints.push_back(r);
  }
  test::PlateRun run("plate_prescribed", f.Text());
  ASSERT_EQ(run.status, RunStatus::Ok) << run.report.Contents();
  ASSERT_EQ(run.outcome.converged_steps, 2);
  // Each step's displacement table: the corners at half, then all of it.
  const auto corners = test::LinesStartingWith(run.report.Contents(), "         1 ");
  ASSERT_EQ(corners.size(), 5u);  // the echo, then displacements and reactions twice
  EXPECT_EQ(corners[1].substr(38, 14), " -0.500000E-02");
  EXPECT_EQ(corners[3].substr(38, 14), " -0.100000E-01");
  // The supports hold the sprung plate down: their pull is the springs' push.
  double supports = 0.0;
  for (const auto& r : run.LastReactions()) supports += r[2];
  EXPECT_LT(supports, 0.0);
  double uz_mean = 0.0;
  for (const auto& node : run.LastNodeTable()) uz_mean += node[2];
  EXPECT_LT(uz_mean, 0.0);
}

TEST(RunPlateAnalysis, LogsEachIncrementAndIterationWithItsNorms) {
  test::PlateModelFile f = PlateOnSprings();
  f.dt = 0.5;
  test::PlateRun run("plate_log", f.Text());
  ASSERT_EQ(run.status, RunStatus::Ok);
  const std::string& log = run.console.Contents();
  EXPECT_EQ(test::LinesStartingWith(log, "STEP "),
            (std::vector<std::string>{"STEP     1   TCUR   =    0.5000  DT =     0.5000",
                                      "STEP     2   TCUR   =    1.0000  DT =     0.5000"}));
  // Linear: the second iteration finds nothing left to correct.
  const auto iterations = test::LinesStartingWith(log, "ITER =");
  ASSERT_EQ(iterations.size(), 4u);
  EXPECT_EQ(iterations[0], "ITER =    1 ERR1 = 0.1000E+01 ERR2 =  0.1000E+01");
  const auto steps = test::LinesStartingWith(run.step_log.Contents(), "ITER =");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].substr(0, 30), "ITER =    1 ERR1 = 0.1000E+01 ");
  EXPECT_NE(run.step_log.Contents().find("\n            ERR2 = 0.1000E+01 R = "),
            std::string::npos);
  // The trace: per iteration the correction, the increment and the total.
  const std::string& trace = run.trace.Contents();
  EXPECT_EQ(test::LinesStartingWith(trace, "DSDIS").size(), 4u);
  EXPECT_EQ(test::LinesStartingWith(trace, "ASDIS + TSDIS").size(), 4u);
  EXPECT_EQ(test::LinesStartingWith(trace, "ITER    2    1").size(), 1u);
}

TEST(RunPlateAnalysis, HalvesAnIncrementAndRestartsFromTheLastConvergedState) {
  const test::PlateModelFile f = PlateOnNineGroups(1.0e8);
  test::PlateRun reference("plate_once", f.Text(), LinearGroup, f.piles);
  test::PlateRun run("plate_halved", f.Text(), FailsInTheFirstFullIncrement, f.piles);
  ASSERT_EQ(run.status, RunStatus::Ok);
  EXPECT_EQ(test::LinesStartingWith(run.console.Contents(), "STEP "),
            (std::vector<std::string>{"STEP     1   TCUR   =    1.0000  DT =     1.0000",
                                      "STEP     1   TCUR   =    0.5000  DT =     0.5000",
                                      "STEP     2   TCUR   =    1.0000  DT =     0.5000"}));
  EXPECT_EQ(run.outcome.converged_steps, 2);
  EXPECT_EQ(run.outcome.last_lambda, 1.0);
  for (std::size_t g = 0; g < 9; ++g)
    for (std::size_t k = 0; k < 6; ++k)
      EXPECT_NEAR(run.outcome.heads[g].force[k], reference.outcome.heads[g].force[k], 1e-6 * 1000);
}

TEST(RunPlateAnalysis, FinishesWithWhatConvergedWhenTheIncrementFallsBelowDTMIN) {
  const test::PlateModelFile f = PlateOnNineGroups(1.0e8);
  test::PlateRun run("plate_partial", f.Text(), FailsAboveSixTenths, f.piles);
  ASSERT_EQ(run.status, RunStatus::Ok);
  // 1 fails, 0.5 converges; 1, 0.75 and 0.625 fail, 0.5625 converges; 0.625
  // fails, 0.59375 converges; 0.625 and 0.609375 fail, and 1/128 < 0.01.
  EXPECT_EQ(run.outcome.converged_steps, 3);
  EXPECT_EQ(run.outcome.last_lambda, 0.59375);
  EXPECT_TRUE(run.outcome.pile_failure);
  const std::string error = "error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED\n";
  EXPECT_NE(run.console.Contents().find(error), std::string::npos);
  EXPECT_NE(run.step_log.Contents().find(error), std::string::npos);
  EXPECT_EQ(StepTimes(run.report.Contents()).back(), "   STEP =    3   TIME =    0.5938");
  // The pile-group points at the end, on the trace.
  EXPECT_EQ(test::LinesStartingWith(run.trace.Contents(), "DD2      9").size(), 1u);
  EXPECT_NE(run.node_table.Contents().find("END_STEP_DATA"), std::string::npos);
}

TEST(RunPlateAnalysis, AnIncrementThatNeverConvergesLeavesNoStep) {
  test::PlateModelFile f = PlateOnSprings();
  f.maxiter = 0;  // one iteration, never converged
  test::PlateRun run("plate_none", f.Text());
  ASSERT_EQ(run.status, RunStatus::Ok);
  EXPECT_EQ(run.outcome.converged_steps, 0);
  EXPECT_FALSE(run.outcome.pile_failure);
  EXPECT_TRUE(StepTimes(run.report.Contents()).empty());
  EXPECT_EQ(run.node_table.Contents(), "END_STEP_DATA\n");
  // 1, 0.5, 0.25, ... 1/64, each once.
  EXPECT_EQ(test::LinesStartingWith(run.console.Contents(), "ITER =").size(), 7u);
}

// A cap's load or pile off the plate: the pile forces could not balance the
// load, so the analysis names each and takes no step. A load point with no
// value is harmless.
TEST(RunPlateAnalysis, ALoadOrAPileGroupThatMissesThePlateStopsTheAnalysis) {
  test::PlateModelFile f = PlateOnNineGroups(1.0e8);
  f.piles.push_back({5.0, 0.0});
  PlatePoint outside;
  outside.x = -4.0;
  outside.v[2] = -10.0;
  f.concentrated_loads.push_back(outside);
  PlatePoint empty;
  empty.x = 6.0;
  f.concentrated_loads.push_back(empty);
  test::PlateRun run("plate_outside", f.Text(), LinearGroup, f.piles);
  ASSERT_EQ(run.status, RunStatus::Ok);
  const std::string load =
      "     ** WARNING **  CONCENTRATED LOAD    2 AT X = -0.40000E+01, Y =  0.00000E+00 IS NOT ON "
      "THE PLATE: IT IS NOT APPLIED\n";
  const std::string pile =
      "     ** WARNING **  PILE GROUP   10 AT X =  0.50000E+01, Y =  0.00000E+00 IS NOT ON THE "
      "PLATE: IT IS NOT CONNECTED\n";
  for (const Channel* c : {&run.report, &run.console}) {
    EXPECT_NE(c->Contents().find(load), std::string::npos);
    EXPECT_NE(c->Contents().find(pile), std::string::npos);
  }
  EXPECT_EQ(run.outcome.unplaced, 2);
  EXPECT_EQ(run.outcome.converged_steps, 0);
  EXPECT_TRUE(run.outcome.heads.empty());
}

// Every halt: its status, its message, and no scratch file left behind.
TEST(RunPlateAnalysis, HaltsWithAStatusOfItsOwn) {
  struct Row {
    const char* name;
    std::function<void(test::PlateModelFile&)> spoil;
    GroupForcesFn forces;
    RunStatus status;
    std::string message;  // in the report
  };
  const std::vector<Row> rows = {
      {"a node in no element: CHECK2",
       [](test::PlateModelFile& f) {
         f.extra_nodes = " 134 0 9.0 9.0\n";
         f.extra_node_count = 1;
       },
       LinearGroup, RunStatus::PlateModelDiagnosed, "\n CHECK WHY NODE 134 NEVER APPEARS\n"},
      {"an element whose nodes run clockwise",
       [](test::PlateModelFile& f) {
         auto& c = f.mesh.connectivity[4];
         c = {c[0], c[3], c[2], c[1], c[7], c[6], c[5], c[4]};
       },
       LinearGroup, RunStatus::PlateNonPositiveJacobian,
       " ZERO OR NEGATIVE AREA\n           ELEMENT NUMBER     5\n"},
      {"a zero pivot: no bending stiffness",
       [](test::PlateModelFile& f) {
         f.material.t = 0.0;
         f.piles.clear();
       },
       LinearGroup, RunStatus::PlateZeroPivot,
       "    NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO."},
      {"a nodal load on no node",
       [](test::PlateModelFile& f) {
         f.nodal_loads.push_back({999, {}});
       },
       LinearGroup, RunStatus::PlateModelOutOfRange, "NODAL LOADS RECORD 1: NODE 999 OUT OF RANGE"},
      {"a failing pile analysis", [](test::PlateModelFile&) {}, BelowTheSoil,
       RunStatus::PileBelowDeepestLayer3D, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::PlateModelFile f = PlateOnNineGroups(1.0e8);
    row.spoil(f);
    test::PlateRun run("plate_halt", f.Text(), row.forces, f.piles);
    EXPECT_EQ(run.status, row.status) << run.report.Contents();
    EXPECT_NE(run.report.Contents().find(row.message), std::string::npos) << run.report.Contents();
    EXPECT_FALSE(run.scratch_left);
  }
}

TEST(RunPlateAnalysis, ADiagnosisListsTheRemainingRecords) {
  test::PlateModelFile f = PlateOnSprings();
  f.trailer = "LAST LINE\n";
  const std::string last = "     LAST LINE" + std::string(71, ' ') + "\n";
  // NGAUS 4: CHECK1 error 10, and every record after the control records
  // listed, from the first element's on.
  std::string text = f.Text();
  const std::size_t control = text.find('\n') + 1;
  const std::size_t gauss = text.find("2", control + 4 * 12);
  ASSERT_EQ(gauss, control + 5 * 12 - 1);
  text[gauss] = '4';
  const std::size_t first = text.find('\n', text.find('\n', control) + 1) + 1;
  std::string element = text.substr(first, text.find('\n', first) - first);
  element.resize(80, ' ');
  test::PlateRun run("plate_check1", text);
  EXPECT_EQ(run.status, RunStatus::PlateModelDiagnosed);
  const std::string& report = run.report.Contents();
  const std::string diagnosis = "\n\n *** DIAGNOSIS BY CHECK1, ERROR 10\n";
  EXPECT_NE(report.find(diagnosis + "\n\n NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS\n\n" +
                        "     " + element + "\n"),
            std::string::npos);
  EXPECT_EQ(report.substr(report.size() - last.size()), last);
  EXPECT_NE(run.console.Contents().find(diagnosis), std::string::npos);
  EXPECT_NE(run.step_log.Contents().find(diagnosis), std::string::npos);

  // CHECK2 lists what follows the records.
  f.extra_nodes = " 22 0 9.0 9.0\n";
  f.extra_node_count = 1;
  test::PlateRun check2("plate_check2", f.Text());
  EXPECT_EQ(check2.status, RunStatus::PlateModelDiagnosed);
  const std::string tail =
      " *** DIAGNOSIS BY CHECK2, ERROR 19       ASSOCIATED NUMBER    1\n\n\n"
      " NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS\n\n" +
      last;
  const std::string& text2 = check2.report.Contents();
  ASSERT_GE(text2.size(), tail.size());
  EXPECT_EQ(text2.substr(text2.size() - tail.size()), tail);
}

TEST(RunPlateAnalysis, StopsOnAStopRequestAndRemovesItsScratchFile) {
  const test::PlateModelFile f = PlateOnSprings();
  test::TempDir dir("plate_stop");
  test::WriteText(dir / "stop.txt", "1\n");
  // The stop-request file is read through the run's channels.
  auto store = NewModelStore();
  Channels io;
  io.path[ch::kStopRequest] = (dir / "stop.txt").string();
  Channel model, report, table, log, trace, console;
  model.OpenInMemory(f.Text());
  for (Channel* c : {&report, &table, &log, &trace, &console}) c->OpenInMemory();
  const auto scratch = dir / "equations.tmp";
  PlateOutcome outcome;
  EXPECT_EQ(RunPlateAnalysis(*store, io, {}, {model, report, table, log, trace, console, scratch},
                             outcome),
            RunStatus::StoppedByUser);
  EXPECT_FALSE(std::filesystem::exists(scratch));
  EXPECT_EQ(outcome.converged_steps, 0);
}

}  // namespace
}  // namespace zanto
