#include "engine/results/printed_py_curves.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/soil/py_driver.h"

namespace zanto {
namespace {

using test::PyDriver;

// Soft clay with c = 1 psi, gamma = 0.02 pci, E50 = 0.02 and b = 12 in.
// At X = 50 (z = 50): Np = 3 + 0.02 x 50 / 1 + 0.5 x 50 / 12 = 6.083333,
// pu = 73 lb/in, y50 = 2.5 x 0.02 x 12 = 0.6 in, p = 36.5 (y / 0.6)^(1/3)
// up to 8 y50 = 4.8 in.
constexpr test::SoilRowValues kSoftClay{.gamma = 0.02, .c = 1.0, .e50 = 0.02};

// Group 1: head at X = 0 on the ground surface, 15 increments of 10 in
// (tip at 150). Soft clay from 10 to 100, user curves from 100 to 120.
struct PrintFixture {
  PyDriver d{1};

  explicit PrintFixture(double head_x = 0.0, double ground = 0.0, double soil_top = 10.0) {
    d.Layer(1, soil_top, 100.0, kSoftClay).Layer(5, 100.0, 120.0, kSoftClay);
    d.Pile(head_x, ground, 10.0, 15, 12.0).Build();
    d.Store().units = UnitLabelsFor(1);
    d.Io()[ch::kPlot].OpenInMemory();
  }

  void Request(double depth, std::initializer_list<double> ys = {}) {
    auto& r = d.Store().py_prints;
    PyPrintRequest& q = r[++r.count];
    q.group = 1;
    q.depth = depth;
    for (double y : ys) q.values[++q.values.count] = y;
  }

