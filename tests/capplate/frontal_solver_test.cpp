// The frontal solver against a dense solve of the same assembled system, in
// several element orders, with restrained variables and negative pivots; the
// zero pivot that stops it.
#include "engine/capplate/frontal_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/capplate/plate_checks.h"
#include "engine/capplate/plate_vectors.h"
#include "tests/capplate/plate_fixture.h"
#include "tests/support/temp_dir.h"

namespace zanto {
namespace {

constexpr PlateMaterial kSlab = {2.5e7, 0.2, 0.6};

struct System {
  PlateModel model;
  PlateWork work;
  std::vector<int> code;
  std::vector<double> prescribed;
};

struct Solution {
  std::vector<double> x, reaction;
};

enum class Order { kNatural, kReversed, kShuffled };

// A mesh of nx by ny elements, 1.0 by 0.8, every node moved a little so that
// no element is a rectangle.
PlateModel DistortedMesh(int nx, int ny, int nnode, std::mt19937& rng) {
  PlateMesh mesh = GeneratePlateMesh(nx, ny, 0.0, 0.0, 1.0, 0.8);
  std::uniform_real_distribution<double> move(-0.06, 0.06);
  for (auto& xy : mesh.xy) {
    xy[0] += move(rng);
    xy[1] += move(rng);
  }
  return test::ModelOfMesh(mesh, kSlab, nnode);
}

void Reorder(PlateModel& m, Order order, std::mt19937& rng) {
  if (order == Order::kReversed) std::reverse(m.elements.begin(), m.elements.end());
  if (order == Order::kShuffled) std::shuffle(m.elements.begin(), m.elements.end(), rng);
  for (std::size_t e = 0; e < m.elements.size(); ++e)
    m.elements[e].number = static_cast<int>(e) + 1;
}

// Element matrices of random symmetric couplings, each row dominated by its
// diagonal, whose sign belongs to the variable: the assembled system is
// diagonally dominant (well conditioned) and indefinite, so that about half
// of the pivots are negative.
void RandomIndefinite(System& s, std::mt19937& rng) {
  const PlateControl& c = s.model.control;
  std::uniform_real_distribution<double> coupling(-1.0, 1.0), margin(0.5, 1.5);
  std::vector<double> sign(static_cast<std::size_t>(c.npoin) * kPlateDofs);
  for (double& v : sign) v = coupling(rng) < 0.0 ? -1.0 : 1.0;
  for (int e = 1; e <= c.nelem; ++e) {
    double* k = ElementStiffness(s.work, e);
    const PlateElement& el = s.model.elements[static_cast<std::size_t>(e - 1)];
    for (int a = 0; a < c.nevab; ++a)
      for (int b = a + 1; b < c.nevab; ++b) k[a * c.nevab + b] = k[b * c.nevab + a] = coupling(rng);
    for (int a = 0; a < c.nevab; ++a) {
      double off = 0.0;
      for (int b = 0; b < c.nevab; ++b)
        if (b != a) off += std::fabs(k[a * c.nevab + b]);
      const int n = el.nodes[static_cast<std::size_t>(a / kPlateDofs)];
      const auto v = static_cast<std::size_t>((n - 1) * kPlateDofs + a % kPlateDofs);
      k[a * c.nevab + a] = sign[v] * (off + margin(rng));
    }
  }
}

// The plate's own element stiffnesses with a light spring on every freedom
// but ROTZ (whose diagonal the plate gives, negative at corners).
void PlateWithSprings(System& s) {
  test::FormAllElements(s.model, s.work);
  const int nevab = s.model.control.nevab;
  for (int e = 1; e <= s.model.control.nelem; ++e) {
    double* k = ElementStiffness(s.work, e);
    double largest = 0.0;
    for (int a = 0; a < nevab; ++a) largest = std::max(largest, std::fabs(k[a * nevab + a]));
    for (int a = 0; a < nevab; ++a)
      if (a % kPlateDofs != 5) k[a * nevab + a] += 1.0e-3 * largest;
  }
}

System Build(int nx, int ny, int nnode, Order order, bool plate, unsigned seed) {
  std::mt19937 rng(seed);
  System s;
  s.model = DistortedMesh(nx, ny, nnode, rng);
  Reorder(s.model, order, rng);
  SizePlateWork(s.model, s.work);
  if (plate) {
    PlateWithSprings(s);
  } else {
    RandomIndefinite(s, rng);
  }
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (double& r : s.work.rhs) r = value(rng);
  const auto n = static_cast<std::size_t>(s.model.control.npoin) * kPlateDofs;
  s.code.assign(n, 0);
  s.prescribed.assign(n, 0.0);
  // Every seventh variable restrained, some with a prescribed correction.
  for (std::size_t v = 3; v < n; v += 7) {
    s.code[v] = 1;
    if (v % 2 == 0) s.prescribed[v] = 1.0e-3 * value(rng);
  }
  return s;
}

// K x = r with x = prescribed on the restrained variables, by a dense solve
// of the free ones; reactions K x - r on the restrained ones.
Solution Dense(const System& s) {
  const int n = s.model.control.npoin * kPlateDofs;
  const std::vector<double> k = test::AssembleDense(s.model, s.work);
  std::vector<double> r(static_cast<std::size_t>(n));
  GatherPlateVector(s.model, s.work, r);
  std::vector<int> free;
  for (int v = 0; v < n; ++v)
    if (s.code[static_cast<std::size_t>(v)] != 1) free.push_back(v);
  const int nf = static_cast<int>(free.size());
  std::vector<double> kff(static_cast<std::size_t>(nf * nf)), b(static_cast<std::size_t>(nf));
  for (int i = 0; i < nf; ++i) {
    const auto fi = static_cast<std::size_t>(free[static_cast<std::size_t>(i)]);
    double rhs = r[fi];
    for (int v = 0; v < n; ++v) {
      if (s.code[static_cast<std::size_t>(v)] == 1)
        rhs -= k[fi * static_cast<std::size_t>(n) + static_cast<std::size_t>(v)] *
               s.prescribed[static_cast<std::size_t>(v)];
    }
    b[static_cast<std::size_t>(i)] = rhs;
    for (int j = 0; j < nf; ++j)
      kff[static_cast<std::size_t>(i * nf + j)] =
          k[fi * static_cast<std::size_t>(n) +
            static_cast<std::size_t>(free[static_cast<std::size_t>(j)])];
  }
  EXPECT_TRUE(test::SolveDense(kff, b, nf));
  Solution out;
  out.x = s.prescribed;
  for (int i = 0; i < nf; ++i)
    out.x[static_cast<std::size_t>(free[static_cast<std::size_t>(i)])] =
        b[static_cast<std::size_t>(i)];
  out.reaction.assign(static_cast<std::size_t>(n), 0.0);
  for (int v = 0; v < n; ++v) {
    if (s.code[static_cast<std::size_t>(v)] != 1) continue;
    double sum = -r[static_cast<std::size_t>(v)];
    for (int j = 0; j < n; ++j)
      sum += k[static_cast<std::size_t>(v) * static_cast<std::size_t>(n) +
               static_cast<std::size_t>(j)] *
             out.x[static_cast<std::size_t>(j)];
    out.reaction[static_cast<std::size_t>(v)] = sum;
  }
  return out;
}

double Largest(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

TEST(FrontalSolve, EqualsADenseSolveInAnyElementOrder) {
  struct Row {
    const char* name;
    int nx, ny, nnode;
    Order order;
    bool plate;
  };
  const Row rows[] = {
      {"2x2 random, natural", 2, 2, 8, Order::kNatural, false},
      {"2x2 random, reversed", 2, 2, 8, Order::kReversed, false},
      {"3x2 random, shuffled", 3, 2, 8, Order::kShuffled, false},
      {"2x3 random 9-node, shuffled", 2, 3, 9, Order::kShuffled, false},
      {"6x2 random, wide front", 6, 2, 8, Order::kNatural, false},
      {"6x2 random, wide front, shuffled", 6, 2, 8, Order::kShuffled, false},
      {"3x3 plate, natural", 3, 3, 8, Order::kNatural, true},
      {"3x3 plate, shuffled", 3, 3, 8, Order::kShuffled, true},
      {"2x2 plate 9-node, reversed", 2, 2, 9, Order::kReversed, true},
  };
  test::TempDir dir("frontal_dense");
  unsigned seed = 11;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const System s = Build(row.nx, row.ny, row.nnode, row.order, row.plate, ++seed);
    Channel report;
    report.OpenInMemory();
    const PlateMeshDiagnosis mesh = CHECK2(s.model, report);
    ASSERT_FALSE(mesh.Any()) << report.Contents();
    FrontalWork front;
    SizeFrontalWork(s.model, mesh.max_front_width, front);
    PlateScratchFile scratch;
    ASSERT_TRUE(scratch.Open(dir / "equations.tmp", front.width));
    const std::size_t n = s.code.size();
    std::vector<double> x(n), reaction(n);
    // Twice: a second solution on the same front and scratch file (as every
    // Newton iteration does) starts from nothing left by the first.
    for (int pass = 0; pass < 2; ++pass) {
      ASSERT_EQ(FrontalSolve(s.model, s.work, {s.code, s.prescribed}, front, scratch, report,
                             report, x, reaction),
                RunStatus::Ok)
          << report.Contents();
    }
    const Solution d = Dense(s);
    const double xs = Largest(d.x), rs = Largest(d.reaction);
    for (std::size_t v = 0; v < n; ++v) {
      ASSERT_NEAR(x[v], d.x[v], 1e-10 * xs) << "variable " << v + 1;
      ASSERT_NEAR(reaction[v], d.reaction[v], 1e-10 * rs) << "variable " << v + 1;
    }
    // Every variable was eliminated once; pivots of both signs went through.
    ASSERT_EQ(scratch.Records(), static_cast<int>(n));
    int negative = 0;
    std::vector<double> row(static_cast<std::size_t>(front.width));
    ReducedEquation r{row};
    for (int k = 0; k < scratch.Records(); ++k) {
      ASSERT_TRUE(scratch.Read(k, r));
      if (s.code[static_cast<std::size_t>(r.variable - 1)] != 1 &&
          row[static_cast<std::size_t>(r.slot)] < 0.0)
        ++negative;
    }
    EXPECT_GT(negative, 0);
  }
}

// One 8-node element whose stiffness is the identity but for variable 8
// (freedom 2 of node 2), which has no stiffness at all.
struct ZeroPivotElement {
  PlateModel model = test::SingleElement({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, kSlab);
  PlateWork work;
  std::vector<int> code = std::vector<int>(48, 0);
  std::vector<double> prescribed = std::vector<double>(48, 0.0);
  ZeroPivotElement() {
    SizePlateWork(model, work);
    double* k = ElementStiffness(work, 1);
    for (int a = 0; a < 48; ++a) k[a * 48 + a] = a == 7 ? 0.0 : 2.0;
    double* r = ElementRhs(work, 1);
    for (int a = 0; a < 48; ++a) r[a] = 3.0;
  }
};

// A large plate takes seconds per solution: the poll is asked before every
// element, and a stop request ends the solution at the next one.
struct CountingPoll {
  int calls = 0;
  int stop_at = 0;
  static RunStatus Poll(void* self) {
    auto* p = static_cast<CountingPoll*>(self);
    return ++p->calls >= p->stop_at ? RunStatus::StoppedByUser : RunStatus::Ok;
  }
};

TEST(FrontalSolve, AsksThePollBeforeEveryElement) {
  test::TempDir dir("frontal_poll");
  const System s = Build(3, 3, 8, Order::kNatural, true, 5);
  Channel report;
  report.OpenInMemory();
  const PlateMeshDiagnosis mesh = CHECK2(s.model, report);
  FrontalWork front;
  SizeFrontalWork(s.model, mesh.max_front_width, front);
  PlateScratchFile scratch;
  ASSERT_TRUE(scratch.Open(dir / "equations.tmp", front.width));
  std::vector<double> x(s.code.size()), reaction(s.code.size());
  CountingPoll never{0, 1000};
  ASSERT_EQ(FrontalSolve(s.model, s.work, {s.code, s.prescribed}, front, scratch, report, report,
                         x, reaction, RunPoll(&CountingPoll::Poll, &never)),
            RunStatus::Ok);
  EXPECT_EQ(never.calls, 9);
  CountingPoll third{0, 3};
  EXPECT_EQ(FrontalSolve(s.model, s.work, {s.code, s.prescribed}, front, scratch, report, report,
                         x, reaction, RunPoll(&CountingPoll::Poll, &third)),
            RunStatus::StoppedByUser);
  EXPECT_EQ(third.calls, 3);
}

TEST(FrontalSolve, AZeroPivotOfAFreeVariableHaltsAndARestrainedOneNeedsNone) {
  test::TempDir dir("frontal_zero_pivot");
  ZeroPivotElement z;
  FrontalWork front;
  SizeFrontalWork(z.model, kMinFrontWidth, front);
  PlateScratchFile scratch;
  ASSERT_TRUE(scratch.Open(dir / "equations.tmp", front.width));
  std::vector<double> x(48), reaction(48);
  Channel report, console;
  report.OpenInMemory();
  console.OpenInMemory();
  EXPECT_EQ(FrontalSolve(z.model, z.work, {z.code, z.prescribed}, front, scratch, report, console,
                         x, reaction),
            RunStatus::PlateZeroPivot);
  const std::string message =
      "    NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO.    8 OF VALUE      0.000000E+00\n";
  EXPECT_EQ(report.Contents(), message);
  EXPECT_EQ(console.Contents(), message);

  // Restrained, the variable takes its prescribed correction and carries the
  // reaction K x - r = -3 without a pivot.
  z.code[7] = 1;
  z.prescribed[7] = 0.25;
  ASSERT_EQ(FrontalSolve(z.model, z.work, {z.code, z.prescribed}, front, scratch, report, console,
                         x, reaction),
            RunStatus::Ok);
  EXPECT_EQ(x[7], 0.25);
  EXPECT_DOUBLE_EQ(reaction[7], -3.0);
  EXPECT_DOUBLE_EQ(x[0], 1.5);
  EXPECT_EQ(reaction[0], 0.0);
}

}  // namespace
}  // namespace zanto
