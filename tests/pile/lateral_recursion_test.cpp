#include "engine/pile/lateral_recursion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zanto {
namespace {

// A small beam-column with varying rigidity, axial force, modulus and load.
struct SmallBand {
  int t = 7;
  double h = 0.8;
  NodeArray r, q, load;
  Array1<double, limits::kNodes> es;

  SmallBand() {
    for (int i = 1; i <= t + 1; ++i) r[i] = 900.0 + 40.0 * i * i;
    for (int i = 1; i <= t; ++i) {
      q[i] = 150.0 - 10.0 * i;
      es[i] = 5.0 * i;
      load[i] = (i % 3 == 0) ? -2.0 : 1.5;
    }
  }
  BeamColumnBand Band() const { return {t, h, &r, &q, &es, &load}; }
};

// Solves the same system as a dense matrix: unknowns y(0)..y(t+2), rows in
// their physical form (head condition, y(1) = yt, the node equations of
// nodes 2..t, zero moment and zero shear at the tip), by Gaussian
// elimination with partial pivoting.
std::vector<double> DenseSolve(const SmallBand& b, const LateralHead& head) {
  const int t = b.t;
  const int n = t + 3;
  const double h = b.h;
  std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
  auto col = [](int node) { return node; };  // y(k) is unknown k
  // Head.
  if (head.connect == kHeadPinned) {
    a[0][col(0)] = 1.0;
    a[0][col(1)] = -2.0;
    a[0][col(2)] = 1.0;
  } else if (head.connect == kHeadFixed) {
    a[0][col(2)] = 1.0;
    a[0][col(0)] = -1.0;
    a[0][n] = 2.0 * h * head.slope;
  } else {
    // R(1) (y0 - 2 y1 + y2) / h^2 = kr ((y2 - y0) / 2h - St)
    const double c = b.r[1] / (h * h);
    const double s = head.spring / (2.0 * h);
    a[0][col(0)] = c + s;
    a[0][col(1)] = -2.0 * c;
    a[0][col(2)] = c - s;
    a[0][n] = -head.spring * head.slope;
  }
  a[1][col(1)] = 1.0;
  a[1][n] = head.deflection;
  for (int i = 2; i <= t; ++i) {
    auto& row = a[i];
    const double h2 = h * h;
    row[col(i - 2)] = b.r[i - 1];
    row[col(i - 1)] = -2.0 * b.r[i - 1] - 2.0 * b.r[i] + b.q[i] * h2;
    row[col(i)] = b.r[i - 1] + 4.0 * b.r[i] + b.r[i + 1] - 2.0 * b.q[i] * h2 + h2 * h2 * b.es[i];
    row[col(i + 1)] = -2.0 * b.r[i] - 2.0 * b.r[i + 1] + b.q[i] * h2;
    row[col(i + 2)] = b.r[i + 1];
    row[n] = h2 * h2 * b.load[i];
  }
  // Tip: zero moment and zero shear with the axial-force term.
  a[t + 1][col(t - 1)] = 1.0;
  a[t + 1][col(t)] = -2.0;
  a[t + 1][col(t + 1)] = 1.0;
  const double g = (b.q[t] * h * h - 2.0 * b.r[t]) / b.r[t];
  a[t + 2][col(t + 2)] = 1.0;
  a[t + 2][col(t - 2)] = -1.0;
  a[t + 2][col(t + 1)] += g;
  a[t + 2][col(t - 1)] -= g;

  for (int c = 0; c < n; ++c) {
    int p = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    std::swap(a[c], a[p]);
    for (int r = c + 1; r < n; ++r) {
      const double f = a[r][c] / a[c][c];
      for (int k = c; k <= n; ++k) a[r][k] -= f * a[c][k];
    }
  }
  std::vector<double> y(n, 0.0);
  for (int c = n - 1; c >= 0; --c) {
    double s = a[c][n];
    for (int k = c + 1; k < n; ++k) s -= a[c][k] * y[k];
    y[c] = s / a[c][c];
  }
  return y;
}

TEST(SolveBeamColumn, MatchesDenseSolveForEveryHeadCondition) {
  const std::vector<std::pair<std::string, LateralHead>> heads = {
      {"pinned", {kHeadPinned, 0.03, 0.0, 0.0}},
      {"fixed", {kHeadFixed, 0.03, -0.004, 0.0}},
      {"elastic", {kHeadElastic, 0.03, -0.004, 2500.0}},
      {"elastic without spring", {kHeadElastic, -0.01, 0.002, 0.0}},
  };
  for (const auto& [name, head] : heads) {
    SCOPED_TRACE(name);
    const SmallBand b;
    NodeArray alpha, beta, gamma, y;
    SolveBeamColumn(b.Band(), head, alpha, beta, gamma, y);
    const std::vector<double> want = DenseSolve(b, head);
    double scale = 0.0;
    for (double v : want) scale = std::max(scale, std::fabs(v));
    for (int k = 0; k <= b.t + 2; ++k) {
      SCOPED_TRACE("y(" + std::to_string(k) + ")");
      EXPECT_NEAR(y[k], want[static_cast<std::size_t>(k)], 1e-10 * scale);
    }
    EXPECT_EQ(y[-1], 0.0);
  }
}

TEST(SolveBeamColumn, ElasticHeadTendsToPinnedAndFixed) {
  // kr = 0 gives the pinned pair, a very large kr the fixed one.
  const SmallBand b;
  NodeArray alpha, beta, gamma, y_ref, y;
  SolveBeamColumn(b.Band(), {kHeadPinned, 0.03, 0.0, 0.0}, alpha, beta, gamma, y_ref);
  SolveBeamColumn(b.Band(), {kHeadElastic, 0.03, 0.0, 0.0}, alpha, beta, gamma, y);
  for (int k = 0; k <= b.t + 2; ++k) EXPECT_NEAR(y[k], y_ref[k], 1e-12);
  SolveBeamColumn(b.Band(), {kHeadFixed, 0.03, 0.002, 0.0}, alpha, beta, gamma, y_ref);
  SolveBeamColumn(b.Band(), {kHeadElastic, 0.03, 0.002, 1.0e15}, alpha, beta, gamma, y);
  for (int k = 0; k <= b.t + 2; ++k) EXPECT_NEAR(y[k], y_ref[k], 1e-9);
}

}  // namespace
}  // namespace zanto
