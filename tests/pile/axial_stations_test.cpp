/*
 * Tests the axial station builders and the look-ups that read their output. BuildShaftCurves lays
 * out stations down the pile, each with a soil code, a peak transfer tmax, a point count and an
 * angle, in an AxialWorkSet. BuildTipCurve then fills the tip capacity qmax, the tip curve and the
 * stiffness table that StiffnessAt reads. TransferAt interpolates t over stations and movement,
 * and TipLoadAt reads the tip curve. Each test builds soil, pile and group through the fixture and
 * calls PrepareSoil before any builder. The torque-rotation family rebuilds the same work set with
 * its own stations and a GJ table in place of EA.
 */
#include "engine/pile/axial_stations.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/pile/axial_transfer_shapes.h"
#include "tests/pile/axial_fixture.h"

namespace zanto {
namespace {

class AxialStationsTest : public ::testing::Test {
 protected:
  // The work set both builders overwrite, so a second family call replaces the first family's
  // stations.
  AxialWorkSet& W() { return f_.Store().axial.work; }
  // Every call in this file passes the same leading arguments, so only the family and the trace
  // flag vary.
  RunStatus Shaft(CurveFamily family, bool trace = false) {
    return BuildShaftCurves(f_.Store(), f_.Met(), 1, 1, family, trace, W());
  }
  test::AxialFixture f_;
};

// Head at X = 0 with the ground 10 below it. Load-settlement stations start at the head, then the
// ground, 0.1 below it, the midpoint and 1 above the interface (60.05, 109), 0.1 into the sand,
// and so on. Stations 1 and 2, at the head and at the ground, get tmax 1.0E-6 instead of FMAX.
TEST_F(AxialStationsTest, StationLayoutOfBothFamilies) {
  f_.AddLayer({.code = 1,
               .x_top = 10.0,
               .x_bottom = 110.0,
               .gamma = 0.04,
               .cu = 5.0,
               .e50 = 0.01,
               .fmax = 3.0});
  f_.AddLayer(
      {.code = 4, .x_top = 110.0, .x_bottom = 310.0, .gamma = 0.04, .phi_deg = 30.0, .fmax = 4.0});
  f_.AddPile(1, 240.0, 4, 1, {{.to = 240.0, .diameter = 12.0, .area = 100.0, .e = 3.0e7}});
  f_.AddGroup(1, 0.0, 10.0);
  f_.PrepareSoil();

  ASSERT_EQ(Shaft(CurveFamily::LoadSettlement), RunStatus::Ok);
  const double ls_x[] = {0.0, 10.0, 10.1, 60.05, 109.0, 110.1, 210.05, 309.0};
  const int ls_code[] = {1, 1, 1, 1, 1, 4, 4, 4};
  ASSERT_EQ(W().station_count, 8);
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(W().stations[k].x, ls_x[k - 1]);
    EXPECT_EQ(W().stations[k].code, ls_code[k - 1]);
    EXPECT_EQ(W().stations[k].tmax, k <= 2 ? 1.0e-6 : (k <= 5 ? 3.0 : 4.0));
    EXPECT_EQ(W().stations[k].points, 10);
  }
  // Sand stations of a driven pile take the hyperbola; degrees from BPHI.
  EXPECT_NEAR(W().stations[7].phi_deg, 30.0 * f_.Store().constants.pi / 3.1416, 1e-12);
  EXPECT_EQ(W().stations[3].phi_deg, 0.0);

  // Torque-rotation stations have no head station and no 0.1 offsets: ground, midpoints and 1
  // above each bottom. Only the ground station keeps the 1.0E-6 tmax.
  ASSERT_EQ(Shaft(CurveFamily::TorqueRotation), RunStatus::Ok);
  const double tr_x[] = {10.0, 60.0, 109.0, 110.0, 210.0, 309.0};
  ASSERT_EQ(W().station_count, 6);
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(W().stations[k].x, tr_x[k - 1]);
    EXPECT_EQ(W().stations[k].tmax, k == 1 ? 1.0e-6 : (k <= 3 ? 3.0 : 4.0));
  }
}

