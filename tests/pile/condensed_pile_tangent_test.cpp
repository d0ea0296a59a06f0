// The condensed head stiffness of a single-pile analysis on the p-y curves
// of the soil models themselves (soft clay, sand, liquefied sand, with the
// group multipliers), the load-settlement and torque-rotation curves and a
// battered pile: the derivative of the analysis's head forces, within 1E-6
// of each row's scale, against central differences of tightly converged
// analyses in the pile's own axes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/model/transforms.h"
#include "engine/pile/single_pile.h"
#include "engine/soil/prepared_py_curves.h"
#include "tests/cap/cap_model_run.h"
#include "tests/support/run_dir.h"
#include "tests/support/temp_dir.h"

namespace zanto {
namespace {

Mat6 Transposed(const Mat6& m) {
  Mat6 t{};
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) At(t, i, j) = At(m, j, i);
  return t;
}

// The head forces in pile axes for the head displacement `local` in pile
// axes.
Vec6 PileForces(ModelStore& s, PileWorkArea& area, int g, const Mat6& trot, const Vec6& local,
                bool condensed, PileFindings& found) {
  PileCall call;
  call.group = g;
  call.head = MultiplyTransposed(trot, local);
  call.condensed = condensed;
  EXPECT_EQ(AnalysePile(s, area.View(), call, found), RunStatus::Ok);
  EXPECT_TRUE(found.lateral.converged);
  return found.pile;
}

TEST(CondensedPileTangent, MatchesCentralDifferencesOnTheSoilModels) {
  test::CapModelRun run(
      "condensed_tangent",
      test::ReadText(test::SourcePath("tests/support/models/threaded_groups_3d.dat")));
  ModelStore& s = *run.store;
  s.analysis.max_pile_iterations = 400;
  s.analysis.pile_tolerance = 1.0e-13;
  ResetPreparedPyCurves(s);
  const auto area = NewPileWorkArea();
  area->pi = s.constants.pi;
  const Vec6 local = {0.004, 0.012, -0.006, 0.0005, 0.0003, 0.001};
  // Pile axes: axial, the two lateral deflections, torsion and the two
  // rotations; the condensation leaves out how the axial force (through
  // P-delta) moves the lateral terms, so the blocks are compared.
  const int blocks[3][4] = {{0, -1, -1, -1}, {3, -1, -1, -1}, {1, 2, 4, 5}};
  for (int g = 1; g <= s.work.groups.count; ++g) {
    SCOPED_TRACE("pile group " + std::to_string(g));
    const GroupRow& row = s.work.groups[g];
    const Mat6 trot = BuildTROT(row.alpha, row.beta);
    PileFindings found;
    (void)PileForces(s, *area, g, trot, local, true, found);
    const Mat6 pile_axes = Congruence(Transposed(trot), found.tangent);
    Mat6 differences{};
    for (int j = 1; j <= 6; ++j) {
      const double step = j <= 3 ? 1.0e-6 : 1.0e-7;
      Vec6 up = local, down = local;
      up[static_cast<std::size_t>(j - 1)] += step;
      down[static_cast<std::size_t>(j - 1)] -= step;
      PileFindings f;
      const Vec6 fu = PileForces(s, *area, g, trot, up, false, f);
      const Vec6 fd = PileForces(s, *area, g, trot, down, false, f);
      for (int i = 1; i <= 6; ++i)
        At(differences, i, j) =
            (fu[static_cast<std::size_t>(i - 1)] - fd[static_cast<std::size_t>(i - 1)]) /
            (2.0 * step);
    }
    for (const auto& block : blocks) {
      for (int a : block) {
        if (a < 0) continue;
        double scale = 0.0;
        for (int b : block)
          if (b >= 0) scale = std::max(scale, std::fabs(At(differences, a + 1, b + 1)));
        for (int b : block) {
          if (b < 0) continue;
          // A curve passed its end gives no stiffness: only rounding of the
          // transforms is left there.
          EXPECT_NEAR(At(pile_axes, a + 1, b + 1), At(differences, a + 1, b + 1),
                      1e-6 * scale + 1e-9)
              << "force " << a << " displacement " << b;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zanto
