// The axial interaction of piles under a rigid cap, end to end through the
// reader, the driver and the cap solver, against the closed form of linear
// load-settlement lines: every pile of a rigid cap that only settles has
// the same head settlement w, so the loads P solve (I + F) P = K w 1, with F
// the factors between the piles and K the piles' axial stiffness.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/cap/axial_interaction.h"
#include "tests/cap/cap_model_run.h"

namespace zanto {
namespace {

using test::CapModelRun;
using test::LinearModel;
using test::LinearPile;

// The linear model's piles: 0.610 m pipes, 20 m long.
constexpr double kR0 = 0.305;
constexpr double kLength = 20.0;
constexpr double kK = 1.0e5;

std::string Section(double rho, double nu, double row_spacing = 0.0) {
  char b[160];
  std::snprintf(b, sizeof b, "* AXIAL INTERACTION\n1 %.6g %.6g %.6g\n", rho, nu, row_spacing);
  return b;
}

double Alpha(double s, double rm) {
  return s >= rm ? 0.0 : std::log(rm / s) / std::log(rm / kR0);
}

// Solves A x = b (n by n, row-major) by elimination without pivoting: the
// matrices here are diagonally dominant.
std::vector<double> Solve(std::vector<double> a, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    for (std::size_t r = c + 1; r < n; ++r) {
      const double f = a[r * n + c] / a[c * n + c];
      for (std::size_t k = c; k < n; ++k) a[r * n + k] -= f * a[c * n + k];
      b[r] -= f * b[c];
    }
  }
  for (std::size_t c = n; c-- > 0;) {
    for (std::size_t k = c + 1; k < n; ++k) b[c] -= a[c * n + k] * b[k];
    b[c] /= a[c * n + c];
  }
  return b;
}

std::vector<LinearPile> Grid(int side, double s) {
  std::vector<LinearPile> piles;
  const double mid = 0.5 * (side - 1);
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) piles.push_back({2, 0.0, (i - mid) * s, (j - mid) * s, 0.0, 90.0});
  return piles;
}

struct ClosedForm {
  double settlement = 0.0;
  std::vector<double> loads;
};

// The rigid cap's settlement and the pile loads under the vertical load P.
ClosedForm Expected(const std::vector<LinearPile>& piles, double p, double rm) {
  const std::size_t n = piles.size();
  std::vector<double> a(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      a[i * n + j] = i == j ? 1.0
                            : Alpha(std::hypot(piles[i].y - piles[j].y, piles[i].z - piles[j].z), rm);
  const std::vector<double> x = Solve(a, std::vector<double>(n, 1.0));  // loads per K w
  double sum = 0.0;
  for (double v : x) sum += v;
  ClosedForm f;
  f.settlement = p / (kK * sum);
  for (double v : x) f.loads.push_back(kK * f.settlement * v);
  return f;
}

void ExpectWithinTenthPercent(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, 1.0e-3 * std::fabs(expected)) << what;
}

const test::CapOutcome* Completed(const CapModelRun& run) {
  EXPECT_EQ(run.status, RunStatus::Ok) << run.Report();
  EXPECT_NE(run.CaseStatus().find("\n    1 ANALYSIS COMPLETED\n"), std::string::npos)
      << run.CaseStatus();
  return run.outcomes.size() == 1 ? &run.outcomes[0] : nullptr;
}

TEST(AxialInteraction, FactorFallsLogarithmicallyToZeroAtTheRadiusOfInfluence) {
  AxialInteractionInput in;
  in.rho = 0.8;
  in.nu = 0.4;
  const double rm = InfluenceRadius(in, kLength);
  EXPECT_DOUBLE_EQ(rm, 2.5 * 0.8 * kLength * 0.6);
  EXPECT_DOUBLE_EQ(InteractionFactor(kR0, kR0, rm), 1.0);
  EXPECT_DOUBLE_EQ(InteractionFactor(0.0, kR0, rm), 1.0);
  EXPECT_NEAR(InteractionFactor(2.0, kR0, rm), std::log(rm / 2.0) / std::log(rm / kR0), 1e-15);
  EXPECT_EQ(InteractionFactor(rm, kR0, rm), 0.0);
  EXPECT_EQ(InteractionFactor(2.0 * rm, kR0, rm), 0.0);
  // A radius of influence inside the pile leaves nothing to interact.
  EXPECT_EQ(InteractionFactor(1.0, kR0, 0.5 * kR0), 0.0);
}

