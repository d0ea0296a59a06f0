#include "engine/soil/py_stiff_clay_free_water.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/soil/py_driver.h"

namespace zanto {
namespace {

using test::PyDriver;
using test::PyRow;

// Stiff clay with free water: gamma 10, c 100 (so the average cohesion in
// layer 1 is 100 too), E50 0.005, k as given; b = 1, node 3 at depth 2.
void FreeWaterClay(PyDriver& d, double k) {
  d.Layer(2, 0.0, 100.0, {.gamma = 10.0, .c = 100.0, .k = k, .e50 = 0.005})
      .Pile(0.0, 0.0, 1.0, 20, 1.0);
}

// x / b = 2: As = 0.55, Ac = 0.3.
// pct = 2 x 100 x 1 + 10 x 1 x 2 + 2.83 x 100 x 2 = 786; pcd = 11 x 100 = 1100.
constexpr double kPc = 786.0;
constexpr double kY50 = 0.005;  // E50 b
constexpr double kAs = 0.55;
constexpr double kAc = 0.3;
constexpr double kStiffK = 1.0e5;  // k x y well above the curve

TEST(StiffClayFreeWaterPy, StaticCurveOnEveryBranch) {
  PyDriver d;
  FreeWaterClay(d, kStiffK);
  d.Build();
  const double ay = kAs * kY50;  // 0.00275
  const double peak = 0.5 * kPc * std::sqrt(6.0 * kAs) - 0.411 * kPc;
  auto second = [&](double y) {
    return 0.5 * kPc * std::sqrt(y / kY50) - 0.055 * kPc * std::pow(y / ay - 1.0, 1.25);
  };
  const std::vector<PyRow> rows = {
      {"square root", 0.002, 0.5 * kPc * std::sqrt(0.002 / kY50)},
      // At As y50 the softening term is zero: both branches agree.
      {"joint at As y50", ay, 0.5 * kPc * std::sqrt(kAs)},
      {"softening", 3.0 * ay, second(3.0 * ay)},
      {"6 As y50, second branch", 6.0 * ay, second(6.0 * ay)},
      // The third branch starts from 0.411 pc where the second ends at
      // 0.055 x 5^1.25 = 0.41122 pc: they agree within 2.2E-4 pc.
      {"just past 6 As y50", 6.0 * ay * (1 + 1e-9), peak, 3e-4},
      {"12 As y50", 12.0 * ay, peak - (0.0625 / kY50) * kPc * 6.0 * ay},
      {"joint at 18 As y50", 18.0 * ay, peak - 0.75 * kAs * kPc, 1e-10},
      {"point 17, 200 As y50", 200.0 * ay, peak - 0.75 * kAs * kPc},
  };
  test::ExpectPyRows(d, 3, rows);
}

TEST(StiffClayFreeWaterPy, CyclicCurveOnEveryBranch) {
  PyDriver d;
  FreeWaterClay(d, kStiffK);
  d.Loading(true).Build();
  const double yp = 4.1 * kAc * kY50;  // 0.00615
  auto first = [&](double y) {
    return kAc * kPc * (1.0 - std::pow(std::fabs((y - 0.45 * yp) / (0.45 * yp)), 2.5));
  };
  const double top = 0.936 * kAc * kPc;
  const std::vector<PyRow> rows = {
      {"rising", 0.2 * yp, first(0.2 * yp)},
      {"peak at 0.45 yp", 0.45 * yp, kAc * kPc},
      // 1 - (1/3)^2.5 = 0.93585 against 0.936: within 2E-4.
      {"0.6 yp, first branch", 0.6 * yp, first(0.6 * yp)},
      {"just past 0.6 yp", 0.6 * yp * (1 + 1e-9), top, 2e-4},
      {"1.2 yp", 1.2 * yp, top - (0.085 / kY50) * kPc * 0.6 * yp},
      // 0.085 x 1.2 = 0.102: the two sides agree.
      {"joint at 1.8 yp", 1.8 * yp, top - (0.102 / kY50) * kPc * yp, 1e-10},
      {"beyond", 20.0 * yp, top - (0.102 / kY50) * kPc * yp},
  };
  test::ExpectPyRows(d, 3, rows);
}

TEST(StiffClayFreeWaterPy, InitialLineBoundsTheCurve) {
  PyDriver d;
  FreeWaterClay(d, 100.0);  // k x = 200
  d.Build();
  const std::vector<PyRow> rows = {
      {"line below the curve", 0.002, 200.0 * 0.002},
      {"line far out", 0.5,
       std::min(200.0 * 0.5, 0.5 * kPc * std::sqrt(6.0 * kAs) - 0.411 * kPc - 0.75 * kAs * kPc)},
  };
  test::ExpectPyRows(d, 3, rows);
  // Ei = k x.
  EXPECT_DOUBLE_EQ(d.At(3, 0.0).es, 200.0);
}

TEST(StiffClayFreeWaterPy, CoefficientsHoldTheirLastValuesDeep) {
  EXPECT_DOUBLE_EQ(StiffClayAs(7.0), 0.60);
  EXPECT_DOUBLE_EQ(StiffClayAc(7.0), 0.3);
  EXPECT_DOUBLE_EQ(StiffClayAs(0.5), 0.5 * (0.223 + 0.46));
  EXPECT_DOUBLE_EQ(StiffClayAc(2.5), 0.3);
  // Residual factors at x / b = 7: 1.225 x 0.6^0.5 - 0.45 - 0.411 and
  // 0.936 x 0.3 - 0.418 x 0.6.
  EXPECT_DOUBLE_EQ(FreeWaterResidualFactor(7.0, false), 1.225 * std::sqrt(0.6) - 0.45 - 0.411);
  EXPECT_DOUBLE_EQ(FreeWaterResidualFactor(7.0, true), 0.936 * 0.3 - 0.418 * 0.6);
}

TEST(StiffClayFreeWaterPy, WholeCurvesPrintAsAndAc) {
  PyDriver d;
  FreeWaterClay(d, kStiffK);
  d.Build();
  ASSERT_EQ(d.Curve(2.0), RunStatus::Ok);
  const PyCurveBuffer& c = d.Store().soil.curve;
  ASSERT_EQ(c.count, 17);
  const double ay = kAs * kY50;
  EXPECT_DOUBLE_EQ(c.y[2], 0.5 * ay);
  EXPECT_DOUBLE_EQ(c.y[13], 6.0 * ay);
  EXPECT_DOUBLE_EQ(c.y[14], 10.0 * ay);
  EXPECT_DOUBLE_EQ(c.y[16], 18.0 * ay);
  EXPECT_DOUBLE_EQ(c.y[17], 200.0 * ay);
  EXPECT_TRUE(c.header.has_as_ac);
  EXPECT_DOUBLE_EQ(c.header.as, kAs);
  EXPECT_DOUBLE_EQ(c.header.ac, kAc);
  ASSERT_EQ(c.header.count, 6);
  EXPECT_EQ(c.header.items[3].label, "CAVG");
  EXPECT_DOUBLE_EQ(c.header.items[3].value, 100.0);

  d.Loading(true);
  ASSERT_EQ(d.Curve(2.0), RunStatus::Ok);
  const double yp = 4.1 * kAc * kY50;
  EXPECT_DOUBLE_EQ(c.y[13], 0.6 * yp);
  EXPECT_DOUBLE_EQ(c.y[14], 1.0 * yp);
  EXPECT_DOUBLE_EQ(c.y[16], 1.8 * yp);
  EXPECT_DOUBLE_EQ(c.y[17], 20.0 * yp);
}

}  // namespace
}  // namespace zanto
