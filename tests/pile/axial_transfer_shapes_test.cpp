/*
 * Tests for how soil-to-pile transfer curves are chosen and built. SelectTzShape maps a soil code,
 * an installation type and a friction angle to a shape. BuildTzCurve fills the side columns t and
 * z, indexed 1 to 10, from that shape, tmax, the diameter and the units system. BuildQwCurve fills
 * the tip columns q and w and returns an outcome that reports missing input. SandInitialModulus
 * and BearingFactorNq are the tables behind the sand curves.
 */
#include "engine/pile/axial_transfer_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zanto {
namespace {

// Codes 1 and 11 both give driven clay, and code 12 falls back to soft clay. For drilled code 5
// the friction angle decides: 2 degrees gives sand, while exactly 1 degree or 0 gives clay.
TEST(SelectTzShape, FollowsSoilCodeAndInstallation) {
  struct Row {
    const char* name;
    int code, type;
    double phi;
    TzShape shape;
  };
  const Row rows[] = {
      {"soft clay driven", 1, 1, 0.0, TzShape::DrivenClay},
      {"liquefied sand driven", 11, 1, 0.0, TzShape::DrivenClay},
      {"weak rock drilled", 9, 2, 0.0, TzShape::DrilledClay},
      {"sand driven", 4, 1, 30.0, TzShape::DrivenSand},
      {"silt driven", 7, 1, 30.0, TzShape::DrivenSand},
      {"API sand drilled", 8, 2, 30.0, TzShape::DrilledSand},
      {"user curves driven", 5, 1, 30.0, TzShape::DrivenUser},
      {"user curves drilled, 2 degrees", 5, 2, 2.0, TzShape::DrilledSand},
      {"user curves drilled, exactly 1 degree", 5, 2, 1.0, TzShape::DrilledClay},
      {"user curves drilled, no friction", 5, 2, 0.0, TzShape::DrilledClay},
      {"unknown code is soft clay", 12, 1, 30.0, TzShape::DrivenClay},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(SelectTzShape(r.code, r.type, r.phi), r.shape);
  }
}

TEST(BuildTzCurve, DrivenClayInInchesOrMetres) {
  TransferColumn t, z;
  double tmax = 10.0;
  // Units system 1 uses fixed movements in inches, with t as a fraction of tmax: 0.18 tmax at 0.01
  // in, the peak tmax at 0.08 in, then 0.93 tmax at 10 in.
  BuildTzCurve(TzShape::DrivenClay, tmax, 0.0, 12.0, 1, t, z);
  EXPECT_EQ(z[1], 0.0);
  EXPECT_EQ(t[1], 0.0);
  EXPECT_DOUBLE_EQ(z[2], 0.01);
  EXPECT_DOUBLE_EQ(t[2], 1.8);
  EXPECT_DOUBLE_EQ(z[6], 0.08);
  EXPECT_DOUBLE_EQ(t[6], 10.0);
  EXPECT_DOUBLE_EQ(z[10], 10.0);
  EXPECT_DOUBLE_EQ(t[10], 9.3);

  tmax = 50.0;
  // Units system 2 multiplies the same movements by 0.0254, so they are in metres, while t keeps
  // its fraction, 0.79 tmax at point 4.
  BuildTzCurve(TzShape::DrivenClay, tmax, 0.0, 0.3, 2, t, z);
  EXPECT_DOUBLE_EQ(z[4], 0.04 * 0.0254);
  EXPECT_DOUBLE_EQ(t[4], 0.79 * 50.0);
  EXPECT_DOUBLE_EQ(z[10], 10.0 * 0.0254);
}

TEST(BuildTzCurve, DrivenSandHyperbola) {
  // phi = 30: K = 6000 + 1333.3 x 2 = 8666.6 psf/in = 60.184722 psi/in.
  // z = 0.04 in, tmax = 5 psi: t = 0.04 / (1/60.184722 + 0.04/5) = 1.624992.
  TransferColumn t, z;
  double tmax = 5.0;
  BuildTzCurve(TzShape::DrivenSand, tmax, 30.0, 12.0, 1, t, z);
  EXPECT_DOUBLE_EQ(z[4], 0.04);
  EXPECT_NEAR(t[4], 1.624992, 1e-6);
  EXPECT_DOUBLE_EQ(z[10], 2.5);
  // tmax is passed by reference, and a positive value comes back unchanged.
  EXPECT_EQ(tmax, 5.0);

  // Units system 2, tmax = 20 kPa = 417.6 psf: at z = 0.04 in,
  // t = 0.04 / (1/8666.6 + 0.04/417.6) = 189.4200 psf = 9.07184 kPa.
  tmax = 20.0;
  BuildTzCurve(TzShape::DrivenSand, tmax, 30.0, 0.3, 2, t, z);
  EXPECT_DOUBLE_EQ(z[4], 0.04 * 0.0254);
  EXPECT_NEAR(t[4], 9.07184, 1e-5);

  // A station without side transfer keeps the replacement 0.001.
  tmax = 0.0;
  // A zero tmax is replaced by 0.001 and written back, so the hyperbola has a finite asymptote.
  // t[10] then stays just under 0.001.
  BuildTzCurve(TzShape::DrivenSand, tmax, 30.0, 12.0, 1, t, z);
  EXPECT_EQ(tmax, 0.001);
  EXPECT_GT(t[10], 0.0);
  EXPECT_LT(t[10], 0.001);
}

TEST(BuildTzCurve, DiameterShapes) {
  struct Row {
    const char* name;
    TzShape shape;
    int point;
    double z_over_d, t_over_tmax;
  };
  const Row rows[] = {
      {"drilled clay first", TzShape::DrilledClay, 2, 0.001, 0.51},
      {"drilled clay peak", TzShape::DrilledClay, 7, 0.008, 0.955},
      {"drilled clay last", TzShape::DrilledClay, 10, 0.1, 0.835},
      {"drilled sand first", TzShape::DrilledSand, 2, 0.001, 0.335},
      {"drilled sand last", TzShape::DrilledSand, 10, 0.1, 0.95},
      {"user curves peak", TzShape::DrivenUser, 6, 0.01, 1.0},
      {"user curves last", TzShape::DrivenUser, 10, 0.1, 0.8},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TransferColumn t, z;
    double tmax = 4.0;
    // These shapes scale movement by the diameter alone, z = ratio x 0.5. The 0.0254 factor does
    // not apply even in units system 2.
    BuildTzCurve(r.shape, tmax, 0.0, 0.5, 2, t, z);
    EXPECT_DOUBLE_EQ(z[r.point], r.z_over_d * 0.5);
    EXPECT_DOUBLE_EQ(t[r.point], r.t_over_tmax * 4.0);
    EXPECT_EQ(t[1], 0.0);
    EXPECT_EQ(z[1], 0.0);
  }
}

// Angles of 25 and 28 degrees both give 6000, and the value rises to 18000 at 40 degrees.
TEST(SandInitialModulus, RampsAndPlateaus) {
  const double rows[][2] = {{25.0, 6000.0},  {28.0, 6000.0},  {30.0, 8666.6},  {31.5, 10000.0},
                            {33.0, 11333.3}, {35.0, 14000.0}, {36.0, 15333.3}, {40.0, 18000.0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r[0]);
    EXPECT_NEAR(SandInitialModulus(r[0]), r[1], 1e-9);
  }
}

TEST(BearingFactorNq, TableOfFrictionAngles) {
  // Nq is 8 up to 20 degrees and 50 at 40 and 45 degrees. Between table entries it interpolates:
  // 22.5 degrees lies halfway between 8 and 12, giving 10.
  const double rows[][2] = {{15.0, 8.0},  {20.0, 8.0},  {22.5, 10.0}, {25.0, 12.0},
                            {27.5, 16.0}, {30.0, 20.0}, {32.5, 30.0}, {35.0, 40.0},
                            {37.5, 45.0}, {40.0, 50.0}, {45.0, 50.0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r[0]);
    EXPECT_NEAR(BearingFactorNq(r[0]), r[1], 1e-12);
  }
}

// q = 0.5 qmax sqrt(w / w50). Point 8 has w / w50 = 3.5. Point 9, at 4 w50 = 0.96 in, reaches qmax
// exactly, and point 10 at 9.6 in holds it there.
TEST(BuildQwCurve, DrivenClayFromE50) {
  // w50 = 2 x 12 x 0.01 = 0.24 in; points 2..8 at 0.12 (k - 1) in.
  QwInput in;
  in.tip_code = 1;
  in.qmax = 9000.0;
  in.diameter = 12.0;
  in.tip_diameter = 12.0;
  in.e50 = 0.01;
  TransferColumn q, w;
  ASSERT_EQ(BuildQwCurve(in, q, w), QwOutcome::Ok);
  EXPECT_EQ(w[1], 0.0);
  EXPECT_EQ(q[1], 0.0);
  EXPECT_NEAR(w[2], 0.12, 1e-15);
  EXPECT_NEAR(q[2], 0.5 * 9000.0 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(w[8], 0.84, 1e-15);
  EXPECT_NEAR(q[8], 0.5 * 9000.0 * std::sqrt(3.5), 1e-9);
  EXPECT_NEAR(w[9], 0.96, 1e-15);
  EXPECT_EQ(q[9], 9000.0);
  EXPECT_NEAR(w[10], 9.6, 1e-14);
  EXPECT_EQ(q[10], 9000.0);
}

// A zero E50 is reported before a zero capacity, because the second call with qmax still 0 only
// fails once e50 is set.
TEST(BuildQwCurve, DrivenClayNeedsE50ThenCapacity) {
  QwInput in;
  in.tip_code = 3;
  in.diameter = in.tip_diameter = 12.0;
  TransferColumn q, w;
  in.qmax = 0.0;
  in.e50 = 0.0;
  EXPECT_EQ(BuildQwCurve(in, q, w), QwOutcome::ZeroE50);
  in.e50 = 0.005;
  EXPECT_EQ(BuildQwCurve(in, q, w), QwOutcome::ZeroCapacity);
  // A drilled shaft or a layer of user curves does not need E50.
  in.e50 = 0.0;
  in.pile_type = 2;
  EXPECT_EQ(BuildQwCurve(in, q, w), QwOutcome::Ok);
  in.pile_type = 1;
  in.tip_code = 5;
  EXPECT_EQ(BuildQwCurve(in, q, w), QwOutcome::Ok);
}

TEST(BuildQwCurve, DrivenSandPowerLawByFrictionAngle) {
  // Q = qmax (w / 0.05 D)^p at the default movements; point 5 is w = 0.05 in,
  // with D = 12: w / 0.6 = 1/12.
  struct Row {
    double phi, p;
  };
  // The exponent steps down with the angle: 0.5 at 31 degrees, 0.333 at 35 and 38, and 0.25 at 39.
  const Row rows[] = {{31.0, 0.5}, {35.0, 0.333}, {38.0, 0.333}, {39.0, 0.25}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.phi);
    QwInput in;
    in.tip_code = 4;
    in.qmax = 1000.0;
    in.diameter = 12.0;
    in.phi_deg = r.phi;
    TransferColumn q, w;
    ASSERT_EQ(BuildQwCurve(in, q, w), QwOutcome::Ok);
    EXPECT_DOUBLE_EQ(w[5], 0.05);
    EXPECT_NEAR(q[5], 1000.0 * std::pow(1.0 / 12.0, r.p), 1e-9);
    EXPECT_DOUBLE_EQ(w[10], 5.0);
    // q[10] = qmax (5 / 0.6)^p, so the sand curve keeps rising past qmax.
    EXPECT_GT(q[10], 1000.0);  // not limited to qmax
  }
  // Weak rock takes the sand shapes; metres in units system 2.
  QwInput in;
  // With no angle given, the expected value uses the square root, p = 0.5. The reference movement
  // is 0.05 x 0.5 = 0.025 m.
  in.tip_code = 9;
  in.qmax = 1000.0;
  in.diameter = 0.5;
  in.units_system = 2;
  TransferColumn q, w;
  ASSERT_EQ(BuildQwCurve(in, q, w), QwOutcome::Ok);
  EXPECT_DOUBLE_EQ(w[10], 5.0 * 0.0254);
  EXPECT_NEAR(q[10], 1000.0 * std::sqrt(5.0 * 0.0254 / 0.025), 1e-9);
}

// Drilled and driven user-curve tips scale w by the diameter and q by qmax. At its last point
// drilled sand reaches 1.46 qmax, above capacity.
TEST(BuildQwCurve, DiameterShapes) {
  struct Row {
    const char* name;
    int code, type, point;
    double w_over_d, q_over_qmax;
  };
  const Row rows[] = {
      {"drilled sand first", 4, 2, 2, 0.005, 0.175},
      {"drilled sand last", 8, 2, 10, 0.1, 1.46},
      {"drilled clay first", 1, 2, 2, 0.005, 0.395},
      {"drilled clay last", 10, 2, 10, 0.1, 0.99},
      {"driven, user curves", 5, 1, 6, 0.1, 1.0},
      {"driven, user curves first", 5, 1, 2, 0.002, 0.25},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    QwInput in;
    in.tip_code = r.code;
    in.pile_type = r.type;
    in.qmax = 200.0;
    in.diameter = 2.0;
    TransferColumn q, w;
    ASSERT_EQ(BuildQwCurve(in, q, w), QwOutcome::Ok);
    EXPECT_DOUBLE_EQ(w[r.point], r.w_over_d * 2.0);
    EXPECT_DOUBLE_EQ(q[r.point], r.q_over_qmax * 200.0);
  }
}

}  // namespace
}  // namespace zanto
