#include "engine/pile/lateral_condensation.h"

#include <cmath>
#include <utility>

#include "engine/pile/lateral_recursion.h"
#include "engine/pile/lateral_results.h"

namespace zanto {

namespace {

using M22 = std::array<std::array<double, 2>, 2>;
using M24 = std::array<std::array<double, 4>, 2>;

CondensedRow& Row(HeadCondensationWork& w, int k) {
  return w.rows[static_cast<std::size_t>(k + 1)];
}
const CondensedRow& Row(const HeadCondensationWork& w, int k) {
  return w.rows[static_cast<std::size_t>(k + 1)];
}

// The reaction magnitude es y the source gives at deflections `y` (the
// resultant of every node), into `out`.
RunStatus ReactionsAt(SoilModuliSource& soil, PileNodes& n, const Array1<double, limits::kNodes>& y,
                      Array1<double, limits::kNodes>& out) {
  for (int k = 1; k <= n.nnodes; ++k) n.y[k] = y[k];
  if (RunStatus s = soil.Update(n); s != RunStatus::Ok) return s;
  for (int k = 1; k <= n.nnodes; ++k) out[k] = n.es[k] * y[k];
  return RunStatus::Ok;
}

// The tangent soil stiffness of every node, split into the two directions:
// es I + (dP/dr - es) n n^T for the reaction P(r) = es(r) r of the
// resultant deflection r along the unit vector n. Across n the soil acts
// with its secant, along it with its tangent.
RunStatus SoilTangents(SoilModuliSource& soil, LateralState& s) {
  PileNodes& n = s.nodes;
  HeadCondensationWork& w = s.condensation;
  const int t = n.nnodes;
  for (int k = 1; k <= t; ++k) {
    w.y[k] = n.y[k];
    w.es[k] = n.es[k];
    w.p[k] = n.p[k];
    w.move_load[k] = n.move_load[k];
    w.r[k] = std::hypot(s.dir[1].y[k], s.dir[2].y[k]);
  }
  RunStatus st = ReactionsAt(soil, n, w.r, w.secant);
  for (int k = 1; k <= t; ++k) w.es_at[k] = n.es[k];
  for (int sign : {1, -1}) {
    if (st != RunStatus::Ok) break;
    Array1<double, limits::kNodes>& out = sign > 0 ? w.plus : w.minus;
    for (int k = 1; k <= t; ++k) out[k] = w.r[k] * (1.0 + sign * kSoilTangentStep);
    st = ReactionsAt(soil, n, out, out);
  }
  for (int k = 1; st == RunStatus::Ok && k <= t; ++k) {
    const double r = w.r[k];
    const bool deflected = r > kZeroDeflection;
    const double es = w.es_at[k];
    const double tangent =
        deflected ? (w.plus[k] - w.minus[k]) / (2.0 * kSoilTangentStep * r) : es;
    const double c1 = deflected ? s.dir[1].y[k] / r : 0.0;
    const double c2 = deflected ? s.dir[2].y[k] / r : 0.0;
    const double extra = tangent - es;
    w.k11[k] = es + extra * c1 * c1;
    w.k12[k] = extra * c1 * c2;
    w.k22[k] = es + extra * c2 * c2;
  }
  for (int k = 1; k <= t; ++k) {
    n.y[k] = w.y[k];
    n.es[k] = w.es[k];
    n.p[k] = w.p[k];
    n.move_load[k] = w.move_load[k];
  }
  return st;
}

M22 Inverse(const M22& m, bool& singular) {
  const double det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  singular = det == 0.0;
  if (singular) return {};
  return {{{m[1][1] / det, -m[0][1] / det}, {-m[1][0] / det, m[0][0] / det}}};
}

// The head rows of one direction: y(0) = b0 y(2) + gy yt + gs st, the
// connection of SolveBeamColumn's head.
struct HeadRow {
  double b0 = -1.0, gy = 2.0, gs = 0.0;
};

HeadRow HeadRowOf(const LateralHead& head, double h, double rh) {
  HeadRow row;
  if (head.connect == kHeadFixed) {
    row = {1.0, 0.0, -2.0 * h};
  } else if (head.connect != kHeadPinned) {
    const double kr = head.spring;
    const double den = h * kr + 2.0 * rh;
    if (den != 0.0) row = {(h * kr - 2.0 * rh) / den, 4.0 * rh / den, -2.0 * kr * h * h / den};
  }
  return row;
}

// Forward elimination of rows 2..t, the scalar recursion of SolveBeamColumn
// with two-by-two blocks: the soil couples the directions at each node.
void Eliminate(const LateralOptions& o, LateralState& s) {
  HeadCondensationWork& w = s.condensation;
  const int t = s.nodes.nnodes;
  const double h = s.nodes.h;
  const double h2 = h * h;
  const double h4 = h2 * h2;
  for (int k = 0; k <= 1; ++k) Row(w, k) = CondensedRow{};
  for (int d = 0; d < 2; ++d) {
    const HeadRow head = HeadRowOf(o.head[d + 1], h, s.dir[d + 1].r[1]);
    Row(w, 1).g[d][2 * d] = 1.0;
    Row(w, 0).b[d][d] = head.b0;
    Row(w, 0).g[d][2 * d] = head.gy;
    Row(w, 0).g[d][2 * d + 1] = head.gs;
  }
  for (int i = 2; i <= t; ++i) {
    const CondensedRow& r1 = Row(w, i - 1);
    const CondensedRow& r2 = Row(w, i - 2);
    double a[2], b[2], c[2], dd[2], e[2];
    for (int d = 0; d < 2; ++d) {
      const NodeArray& r = s.dir[d + 1].r;
      const double qh = s.q[i] * h2;
      a[d] = r[i - 1];
      b[d] = -2.0 * r[i - 1] - 2.0 * r[i] + qh;
      c[d] = r[i - 1] + 4.0 * r[i] + r[i + 1] - 2.0 * qh;
      dd[d] = -2.0 * r[i] - 2.0 * r[i + 1] + qh;
      e[d] = r[i + 1];
    }
    M22 bp{};
    M22 pivot{};
    for (int d = 0; d < 2; ++d) {
      for (int f = 0; f < 2; ++f) bp[d][f] = (d == f ? b[d] : 0.0) + a[d] * r2.a[d][f];
    }
    const double soil[2][2] = {{w.k11[i], w.k12[i]}, {w.k12[i], w.k22[i]}};
    for (int d = 0; d < 2; ++d) {
      for (int f = 0; f < 2; ++f) {
        double v = (d == f ? c[d] : 0.0) + h4 * soil[d][f] + a[d] * r2.b[d][f];
        for (int m = 0; m < 2; ++m) v += bp[d][m] * r1.a[m][f];
        pivot[d][f] = v;
      }
    }
    bool singular = false;
    const M22 inv = Inverse(pivot, singular);
    CondensedRow& row = Row(w, i);
    row = CondensedRow{};
    if (singular) continue;  // a zero row, as the solution's own
    M22 right{};  // d + bp B(i-1)
    M24 rhs{};    // -bp G(i-1) - a G(i-2)
    for (int d = 0; d < 2; ++d) {
      for (int f = 0; f < 2; ++f) {
        double v = d == f ? dd[d] : 0.0;
        for (int m = 0; m < 2; ++m) v += bp[d][m] * r1.b[m][f];
        right[d][f] = v;
      }
      for (int col = 0; col < 4; ++col) {
        double v = -a[d] * r2.g[d][col];
        for (int m = 0; m < 2; ++m) v -= bp[d][m] * r1.g[m][col];
        rhs[d][col] = v;
      }
    }
    for (int d = 0; d < 2; ++d) {
      for (int f = 0; f < 2; ++f) {
        row.a[d][f] = -(inv[d][0] * right[0][f] + inv[d][1] * right[1][f]);
        row.b[d][f] = -inv[d][f] * e[f];
      }
      for (int col = 0; col < 4; ++col) row.g[d][col] = inv[d][0] * rhs[0][col] + inv[d][1] * rhs[1][col];
    }
  }
}

// A deflection pair through the tip unknowns z = (u1, u2, v1, v2), u =
// y(t+1), v = y(t+2): z-part x[d][0..3] and the four right-hand sides.
struct TipForm {
  double x[2][4] = {};
  double c[2][4] = {};
};

// y = A y1 + B y2 + G as a form, y1 and y2 forms.
TipForm Recur(const CondensedRow& row, const TipForm& y1, const TipForm& y2) {
  TipForm out;
  for (int d = 0; d < 2; ++d) {
    for (int j = 0; j < 4; ++j) {
      double x = 0.0;
      double c = row.g[d][j];
      for (int m = 0; m < 2; ++m) {
        x += row.a[d][m] * y1.x[m][j] + row.b[d][m] * y2.x[m][j];
        c += row.a[d][m] * y1.c[m][j] + row.b[d][m] * y2.c[m][j];
      }
      out.x[d][j] = x;
      out.c[d][j] = c;
    }
  }
  return out;
}

// Solves m z = rhs in place (4 by 4, partial pivoting, four right-hand
// sides); a singular system leaves z = 0, as the solution's own tip.
void Solve4(double m[4][4], double rhs[4][4]) {
  for (int col = 0; col < 4; ++col) {
    int best = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(m[r][col]) > std::fabs(m[best][col])) best = r;
    if (m[best][col] == 0.0) {
      for (int r = 0; r < 4; ++r)
        for (int j = 0; j < 4; ++j) rhs[r][j] = 0.0;
      return;
    }
    for (int j = 0; j < 4; ++j) {
      std::swap(m[col][j], m[best][j]);
      std::swap(rhs[col][j], rhs[best][j]);
    }
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      const double f = m[r][col] / m[col][col];
      for (int j = 0; j < 4; ++j) {
        m[r][j] -= f * m[col][j];
        rhs[r][j] -= f * rhs[col][j];
      }
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int j = 0; j < 4; ++j) rhs[r][j] /= m[r][r];
}

// The fictitious tip deflections from zero moment and zero shear at the
// tip in each direction, for every right-hand side: tip[row][column],
// rows u1, u2, v1, v2.
void TipDeflections(const LateralState& s, const HeadCondensationWork& w, double tip[4][4]) {
  const int t = s.nodes.nnodes;
  const double h = s.nodes.h;
  TipForm u, v;
  for (int d = 0; d < 2; ++d) {
    u.x[d][d] = 1.0;
    v.x[d][2 + d] = 1.0;
  }
  const TipForm yt = Recur(Row(w, t), u, v);
  const TipForm yt1 = Recur(Row(w, t - 1), yt, u);
  const TipForm yt2 = Recur(Row(w, t - 2), yt1, yt);
  double m[4][4] = {};
  for (int d = 0; d < 2; ++d) {
    const double rt = s.dir[d + 1].r[t];
    double* moment = m[d];
    double* shear = m[2 + d];
    double* moment_rhs = tip[d];
    double* shear_rhs = tip[2 + d];
    if (rt == 0.0) {
      // No rigidity at the tip: the solution keeps its tip at rest.
      moment[d] = 1.0;
      shear[2 + d] = 1.0;
      for (int j = 0; j < 4; ++j) moment_rhs[j] = shear_rhs[j] = 0.0;
      continue;
    }
    const double g = (s.q[t] * h * h - 2.0 * rt) / rt;
    for (int j = 0; j < 4; ++j) {
      // y(t-1) - 2 y(t) + u = 0
      moment[j] = yt1.x[d][j] - 2.0 * yt.x[d][j] + u.x[d][j];
      moment_rhs[j] = -(yt1.c[d][j] - 2.0 * yt.c[d][j]);
      // v - y(t-2) + g (u - y(t-1)) = 0
      shear[j] = v.x[d][j] - yt2.x[d][j] + g * (u.x[d][j] - yt1.x[d][j]);
      shear_rhs[j] = -(-yt2.c[d][j] - g * yt1.c[d][j]);
    }
  }
  Solve4(m, tip);
}

}  // namespace

