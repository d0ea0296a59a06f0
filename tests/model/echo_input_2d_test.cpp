#include "engine/model/input_echo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/echo_model_fixture.h"

// The echo of the two-dimensional fixture model in metric units. Numbers are
// WriteReal(12, 4) fields unless a comment says otherwise (see
// echo_input_3d_test.cpp); unit labels are the system's 2- and 3-character
// labels (" M", " KN") as they stand.
namespace zanto::testing {
namespace {

// Expected reports are kept one line per literal, as printed.
// clang-format off

class EchoInput2D : public ::testing::Test {
 protected:
  EchoRun run{EchoModel2D()};
};

TEST_F(EchoInput2D, HeadingNamesTheTwoDimensionalAnalysis) {
  EXPECT_EQ(run.Part(""), Lines({
      "",
      "",
      "",
      "",
      "",
      "                *****     INPUT INFORMATION     *****",
      "",
      "",
      "     " + Pad80("ECHO FIXTURE: TWO PILE ROWS"),
      "",
      "     ANALYSIS TYPE = 2D ANALYSIS",
      "",
      "     UNITS SYSTEM  = METR",
  }));
}

TEST_F(EchoInput2D, TableBShowsACapThatIsNotConsidered) {
  EXPECT_EQ(run.Part("     * TABLE B *"), Lines({
      "",
      "",
      "     * TABLE B *  PILE CAP OPTIONS",
      "",
      "     LENGTH,YY    (  M ) =    2.000     ",
      "     WIDTH, ZZ    (  M ) =    1.500     ",
      "     THICKNESS,XX (  M ) =   0.8000     ",
      "",
      "     * PILE CAP DIMENSIONS ARE NOT CONSIDERED",
      "       FOR THE PILE GROUP ANALYSIS ",
  }));
}

TEST_F(EchoInput2D, TableCShowsThePlaneLoadColumns) {
  EXPECT_EQ(run.Part("     * TABLE C *"), Lines({
      "",
      "",
      "     * TABLE C *  LOAD AND CONTROL PARAMETERS",
      "",
      "     ** LOAD CASES **",
      "",
      "     NUMBER OF LOAD CASES :    1 ",
      "",
      "     LOAD CASE    :     1 ",
      "     CASE NAME    : " + Pad80("LATERAL"),
      "     LOAD TYPE    : Wind, WN                        ",
      "     SCALE FACTOR :       1.0000 ",
      "",
      "     * CONCENTRATED LOADS *",
      "",
      "     NL    VERT.LOAD     HOR.LOAD       MOMENT      COORD X      COORD Y",
      "               ( KN)        ( KN)     ( KN- M)         ( M)         ( M)",
      "      1       500.00      -60.000       10.000       0.5000       0.2500 ",
      "",
      "     * EQUIVALENT CONC. LOAD AT ORIGIN *",
      "",
      "          VER.LOAD X   HOR.LOAD Y       MOMENT",
      "               ( KN)        ( KN)     ( KN- M)",
      // Mz = 10 + (-60)(0.5) - 500(0.25) = -145; Fz, Mx, My are ignored.
      "              500.00      -60.000      -145.00 ",
      "",
      "     * DISTRIBUTED LOADS *",
      "",
      "     NL    AXIS  INI_PILE  END_PILE  INC_PILE     SET_Y     FACTOR_Y",
      "      1   LOCAL         2         0         0         1       1.0000 ",
      "",
      "     * THE LOADING IS STATIC *",
      "",
      "     * CONTROL PARAMETERS *",
      "",
      "     TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT        =   1.0000E-05 ",
      "     TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS       =   1.0000E-05  M ",
      "     MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =          100 ",
      "     MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =          100 ",
      "     FACTOR TO APPLY THE LOAD IN INCREMENTS               =       1.0000 ",
      "     MINIMUM FACTOR FOR LOAD INCREMENTS                   =   1.0000E-02 ",
      "",
      "     PRINT RESULTS AT PILE CAP AND PILE HEADS",
      "",
      "     ** SETS OF DISTRIBUTED LOAD **",
      "",
      "     NUMBER OF SETS :    1 ",
      "",
      "     DIST. LOAD SET :     1 ",
      "",
      "     NL        DEPTH         LOAD",
      "                ( M)     ( KN/ M)",
      "      1       0.0000       5.0000 ",
      "      2       3.0000       0.0000 ",
  }));
}

TEST_F(EchoInput2D, TableDShowsRowsOfPilesWithTheirSlope) {
  EXPECT_EQ(run.Part("     * TABLE D *"), Lines({
      "",
      "",
      "     * TABLE D *   ARRANGEMENT OF PILE GROUPS",
      "",
      "     GROUP   CONNECT   NO OF PILE   PILE PROP    P-Y CURVE    L-S CURVE    R-F-L SET   ",
      "         1     FIX              3           1            0            0            0 ",
      // Index 0 is printed as given; the generated curve is assigned later.
      "         2     RES              2           1            0            0            0 ",
      "",
      "     GROUP         VERT          HOR        SLOPE       GROUND       SPRING",
      "                   ( M)         ( M)                      ( M) ( KN- M/RAD)",
      "         1       0.5000      -1.0000       0.0000       0.5000       0.0000 ",
      // SLOPE = tan(45 degrees).
      "         2       0.5000       1.0000       1.0000       0.7000   5.0000E+04 ",
  }));
}

TEST_F(EchoInput2D, TableEShowsOneMomentCurvatureColumnAndNoShearModulus) {
  EXPECT_EQ(run.Part("     * TABLE E *"), Lines({
      "",
      "",
      "     * TABLE E *   PILE GEOMETRY AND PROPERTIES ",
      "",
      "     PILE TYPE = 1 - DRIVEN PILE",
      "               = 2 - DRILLED SHAFT",
      "",
      "     PROP  SECTS    INC  PILE TYPE       LENGTH",
      "                                           ( M)",
      "        1      1     50          2       12.000 ",
      "",
      "     * PILE SECTIONS *",
      "",
      "     PROP  SECT         FROM           TO  CROSS SECT            E  SET_NLEI",
      "                        ( M)         ( M)              ( KN/ M**2)",
      "        1     1       0.0000       12.000           1   2.5000E+07         1 ",
      "",
      "     * PILE CROSS SECTIONS *",
      "",
      "      CROSS SECTION       :     1 ",
      "      SECTION NAME        : PIPE 0.6 M                      ",
      "      CROSS SECTION TYPE  : CIRCULAR PIPE    ",
      "       EXTERNAL DIAMETER   :      0.6000  M ",
      "       INTERNAL DIAMETER   :      0.5500  M ",
      "",
      "     * PILE CROSS SECTIONS PROPERTIES *",
      "",
      "       SECT             DIAM,        AREA,           I,          Mn,          Vn,",
      "                         ( M)      ( M**2)      ( M**4)     ( KN- M)        ( KN)",
      // The moment of inertia as entered (0), not its default 0.0491 D^4.
      "          1            0.6000   4.5000E-02       0.0000       900.00       400.00 ",
  }));
}

TEST_F(EchoInput2D, TableFShowsTheSoilSurfaceOfTheFirstLayer) {
  EXPECT_EQ(run.Part("     * TABLE F *"), Lines({
      "",
      "",
      "     * TABLE F *   SOIL DATA",
      "",
      "     SOILS INFORMATION",
      "",
      // The top of the first layer, with the 2-character length label.
      "         GROUND SURFACE          =      1.0000  M ",
      "         2 LAYER(S) OF SOIL ",
      "",
      "         LAYER    1 ",
      "         THE SOIL IS A SOFT CLAY",
      "",
      "                                                            TOP OF LAYER BOTTOM OF LAYER",
      "          X COORDINATE                      ( M)                  1.0000          4.0000 ",
      "          EFFECTIVE UNIT WEIGHT             ( KN/ M**3)           8.0000          8.5000 ",
      "          UNDRAINED COHESION, C             ( KN/ M**2)           20.000          30.000 ",
      "          STRAIN AT 50% STRESS                                2.0000E-02      1.0000E-02 ",
      "          ULTIMATE UNIT SIDE FRICTION       ( KN/ M**2)           0.0000          0.0000 ",
      "          ULTIMATE UNIT SIDE FRICTION (P)                         0.1100          0.1400 ",
      "          ULTIMATE UNIT SIDE FRICTION (S)                         0.2100          0.2400 ",
      "          ULTIMATE UNIT TIP RESISTANCE      ( KN/ M**2)           0.0000          0.0000 ",
      "          ULTIMATE UNIT TIP RESISTANCE (P)                        10.000          13.000 ",
      "          ULTIMATE UNIT TIP RESISTANCE (S)                        5.5000          8.5000 ",
      "",
      "         LAYER    2 ",
      "         THE SOIL IS A SAND",
      "",
      "                                                            TOP OF LAYER BOTTOM OF LAYER",
      "          X COORDINATE                      ( M)                  4.0000          15.000 ",
      "          EFFECTIVE UNIT WEIGHT             ( KN/ M**3)           9.0000          9.5000 ",
      "          FRICTION ANGLE                    (DEGREES)             35.000          36.000 ",
      "          P-Y SUBGRADE MODULUS              ( KN/ M**3)       2.0000E+04      2.5000E+04 ",
      "          ULTIMATE UNIT SIDE FRICTION       ( KN/ M**2)           40.000          50.000 ",
      "          ULTIMATE UNIT TIP RESISTANCE      ( KN/ M**2)           3000.0          3500.0 ",
      "",
      "         (P) Driven Piles, (S) Drilled Shafts",
  }));
}

TEST_F(EchoInput2D, TableHShowsOnlyGeneratedCurves) {
  EXPECT_EQ(run.Part("     * TABLE H *"), Lines({
      "",
      "",
      "     * TABLE H *   AXIAL LOAD VS DISPLACEMENT ",
      "",
      "     AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY ",
      "",
      "       NUM OF CURVES    1 ",
      "",
      "        CURVE    1     NUM OF POINTS   19 ",
      "",
      "     POINT  DISPLACEMENT,    AXIAL LOAD,",
      "                     ( M)          ( KN)",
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
  }));
}

TEST_F(EchoInput2D, TableJShowsTheMomentCurvatureSet) {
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
      "        CURVE    1     AXIAL LOAD -0.250E+03  KN ",
      "",
      "     POINT       MOMENT    CURVATURE",
      "               ( KN- M)  (RADIAN/ M)",
      "         1       0.0000       0.0000 ",
      "         2       800.00   2.0000E-03 ",
  }));
}