// With FMAX left at 0, tmax is estimated from the soil.
TEST_F(AxialStationsTest, EstimatesUseTheGroupGroundAndTheStationCoordinate) {
  f_.AddLayer({.code = 1, .x_top = 0.0, .x_bottom = 300.0, .gamma = 0.04, .cu = 5.0, .e50 = 0.01});
  f_.AddPile(1, 240.0, 4, 1, {{.to = 240.0, .diameter = 12.0, .area = 100.0, .e = 3.0e7}});
  // Head 50 above X = 0, ground 50 below the head: depth below ground = X.
  f_.AddGroup(1, -50.0, 50.0);
  f_.PrepareSoil();
  // Station 4 at X = 150.05: psi = 5 / 150.05 / 0.04, alpha = 0.547818.
  ASSERT_EQ(Shaft(CurveFamily::LoadSettlement), RunStatus::Ok);
  // The alpha of the comment above times cu: 0.547818 x 5, about 2.739.
  EXPECT_NEAR(W().stations[4].tmax, 2.73906918496, 1e-9);
  // Drilled shaft: 0.55 cu.
  f_.Store().properties[1].pile_type = 2;
  ASSERT_EQ(Shaft(CurveFamily::LoadSettlement), RunStatus::Ok);
  // 0.55 x 5 = 2.75 psi, with no dependence on depth.
  EXPECT_NEAR(W().stations[4].tmax, 2.75, 1e-12);

  // Drilled shaft in sand with the ground 120 below X = 0: sigma from the
  // depth below ground (180.05 in), beta from the station coordinate
  // (300.05 in = 25.004 ft): 0.824944 x 0.04 x 180.05 = 5.941245 psi.
  test::AxialFixture g;
  // A separate fixture, so the sand case starts from an empty store.
  g.AddLayer({.code = 4, .x_top = 0.0, .x_bottom = 600.0, .gamma = 0.04, .phi_deg = 30.0});
  g.AddPile(1, 240.0, 4, 2, {{.to = 240.0, .diameter = 12.0, .area = 100.0, .e = 3.0e7}});
  g.AddGroup(1, -120.0, 240.0);
  g.PrepareSoil();
  AxialWorkSet& w = g.Store().axial.work;
  ASSERT_EQ(BuildShaftCurves(g.Store(), g.Met(), 1, 1, CurveFamily::LoadSettlement, false, w),
            RunStatus::Ok);
  EXPECT_NEAR(w.stations[4].tmax, 5.94124490438, 1e-9);
}

// For clay or drilled piles the trace flag writes nothing, which is why only the driven-sand case
// is checked.
TEST_F(AxialStationsTest, TraceLineOnlyForDrivenPilesInSand) {
  f_.AddLayer(
      {.code = 4, .x_top = 0.0, .x_bottom = 300.0, .gamma = 0.04, .phi_deg = 30.0, .fmax = 2.0});
  f_.AddPile(1, 240.0, 4, 1, {{.to = 240.0, .diameter = 12.0, .area = 100.0, .e = 3.0e7}});
  f_.AddGroup(1, 0.0, 0.0);
  f_.PrepareSoil();
  // Without the trace flag the same driven-sand build writes nothing.
  ASSERT_EQ(Shaft(CurveFamily::LoadSettlement, false), RunStatus::Ok);
  EXPECT_EQ(f_.Out(ch::kRuntimeLog), "");
  ASSERT_EQ(Shaft(CurveFamily::LoadSettlement, true), RunStatus::Ok);
  // Free-format records: the station number and its tmax (the first two
  // forced to 1.0E-6).
  EXPECT_EQ(f_.Out(ch::kRuntimeLog),
            " FMAX 1           1   9.9999999999999995E-007\n"
            " FMAX 1           2   9.9999999999999995E-007\n"
            " FMAX 1           3   2.0000000000000000     \n"
            " FMAX 1           4   2.0000000000000000     \n"
            " FMAX 1           5   2.0000000000000000     \n");
}

