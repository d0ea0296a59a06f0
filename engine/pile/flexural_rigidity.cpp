#include "engine/pile/flexural_rigidity.h"

#include <cmath>

namespace zanto {

namespace {

struct CurveSecant {
  bool valid = false;
  double ei = 0.0;
  double last_phi = 0.0;  // the curve's last curvature
};

// Secant rigidity on one curve (points: a = moment, b = curvature ascending).
CurveSecant SecantOnCurve(const MomentCurvatureCurve& curve, double phi) {
  CurveSecant out;
  const auto& pt = curve.points;
  const int n = pt.count;
  // The first point with a positive curvature carries the initial secant; a
  // curve that starts at the origin would otherwise give 0 / 0.
  int j0 = 1;
  while (j0 <= n && !(pt[j0].b > 0.0)) ++j0;
  if (j0 > n) return out;
  out.valid = true;
  out.last_phi = pt[n].b;
  if (phi <= pt[j0].b) {
    out.ei = pt[j0].a / pt[j0].b;
    return out;
  }
  for (int j = j0 + 1; j <= n; ++j) {
    if (phi <= pt[j].b) {
      // phi(j-1) < phi <= phi(j), so the span is positive.
      const double m =
          pt[j - 1].a + (phi - pt[j - 1].b) * (pt[j].a - pt[j - 1].a) / (pt[j].b - pt[j - 1].b);
      out.ei = m / phi;
      return out;
    }
  }
  out.ei = pt[n].a / phi;
  return out;
}

}  // namespace

SecantRigidity MomentCurvatureRigidity(const MomentCurvatureSet& set, double p, double phi) {
  SecantRigidity out;
  const auto& lv = set.curves;
  const int nl = lv.count;
  if (nl < 1) return out;
  // Level t: 1 at or below the first axial force, NL at or above the last,
  // otherwise P(t) <= p < P(t+1).
  int t = nl;
  if (p <= lv[1].axial_load) {
    t = 1;
  } else if (p < lv[nl].axial_load) {
    for (int i = 1; i < nl; ++i) {
      if (lv[i].axial_load <= p && p < lv[i + 1].axial_load) {
        t = i;
        break;
      }
    }
  }
  const CurveSecant lo = SecantOnCurve(lv[t], phi);
  if (!lo.valid) return out;
  out.valid = true;
  out.ei = lo.ei;
  double last_phi = lo.last_phi;
  if (t < nl && p > lv[1].axial_load) {
    const CurveSecant hi = SecantOnCurve(lv[t + 1], phi);
    const double span = lv[t + 1].axial_load - lv[t].axial_load;
    if (hi.valid && span > 0.0) {
      const double f = (lv[t + 1].axial_load - p) / span;
      out.ei = hi.ei - (hi.ei - lo.ei) * f;
      last_phi = hi.last_phi - (hi.last_phi - lo.last_phi) * f;
    }
  }
  out.beyond_last = phi > last_phi;
  return out;
}

bool UpdateFlexuralRigidity(const FixedTable<MomentCurvatureSet, limits::kMcSets>& sets,
                            bool planar, LateralState& state) {
  const int t = state.nodes.nnodes;
  const double h2 = state.nodes.h * state.nodes.h;
  const int directions = planar ? 1 : 2;
  bool hinge = false;
  for (int d = 1; d <= directions; ++d) {
    LateralDirection& dir = state.dir[d];
    for (int i = 1; i <= t; ++i) {
      const NodeSection& sec = state.section[i];
      const int set = (planar || d == 2) ? sec.mc_set_y : sec.mc_set_z;
      if (set < 1 || set > sets.count) continue;
      double phi = std::fabs((dir.y[i + 1] - 2.0 * dir.y[i] + dir.y[i - 1]) / h2);
      if (phi < kZeroCurvature) phi = 0.0;
      const SecantRigidity s = MomentCurvatureRigidity(sets[set], state.q[i], phi);
      if (!s.valid) continue;
      dir.r[i] = s.ei;
      if (s.beyond_last) hinge = true;
    }
    dir.r[t + 1] = dir.r[t];
    dir.r[t + 2] = dir.r[t];
  }
  return hinge;
}

}  // namespace zanto
