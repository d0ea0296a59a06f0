#include "sections/interaction.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zanto::sections {

namespace {

// The last strain plane of the ACI sweep before pure tension.
constexpr double kLargestTensileStrain = 0.05;
// Points of the sweep in each range of eps_t.
constexpr int kCompressionPoints = 15;  // -ecu to 0
constexpr int kTransitionPoints = 20;   // 0 to eps_ty, and eps_ty to eps_ty + 0.003
constexpr int kTensionPoints = 25;      // eps_ty + 0.003 to 0.05, geometric
constexpr int kPlasticPoints = 120;
constexpr int kBisections = 100;
// Deepest neutral axis sampled, in section depths, when the bars yield only
// beyond the crushing strain.
constexpr double kFlatDepths = 4.0;
// Neighbouring points this close (share of Po and of the largest moment) are one.
constexpr double kSamePoint = 1.0e-9;
// Refinement: neighbours farther apart than this share of the diagram's
// span get a point between them, in a few passes and up to a total.
constexpr double kLargestGap = 0.02;
constexpr int kRefinePasses = 4;
constexpr std::size_t kMostPoints = 300;

}  // namespace

AciDiagram::AciDiagram(const FibreModel& f, std::span<const Material> materials,
                       const AciAxial& axial, const AciPhiLimits& phi)
    : f_(f), m_(materials), axial_(axial), phi_(phi) {
  // Strands pulled past fpy could carry more than the tensile strength of
  // 22.4.3.1 allows: the sweep stops where its force reaches -Pnt.
  last_eps_t_ = kLargestTensileStrain;
  if (At(last_eps_t_).p < -axial_.pnt) {
    double lo = 0.0, hi = last_eps_t_;
    for (int i = 0; i < kBisections; ++i) {
      const double mid = 0.5 * (lo + hi);
      (At(mid).p < -axial_.pnt ? hi : lo) = mid;
    }
    last_eps_t_ = lo;
  }
}

InteractionPoint AciDiagram::At(double eps_t) const {
  // The plane through ecu at the top of the concrete and -eps_t at the
  // extreme tension reinforcement.
  const double dt = depth_t();
  const double kappa = (kAciCrushingStrain + eps_t) / dt;
  const double eps0 = kAciCrushingStrain - kappa * (f_.concrete_top - f_.u_ref);
  const Resultant r = Integrate(f_, m_, StressLaw::kAciBlock, eps0, kappa);
  InteractionPoint pt;
  pt.p = r.n;
  pt.m = r.m;
  pt.has_strain = true;
  pt.eps_t = eps_t;
  pt.has_depth = kappa > 0.0;
  pt.c = kappa > 0.0 ? kAciCrushingStrain / kappa : 0.0;
  const double phi = Phi(phi_, eps_t);
  pt.phi_p = pt.phi_m = phi;
  pt.design_p = std::min(phi * pt.p, axial_.phi_pn_max);
  pt.design_m = phi * pt.m;
  return pt;
}

