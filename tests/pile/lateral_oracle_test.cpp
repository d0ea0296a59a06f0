// The lateral solver against closed-form beam-column solutions: a long pile
// on springs of constant modulus (semi-infinite beam on an elastic
// foundation), with and without axial compression; a modulus growing
// linearly with depth (nondimensional long-pile coefficients); a cantilever
// without soil; and the order of convergence of the difference scheme.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "engine/pile/lateral_solver.h"
#include "tests/pile/lateral_fixture.h"

namespace zanto {
namespace {

using test::ConstantSprings;
using test::LinearSprings;
using test::NoSprings;
using test::OracleOptions;
using test::PileFixture;

// A semi-infinite beam EI y'''' + P y'' + k y = 0 (P compression) loaded at
// its head by the shear V0 and the moment M0 (M = -EI y'', V = EI y''' + P y',
// the force the head carries). With lambda^2 = sqrt(k / 4EI), the deflection
// is y = Re((A - iB) e^{zx}), z = -a + ib, a = sqrt(lambda^2 - P/4EI),
// b = sqrt(lambda^2 + P/4EI). Without P: y(0) = 2 lambda V0 / k - 2 lambda^2
// M0 / k and y'(0) = 4 lambda^3 M0 / k - 2 lambda^2 V0 / k (Hetenyi).
struct ElasticBeam {
  double ei, k, p;
  double A = 0.0, B = 0.0;
  std::complex<double> z;

  ElasticBeam(double ei_, double k_, double p_) : ei(ei_), k(k_), p(p_) {
    const double l2 = std::sqrt(k / (4.0 * ei));
    z = {-std::sqrt(l2 - p / (4.0 * ei)), std::sqrt(l2 + p / (4.0 * ei))};
  }
  std::complex<double> C() const { return {A, -B}; }
  double D(int n, double x) const { return (C() * std::pow(z, n) * std::exp(z * x)).real(); }
  double Y(double x) const { return D(0, x); }
  double Slope() const { return D(1, 0.0); }
  double Moment() const { return -ei * D(2, 0.0); }
  double Shear() const { return ei * D(3, 0.0) + p * D(1, 0.0); }