RunStatus CondenseLateralHead(const LateralOptions& options, SoilModuliSource& soil,
                              LateralState& s, LateralHeadTangent& tangent) {
  tangent = LateralHeadTangent{};
  if (RunStatus st = SoilTangents(soil, s); st != RunStatus::Ok) return st;
  HeadCondensationWork& w = s.condensation;
  const int t = s.nodes.nnodes;
  const double h = s.nodes.h;
  Eliminate(options, s);
  double tip[4][4] = {};
  TipDeflections(s, w, tip);

  // Back substitution, the net force summed on the way and the deflections
  // of nodes 0 to 2 kept for the head moment.
  double y1[2][4], y2[2][4], y[2][4];
  double head[3][2][4] = {};
  for (int d = 0; d < 2; ++d) {
    for (int j = 0; j < 4; ++j) {
      y1[d][j] = tip[d][j];
      y2[d][j] = tip[2 + d][j];
    }
  }
  double net[2][4] = {};
  for (int k = t; k >= 0; --k) {
    const CondensedRow& row = Row(w, k);
    for (int d = 0; d < 2; ++d) {
      for (int j = 0; j < 4; ++j) {
        y[d][j] = row.a[d][0] * y1[0][j] + row.a[d][1] * y1[1][j] + row.b[d][0] * y2[0][j] +
                  row.b[d][1] * y2[1][j] + row.g[d][j];
      }
    }
    if (k >= 1) {
      const double weight = (k == 1 || k == t) ? 0.5 : 1.0;
      const double soil_k[2][2] = {{w.k11[k], w.k12[k]}, {w.k12[k], w.k22[k]}};
      for (int d = 0; d < 2; ++d)
        for (int j = 0; j < 4; ++j)
          net[d][j] += weight * h * (soil_k[d][0] * y[0][j] + soil_k[d][1] * y[1][j]);
    }
    if (k <= 2) {
      for (int d = 0; d < 2; ++d)
        for (int j = 0; j < 4; ++j) head[k][d][j] = y[d][j];
    }
    for (int d = 0; d < 2; ++d) {
      for (int j = 0; j < 4; ++j) {
        y2[d][j] = y1[d][j];
        y1[d][j] = y[d][j];
      }
    }
  }
  for (int d = 0; d < 2; ++d) {
    const double r1 = s.dir[d + 1].r[1];
    for (int j = 0; j < 4; ++j) {
      tangent.k[2 * d][j] = net[d][j];
      tangent.k[2 * d + 1][j] =
          -(head[2][d][j] - 2.0 * head[1][d][j] + head[0][d][j]) * r1 / (h * h);
    }
  }
  return RunStatus::Ok;
}

}  // namespace zanto
