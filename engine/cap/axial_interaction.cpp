#include "engine/cap/axial_interaction.h"

#include <algorithm>
#include <cmath>

#include "engine/pile/axial_curve_ref.h"
#include "engine/pile/planar_pile.h"

namespace zanto {

namespace {

constexpr double kInfluenceScale = 2.5;  // r_m = 2.5 rho L (1 - nu)
// The coupled forces are as exact as the reals allow: the cap's own
// iteration tests displacements, and a looser force here would show as a
// floor under its corrections.
constexpr double kForceTolerance = 1.0e-12;
// Where the steps stall (rounding at a kink of a curve), forces this close
// still stand; anything looser is no solution.
constexpr double kStalledTolerance = 1.0e-9;
constexpr int kMaxIterations = 60;
constexpr int kMaxHalvings = 30;

std::size_t Index(int i, int j, int n) {
  return static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j);
}

// Force and slope of a curve at settlement v. Outside the curve the force
// stays at the end point's and the slope is 0: a pile beyond its curve is
// reported failed by its own analysis, and here it goes on acting on its
// neighbours with the last load it could carry.
void OnCurve(const CurveRef& c, double v, double& force, double& slope) {
  force = 0.0;
  slope = 0.0;
  const int n = c.count;
  if (n < 1) return;
  if (v <= c[1].a) {
    force = c[1].b;
    return;
  }
  for (int k = 2; k <= n; ++k) {
    if (v <= c[k].a) {
      const double span = c[k].a - c[k - 1].a;
      if (span > 0.0) {
        slope = (c[k].b - c[k - 1].b) / span;
        force = c[k - 1].b + (v - c[k - 1].a) * slope;
      } else {
        force = c[k].b;
      }
      return;
    }
  }
  force = c[n].b;
}

// Solves A X = B in place (A n by n, B n by m, both row-major) by Gaussian
// elimination with partial pivoting; false when A is singular.
bool SolveDense(std::vector<double>& a, int n, std::vector<double>& b, int m) {
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r)
      if (std::fabs(a[Index(r, col, n)]) > std::fabs(a[Index(pivot, col, n)])) pivot = r;
    const double p = a[Index(pivot, col, n)];
    if (p == 0.0 || !std::isfinite(p)) return false;
    if (pivot != col) {
      for (int j = 0; j < n; ++j) std::swap(a[Index(col, j, n)], a[Index(pivot, j, n)]);
      for (int j = 0; j < m; ++j) std::swap(b[Index(col, j, m)], b[Index(pivot, j, m)]);
    }
    for (int r = col + 1; r < n; ++r) {
      const double f = a[Index(r, col, n)] / p;
      if (f == 0.0) continue;
      for (int j = col; j < n; ++j) a[Index(r, j, n)] -= f * a[Index(col, j, n)];
      for (int j = 0; j < m; ++j) b[Index(r, j, m)] -= f * b[Index(col, j, m)];
    }
  }
  for (int col = n - 1; col >= 0; --col) {
    const double p = a[Index(col, col, n)];
    for (int j = 0; j < m; ++j) {
      double v = b[Index(col, j, m)];
      for (int k = col + 1; k < n; ++k) v -= a[Index(col, k, n)] * b[Index(k, j, m)];
      b[Index(col, j, m)] = v / p;
    }
  }
  return true;
}

// The settlements, curve forces and slopes at the forces `p`, and the
// largest residual |p_i - F_i|.
double Residual(const ModelStore& store, AxialCoupling& c, const std::vector<double>& p) {
  const int n = c.n;
  double worst = 0.0;
  for (int i = 0; i < n; ++i) {
    double w = 0.0;
    for (int j = 0; j < n; ++j) {
      const double k = c.k0[static_cast<std::size_t>(j)];
      if (k > 0.0) w += c.factor[Index(i, j, n)] * p[static_cast<std::size_t>(j)] / k;
    }
    const auto ii = static_cast<std::size_t>(i);
    c.interaction[ii] = w;
    c.own[ii] = c.head[ii] - w;
    OnCurve(LoadSettlementCurveOf(store, i + 1), c.own[ii], c.force[ii], c.slope[ii]);
    c.residual[ii] = p[ii] - c.force[ii];
    worst = std::max(worst, std::fabs(c.residual[ii]));
  }
  return worst;
}

// The initial stiffness of a curve in compression: the slope of its first
// segment that reaches above zero settlement (the pull-out branch of a
// curve is often far softer, and the elastic settlement that a load causes
// is that of the loaded pile settling).
double InitialStiffness(const CurveRef& c) {
  const int n = c.count;
  for (int k = 2; k <= n; ++k) {
    if (c[k].a > 0.0) {
      const double span = c[k].a - c[k - 1].a;
      return span > 0.0 ? (c[k].b - c[k - 1].b) / span : 0.0;
    }
  }
  return 0.0;
}

