#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/soil/py_driver.h"

namespace zanto {
namespace {

using test::PyDriver;
using test::PyRow;

// The liquefied-sand curve written out: ze from the overburden, A, B, C,
// Pd, p = A (B ymm)^C Pd (x 5.7143 in lb/in), before the caps.
double HandCurve(double gamma, double z, double b, double y, bool english) {
  const double ze = english ? (gamma * z / 0.036) * 0.0254 : gamma * z / 10.0;
  const double a = 3.0e-7 * std::pow(ze + 1.0, 6.05);
  const double bc = 2.80 * std::pow(ze + 1.0, 0.11);
  const double c = 2.85 * std::pow(ze + 1.0, -0.41);
  const double pd = 3.81 * std::log(english ? 0.0254 * b : b) + 5.6;
  const double ymm = english ? 25.4 * y : 1000.0 * y;
  const double p = a * std::pow(bc * ymm, c) * pd;
  return english ? p * 5.7143 : p;
}

TEST(LiquefiedSandPy, MetricCurveIsCappedAtFifteen) {
  // gamma 8 kN/m^3, b = 1 m, node 3 at depth 2 m: ze = 1.6, Pd = 5.6.
  PyDriver d(2);
  d.Layer(11, 0.0, 100.0, {.gamma = 8.0}).Pile(0.0, 0.0, 1.0, 20, 1.0);
  d.Build();
  auto p = [](double y) { return HandCurve(8.0, 2.0, 1.0, y, false); };
  const double pu = p(0.5);  // about 766, above the cap
  const std::vector<PyRow> rows = {
      {"10 mm", 0.01, std::min({p(0.01), 15.0, pu})},
      {"50 mm", 0.05, std::min({p(0.05), 15.0, pu})},  // about 9.07
      {"80 mm, capped", 0.08, 15.0},                   // about 22.4 uncapped
      {"150 mm, capped", 0.15, 15.0},
  };
  test::ExpectPyRows(d, 3, rows);
  // The model sets the shared threshold to 2.0E-5 b.
  EXPECT_DOUBLE_EQ(d.Store().soil.threshold, 2.0e-5);
}

TEST(LiquefiedSandPy, EnglishCurveIsCappedAtEightyFive) {
  // gamma 0.0368 lb/in^3, b = 36 in, node 3 at depth 100 in.
  PyDriver d(1);
  d.Layer(11, 0.0, 5000.0, {.gamma = 0.0368}).Pile(0.0, 0.0, 50.0, 20, 36.0);
  d.Build();
  auto p = [](double y) { return HandCurve(0.0368, 100.0, 36.0, y, true); };
  const std::vector<PyRow> rows = {
      {"0.5 in", 0.5, p(0.5)},  // about 10.9 lb/in
      {"1 in", 1.0, p(1.0)},    // about 35.0 lb/in
      {"150 mm, capped", 150.0 / 25.4, 85.0},
  };
  test::ExpectPyRows(d, 3, rows);
}

TEST(LiquefiedSandPy, ZeroDeflectionTakesTheSecantAtTheThreshold) {
  PyDriver d(2);
  d.Layer(11, 0.0, 100.0, {.gamma = 8.0}).Pile(0.0, 0.0, 1.0, 20, 1.0);
  d.Build();
  const double y = 2.0e-5;  // 2.0E-5 b
  const test::PyPoint pt = d.At(3, 0.0);
  EXPECT_NEAR(pt.es, HandCurve(8.0, 2.0, 1.0, y, false) / y, 1e-12 * pt.es);
  EXPECT_EQ(pt.p, 0.0);
  EXPECT_TRUE(std::isfinite(pt.es));
}

TEST(LiquefiedSandPy, WholeCurveRunsFromAbout1Point34To150Millimetres) {
  PyDriver d(2);
  d.Layer(11, 0.0, 100.0, {.gamma = 8.0}).Pile(0.0, 0.0, 1.0, 20, 1.0);
  d.Multipliers(0.8, 1.0).Build();
  ASSERT_EQ(d.Curve(2.0), RunStatus::Ok);
  const PyCurveBuffer& c = d.Store().soil.curve;
  ASSERT_EQ(c.count, 17);
  EXPECT_NEAR(c.y[1], 1.3427815659e-3, 1e-12);  // 10^0.1280053705 mm, no point at 0
  // 10^(17 x 0.1280053705) = 150.0000136 mm: 150 mm to the constant's digits.
  EXPECT_NEAR(c.y[17], 0.150, 1e-7 * 0.150);
  EXPECT_DOUBLE_EQ(c.p[17], 0.8 * 15.0);
  const PyCurveHeader& h = c.header;
  EXPECT_EQ(h.title, "p-y Curve Computed Using Liquefied Sand Criteria");
  ASSERT_EQ(h.count, 6);
  EXPECT_EQ(h.items[0].label, "Depth below ground surface       =");
  EXPECT_EQ(h.items[3].label, "Pu                               =");
  EXPECT_NEAR(h.items[3].value, HandCurve(8.0, 2.0, 1.0, 0.5, false), 1e-9);
  EXPECT_EQ(h.items[4].label, "p-multiplier                     =");
  EXPECT_EQ(h.items[4].value, 0.8);
  EXPECT_EQ(h.items[5].label, "y-multiplier                     =");
  EXPECT_EQ(h.items[5].value, 1.0);
}

TEST(LiquefiedSandPy, DiameterBelowTheCriterionGivesNoResistance) {
  // 0.2 m: 3.81 ln 0.2 + 5.6 = -0.53, which would push the pile along.
  PyDriver d(2);
  d.Layer(11, 0.0, 100.0, {.gamma = 8.0}).Pile(0.0, 0.0, 1.0, 20, 0.2);
  d.Build();
  EXPECT_EQ(d.At(3, 0.05).p, 0.0);
}

}  // namespace
}  // namespace zanto
