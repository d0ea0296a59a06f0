// The lateral solver allocates nothing: every array is sized once in the
// store. Global allocations are counted while the solver runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/pile/lateral_solver.h"
#include "engine/pile/single_pile.h"
#include "engine/soil/prepared_py_curves.h"
#include "tests/cap/cap_model_run.h"
#include "tests/pile/lateral_fixture.h"
#include "tests/support/temp_dir.h"

namespace {
// Counting is switched on only around the call under test.
bool g_counting = false;
long g_allocations = 0;
}  // namespace

void* operator new(std::size_t n) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
// The nothrow form too (std::stable_sort's buffer, for one), or the
// sanitizer's own would hand out memory that the delete above frees.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(n == 0 ? 1 : n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace zanto {
namespace {

TEST(SolveLateralPile, AllocatesNothing) {
  test::PileFixture f(20.0, 100, 1.0e4);
  test::HyperbolicSprings soil(40.0, 0.01);
  LateralOptions o = test::OracleOptions(1.0e-8);
  o.nonlinear_ei = true;
  o.head[1] = {kHeadFixed, 0.05, 0.0, 0.0};
  o.head[2] = {kHeadPinned, 0.02, 0.0, 0.0};
  LateralOutcome out;
  // The counter sees an allocation made while it counts.
  g_counting = true;
  g_allocations = 0;
  // A direct call: an optimiser may drop a new-expression whose result
  // is only deleted.
  ::operator delete(::operator new(sizeof(double)));
  g_counting = false;
  ASSERT_EQ(g_allocations, 1);

  g_counting = true;
  g_allocations = 0;
  const RunStatus s = f.Solve(o, soil, out);
  g_counting = false;
  ASSERT_EQ(s, RunStatus::Ok);
  EXPECT_TRUE(out.converged);
  EXPECT_GT(out.iterations, 3);
  EXPECT_EQ(g_allocations, 0);
}

// A pile analysed again in the same case, on p-y curves prepared at its
// first analysis, allocates nothing either: the iterations of every cap
// solution are made of such analyses.
TEST(AnalysePile, AllocatesNothingOnPreparedCurves) {
  test::CapModelRun run(
      "alloc_pile",
      test::ReadText(test::SourcePath("tests/support/models/threaded_groups_3d.dat")));
  ModelStore& s = *run.store;
  s.analysis.max_pile_iterations = 100;
  s.analysis.pile_tolerance = 1.0e-8;
  ResetPreparedPyCurves(s);
  const auto area = NewPileWorkArea();
  area->pi = s.constants.pi;
  PileCall call;
  call.group = 1;  // in clay, sand and liquefied sand
  call.head = {0.003, 0.01, 0.002, 0.0, 0.0, 0.001};
  PileFindings found;
  ASSERT_EQ(AnalysePile(s, area->View(), call, found), RunStatus::Ok);
  ASSERT_EQ(s.py_curves[0].state, PreparedPyCurves::State::Prepared);

  g_counting = true;
  g_allocations = 0;
  const RunStatus status = AnalysePile(s, area->View(), call, found);
  g_counting = false;
  ASSERT_EQ(status, RunStatus::Ok);
  EXPECT_TRUE(found.lateral.converged);
  EXPECT_GT(found.lateral.iterations, 3);
  EXPECT_EQ(g_allocations, 0);
}

}  // namespace
}  // namespace zanto