double LargestForce(const AxialCoupling& c) {
  double f = 0.0;
  for (double v : c.force) f = std::max(f, std::fabs(v));
  return f;
}

}  // namespace

double InteractionFactor(double s, double r0, double rm) {
  if (!(rm > r0) || !(r0 > 0.0) || s >= rm) return 0.0;
  if (s <= r0) return 1.0;
  return std::log(rm / s) / std::log(rm / r0);
}

double InfluenceRadius(const AxialInteractionInput& input, double length) {
  return kInfluenceScale * input.rho * length * (1.0 - input.nu);
}

double GroupPileLength(const ModelStore& store, int group) {
  const int p = store.work.groups[group].property;
  if (p < 1 || p > store.properties.count) return 0.0;
  return store.properties[p].length;
}

double GroupPileRadius(const ModelStore& store, int group) {
  const int p = store.work.groups[group].property;
  if (p < 1 || p > limits::kPileProperties) return 0.0;
  return 0.5 * store.work.sections[p][1].top.diameter;
}

void InteractionFactors(const ModelStore& store, bool two_dimensional, std::vector<double>& f) {
  const int n = std::max(store.work.groups.count, 0);
  f.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
  const AxialInteractionInput& in = store.axial_interaction;
  for (int i = 1; i <= n; ++i) {
    const GroupRow& a = store.work.groups[i];
    for (int j = 1; j <= n; ++j) {
      const GroupRow& b = store.work.groups[j];
      const double r0 = GroupPileRadius(store, j);
      const double rm = InfluenceRadius(in, GroupPileLength(store, j));
      double value = 0.0;
      if (!two_dimensional) {
        if (i != j) value = InteractionFactor(std::hypot(a.y - b.y, a.z - b.z), r0, rm);
      } else {
        // Rows: the piles of each centred on the plane along the row.
        const int na = std::max(1, static_cast<int>(std::lround(a.piles)));
        const int nb = std::max(1, static_cast<int>(std::lround(b.piles)));
        const double dy = a.y - b.y;
        const double sa = in.row_spacing > 0.0 ? in.row_spacing : a.spacing;
        const double sb = in.row_spacing > 0.0 ? in.row_spacing : b.spacing;
        double sum = 0.0;
        for (int k = 0; k < na; ++k) {
          const double zk = (k - 0.5 * (na - 1)) * sa;
          for (int l = 0; l < nb; ++l) {
            if (i == j && k == l) continue;
            const double zl = (l - 0.5 * (nb - 1)) * sb;
            sum += InteractionFactor(std::hypot(dy, zk - zl), r0, rm);
          }
        }
        value = sum / na;
      }
      f[Index(i - 1, j - 1, n)] = value;
    }
  }
}

void StartAxialCoupling(ModelStore& store, bool two_dimensional) {
  AxialCoupling& c = store.cap_state.coupling;
  const int n = store.axial_interaction.method == 0 ? 0 : std::max(store.work.groups.count, 0);
  c.n = n;
  c.iterations = 0;
  c.converged = true;
  const auto nn = static_cast<std::size_t>(n);
  InteractionFactors(store, two_dimensional, c.factor);
  if (n == 0) c.factor.clear();
  c.k0.assign(nn, 0.0);
  c.axis.assign(6 * nn, 0.0);
  for (auto* v : {&c.head, &c.force, &c.slope, &c.own, &c.interaction, &c.solving, &c.trial, &c.residual})
    v->assign(nn, 0.0);
  c.jacobian.assign(nn * nn, 0.0);
  c.coupled.assign(nn * nn, 0.0);
  for (int g = 1; g <= n; ++g) {
    const auto i = static_cast<std::size_t>(g - 1);
    c.k0[i] = InitialStiffness(LoadSettlementCurveOf(store, g));
    const GroupRow& row = store.work.groups[g];
    Vec6 axis{};
    if (two_dimensional) {
      // The pile's axial settlement is the first row of M^T.
      const Mat6 m = PlanarTransform(row.alpha, row.x, row.y);
      for (int k = 1; k <= 3; ++k) axis[static_cast<std::size_t>(k - 1)] = At(m, k, 1);
    } else {
      Vec6 e{};
      e[0] = 1.0;
      axis = MultiplyTransposed(BuildTOFF(row.x, row.y, row.z),
                                MultiplyTransposed(BuildTROT(row.alpha, row.beta), e));
    }
    for (std::size_t k = 0; k < 6; ++k) c.axis[6 * i + k] = axis[k];
  }
}

