/*
 * Checks the end of the input echo for the three-dimensional fixture model, from the soil table
 * through the curve, factor and soil-movement tables, along with the plot file written beside the
 * report. Each part test picks one part of the fixture's report by its title prefix through
 * run.Part and compares it line for line with the text built by Lines. Each expected part begins
 * with the two blank lines printed before its title, so a missing blank line fails the match. One
 * test checks the order of all part titles via PartTitles on run.Report(). The last test filters
 * run.Plot() down to its header records before comparing.
 */
#include "engine/model/input_echo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/echo_model_fixture.h"

// The echo of the three-dimensional fixture model from the soil table on,
// and the plot file. Numbers are WriteReal(12, 4) fields unless a comment
// says otherwise (see echo_input_3d_test.cpp).
namespace zanto::testing {
namespace {

// Expected reports are kept one line per literal, as printed.
// clang-format off

TEST_F(EchoInput3D, TableFShowsTheRowsOfEachSoilModelAndTheEstimates) {
  // The key is only the start of the title line, so the match does not depend on the rest of the
  // title. Each layer block prints a TOP OF LAYER and BOTTOM OF LAYER column, and the rows shown
  // depend on the soil type: clays show cohesion and strain, sands show friction angle, rocks show
  // compressive strength. The two number formats can be seen side by side here: 0.1 prints as
  // 1.0000E-01, while 0.3 at the bottom of layer 1 prints as 0.3000, and both fill the same
  // twelve-character field. Working the layer 1 estimates at X = 20: driven tip 9 + 20 = 29.000
  // and drilled tip 4.5 + 20 = 24.500. Layer 2 starts at X = 20, so its estimated top tip values
  // repeat those two numbers.
  EXPECT_EQ(run.Part("     * TABLE F *"), Lines({
      "",
      "",
      "     * TABLE F *   SOIL DATA",
      "",
      "     SOILS INFORMATION",
      "",
      "         GROUND SURFACE          =      0.0000 IN ",
      // Eleven layers take two digits.
      "         11 LAYER(S) OF SOIL ",
      "",
      "         LAYER    1 ",
      "         THE SOIL IS A SOFT CLAY",
      "",
      "                                                            TOP OF LAYER BOTTOM OF LAYER",
      "          X COORDINATE                      (IN)                  0.0000          20.000 ",
      "          EFFECTIVE UNIT WEIGHT             (LBS/IN**3)       3.0000E-02      3.5000E-02 ",
      "          UNDRAINED COHESION, C             (LBS/IN**2)           4.0000          5.0000 ",
      "          STRAIN AT 50% STRESS                                1.0000E-02      8.0000E-03 ",
      "          ULTIMATE UNIT SIDE FRICTION       (LBS/IN**2)           0.0000          0.0000 ",
      // Soft clay without unit resistances: estimated at X = 0 and 20,
      // driven side 0.1 + X/100 (0.1 is not above lo: scientific), drilled side
      // 0.2 + X/100, driven tip 9 + X, drilled tip 4.5 + X.
      "          ULTIMATE UNIT SIDE FRICTION (P)                     1.0000E-01          0.3000 ",
      "          ULTIMATE UNIT SIDE FRICTION (S)                         0.2000          0.4000 ",
      "          ULTIMATE UNIT TIP RESISTANCE      (LBS/IN**2)           0.0000          0.0000 ",
      "          ULTIMATE UNIT TIP RESISTANCE (P)                        9.0000          29.000 ",
      "          ULTIMATE UNIT TIP RESISTANCE (S)                        4.5000          24.500 ",
      "",
      "         LAYER    2 ",
      "         THE SOIL IS A STIFF CLAY WITH FREE WATER",
      "",
      "                                                            TOP OF LAYER BOTTOM OF LAYER",
      "          X COORDINATE                      (IN)                  20.000          40.000 ",
      "          EFFECTIVE UNIT WEIGHT             (LBS/IN**3)       3.0000E-02      3.5000E-02 ",
      "          UNDRAINED COHESION, C             (LBS/IN**2)           4.0000          5.0000 ",
      "          P-Y SUBGRADE MODULUS              (LBS/IN**3)           90.000          110.00 ",
      "          STRAIN AT 50% STRESS                                1.0000E-02      8.0000E-03 ",
      "          ULTIMATE UNIT SIDE FRICTION       (LBS/IN**2)           0.0000          0.0000 ",
      "          ULTIMATE UNIT TIP RESISTANCE      (LBS/IN**2)           0.0000          0.0000 ",
      // Only the top tip value is estimated: the bottom cell stays blank.
      "          ULTIMATE UNIT TIP RESISTANCE (P)                        29.000                 ",
      "          ULTIMATE UNIT TIP RESISTANCE (S)                        24.500                 ",
      "",
      "         LAYER    3 ",
      "         THE SOIL IS A STIFF CLAY WITHOUT FREE WATER",
      "",
      "                                                            TOP OF LAYER BOTTOM OF LAYER",
      "          X COORDINATE                      (IN)                  40.000          60.000 ",
      "          EFFECTIVE UNIT WEIGHT             (LBS/IN**3)       3.0000E-02      3.5000E-02 ",
      "          UNDRAINED COHESION, C             (LBS/IN**2)           4.0000          5.0000 ",
      "          STRAIN AT 50% STRESS                                1.0000E-02      8.0000E-03 ",
      "          ULTIMATE UNIT SIDE FRICTION       (LBS/IN**2)           1.5000          2.0000 ",
      "          ULTIMATE UNIT TIP RESISTANCE      (LBS/IN**2)           20.000          25.000 ",
      "",
      "         LAYER    4 ",
      "         THE SOIL IS A SAND",
      "",
      "                                                            TOP OF LAYER BOTTOM OF LAYER",
      "          X COORDINATE                      (IN)                  60.000          80.000 ",
      "          EFFECTIVE UNIT WEIGHT             (LBS/IN**3)       3.0000E-02      3.5000E-02 ",
      "          FRICTION ANGLE                    (DEGREES)             32.000          34.000 ",
      "          P-Y SUBGRADE MODULUS              (LBS/IN**3)           90.000          110.00 ",
      "          ULTIMATE UNIT SIDE FRICTION       (LBS/IN**2)           1.5000          2.0000 ",
      "          ULTIMATE UNIT TIP RESISTANCE      (LBS/IN**2)           20.000          25.000 ",
      "",
      "         LAYER    5 ",
      "         THE SOIL-RESISTANCE CURVES SPECIFIED BY THE USER",
      "",
      "                                                            TOP OF LAYER BOTTOM OF LAYER",
      "          X COORDINATE                      (IN)                  80.000          100.00 ",
      "          EFFECTIVE UNIT WEIGHT             (LBS/IN**3)       3.0000E-02      3.5000E-02 ",
      "          ULTIMATE UNIT SIDE FRICTION       (LBS/IN**2)           1.5000          2.0000 ",
      "          ULTIMATE UNIT TIP RESISTANCE      (LBS/IN**2)           20.000          25.000 ",
      "",
      "         LAYER    6 ",
      "         THE LAYER IS A VUGGY LIMESTONE",
      "",
      "                                                            TOP OF LAYER BOTTOM OF LAYER",
      "          X COORDINATE                      (IN)                  100.00          120.00 ",
      "          EFFECTIVE UNIT WEIGHT             (LBS/IN**3)       3.0000E-02      3.5000E-02 ",
      "          UNIAXIAL COMPRESSIVE STRENGTH     (LBS/IN**2)           4.0000          5.0000 ",
      // Vuggy limestone: 0.0005 whatever the input held (0.01 and 0.008).
      "          STRAIN AT 50% STRESS                                5.0000E-04      5.0000E-04 ",
      "          ULTIMATE UNIT SIDE FRICTION       (LBS/IN**2)           1.5000          2.0000 ",
      "          ULTIMATE UNIT TIP RESISTANCE      (LBS/IN**2)           20.000          25.000 ",
      "",
      "         LAYER    7 ",
      "         THE SOIL IS A SILT",
      "",
      "                                                            TOP OF LAYER BOTTOM OF LAYER",
      "          X COORDINATE                      (IN)                  120.00          140.00 ",
      "          EFFECTIVE UNIT WEIGHT             (LBS/IN**3)       3.0000E-02      3.5000E-02 ",
      "          UNDRAINED COHESION, C             (LBS/IN**2)           4.0000          5.0000 ",
      "          FRICTION ANGLE                    (DEGREES)             32.000          34.000 ",
      "          P-Y SUBGRADE MODULUS              (LBS/IN**3)           90.000          110.00 ",
      // Silt shows the strain row, with the value it does not use cleared.
      "          STRAIN AT 50% STRESS                                    0.0000          0.0000 ",
      "          ULTIMATE UNIT SIDE FRICTION       (LBS/IN**2)           1.5000          2.0000 ",
      "          ULTIMATE UNIT TIP RESISTANCE      (LBS/IN**2)           20.000          25.000 ",
      "",
      "         LAYER    8 ",
      "         THE SOIL IS A SAND USING API CRITERIA",
      "",
      "                                                            TOP OF LAYER BOTTOM OF LAYER",
      "          X COORDINATE                      (IN)                  140.00          160.00 ",
      "          EFFECTIVE UNIT WEIGHT             (LBS/IN**3)       3.0000E-02      3.5000E-02 ",
      "          FRICTION ANGLE                    (DEGREES)             32.000          34.000 ",
      "          P-Y SUBGRADE MODULUS              (LBS/IN**3)           90.000          110.00 ",
      "          ULTIMATE UNIT SIDE FRICTION       (LBS/IN**2)           1.5000          2.0000 ",
      "          ULTIMATE UNIT TIP RESISTANCE      (LBS/IN**2)           20.000          25.000 ",
      "",
      "         LAYER    9 ",
      "         THE LAYER IS A WEAK ROCK",
      "",
      "                                                            TOP OF LAYER BOTTOM OF LAYER",
      "          X COORDINATE                      (IN)                  160.00          180.00 ",
      "          EFFECTIVE UNIT WEIGHT             (LBS/IN**3)       3.0000E-02      3.5000E-02 ",
      "          UNIAXIAL COMPRESSIVE STRENGTH     (LBS/IN**2)           4.0000          5.0000 ",
      "          YOUNG MODULUS,ER                  (LBS/IN**2)           5000.0          6000.0 ",
      "          KRM                                                 1.0000E-02      8.0000E-03 ",
      "          RQD                               (%)                   60.000          70.000 ",
      "          ULTIMATE UNIT SIDE FRICTION       (LBS/IN**2)           1.5000          2.0000 ",
      "          ULTIMATE UNIT TIP RESISTANCE      (LBS/IN**2)           20.000          25.000 ",
      "",
      "         LAYER   10 ",
      "         THE SOIL IS A STIFF CLAYWITHOUT FREE WATER, USING INITIAL K VALUE",
      "",
      "                                                            TOP OF LAYER BOTTOM OF LAYER",
      "          X COORDINATE                      (IN)                  180.00          200.00 ",
      "          EFFECTIVE UNIT WEIGHT             (LBS/IN**3)       3.0000E-02      3.5000E-02 ",
      "          UNDRAINED COHESION, C             (LBS/IN**2)           4.0000          5.0000 ",
      "          P-Y SUBGRADE MODULUS              (LBS/IN**3)           90.000          110.00 ",
      "          STRAIN AT 50% STRESS                                1.0000E-02      8.0000E-03 ",
      "          ULTIMATE UNIT SIDE FRICTION       (LBS/IN**2)           1.5000          2.0000 ",
      "          ULTIMATE UNIT TIP RESISTANCE      (LBS/IN**2)           20.000          25.000 ",
      "",
      "         LAYER   11 ",
      "         THE SOIL IS A LIQUEFIED SAND",
      "",
      "                                                            TOP OF LAYER BOTTOM OF LAYER",
      "          X COORDINATE                      (IN)                  200.00          220.00 ",
      "          EFFECTIVE UNIT WEIGHT             (LBS/IN**3)       3.0000E-02      3.5000E-02 ",
      "          ULTIMATE UNIT SIDE FRICTION       (LBS/IN**2)           1.5000          2.0000 ",
      "          ULTIMATE UNIT TIP RESISTANCE      (LBS/IN**2)           20.000          25.000 ",
      "",
      "         (P) Driven Piles, (S) Drilled Shafts",
  }));
}

// The fixture asks for two generated p-y curves to be printed. Each request is echoed as its
// running curve number, the pile group it belongs to and its depth in inches. The count on the
// header line must equal the number of rows that follow.
TEST_F(EchoInput3D, PrintedPyCurveRequestsAreListed) {
  // This part has no TABLE letter, so it is found by the start of its own title. The order test
  // shows it falls between tables F and G.
  EXPECT_EQ(run.Part("     * DATA TO PRINT"), Lines({
      "",
      "",
      "     * DATA TO PRINT GENERATED P-Y CURVES *",
      "",
      "      NUMBER OF CURVES TO PRINT :     2 ",
      "",
      "       CURVE NUMBER     PILE GROUP         DEPTH (IN)   ",
      "                  1              1             24.000 ",
      "                  2              3             60.000 ",
  }));
}

TEST_F(EchoInput3D, TableGShowsTheUserPyCurves) {
  // The set header line carries the set's curve count of 2, and that count matches the two CURVE
  // blocks listed below it.
  EXPECT_EQ(run.Part("     * TABLE G *"), Lines({
      "",
      "",
      "     * TABLE G *   INPUT P-Y CURVES",
      "",
      "       NUM OF SETS :    1 ",
      "",
      "       SET    1     NUM OF CURVES    2 ",
      "",
      "        CURVE    1     DISTANCE FROM ORIGIN (X-COORD.) =      0.0000 IN ",
      "",
      "     POINT            P            Y",
      "               (LBS/IN)         (IN)",
      "         1       0.0000       0.0000 ",
      "         2       50.000   1.0000E-01 ",
      "         3       100.00       1.0000 ",
      "",
      "        CURVE    2     DISTANCE FROM ORIGIN (X-COORD.) =      100.00 IN ",
      "",
      "     POINT            P            Y",
      "               (LBS/IN)         (IN)",
      "         1       0.0000       0.0000 ",
      "         2       80.000   1.0000E-01 ",
      "         3       160.00       1.0000 ",
  }));
}

// Table H prints the user curves first and the curves generated internally second, each with its
// own curve count. Tracing the expected values, the first generated curve steps displacement by
// 0.01 in and the second by 0.02 in. Both keep the same slopes: 10000 lbs per in on the negative
// side, so -0.09 gives -900 and -0.18 gives -1800, and 15000 lbs per in on the positive side, so
// 0.09 gives 1350 and 0.18 gives 2700. Nine points on each side plus the origin make the count of
// 19.
TEST_F(EchoInput3D, TableHShowsUserAndGeneratedLoadSettlementCurves) {
  // The user curve is echoed as given: three points running from (-1, -500) through the origin to
  // (1, 800).
  EXPECT_EQ(run.Part("     * TABLE H *"), Lines({
      "",
      "",
      "     * TABLE H *   AXIAL LOAD VS DISPLACEMENT ",
      "",
      "     USER DEFINED AXIAL LOAD-DISPLACEMENT CURVES",
      "",
      "       NUM OF CURVES    1 ",
      "",
      "        CURVE    1     NUM OF POINTS    3 ",
      "",
      "     POINT  DISPLACEMENT,    AXIAL LOAD,",
      "                     (IN)          (LBS)",
      "         1        -1.0000        -500.00 ",
      "         2         0.0000         0.0000 ",
      "         3         1.0000         800.00 ",
      "",
      // Groups 2 and 3 had index 0: the curves of properties 1 and 2, numbered
      // by property. The stand-in generator filled the two halves and left point
      // 10 at (9, 9) and a count of 7: the echo makes point 10 the origin and the
      // count 19.
      "     AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY ",
      "",
      "       NUM OF CURVES    2 ",
      "",
      "        CURVE    1     NUM OF POINTS   19 ",
      "",
      "     POINT  DISPLACEMENT,    AXIAL LOAD,",
      "                     (IN)          (LBS)",
      "         1    -9.0000E-02        -900.00 ",
      "         2    -8.0000E-02        -800.00 ",
      "         3    -7.0000E-02        -700.00 ",
      "         4    -6.0000E-02        -600.00 ",
      "         5    -5.0000E-02        -500.00 ",
      "         6    -4.0000E-02        -400.00 ",
      "         7    -3.0000E-02        -300.00 ",
      "         8    -2.0000E-02        -200.00 ",
      "         9    -1.0000E-02        -100.00 ",
      "        10         0.0000         0.0000 ",
      "        11     1.0000E-02         150.00 ",
      "        12     2.0000E-02         300.00 ",
      "        13     3.0000E-02         450.00 ",
      "        14     4.0000E-02         600.00 ",
      "        15     5.0000E-02         750.00 ",
      "        16     6.0000E-02         900.00 ",
      "        17     7.0000E-02         1050.0 ",
      "        18     8.0000E-02         1200.0 ",
      "        19     9.0000E-02         1350.0 ",
      "",
      "        CURVE    2     NUM OF POINTS   19 ",
      "",
      "     POINT  DISPLACEMENT,    AXIAL LOAD,",
      "                     (IN)          (LBS)",
      "         1        -0.1800        -1800.0 ",
      "         2        -0.1600        -1600.0 ",
      "         3        -0.1400        -1400.0 ",
      "         4        -0.1200        -1200.0 ",
      "         5    -1.0000E-01        -1000.0 ",
      "         6    -8.0000E-02        -800.00 ",
      "         7    -6.0000E-02        -600.00 ",
      "         8    -4.0000E-02        -400.00 ",
      "         9    -2.0000E-02        -200.00 ",
      "        10         0.0000         0.0000 ",
      "        11     2.0000E-02         300.00 ",
      "        12     4.0000E-02         600.00 ",
      "        13     6.0000E-02         900.00 ",
      "        14     8.0000E-02         1200.0 ",
      "        15     1.0000E-01         1500.0 ",
      "        16         0.1200         1800.0 ",
      "        17         0.1400         2100.0 ",
      "        18         0.1600         2400.0 ",
      "        19         0.1800         2700.0 ",
  }));
}

TEST_F(EchoInput3D, TableIShowsUserAndGeneratedTorqueRotationCurves) {
  // The single user curve is symmetric: ±0.01 rad against ±200000 lbs-in, with the origin between
  // them.
  EXPECT_EQ(run.Part("     * TABLE I *"), Lines({
      "",
      "",
      "     * TABLE I *   TORS. MOM. VS ANGLE ROT. ",
      "",
      "     USER DEFINED TORQUE-ROTATION CURVE",
      "",
      "       NUM OF CURVES    1 ",
      "",
      "        CURVE    1     NUM OF POINTS    3 ",
      "",
      "     POINT  ROT. ANGLE,  TORS.MOMEN,",
      "                 (Rad.)     (LBS-IN)",
      "         1  -1.0000E-02  -2.0000E+05 ",
      "         2       0.0000       0.0000 ",
      "         3   1.0000E-02   2.0000E+05 ",
      "",
      // Groups 1 and 3 had index 0: properties 1 and 2.
      "     TORQUE-ROTATION CURVES GENERATED INTERNALLY ",
      "",
      "       NUM OF CURVES    2 ",
      "",
      "        CURVE    1     NUM OF POINTS   19 ",
      "",
      "     POINT  ROT. ANGLE,  TORS.MOMEN,",
      "                 (Rad.)     (LBS-IN)",
      "         1  -9.0000E-03      -9000.0 ",
      "         2  -8.0000E-03      -8000.0 ",
      "         3  -7.0000E-03      -7000.0 ",
      "         4  -6.0000E-03      -6000.0 ",
      "         5  -5.0000E-03      -5000.0 ",
      "         6  -4.0000E-03      -4000.0 ",
      "         7  -3.0000E-03      -3000.0 ",
      "         8  -2.0000E-03      -2000.0 ",
      "         9  -1.0000E-03      -1000.0 ",
      "        10       0.0000       0.0000 ",
      "        11   1.0000E-03       2000.0 ",
      "        12   2.0000E-03       4000.0 ",
      "        13   3.0000E-03       6000.0 ",
      "        14   4.0000E-03       8000.0 ",
      "        15   5.0000E-03   1.0000E+04 ",
      "        16   6.0000E-03   1.2000E+04 ",
      "        17   7.0000E-03   1.4000E+04 ",
      "        18   8.0000E-03   1.6000E+04 ",
      "        19   9.0000E-03   1.8000E+04 ",
      "",
      "        CURVE    2     NUM OF POINTS   19 ",
      "",
      "     POINT  ROT. ANGLE,  TORS.MOMEN,",
      "                 (Rad.)     (LBS-IN)",
      "         1  -1.8000E-02  -1.8000E+04 ",
      "         2  -1.6000E-02  -1.6000E+04 ",
      "         3  -1.4000E-02  -1.4000E+04 ",
      "         4  -1.2000E-02  -1.2000E+04 ",
      "         5  -1.0000E-02  -1.0000E+04 ",
      "         6  -8.0000E-03      -8000.0 ",
      "         7  -6.0000E-03      -6000.0 ",
      "         8  -4.0000E-03      -4000.0 ",
      "         9  -2.0000E-03      -2000.0 ",
      "        10       0.0000       0.0000 ",
      "        11   2.0000E-03       4000.0 ",
      "        12   4.0000E-03       8000.0 ",
      "        13   6.0000E-03   1.2000E+04 ",
      "        14   8.0000E-03   1.6000E+04 ",
      "        15   1.0000E-02   2.0000E+04 ",
      "        16   1.2000E-02   2.4000E+04 ",
      "        17   1.4000E-02   2.8000E+04 ",
      "        18   1.6000E-02   3.2000E+04 ",
      "        19   1.8000E-02   3.6000E+04 ",
  }));
}

TEST_F(EchoInput3D, TableJShowsTheMomentCurvatureSets) {
  // Unlike the WriteReal fields, the axial load 1000 prints in E10.3 as 0.100E+04. This is the one
  // number in this file in that form.
  EXPECT_EQ(run.Part("     * TABLE J *"), Lines({
      "",
      "",
      "     * TABLE J *   MOMENT CURVATURE SETS    ",
      "",
      "       USER DEFINED MOMENT CURVATURE",
      "",
      "       NUM OF SETS :    1 ",
      "",
      "       CURVE SET    1     NUM OF CURVES    1 ",
      "",
      // The axial load of a curve is E10.3.
      "        CURVE    1     AXIAL LOAD  0.100E+04 LBS ",
      "",
      "     POINT       MOMENT    CURVATURE",
      "               (LBS-IN)  (RADIAN/IN)",
      "         1       0.0000       0.0000 ",
      "         2   5.0000E+06   1.0000E-04 ",
      "         3   9.0000E+06   1.0000E-03 ",
  }));
}

// Each set lists depths with a p-factor and a y-factor. Here the p-factor goes from 0.5 at the
// surface to 1.0 at 120 in, while the y-factor stays 1.0 at both depths.
TEST_F(EchoInput3D, TableJ1ShowsTheReductionFactorsAlongDepth) {
  // The set line carries the point count of 2, and that count matches the two depth rows that
  // follow.
  EXPECT_EQ(run.Part("     * TABLE J1 *"), Lines({
      "",
      "",
      "     * TABLE J1 *  REDUCTION FACTORS ALONG DEPTH  ",
      "",
      "       NUM OF SETS :    1 ",
      "",
      "       SET    1     NUM OF POINTS    2 ",
      "",
      "            DEPTH,     P-FACTOR     Y-FACTOR",
      "              (IN)",
      "            0.0000       0.5000       1.0000 ",
      "            120.00       1.0000       1.0000 ",
  }));
}

// Soil movement prints no count line, only the column heads and one row per depth. The movement is
// 1.0 in along Y and 0.5 in along Z at the surface, and zero at 100 in.
TEST_F(EchoInput3D, TableJ2ShowsTheSoilMovement) {
  // Both title and column headings keep their trailing spaces, and the comparison is exact, so
  // those spaces matter.
  EXPECT_EQ(run.Part("     * TABLE J2 *"), Lines({
      "",
      "",
      "     * TABLE J2 *  SOIL MOVEMENT DATA       ",
      "",
      "             DEPTH   MOVE Y-DIR   MOVE Z-DIR",
      "              (IN)         (IN)         (IN)",
      "            0.0000       1.0000       0.5000 ",
      "            100.00       0.0000       0.0000 ",
  }));
}

// The factors are printed once for the Y direction and once for the Z direction, with one row per
// pile group. Group 3 keeps 1.0 for both factors in both directions, while groups 1 and 2 take
// smaller p-factors along Z than along Y.
TEST_F(EchoInput3D, TableKShowsTheFactorsGivenPerGroup) {
  // The block header and the column heads repeat in full for the second direction.
  EXPECT_EQ(run.Part("     * TABLE K *"), Lines({
      "",
      "",
      "     * TABLE K *   REDUCTION FACTORS        ",
      "",
      "     REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS",
      // Option 2: the factors given per group, unchanged.
      "     ALONG Y-DIRECTION",
      "",
      "     GROUP NO     P-FACTOR     Y-FACTOR",
      "            1       0.8000       1.0000 ",
      "            2       0.6000       1.0000 ",
      "            3       1.0000       1.0000 ",
      "",
      "     REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS",
      "     ALONG Z-DIRECTION",
      "",
      "     GROUP NO     P-FACTOR     Y-FACTOR",
      "            1       0.7000       1.0000 ",
      "            2       0.5000       1.0000 ",
      "            3       1.0000       1.0000 ",
  }));
}

// PartTitles is applied to the whole report, and the whole resulting vector is compared. A part
// that is missing, added or moved therefore fails this test even when each part test above still
// passes on its own. Titles include their trailing spaces, exactly as they are printed.
TEST_F(EchoInput3D, PartsComeInTheirOrder) {
  // The list starts at table B and ends at table K. It includes the p-y print request part, which
  // sits between the soil data and the input p-y curves.
  EXPECT_EQ(PartTitles(run.Report()),
            (std::vector<std::string>{
                "     * TABLE B *  PILE CAP OPTIONS",
                "     * TABLE C *  LOAD AND CONTROL PARAMETERS",
                "     * TABLE D *   ARRANGEMENT OF PILE GROUPS",
                "     * TABLE E *   PILE GEOMETRY AND PROPERTIES ",
                "     * TABLE F *   SOIL DATA",
                "     * DATA TO PRINT GENERATED P-Y CURVES *",
                "     * TABLE G *   INPUT P-Y CURVES",
                "     * TABLE H *   AXIAL LOAD VS DISPLACEMENT ",
                "     * TABLE I *   TORS. MOM. VS ANGLE ROT. ",
                "     * TABLE J *   MOMENT CURVATURE SETS    ",
                "     * TABLE J1 *  REDUCTION FACTORS ALONG DEPTH  ",
                "     * TABLE J2 *  SOIL MOVEMENT DATA       ",
                "     * TABLE K *   REDUCTION FACTORS        ",
            }));
}

// The plot file holds the generated curves block by block: the title, the
// number of curves (I5) and per curve the property, the group whose offsets
// were used and the number of points (3 I5), then the points (G15.8 pairs).
// Both load-settlement curves were generated with group 2, the first group
// using the curve of its own property; both torque-rotation curves with
// group 1.
TEST_F(EchoInput3D, PlotFileNamesEachGeneratedCurveWithTheGroupItWasGeneratedWith) {
  // Collects the header records of the plot file, each with its newline restored, so they can be
  // compared in one string.
  std::string headers;
  // Offset of the first character of the line currently being read.
  std::size_t start = 0;
  // A reference into the run's plot text. Only substrings are copied out of it.
  const std::string& plot = run.Plot();
  // Walks the plot text line by line until the offset passes its end.
  while (start < plot.size()) {
    // The next newline marks where the current line ends.
    const std::size_t end = plot.find('\n', start);
    // The line is taken without its newline.
    const std::string line = plot.substr(start, end - start);
    // Keeps the block titles, which start with "     *", and the short count records. For example,
    // "    2 " and "    1    2   19 " are well under 20 characters. A point line holds two G15.8
    // fields, 30 characters, so it is dropped.
    if (line.size() < 20 || line.starts_with("     *")) headers += line + "\n";
    // Moves past the newline to the start of the next line.
    start = end + 1;
  }
  // Each block lists its curve count, then one property–group–points record per curve. The counts
  // 2 and 19 agree with the NUM OF CURVES and NUM OF POINTS lines echoed in tables H and I. The
  // group column differs between the blocks: load-settlement uses group 2 for both properties, and
  // torque-rotation uses group 1.
  EXPECT_EQ(headers, Lines({
                         "     * AXIAL LOAD-DISPLACEMENT CURVES *",
                         "    2 ",
                         "    1    2   19 ",
                         "    2    2   19 ",
                         "     * TORQUE-ROTATION CURVES *",
                         "    2 ",
                         "    1    1   19 ",
                         "    2    1   19 ",
                     }));
}

// clang-format on

}  // namespace
}  // namespace zanto::testing
