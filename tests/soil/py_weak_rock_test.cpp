#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/soil/py_model.h"
#include "tests/soil/py_driver.h"

namespace zanto {
namespace {

using test::PyDriver;
using test::PyRow;

// Weak rock from the surface: qu 2000, Er 1.0E5, krm 0.0005, RQD as given,
// gamma 20; b = 1, node k at depth k - 1.
void WeakRock(PyDriver& d, double rqd) {
  d.Layer(9, 0.0, 100.0, {.gamma = 20.0, .c = 2000.0, .er = 1.0e5, .e50 = 0.0005, .rqd = rqd})
      .Pile(0.0, 0.0, 1.0, 20, 1.0);
}

TEST(WeakRockPy, CurveOnEveryBranchInTheTopThreeDiameters) {
  PyDriver d;
  WeakRock(d, 50.0);
  d.Build();
  // Node 3: xr = 2 + 1.0E-8; alpha_r = 1 - 50 / 150 = 2/3.
  const double xr = 2.0 + 1.0e-8;
  const double pur = (2.0 / 3.0) * 2000.0 * 1.0 * (1.0 + 1.4 * xr / 1.0);
  const double kir = (100.0 + 400.0 * xr / 3.0) * 1.0e5;
  const double yrm = 0.0005;
  const double ya = std::pow(0.5 * pur / (std::pow(yrm, 0.25) * kir), 4.0 / 3.0);
  const std::vector<PyRow> rows = {
      {"straight line", 0.5 * ya, kir * 0.5 * ya},
      // yA is where the line meets the quarter-power curve.
      {"joint at yA", ya, kir * ya, 1e-12},
      {"quarter power", 0.001, 0.5 * pur * std::pow(0.001 / yrm, 0.25)},
      {"joint at 16 yrm", 16.0 * yrm, pur},  // 0.5 x 16^0.25 = 1
      {"beyond", 0.1, pur},
  };
  test::ExpectPyRows(d, 3, rows);
  EXPECT_DOUBLE_EQ(d.Store().soil.threshold, 2.0e-5);  // 2.0E-5 b
  // Below the threshold: Es = Kir.
  EXPECT_DOUBLE_EQ(d.At(3, 1.0e-5).es, kir);
}

TEST(WeakRockPy, DeeperThanThreeDiametersResistanceIsFivePointTwo) {
  struct Row {
    double rqd, alpha_r;
  };
  for (const Row r : {Row{50.0, 2.0 / 3.0}, Row{100.0, 1.0 / 3.0}}) {
    SCOPED_TRACE(r.rqd);
    PyDriver d;
    WeakRock(d, r.rqd);
    d.Build();
    // Node 6, xr = 5 > 3 b.
    EXPECT_NEAR(d.At(6, 0.1).p, 5.2 * r.alpha_r * 2000.0 * 1.0, 1e-9);
  }
}

TEST(WeakRockPy, BothSidesOfThreeDiametersAgree) {
  PyNodeParams q;
  q.model = 9;
  q.b = 1.0;
  q.cu = 2000.0;
  q.er = 1.0e5;
  q.e50 = 0.0005;
  q.rqd = 50.0;
  q.layer_top = 0.0;
  const PyModel& m = PyModelFor(9);
  q.X = 3.0 - 1.0e-8;  // xr = 3 b exactly: the upper branch
  const double pur_upper = m.LayerResistance(q);
  const double kir_upper = m.InitialModulus(q);
  q.X = 3.0 + 1.0e-6;  // the lower branch
  // pur = 5.2 alpha_r qu b, Kir = 500 Er on both sides (1 + 1.4 x 3 = 5.2).
  EXPECT_NEAR(pur_upper, 5.2 * (2.0 / 3.0) * 2000.0, 1e-9);
  EXPECT_NEAR(m.LayerResistance(q), 5.2 * (2.0 / 3.0) * 2000.0, 1e-12);
  EXPECT_NEAR(kir_upper, 500.0 * 1.0e5, 1e-4);
  EXPECT_DOUBLE_EQ(m.InitialModulus(q), 500.0 * 1.0e5);
}

TEST(WeakRockPy, ZeroStrengthBelowTheFirstNodeStopsWithStatus21) {
  PyDriver d;
  d.Layer(9, 0.0, 100.0, {.gamma = 20.0, .c = 0.0, .er = 1.0e5, .e50 = 0.0005, .rqd = 50.0})
      .Pile(0.0, 0.0, 1.0, 20, 1.0);
  d.Build();
  EXPECT_EQ(d.Run(0.01), RunStatus::WeakRockZeroStrength);
  const std::string expected =
      "\n"
      "       --------------------WARNING----------------------\n"
      "       THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK \n"
      "       ACCORDING TO THE INPUT DATA.\n"
      "       PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
  EXPECT_EQ(d.Report(), expected);
  EXPECT_EQ(d.Log(), expected);
}

TEST(WeakRockPy, WholeCurveAndHeader) {
  PyDriver d;
  WeakRock(d, 50.0);
  d.Build();
  ASSERT_EQ(d.Curve(5.0), RunStatus::Ok);
  const PyCurveBuffer& c = d.Store().soil.curve;
  ASSERT_EQ(c.count, 17);
  EXPECT_DOUBLE_EQ(c.y[1], 0.0005 * 0.0005);
  EXPECT_DOUBLE_EQ(c.y[14], 0.0005);
  EXPECT_DOUBLE_EQ(c.y[17], 12.0 * 0.0005);
  const double pur = 5.2 * (2.0 / 3.0) * 2000.0;
  EXPECT_NEAR(c.p[14], 0.5 * pur, 1e-9);                         // at yrm
  EXPECT_NEAR(c.p[17], 0.5 * pur * std::pow(12.0, 0.25), 1e-9);  // below 16 yrm
  const PyCurveHeader& h = c.header;
  ASSERT_EQ(h.count, 4);
  EXPECT_EQ(h.items[0].label, "DEPTH");
  EXPECT_EQ(h.items[2].label, " PU");
  EXPECT_NEAR(h.items[2].value, pur, 1e-9);
  EXPECT_EQ(h.items[3].label, "GAMMA AVG");
}

}  // namespace
}  // namespace zanto
