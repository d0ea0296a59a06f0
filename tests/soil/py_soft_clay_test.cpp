#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/soil/py_model.h"
#include "tests/soil/py_driver.h"

namespace zanto {
namespace {

using test::PyDriver;
using test::PyRow;

// Soft clay: gamma 8 kN/m^3, c 50 kPa, E50 0.01; pile of 1 m diameter with
// nodes 1 m apart from the ground surface (node k at depth k - 1).
void SoftClay(PyDriver& d) {
  d.Layer(1, 0.0, 100.0, {.gamma = 8.0, .c = 50.0, .e50 = 0.01}).Pile(0.0, 0.0, 1.0, 20, 1.0);
}

// Node 3, depth 2: Np = 3 + 8 x 2 / 50 + 0.5 x 2 / 1 = 4.32,
// pu = 4.32 x 50 x 1 = 216; y50 = 2.5 x 0.01 x 1 = 0.025.
constexpr double kPu = 216.0;
constexpr double kY50 = 0.025;
// Cyclic: xr = 6 x 50 x 1 / (8 x 1 + 0.5 x 50) = 300 / 33.
constexpr double kXr = 300.0 / 33.0;

TEST(SoftClayPy, StaticCurveRisesAsCubeRootToPuAtEightY50) {
  PyDriver d;
  SoftClay(d);
  d.Build();
  const std::vector<PyRow> rows = {
      {"below y50", 0.001, 0.5 * kPu * std::cbrt(0.001 / kY50)},
      {"at y50", kY50, 0.5 * kPu},
      // 0.5 x 8^(1/3) = 1: both branches give pu.
      {"joint at 8 y50", 8.0 * kY50, kPu},
      {"beyond 8 y50", 0.3, kPu},
  };
  test::ExpectPyRows(d, 3, rows);
}

TEST(SoftClayPy, CyclicCurveAboveXrFallsToResidualAtFifteenY50) {
  PyDriver d;
  SoftClay(d);
  d.Loading(true).Build();
  const double p72 = 0.72 * kPu;                   // 155.52
  const double residual = 0.72 * kPu * 2.0 / kXr;  // 0.72 pu x / xr
  const std::vector<PyRow> rows = {
      {"below 3 y50", 0.05, 0.5 * kPu * std::cbrt(0.05 / kY50)},
      {"3 y50, upper branch", 3.0 * kY50, 0.5 * kPu * std::cbrt(3.0)},
      // Past 3 y50 the line starts at 0.72 pu; the two sides differ by
      // 0.5 x 3^(1/3) - 0.72 = 0.0011 pu.
      {"just past 3 y50", 0.0750001, p72 + (residual - p72) * (0.0750001 - 0.075) / 0.3},
      {"9 y50, halfway", 9.0 * kY50, p72 + (residual - p72) * 0.5},
      {"15 y50", 15.0 * kY50, residual},
      {"20 y50", 20.0 * kY50, residual},
  };
  test::ExpectPyRows(d, 3, rows);
}

TEST(SoftClayPy, CyclicCurveBelowXrHoldsSeventyTwoPercentOfPu) {
  PyDriver d;
  SoftClay(d);
  d.Loading(true).Build();
  // Node 13, depth 12 >= xr: Np = 3 + 8 x 12 / 50 + 6 = 10.92 > 9, pu = 450.
  const std::vector<PyRow> rows = {
      {"5 y50", 5.0 * kY50, 0.72 * 450.0},
      {"20 y50", 20.0 * kY50, 0.72 * 450.0},
  };
  test::ExpectPyRows(d, 13, rows);
}

TEST(SoftClayPy, ZeroDeflectionUsesTheInitialModulus) {
  PyDriver d;
  SoftClay(d);
  d.Build();
  const test::PyPoint pt = d.At(3, 0.0);
  // Ei = 0.5 pu (y50 / 1.0E-14)^(2/3) / y50
  const double ei = 0.5 * kPu * std::pow(kY50 / 1.0e-14, 2.0 / 3.0) / kY50;
  EXPECT_NEAR(pt.es, ei, 1e-12 * ei);
  EXPECT_EQ(pt.p, 0.0);
  // Node 1, the pile head at the ground surface, takes the curve at the
  // surface, where Np = 3 and pu = 3 x 50 x 1 = 150.
  const double ei0 = 0.5 * 150.0 * std::pow(kY50 / 1.0e-14, 2.0 / 3.0) / kY50;
  EXPECT_NEAR(d.Nodes().es[1], ei0, 1e-12 * ei0);
}

TEST(SoftClayPy, AtTheSurfaceNpIsThree) {
  PyNodeParams q;
  q.model = 1;
  q.x = 0.0;
  q.b = 1.0;
  q.cu = 50.0;
  q.gamma = 8.0;
  q.e50 = 0.01;
  const PyModel& m = PyModelFor(1);
  // pu = 3 cu b = 150, reached at 8 y50.
  EXPECT_DOUBLE_EQ(m.LayerResistance(q), 150.0);
  EXPECT_DOUBLE_EQ(m.Resistance(q, 8.0 * kY50), 150.0);
}

TEST(SoftClayPy, ZeroCohesionGivesAZeroCurve) {
  for (bool cyclic : {false, true}) {
    SCOPED_TRACE(cyclic);
    PyDriver d;
    d.Layer(1, 0.0, 100.0, {.gamma = 8.0, .c = 0.0, .e50 = 0.01}).Pile(0.0, 0.0, 1.0, 20, 1.0);
    d.Loading(cyclic).Build();
    for (double y : {0.0, 0.01, 1.0}) {
      const test::PyPoint pt = d.At(3, y);
      EXPECT_EQ(pt.status, RunStatus::Ok);
      EXPECT_EQ(pt.p, 0.0);
      EXPECT_EQ(pt.es, 0.0);
    }
  }
}

TEST(SoftClayPy, WholeCurveHasSeventeenPointsAndItsHeader) {
  PyDriver d;
  SoftClay(d);
  d.Build();
  ASSERT_EQ(d.Curve(2.0), RunStatus::Ok);
  const PyCurveBuffer& c = d.Store().soil.curve;
  ASSERT_EQ(c.count, 17);
  EXPECT_EQ(c.layer, 1);
  EXPECT_EQ(c.model, 1);
  const std::array<double, 17> over_y50 = {0.0, 0.008, 0.25, 0.5,  0.75, 1.0, 1.25, 1.5, 1.75,
                                           2.0, 2.25,  2.5,  2.75, 3.0,  8.0, 15.0, 20.0};
  for (int i = 1; i <= 17; ++i) {
    SCOPED_TRACE(i);
    const double y = over_y50[static_cast<std::size_t>(i - 1)] * kY50;
    EXPECT_NEAR(c.y[i], y, 1e-15);
    const double p = y <= 8.0 * kY50 ? 0.5 * kPu * std::cbrt(y / kY50) : kPu;
    EXPECT_NEAR(c.p[i], p, 1e-12 * kPu);
    EXPECT_FALSE(c.small_deflection[i]);
  }
  const PyCurveHeader& h = c.header;
  ASSERT_EQ(h.count, 5);
  EXPECT_EQ(h.items[0].label, "DEPTH BELOW GS");
  EXPECT_EQ(h.items[0].value, 2.0);
  EXPECT_EQ(h.items[1].label, "DIAM");
  EXPECT_EQ(h.items[2].label, "C");
  EXPECT_EQ(h.items[2].value, 50.0);
  EXPECT_EQ(h.items[3].label, "GAMMA");
  EXPECT_EQ(h.items[3].value, 8.0);
  EXPECT_EQ(h.items[4].label, "E50");
  EXPECT_EQ(h.items[4].value, 0.01);
  EXPECT_TRUE(h.title.empty());
}

TEST(SoftClayPy, RequestedPointBelowTheThresholdIsFlaggedForTheWarning) {
  PyDriver d;
  SoftClay(d);
  d.Build();
  const std::array<double, 3> ys = {0.0, 1.0e-15, kY50};
  ASSERT_EQ(d.Curve(2.0, ys), RunStatus::Ok);
  const PyCurveBuffer& c = d.Store().soil.curve;
  ASSERT_EQ(c.count, 3);
  const double ei = 0.5 * kPu * std::pow(kY50 / 1.0e-14, 2.0 / 3.0) / kY50;
  EXPECT_NEAR(c.ei, ei, 1e-12 * ei);
  EXPECT_FALSE(c.small_deflection[1]);  // the first point never warns
  EXPECT_TRUE(c.small_deflection[2]);
  EXPECT_NEAR(c.p[2], ei * 1.0e-15, 1e-12 * ei * 1.0e-15);
  EXPECT_FALSE(c.small_deflection[3]);
  EXPECT_DOUBLE_EQ(c.p[3], 0.5 * kPu);
}

}  // namespace
}  // namespace zanto
