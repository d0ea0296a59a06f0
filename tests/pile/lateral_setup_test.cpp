#include "engine/pile/lateral_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/pile/lateral_fixture.h"

namespace zanto {
namespace {

using test::PileFixture;

constexpr double kDeg = 3.14159265358979323846 / 180.0;

TEST(MovementAt, InterpolatesInsideTheCurveOnly) {
  SoilMovementCurve curve;
  curve.count = 2;
  curve[1] = {0.0, 0.1, 0.0};
  curve[2] = {10.0, 0.0, 0.2};
  struct Row {
    std::string name;
    double x, y, z;
  };
  const std::vector<Row> rows = {
      {"middle", 5.0, 0.05, 0.1},
      {"first point", 0.0, 0.1, 0.0},
      {"within 1.0e-8 past the last point", 10.0 + 5.0e-9, 0.0, 0.2},
      {"above the curve", -1.0, 0.0, 0.0},
      {"below the curve", 11.0, 0.0, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const MovementPoint m = MovementAt(curve, r.x);
    EXPECT_NEAR(m.y, r.y, 1e-15);
    EXPECT_NEAR(m.z, r.z, 1e-15);
  }
  SoilMovementCurve single;
  single.count = 1;
  single[1] = {5.0, 1.0, 1.0};
  EXPECT_EQ(MovementAt(single, 5.0).y, 0.0);
}

TEST(SetSoilMovement, ProjectsTheMovementOntoThePileAxes) {
  SoilMovementCurve curve;
  curve.count = 2;
  curve[1] = {-100.0, 0.3, 0.4};
  curve[2] = {100.0, 0.3, 0.4};
  struct Row {
    std::string name;
    bool planar;
    double alpha, beta, batter;  // degrees
    double m1, m2;
  };
  const double s60 = std::sin(60.0 * kDeg);
  const double c30 = std::cos(30.0 * kDeg);
  const std::vector<Row> rows = {
      {"vertical pile", false, 0.0, 90.0, 0.0, 0.3, 0.4},
      {"turned by alpha = 90", false, 90.0, 90.0, 0.0, 0.4, -0.3},
      {"battered by beta = 60", false, 0.0, 60.0, 0.0, 0.3 * s60, 0.4},
      {"planar vertical pile", true, 0.0, 90.0, 0.0, 0.3, 0.0},
      {"planar pile battered 30 degrees", true, 0.0, 90.0, 30.0, 0.3 * c30, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    PileFixture f(10.0, 5, 100.0);
    LateralOptions o;
    o.planar = r.planar;
    o.movement = &curve;
    o.alpha = r.alpha * kDeg;
    o.beta = r.beta * kDeg;
    o.batter = r.batter * kDeg;
    SetSoilMovement(o, f.State());
    const LateralState& s = f.State();
    EXPECT_TRUE(s.nodes.has_movement);
    for (int k = 1; k <= 6; ++k) {
      EXPECT_NEAR(s.dir[1].move[k], r.m1, 1e-15);
      EXPECT_NEAR(s.dir[2].move[k], r.m2, 1e-15);
      EXPECT_EQ(s.nodes.move1[k], s.dir[1].move[k]);
      EXPECT_EQ(s.nodes.move2[k], s.dir[2].move[k]);
    }
  }
  PileFixture f(10.0, 5, 100.0);
  f.State().nodes.move1[3] = 9.0;
  SetSoilMovement(LateralOptions{}, f.State());
  EXPECT_FALSE(f.State().nodes.has_movement);
  EXPECT_EQ(f.State().nodes.move1[3], 0.0);
}

TEST(SetNodeSections, FollowsTheSectionsAlongThePile) {
  // Section 1 from 0 to 5 (EIz 100, EIy 50); section 2 from 5 to 10,
  // tapered from EIz 200 to 400 (EIy half of it). h = 1.
  PileFixture f(10.0, 10, 100.0);
  ModelStore& st = *f.store;
  st.properties[1].sections.count = 2;
  SectionProperties& a = st.work.sections[1][1];
  a.to = 5.0;
  a.top.eiy = a.bottom.eiy = 50.0;
  a.mc_set_z = 3;
  SectionProperties& b = st.work.sections[1][2];
  b.from = 5.0;
  b.to = 10.0;
  b.type = 2;
  b.top.eiz = 200.0;
  b.bottom.eiz = 400.0;
  b.top.eiy = 100.0;
  b.bottom.eiy = 200.0;
  SetNodeSections(f.Model(), f.State());
  const LateralState& s = f.State();
  struct Row {
    int node;
    double eiz, eiy;
    int type, set_z;
  };
  const std::vector<Row> rows = {
      {1, 100.0, 50.0, 1, 3},
      {6, 100.0, 50.0, 1, 3},  // on the boundary: the section that ends there
      {7, 240.0, 120.0, 2, 0},
      {11, 400.0, 200.0, 2, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("node " + std::to_string(r.node));
    EXPECT_NEAR(s.dir[1].r_linear[r.node], r.eiz, 1e-12);
    EXPECT_NEAR(s.dir[2].r_linear[r.node], r.eiy, 1e-12);
    EXPECT_EQ(s.section[r.node].type, r.type);
    EXPECT_EQ(s.section[r.node].mc_set_z, r.set_z);
  }
  EXPECT_EQ(s.dir[1].r_linear[12], 400.0);  // below the tip: the tip's value
  EXPECT_EQ(s.dir[1].r_linear[0], 100.0);
}

TEST(SetAxialForces, TakesNodeValuesOnlyWhenEveryNodeHasOne) {
  PileFixture f(10.0, 4, 100.0);
  LateralOptions o;
  o.axial_force = 7.0;
  const std::vector<double> short_list = {1.0, 2.0, 3.0};
  o.axial_by_node = short_list;
  SetAxialForces(o, f.State());
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(f.State().q[k], 7.0);
  const std::vector<double> full = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  o.axial_by_node = full;
  SetAxialForces(o, f.State());
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(f.State().q[k], static_cast<double>(k));
}

}  // namespace
}  // namespace zanto