  RunStatus Print() { return PrintPyCurves(d.Store(), d.Io()); }
  const std::string& Plot() { return d.Io()[ch::kPlot].Contents(); }
};

std::string ReportHead(int n) {
  return "\n\n     * GENERATED P-Y CURVES *\n\n     NUMBER OF CURVES  :    " + std::to_string(n) +
         "\n";
}

std::string BlockStart(int m) {
  return "\n\n         CURVE NUMBER              =    " + std::to_string(m) +
         "\n\n         PILE GROUP NUMBER         =    1\n\n";
}

TEST(PrintPyCurves, ExplainsARequestThatGetsNoCurve) {
  struct Row {
    const char* name;
    double depth;
    const char* message;
  };
  const Row rows[] = {
      {"exactly at the soil top", 10.0,
       "         CURVE NOT GENERATED SINCE REQUIRED DEPTH,       10.00 IN,\n"
       "         IS ABOVE OR EQUAL TO THE DEFINED SOIL TOP,      10.00 IN\n"},
      {"exactly at the bottom of the deepest layer", 120.0,
       "         CURVE NOT GENERATED SINCE REQUIRED DEPTH,         120.00 IN,\n"
       "         IS BELOW OR EQUAL TO THE DEFINED SOIL BOTTOM,     120.00 IN\n"},
      {"inside a user-curve layer", 110.0,
       "         CURVE NOT GENERATED SINCE REQUIRED DEPTH,         110.00 IN,\n"
       "         IS WITHIN LAYER   2, WHICH IS SET AS USER DEFINED P-Y CURVES\n"},
      {"below the pile tip", 160.0,
       "         CURVE NOT GENERATED SINCE REQUIRED DEPTH,      160.00 IN,\n"
       "         IS BELOW TIP OF REQUIRED PILE,     150.00 IN\n"},
      // At the ground surface too, but the head test comes later and wins.
      {"at the pile head", 0.0,
       "         CURVE NOT GENERATED SINCE REQUIRED DEPTH,        0.00 IN,\n"
       "         IS ABOVE TOP OF REQUIRED PILE,       0.00 IN\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PrintFixture f;
    f.Request(row.depth);
    ASSERT_EQ(f.Print(), RunStatus::Ok);
    EXPECT_EQ(f.d.Report(), ReportHead(1) + BlockStart(1) + row.message);
    EXPECT_EQ(f.Plot(), "     * GENERATED P-Y CURVES *\n         1\n    1    1    0\n");
  }
}

TEST(PrintPyCurves, ExplainsARequestAboveTheGroundSurface) {
  // Ground surface 5 below the head: X = 3 lies below the head but above
  // the ground.
  PrintFixture f(0.0, 5.0);
  f.Request(3.0);
  ASSERT_EQ(f.Print(), RunStatus::Ok);
  EXPECT_EQ(f.d.Report(), ReportHead(1) + BlockStart(1) +
                              "         CURVE NOT GENERATED SINCE REQUIRED DEPTH,        3.00 IN,\n"
                              "         IS ABOVE OR EQUAL TO THE SOIL GROUND FOR REQUIRED PILE, "
                              "      5.00 IN\n");
}

TEST(PrintPyCurves, PrintsASoftClayCurveAtTheGivenDeflections) {
  PrintFixture f;
  // 0.008, 0.125, 1, 8 and 20 y50.
  f.Request(50.0, {0.0048, 0.075, 0.6, 4.8, 12.0});
  ASSERT_EQ(f.Print(), RunStatus::Ok);
  EXPECT_EQ(
      f.d.Report(),
      ReportHead(1) + BlockStart(1) +
          "         DEPTH                     =     50.00 IN\n"
          "\n"
          "         NUMBER OF POINTS ON CURVE =    5\n"
          "\n"
          "      DEPTH BELOW GS           DIAM              C          GAMMA            E50\n"
          "                (IN)           (IN)    (LBS/IN**2)    (LBS/IN**3)               \n"
          "            50.00000       12.00000       1.000000     0.02000000     0.02000000 \n"
          "\n"
          "                   Y              P\n"
          "                (IN)       (LBS/IN)\n"
          "        4.800000E-03       7.300000 \n"
          "          0.07500000       18.25000 \n"
          "            0.600000       36.50000 \n"
          "            4.800000       73.00000 \n"
          "            12.00000       73.00000 \n");
  EXPECT_EQ(f.Plot(),
            "     * GENERATED P-Y CURVES *\n"
            "         1\n"
            "    1    1    5\n"
            "   50.000000000000000     \n"
            "   0.48000000E-02    7.3000000    \n"
            "   0.75000000E-01    18.250000    \n"
            "   0.60000000        36.500000    \n"
            "    4.8000000        73.000000    \n"
            "    12.000000        73.000000    \n");
}

TEST(PrintPyCurves, PrintsTheModelsOwnSeventeenPoints) {
  PrintFixture f;
  f.Request(50.0);
  ASSERT_EQ(f.Print(), RunStatus::Ok);
  const std::string& r = f.d.Report();
  EXPECT_NE(r.find("         NUMBER OF POINTS ON CURVE =   17\n"), std::string::npos);
  // Points 1, 2, 6 and 17: 0, 0.008, 1 and 20 y50.
  EXPECT_NE(r.find("(LBS/IN)\n"
                   "            0.000000       0.000000 \n"
                   "        4.800000E-03       7.300000 \n"),
            std::string::npos);
  EXPECT_NE(r.find("            0.600000       36.50000 \n"), std::string::npos);
  EXPECT_NE(r.find("            12.00000       73.00000 \n"), std::string::npos);
  EXPECT_NE(f.Plot().find("    1    1   17\n"), std::string::npos);
}

TEST(PrintPyCurves, WarnsBeforeASoftClayPointBelowTheSmallDeflection) {
  PrintFixture f;
  f.Request(50.0, {0.6, 0.0});
  ASSERT_EQ(f.Print(), RunStatus::Ok);
  const std::string& r = f.d.Report();
  EXPECT_NE(r.find("            0.600000       36.50000 \n"
                   "\n"
                   "                             **** WARNING ****\n"
                   "     DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM\n"
                   "     USED A SOIL MODULUS OF "),
            std::string::npos);
  EXPECT_NE(r.find("E+11\n            0.000000       0.000000 \n"), std::string::npos);
}

TEST(PrintPyCurves, PrintsOnlyOneCurveWithinAnEmbeddedCap) {
  // Head at X = 40, ground surface 30 above it, cap 20 thick (top at 20).
  PrintFixture f(40.0, -30.0);
  f.d.Store().header.cap_embedment = 1;
  f.d.Store().cap.thickness = 20.0;
  f.Request(15.0);  // above the cap: takes no cap-level slot
  f.Request(25.0);
  f.Request(35.0);
  ASSERT_EQ(f.Print(), RunStatus::Ok);
  const std::string& r = f.d.Report();
  EXPECT_NE(
      r.find(BlockStart(1) + "         CURVE NOT GENERATED SINCE REQUIRED DEPTH,       15.00 IN,\n"
                             "         IS ABOVE TOP OF PILE CAP,      20.00 IN\n"),
      std::string::npos);
  EXPECT_NE(r.find(BlockStart(2) + "         AT PILE CAP LEVEL, DEPTH  =     25.00 IN\n"
                                   "\n"
                                   "         NUMBER OF POINTS ON CURVE =   17\n"),
            std::string::npos);
  EXPECT_NE(r.find(BlockStart(3) + "         AT PILE CAP LEVEL, DEPTH  =     35.00 IN\n"
                                   "         CURVE NOT GENERATED SINCE ONLY ONE CURVE \n"
                                   "         AT PILE CAP LEVEL CAN BE PRINTED \n"),
            std::string::npos);
  EXPECT_NE(f.Plot().find("    1    1    0\n"), std::string::npos);
  EXPECT_NE(f.Plot().find("    2    1   17\n"), std::string::npos);
  EXPECT_NE(f.Plot().find("    3    1    0\n"), std::string::npos);
}

TEST(PrintPyCurves, UsesTheLoadingOfTheFirstAnalysedCase) {
  PrintFixture f;
  auto& cases = f.d.Store().cases;
  cases.count = 2;
  cases[1].controls.not_analysed = 1;  // static, skipped
  cases[2].controls.loading_kind = 0;  // cyclic
  cases[2].controls.cycles = 100;
  f.Request(50.0, {12.0});
  ASSERT_EQ(f.Print(), RunStatus::Ok);
  // Cyclic at 20 y50 above xr = 6 x 1 x 12 / (0.02 x 12 + 0.5) = 97.297:
  // p = 0.72 pu x / xr = 0.72 x 73 x 50 x 0.74 / 72 = 27.01.
  EXPECT_NEAR(f.d.Store().soil.curve.p[1], 27.01, 1e-9);
}

TEST(PrintPyCurves, SmallDeflectionWarningText) {
  Channel c;
  c.OpenInMemory();
  WriteSmallDeflectionWarning(c, 1234.56);
  EXPECT_EQ(c.Contents(),
            "\n"
            "                             **** WARNING ****\n"
            "     DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM\n"
            "     USED A SOIL MODULUS OF   0.1235E+04\n");
}

}  // namespace
}  // namespace zanto
