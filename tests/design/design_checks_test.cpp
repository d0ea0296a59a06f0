#include "frontend/design_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "design/geotechnical.h"

namespace zanto::frontend {
namespace {

// A 3 x 3 group of vertical piles 1 m apart, 0.3 m wide and 10 m long, in
// a three-dimensional model; one load-settlement curve per group that
// reaches 2000 in compression and 800 in pull-out; two load cases.
RunRecord Group3x3(const double head_axial[2][9]) {
  RunRecord r;
  r.model.read = true;
  r.model.analysis_type = 3;
  r.model.units_system = 2;
  for (int i = 0; i < 9; ++i) {
    OutlineGroup g;
    g.y = (i % 3) * 1.0;
    g.z = (i / 3) * 1.0;
    g.property = 1;
    g.length = 10.0;
    g.diameter = 0.3;
    r.model.groups.push_back(g);
    r.curves.load_settlement.push_back({1, i + 1, {-0.05, 0.0, 0.05}, {-800.0, 0.0, 2000.0}});
  }
  for (int c = 0; c < 2; ++c) {
    CaseOutcome o;
    o.number = c + 1;
    o.status = 1;
    r.cases.push_back(o);
    AnalysisResults a;
    a.kind = AnalysisKind::LoadCase;
    a.number = c + 1;
    a.components = 6;
    a.load.assign(6, 0.0);
    a.cap = {0.004 * (c + 1), 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < 9; ++i) {
      PileHead p;
      p.group = i + 1;
      // The force on the cap: negative for a pile in compression.
      p.local.force[0] = -head_axial[c][i];
      p.local.disp[1] = 0.001 * (i + 1) * (c + 1);
      p.local.disp[5] = 0.0002 * (i + 1);
      a.piles.push_back(p);
    }
    r.results.push_back(a);
  }
  // An envelope pass is not a state of load: it must be left out.
  CaseOutcome env;
  env.envelope = true;
  env.number = 2;
  r.cases.push_back(env);
  return r;
}

const double kHeads[2][9] = {{500, 520, 540, 560, 580, 600, 620, 640, 660},
                             {900, 100, -300, 700, 200, 50, 400, 380, -120}};

std::vector<CheckRow> Rows(const DesignChecks& c, const std::string& check) {
  std::vector<CheckRow> out;
  std::copy_if(c.rows.begin(), c.rows.end(), std::back_inserter(out),
               [&](const CheckRow& r) { return r.check == check; });
  return out;
}

TEST(AxialCapacityChecks, CompressionAndUpliftWithSafetyFactorsAndResistanceFactors) {
  const RunRecord record = Group3x3(kHeads);
  struct Case {
    const char* name;
    design::AxialMethod method;
    double compression_capacity, uplift_capacity;  // by hand
  };
  const Case cases[] = {
      {"factor of safety", design::AxialMethod::kSafetyFactor, 2000.0 / 2.5, 800.0 / 3.0},
      {"resistance factors", design::AxialMethod::kResistanceFactors, 0.45 * 2000.0, 0.35 * 800.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignData d;
    d.axial.method = c.method;
    const DesignChecks checks = RunDesignChecks(record, d);
    const std::vector<CheckRow> uplift = Rows(checks, "uplift");
    ASSERT_EQ(uplift.size(), 2u);  // piles 3 and 9 of case 2
    EXPECT_EQ(uplift[0].pile, 3);
    EXPECT_EQ(uplift[0].analysis, "case 2");
    EXPECT_NEAR(uplift[0].demand, 300.0, 1e-12);
    EXPECT_NEAR(uplift[0].capacity, c.uplift_capacity, 1e-9);
    EXPECT_NEAR(uplift[0].utilization, 300.0 / c.uplift_capacity, 1e-12);
    const std::vector<CheckRow> comp = Rows(checks, "axial_compression");
    ASSERT_EQ(comp.size(), 16u);
    for (const CheckRow& r : comp) EXPECT_NEAR(r.capacity, c.compression_capacity, 1e-9);
    for (const CheckRow& r : checks.rows) EXPECT_EQ(r.analysis.find("envelope"), std::string::npos);
  }
}

TEST(AxialCapacityChecks, CapacityOfTheDesignDataReplacesTheCurves) {
  DesignData d;
  PropertyDesign p;
  p.property = 1;
  p.compression_capacity = 1500.0;
  d.properties.push_back(p);
  const DesignChecks checks = RunDesignChecks(Group3x3(kHeads), d);
  for (const CheckRow& r : Rows(checks, "axial_compression"))
    EXPECT_NEAR(r.capacity, 1500.0 / 2.5, 1e-9);
  for (const CheckRow& r : Rows(checks, "uplift")) EXPECT_NEAR(r.capacity, 800.0 / 3.0, 1e-9);
}

// A pile on the user's load-settlement curve takes that curve's largest
// loads, not the generated curve of its property.
TEST(AxialCapacityChecks, UserCurveStandsForThePile) {
  RunRecord record = Group3x3(kHeads);
  record.model.groups[2].ls_curve = 1;
  record.model.groups[2].user_compression = 1200.0;
  record.model.groups[2].user_uplift = 450.0;
  const DesignChecks checks = RunDesignChecks(record, DesignData{});
  for (const CheckRow& r : checks.rows) {
    if (r.pile != 3) continue;
    if (r.check == "axial_compression") {
      EXPECT_NEAR(r.capacity, 1200.0 / 2.5, 1e-9);
    } else if (r.check == "uplift") {
      EXPECT_NEAR(r.capacity, 450.0 / 3.0, 1e-9);
    }
  }
}

// The 3 x 3 group by hand: B = L = 2 m between the outer piles plus one
// diameter, 2.3 m; D = 10 m; D/B = 4.35, taken as 2.5: Nc = 5 x 1.5 x 1.2
// = 9; Qult = 2 D (B + L) c_side + Nc c_base B L.
TEST(BlockCapacity, ThreeByThreeGroupInClay) {
  DesignData d;
  d.block.given = true;
  d.block.block.side_cohesion = 40.0;
  d.block.block.base_cohesion = 60.0;
  const double q_ult = 2.0 * 10.0 * (2.3 + 2.3) * 40.0 + 9.0 * 60.0 * 2.3 * 2.3;
  for (design::AxialMethod method :
       {design::AxialMethod::kSafetyFactor, design::AxialMethod::kResistanceFactors}) {
    d.axial.method = method;
    const DesignChecks checks = RunDesignChecks(Group3x3(kHeads), d);
    ASSERT_TRUE(checks.has_block);
    EXPECT_NEAR(checks.block.width, 2.3, 1e-12);
    EXPECT_NEAR(checks.block.length, 2.3, 1e-12);
    EXPECT_NEAR(design::SkemptonNc(checks.block), 9.0, 1e-12);
    EXPECT_NEAR(checks.block_capacity, q_ult, 1e-9);
    const std::vector<CheckRow> rows = Rows(checks, "block");
    ASSERT_EQ(rows.size(), 2u);
    // The sum of the compressions; piles in uplift add nothing.
    EXPECT_NEAR(rows[0].demand, 5220.0, 1e-9);
    EXPECT_NEAR(rows[1].demand, 2730.0, 1e-9);
    const double capacity =
        method == design::AxialMethod::kSafetyFactor ? q_ult / 3.0 : 0.60 * q_ult;
    EXPECT_NEAR(rows[0].capacity, capacity, 1e-9);
    EXPECT_EQ(rows[0].pile, 0);
  }
  // A shallow block keeps the depth term: D/B = 1 (D = B = 2.3 given).
  design::Block b{2.3, 4.6, 2.3, 40.0, 60.0};
  EXPECT_NEAR(design::SkemptonNc(b), 5.0 * 1.2 * 1.1, 1e-12);
}

// The governing utilization of each pile is the largest of its values over
// the analyses, and names the analysis (and the overall one per check).
TEST(GoverningChecks, EnvelopeOfEachPileIsTheLargestOverAnalyses) {
  DesignData d;
  d.head_deflection = 0.01;
  d.head_rotation = 0.001;
  d.cap_settlement = 0.005;
  const DesignChecks checks = RunDesignChecks(Group3x3(kHeads), d);
  ASSERT_FALSE(checks.piles.empty());
  for (const Governing& g : checks.piles) {
    SCOPED_TRACE(g.check + " pile " + std::to_string(g.pile));
    double largest = -1.0;
    std::string where;
    for (const CheckRow& r : checks.rows) {
      if (r.check != g.check || r.pile != g.pile) continue;
      if (r.utilization > largest) {
        largest = r.utilization;
        where = r.analysis;
      }
    }
    EXPECT_EQ(g.row.utilization, largest);
    EXPECT_EQ(g.row.analysis, where);
  }
  // Head deflection of pile 9 in case 2: 0.018 against 0.01.
  auto deflection = std::find_if(checks.governing.begin(), checks.governing.end(),
                                 [](const Governing& g) { return g.check == "head_deflection"; });
  ASSERT_NE(deflection, checks.governing.end());
  EXPECT_EQ(deflection->row.pile, 9);
  EXPECT_EQ(deflection->row.analysis, "case 2");
  EXPECT_NEAR(deflection->row.utilization, 1.8, 1e-12);
  auto cap = std::find_if(checks.governing.begin(), checks.governing.end(),
                          [](const Governing& g) { return g.check == "cap_settlement"; });
  ASSERT_NE(cap, checks.governing.end());
  EXPECT_NEAR(cap->row.utilization, 0.008 / 0.005, 1e-12);
  EXPECT_GT(checks.Failing(), 0);
  const std::vector<CheckRow> top = HighestUtilizations(checks, 5);
  ASSERT_EQ(top.size(), 5u);
  for (std::size_t i = 1; i < top.size(); ++i)
    EXPECT_GE(top[i - 1].utilization, top[i].utilization);
}

TEST(StructuralChecks, TypedCapacitiesWithoutASection) {
  double heads[2][9] = {};
  RunRecord record = Group3x3(heads);
  NodeTable& t = record.results[0].piles[0].nodes;
  t.x = {0.0, 0.5, 1.0};
  t.written[23] = t.written[24] = true;
  t.values[23] = {0.2, 0.9, 0.4};
  t.values[24] = {0.3, 0.1, 1.2};
  const DesignChecks checks = RunDesignChecks(record, DesignData{});
  const std::vector<CheckRow> m = Rows(checks, "typed_moment");
  const std::vector<CheckRow> v = Rows(checks, "typed_shear");
  ASSERT_EQ(m.size(), 3u);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(m[1].utilization, 0.9);
  EXPECT_EQ(m[1].depth, 0.5);
  EXPECT_EQ(v[2].utilization, 1.2);
}

}  // namespace
}  // namespace zanto::frontend
