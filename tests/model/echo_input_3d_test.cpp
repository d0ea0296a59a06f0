#include "engine/model/input_echo.h"

#include <gtest/gtest.h>

#include "tests/model/echo_model_fixture.h"

// The echo of the three-dimensional fixture model on the report, table by
// table. Every expected line was checked against the layouts of the echo
// and the values against hand calculation; numbers are WriteReal(12, 4)
// fields unless a comment says otherwise: fixed notation with 4 - e
// decimals (e = the truncated decimal exponent) between 0.1 and 10000,
// exclusive, and 1PE12.4 outside.
namespace zanto::testing {
namespace {

// Expected reports are kept one line per literal, as printed.
// clang-format off

TEST_F(EchoInput3D, HeadingNamesTitleAnalysisTypeAndUnits) {
  EXPECT_EQ(run.Part(""), Lines({
      "",
      "",
      "",
      "",
      "",
      "                *****     INPUT INFORMATION     *****",
      "",
      "",
      "     " + Pad80("ECHO FIXTURE: THREE PILE GROUPS IN ELEVEN SOIL LAYERS"),
      "",
      "     ANALYSIS TYPE = 3D ANALYSIS",
      "",
      "     UNITS SYSTEM  = ENGL",
  }));
}

// Cap values are 1PG12.4: fixed form with four significant digits and four
// trailing blanks in this range. The width is printed as given (4), before
// it becomes the plan diagonal.
TEST_F(EchoInput3D, TableBShowsTheCapAsGivenAndThePassiveResistanceOptions) {
  EXPECT_EQ(run.Part("     * TABLE B *"), Lines({
      "",
      "",
      "     * TABLE B *  PILE CAP OPTIONS",
      "",
      "     LENGTH,YY    ( IN ) =    3.000     ",
      "     WIDTH, ZZ    ( IN ) =    4.000     ",
      "     THICKNESS,XX ( IN ) =    2.000     ",
      "",
      "     * PILE CAP IS EMBEDDED AND PASSIVE EARTH",
      "       RESISTANCE IN FRONT OF PILE CAP WILL BE CONSIDERED",
      "       - USING EQUIVALENT LATERAL SPRINGS  INCREMENTS =    10 ",
      "       - USE FHD MODEL, PARAMETERS:",
      "       K50    (LBS/IN/IN) =    500.0     ",
      "       F ULT  (LBS/IN)    =    800.0     ",
      "       Y MAX  (IN)        =   0.5000     ",
  }));
}

TEST_F(EchoInput3D, TableCShowsCasesEnvelopeCombinationAndLoadSets) {
  EXPECT_EQ(run.Part("     * TABLE C *"), Lines({
      "",
      "",
      "     * TABLE C *  LOAD AND CONTROL PARAMETERS",
      "",
      "     ** LOAD CASES **",
      "",
      "     NUMBER OF LOAD CASES :    2 ",
      "",
      "     LOAD CASE    :     1 ",
      "     CASE NAME    : " + Pad80("DEAD AND WIND"),
      // Load types are 32-character fields.
      "     LOAD TYPE    : Dead, DL                        ",
      "     SCALE FACTOR :       2.0000 ",
      "",
      "     * CONCENTRATED LOADS *",
      "",
      "     NL    VERT.LOAD    HR.LOAD Y    HR.LOAD Z     MOMENT X     MOMENT Y     MOMENT Z      COORD X      COORD Y      COORD Z",
      "               (LBS)        (LBS)        (LBS)     (LBS-IN)     (LBS-IN)     (LBS-IN)         (IN)         (IN)         (IN)",
      "      1       100.00       10.000       20.000       3.0000       7.0000       5.0000       2.0000       3.0000       4.0000 ",
      "      2      -50.000       0.0000       0.0000       0.0000       0.0000       0.0000       1.0000       1.0000       1.0000 ",
      "",
      "     * EQUIVALENT CONC. LOAD AT ORIGIN *",
      "",
      "          VER.LOAD X   HOR.LOAD Y   HOR.LOAD Z     MOMENT X     MOMENT Y     MOMENT Z",
      "               (LBS)        (LBS)        (LBS)     (LBS-IN)     (LBS-IN)     (LBS-IN)",
      // Scale 2 x (Fx 100 - 50, Fy 10, Fz 20, Mx 3 + 20*3 - 10*4,
      // My 7 + 100*4 - 20*2 - 50*1, Mz 5 + 10*2 - 100*3 + 50*1).
      "              100.00       20.000       40.000       46.000       634.00      -450.00 ",
      "",
      "     * DISTRIBUTED LOADS *",
      "",
      "     NL    AXIS  INI_PILE  END_PILE  INC_PILE     SET_Y     FACTOR_Y     SET_Z     FACTOR_Z",
      "      1  GLOBAL         1         3         1         1       1.5000         0       0.0000 ",
      // A GLOBAL load and the global axial option 1.
      "     NOTE: FOR GLOBAL LOADING, AXIAL COMPONENT IS CONSIDERED AS CONCENTRATED LOAD AT PILE HEAD",
      "",
      "     * DATA FOR FOUNDATION STIFFNESS *",
      "     COMPUTED FOR EQUIVALENT CONC. LOAD AT ORIGIN",
      "",
      "     * FOUNDATION STIFFNESS LOAD LEVELS *",
      "",
      "     NL   LOAD LEVEL",
      // No levels given: the ten defaults. 0.1 is the single-precision literal
      // (0.10000000149), not above lo = 0.1f: scientific notation. Then
      // log10(2) .. log10(10) rounded to four decimals.
      "      1   1.0000E-01 ",
      "      2       0.3010 ",
      "      3       0.4771 ",
      "      4       0.6021 ",
      "      5       0.6990 ",
      "      6       0.7782 ",
      "      7       0.8451 ",
      "      8       0.9031 ",
      "      9       0.9542 ",
      "     10       1.0000 ",
      "",
      "     * THE LOADING IS STATIC *",
      "",
      "     * CONTROL PARAMETERS *",
      "",
      "     TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT        =   1.0000E-05 ",
      "     TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS       =   1.0000E-06 IN ",
      "     ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION     =   1.0000E-03 IN ",
      "     ALTER. TOLERANCE CONVERGENCE PILE CAP ROTATION       =   1.0000E-04 RAD ",
      "     MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =          100 ",
      "     MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =          200 ",
      // 0.1 is not above lo = 0.1f either.
      "     FACTOR TO APPLY THE LOAD IN INCREMENTS               =   1.0000E-01 ",
      "     MINIMUM FACTOR FOR LOAD INCREMENTS                   =   1.0000E-03 ",
      "",
      "     INCLUDE VARIATION OF AXIAL LOAD AT PILES",
      "     * NOT FOR USER DEFINED LOAD SETTL. CURVE",
      "",
      "     PRINT RESULTS AT PILE CAP, PILE HEADS AND ALONG PILES",
      // Print option 2 with its interval (I5).
      "     PRINT RESULTS EVERY     2 NODE(S) ",
      "",
      "     LOAD CASE    :     2 ",
      "     CASE NAME    : " + Pad80("SPECIAL LOAD"),
      // Load type 12 is outside 0..11.
      "     LOAD TYPE    : Special, Sp                     ",
      "     SCALE FACTOR :       1.0000 ",
      "     NOTE: LOAD CASE WILL NOT BE ANALYZED",
      "",
      "     * DATA FOR FOUNDATION STIFFNESS *",
      // 14 values: levels 0.5 and 1.0 (14 - 12 = 2), then target flag 1,
      // degree of freedom 2, targets (0, 0.25, ...), tolerance 5, 8 passes and
      // the axial flag 1.0.
      "     - CONSIDER AXIAL LOADS IN PILES",
      "     - BASED ON TARGET DEFLECTION   ",
      "       DISPLACEMENT Y =       0.2500 ",
      "       TOLERANCE (%)  =       5.0000 ",
      // Integers of the control block are I12, aligned with the real fields.
      "       ITERATIONS     =            8 ",
      "",
      "     * FOUNDATION STIFFNESS DISPLACEMENT LEVELS *",
      "",
      "     NL  DISP. LEVEL",
      "      1       0.5000 ",
      "      2       1.0000 ",
      "",
      "     * THE LOADING IS CYCLIC *",
      // Cyclic loading: the number of cycles as a real.
      "     NO. OF CYCLES =      100.00 ",
      "",
      "     * CONTROL PARAMETERS *",
      "",
      "     TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT        =   1.0000E-04 ",
      "     TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS       =   1.0000E-05 IN ",
      "     MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =           50 ",
      "     MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =          100 ",
      "     FACTOR TO APPLY THE LOAD IN INCREMENTS               =       0.5000 ",
      "     MINIMUM FACTOR FOR LOAD INCREMENTS                   =   1.0000E-02 ",
      "",
      "     PRINT RESULTS ONLY AT PILE CAP",
      "",
      "     ** LOAD CASES ENVELOPES **",
      "",
      "     PRINT RESULTS AT PILE CAP AND PILE HEADS",
      "",
      "     ** LOAD COMBINATIONS **",
      "",
      "     NUMBER OF LOAD COMB. :    1 ",
      "",
      "     LOAD COMB. :     1 ",
      "     COMB. NAME : " + Pad80("FACTORED"),
      // Resistance factors are 1PG12.5: F8.5 and four blanks for 0.9.
      "     BENDING RF :  0.90000    ",
      "     SHEAR RF   :  0.75000    ",
      "",
      "     NL  LOAD NUMBER  LOAD NAME                   LOAD FACTOR",
      // The first 26 characters of the case name.
      "      1            1  DEAD AND WIND                    1.5000 ",
      "      2            2  SPECIAL LOAD                     0.9000 ",
      "",
      "     * THE LOADING IS STATIC *",
      "",
      "     * CONTROL PARAMETERS *",
      "",
      "     TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT        =   1.0000E-05 ",
      "     TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS       =   1.0000E-05 IN ",
      "     MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =          100 ",
      "     MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =          100 ",
      "     FACTOR TO APPLY THE LOAD IN INCREMENTS               =       0.2000 ",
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
      "                (IN)     (LBS/IN)",
      "      1       0.0000       10.000 ",
      "      2       120.00       0.0000 ",
  }));
}

// The curve indices are the input's (0 before the generated curves are
// assigned in Table H); the angles are in degrees as given.
TEST_F(EchoInput3D, TableDShowsThePileGroupsAsGiven) {
  EXPECT_EQ(run.Part("     * TABLE D *"), Lines({
      "",
      "",
      "     * TABLE D *   ARRANGEMENT OF PILE GROUPS",
      "",
      "       GROUP  CONNECTY   CONNECTZ   PILE PROP  P-Y CURVE  L-S CURVE  T-R CURVE  R-F-L SET  FACT.AX.LD",
      "           1     FIX        FIX             1          1          1          0          1      1.0000 ",
      "           2     PIN        RES             1          0          0          1          0      0.5000 ",
      "           3     RES        PIN             2          0          0          0          0      1.0000 ",
      "",
      "       GROUP         CorX         CorY         CorZ        ALPHA         BETA       GROUND          SPy          SPz",
      "                     (IN)         (IN)         (IN)        (DEG)        (DEG)         (IN) (LBS-IN/RAD) (LBS-IN/RAD)",
      "           1       2.0000      -3.0000       0.0000       0.0000       90.000       5.0000       0.0000       0.0000 ",
      "           2       1.0000       3.0000       0.0000       10.000       80.000       6.0000       0.0000   1.0000E+06 ",
      "           3       2.0000       0.0000       2.5000       0.0000       90.000       5.0000   2.5000E+05       0.0000 ",
  }));
}

TEST_F(EchoInput3D, TableEShowsPropertiesSectionsAndCrossSectionsAsEntered) {
  EXPECT_EQ(run.Part("     * TABLE E *"), Lines({
      "",
      "",
      "     * TABLE E *   PILE GEOMETRY AND PROPERTIES ",
      "",
      "     PILE TYPE = 1 - DRIVEN PILE",
      "               = 2 - DRILLED SHAFT",
      "",
      "     PROP  SECTS    INC  PILE TYPE       LENGTH",
      "                                           (IN)",
      "        1      2     40          1       200.00 ",
      "        2      1     30          2       180.00 ",
      "",
      "     * PILE SECTIONS *",
      "",
      "     PROP  SECT         FROM           TO  CROSS SECT            E  SET NLEIy  SET NLEIz",
      "                        (IN)         (IN)              (LBS/IN**2)",
      "        1     1       0.0000       100.00           1   2.9000E+07          1          1 ",
      "        1     2       100.00       200.00           2   2.9000E+07          0          0 ",
      "        2     1       0.0000       180.00           3   3.6000E+06          0          0 ",
      "",
      "     * PILE CROSS SECTIONS *",
      "",
      "      CROSS SECTION       :     1 ",
      "      SECTION NAME        : PIPE 24 TO 18 TAPERED           ",
      "      CROSS SECTION TYPE  : CIRCULAR PIPE    ",
      "      TAPERED SECTION                TOP                  BOTTOM",
      "       EXTERNAL DIAMETER   :      24.000                  18.000 IN ",
      "       INTERNAL DIAMETER   :      23.000                  17.000 IN ",
      "       SHEAR MODULUS       :  1.1200E+07              1.1200E+07 LBS/IN**2 ",
      "",
      "      CROSS SECTION       :     2 ",
      "      SECTION NAME        : HP14X89                         ",
      "      CROSS SECTION TYPE  : I SECTION        ",
      "       EQUIVALENT DIAMETER :      14.000 IN ",
      "       EXTERNAL WIDTH      :      14.700 IN ",
      "       EXTERNAL DEPTH      :      13.800 IN ",
      "       FLANGE THICKNESS    :      0.6150 IN ",
      "       WEB THICKNESS       :      0.6150 IN ",
      "       SHEAR MODULUS       :  1.1200E+07 LBS/IN**2 ",
      "",
      "      CROSS SECTION       :     3 ",
      "      SECTION NAME        : DRILLED SHAFT 36                ",
      "      CROSS SECTION TYPE  : GENERAL SECTION  ",
      "       EQUIVALENT DIAMETER :      36.000 IN ",
      "",
      "      CROSS SECTION       :     4 ",
      "      SECTION NAME        : BOX 12X12                       ",
      "      CROSS SECTION TYPE  : RECTANGULAR PIPE ",
      "       EQUIVALENT DIAMETER :      12.000 IN ",
      "       EXTERNAL WIDTH      :      12.000 IN ",
      "       EXTERNAL DEPTH      :      12.000 IN ",
      "       INTERNAL WIDTH      :      11.000 IN ",
      "       INTERNAL DEPTH      :      11.000 IN ",
      "       SHEAR MODULUS       :  1.1200E+07 LBS/IN**2 ",
      "",
      "      CROSS SECTION       :     5 ",
      "      SECTION NAME        : H PILE                          ",
      "      CROSS SECTION TYPE  : H SECTION        ",
      "       EQUIVALENT DIAMETER :      10.000 IN ",
      "       EXTERNAL WIDTH      :      10.200 IN ",
      "       EXTERNAL DEPTH      :      9.7000 IN ",
      "       FLANGE THICKNESS    :      0.4200 IN ",
      "       WEB THICKNESS       :      0.4200 IN ",
      "       SHEAR MODULUS       :  1.1200E+07 LBS/IN**2 ",
      "",
      "     * PILE CROSS SECTIONS PROPERTIES *",
      "",
      "       SECT             DIAM,        AREA,          Iz,          Iy,          GJ,          Mn,          Vn,",
      "                         (IN)      (IN**2)      (IN**4)      (IN**4)  (LBS-IN**2)     (LBS-IN)        (LBS)",
      "          1  TOP       24.000       36.900       0.0000       0.0000   5.0000E+10   9.0000E+06   4.0000E+05 ",
      "          1  BOT       18.000       27.600       0.0000       0.0000   2.1000E+10   5.0000E+06   3.0000E+05 ",
      "          2            14.000       26.100       904.00       326.00   1.0000E+09   5.0000E+06   2.0000E+05 ",
      "          3            36.000       1017.9   8.2448E+04   8.2448E+04       0.0000       0.0000       0.0000 ",
      "          4            12.000       23.000   1.0000E-11   1.0000E-10       0.0000       0.0000       0.0000 ",
      "          5            10.000       12.400       210.00       71.700       0.6000   1.0000E+06   1.0000E+05 ",
  }));
}

// clang-format on

}  // namespace
}  // namespace zanto::testing