bool CoupleAxialForces(ModelStore& store, const Vec6& dv) {
  AxialCoupling& c = store.cap_state.coupling;
  const int n = c.n;
  if (n == 0) return true;
  for (int i = 0; i < n; ++i) {
    double u = 0.0;
    for (std::size_t k = 0; k < 6; ++k) u += c.axis[6 * static_cast<std::size_t>(i) + k] * dv[k];
    const auto ii = static_cast<std::size_t>(i);
    c.head[ii] = u;
    c.interaction[ii] = 0.0;
  }
  // From the forces each pile would carry alone, Newton steps on
  // P - F(u - f K^-1 P), each halved until the residual falls: a curve is
  // piecewise linear, and a full step can jump over a kink and back.
  std::vector<double>& p = c.solving;
  for (int i = 0; i < n; ++i) {
    double slope = 0.0;
    OnCurve(LoadSettlementCurveOf(store, i + 1), c.head[static_cast<std::size_t>(i)],
            p[static_cast<std::size_t>(i)], slope);
  }
  double r = Residual(store, c, p);
  c.converged = false;
  int it = 0;
  for (; it < kMaxIterations; ++it) {
    if (r <= kForceTolerance * LargestForce(c)) {
      c.converged = true;
      break;
    }
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        const double k = c.k0[static_cast<std::size_t>(j)];
        const double cross = k > 0.0 ? c.slope[static_cast<std::size_t>(i)] *
                                           c.factor[Index(i, j, n)] / k
                                     : 0.0;
        c.jacobian[Index(i, j, n)] = (i == j ? 1.0 : 0.0) + cross;
      }
    }
    std::vector<double>& dx = c.coupled;  // the first column holds the step
    for (int i = 0; i < n; ++i)
      dx[static_cast<std::size_t>(i)] = c.residual[static_cast<std::size_t>(i)];
    if (!SolveDense(c.jacobian, n, dx, 1)) break;
    double scale = 1.0;
    bool better = false;
    for (int h = 0; h <= kMaxHalvings && !better; ++h, scale *= 0.5) {
      for (int i = 0; i < n; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        c.trial[ii] = p[ii] - scale * dx[ii];
      }
      const double rt = Residual(store, c, c.trial);
      if (rt < r) {
        p = c.trial;
        r = rt;
        better = true;
      }
    }
    if (!better) {
      r = Residual(store, c, p);
      break;
    }
  }
  c.iterations = it;
  // The state the pile analyses and the tangent read: at the forces found.
  r = Residual(store, c, p);
  if (!c.converged) c.converged = r <= kStalledTolerance * LargestForce(c);
  return c.converged;
}

void AddAxialCoupling(ModelStore& store, Mat6& ss) {
  AxialCoupling& c = store.cap_state.coupling;
  const int n = c.n;
  if (n == 0) return;
  // d(force) = (I + S f K^-1)^-1 S d(head), S the slopes on the own curves;
  // the groups' own tangent already holds S.
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const double k = c.k0[static_cast<std::size_t>(j)];
      const double s = c.slope[static_cast<std::size_t>(i)];
      c.jacobian[Index(i, j, n)] =
          (i == j ? 1.0 : 0.0) + (k > 0.0 ? s * c.factor[Index(i, j, n)] / k : 0.0);
      c.coupled[Index(i, j, n)] = i == j ? s : 0.0;
    }
  }
  if (!SolveDense(c.jacobian, n, c.coupled, n)) return;
  for (int i = 0; i < n; ++i) {
    const double piles = store.work.groups[i + 1].piles;
    for (int j = 0; j < n; ++j) {
      double extra = c.coupled[Index(i, j, n)];
      if (i == j) extra -= c.slope[static_cast<std::size_t>(i)];
      if (extra == 0.0) continue;
      for (int r = 1; r <= 6; ++r) {
        const double ar = c.axis[6 * static_cast<std::size_t>(i) + static_cast<std::size_t>(r - 1)];
        if (ar == 0.0) continue;
        for (int s = 1; s <= 6; ++s) {
          const double as = c.axis[6 * static_cast<std::size_t>(j) + static_cast<std::size_t>(s - 1)];
          At(ss, r, s) -= piles * ar * as * extra;
        }
      }
    }
  }
}

double OwnSettlementAt(const ModelStore& store, int group, double load) {
  const CurveRef c = LoadSettlementCurveOf(store, group);
  const int n = c.count;
  if (n < 1) return 0.0;
  if (load <= c[1].b) return c[1].a;
  for (int k = 2; k <= n; ++k) {
    if (load <= c[k].b) {
      const double span = c[k].b - c[k - 1].b;
      return span > 0.0 ? c[k - 1].a + (load - c[k - 1].b) * (c[k].a - c[k - 1].a) / span
                        : c[k].a;
    }
  }
  return c[n].a;
}

}  // namespace zanto