// Rigid caps that only settle: the settlement and every pile's load against
// the closed form, for a pair and square groups.
TEST(AxialInteraction, RigidCapSettlementAndLoadsMatchTheClosedForm) {
  struct Row {
    const char* name;
    std::vector<LinearPile> piles;
    double load;
  };
  const std::vector<Row> rows = {
      {"two piles at 3 diameters", {{2, 0.0, -0.915, 0.0, 0.0, 90.0}, {2, 0.0, 0.915, 0.0, 0.0, 90.0}},
       2000.0},
      {"2 x 2 at 2.5 m", Grid(2, 2.5), 4000.0},
      {"3 x 3 at 1.83 m", Grid(3, 1.83), 9000.0},
      {"3 x 3 at 4 m", Grid(3, 4.0), 9000.0},
  };
  const double rho = 0.9, nu = 0.35;
  const double rm = 2.5 * rho * kLength * (1.0 - nu);
  for (const Row& r : rows) {
    LinearModel m;
    m.piles = r.piles;
    m.load = {r.load, 0, 0, 0, 0, 0};
    m.trailing = Section(rho, nu);
    CapModelRun run(std::string("axint_") + std::to_string(r.piles.size()), m.Input());
    const test::CapOutcome* o = Completed(run);
    ASSERT_NE(o, nullptr) << r.name;
    const ClosedForm f = Expected(r.piles, r.load, rm);
    ExpectWithinTenthPercent(o->dv[0], f.settlement, std::string(r.name) + ": settlement");
    for (std::size_t i = 1; i < 6; ++i) EXPECT_NEAR(o->dv[i], 0.0, 1e-9) << r.name << " " << i;
    const AxialCoupling& c = run.store->cap_state.coupling;
    ASSERT_EQ(c.n, static_cast<int>(r.piles.size())) << r.name;
    for (std::size_t i = 0; i < f.loads.size(); ++i) {
      ExpectWithinTenthPercent(c.force[i], f.loads[i],
                               std::string(r.name) + ": load of pile " + std::to_string(i + 1));
      // Own settlement on the pile's line plus what the others cause.
      EXPECT_NEAR(c.own[i] + c.interaction[i], c.head[i], 1e-12) << r.name;
      ExpectWithinTenthPercent(c.own[i], c.force[i] / kK, r.name);
    }
    if (r.piles.size() == 2) {
      // w = (P/2)/K (1 + alpha(s))
      ExpectWithinTenthPercent(o->dv[0], 0.5 * r.load / kK * (1.0 + Alpha(1.83, rm)), "pair");
    }
    if (r.piles.size() == 9) {
      // Corners carry the most, the centre the least.
      EXPECT_GT(c.force[0], c.force[1]) << r.name;
      EXPECT_GT(c.force[1], c.force[4]) << r.name;
    }
  }
}

// Piles farther apart than the radius of influence settle as they do
// without the option, and so does a model whose section switches it off.
TEST(AxialInteraction, PilesBeyondTheRadiusOfInfluenceSettleAsWithoutIt) {
  LinearModel m;
  m.piles = {{2, 0.0, -20.0, 0.0, 0.0, 90.0}, {2, 0.0, 20.0, 0.0, 0.0, 90.0}};
  m.load = {3000.0, 0, 0, 0, 0, 0};
  CapModelRun plain("axint_plain", m.Input());
  m.trailing = Section(1.0, 0.3);  // r_m = 35 < 40
  CapModelRun far("axint_far", m.Input());
  m.trailing = "* AXIAL INTERACTION\n0 1.0 0.3 0.0\n";
  CapModelRun off("axint_off", m.Input());
  const test::CapOutcome* a = Completed(plain);
  const test::CapOutcome* b = Completed(far);
  const test::CapOutcome* c = Completed(off);
  ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
  EXPECT_EQ(a->dv, b->dv);
  EXPECT_EQ(a->dv, c->dv);
  EXPECT_EQ(off.store->cap_state.coupling.n, 0);
  EXPECT_EQ(far.store->cap_state.coupling.interaction[0], 0.0);
}

// A 3 x 3 group on a curved load-settlement curve: the coupled solution
// converges, carries the applied load and keeps every pile on its curve.
TEST(AxialInteraction, NonlinearGroupConvergesAndCarriesTheLoad) {
  LinearModel m;
  m.piles = Grid(3, 1.83);
  m.ls_points = {{-10.0, -2000.0}, {0.0, 0.0},    {0.004, 400.0}, {0.01, 700.0},
                 {0.02, 950.0},    {0.05, 1200.0}, {0.1, 1300.0},  {10.0, 1400.0}};
  const double load = 8000.0;
  m.load = {load, 0, 0, 0, 0, 0};
  m.trailing = Section(1.0, 0.3);
  CapModelRun run("axint_nonlinear", m.Input());
  const test::CapOutcome* o = Completed(run);
  ASSERT_NE(o, nullptr);
  const AxialCoupling& c = run.store->cap_state.coupling;
  double sum = 0.0;
  for (int i = 0; i < c.n; ++i) sum += c.force[static_cast<std::size_t>(i)];
  ExpectWithinTenthPercent(sum, load, "sum of the pile loads");
  ExpectWithinTenthPercent(-o->rv[0], load, "vertical reaction");
  EXPECT_TRUE(c.converged);
  for (int i = 0; i < c.n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    EXPECT_NEAR(c.own[k] + c.interaction[k], c.head[k], 1e-12);
    EXPECT_GT(c.interaction[k], c.own[k]) << "closely spaced: the neighbours dominate";
  }
  // Without the option the group settles far less.
  m.trailing.clear();
  CapModelRun alone("axint_nonlinear_alone", m.Input());
  const test::CapOutcome* a = Completed(alone);
  ASSERT_NE(a, nullptr);
  EXPECT_GT(o->dv[0], 2.0 * a->dv[0]);
}

