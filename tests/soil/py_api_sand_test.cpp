#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/soil/wedge_resistance.h"
#include "tests/soil/hand_formulas.h"
#include "tests/soil/py_driver.h"

namespace zanto {
namespace {

using test::CoefficientsByHand;
using test::PyDriver;
using test::PyRow;

const double kPi = 2.0 * std::asin(1.0);

TEST(ApiSandPy, CoefficientsAgreeWithTheDesignChart) {
  struct Row {
    double phi_deg, c1, c2, c3;  // chart readings
  };
  for (const Row r :
       {Row{30.0, 1.9, 2.7, 29.0}, Row{35.0, 3.0, 3.4, 54.0}, Row{40.0, 4.6, 4.4, 104.0}}) {
    SCOPED_TRACE(r.phi_deg);
    const WedgeCoefficients c = WedgeCoefficientsOf(r.phi_deg * kPi / 180.0, kPi);
    // Chart readings are good to about two figures: within 5 %.
    EXPECT_NEAR(c.c1, r.c1, 0.05 * r.c1);
    EXPECT_NEAR(c.c2, r.c2, 0.05 * r.c2);
    EXPECT_NEAR(c.c3, r.c3, 0.05 * r.c3);
  }
}

// API sand: phi 35, gamma 10, k 20000; b = 1, node 3 at depth 2.
TEST(ApiSandPy, StaticAndCyclicCurvesFollowTheTanhShape) {
  const WedgeCoefficients c = CoefficientsByHand(35.0 * kPi / 180.0);
  // x = 2 lies above xt = (C3 - C2) b / C1 (about 17): the shallow pu.
  const double pu = (c.c1 * 2.0 + c.c2 * 1.0) * 10.0 * 2.0;
  const double kx = 20000.0 * 2.0;
  for (bool cyclic : {false, true}) {
    SCOPED_TRACE(cyclic);
    const double a = cyclic ? 0.9 : 3.0 - 0.8 * 2.0;  // static: 1.4
    PyDriver d;
    d.Layer(8, 0.0, 100.0, {.gamma = 10.0, .phi_deg = 35.0, .k = 20000.0})
        .Pile(0.0, 0.0, 1.0, 20, 1.0);
    d.Loading(cyclic).Build();
    auto p = [&](double y) { return a * pu * std::tanh(kx * y / (a * pu)); };
    const std::vector<PyRow> rows = {
        {"small", 0.0005, p(0.0005)},
        {"medium", 0.01, p(0.01)},
        {"large", 0.2, p(0.2)},
    };
    test::ExpectPyRows(d, 3, rows);
    EXPECT_DOUBLE_EQ(d.At(3, 0.0).es, kx);
  }
}

TEST(ApiSandPy, StaticAIsNinetyHundredthsAtThreeAndAHalfDiameters) {
  // b = 2, node 8 at depth 7: x / b = 3.5, 3 - 2.8 = 0.2 < 0.9.
  PyDriver d;
  d.Layer(8, 0.0, 100.0, {.gamma = 10.0, .phi_deg = 35.0, .k = 20000.0})
      .Pile(0.0, 0.0, 1.0, 20, 2.0);
  d.Build();
  ASSERT_EQ(d.Curve(7.0), RunStatus::Ok);
  EXPECT_EQ(d.Store().soil.curve.header.items[4].label, "A");
  EXPECT_DOUBLE_EQ(d.Store().soil.curve.header.items[4].value, 0.9);
}

TEST(ApiSandPy, BothUltimateResistancesAgreeAtTheTransitionDepth) {
  const WedgeCoefficients c = CoefficientsByHand(30.0 * kPi / 180.0);
  const double xt = (c.c3 - c.c2) * 1.0 / c.c1;
  // Nodes xt / 4 apart: node 5 lies at xt, node 6 below it.
  PyDriver d;
  d.Layer(8, 0.0, 100.0, {.gamma = 10.0, .phi_deg = 30.0, .k = 20000.0})
      .Pile(0.0, 0.0, xt / 4.0, 8, 1.0);
  d.Build();
  const double x = d.Nodes().x[5];
  const double shallow = (c.c1 * x + c.c2 * 1.0) * 10.0 * x;
  const double deep = c.c3 * 1.0 * 10.0 * x;
  EXPECT_NEAR(shallow, deep, 1e-9 * deep);
  // Far out the curve reaches A pu (A = 0.9 this deep): the same on both sides.
  EXPECT_NEAR(d.At(5, 10.0).p, 0.9 * deep, 1e-9 * deep);
  const double x6 = d.Nodes().x[6];
  EXPECT_NEAR(d.At(6, 10.0).p, 0.9 * c.c3 * 10.0 * x6, 1e-9 * deep);
}

TEST(ApiSandPy, ZeroFrictionAngleBelowTheFirstNodeStopsWithStatus30) {
  PyDriver d;
  // Node 1, the layer's first node, lies at the ground surface; node 2 is
  // the first one checked.
  d.Layer(8, 0.0, 100.0, {.gamma = 10.0, .phi_deg = 0.0, .k = 20000.0})
      .Pile(0.0, 0.0, 1.0, 20, 1.0);
  d.Build();
  EXPECT_EQ(d.Run(0.01), RunStatus::SandZeroFrictionAngle);
  const std::string expected =
      "\n"
      "       --------------------WARNING----------------------\n"
      "       THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT\n"
      "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
  EXPECT_EQ(d.Report(), expected);
  EXPECT_EQ(d.Log(), expected);
}

TEST(ApiSandPy, FirstNodeOfTheLayerIsNotChecked) {
  PyDriver d;
  d.Layer(8, 0.0, 100.0, {.gamma = 10.0, .phi_deg = 0.0, .k = 20000.0})
      .Pile(0.0, 0.0, 1.0, 20, 1.0);
  d.Build();
  // A curve's single node is the first node of its layer.
  EXPECT_EQ(d.Curve(2.0), RunStatus::Ok);
  EXPECT_EQ(d.Store().soil.curve.p[17], 0.0);
  EXPECT_EQ(d.Report(), "");
}

TEST(ApiSandPy, SetsPiAndResetsTheThreshold) {
  PyDriver d;
  d.Layer(8, 0.0, 100.0, {.gamma = 10.0, .phi_deg = 35.0, .k = 20000.0})
      .Pile(0.0, 0.0, 1.0, 20, 1.0);
  d.Build();
  d.Store().constants.pi = static_cast<double>(3.14159f);
  d.Store().soil.threshold = 0.5;
  ASSERT_EQ(d.Run(0.01), RunStatus::Ok);
  EXPECT_EQ(d.Store().constants.pi, 4.0 * std::atan(1.0));
  EXPECT_EQ(d.Store().soil.threshold, 1.0e-14);
}

}  // namespace
}  // namespace zanto
