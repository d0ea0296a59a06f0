#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/soil/py_driver.h"

namespace zanto {
namespace {

using test::PyDriver;
using test::PyRow;

// Stiff clay without free water: gamma 10, c 100 (average cohesion 100),
// E50 0.005; b = 1, node 3 at depth 2.
// pu = min(3 x 100 x 1 + 10 x 1 x 2 + 0.5 x 100 x 2, 9 x 100 x 1) = 420;
// y50 = 2.5 x 0.005 x 1 = 0.0125.
constexpr double kPu = 420.0;
constexpr double kY50 = 0.0125;

void StiffClay(PyDriver& d, int code, double k = 0.0) {
  d.Layer(code, 0.0, 100.0, {.gamma = 10.0, .c = 100.0, .k = k, .e50 = 0.005})
      .Pile(0.0, 0.0, 1.0, 20, 1.0);
}

TEST(StiffClayPy, StaticCurveReachesPuAtSixteenY50) {
  PyDriver d;
  StiffClay(d, 3);
  d.Build();
  const std::vector<PyRow> rows = {
      {"quarter power", 0.001, 0.5 * kPu * std::pow(0.001 / kY50, 0.25)},
      {"at y50", kY50, 0.5 * kPu},
      {"joint at 16 y50", 16.0 * kY50, kPu},  // 0.5 x 16^0.25 = 1
      {"beyond", 1.0, kPu},
  };
  test::ExpectPyRows(d, 3, rows);
  // Ei = 0.5 pu (y50 / 1.0E-14)^0.75 / y50
  const double ei = 0.5 * kPu * std::pow(kY50 / 1.0e-14, 0.75) / kY50;
  EXPECT_NEAR(d.At(3, 0.0).es, ei, 1e-12 * ei);
}

TEST(StiffClayPy, HundredCyclesStretchTheCurveToThirtyFivePointTwoY50) {
  PyDriver d;
  StiffClay(d, 3);
  d.Loading(true, 100).Build();
  // 1 + 0.6 log10 100 = 2.2; pu reached at (16 + 9.6 x 2) y50 = 35.2 y50.
  const std::vector<PyRow> rows = {
      {"2.2 y50", 2.2 * kY50, 0.5 * kPu},
      {"10 y50", 10.0 * kY50, 0.5 * kPu * std::pow(10.0 / 2.2, 0.25)},
      {"joint at 35.2 y50", 35.2 * kY50, kPu, 1e-12},
      {"beyond", 40.0 * kY50, kPu},
  };
  test::ExpectPyRows(d, 3, rows);
  // Just before 35.2 y50 the curve is still below pu.
  EXPECT_LT(d.At(3, 35.0 * kY50).p, kPu);
}

TEST(StiffClayPy, StaticLoadingIgnoresTheCycleCount) {
  PyDriver d;
  StiffClay(d, 3);
  d.Loading(false, 100).Build();
  EXPECT_DOUBLE_EQ(d.At(3, kY50).p, 0.5 * kPu);
}

TEST(StiffClayPy, InitialModulusVariantFollowsKxUntilItMeetsTheCurve) {
  PyDriver d;
  StiffClay(d, 10, 2000.0);  // k x = 4000
  d.Build();
  const std::vector<PyRow> rows = {
      // 4000 x 0.01 = 40 against 0.5 x 420 x 0.8^0.25 = 198.6
      {"initial line", 0.01, 40.0},
      // 4000 x 0.1 = 400 against 0.5 x 420 x 8^0.25 = 353.2
      {"curve", 0.1, 0.5 * kPu * std::pow(8.0, 0.25)},
      {"pu", 0.5, kPu},
  };
  test::ExpectPyRows(d, 3, rows);
  EXPECT_DOUBLE_EQ(d.At(3, 0.0).es, 4000.0);  // Ei = k x
}

TEST(StiffClayPy, WholeCurveEndsAtOneAndAQuarterTimesTheReach) {
  PyDriver d;
  StiffClay(d, 3);
  d.Loading(true, 100).Build();
  ASSERT_EQ(d.Curve(2.0), RunStatus::Ok);
  const PyCurveBuffer& c = d.Store().soil.curve;
  ASSERT_EQ(c.count, 17);
  const double reach = 35.2 * kY50;
  EXPECT_EQ(c.y[1], 0.0);
  EXPECT_NEAR(c.y[2], reach / 15.0, 1e-15);
  EXPECT_NEAR(c.y[16], reach, 1e-15);
  EXPECT_NEAR(c.y[17], 1.25 * reach, 1e-15);
  EXPECT_NEAR(c.p[16], kPu, 1e-12);
  ASSERT_EQ(c.header.count, 6);
  EXPECT_EQ(c.header.items[3].label, "CAVG");
  EXPECT_FALSE(c.header.has_as_ac);
}

}  // namespace
}  // namespace zanto