// The cap's tangent holds the coupling: a linear group converges in the
// two iterations every step runs, as it does without the option.
TEST(AxialInteraction, CoupledTangentKeepsNewtonConvergence) {
  LinearModel m;
  m.piles = Grid(3, 1.83);
  m.load = {9000.0, 300.0, -200.0, 50.0, 400.0, -600.0};
  m.trailing = Section(1.0, 0.3);
  CapModelRun run("axint_tangent", m.Input());
  const test::CapOutcome* o = Completed(run);
  ASSERT_NE(o, nullptr);
  EXPECT_LE(o->last_iteration, 3);
}

// Two dimensions: a row of three piles, spaced by the section's row spacing
// or, without one, by the row's own pile spacing (1 m in the linear model),
// settles as one pile under a third of the load plus the mean interaction
// of the row: (4 alpha(s) + 2 alpha(2 s)) / 3. Two such rows side by side
// add the mean of the nine factors across.
TEST(AxialInteraction, PlanarRowsSettleWithTheirNeighboursAlongTheRow) {
  struct Row {
    const char* name;
    double row_spacing;  // of the section
    double s;            // the spacing that holds
    int rows;
  };
  const Row rows[] = {
      {"one row, the section's spacing", 2.0, 2.0, 1},
      {"one row, the row's own spacing", 0.0, 1.0, 1},
      {"two rows 3 m apart", 2.0, 2.0, 2},
  };
  const double rm = 2.5 * 1.0 * kLength * 0.7;
  for (const Row& r : rows) {
    LinearModel m;
    m.analysis_type = 2;
    if (r.rows == 1) {
      m.piles = {{2, 0.0, 0.0, 0.0, 0.0, 90.0, 3}};
    } else {
      m.piles = {{2, 0.0, -1.5, 0.0, 0.0, 90.0, 3}, {2, 0.0, 1.5, 0.0, 0.0, 90.0, 3}};
    }
    const double load = 900.0 * r.rows;
    m.load = {load, 0, 0, 0, 0, 0};
    m.trailing = Section(1.0, 0.3, r.row_spacing);
    CapModelRun run("axint_planar", m.Input());
    const test::CapOutcome* o = Completed(run);
    ASSERT_NE(o, nullptr) << r.name;
    double factors = (4.0 * Alpha(r.s, rm) + 2.0 * Alpha(2.0 * r.s, rm)) / 3.0;
    if (r.rows == 2) {
      double across = 0.0;
      for (int k = -1; k <= 1; ++k)
        for (int l = -1; l <= 1; ++l) across += Alpha(std::hypot(3.0, (k - l) * r.s), rm);
      factors += across / 3.0;
    }
    ExpectWithinTenthPercent(o->dv[0], 300.0 / kK * (1.0 + factors), r.name);
    EXPECT_NEAR(o->dv[1], 0.0, 1e-9) << r.name;
    EXPECT_NEAR(o->dv[2], 0.0, 1e-9) << r.name;
  }
}

TEST(AxialInteraction, ReaderRefusesValuesOutsideTheModel) {
  struct Row {
    const char* record;
    const char* says;
  };
  const Row rows[] = {
      {"2 1.0 0.3 0.0", "interaction method"},
      {"1 0.0 0.3 0.0", "modulus ratio rho"},
      {"1 1.5 0.3 0.0", "modulus ratio rho"},
      {"1 1.0 0.5 0.0", "Poisson's ratio"},
      {"1 1.0 -0.1 0.0", "Poisson's ratio"},
      {"1 1.0 0.3 -1.0", "row spacing"},
      {"1 1.0 0.3", "row spacing"},
  };
  for (const Row& r : rows) {
    LinearModel m;
    m.piles = Grid(2, 2.5);
    m.load = {1000.0, 0, 0, 0, 0, 0};
    m.trailing = std::string("* AXIAL INTERACTION\n") + r.record + "\n";
    CapModelRun run("axint_bad", m.Input());
    EXPECT_EQ(run.status, RunStatus::InputDataError) << r.record;
    EXPECT_NE(run.Report().find("AXIAL INTERACTION"), std::string::npos) << run.Report();
    EXPECT_NE(run.Report().find(r.says), std::string::npos) << r.record << "\n" << run.Report();
  }
}

}  // namespace
}  // namespace zanto
