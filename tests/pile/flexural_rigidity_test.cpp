#include "engine/pile/flexural_rigidity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/pile/lateral_fixture.h"

namespace zanto {
namespace {

using test::ConstantSprings;
using test::NoSprings;
using test::OracleOptions;
using test::PileFixture;

struct Point {
  double moment, curvature;
};

void AddCurve(MomentCurvatureSet& set, double p, const std::vector<Point>& points) {
  MomentCurvatureCurve& c = set.curves[++set.curves.count];
  c.axial_load = p;
  c.points.count = 0;
  for (const Point& pt : points) c.points[++c.points.count] = {pt.moment, pt.curvature};
}

// Two axial-force levels, 100 and 300.
MomentCurvatureSet TwoLevelSet() {
  MomentCurvatureSet set;
  AddCurve(set, 100.0, {{10.0, 0.001}, {15.0, 0.002}, {18.0, 0.004}});
  AddCurve(set, 300.0, {{20.0, 0.001}, {30.0, 0.002}, {33.0, 0.005}});
  return set;
}

TEST(MomentCurvatureRigidity, InterpolatesOnCurvatureAndAxialForce) {
  struct Row {
    std::string name;
    double p, phi, ei;
    bool beyond;
  };
  const std::vector<Row> rows = {
      {"zero curvature: initial secant", 100.0, 0.0, 10000.0, false},
      {"at the first point", 100.0, 0.001, 10000.0, false},
      // M = 10 + 0.0005 x 5000 = 12.5
      {"between points", 100.0, 0.0015, 12.5 / 0.0015, false},
      {"at the last point", 100.0, 0.004, 18.0 / 0.004, false},
      {"beyond the last point: moment held", 100.0, 0.008, 18.0 / 0.008, true},
      {"axial force below the first level", 50.0, 0.0015, 12.5 / 0.0015, false},
      // M = 20 + 0.0005 x 10000 = 25
      {"axial force above the last level", 500.0, 0.0015, 25.0 / 0.0015, false},
      {"axial force at the last level", 300.0, 0.0015, 25.0 / 0.0015, false},
      // Halfway: (12.5 + 25) / 2 / 0.0015
      {"between levels", 200.0, 0.0015, 18.75 / 0.0015, false},
      // Level 1 beyond its last point (18), level 2 at 30 + 0.0026 x 1000 =
      // 32.6; the last curvature at P = 200 is 0.0045.
      {"between levels, beyond the interpolated last point", 200.0, 0.0046,
       (18.0 + 32.6) / 2.0 / 0.0046, true},
  };
  const MomentCurvatureSet set = TwoLevelSet();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const SecantRigidity s = MomentCurvatureRigidity(set, r.p, r.phi);
    EXPECT_TRUE(s.valid);
    EXPECT_NEAR(s.ei, r.ei, 1e-9 * r.ei);
    EXPECT_EQ(s.beyond_last, r.beyond);
  }
}

TEST(MomentCurvatureRigidity, CurveFromTheOriginUsesItsFirstPositivePoint) {
  MomentCurvatureSet set;
  AddCurve(set, 0.0, {{0.0, 0.0}, {10.0, 0.001}, {15.0, 0.002}});
  EXPECT_NEAR(MomentCurvatureRigidity(set, 0.0, 0.0).ei, 10000.0, 1e-9);
  EXPECT_NEAR(MomentCurvatureRigidity(set, 0.0, 0.0005).ei, 10000.0, 1e-9);
  EXPECT_NEAR(MomentCurvatureRigidity(set, 0.0, 0.0015).ei, 12.5 / 0.0015, 1e-9);
  MomentCurvatureSet empty;
  EXPECT_FALSE(MomentCurvatureRigidity(empty, 0.0, 0.001).valid);
  MomentCurvatureSet flat;
  AddCurve(flat, 0.0, {{0.0, 0.0}});
  EXPECT_FALSE(MomentCurvatureRigidity(flat, 0.0, 0.001).valid);
}

// The pile of the solver tests with one moment-curvature set on its section.
void UseSet(PileFixture& f, const MomentCurvatureSet& set, bool both) {
  f.store->mc_sets.count = 1;
  f.store->mc_sets[1] = set;
  f.Section().mc_set_z = 1;
  f.Section().mc_set_y = both ? 1 : 0;
}

TEST(UpdateFlexuralRigidity, CantileverTakesTheSecantOfItsMoment) {
  // A statically determinate cantilever: M(u) = w u^2 / 2 at distance u from
  // the tip, whatever the rigidity. Curve: M = 1000 phi up to (10, 0.01),
  // then M = 10 + 200 (phi - 0.01). At the head M = 20, phi = 0.06, EI =
  // 333.33. Tip deflection, by moment areas: the integral of phi(u) u du over
  // 0..L = 0.125 + 0.875 = 1.0.
  const double length = 10.0;
  const double w = 0.4;
  PileFixture f(length, 100, 1000.0);
  MomentCurvatureSet set;
  AddCurve(set, 0.0, {{10.0, 0.01}, {110.0, 0.51}});
  UseSet(f, set, false);
  auto soil = NoSprings();
  LateralOptions o = OracleOptions(1.0e-10);
  o.max_iterations = 200;
  o.planar = false;
  o.nonlinear_ei = true;
  o.head[1] = {kHeadFixed, 0.0, 0.0, 0.0};
  o.head[2] = {kHeadFixed, 0.0, 0.0, 0.0};
  const std::vector<double> load(101, w);
  o.load_y = load;
  LateralOutcome out;
  ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
  ASSERT_TRUE(out.converged);
  EXPECT_FALSE(out.plastic_hinge);
  const LateralState& s = f.State();
  EXPECT_NEAR(out.head_moment[1], -20.0, 0.001 * 20.0);
  EXPECT_NEAR(s.dir[1].r[1], 20.0 / 0.06, 0.01 * 20.0 / 0.06);
  EXPECT_NEAR(s.dir[1].y[101], 1.0, 0.01);
  // Direction 2 has no set and no load: its linear rigidity stays.
  EXPECT_EQ(s.dir[2].r[1], 1000.0);
  EXPECT_EQ(f.report.Contents(), "");

  // Without the option the linear rigidity gives w L^4 / 8 EI.
  o.nonlinear_ei = false;
  ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
  EXPECT_NEAR(s.dir[1].y[101], w * std::pow(length, 4) / 8000.0, 1e-3 * 0.5);
  EXPECT_EQ(s.dir[1].r[1], 1000.0);
}

TEST(UpdateFlexuralRigidity, HeadBeyondTheCurveFormsAPlasticHinge) {
  // Fixed head pushed so far that its elastic moment would be about 316:
  // an elastic-plastic section (one point, Mp = 200 at phi = 0.002) yields at
  // the head, where the moment stays at Mp. Below the hinge the pile is a
  // free head under Mp: yt = 2 lambda H / k - 2 lambda^2 Mp / k gives H.
  PileFixture f(60.0, 100, 1.0e5);
  MomentCurvatureSet set;
  AddCurve(set, 0.0, {{200.0, 0.002}});
  UseSet(f, set, true);
  auto soil = ConstantSprings(100.0);
  LateralOptions o = OracleOptions(1.0e-9);
  o.max_iterations = 500;
  o.planar = true;
  o.group = 12;
  o.nonlinear_ei = true;
  o.head[1] = {kHeadFixed, 0.1, 0.0, 0.0};
  LateralOutcome out;
  ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
  ASSERT_TRUE(out.converged);
  EXPECT_TRUE(out.plastic_hinge);
  EXPECT_NEAR(out.head_moment[1], 200.0, 0.01 * 200.0);
  const double lambda = std::pow(100.0 / 4.0e5, 0.25);
  const double h = (100.0 * 0.1 + 2.0 * lambda * lambda * 200.0) / (2.0 * lambda);
  EXPECT_NEAR(out.net_force[1], h, 0.01 * h);
  EXPECT_EQ(f.report.Contents(), "\n          PLASTIC HINGE IS FORMED IN GROUP   12\n");
  EXPECT_EQ(f.log.Contents(), "");

  // The cap solver's trial evaluations keep the report quiet.
  f.report.OpenInMemory();
  f.log.OpenInMemory();
  o.print_hinge = false;
  ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
  EXPECT_TRUE(out.plastic_hinge);
  EXPECT_EQ(f.report.Contents() + f.log.Contents(), "");
}

}  // namespace
}  // namespace zanto
