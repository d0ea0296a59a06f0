/*
 * Runs the structural checks of one pile node. CheckNode picks the interaction check by the
 * section's design code, then makes the shear check and, for bare AISC steel of pipe, H or general
 * shape, the fibre-stress check. Each check comes back as a Utilization from Ratio, which caps the
 * ratio at kUtilizationCap and records the rule that gave it. Interactions with no demand of their
 * own pass through Value as a ratio against one. For a code other than AISC 360 or ACI 318, all
 * three checks stay unchecked.
 */
#include "design/structural.h"

#include <algorithm>
#include <cmath>

namespace zanto::design {

namespace {
using sections::Axis;
using sections::DesignCode;

// H1-1a holds from this share of the axial strength up.
constexpr double kH1Threshold = 0.2;
// Multiplies the sum of the moment ratios in H1-1a.
constexpr double kH1MomentFactor = 8.0 / 9.0;

// NaN or an infinite ratio is also held at the cap.
double Capped(double u) {
  return std::isfinite(u) ? std::min(u, kUtilizationCap) : kUtilizationCap;
}

Utilization Ratio(double demand, double capacity, std::string_view rule) {
  Utilization u;
  u.checked = true;
  u.demand = demand;
  u.capacity = capacity;
  // Demand 50 against capacity 200 gives 0.25. With a capacity of zero or below, a positive demand
  // gives the cap and a zero demand gives 0.
  u.utilization =
      capacity > 0.0 ? Capped(demand / capacity) : (demand > 0.0 ? kUtilizationCap : 0.0);
  u.rule = rule;
  return u;
}

// A check that has no demand and capacity of its own (an interaction): the
// utilization stands as the demand against a capacity of one.
Utilization Value(double utilization, std::string_view rule) {
  // Capping twice changes nothing; the demand is already at most the cap.
  return Ratio(Capped(utilization), 1.0, rule);
}

const sections::AxisResults& AxisOf(const sections::SectionResults& s, Axis a) {
  const sections::AxisResults& r = s.axis[static_cast<int>(a)];
  // An axis marked same_as_z takes the z axis's results.
  return r.same_as_z ? s.axis[0] : r;
}

Utilization AiscInteractionCheck(const sections::SectionResults& s, const NodeForces& f) {
  const sections::AiscStrength& a = s.aisc;
  // Zero axial force counts as compression, and the matching compression or tension strength is
  // used.
  const bool compression = f.p >= 0.0;
  const double pc = compression ? a.phi_c * a.pn_compression : a.phi_t * a.pn_tension;
  const double mcz = a.phi_b * a.axis[0].mn;
  // A round section uses its z strength about both axes.
  const double mcy = a.phi_b * (s.section.axisymmetric ? a.axis[0].mn : a.axis[1].mn);
  double mrz = std::fabs(f.mz), mry = std::fabs(f.my);
  if (s.section.axisymmetric) {
    // Moments of 30 and 40 give a resultant of 50 about z, with nothing about y.
    mrz = std::hypot(f.mz, f.my);
    mry = 0.0;
  }
  bool second = false;
  const double u = SteelInteraction(std::fabs(f.p), pc, mrz, mcz, mry, mcy, second);
  return Value(u, second ? "H1-1b" : "H1-1a");
}

Utilization AciInteractionCheck(const sections::SectionResults& s, const NodeForces& f) {
  if (s.section.axisymmetric) {
    const sections::AxisResults& z = AxisOf(s, Axis::kZ);
    return Value(sections::RayUtilisation(z.diagram, z.negative, f.p, std::hypot(f.mz, f.my)),
                 "constant eccentricity");
  }
  // A moment of one direction alone lies on that direction's diagram.
  if (f.my == 0.0 || f.mz == 0.0) {
    const sections::AxisResults& r = AxisOf(s, f.my == 0.0 ? Axis::kZ : Axis::kY);
    return Value(sections::RayUtilisation(r.diagram, r.negative, f.p, f.my == 0.0 ? f.mz : f.my),
                 "constant eccentricity");
  }
  double phi_mn[2] = {0.0, 0.0};
  const double m[2] = {f.mz, f.my};
  // For each axis, finds phi Mn on its diagram at the axial force. A negative moment uses the
  // negative diagram when one exists.
  for (Axis a : sections::kAxes) {
    const int i = static_cast<int>(a);
    const sections::AxisResults& r = AxisOf(s, a);
    const bool other = m[i] < 0.0 && !r.negative.empty();
    double mn = 0.0;
    if (sections::MomentOnDiagram(other ? r.negative : r.diagram, f.p, true, mn)) phi_mn[i] = mn;
  }
  // A failed lookup, or a non-positive phi Mn about either axis, leaves the load contour
  // undefined.
  if (phi_mn[0] <= 0.0 || phi_mn[1] <= 0.0) {
    // Beyond the axial range of the diagram the axial force alone decides.
    const double limit = f.p >= 0.0 ? s.aci.phi_pn_max : s.aci.phi_pnt;
    // Never below 1.0, since the force lies beyond the diagram: 1200 against a limit of 1000 gives
    // 1.2, and 500 still gives 1.0. A limit of zero or below gives the cap.
    return Value(limit > 0.0 ? std::max(1.0, std::fabs(f.p) / limit) : kUtilizationCap,
                 "axial strength");
  }
  return Value(LoadContour(f.mz, phi_mn[0], f.my, phi_mn[1]), "load contour");
}

sections::ShearStrength ShearOf(const sections::SectionResults& s, Axis a, double p) {
  return s.section.code == DesignCode::kAci318 ? sections::AciShear(s.section, a, p)
                                               : sections::AiscShear(s.section, a);
}

Utilization ShearCheck(const sections::SectionResults& s, const NodeForces& f) {
  if (s.section.axisymmetric) {
    const sections::ShearStrength z = ShearOf(s, Axis::kZ, f.p);
    // No given shear strength leaves the check unchecked.
    if (!z.given) return {};
    return Ratio(std::hypot(f.vy, f.vz), z.phi_vn, "phi Vn");
  }
  Utilization worst;
  const double v[2] = {f.vy, f.vz};
  for (Axis a : sections::kAxes) {
    const sections::ShearStrength sh = ShearOf(s, a, f.p);
    if (!sh.given) continue;
    // v[0] is the shear along y, resisted about z, which is why the z axis carries the "along y"
    // label.
    const Utilization u = Ratio(std::fabs(v[static_cast<int>(a)]), sh.phi_vn,
                                a == Axis::kZ ? "phi Vn along y" : "phi Vn along z");
    // The first given axis sets the result; a later one replaces it only if it is strictly larger.
    if (!worst.checked || u.utilization > worst.utilization) worst = u;
  }
  return worst;
}

bool StructuralSteel(const sections::SectionResults& s) {
  const sections::SteelShapeKind k = s.section.steel.kind;
  return s.section.code == DesignCode::kAisc360 && !s.aisc.composite &&
         (k == sections::SteelShapeKind::kPipe || k == sections::SteelShapeKind::kH ||
          k == sections::SteelShapeKind::kGeneral);
}

// The extreme fibre stress, sigma = |P| / A + |Mz| / Sz + |My| / Sy, of the
// elastic section: the first yield the engineer may want to keep clear of.
Utilization StressCheck(const sections::SectionResults& s, const NodeForces& f) {
  const sections::AiscStrength& a = s.aisc;
  const double sz = a.axis[0].elastic_modulus;
  const double sy = s.section.axisymmetric ? sz : a.axis[1].elastic_modulus;
  // Any non-positive area, section modulus or Fy leaves the check unchecked.
  if (a.steel_area <= 0.0 || sz <= 0.0 || sy <= 0.0 || s.section.steel.fy <= 0.0) return {};
  double sigma = std::fabs(f.p) / a.steel_area;
  if (s.section.axisymmetric)
    sigma += std::hypot(f.mz, f.my) / sz;
  else
    sigma += std::fabs(f.mz) / sz + std::fabs(f.my) / sy;
  return Ratio(sigma, s.section.steel.fy, "P/A + M/S");
}
}  // namespace

double SteelInteraction(double pr, double pc, double mrz, double mcz, double mry, double mcy,
                        bool& second) {
  // With no positive compression or tension strength, any axial demand gives the cap.
  const double ratio = pc > 0.0 ? pr / pc : (pr > 0.0 ? kUtilizationCap : 0.0);
  double moments = 0.0;
  if (mrz > 0.0) moments += mcz > 0.0 ? mrz / mcz : kUtilizationCap;
  if (mry > 0.0) moments += mcy > 0.0 ? mry / mcy : kUtilizationCap;
  // For example, Pr/Pc 0.1 takes H1-1b: 0.05 plus the moment ratios. Pr/Pc 0.5 with moment ratios
  // of 0.6 takes H1-1a: 0.5 + 0.533 = 1.033.
  second = ratio < kH1Threshold;
  return second ? ratio / 2.0 + moments : ratio + kH1MomentFactor * moments;
}

double LoadContour(double mz, double phi_mnz, double my, double phi_mny) {
  // Both phi Mn must be positive; AciInteractionCheck calls this only after checking that.
  return std::fabs(mz) / phi_mnz + std::fabs(my) / phi_mny;
}

NodeChecks CheckNode(const sections::SectionResults& s, const NodeForces& f) {
  NodeChecks c;
  if (s.section.code == DesignCode::kAisc360)
    c.interaction = AiscInteractionCheck(s, f);
  else if (s.section.code == DesignCode::kAci318)
    c.interaction = AciInteractionCheck(s, f);
  else
    return c;
  c.shear = ShearCheck(s, f);
  // Runs only for bare steel of pipe, H or general shape under AISC 360.
  if (StructuralSteel(s)) c.stress = StressCheck(s, f);
  return c;
}

}  // namespace zanto::design
