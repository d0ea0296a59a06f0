#include "engine/pile/lateral_condensation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/pile/lateral_fixture.h"

namespace zanto {
namespace {

using test::ConstantSprings;
using test::HyperbolicSprings;
using test::OracleOptions;
using test::PileFixture;

// A long pile (beta L about 12) on a constant modulus, loaded along y alone:
// the semi-infinite beam on an elastic foundation, head force over head
// deflection k / (2 beta) with a free head and k / beta with a fixed one,
// and the fixed head's moment k / (2 beta^2) per deflection. The same
// stiffness, to rounding, is what the solution itself gives per deflection:
// the springs are linear.
TEST(CondenseLateralHead, LinearSpringsGiveTheBeamOnElasticFoundation) {
  const double k = 1000.0;
  const double ei = 1.0e4;
  const double beta = std::pow(k / (4.0 * ei), 0.25);
  const double yt = 0.01;
  struct Case {
    int connect;
    double force_per_deflection;
    double moment_per_deflection;  // 0: not checked (free head: none)
  };
  for (const Case& c : {Case{kHeadPinned, k / (2.0 * beta), 0.0},
                        Case{kHeadFixed, k / beta, k / (2.0 * beta * beta)}}) {
    SCOPED_TRACE(c.connect == kHeadFixed ? "fixed head" : "free head");
    PileFixture f(30.0, 600, ei);
    auto soil = ConstantSprings(k);
    LateralOptions o = OracleOptions(1.0e-12);
    o.head[1] = {c.connect, yt, 0.0, 0.0};
    o.head[2] = {kHeadPinned, 0.0, 0.0, 0.0};
    LateralOutcome out;
    ASSERT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
    LateralHeadTangent tangent;
    ASSERT_EQ(CondenseLateralHead(o, soil, f.State(), tangent), RunStatus::Ok);
    const auto& kk = tangent.k;
    EXPECT_NEAR(kk[kNetY][kDeflectionY], c.force_per_deflection, 2e-3 * c.force_per_deflection);
    EXPECT_NEAR(kk[kNetY][kDeflectionY], out.net_force[1] / yt, 1e-9 * out.net_force[1] / yt);
    EXPECT_NEAR(kk[kMomentY][kDeflectionY], out.head_moment[1] / yt,
                1e-9 * std::fabs(out.head_moment[1] / yt) + 1e-9);
    if (c.moment_per_deflection > 0.0) {
      EXPECT_NEAR(std::fabs(kk[kMomentY][kDeflectionY]), c.moment_per_deflection,
                  2e-3 * c.moment_per_deflection);
    }
    // The undeflected direction is the same beam, and nothing couples them.
    EXPECT_NEAR(kk[kNetZ][kDeflectionZ], k / (2.0 * beta), 2e-3 * k / (2.0 * beta));
    EXPECT_EQ(kk[kNetZ][kDeflectionY], 0.0);
    EXPECT_EQ(kk[kNetY][kDeflectionZ], 0.0);
  }
}

// The head terms of a solution as a function of the four head inputs.
std::array<double, 4> HeadTerms(const LateralOptions& base, const std::array<double, 4>& in,
                                SoilModuliSource& soil) {
  PileFixture f(20.0, 80, 2.0e4, 0.6);
  LateralOptions o = base;
  o.head[1].deflection = in[kDeflectionY];
  o.head[1].slope = in[kSlopeY];
  o.head[2].deflection = in[kDeflectionZ];
  o.head[2].slope = in[kSlopeZ];
  LateralOutcome out;
  EXPECT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
  EXPECT_TRUE(out.converged);
  return {out.net_force[1], out.head_moment[1], out.net_force[2], out.head_moment[2]};
}

// On nonlinear springs of the resultant deflection, with the pile bent in
// both directions (the soil couples them), an axial force (P-delta) and
// every head connection, the condensed stiffness is the derivative of the
// solution's head terms: central differences of tightly converged
// solutions agree within 1E-6 of each term's scale.
TEST(CondenseLateralHead, NonlinearSpringsMatchCentralDifferences) {
  HyperbolicSprings soil(40.0, 0.01);
  LateralOptions o = OracleOptions(1.0e-14);
  o.max_iterations = 500;
  o.axial_force = 300.0;
  struct Heads {
    int y, z;
  };
  for (const Heads& heads : {Heads{kHeadFixed, kHeadElastic}, Heads{kHeadPinned, kHeadFixed}}) {
    SCOPED_TRACE(heads.y);
    o.head[1] = {heads.y, 0.0, 0.0, 5.0e3};
    o.head[2] = {heads.z, 0.0, 0.0, 5.0e3};
    const std::array<double, 4> at = {0.02, 0.002, 0.012, -0.001};
    PileFixture f(20.0, 80, 2.0e4, 0.6);
    LateralOptions solved = o;
    solved.head[1].deflection = at[kDeflectionY];
    solved.head[1].slope = at[kSlopeY];
    solved.head[2].deflection = at[kDeflectionZ];
    solved.head[2].slope = at[kSlopeZ];
    LateralOutcome out;
    ASSERT_EQ(f.Solve(solved, soil, out), RunStatus::Ok);
    LateralHeadTangent tangent;
    ASSERT_EQ(CondenseLateralHead(solved, soil, f.State(), tangent), RunStatus::Ok);

    const std::array<double, 4> steps = {1.0e-6, 1.0e-7, 1.0e-6, 1.0e-7};
    std::array<std::array<double, 4>, 4> differences{};
    for (int j = 0; j < 4; ++j) {
      std::array<double, 4> up = at, down = at;
      up[static_cast<std::size_t>(j)] += steps[static_cast<std::size_t>(j)];
      down[static_cast<std::size_t>(j)] -= steps[static_cast<std::size_t>(j)];
      const auto fu = HeadTerms(o, up, soil);
      const auto fd = HeadTerms(o, down, soil);
      for (int i = 0; i < 4; ++i) {
        differences[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
            (fu[static_cast<std::size_t>(i)] - fd[static_cast<std::size_t>(i)]) /
            (2.0 * steps[static_cast<std::size_t>(j)]);
      }
    }
    for (std::size_t i = 0; i < 4; ++i) {
      double scale = 0.0;
      for (double v : differences[i]) scale = std::max(scale, std::fabs(v));
      for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_NEAR(tangent.k[i][j], differences[i][j], 1e-6 * scale) << "term " << i << " input "
                                                                       << j;
      }
    }
    // The solution's own arrays are as the solver left them.
    LateralOutcome again;
    PileFixture g(20.0, 80, 2.0e4, 0.6);
    ASSERT_EQ(g.Solve(solved, soil, again), RunStatus::Ok);
    for (int k = 1; k <= f.State().nodes.nnodes; ++k) {
      EXPECT_EQ(f.State().nodes.es[k], g.State().nodes.es[k]);
      EXPECT_EQ(f.State().nodes.y[k], g.State().nodes.y[k]);
    }
  }
}

}  // namespace
}  // namespace zanto