Interaction AciDiagram::Points() const {
  const double ecu = kAciCrushingStrain, ety = phi_.eps_ty;
  const double etc = ety + kAciTensionControlMargin;
  std::vector<std::pair<double, std::string>> strains;
  // Compression-controlled planes by the depth c of the neutral axis, from
  // the extreme tension reinforcement (eps_t = 0) to where the block covers
  // the section and every bar has yielded (Pn = Po from there on).
  const double dt = depth_t(), h = f_.concrete_top - f_.concrete_bottom;
  double least_beta1 = 1.0, largest_yield = 0.0;
  for (std::size_t i = 0; i < m_.size(); ++i) {
    if (!f_.extent[i].present) continue;
    if (m_[i].kind == MaterialKind::kConcrete) least_beta1 = std::min(least_beta1, f_.beta1[i]);
    if (m_[i].kind == MaterialKind::kSteel)
      largest_yield = std::max(largest_yield, YieldStrain(m_[i].steel));
    if (m_[i].kind == MaterialKind::kStrand) largest_yield = ecu;
  }
  double c_flat = kFlatDepths * h;
  if (largest_yield < ecu)
    c_flat = std::min(c_flat, std::max(h / least_beta1, dt * ecu / (ecu - largest_yield)));
  strains.push_back({-ecu, "pure compression"});
  for (int i = kCompressionPoints - 1; i >= 1; --i) {
    const double c = dt + (c_flat - dt) * i / kCompressionPoints;
    strains.push_back({ecu * (dt - c) / c, ""});
  }
  for (int i = 0; i < kTransitionPoints; ++i)
    strains.push_back({ety * i / kTransitionPoints, i == 0 ? "zero tension" : ""});
  for (int i = 0; i < kTransitionPoints; ++i)
    strains.push_back(
        {ety + kAciTensionControlMargin * i / kTransitionPoints, i == 0 ? "balanced" : ""});
  for (int i = 0; i <= kTensionPoints; ++i) {
    const double e =
        etc * std::pow(kLargestTensileStrain / etc, static_cast<double>(i) / kTensionPoints);
    if (etc < kLargestTensileStrain || i == 0)
      strains.push_back({e, i == 0 ? "tension controlled" : ""});
  }
  // Decompression: zero strain at the concrete face opposite the compression.
  strains.push_back({-ecu * (f_.tension_steel - f_.concrete_bottom) / h, "decompression"});
  Interaction out;
  for (const auto& [e, tag] : strains) {
    if (e > last_eps_t_) continue;
    InteractionPoint pt = At(e);
    pt.tag = tag;
    if (e <= -ecu) {  // uniform strain: the neutral axis is at infinity
      pt.has_depth = false;
      pt.m = 0.0, pt.design_m = 0.0;
    }
    out.push_back(pt);
  }
  // Pure bending, on the sweep where P = 0.
  double lo = -ecu, hi = last_eps_t_;
  if (At(hi).p < 0.0) {
    for (int i = 0; i < kBisections; ++i) {
      const double mid = 0.5 * (lo + hi);
      (At(mid).p > 0.0 ? lo : hi) = mid;
    }
    InteractionPoint pt = At(0.5 * (lo + hi));
    pt.p = 0.0;
    pt.design_p = 0.0;
    pt.tag = "pure bending";
    out.push_back(pt);
  }
  std::stable_sort(
      out.begin(), out.end(),
      [](const InteractionPoint& a, const InteractionPoint& b) { return a.eps_t < b.eps_t; });
  // Where neighbours lie far apart on the diagram, planes between them.
  for (int pass = 0; pass < kRefinePasses; ++pass) {
    double mspan = 0.0;
    for (const InteractionPoint& q : out) mspan = std::max(mspan, std::fabs(q.m));
    const double pspan = axial_.po + axial_.pnt;
    Interaction refined;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (i > 0 && out.size() + refined.size() < kMostPoints) {
        const InteractionPoint& a = out[i - 1];
        const InteractionPoint& b = out[i];
        const double gap = std::hypot((b.p - a.p) / pspan, mspan > 0.0 ? (b.m - a.m) / mspan : 0.0);
        if (gap > kLargestGap && b.eps_t > -ecu) refined.push_back(At(0.5 * (a.eps_t + b.eps_t)));
      }
      refined.push_back(out[i]);
    }
    if (refined.size() == out.size()) break;
    out.swap(refined);
  }
  double mmax = 0.0;
  for (const InteractionPoint& q : out) mmax = std::max(mmax, std::fabs(q.m));
  Interaction kept;
  for (const InteractionPoint& q : out) {
    if (!kept.empty() && q.tag.empty() &&
        std::fabs(q.p - kept.back().p) <= kSamePoint * axial_.po &&
        std::fabs(q.m - kept.back().m) <= kSamePoint * mmax)
      continue;
    kept.push_back(q);
  }
  out.swap(kept);
  InteractionPoint t;
  t.p = -axial_.pnt;
  t.phi_p = t.phi_m = phi_.tension;
  t.design_p = -axial_.phi_pnt;
  t.tag = "pure tension";
  out.push_back(t);
  return out;
}

bool AciDiagram::NominalMoment(double p, double& mn) const {
  mn = 0.0;
  const InteractionPoint top = At(-kAciCrushingStrain);
  if (p > top.p || p < -axial_.pnt) return false;
  const InteractionPoint last = At(last_eps_t_);
  if (p < last.p) {  // between the last plane and pure tension, linear
    mn = last.m * (p + axial_.pnt) / (last.p + axial_.pnt);
    return true;
  }
  double lo = -kAciCrushingStrain, hi = last_eps_t_;
  for (int i = 0; i < kBisections; ++i) {
    const double mid = 0.5 * (lo + hi);
    (At(mid).p > p ? lo : hi) = mid;
  }
  mn = At(0.5 * (lo + hi)).m;
  return true;
}

