#include "engine/analysis/case_loads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/analysis/driver_fixture.h"

namespace zanto {
namespace {

using test::DriverFixture;
using test::kDegree;

constexpr double kTol = 1.0e-9;  // absolute; the values are of order 1 to 1000

void ExpectVector(const CapVector& v, const std::vector<double>& expected) {
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE("component " + std::to_string(i));
    EXPECT_NEAR(v[i], expected[static_cast<std::size_t>(i - 1)], kTol);
  }
}

ConcentratedLoad Load(double fx, double fy, double mz, double fz, double my, double mx, double x,
                      double y, double z) {
  ConcentratedLoad c;
  c.fx = fx;
  c.fy = fy;
  c.mz = mz;
  c.fz = fz;
  c.my = my;
  c.mx = mx;
  c.x = x;
  c.y = y;
  c.z = z;
  return c;
}

// Two loads off the origin. Unscaled sums:
//   Fx = 100 - 50 = 50, Fy = 10, Fz = -20 + 40 = 20,
//   Mx = (1 - 20*2 - 10*3) + (40*1 - 0) = -29,
//   My = (3 + 100*3 + 20*1) + (-50*0.5 - 40*(-2)) = 378,
//   Mz = (5 + 10*1 - 100*2) + (0 + 50*1) = -135.
void AddTwoLoads(LoadCase& c) {
  c.concentrated.count = 2;
  c.concentrated[1] = Load(100, 10, 5, -20, 3, 1, 1, 2, 3);
  c.concentrated[2] = Load(-50, 0, 0, 40, 0, 0, -2, 1, 0.5);
}

TEST(CaseEquivalentLoad, SumsForcesAndMomentsAboutTheOriginTimesTheScaleFactor) {
  LoadCase c;
  AddTwoLoads(c);
  c.scale_factor = 2.0;
  ExpectVector(CaseEquivalentLoad(c, 3), {100, 20, 40, -58, 756, -270});
}

TEST(CaseEquivalentLoad, TwoDimensionalModelUsesFxFyAndMzOnly) {
  LoadCase c;
  c.concentrated.count = 1;
  // Fz, My, Mx and Z are ignored: Mz = 5 + 10*1 - 100*2 = -185.
  c.concentrated[1] = Load(100, 10, 5, 99, 7, 8, 1, 2, 7);
  c.scale_factor = 1.5;
  ExpectVector(CaseEquivalentLoad(c, 2), {150, 15, 0, 0, 0, -277.5});
}

TEST(FormCaseLoad, TwoDimensionalModelAlsoPlacesMzInTheThirdComponent) {
  DriverFixture f("loads_2d_copy");
  f.store->header.analysis_type = 2;
  LoadCase& c = f.AddCase("A");
  c.concentrated.count = 1;
  c.concentrated[1] = Load(100, 10, 5, 0, 0, 0, 1, 2, 0);
  ExpectVector(FormCaseLoad(*f.store, 1, true), {100, 10, -185, 0, 0, -185});
}

TEST(FormCombinationLoad, FactoredSumOfMemberCasesWithTheirScaleFactors) {
  DriverFixture f("loads_comb");
  LoadCase& a = f.AddCase("A");
  AddTwoLoads(a);
  a.scale_factor = 2.0;
  LoadCase& b = f.AddCase("B");
  b.concentrated.count = 1;
  b.concentrated[1] = Load(0, 30, 0, 0, 0, 0, 0, 0, 4);  // Mx = -30*4 = -120
  LoadCombination& comb = f.AddCombination("AB");
  comb.members.count = 2;
  comb.members[1] = {1, 1.5};
  comb.members[2] = {2, 0.9};
  // 3.0 x the unscaled first case plus 0.9 x the second.
  ExpectVector(FormCombinationLoad(*f.store, 1), {150, 57, 60, -195, 1134, -405});
}

TEST(LoadSetValueAt, InterpolatesInsideAndGivesZeroOutside) {
  DistributedLoadSet set;
  set.count = 3;
  set[1] = {1.0, 10.0};
  set[2] = {3.0, 30.0};
  set[3] = {4.0, 30.0};
  struct Row {
    const char* name;
    double s;
    double load;
  };
  const Row rows[] = {
      {"above the first point", 0.0, 0.0},
      {"at the first point", 1.0, 10.0},
      {"just above the first point, within 1e-8", 1.0 - 5.0e-9, 10.0},
      {"above the first point by more than 1e-8", 1.0 - 2.0e-8, 0.0},
      {"between the first two points", 2.0, 20.0},
      {"between the last two points", 3.5, 30.0},
      {"just below the last point, within 1e-8", 4.0 + 5.0e-9, 30.0},
      {"below the last point", 5.0, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(LoadSetValueAt(set, r.s), r.load, 1.0e-12);
  }
  DistributedLoadSet one;
  one.count = 1;
  one[1] = {0.0, 50.0};
  EXPECT_EQ(LoadSetValueAt(one, 0.0), 0.0);
  EXPECT_EQ(LoadSetValueAt(DistributedLoadSet{}, 0.0), 0.0);
}

// Groups with a non-zero load at the head after a LOCAL load of 1.0 per
// length on the given range of a model of six groups.
std::vector<int> GroupsLoaded(int ini, int end, int inc) {
  DriverFixture f("loads_range");
  f.SetGroups(6);
  f.store->load_sets.count = 1;
  f.store->load_sets[1].count = 2;
  f.store->load_sets[1][1] = {0.0, 1.0};
  f.store->load_sets[1][2] = {10.0, 1.0};
  LoadCase& c = f.AddCase("A");
  c.distributed.count = 1;
  DistributedLoad& d = c.distributed[1];
  d.ini_pile = ini;
  d.end_pile = end;
  d.inc_pile = inc;
  d.set_y = 1;
  d.factor_y = 1.0;
  FormCaseLoad(*f.store, 1, true);
  std::vector<int> loaded;
  for (int g = 1; g <= 6; ++g) {
    if (f.store->analysis.node_loads[g][1][1] != 0.0) loaded.push_back(g);
  }
  return loaded;
}

TEST(AddCaseDistributedLoads, GroupRangeRules) {
  struct Row {
    const char* name;
    int ini, end, inc;
    std::vector<int> groups;
  };
  const Row rows[] = {
      {"ends swapped, step 0 loads the two ends only", 5, 1, 0, {1, 5}},
      {"END_PILE 0 stands for INI_PILE", 3, 0, 0, {3}},
      {"step 2 from 1 to 6", 1, 6, 2, {1, 3, 5}},
      {"groups past the last are passed over", 5, 9, 1, {5, 6}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(GroupsLoaded(r.ini, r.end, r.inc), r.groups);
  }
}

// One battered pile (ALPHA 30, BETA 60 degrees) of length 10 in two
// increments: nodes at 0, 5 and 10 from the head. Set 1 runs from 10 at the
// head to 30 at the tip, set 2 is 4 throughout.
struct BatteredPile {
  DriverFixture f{"loads_battered"};
  BatteredPile(int axis, double factor_y, double factor_z, int global_axial) {
    ModelStore& s = *f.store;
    f.SetGroups(1);
    s.properties[1].increments = 2;
    GroupRow& row = s.work.groups[1];
    row.alpha = 30.0 * kDegree;
    row.beta = 60.0 * kDegree;
    row.x = 1.0;
    row.y = 2.0;
    row.z = -1.0;
    s.load_sets.count = 2;
    s.load_sets[1].count = 2;
    s.load_sets[1][1] = {0.0, 10.0};
    s.load_sets[1][2] = {10.0, 30.0};
    s.load_sets[2].count = 2;
    s.load_sets[2][1] = {0.0, 4.0};
    s.load_sets[2][2] = {10.0, 4.0};
    LoadCase& c = f.AddCase("A");
    c.global_axial = global_axial;
    c.distributed.count = 1;
    DistributedLoad& d = c.distributed[1];
    d.axis = axis;
    d.ini_pile = 1;
    d.set_y = 1;
    d.factor_y = factor_y;
    d.set_z = 2;
    d.factor_z = factor_z;
  }
  double At(int node, int dir) const { return f.store->analysis.node_loads[1][node][dir]; }
};

TEST(AddCaseDistributedLoads, LocalLoadsGoToTheLateralDirectionsAsTheyAre) {
  BatteredPile p(0, 2.0, 0.5, 1);
  const CapVector load = FormCaseLoad(*p.f.store, 1, true);
  const double y[] = {20.0, 40.0, 60.0};
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(p.At(k, 1), y[k - 1], kTol);
    EXPECT_NEAR(p.At(k, 2), 2.0, kTol);
  }
  // A local load has no axial part to carry to the head.
  ExpectVector(load, {0, 0, 0, 0, 0, 0});
  EXPECT_FALSE(p.f.store->analysis.head_axial_loads);
}

TEST(AddCaseDistributedLoads, GlobalLoadsAreResolvedWithTheBatterAngles) {
  BatteredPile p(1, 1.0, 1.0, 0);
  const CapVector load = FormCaseLoad(*p.f.store, 1, true);
  // Gy = 10, 20, 30 and Gz = 4. With cos a = sqrt3/2, sin a = 1/2,
  // cos b = 1/2, sin b = sqrt3/2:
  //   first  = (Gy cos a + Gz sin a) sin b = 3 Gy / 4 + sqrt3
  //   second = -Gy sin a + Gz cos a       = -Gy / 2 + 2 sqrt3
  const double r3 = std::sqrt(3.0);
  const double gy[] = {10.0, 20.0, 30.0};
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(p.At(k, 1), 0.75 * gy[k - 1] + r3, kTol);
    EXPECT_NEAR(p.At(k, 2), -0.5 * gy[k - 1] + 2.0 * r3, kTol);
  }
  // Global axial option 0: nothing moves to the head.
  ExpectVector(load, {0, 0, 0, 0, 0, 0});
}

TEST(AddCaseDistributedLoads, AxialPartOfGlobalLoadsMovesToThePileHead) {
  BatteredPile p(1, 1.0, 1.0, 1);
  p.f.store->cases[1].scale_factor = 1.0;
  const CapVector load = FormCaseLoad(*p.f.store, 1, true);
  // N = sum over the two increments of cos b (cos a (Gy + Gy') + sin a (Gz + Gz')) h / 2
  //   = 0.5 * 2.5 * (sqrt3/2 * (30 + 50) + 0.5 * 16) = 50 sqrt3 + 10,
  // along the pile (sin b, cos a cos b, sin a cos b) = (sqrt3/2, sqrt3/4, 1/4):
  //   F = (75 + 5 sqrt3, 37.5 + 2.5 sqrt3, 12.5 sqrt3 + 2.5) at (1, 2, -1).
  const double r3 = std::sqrt(3.0);
  const double fx = 75.0 + 5.0 * r3, fy = 37.5 + 2.5 * r3, fz = 12.5 * r3 + 2.5;
  ExpectVector(load, {fx, fy, fz, fz * 2.0 + fy, -fx - fz, fy - 2.0 * fx});
  EXPECT_TRUE(p.f.store->analysis.head_axial_loads);
  // The lateral node loads are those of the plain global load.
  EXPECT_NEAR(p.At(3, 1), 22.5 + r3, kTol);
}

TEST(AddCaseDistributedLoads, TwoDimensionalGlobalLoadUsesNinetyDegreesMinusTheBatter) {
  BatteredPile p(1, 1.0, 1.0, 1);
  ModelStore& s = *p.f.store;
  s.header.analysis_type = 2;
  GroupRow& row = s.work.groups[1];
  row.alpha = 30.0 * kDegree;  // batter angle: theta = 60 degrees
  row.x = 2.0;
  row.y = 3.0;
  const CapVector load = FormCaseLoad(s, 1, true);
  // Lateral: G sin(theta) = G sqrt3/2; the second direction stays empty
  // (SET_Z is not used in two dimensions).
  const double r3 = std::sqrt(3.0);
  const double g[] = {10.0, 20.0, 30.0};
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(p.At(k, 1), g[k - 1] * r3 / 2.0, kTol);
    EXPECT_EQ(p.At(k, 2), 0.0);
  }
  // N = cos(theta) (30 + 50) h / 2 = 0.5 * 80 * 2.5 = 100 along the pile
  // (cos a, sin a): F = (50 sqrt3, 50) at (2, 3), Mz = 50*2 - 50 sqrt3 * 3.
  const double mz = 100.0 - 150.0 * r3;
  ExpectVector(load, {50.0 * r3, 50.0, mz, 0, 0, mz});
}

TEST(FormCombinationLoad, DistributedLoadsOfMembersTakeScaleTimesMemberFactor) {
  BatteredPile p(0, 1.0, 0.0, 0);
  p.f.store->cases[1].scale_factor = 2.0;
  LoadCombination& comb = p.f.AddCombination("C");
  comb.members.count = 2;
  comb.members[1] = {1, 1.5};
  comb.members[2] = {1, 0.5};
  FormCombinationLoad(*p.f.store, 1);
  // 10 at the head times 2.0 x (1.5 + 0.5).
  EXPECT_NEAR(p.At(1, 1), 40.0, kTol);
  // Forming the load again starts from cleared node loads.
  FormCombinationLoad(*p.f.store, 1);
  EXPECT_NEAR(p.At(1, 1), 40.0, kTol);
}

}  // namespace
}  // namespace zanto
