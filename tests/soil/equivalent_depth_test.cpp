#include "engine/soil/equivalent_depth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tests/soil/hand_formulas.h"
#include "tests/soil/py_driver.h"

namespace zanto {
namespace {

using test::CoefficientsByHand;
using test::kHandPi;
using test::PyDriver;

PyNodeParams Params(int model, double cu, double gamma, double b = 1.0) {
  PyNodeParams q;
  q.model = model;
  q.cu = cu;
  q.ca = cu;
  q.gamma = gamma;
  q.b = b;
  q.pi = kHandPi;
  return q;
}

TEST(EquivalentDepth, SoftClayOnBothBranches) {
  // cu 20, b 1, gamma 8: xr = 6 x 20 / (8 + 10) = 20/3;
  // W = 3 x 20 x xr + 0.5 x 8 x xr^2 + 0.25 x 20 x xr^2 = 800; pd = 180.
  const double xr = 20.0 / 3.0;
  PyNodeParams q = Params(1, 20.0, 8.0);
  // F beyond W: on the straight part below xr.
  EXPECT_NEAR(SoftClayEquivalentDepth(q, 1160.0), xr + (1160.0 - 800.0) / 180.0, 1e-12);
  // F within W: 9 z^2 + 60 z = 400 with a = 0.5 x 8 + 0.25 x 20 = 9.
  EXPECT_NEAR(SoftClayEquivalentDepth(q, 400.0),
              0.5 * (std::sqrt(3600.0 + 36.0 * 400.0) - 60.0) / 9.0, 1e-12);
  // Cyclic: W and pd times 0.72.
  q.cyclic = true;
  EXPECT_NEAR(SoftClayEquivalentDepth(q, 1160.0), xr + (1160.0 - 576.0) / 129.6, 1e-12);
  // Nothing above: 0.
  EXPECT_EQ(SoftClayEquivalentDepth(q, 0.0), 0.0);
}

TEST(EquivalentDepth, StiffClayWithoutFreeWaterOnBothBranches) {
  // cu = ca = 40, gamma 10, b 1: xt = (360 - 120) / (10 + 20) = 8;
  // W = 3 x 40 x 8 + 0.5 x 10 x 64 + 0.25 x 40 x 64 = 1920.
  const PyNodeParams q = Params(3, 40.0, 10.0);
  EXPECT_NEAR(StiffClayEquivalentDepth(q, 2000.0), 8.0 + 80.0 / 360.0, 1e-12);
  // 15 z^2 + 120 z = 1000.
  EXPECT_NEAR(StiffClayEquivalentDepth(q, 1000.0),
              0.5 * (std::sqrt(14400.0 + 60.0 * 1000.0) - 120.0) / 15.0, 1e-12);
}

TEST(EquivalentDepth, WeakRockOnBothBranches) {
  // qu 100: cu = 50; W = 3 x 1 x 50 + 0.7 x 50 x 9 = 465; 5.2 cu b = 260.
  const PyNodeParams q = Params(9, 100.0, 20.0);
  EXPECT_NEAR(WeakRockEquivalentDepth(q, 2000.0), 3.0 + (2000.0 - 465.0) / 260.0, 1e-12);
  // 35 z^2 + 50 z = 100.
  EXPECT_NEAR(WeakRockEquivalentDepth(q, 100.0),
              0.5 * (std::sqrt(2500.0 + 2.8 * 50.0 * 100.0) - 50.0) / 35.0, 1e-12);
}

// The stepped sum written out: S grows by r(z) step at z = k step; the
// depth lies where S first exceeds F, linear inside that step. Returns the
// sum of all steps in `total` when F is not reached.
template <typename R>
double StepByHand(double xt, int steps, double f, R r, double& total) {
  const double step = xt / steps;
  double s = 0.0;
  for (int k = 1; k <= steps; ++k) {
    const double previous = s;
    s += r(k * step) * step;
    if (s > f) return k * step - (s - f) * step / (s - previous);
  }
  total = s;
  return -1.0;
}

double Lerp(const std::vector<double>& xs, const std::vector<double>& vs, double at) {
  std::size_t i = 1;
  while (i < xs.size() - 1 && at > xs[i]) ++i;
  return vs[i - 1] + (vs[i] - vs[i - 1]) * (at - xs[i - 1]) / (xs[i] - xs[i - 1]);
}

const std::vector<double> kSandXb = {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
const std::vector<double> kSandAStatic = {2.83, 2.48, 2.11, 1.76, 1.48,
                                          1.23, 1.06, 0.90, 0.88, 0.88};

TEST(EquivalentDepth, SteppedFamiliesAgreeWithTheStepSumByHand) {
  double unused = 0.0;
  {
    SCOPED_TRACE("stiff clay with free water, static");
    // cu = ca = 50, gamma 10: xt = (550 - 100) / (10 + 141.5).
    const PyNodeParams q = Params(2, 50.0, 10.0);
    const double xt = 450.0 / 151.5;
    const std::vector<double> xb = {0, 1, 2, 3, 4, 5};
    const std::vector<double> as = {0.223, 0.46, 0.55, 0.59, 0.60, 0.60};
    auto r = [&](double z) {
      const double a = Lerp(xb, as, z);
      return (2.0 * 50.0 + 10.0 * z + 2.83 * 50.0 * z) * (1.225 * std::sqrt(a) - 0.75 * a - 0.411);
    };
    const double expected = StepByHand(xt, 40, 30.0, r, unused);
    ASSERT_GT(expected, 0.0);
    EXPECT_NEAR(StiffClayFreeWaterEquivalentDepth(q, 30.0), expected, 1e-12);
  }
  const WedgeCoefficients c35 = CoefficientsByHand(35.0 * kHandPi / 180.0);
  const double xt35 = (c35.c3 - c35.c2) / c35.c1;
  auto wedge = [&](double a, double gamma, double z) {
    return a * gamma * (c35.c1 * z * z + c35.c2 * z);
  };
  {
    SCOPED_TRACE("sand, static");
    PyNodeParams q = Params(4, 0.0, 10.0);
    q.phi = 35.0 * kHandPi / 180.0;
    auto r = [&](double z) { return wedge(Lerp(kSandXb, kSandAStatic, z), 10.0, z); };
    const double expected = StepByHand(xt35, 50, 2000.0, r, unused);
    ASSERT_GT(expected, 0.0);
    EXPECT_NEAR(SandEquivalentDepth(q, 2000.0), expected, 1e-12);
  }
  {
    SCOPED_TRACE("API sand, static");
    PyNodeParams q = Params(8, 0.0, 10.0);
    q.phi = 35.0 * kHandPi / 180.0;
    auto r = [&](double z) { return wedge(std::max(3.0 - 0.8 * z, 0.9), 10.0, z); };
    const double expected = StepByHand(xt35, 50, 2000.0, r, unused);
    ASSERT_GT(expected, 0.0);
    EXPECT_NEAR(ApiSandEquivalentDepth(q, 2000.0), expected, 1e-12);
  }
  {
    SCOPED_TRACE("silt, static");
    PyNodeParams q = Params(7, 20.0, 9.0);
    q.phi = 35.0 * kHandPi / 180.0;
    auto r = [&](double z) {
      return wedge(Lerp(kSandXb, kSandAStatic, z), 9.0, z) + 3.0 * 20.0 + 9.0 * z + 0.5 * 20.0 * z;
    };
    const double expected = StepByHand(xt35, 50, 2000.0, r, unused);
    ASSERT_GT(expected, 0.0);
    EXPECT_NEAR(SiltEquivalentDepth(q, 2000.0), expected, 1e-12);
  }
}

TEST(EquivalentDepth, WedgeFamilyContinuesLinearlyBelowItsTransitionDepth) {
  // API sand, cyclic (A = 0.9), phi 30, gamma 10, node 5 below ground:
  // XEQ = xt + (F - S) / (0.88 C3 gamma b z0).
  const WedgeCoefficients c = CoefficientsByHand(30.0 * kHandPi / 180.0);
  const double xt = (c.c3 - c.c2) / c.c1;
  PyNodeParams q = Params(8, 0.0, 10.0);
  q.phi = 30.0 * kHandPi / 180.0;
  q.cyclic = true;
  q.z = 5.0;
  double s = 0.0;
  auto r = [&](double z) { return 0.9 * 10.0 * (c.c1 * z * z + c.c2 * z); };
  ASSERT_LT(StepByHand(xt, 50, 1.0e6, r, s), 0.0);  // never reached
  EXPECT_NEAR(ApiSandEquivalentDepth(q, 1.0e6), xt + (1.0e6 - s) / (0.88 * c.c3 * 10.0 * 5.0),
              1e-9);
}

TEST(EquivalentDepth, VanishingResistanceGivesAFiniteDepth) {
  struct Row {
    const char* name;
    double (*fn)(const PyNodeParams&, double);
    int model;
    double expected;
  };
  // Soft clay and stiff clay without strength: 5 z^2 = 2000 (a = 0.5 x 10 x 1).
  const std::vector<Row> rows = {
      {"soft clay", SoftClayEquivalentDepth, 1, 20.0},
      {"stiff clay", StiffClayEquivalentDepth, 3, 20.0},
      {"stiff clay with free water", StiffClayFreeWaterEquivalentDepth, 2, 0.0},
      {"weak rock", WeakRockEquivalentDepth, 9, 0.0},
      {"sand without friction", SandEquivalentDepth, 4, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double x = r.fn(Params(r.model, 0.0, 10.0), 2000.0);
    EXPECT_TRUE(std::isfinite(x));
    EXPECT_NEAR(x, r.expected, 1e-12);
  }
}

// Vuggy limestone 0..4 (qu 1000: su b = 500 per length) above a layer of
// the model under test; pile from the surface, nodes 1 apart. R(1): the
// nodes at depth 1, 2, 3 add 500 each, the last of them also (4 - 3) 500:
// F = 2000.
void LimestoneOver(PyDriver& d, int model, test::SoilRowValues lower) {
  d.Layer(6, 0.0, 4.0, {.gamma = 10.0, .c = 1000.0, .e50 = 0.0005})
      .Layer(model, 4.0, 100.0, lower)
      .Pile(0.0, 0.0, 1.0, 10, 1.0);
  d.Build();
}

TEST(EquivalentDepth, EveryFamilyBelowALayerOfKnownResistance) {
  struct Row {
    const char* name;
    int model;
    test::SoilRowValues lower;
    double expected;
  };
  // Closed forms with F = 2000, b = 1, gamma 10 above and below.
  const double soft = 6.0 + (2000.0 - 720.0) / 180.0;  // cu 20: xr = 6, W = 720
  const std::vector<Row> rows = {
      {"soft clay", 1, {.gamma = 10.0, .c = 20.0, .e50 = 0.01}, soft},
      {"stiff clay", 3, {.gamma = 10.0, .c = 40.0, .e50 = 0.005}, 8.0 + 80.0 / 360.0},
      {"stiff clay with initial k",
       10,
       {.gamma = 10.0, .c = 40.0, .k = 100.0, .e50 = 0.005},
       8.0 + 80.0 / 360.0},
      {"weak rock",
       9,
       {.gamma = 10.0, .c = 100.0, .er = 1.0e4, .e50 = 0.0005, .rqd = 50.0},
       3.0 + (2000.0 - 465.0) / 260.0},
      // The soft-clay form with su = 0.5 qu = 20.
      {"vuggy limestone", 6, {.gamma = 10.0, .c = 40.0, .e50 = 0.0005}, soft},
      // The soft-clay form without cohesion: 5 z^2 = 2000.
      {"liquefied sand", 11, {.gamma = 10.0}, 20.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    PyDriver d;
    LimestoneOver(d, r.model, r.lower);
    ASSERT_EQ(d.Run(0.01), RunStatus::Ok);
    EXPECT_NEAR(d.Store().soil.r[1], 2000.0, 1e-9);
    EXPECT_NEAR(d.Store().soil.xeq[1][2], r.expected, 1e-9);
  }
}

TEST(EquivalentDepth, SteppedFamiliesBelowALayerOfKnownResistance) {
  // Sand (phi 35, gamma 10) below the limestone: the stepped sum by hand
  // with F = 2000.
  PyDriver d;
  LimestoneOver(d, 4, {.gamma = 10.0, .phi_deg = 35.0, .k = 20000.0});
  ASSERT_EQ(d.Run(0.01), RunStatus::Ok);
  const WedgeCoefficients c = CoefficientsByHand(35.0 * kHandPi / 180.0);
  auto r = [&](double z) {
    return Lerp(kSandXb, kSandAStatic, z) * 10.0 * (c.c1 * z * z + c.c2 * z);
  };
  double unused = 0.0;
  EXPECT_NEAR(d.Store().soil.xeq[1][2], StepByHand((c.c3 - c.c2) / c.c1, 50, 2000.0, r, unused),
              1e-9);
  // Stiff clay with free water and silt reach a depth too.
  for (int model : {2, 7}) {
    SCOPED_TRACE(model);
    PyDriver e;
    LimestoneOver(e, model,
                  {.gamma = 10.0, .c = 50.0, .phi_deg = 30.0, .k = 20000.0, .e50 = 0.005});
    ASSERT_EQ(e.Run(0.01), RunStatus::Ok);
    EXPECT_GT(e.Store().soil.xeq[1][2], 0.0);
  }
}

// Sand 0..4 (phi 35, gamma 10) over soft clay (gamma 10); b = 1, pile from
// the surface with nodes 1 apart. R(1) by hand: the sand's pu = A ps at
// depths 1, 2, 3 (static A 2.11, 1.48, 1.06 at x / b = 1, 2, 3), and the
// last node's pu once more over the 1 down to the clay.
double SandLayerResistanceByHand() {
  const double phi = 35.0 * kHandPi / 180.0;
  auto pu = [&](double a, double x) { return a * test::SandPsByHand(phi, 10.0, 1.0, x, x); };
  return pu(2.11, 1.0) + pu(1.48, 2.0) + pu(1.06, 3.0) + (4.0 - 3.0) * pu(1.06, 3.0);
}

TEST(EquivalentDepth, SoftClayUnderSandBeyondXrLiesOnTheLinearBranch) {
  PyDriver d;
  d.Layer(4, 0.0, 4.0, {.gamma = 10.0, .phi_deg = 35.0, .k = 20000.0})
      .Layer(1, 4.0, 100.0, {.gamma = 10.0, .c = 20.0, .e50 = 0.01})
      .Pile(0.0, 0.0, 1.0, 10, 1.0);
  d.Build();
  ASSERT_EQ(d.Run(0.01), RunStatus::Ok);
  const double f = SandLayerResistanceByHand();
  EXPECT_NEAR(d.Store().soil.r[1], f, 1e-9 * f);
  // cu 20, gamma 10: xr = 120 / 20 = 6, W = 360 + 180 + 180 = 720 < F.
  ASSERT_GT(f, 720.0);
  EXPECT_NEAR(d.Store().soil.xeq[1][2], 6.0 + (f - 720.0) / 180.0, 1e-9);
}

TEST(EquivalentDepth, LowerLayerNodesUseTheEquivalentDepth) {
  // As above with cu 60: xr = 360 / 40 = 9, W = 1620 + 405 + 1215 = 3240 > F,
  // so 0.5 x 10 + 0.25 x 60 = 20: 20 z^2 + 180 z = F.
  PyDriver d;
  d.Layer(4, 0.0, 4.0, {.gamma = 10.0, .phi_deg = 35.0, .k = 20000.0})
      .Layer(1, 4.0, 100.0, {.gamma = 10.0, .c = 60.0, .e50 = 0.01})
      .Pile(0.0, 0.0, 1.0, 10, 1.0);
  d.Build();
  const double f = SandLayerResistanceByHand();
  const double xeq = 0.5 * (std::sqrt(180.0 * 180.0 + 80.0 * f) - 180.0) / 20.0;
  // Node 7 at X = 6: x = XEQ + 2; far out p = pu = (3 + 10 x / 60 + 0.5 x) 60.
  const double x = xeq + 2.0;
  EXPECT_NEAR(d.At(7, 1.0).p, std::min(3.0 + 10.0 * x / 60.0 + 0.5 * x, 9.0) * 60.0, 1e-9);
  EXPECT_NEAR(d.Store().soil.xeq[1][2], xeq, 1e-12);
  // Computed once: a second solution keeps it.
  d.Store().soil.xeq[1][2] = 1.5;
  ASSERT_EQ(d.Run(1.0), RunStatus::Ok);
  EXPECT_EQ(d.Store().soil.xeq[1][2], 1.5);
}

}  // namespace
}  // namespace zanto
