#include "engine/pile/lateral_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/pile/lateral_fixture.h"

namespace zanto {
namespace {

using test::NoSprings;
using test::OracleOptions;
using test::PileFixture;

// A cantilever (fixed head, no soil) under uniform loads wy = 3 and wz = -4
// over L = 10: head moments -w L^2 / 2 = -150 (about z) and 200 (about y),
// head shears -w L = -30 and 40. EI = I = 2000, diameter 0.5 (cf = 0.25),
// area 1, Mn = 500, Vn = 100.
struct Cantilever {
  PileFixture f{10.0, 100, 2000.0, 0.5, 0.0, 1};
  std::vector<double> wy = std::vector<double>(101, 3.0);
  std::vector<double> wz = std::vector<double>(101, -4.0);
  LateralOptions o = OracleOptions();

  explicit Cantilever(int type) {
    f.Section().type = type;
    for (SectionEnd* e : {&f.Section().top, &f.Section().bottom}) {
      e->mn = 500.0;
      e->vn = 100.0;
    }
    o.head[1] = {kHeadFixed, 0.0, 0.0, 0.0};
    o.head[2] = {kHeadFixed, 0.0, 0.0, 0.0};
    o.load_y = wy;
    o.load_z = wz;
    o.bending_rf = 0.8;
    o.shear_rf = 0.5;
  }
  LateralOutcome Solve() {
    auto soil = NoSprings();
    LateralOutcome out;
    EXPECT_EQ(f.Solve(o, soil, out), RunStatus::Ok);
    return out;
  }
};

TEST(ComputeLateralResults, StressAndDemandOverCapacityAtTheHead) {
  struct Row {
    std::string name;
    int type;
    double stress;  // at the head
  };
  const std::vector<Row> rows = {
      // sqrt(150^2 + 200^2) x 0.25 / 2000
      {"circular: resultant moment", 1, 250.0 * 0.25 / 2000.0},
      // (150 + 200) x 0.25 / 2000
      {"non-circular: both directions added", 2, 350.0 * 0.25 / 2000.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Cantilever c(r.type);
    c.Solve();
    const LateralState& s = c.f.State();
    const double tol = 1.0e-3;  // relative; the difference scheme with h = L / 100
    EXPECT_NEAR(s.stress[1], r.stress, tol * r.stress);
    EXPECT_NEAR(s.moment_ratio[1], 250.0 / 500.0 / 0.8, tol);
    EXPECT_NEAR(s.shear_ratio[1], 50.0 / 100.0 / 0.5, tol);
    EXPECT_NEAR(s.dir[1].moment_ratio[1], 150.0 / 500.0 / 0.8, tol);
    EXPECT_NEAR(s.dir[2].shear_ratio[1], 40.0 / 100.0 / 0.5, tol);
    EXPECT_NEAR(s.dir[1].moment[1], -150.0, tol * 150.0);
    EXPECT_NEAR(s.dir[2].moment[1], 200.0, tol * 200.0);
  }
}

TEST(ComputeLateralResults, AxialStressAloneWhereTheMomentVanishes) {
  Cantilever c(1);
  c.o.axial_force = 5.0;  // far below the cantilever's buckling load (about 49)
  c.Solve();
  const LateralState& s = c.f.State();
  EXPECT_NEAR(s.dir[1].moment[101], 0.0, 1e-9);
  EXPECT_NEAR(s.stress[101], 5.0, 1e-9);  // |Q| / A at the free tip
}

TEST(ComputeLateralResults, NoCapacityOrFactorGivesNoRatio) {
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant == 0 ? "capacity 0" : "resistance factor 0");
    Cantilever c(1);
    if (variant == 0) {
      c.f.Section().top.mn = c.f.Section().bottom.mn = 0.0;
      c.f.Section().top.vn = c.f.Section().bottom.vn = 1.0e-14;
    } else {
      c.o.bending_rf = 0.0;
      c.o.shear_rf = 0.0;
    }
    c.Solve();
    const LateralState& s = c.f.State();
    EXPECT_EQ(s.moment_ratio[1], 0.0);
    EXPECT_EQ(s.shear_ratio[1], 0.0);
    EXPECT_EQ(s.dir[1].moment_ratio[1], 0.0);
  }
}

TEST(FillLateralColumns, MapsTheDirectionsOntoTheResultColumns) {
  Cantilever c(1);
  c.o.axial_force = 5.0;
  c.Solve();
  const LateralState& s = c.f.State();
  LateralColumns cols;
  for (int k = 1; k <= 101; ++k) {
    for (int j : {1, 5, 6, 7, 8}) cols[k][j] = -99.0;  // the caller's columns
  }
  FillLateralColumns(s, false, cols);
  for (int k : {1, 51, 101}) {
    SCOPED_TRACE("node " + std::to_string(k));
    const LateralDirection& y = s.dir[1];
    const LateralDirection& z = s.dir[2];
    EXPECT_EQ(cols[k][1], -99.0);
    EXPECT_EQ(cols[k][5], -99.0);
    EXPECT_EQ(cols[k][8], -99.0);
    const std::vector<std::pair<int, double>> want = {
        {2, y.y[k]},
        {3, z.y[k]},
        {4, std::hypot(y.y[k], z.y[k])},
        {9, y.moment[k]},
        {10, z.moment[k]},
        {11, std::hypot(y.moment[k], z.moment[k])},
        {12, y.shear[k]},
        {13, z.shear[k]},
        {14, std::hypot(y.shear[k], z.shear[k])},
        {15, y.reaction[k]},
        {16, z.reaction[k]},
        {17, std::hypot(y.reaction[k], z.reaction[k])},
        {18, 5.0},
        {19, s.stress[k]},
        {20, 2000.0},
        {21, 2000.0},
        {22, 3.0},
        {23, -4.0},
        {24, s.moment_ratio[k]},
        {25, s.shear_ratio[k]},
    };
    for (const auto& [j, v] : want) EXPECT_EQ(cols[k][j], v) << "column " << j;
  }
  EXPECT_GT(cols[1][24], 0.0);
  const std::span<const double> springs = s.dir[1].spring.Nodes(101);
  ASSERT_EQ(springs.size(), 101u);
  EXPECT_EQ(&springs[0], &s.dir[1].spring[1]);

  // A planar solution in the same state leaves the z-direction columns 0.
  c.o.planar = true;
  c.Solve();
  FillLateralColumns(s, true, cols);
  for (int j : {3, 4, 10, 11, 13, 14, 16, 17, 21, 23}) {
    SCOPED_TRACE("column " + std::to_string(j));
    EXPECT_EQ(cols[51][j], 0.0);
  }
  EXPECT_EQ(s.dir[2].moment[1], 0.0);
  EXPECT_EQ(cols[1][9], s.dir[1].moment[1]);
}

}  // namespace
}  // namespace zanto
