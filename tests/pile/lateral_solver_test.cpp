#include "engine/pile/lateral_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/pile/lateral_fixture.h"

namespace zanto {
namespace {

using test::ConstantSprings;
using test::HyperbolicSprings;
using test::NoSprings;
using test::OracleOptions;
using test::PileFixture;

// A source that records what the solver hands it and may fail.
class RecordingSource : public SoilModuliSource {
 public:
  RunStatus InitialModuli(PileNodes& n) override {
    ++initial_calls;
    Fill(n);
    return fail_initial;
  }
  RunStatus Update(PileNodes& n) override {
    ++update_calls;
    if (update_calls == 1) {
      for (int k = 1; k <= n.nnodes; ++k) first_update_y.push_back(n.y[k]);
    }
    Fill(n);
    return update_calls >= fail_update_at ? fail_status : RunStatus::Ok;
  }
  void Fill(PileNodes& n) const {
    for (int k = 1; k <= n.nnodes; ++k) n.es[k] = 50.0;
  }
  int initial_calls = 0;
  int update_calls = 0;
  RunStatus fail_initial = RunStatus::Ok;
  int fail_update_at = 1000;
  RunStatus fail_status = RunStatus::Ok;
  std::vector<double> first_update_y;
};

TEST(SolveLateralPile, ConvergedPileStillTakesTwoSolutions) {
  PileFixture f(20.0, 40, 1.0e4);
  auto soil = ConstantSprings(50.0);
  LateralOptions o = OracleOptions(1.0e-3);
  o.head[1] = {kHeadPinned, 0.01, 0.0, 0.0};
  o.head[2] = {kHeadFixed, 0.02, 0.0, 0.0};
  LateralOutcome out;
  ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
  EXPECT_TRUE(out.converged);
  EXPECT_FALSE(out.no_closure);
  EXPECT_EQ(out.iterations, 2);
  EXPECT_EQ(soil.initial_calls, 1);
  EXPECT_EQ(soil.update_calls, 1);
  EXPECT_EQ(f.report.Contents(), "");
}

TEST(SolveLateralPile, MaxitOneGivesTheNoClosureWarning) {
  PileFixture f(20.0, 40, 1.0e4);
  auto soil = ConstantSprings(50.0);
  LateralOptions o = OracleOptions(1.0e-3);
  o.max_iterations = 1;
  o.group = 7;
  o.head[1] = {kHeadPinned, 0.01, 0.0, 0.0};
  LateralOutcome out;
  ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
  EXPECT_TRUE(out.no_closure);
  EXPECT_FALSE(out.converged);
  EXPECT_EQ(out.iterations, 2);
  const std::string warning =
      "\n\n     ** WARNING **  NO CLOSURE OF A LLP AFTER     1  ITERATIONS          PILE GROUP    "
      "7\n";
  EXPECT_EQ(f.report.Contents(), warning);
  EXPECT_EQ(f.log.Contents(), warning);
  // The results hold the one solution made.
  EXPECT_GT(out.net_force[1], 0.0);
}

TEST(SolveLateralPile, NonlinearSoilIteratesUntilDeflectionsSettle) {
  const double pu = 40.0;
  const double y50 = 0.01;
  const double tol = 1.0e-7;
  PileFixture f(20.0, 50, 1.0e4);
  HyperbolicSprings soil(pu, y50);
  LateralOptions o = OracleOptions(tol);
  o.head[1] = {kHeadFixed, 0.05, 0.0, 0.0};
  LateralOutcome out;
  ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
  ASSERT_TRUE(out.converged);
  EXPECT_GT(out.iterations, 3);
  // The moduli of the last solution belong to its deflections, within the
  // tolerance: dEs / dy = pu / (y50 + y)^2 at most pu / y50^2.
  const LateralState& s = f.State();
  for (int k = 1; k <= s.nodes.nnodes; ++k) {
    const double y = std::hypot(s.dir[1].y[k], s.dir[2].y[k]);
    EXPECT_NEAR(s.nodes.es[k], pu / (y50 + y), tol * pu / (y50 * y50));
  }
}

TEST(SolveLateralPile, DirectionsCoupleThroughTheResultantDeflection) {
  // Soil that depends only on the resultant deflection is isotropic: a head
  // deflection d along (0.6, 0.8) gives the planar solution of d turned
  // into that direction.
  const double d = 0.05;
  HyperbolicSprings soil(40.0, 0.01);
  PileFixture planar(20.0, 50, 1.0e4);
  LateralOptions o = OracleOptions(1.0e-10);
  o.planar = true;
  o.head[1] = {kHeadPinned, d, 0.0, 0.0};
  LateralOutcome p;
  ASSERT_EQ(planar.Solve(o, soil, p), RunStatus::Ok);

  PileFixture spatial(20.0, 50, 1.0e4);
  o.planar = false;
  o.head[1] = {kHeadPinned, 0.6 * d, 0.0, 0.0};
  o.head[2] = {kHeadPinned, 0.8 * d, 0.0, 0.0};
  LateralOutcome s;
  ASSERT_EQ(spatial.Solve(o, soil, s), RunStatus::Ok);
  EXPECT_NEAR(s.net_force[1], 0.6 * p.net_force[1], 1e-6 * p.net_force[1]);
  EXPECT_NEAR(s.net_force[2], 0.8 * p.net_force[1], 1e-6 * p.net_force[1]);
  for (int k = 1; k <= 51; ++k) {
    EXPECT_NEAR(spatial.State().dir[2].y[k], 0.8 * planar.State().dir[1].y[k], 1e-8);
  }
}

TEST(SolveLateralPile, PlanarSolverStartsFromAStraightLine) {
  PileFixture f(10.0, 4, 1.0e4);
  RecordingSource soil;
  LateralOptions o = OracleOptions(1.0e-6);
  o.planar = true;
  o.head[1] = {kHeadPinned, -0.08, 0.0, 0.0};
  LateralOutcome out;
  ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
  EXPECT_EQ(soil.initial_calls, 0);
  // |y| of the line from -0.08 at the head to 0 at the tip.
  const std::vector<double> line = {0.08, 0.06, 0.04, 0.02, 0.0};
  ASSERT_EQ(soil.first_update_y.size(), line.size());
  for (std::size_t i = 0; i < line.size(); ++i) EXPECT_NEAR(soil.first_update_y[i], line[i], 1e-15);
}

TEST(SolveLateralPile, SoilStatusEndsTheSolverAtOnce) {
  struct Row {
    std::string name;
    bool planar;
    RunStatus initial;
    int update_at;
    int expected_updates;
  };
  const std::vector<Row> rows = {
      {"initial moduli", false, RunStatus::WeakRockZeroStrength, 1000, 0},
      {"second update", false, RunStatus::Ok, 2, 2},
      {"planar start", true, RunStatus::Ok, 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    PileFixture f(10.0, 10, 1.0e4);
    RecordingSource soil;
    soil.fail_initial = r.initial;
    soil.fail_update_at = r.update_at;
    soil.fail_status = RunStatus::SandZeroFrictionAngle;
    LateralOptions o = OracleOptions(0.0);  // never converges before the failure
    o.planar = r.planar;
    o.head[1] = {kHeadPinned, 0.01, 0.0, 0.0};
    LateralOutcome out;
    const RunStatus want = r.initial != RunStatus::Ok ? r.initial : soil.fail_status;
    EXPECT_EQ(f.Solve(o, soil, out), want);
    EXPECT_EQ(soil.update_calls, r.expected_updates);
    EXPECT_FALSE(out.converged);
  }
}

TEST(SolveLateralPile, PinnedHeadWithoutDeflectionCarriesNoMoment) {
  // A load on the upper part of the pile: the head stays put and free to
  // rotate, so its moment is zero and its shear balances soil and load.
  PileFixture f(30.0, 100, 1.0e5);
  auto soil = ConstantSprings(100.0);
  LateralOptions o = OracleOptions();
  o.planar = true;
  o.head[1] = {kHeadPinned, 0.0, 0.0, 0.0};
  std::vector<double> w(101, 0.0);
  for (int k = 1; k <= 30; ++k) w[static_cast<std::size_t>(k - 1)] = 2.0;
  o.load_y = w;
  LateralOutcome out;
  ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
  const LateralState& s = f.State();
  double mmax = 0.0;
  for (int k = 1; k <= 101; ++k) mmax = std::max(mmax, std::fabs(s.dir[1].moment[k]));
  EXPECT_GT(mmax, 1.0);
  EXPECT_NEAR(out.head_moment[1], 0.0, 1e-10 * mmax);
  EXPECT_EQ(s.dir[1].y[1], 0.0);
  EXPECT_LT(out.net_force[1], 0.0);  // the head holds the pile back against the load
  EXPECT_NEAR(out.head_shear[1], out.net_force[1], 0.01 * std::fabs(out.net_force[1]));
}

TEST(SolveLateralPile, SoilMovementPushesAHeldPile) {
  // Soil moving by m everywhere around a long pile whose head is held at 0
  // and free to rotate: far from the head the pile moves with the soil, and
  // the head holds it back with the force of a free head pushed by -m,
  // -k m / (2 lambda).
  const double ei = 1.0e5;
  const double k = 100.0;
  const double m = 0.02;
  const double lambda = std::pow(k / (4.0 * ei), 0.25);
  PileFixture f(60.0, 100, ei);
  auto soil = ConstantSprings(k);
  SoilMovementCurve curve;
  curve.count = 2;
  curve[1] = {-1.0, m, 0.0};
  curve[2] = {100.0, m, 0.0};
  LateralOptions o = OracleOptions();
  o.planar = true;
  o.movement = &curve;
  o.head[1] = {kHeadPinned, 0.0, 0.0, 0.0};
  LateralOutcome out;
  ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
  EXPECT_NEAR(out.net_force[1], -k * m / (2.0 * lambda), 0.01 * k * m / (2.0 * lambda));
  EXPECT_NEAR(f.State().dir[1].y[101], m, 0.01 * m);
  // The soil reaction is measured from the moving soil: none far down.
  EXPECT_NEAR(f.State().dir[1].reaction[101], 0.0, 0.01 * k * m);
  EXPECT_TRUE(f.State().nodes.has_movement);
  EXPECT_EQ(f.State().nodes.move1[50], m);
}

TEST(SolveLateralPile, ZeroPivotRowContributesNothing) {
  // EI = 1, h = 1, no soil, pinned head and Q = 2.5: the pivot of node 2 is
  // c - a = (1 + 4 + 1 - 2 x 2.5) - 1 = 0 exactly.
  PileFixture f(10.0, 10, 1.0);
  auto soil = NoSprings();
  LateralOptions o = OracleOptions();
  o.planar = true;
  o.axial_force = 2.5;
  o.head[1] = {kHeadPinned, 0.1, 0.0, 0.0};
  LateralOutcome out;
  ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
  const LateralState& s = f.State();
  EXPECT_EQ(s.dir[1].y[2], 0.0);
  for (int k = 0; k <= 13; ++k) EXPECT_TRUE(std::isfinite(s.dir[1].y[k])) << k;
  for (int k = 1; k <= 11; ++k) {
    EXPECT_TRUE(std::isfinite(s.dir[1].moment[k])) << k;
    EXPECT_TRUE(std::isfinite(s.dir[1].shear[k])) << k;
  }
  EXPECT_TRUE(std::isfinite(out.net_force[1]));
}

// The solver clears and copies only the nodes of the pile in hand: a short
// pile solved in the state a longer one left behind gives, to the last bit,
// what it gives in a fresh state, in both solvers, with an axial force and
// a distributed load that the longer pile's arrays held as well.
TEST(SolveLateralPile, ShortPileAfterALongOneGivesWhatItGivesAlone) {
  for (const bool planar : {false, true}) {
    SCOPED_TRACE(planar ? "planar" : "three-dimensional");
    HyperbolicSprings soil(40.0, 0.01);
    const std::vector<double> load(200, 0.5);
    LateralOptions o = OracleOptions(1.0e-9);
    o.planar = planar;
    o.axial_force = 30.0;
    o.load_y = load;
    o.load_z = load;
    o.head[1] = {kHeadFixed, 0.03, 0.0, 0.0};
    o.head[2] = {kHeadPinned, 0.02, 0.0, 0.0};
    LateralOutcome out;

    PileFixture reused(40.0, 160, 1.0e4);
    ASSERT_EQ(reused.Solve(o, soil, out), RunStatus::Ok);
    ModelStore& s = *reused.store;
    s.properties[1].increments = 30;
    s.properties[1].length = 12.0;
    s.work.sections[1][1].to = 12.0;
    SetUpPileNodes(s.work, s.properties, 1, s.lateral.nodes);
    LateralOutcome after;
    ASSERT_EQ(reused.Solve(o, soil, after), RunStatus::Ok);

    PileFixture fresh(12.0, 30, 1.0e4);
    LateralOutcome alone;
    ASSERT_EQ(fresh.Solve(o, soil, alone), RunStatus::Ok);
    EXPECT_EQ(after.iterations, alone.iterations);
    for (int d = 1; d <= 2; ++d) {
      EXPECT_EQ(after.net_force[d], alone.net_force[d]);
      EXPECT_EQ(after.head_moment[d], alone.head_moment[d]);
      for (int k = -1; k <= 33; ++k) {
        EXPECT_EQ(reused.State().dir[d].y[k], fresh.State().dir[d].y[k]) << "node " << k;
      }
      for (int k = 1; k <= 31; ++k) {
        EXPECT_EQ(reused.State().dir[d].moment[k], fresh.State().dir[d].moment[k]) << "node " << k;
      }
    }
  }
}

TEST(SolveLateralPile, RejectsAPileWithoutIncrements) {
  PileFixture f(10.0, 0, 1.0e4);
  auto soil = NoSprings();
  LateralOutcome out;
  testing::internal::CaptureStderr();
  EXPECT_EQ(f.Solve(OracleOptions(), soil, out), RunStatus::InternalError);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("run error: internal fault: "),
            std::string::npos);
  EXPECT_EQ(soil.initial_calls, 0);
}

}  // namespace
}  // namespace zanto
