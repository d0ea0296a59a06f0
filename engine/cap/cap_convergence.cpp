/*
 * Decides whether the cap iteration has converged, separately for translations and rotations.
 * ComputeCapNorms fills the cap state's increment, total and largest-component norms from ddv and
 * udv, and CapConverged tests those stored values, so the norms of the current iteration must be
 * computed first. Components below `translations` are translations and those from there up to `n`
 * are rotations.
 */
#include "engine/cap/cap_convergence.h"

#include <cmath>

namespace zanto {

namespace {
double MaxAbs(const Vec6& v, int first, int last) {
  double m = 0.0;
  for (int i = first; i < last; ++i) m = std::fmax(m, std::fabs(v[static_cast<std::size_t>(i)]));
  return m;
}

double Norm(const Vec6& v, int first, int last) {
  double s = 0.0;
  for (int i = first; i < last; ++i)
    s += v[static_cast<std::size_t>(i)] * v[static_cast<std::size_t>(i)];
  // A finite sum is used as it is; otherwise each component is divided by the largest magnitude
  // first, e.g. (1e200, 1e200) gives m = 1e200 and a norm of m times sqrt(2).
  if (std::isfinite(s)) return std::sqrt(s);
  // Squares beyond the range of the reals: the same norm, scaled.
  const double m = MaxAbs(v, first, last);
  s = 0.0;
  for (int i = first; i < last; ++i) {
    const double x = v[static_cast<std::size_t>(i)] / m;
    s += x * x;
  }
  return m * std::sqrt(s);
}

bool Part(double err, double inc, double tot, double max, double max_tol, int iteration,
          const CapConvergenceRule& r) {
  // A part passes on a small relative increment or on either norm under the floor; past iteration
  // late_iteration the looser late floor also counts, and with the alternate rule a small largest
  // component is enough.
  bool ok = err <= r.relative || inc <= r.floor || tot <= r.floor;
  if (!ok && r.late_iteration > 0 && iteration > r.late_iteration) {
    ok = inc <= r.late_floor || tot <= r.late_floor;
  }
  if (r.alternate && max <= max_tol) ok = true;
  return ok;
}
}  // namespace

void ComputeCapNorms(CapState& cap, int translations, int n) {
  cap.inc_dsp = Norm(cap.ddv, 0, translations);
  cap.inc_rot = Norm(cap.ddv, translations, n);
  cap.tot_dsp = Norm(cap.udv, 0, translations);
  cap.tot_rot = Norm(cap.udv, translations, n);
  cap.max_dsp = MaxAbs(cap.ddv, 0, translations);
  cap.max_rot = MaxAbs(cap.ddv, translations, n);
  // With no total yet, the increment itself stands in for the relative error.
  cap.err_dsp = cap.tot_dsp == 0.0 ? cap.inc_dsp : cap.inc_dsp / cap.tot_dsp;
  cap.err_rot = cap.tot_rot == 0.0 ? cap.inc_rot : cap.inc_rot / cap.tot_rot;
}

CapConvergence CapConverged(const CapState& cap, const CapConvergenceRule& rule, int translations,
                            int n) {
  CapConvergence c;
  c.translations =
      Part(cap.err_dsp, cap.inc_dsp, cap.tot_dsp, cap.max_dsp, rule.max_dsp, cap.iteration, rule);
  c.rotations =
      Part(cap.err_rot, cap.inc_rot, cap.tot_rot, cap.max_rot, rule.max_rot, cap.iteration, rule);
  // With a balance rule, each part also needs its imbalance dfv within that fraction of the
  // applied forces; moments are measured against their own norm plus arm times the force norm.
  if (rule.balance > 0.0) {
    const double forces = Norm(cap.fv, 0, translations);
    const double moments = Norm(cap.fv, translations, n) + rule.arm * forces;
    c.translations = c.translations && Norm(cap.dfv, 0, translations) <= rule.balance * forces;
    c.rotations = c.rotations && Norm(cap.dfv, translations, n) <= rule.balance * moments;
  }
  return c;
}

}  // namespace zanto
