#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/soil/sand_parabola.h"
#include "engine/soil/wedge_resistance.h"
#include "tests/soil/py_driver.h"

namespace zanto {
namespace {

using test::PyDriver;
using test::PyRow;

// Sand: phi 35 degrees, gamma 10, k 20000; b = 1, node 3 at depth 2.
void Sand(PyDriver& d) {
  d.Layer(4, 0.0, 100.0, {.gamma = 10.0, .phi_deg = 35.0, .k = 20000.0})
      .Pile(0.0, 0.0, 1.0, 20, 1.0);
}

// The sand criterion at phi 35, x = z = 2, b = 1, gamma 10, k 20000 with
// the coefficients A and B of x / b = 2, written out from its formulas.
struct HandSand {
  double pst, psd, pu, pm, yu, ym, m, n, c, yk, kx;
};
HandSand SandByHand(double a, double bcoef) {
  const double pi = 2.0 * std::asin(1.0);
  const double phi = 35.0 * pi / 180.0, x = 2.0, z = 2.0, b = 1.0, gamma = 10.0;
  const double alpha = phi / 2.0, beta = pi / 4.0 + alpha, k0 = 0.4;
  const double ka = std::pow(std::tan(pi / 4.0 - alpha), 2.0);
  HandSand h;
  h.pst = gamma * x *
          (k0 * x * std::tan(phi) * std::sin(beta) / (std::tan(beta - phi) * std::cos(alpha)) +
           std::tan(beta) / std::tan(beta - phi) * (b + x * std::tan(beta) * std::tan(alpha)) +
           k0 * x * std::tan(beta) * (std::tan(phi) * std::sin(beta) - std::tan(alpha)) - ka * b);
  h.psd = ka * b * gamma * z * (std::pow(std::tan(beta), 8.0) - 1.0) +
          k0 * b * gamma * z * std::tan(phi) * std::pow(std::tan(beta), 4.0);
  const double ps = std::min(h.pst, h.psd);
  h.pu = a * ps;
  h.pm = bcoef * ps;
  h.yu = 3.0 * b / 80.0;
  h.ym = b / 60.0;
  h.m = (h.pu - h.pm) / (h.yu - h.ym);
  h.n = h.pm / (h.m * h.ym);
  h.c = h.pm / std::pow(h.ym, 1.0 / h.n);
  h.kx = 20000.0 * x;
  h.yk = std::pow(h.c / h.kx, h.n / (h.n - 1.0));
  return h;
}

std::vector<PyRow> BranchRows(const HandSand& h) {
  // yk (about 0.0027) lies below ym (0.0167) here.
  const double yb = 0.5 * (h.yk + h.ym);
  const double yl = 0.5 * (h.ym + h.yu);
  return {
      {"initial line", 0.5 * h.yk, h.kx * 0.5 * h.yk},
      {"joint at yk", h.yk, h.kx * h.yk, 1e-10},
      {"parabola", yb, h.c * std::pow(yb, 1.0 / h.n)},
      {"joint at ym", h.ym, h.pm, 1e-12},
      {"straight line", yl, h.pm + h.m * (yl - h.ym)},
      {"joint at yu", h.yu, h.pu},
      {"beyond yu", 0.2, h.pu},
  };
}

TEST(SandPy, StaticCurveOnEveryBranch) {
  PyDriver d;
  Sand(d);
  d.Build();
  const HandSand h = SandByHand(1.48, 1.05);  // static A and B at x / b = 2
  ASSERT_LT(h.yk, h.ym);
  test::ExpectPyRows(d, 3, BranchRows(h));
  EXPECT_DOUBLE_EQ(d.At(3, 0.0).es, h.kx);  // Ei = k x
}

TEST(SandPy, CyclicCurveOnEveryBranch) {
  PyDriver d;
  Sand(d);
  d.Loading(true).Build();
  const HandSand h = SandByHand(1.03, 0.82);  // cyclic A and B at x / b = 2
  ASSERT_LT(h.yk, h.ym);
  test::ExpectPyRows(d, 3, BranchRows(h));
}

TEST(SandPy, CoefficientsTakeTheirSixDiameterValuesDeeper) {
  EXPECT_DOUBLE_EQ(SandCoefficientA(7.0, false), 0.88);
  EXPECT_DOUBLE_EQ(SandCoefficientB(7.0, false), 0.50);
  EXPECT_DOUBLE_EQ(SandCoefficientA(7.0, true), 0.88);
  EXPECT_DOUBLE_EQ(SandCoefficientB(7.0, true), 0.55);
  EXPECT_DOUBLE_EQ(SandCoefficientA(3.5, false), 0.5 * (1.06 + 0.90));
  EXPECT_DOUBLE_EQ(SandCoefficientB(0.25, true), 0.5 * (0.53 + 0.72));
}

TEST(SandPy, AtTheSurfaceTheInitialLineGovernsUpToYm) {
  // x <= 0: yk = 2 b, so the line k x y holds below ym whatever the parabola.
  const SandParabola s = SandParabolaOf(100.0, 80.0, 1.0, 500.0, 0.0);
  EXPECT_EQ(s.yk, 2.0);
  EXPECT_DOUBLE_EQ(SandParabolaResistance(s, 0.01, true), 5.0);
}

TEST(SandPy, CurveIsTheLineWhereKxyLiesBelowTheParabola) {
  // A soft k: k x y = 10 y stays under every branch.
  const SandParabola s = SandParabolaOf(100.0, 80.0, 1.0, 10.0, 2.0);
  for (double y : {0.001, 0.02, 0.03, 0.5}) {
    SCOPED_TRACE(y);
    EXPECT_DOUBLE_EQ(SandParabolaResistance(s, y, true), 10.0 * y);
  }
}

TEST(SandPy, ZeroFrictionAngleGivesAZeroCurveWithoutAStatus) {
  PyDriver d;
  d.Layer(4, 0.0, 100.0, {.gamma = 10.0, .phi_deg = 0.0, .k = 20000.0})
      .Pile(0.0, 0.0, 1.0, 20, 1.0);
  d.Build();
  for (double y : {0.001, 0.02, 0.5}) {
    const test::PyPoint pt = d.At(3, y);
    EXPECT_EQ(pt.status, RunStatus::Ok);
    EXPECT_EQ(pt.p, 0.0);
    EXPECT_EQ(pt.es, 0.0);
  }
}

TEST(SandPy, WholeCurvePointsAndHeader) {
  PyDriver d;
  Sand(d);
  d.Build();
  ASSERT_EQ(d.Curve(2.0), RunStatus::Ok);
  const PyCurveBuffer& c = d.Store().soil.curve;
  ASSERT_EQ(c.count, 17);
  // ym / 12 = 1 / 720 per step up to ym, then yu, yu + b, + 2 b, + 3 b.
  EXPECT_DOUBLE_EQ(c.y[2], 1.0 / 720.0);
  EXPECT_DOUBLE_EQ(c.y[13], 12.0 / 720.0);
  EXPECT_DOUBLE_EQ(c.y[14], 3.0 / 80.0);
  EXPECT_DOUBLE_EQ(c.y[17], 3.0 / 80.0 + 3.0);
  const HandSand h = SandByHand(1.48, 1.05);
  const PyCurveHeader& hd = c.header;
  ASSERT_EQ(hd.count, 8);
  const char* labels[] = {"DEPTH BELOW GS", "DIAM", "PHI", "GAMMA", "A", "B", "PCT", "PCD"};
  const double values[] = {2.0, 1.0, 35.0, 10.0, 1.48, 1.05, h.pst, h.psd};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(labels[i]);
    EXPECT_EQ(hd.items[static_cast<std::size_t>(i)].label, labels[i]);
    EXPECT_NEAR(hd.items[static_cast<std::size_t>(i)].value, values[i], 1e-12 * values[i]);
  }
  EXPECT_EQ(hd.items[2].quantity, PyQuantity::Degrees);
}

}  // namespace
}  // namespace zanto
