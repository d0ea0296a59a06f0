#include <gtest/gtest.h>

#include <vector>

#include "tests/soil/py_driver.h"

namespace zanto {
namespace {

using test::PyDriver;
using test::PyRow;

// qu 1000: su = 500, Ki = 2000 su = 1.0E6; b = 1: y1 = 0.0004, p1 = 400,
// y2 = (500 - 400) / (100 x 500) + 0.0004 = 0.0024; beyond y2
// 3.38 x 1 x 20 = 67.6.
constexpr double kY1 = 0.0004;
constexpr double kY2 = 0.0024;

void Limestone(PyDriver& d) {
  d.Layer(6, 0.0, 100.0, {.gamma = 20.0, .c = 1000.0, .e50 = 0.0005}).Pile(0.0, 0.0, 1.0, 20, 1.0);
}

TEST(VuggyLimestonePy, CurveStepsDownAtY2) {
  PyDriver d;
  Limestone(d);
  d.Build();
  const std::vector<PyRow> rows = {
      {"stiff line", 0.0002, 200.0},
      {"joint at y1", kY1, 400.0},
      {"second line", 0.0014, 400.0 + 100.0 * 500.0 * (0.0014 - kY1)},
      // Just before y2 the second line nearly reaches su b = 500 ...
      {"just before y2", kY2 - 1e-9, 500.0 - 100.0 * 500.0 * 1e-9, 1e-9},
      // ... from y2 on the curve is 3.38 b gamma (y2 here within rounding).
      {"just past y2", kY2 * (1 + 1e-12), 67.6},
      {"beyond", 0.01, 67.6},
  };
  test::ExpectPyRows(d, 3, rows);
  EXPECT_EQ(d.Store().soil.threshold, static_cast<double>(1.0e-14f));
}

TEST(VuggyLimestonePy, SmallDeflectionModulusIsKiOverTheYMultiplier) {
  PyDriver d;
  Limestone(d);
  d.Multipliers(1.0, 2.0).Build();
  EXPECT_DOUBLE_EQ(d.At(3, 0.0).es, 1.0e6 / 2.0);
  // Elsewhere Es = pm p / (ym y): 200 / (2 x 0.0002).
  EXPECT_DOUBLE_EQ(d.At(3, 0.0002).es, 200.0 / (2.0 * 0.0002));
}

TEST(VuggyLimestonePy, WholeCurveGoesOneStepBeyondY2) {
  PyDriver d;
  Limestone(d);
  d.Build();
  ASSERT_EQ(d.Curve(2.0), RunStatus::Ok);
  const PyCurveBuffer& c = d.Store().soil.curve;
  ASSERT_EQ(c.count, 17);
  EXPECT_EQ(c.y[1], 0.0);
  EXPECT_NEAR(c.y[2], kY2 / 15.0, 1e-15);
  EXPECT_NEAR(c.y[17], 16.0 * kY2 / 15.0, 1e-15);
  EXPECT_DOUBLE_EQ(c.p[17], 67.6);
  ASSERT_EQ(c.header.count, 3);
  EXPECT_EQ(c.header.items[2].label, "C");
  EXPECT_DOUBLE_EQ(c.header.items[2].value, 500.0);
}

}  // namespace
}  // namespace zanto