TEST_F(EchoInput2D, TableJ2HasNoZColumn) {
  EXPECT_EQ(run.Part("     * TABLE J2 *"), Lines({
      "",
      "",
      "     * TABLE J2 *  SOIL MOVEMENT DATA       ",
      "",
      "             DEPTH   MOVE Y-DIR",
      "              ( M)         ( M)",
      "            1.0000   2.0000E-02 ",
  }));
}

TEST_F(EchoInput2D, TableKShowsTheComputedFactorsInOneDirection) {
  EXPECT_EQ(run.Part("     * TABLE K *"), Lines({
      "",
      "",
      "     * TABLE K *   REDUCTION FACTORS        ",
      "",
      // Computed factors: the top diameter of the first section of the
      // property of group 1, F10.3; the factors are the stand-in's.
      "       PILE DIAMETER =      0.600  M",
      "",
      "     REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS",
      "",
      "     GROUP NO     P-FACTOR     Y-FACTOR",
      "            1       0.9000       1.0000 ",
      "            2       0.8000       1.0000 ",
  }));
}

// The one generated curve on the plot file, whole: the stand-in's points
// as G15.8 pairs after two blanks each (values below 0.1 in exponent form,
// zero as F11.7 and four blanks).
TEST_F(EchoInput2D, PlotFileHoldsTheGeneratedCurve) {
  EXPECT_EQ(run.Plot(), Lines({
      "     * AXIAL LOAD-DISPLACEMENT CURVES *",
      "    1 ",
      "    1    1   19 ",
      "  -0.90000000E-01   -900.00000     ",
      "  -0.80000000E-01   -800.00000     ",
      "  -0.70000000E-01   -700.00000     ",
      "  -0.60000000E-01   -600.00000     ",
      "  -0.50000000E-01   -500.00000     ",
      "  -0.40000000E-01   -400.00000     ",
      "  -0.30000000E-01   -300.00000     ",
      "  -0.20000000E-01   -200.00000     ",
      "  -0.10000000E-01   -100.00000     ",
      "    0.0000000        0.0000000     ",
      "   0.10000000E-01    150.00000     ",
      "   0.20000000E-01    300.00000     ",
      "   0.30000000E-01    450.00000     ",
      "   0.40000000E-01    600.00000     ",
      "   0.50000000E-01    750.00000     ",
      "   0.60000000E-01    900.00000     ",
      "   0.70000000E-01    1050.0000     ",
      "   0.80000000E-01    1200.0000     ",
      "   0.90000000E-01    1350.0000     ",
  }));
}

// clang-format on

}  // namespace
}  // namespace zanto::testing