bool AciDiagram::DesignMoment(double pu, double& phi_mn, double& phi) const {
  // phi Pn is not monotonic in eps_t where phi rises: every crossing of pu
  // along the sweep is refined and the largest moment kept.
  const Interaction pts = Points();
  bool found = false;
  phi_mn = 0.0, phi = 0.0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const InteractionPoint &a = pts[i], &b = pts[i + 1];
    if ((a.design_p - pu) * (b.design_p - pu) > 0.0) continue;
    double m = 0.0, f = 0.0;
    if (!b.has_strain || a.design_p == b.design_p) {
      const double t =
          a.design_p == b.design_p ? 0.0 : (pu - a.design_p) / (b.design_p - a.design_p);
      m = a.design_m + t * (b.design_m - a.design_m);
      f = t < 0.5 ? a.phi_m : b.phi_m;
      if (a.design_p == b.design_p) m = std::max(a.design_m, b.design_m);
    } else {
      double lo = a.eps_t, hi = b.eps_t;
      const bool falling = a.design_p > b.design_p;
      for (int k = 0; k < kBisections; ++k) {
        const double mid = 0.5 * (lo + hi);
        ((At(mid).design_p > pu) == falling ? lo : hi) = mid;
      }
      const InteractionPoint x = At(0.5 * (lo + hi));
      m = x.design_m, f = x.phi_m;
    }
    if (!found || m > phi_mn) phi_mn = m, phi = f;
    found = true;
  }
  return found;
}

Interaction PlasticPoints(const FibreModel& f, std::span<const Material> materials,
                          const LawOptions& o) {
  // The plastic neutral axis from below the section (all compressed) to
  // above it (all in tension); the plane's slope only gives the signs.
  Interaction out;
  const double h = f.top - f.bottom;
  for (int i = 0; i <= kPlasticPoints; ++i) {
    const double una = f.bottom - 1.0e-9 * h + (h * (1.0 + 2.0e-9)) * i / kPlasticPoints;
    const Resultant r = Integrate(f, materials, StressLaw::kPlastic, f.u_ref - una, 1.0, o);
    InteractionPoint pt;
    pt.p = r.n;
    pt.m = (i == 0 || i == kPlasticPoints) ? 0.0 : r.m;
    pt.has_depth = i > 0 && i < kPlasticPoints;
    pt.c = f.top - una;
    pt.design_p = pt.p;
    pt.design_m = pt.m;
    out.push_back(pt);
  }
  return out;
}

bool PlasticMoment(const FibreModel& f, std::span<const Material> materials, const LawOptions& o,
                   double p, double& mp) {
  mp = 0.0;
  auto at = [&](double una) {
    return Integrate(f, materials, StressLaw::kPlastic, f.u_ref - una, 1.0, o);
  };
  const double h = f.top - f.bottom;
  double lo = f.bottom - 1.0e-9 * h, hi = f.top + 1.0e-9 * h;
  if (p > at(lo).n || p < at(hi).n) return false;
  for (int i = 0; i < kBisections; ++i) {
    const double mid = 0.5 * (lo + hi);
    (at(mid).n > p ? lo : hi) = mid;
  }
  mp = at(0.5 * (lo + hi)).m;
  return true;
}

double RayUtilisation(const Interaction& d, const Interaction& negative, double pu, double mu) {
  if (pu == 0.0 && mu == 0.0) return 0.0;
  const bool other = mu < 0.0 && !negative.empty();
  const Interaction& diagram = other ? negative : d;
  const double m = other ? mu : std::fabs(mu);
  // The ray t (pu, m), t > 0, against each segment a + s (b - a), 0 <= s <= 1.
  double first = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < diagram.size(); ++i) {
    const double ap = diagram[i].design_p, am = diagram[i].design_m;
    const double bp = diagram[i + 1].design_p, bm = diagram[i + 1].design_m;
    const double ep = bp - ap, em = bm - am;
    const double det = pu * (-em) - m * (-ep);
    if (det == 0.0) continue;  // parallel
    const double t = (ap * (-em) - am * (-ep)) / det;
    const double s = (pu * am - m * ap) / det;
    if (t > 0.0 && s >= 0.0 && s <= 1.0) first = std::min(first, t);
  }
  return std::isfinite(first) ? 1.0 / first : std::numeric_limits<double>::infinity();
}

bool MomentOnDiagram(const Interaction& d, double p, bool design, double& m) {
  bool found = false;
  m = 0.0;
  for (std::size_t i = 0; i + 1 < d.size(); ++i) {
    const double pa = design ? d[i].design_p : d[i].p, pb = design ? d[i + 1].design_p : d[i + 1].p;
    const double ma = design ? d[i].design_m : d[i].m, mb = design ? d[i + 1].design_m : d[i + 1].m;
    if ((pa - p) * (pb - p) > 0.0) continue;
    const double x = pa == pb ? std::max(ma, mb) : ma + (p - pa) * (mb - ma) / (pb - pa);
    if (!found || x > m) m = x;
    found = true;
  }
  return found;
}

}  // namespace zanto::sections
