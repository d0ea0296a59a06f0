#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/soil/py_driver.h"

namespace zanto {
namespace {

using test::PyDriver;
using test::PyRow;

// Silt: phi 30, c 20, gamma 9, k 10000; b = 1, node 3 at depth 2.
void Silt(PyDriver& d, double c, double phi_deg = 30.0) {
  d.Layer(7, 0.0, 100.0, {.gamma = 9.0, .c = c, .phi_deg = phi_deg, .k = 10000.0})
      .Pile(0.0, 0.0, 1.0, 20, 1.0);
}

struct HandSilt {
  double ps, pc, pu, pm, yu, ym, m, n, cbar, yk, kx;
};

// The silt criterion written out at x = 2 (both sand resistances at x),
// static A = 1.48 at x / b = 2.
HandSilt SiltByHand(double cu) {
  const double pi = 2.0 * std::asin(1.0);
  const double phi = 30.0 * pi / 180.0, x = 2.0, b = 1.0, gamma = 9.0, k0 = 0.4;
  const double alpha = phi / 2.0, beta = pi / 4.0 + alpha;
  const double ka = std::pow(std::tan(pi / 4.0 - alpha), 2.0);
  const double pst =
      gamma * x *
      (k0 * x * std::tan(phi) * std::sin(beta) / (std::tan(beta - phi) * std::cos(alpha)) +
       std::tan(beta) / std::tan(beta - phi) * (b + x * std::tan(beta) * std::tan(alpha)) +
       k0 * x * std::tan(beta) * (std::tan(phi) * std::sin(beta) - std::tan(alpha)) - ka * b);
  const double psd = ka * b * gamma * x * (std::pow(std::tan(beta), 8.0) - 1.0) +
                     k0 * b * gamma * x * std::tan(phi) * std::pow(std::tan(beta), 4.0);
  HandSilt h;
  h.ps = std::min(pst, psd);
  // Np = 3 + 9 x 2 / 20 + 0.5 x 2 / 1 = 4.9
  h.pc = cu > 0.0 ? std::min(3.0 + gamma * x / cu + 0.5 * x / b, 9.0) * cu * b : 0.0;
  h.pu = 1.48 * h.ps + h.pc;
  h.pm = 1.5 * (h.ps + h.pc);
  h.yu = 3.0 * b / 80.0;
  h.ym = b / 60.0;
  h.m = (h.pu - h.pm) / (h.yu - h.ym);
  h.n = h.pm / (h.m * h.ym);
  h.cbar = h.pm / std::pow(h.ym, 1.0 / h.n);
  h.kx = 10000.0 * x;
  h.yk = std::pow(h.cbar / h.kx, h.n / (h.n - 1.0));
  return h;
}

std::vector<PyRow> Rows(const HandSilt& h) {
  const double yb = 0.5 * (h.yk + h.ym);
  const double yl = 0.5 * (h.ym + h.yu);
  return {
      {"initial line", 0.5 * h.yk, h.kx * 0.5 * h.yk},
      {"parabola", yb, std::min(h.cbar * std::pow(yb, 1.0 / h.n), h.kx * yb)},
      {"joint at ym", h.ym, h.pm, 1e-12},
      {"straight line", yl, h.pm + h.m * (yl - h.ym)},
      {"joint at yu", h.yu, h.pu, 1e-12},
      {"beyond yu", 0.2, h.pu},
  };
}

TEST(SiltPy, CurveAddsTheClayResistance) {
  PyDriver d;
  Silt(d, 20.0);
  d.Build();
  const HandSilt h = SiltByHand(20.0);
  EXPECT_DOUBLE_EQ(h.pc, 98.0);
  ASSERT_LT(h.yk, h.ym);
  test::ExpectPyRows(d, 3, Rows(h));
}

TEST(SiltPy, WithoutCohesionItIsSandWithPmOfOneAndAHalfPs) {
  PyDriver d;
  Silt(d, 0.0);
  d.Build();
  const HandSilt h = SiltByHand(0.0);
  EXPECT_EQ(h.pc, 0.0);
  EXPECT_DOUBLE_EQ(h.pm, 1.5 * h.ps);
  test::ExpectPyRows(d, 3, Rows(h));
}

TEST(SiltPy, CyclicLoadingUsesTheCyclicA) {
  PyDriver d;
  Silt(d, 20.0);
  d.Loading(true).Build();
  const HandSilt h = SiltByHand(20.0);
  // Beyond yu: pu = A ps + pc with the cyclic A = 1.03 at x / b = 2.
  EXPECT_NEAR(d.At(3, 0.2).p, 1.03 * h.ps + h.pc, 1e-12 * h.pu);
}

TEST(SiltPy, ZeroFrictionAngleIsASlopeSteeperThanTheSilt) {
  PyDriver d;
  Silt(d, 20.0, 0.0);
  d.Build();
  EXPECT_EQ(d.Run(0.01), RunStatus::SiltSlopeTooSteep);
  const std::string expected =
      "\n"
      "\n"
      "       WARNING-------The Angle of the slope can not\n"
      "                     be greater than the internal  \n"
      "                     friction angle of the silt.   \n"
      "\n";
  EXPECT_EQ(d.Report(), expected);
  EXPECT_EQ(d.Log(), expected);
}

TEST(SiltPy, NegativeFrictionAngleBelowTheFirstNodeStopsWithStatus28) {
  PyDriver d;
  Silt(d, 20.0, -10.0);
  d.Build();
  EXPECT_EQ(d.Run(0.01), RunStatus::SiltZeroFrictionAngle);
  const std::string expected =
      "\n"
      "       --------------------WARNING----------------------\n"
      "       THE FRICTION ANGLE IS 0 FOR SILT ACCORING TO THE INPUT\n"
      "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
  EXPECT_EQ(d.Report(), expected);
  EXPECT_EQ(d.Log(), expected);
}

TEST(SiltPy, HeaderNamesBothResistances) {
  PyDriver d;
  Silt(d, 20.0);
  d.Build();
  ASSERT_EQ(d.Curve(2.0), RunStatus::Ok);
  const PyCurveHeader& h = d.Store().soil.curve.header;
  const HandSilt hand = SiltByHand(20.0);
  ASSERT_EQ(h.count, 8);
  EXPECT_EQ(h.items[0].label, "DEPTH");
  EXPECT_EQ(h.items[3].label, "GAMMA AVG");
  EXPECT_EQ(h.items[6].label, "Puc");
  EXPECT_DOUBLE_EQ(h.items[6].value, 98.0);
  EXPECT_EQ(h.items[7].label, "Pus");
  EXPECT_NEAR(h.items[7].value, hand.ps, 1e-12 * hand.ps);
}

}  // namespace
}  // namespace zanto