// Each row gets a fresh fixture with one layer covering the whole pile. Worked values: Nq(20) = 8
// gives 8 x 9.6 x 100 = 7680; clay gives 9 x 8 x 100 = 7200; a TIPMAX of 50 gives 50 x 100 = 5000
// directly.
TEST_F(AxialStationsTest, TipCapacityByTipSoilAndInstallation) {
  // Pile 240 in, head at X = 0 and at the ground; tip area 100 in^2.
  struct Row {
    const char* name;
    test::LayerData layer;
    int pile_type, direction;
    double qmax;
  };
  const Row rows[] = {
      // Nq(35) = 40, gamma = 0.04 pci, zt = 240 in: 40 x 9.6 x 100.
      {"driven, sand 35 degrees",
       {.code = 4, .x_top = 0.0, .x_bottom = 600.0, .gamma = 0.04, .phi_deg = 35.0},
       1,
       2,
       38400.0},
      {"driven, sand 20 degrees",
       {.code = 8, .x_top = 0.0, .x_bottom = 600.0, .gamma = 0.04, .phi_deg = 20.0},
       1,
       2,
       7680.0},
      {"drilled, sand below 30 degrees: a token force",
       {.code = 4, .x_top = 0.0, .x_bottom = 600.0, .gamma = 0.04, .phi_deg = 29.0},
       2,
       2,
       0.1},
      {"drilled, sand 32 degrees",
       {.code = 4, .x_top = 0.0, .x_bottom = 600.0, .gamma = 0.04, .phi_deg = 32.0},
       2,
       2,
       22220.0},
      {"drilled, sand 40 degrees, pull-out area",
       {.code = 4, .x_top = 0.0, .x_bottom = 600.0, .gamma = 0.04, .phi_deg = 40.0},
       2,
       1,
       0.055556},
      {"clay: 9 cu A",
       {.code = 2, .x_top = 0.0, .x_bottom = 600.0, .gamma = 0.04, .cu = 8.0, .e50 = 0.005},
       1,
       2,
       7200.0},
      {"silt with cohesion and no friction bears as clay",
       {.code = 7, .x_top = 0.0, .x_bottom = 600.0, .gamma = 0.04, .cu = 8.0, .e50 = 0.005},
       1,
       2,
       7200.0},
      {"TIPMAX given",
       {.code = 1,
        .x_top = 0.0,
        .x_bottom = 600.0,
        .gamma = 0.04,
        .cu = 8.0,
        .e50 = 0.005,
        .tipmax = 50.0},
       1,
       2,
       5000.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    test::AxialFixture f;
    f.AddLayer(r.layer);
    f.AddPile(1, 240.0, 4, r.pile_type,
              {{.to = 240.0, .diameter = 12.0, .area = 100.0, .e = 3.0e7}});
    f.AddGroup(1, 0.0, 0.0);
    f.PrepareSoil();
    AxialWorkSet& w = f.Store().axial.work;
    ASSERT_EQ(BuildShaftCurves(f.Store(), f.Met(), 1, 1, CurveFamily::LoadSettlement, false, w),
              RunStatus::Ok);
    ASSERT_EQ(BuildTipCurve(f.Store(), f.Met(), r.direction, CurveFamily::LoadSettlement, w),
              RunStatus::Ok);
    // Relative tolerance, so it scales from the 0.055556 pull-out case up to 38400.
    EXPECT_NEAR(w.qmax, r.qmax, 1e-9 * r.qmax);
  }
}

// EA per section is area times E: 10 x 3.0E7 = 3.0E8 and 20 x 3.0E7 = 6.0E8. The head at X = 20
// with ground -20 shifts the stations up by 20.
TEST_F(AxialStationsTest, ShiftedStationsStiffnessAndInterpolation) {
  f_.AddLayer({.code = 1,
               .x_top = 0.0,
               .x_bottom = 200.0,
               .gamma = 0.04,
               .cu = 5.0,
               .e50 = 0.01,
               .fmax = 2.0});
  f_.AddLayer({.code = 1,
               .x_top = 200.0,
               .x_bottom = 400.0,
               .gamma = 0.04,
               .cu = 5.0,
               .e50 = 0.01,
               .fmax = 4.0});
  // Two sections: EA 3.0E8 to 120 in, then 6.0E8; head at X = 20.
  f_.AddPile(1, 240.0, 4, 1,
             {{.to = 120.0, .diameter = 12.0, .area = 10.0, .e = 3.0e7, .gj = 5.0e9},
              {.to = 240.0, .diameter = 12.0, .area = 20.0, .e = 3.0e7, .gj = 7.0e9}});
  f_.AddGroup(1, 20.0, -20.0);
  f_.PrepareSoil();
  ASSERT_EQ(Shaft(CurveFamily::LoadSettlement), RunStatus::Ok);
  ASSERT_EQ(BuildTipCurve(f_.Store(), f_.Met(), 2, CurveFamily::LoadSettlement, W()),
            RunStatus::Ok);
  // Stations now from the head: X - 20.
  EXPECT_DOUBLE_EQ(W().stations[1].x, -20.0);
  EXPECT_DOUBLE_EQ(W().stations[3].x, -19.9);
  EXPECT_DOUBLE_EQ(W().stations[5].x, 179.0);
  EXPECT_DOUBLE_EQ(W().stations[6].x, 180.1);

  ASSERT_EQ(W().stiffness_count, 4);
  EXPECT_EQ(StiffnessAt(W(), 60.0), 3.0e8);
  // Exactly at the section boundary, 120, the upper section's EA applies.
  EXPECT_EQ(StiffnessAt(W(), 120.0), 3.0e8);
  EXPECT_EQ(StiffnessAt(W(), 180.0), 6.0e8);
  EXPECT_EQ(StiffnessAt(W(), 300.0), 6.0e8);

  // t at z = 0.08 in (the peak, t = tmax): between stations 5 (179, 2 psi)
  // and 6 (180.1, 4 psi) linear in s; exactly on a station that station.
  EXPECT_DOUBLE_EQ(TransferAt(W(), 179.0, 0.08), 2.0);
  // Halfway between stations 5 and 6: 2 + 0.5 x (4 - 2) = 3.
  EXPECT_NEAR(TransferAt(W(), 179.55, 0.08), 3.0, 1e-12);
  // At z = 0.03 the expected t is 2 psi times the mean of the shape values 0.38 and 0.79.
  EXPECT_DOUBLE_EQ(TransferAt(W(), 100.0, 0.03), 2.0 * (0.38 + 0.79) / 2.0);
  // Beyond the last station and its last point: the last station's last t.
  EXPECT_DOUBLE_EQ(TransferAt(W(), 500.0, 50.0), 4.0 * 0.93);

  // Torsion builds the GJ table instead.
  ASSERT_EQ(Shaft(CurveFamily::TorqueRotation), RunStatus::Ok);
  // After the torque-rotation build, the stiffness look-up returns each section's GJ, 5.0E9 above
  // and 7.0E9 below.
  ASSERT_EQ(BuildTipCurve(f_.Store(), f_.Met(), 2, CurveFamily::TorqueRotation, W()),
            RunStatus::Ok);
  EXPECT_EQ(StiffnessAt(W(), 60.0), 5.0e9);
  EXPECT_EQ(StiffnessAt(W(), 180.0), 7.0e9);
}

TEST(TipLoadAt, ZeroUpToTheFirstPointAndExtendedBeyondTheLast) {
  AxialWorkSet w;
  for (int j = 1; j <= kTransferPoints; ++j) {
    w.tip_w[j] = j - 1.0;
    w.tip_q[j] = 10.0 * (j - 1.0);
  }
  EXPECT_EQ(TipLoadAt(w, -1.0), 0.0);
  EXPECT_EQ(TipLoadAt(w, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(TipLoadAt(w, 2.5), 25.0);
  EXPECT_DOUBLE_EQ(TipLoadAt(w, 11.0), 110.0);
}

}  // namespace
}  // namespace zanto
