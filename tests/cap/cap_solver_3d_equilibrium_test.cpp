// At convergence the forces of the nonlinear piles of the bundled
// three-dimensional example balance the applied load at the cap origin.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/cap/cap_model_run.h"
#include "tests/model/read_model.h"

namespace zanto {
namespace {

// The bundled example with its piles in 24 increments instead of 72, so
// that it runs in reasonable time under the sanitizers; the soils, piles,
// batters and loads are those of the example.
std::string ReducedExample() {
  std::string text = test::SourceFile("examples/pile_group_3d.dat");
  const std::string from = "72 18.0 1 ";
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) text.replace(at, from.size(), "24 18.0 1 ");
  return text;
}

double Norm(const Vec6& v, std::size_t first, std::size_t last) {
  double s = 0.0;
  for (std::size_t i = first; i < last; ++i) s += v[i] * v[i];
  return std::sqrt(s);
}

TEST(CapSolver3DEquilibrium, PileForcesBalanceTheLoadOfEveryCaseOfTheBundledExample) {
  test::CapModelRun run("cap3d_equilibrium", ReducedExample());
  ASSERT_EQ(run.status, RunStatus::Ok) << run.Report();
  // Two load cases and the combination.
  ASSERT_EQ(run.outcomes.size(), 3u);
  const char* names[] = {"vertical dead load", "lateral load with overturning moment",
                         "1.2 dead + 1.0 lateral"};
  for (std::size_t c = 0; c < run.outcomes.size(); ++c) {
    SCOPED_TRACE(names[c]);
    const test::CapOutcome& o = run.outcomes[c];
    EXPECT_EQ(o.status, RunStatus::Ok);
    EXPECT_GE(o.last_converged, 1.0);
    Vec6 residual{};
    for (std::size_t i = 0; i < 6; ++i) residual[i] = o.fv[i] + o.rv[i];
    // The case's cap tolerance (1.0E-04), relative to the applied load.
    EXPECT_LT(Norm(residual, 0, 6), 1.0e-4 * Norm(o.fv, 0, 6));
  }
  EXPECT_EQ(run.CaseStatus().find("NO CONVERGENCE"), std::string::npos) << run.CaseStatus();
}

}  // namespace
}  // namespace zanto