  // The coefficients A, B for given head conditions: two linear equations
  // r1 . (A, B) = v1, r2 . (A, B) = v2.
  void SolveFor(double r1a, double r1b, double v1, double r2a, double r2b, double v2) {
    const double det = r1a * r2b - r1b * r2a;
    A = (v1 * r2b - r1b * v2) / det;
    B = (r1a * v2 - v1 * r2a) / det;
  }
  // Rows of y^(n)(0) in A and B: Re((A - iB) z^n) = A Re(z^n) + B Im(z^n).
  double Ra(int n) const { return std::pow(z, n).real(); }
  double Rb(int n) const { return std::pow(z, n).imag(); }
};

struct HeadCase {
  std::string name;
  LateralHead head;
};

// Long pile on constant springs: lambda = (k / 4EI)^(1/4) = 0.1257, lambda L
// = 7.5, lambda h = 0.075.
constexpr double kEi = 1.0e5;
constexpr double kK = 100.0;
constexpr double kLength = 60.0;

ElasticBeam ClosedFormFor(const LateralHead& head, double p) {
  ElasticBeam beam(kEi, kK, p);
  const double yt = head.deflection;
  // y(0) = yt and the second condition by the connection code.
  switch (head.connect) {
    case kHeadPinned:  // y''(0) = 0
      beam.SolveFor(beam.Ra(0), beam.Rb(0), yt, beam.Ra(2), beam.Rb(2), 0.0);
      break;
    case kHeadFixed:  // y'(0) = St
      beam.SolveFor(beam.Ra(0), beam.Rb(0), yt, beam.Ra(1), beam.Rb(1), head.slope);
      break;
    default:  // -EI y''(0) = -kr (y'(0) - St)
      beam.SolveFor(beam.Ra(0), beam.Rb(0), yt, -kEi * beam.Ra(2) + head.spring * beam.Ra(1),
                    -kEi * beam.Rb(2) + head.spring * beam.Rb(1), head.spring * head.slope);
      break;
  }
  return beam;
}

void ExpectMatchesBeam(const PileFixture& f, const LateralOutcome& out, const ElasticBeam& beam,
                       double tol) {
  // Forces are compared against the larger of the head shear and moment
  // scales, so that a force that should vanish is held to the same scale.
  const double lambda = std::pow(kK / (4.0 * kEi), 0.25);
  const double force_scale = std::max(std::fabs(beam.Shear()), std::fabs(beam.Moment()) * lambda);
  const double slope_scale = std::max(std::fabs(beam.Slope()), std::fabs(beam.Y(0.0)) * lambda);
  EXPECT_NEAR(out.net_force[1], beam.Shear(), tol * force_scale);
  EXPECT_NEAR(out.head_shear[1], beam.Shear(), tol * force_scale);
  EXPECT_NEAR(out.head_moment[1], beam.Moment(), tol * force_scale / lambda);
  EXPECT_NEAR(out.head_slope[1], beam.Slope(), tol * slope_scale);
  const LateralState& s = f.store->lateral;
  double ymax = 0.0;
  for (int k = 1; k <= s.nodes.nnodes; ++k) ymax = std::max(ymax, std::fabs(beam.Y(s.nodes.x[k])));
  for (int k = 1; k <= s.nodes.nnodes; ++k) {
    SCOPED_TRACE("node " + std::to_string(k));
    EXPECT_NEAR(s.dir[1].y[k], beam.Y(s.nodes.x[k]), tol * ymax);
  }
}

TEST(LateralSolverOracle, LongPileOnConstantSpringsMatchesElasticFoundation) {
  const double lambda = std::pow(kK / (4.0 * kEi), 0.25);
  const double h0 = 10.0;  // head shear (force)
  const double m0 = 50.0;  // head moment (force length)
  const std::vector<HeadCase> cases = {
      // Free head under a shear: y(0) = 2 lambda H / k.
      {"free head, shear", {kHeadPinned, 2.0 * lambda * h0 / kK, 0.0, 0.0}},
      // Free head under a moment alone: y(0) = -2 lambda^2 M0 / k, y'(0) =
      // 4 lambda^3 M0 / k, imposed as deflection and slope.
      {"free head, moment",
       {kHeadFixed, -2.0 * lambda * lambda * m0 / kK, 4.0 * std::pow(lambda, 3) * m0 / kK, 0.0}},
      // Fixed head under a shear: y(0) = lambda H / k.
      {"fixed head, shear", {kHeadFixed, lambda * h0 / kK, 0.0, 0.0}},
      {"elastic head", {kHeadElastic, 0.1, 0.002, 3.0e4}},
      {"unknown code acts as elastic", {7, 0.1, 0.002, 3.0e4}},
  };
  for (const HeadCase& c : cases) {
    SCOPED_TRACE(c.name);
    PileFixture f(kLength, 100, kEi);
    auto soil = ConstantSprings(kK);
    LateralOptions o = OracleOptions();
    o.planar = true;
    o.head[1] = c.head;
    LateralOutcome out;
    ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
    ASSERT_TRUE(out.converged);
    ExpectMatchesBeam(f, out, ClosedFormFor(c.head, 0.0), 0.01);
  }
  // The closed forms of the free head, as a check on the oracle itself.
  const ElasticBeam shear = ClosedFormFor(cases[0].head, 0.0);
  EXPECT_NEAR(shear.Shear(), h0, 1e-9 * h0);
  EXPECT_NEAR(shear.Slope(), -2.0 * lambda * lambda * h0 / kK, 1e-12);
  const ElasticBeam moment = ClosedFormFor(cases[1].head, 0.0);
  EXPECT_NEAR(moment.Moment(), m0, 1e-9 * m0);
  EXPECT_NEAR(moment.Shear(), 0.0, 1e-9 * h0);
}

TEST(LateralSolverOracle, ThreeDimensionalPileSolvesBothDirections) {
  // Linear springs do not couple the directions: each matches its own beam.
  PileFixture f(kLength, 100, kEi);
  auto soil = ConstantSprings(kK);
  LateralOptions o = OracleOptions();
  o.head[1] = {kHeadPinned, 0.05, 0.0, 0.0};
  o.head[2] = {kHeadFixed, -0.02, 0.001, 0.0};
  LateralOutcome out;
  ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
  const ElasticBeam by = ClosedFormFor(o.head[1], 0.0);
  const ElasticBeam bz = ClosedFormFor(o.head[2], 0.0);
  EXPECT_NEAR(out.net_force[1], by.Shear(), 0.01 * std::fabs(by.Shear()));
  EXPECT_NEAR(out.net_force[2], bz.Shear(), 0.01 * std::fabs(bz.Shear()));
  EXPECT_NEAR(out.head_moment[2], bz.Moment(), 0.01 * std::fabs(bz.Moment()));
  EXPECT_NEAR(out.head_moment[1], 0.0, 1e-9 * std::fabs(bz.Moment()));
}

TEST(LateralSolverOracle, AxialCompressionFollowsBeamColumnOnSprings) {
  // Under compression P the head stiffness falls towards zero as P nears
  // the buckling load of the beam on springs with a free head, sqrt(k EI)
  // (half the 2 sqrt(k EI) of the infinite beam). The pile is made longer so
  // that the slower decay at high P stays within it: lambda L = 10 with
  // h = L / 100.
  const double pcr = std::sqrt(kK * kEi);
  const double length = 10.0 / std::pow(kK / (4.0 * kEi), 0.25);
  double previous = 0.0;
  for (double ratio : {0.0, 0.25, 0.5, 0.75, 0.9}) {
    SCOPED_TRACE("P / Pcr = " + std::to_string(ratio));
    for (bool by_node : {false, true}) {
      SCOPED_TRACE(by_node ? "node-wise axial force" : "constant axial force");
      PileFixture f(length, 100, kEi);
      auto soil = ConstantSprings(kK);
      LateralOptions o = OracleOptions();
      o.planar = true;
      o.head[1] = {kHeadPinned, 0.1, 0.0, 0.0};
      const std::vector<double> nodes(101, ratio * pcr);
      if (by_node) {
        o.axial_by_node = nodes;
      } else {
        o.axial_force = ratio * pcr;
      }
      LateralOutcome out;
      ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
      const ElasticBeam beam = ClosedFormFor(o.head[1], ratio * pcr);
      // Near buckling the head force is a small difference of large terms:
      // forces are held to 1 % of the head force without axial load.
      const double force_scale = ClosedFormFor(o.head[1], 0.0).Shear();
      EXPECT_NEAR(out.net_force[1], beam.Shear(), 0.01 * force_scale);
      EXPECT_NEAR(out.head_shear[1], beam.Shear(), 0.01 * force_scale);
      EXPECT_NEAR(out.head_slope[1], beam.Slope(), 0.01 * std::fabs(beam.Slope()));
      if (!by_node) {
        if (ratio > 0.0) {
          EXPECT_LT(out.net_force[1], previous);
        }
        previous = out.net_force[1];
      }
    }
  }
}

// Nondimensional coefficients of a long pile (L / T >= 5) in soil whose
// modulus grows linearly with depth, Es = kh z, T = (EI / kh)^(1/5), free
// head: y = Ay H T^3 / EI + By M T^2 / EI, S = As H T^2 / EI + Bs M T / EI,
// with M positive where EI y'' is.
constexpr double kAy = 2.435;
constexpr double kAs = -1.623;
constexpr double kBy = 1.623;
constexpr double kBs = -1.750;

TEST(LateralSolverOracle, ModulusGrowingWithDepthMatchesLongPileCoefficients) {
  const double ei = 2.0e6;
  const double kh = 50.0;
  const double t = std::pow(ei / kh, 0.2);
  const double h0 = 100.0;
  const double m0 = 300.0;
  struct Row {
    std::string name;
    LateralHead head;
    double shear, moment, slope;
  };
  const std::vector<Row> rows = {
      {"free head, shear",
       {kHeadPinned, kAy * h0 * std::pow(t, 3) / ei, 0.0, 0.0},
       h0,
       0.0,
       kAs * h0 * t * t / ei},
      {"free head, moment",
       {kHeadFixed, kBy * m0 * t * t / ei, kBs * m0 * t / ei, 0.0},
       0.0,
       -m0,  // this solver's moment is -EI y''
       kBs * m0 * t / ei},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    PileFixture f(10.0 * t, 100, ei);
    auto soil = LinearSprings(kh);
    LateralOptions o = OracleOptions();
    o.planar = true;
    o.head[1] = r.head;
    LateralOutcome out;
    ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
    const double force_scale = std::max(std::fabs(r.shear), std::fabs(r.moment) / t);
    EXPECT_NEAR(out.net_force[1], r.shear, 0.01 * force_scale);
    EXPECT_NEAR(out.head_moment[1], r.moment, 0.01 * force_scale * t);
    EXPECT_NEAR(out.head_slope[1], r.slope, 0.01 * std::fabs(r.slope));
  }
}

TEST(LateralSolverOracle, CantileverWithoutSoilFollowsBeamTheory) {
  // Fixed head, free tip, uniform load w in both directions, all nodes above
  // the ground: tip deflection w L^4 / 8EI, tip slope w L^3 / 6EI, head
  // moment -w L^2 / 2 (as -EI y''), head shear and net force -w L.
  const double length = 10.0;
  const double ei = 2000.0;
  const double wy = 3.0;
  const double wz = -1.5;
  PileFixture f(length, 100, ei, 1.0, 2.0 * length);
  auto soil = NoSprings();
  LateralOptions o = OracleOptions();
  o.head[1] = {kHeadFixed, 0.0, 0.0, 0.0};
  o.head[2] = {kHeadFixed, 0.0, 0.0, 0.0};
  const std::vector<double> ly(101, wy);
  const std::vector<double> lz(101, wz);
  o.load_y = ly;
  o.load_z = lz;
  LateralOutcome out;
  ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
  const LateralState& s = f.State();
  const int t = s.nodes.nnodes;
  for (int d = 1; d <= 2; ++d) {
    SCOPED_TRACE("direction " + std::to_string(d));
    const double w = d == 1 ? wy : wz;
    const double tol = 1.0e-3;  // relative; the scheme is second order in h = L / 100
    EXPECT_NEAR(s.dir[d].y[t], w * std::pow(length, 4) / (8.0 * ei),
                tol * std::fabs(w * std::pow(length, 4) / (8.0 * ei)));
    EXPECT_NEAR(s.dir[d].slope[t], w * std::pow(length, 3) / (6.0 * ei),
                tol * std::fabs(w * std::pow(length, 3) / (6.0 * ei)));
    EXPECT_NEAR(out.head_moment[d], -w * length * length / 2.0,
                tol * std::fabs(w * length * length / 2.0));
    EXPECT_NEAR(out.head_shear[d], -w * length, tol * std::fabs(w * length));
    EXPECT_NEAR(out.net_force[d], -w * length, 1e-9 * std::fabs(w * length));
  }
}

TEST(LateralSolverOracle, HalvingTheIncrementQuartersTheError) {
  // Successive differences of the head slope and of the net force over
  // n = 25, 50, 100 increments of the same pile fall about fourfold.
  const double yt = 0.1;
  double slope[3] = {};
  double force[3] = {};
  const int increments[3] = {25, 50, 100};
  for (int i = 0; i < 3; ++i) {
    PileFixture f(kLength, increments[i], kEi);
    auto soil = ConstantSprings(kK);
    LateralOptions o = OracleOptions();
    o.planar = true;
    o.head[1] = {kHeadPinned, yt, 0.0, 0.0};
    LateralOutcome out;
    ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
    slope[i] = out.head_slope[1];
    force[i] = out.net_force[1];
  }
  const double slope_ratio = (slope[0] - slope[1]) / (slope[1] - slope[2]);
  const double force_ratio = (force[0] - force[1]) / (force[1] - force[2]);
  EXPECT_NEAR(slope_ratio, 4.0, 0.4);
  EXPECT_NEAR(force_ratio, 4.0, 0.4);
}

}  // namespace
}  // namespace zanto
