/*
 * Runs the whole analysis of a section: it checks the options, computes the elastic properties,
 * builds a fibre model per axis with its P = 0 moment-curvature curve and plastic moment, then the
 * chosen code's strengths and interaction diagrams, the curves at the asked axial loads and deck
 * levels, the capacity rows, and finally the deck's values. The z axis is always worked first,
 * because an axisymmetric section's y axis copies z's results instead of repeating them.
 * CapacityAt and Curve read the fibre models and strengths that AnalyseSection has already stored.
 */
#include "sections/section_analysis.h"

#include <algorithm>
#include <cmath>

namespace zanto::sections {

namespace {

constexpr double kLevelShare = 0.9;  // the deck's levels span 90 % of the axial range
constexpr double kSymmetryTolerance = 1.0e-9;
constexpr double kRoundFilledConcrete = 0.95;  // AISC I2.2b C2
constexpr double kPlotTensionShares[] = {0.3};
constexpr double kPlotCompressionShares[] = {0.1, 0.2, 0.4, 0.6};

// A section is symmetric about its bending axis when every material's odd
// moments of area (1st, 3rd, 5th) about the reference axis vanish.
bool Symmetric(const FibreModel& f, std::size_t materials) {
  for (std::size_t m = 0; m < materials; ++m) {
    for (int k : {1, 3, 5}) {
      double sum = 0.0, scale = 0.0;
      for (const Fibre& fb : f.fibres) {
        if (fb.material != static_cast<int>(m)) continue;
        // The (1 + locked) factor weights some fibres twice in the sums.
        const double t = fb.area * std::pow(fb.u - f.u_ref, k) * (1.0 + fb.locked);
        sum += t;
        scale += std::fabs(t);
      }
      // The tolerance is relative to the sum of absolute terms, so the test does not depend on the
      // section's size or units.
      if (std::fabs(sum) > kSymmetryTolerance * scale) return false;
    }
  }
  return true;
}

CurveResult Curve(const FibreModel& f, std::span<const Material> mats, double p, int points,
                  const std::vector<double>& moments) {
  CurveResult r;
  CurveOptions o;
  o.points = points;
  r.ok = ComputeMomentCurvature(f, mats, p, o, r.curve, r.error);
  if (r.ok) {
    for (double m : moments) {
      SecantRow row;
      row.moment = m;
      row.reached = SecantRigidityAt(r.curve, m, row.ei);
      r.secants.push_back(row);
    }
  }
  return r;
}

LawOptions PlasticLaw(const SectionDefinition& s) {
  LawOptions o;
  if (s.steel.kind == SteelShapeKind::kFilledPipe) o.plastic_concrete = kRoundFilledConcrete;
  return o;
}

}  // namespace

std::vector<double> DeckLevels(const FibreModel& f, std::span<const Material> materials,
                               int levels) {
  std::vector<double> out;
  if (levels < 1) return out;
  const AxialRange r = CurveAxialRange(f, materials);
  const double c = kLevelShare * r.compression, t = kLevelShare * r.tension;
  if (levels == 1) return {0.0};
  // Splits the levels between compression and tension in proportion to each side's share of the
  // range. For example, levels = 5 with compression 1000 and tension −200 gives c = 900, t = −180,
  // nc = lround(4·900/1080) = 3 and nt = 1, so the levels are −180, 0, 300, 600, 900.
  int nc = static_cast<int>(std::lround((levels - 1) * c / (c - t)));
  // Keeps at least one compression level and, from 3 levels up, at least one tension level; with 2
  // levels nt is 0 and the result is {0, c}.
  nc = std::clamp(nc, 1, levels - 2 >= 1 ? levels - 2 : 1);
  const int nt = levels - 1 - nc;
  for (int k = nt; k >= 1; --k) out.push_back(t * k / nt);
  out.push_back(0.0);
  for (int k = 1; k <= nc; ++k) out.push_back(c * k / nc);
  return out;
}

std::vector<double> PlotLevels(const SectionDefinition& s) {
  // Uses only the z-axis model with orientation 1, so the plot levels are the same for both axes.
  const FibreModel f = BuildFibreModel(s, Axis::kZ, 1);
  const AxialRange r = CurveAxialRange(f, s.materials);
  std::vector<double> out;
  for (double share : kPlotTensionShares) out.push_back(share * r.tension);
  out.push_back(0.0);
  for (double share : kPlotCompressionShares) out.push_back(share * r.compression);
  return out;
}

CapacityRow CapacityAt(const SectionResults& r, Axis axis, double p) {
  const AxisResults& x =
      r.axis[static_cast<int>(axis)].same_as_z ? r.axis[0] : r.axis[static_cast<int>(axis)];
  const SectionDefinition& s = r.section;
  CapacityRow row;
  row.p = p;
  if (s.code == DesignCode::kAci318) {
    // ACI capacity is computed from the diagram at this axial load rather than from the stored
    // points.
    const AciDiagram d(x.fibres, s.materials, r.aci, x.phi);
    row.inside = d.NominalMoment(p, row.mn);
    row.design_inside = d.DesignMoment(p, row.phi_mn, row.phi);
    row.shear = AciShear(s, axis, p);
  } else {
    row.inside = MomentOnDiagram(x.diagram, p, false, row.mn);
    // Without a design code only the nominal moment is read.
    row.design_inside =
        s.code != DesignCode::kNone && MomentOnDiagram(x.diagram, p, true, row.phi_mn);
    row.phi = s.code == DesignCode::kAisc360 ? r.aisc.phi_b : 0.0;
    if (s.code == DesignCode::kAisc360) row.shear = AiscShear(s, axis);
  }
  if (s.code == DesignCode::kAisc360) {
    row.has_plastic = PlasticMoment(x.fibres, s.materials, PlasticLaw(s), p, row.mp);
  }
  return row;
}

bool AnalyseSection(const SectionDefinition& s, const AnalysisOptions& o, SectionResults& out,
                    std::string& error) {
  if (o.points < kMinCurvePoints || o.points > kMaxCurvePoints || o.deck_points < kMinCurvePoints ||
      o.deck_points > kMaxCurvePoints) {
    error = "points per moment-curvature curve: " + std::to_string(kMinCurvePoints) + " to " +
            std::to_string(kMaxCurvePoints);
    return false;
  }
  if (o.deck_levels < 0 || o.deck_levels > kMaxDeckLevels) {
    error = "axial load levels of the deck's sets: 1 to " + std::to_string(kMaxDeckLevels);
    return false;
  }
  // Resets the output so that nothing is left over from a previous call.
  out = SectionResults();
  out.section = s;
  out.properties = ComputeProperties(s);
  const std::span<const Material> mats = s.materials;
  const LawOptions plastic = PlasticLaw(s);

  for (Axis a : kAxes) {
    AxisResults& x = out.axis[static_cast<int>(a)];
    x.axis = a;
    // Copies the finished z results; this depends on kAxes listing z before y.
    if (a == Axis::kY && s.axisymmetric) {
      x = out.axis[0];
      x.axis = Axis::kY;
      x.same_as_z = true;
      continue;
    }
    x.fibres = BuildFibreModel(s, a, 1);
    x.phi = PhiLimits(s, x.fibres.tension_material);
    std::string why;
    x.at_zero_ok = ComputeMomentCurvature(x.fibres, mats, 0.0, {o.points}, x.at_zero, why);
    if (!x.at_zero_ok)
      out.notes.push_back(std::string(a == Axis::kZ ? "about z" : "about y") +
                          ": no moment-curvature curve at P = 0: " + why);
    // A failed plastic solution leaves the plastic moment at 0.
    if (!PlasticMoment(x.fibres, mats, plastic, 0.0, x.plastic_moment)) x.plastic_moment = 0.0;
  }

  if (s.code == DesignCode::kAisc360) {
    double mp[2], my[2];
    for (int i = 0; i < 2; ++i) {
      mp[i] = out.axis[i].plastic_moment;
      my[i] =
          out.axis[i].at_zero.first_yield.found ? out.axis[i].at_zero.first_yield.moment : mp[i];
    }
    if (!AiscStrengths(s, mp, my, out.aisc, error)) return false;
    out.notes.insert(out.notes.end(), out.aisc.notes.begin(), out.aisc.notes.end());
  }
  if (s.code == DesignCode::kAci318) {
    // The axial strength takes the phi limits of the z axis only.
    out.phi = out.axis[0].phi;
    out.aci = AxialStrength(s, out.phi);
  }
  if (s.code == DesignCode::kNone) out.notes.push_back("no design code: no design strengths");

  for (Axis a : kAxes) {
    AxisResults& x = out.axis[static_cast<int>(a)];
    if (x.same_as_z) {
      // Copies z's diagrams and strengths; the deck curves and capacities are filled in by the
      // later loop.
      x.diagram = out.axis[0].diagram;
      x.negative = out.axis[0].negative;
      x.plastic = out.axis[0].plastic;
      x.mn = out.axis[0].mn;
      x.phi_mn = out.axis[0].phi_mn;
      x.shear = out.axis[0].shear;
      continue;
    }
    if (s.code == DesignCode::kAisc360) {
      x.diagram = AiscInteraction(out.aisc, a);
      x.plastic = PlasticPoints(x.fibres, mats, plastic);
      x.mn = out.aisc.axis[static_cast<int>(a)].mn;
      x.phi_mn = out.aisc.phi_b * x.mn;
      x.shear = AiscShear(s, a);
    } else if (s.code == DesignCode::kAci318 && x.fibres.has_reinforcement) {
      const AciDiagram d(x.fibres, mats, out.aci, x.phi);
      x.diagram = d.Points();
      double phi = 0.0;
      if (!d.NominalMoment(0.0, x.mn) || !d.DesignMoment(0.0, x.phi_mn, phi)) x.mn = x.phi_mn = 0.0;
      if (!Symmetric(x.fibres, mats.size())) {
        // An unsymmetric section needs its own diagram for negative moment: it is built on the
        // model with orientation −1, and its moments are negated back into the original sign.
        const FibreModel mirrored = BuildFibreModel(s, a, -1);
        const AciDiagram dn(mirrored, mats, out.aci, PhiLimits(s, mirrored.tension_material));
        x.negative = dn.Points();
        for (InteractionPoint& p : x.negative) p.m = -p.m, p.design_m = -p.design_m;
      }
      x.shear = AciShear(s, a, 0.0);
    } else {
      x.diagram = PlasticPoints(x.fibres, mats, plastic);
      // With no code or no reinforcement the plastic diagram is kept as the nominal one, with
      // every design value zeroed.
      for (InteractionPoint& p : x.diagram) p.phi_p = p.phi_m = p.design_p = p.design_m = 0.0;
      x.mn = x.plastic_moment;
      if (s.code == DesignCode::kAci318)
        out.notes.push_back("no reinforcement: the diagram is the plastic section's");
    }
  }

  int deck_levels = o.deck_levels;
  if (deck_levels > 0) out.deck_levels = DeckLevels(out.axis[0].fibres, mats, deck_levels);
  for (Axis a : kAxes) {
    AxisResults& x = out.axis[static_cast<int>(a)];
    const AxisResults& src = x.same_as_z ? out.axis[0] : x;
    for (double p : o.axial_loads) {
      // The loop runs only to copy z's curves once; if there are no loads there is nothing to
      // copy.
      if (x.same_as_z) {
        x.curves = out.axis[0].curves;
        break;
      }
      x.curves.push_back(Curve(src.fibres, mats, p, o.points, o.moments));
    }
    for (double p : out.deck_levels) {
      if (x.same_as_z) {
        x.deck_curves = out.axis[0].deck_curves;
        break;
      }
      x.deck_curves.push_back(Curve(src.fibres, mats, p, o.deck_points, {}));
    }
    // Runs for both axes; CapacityAt itself reads z's results when y is the same as z.
    for (double p : o.capacity_loads) x.capacities.push_back(CapacityAt(out, a, p));
  }

  const SectionProperties& pr = out.properties;
  DeckValues& d = out.deck;
  d.modulus = pr.equivalent_modulus;
  d.area = pr.area;
  // Dividing EI by the equivalent modulus gives the inertia that, paired with that single E,
  // reproduces the transformed rigidity.
  d.iz = pr.axis[0].ei_uncracked / d.modulus;
  d.iy = pr.axis[1].ei_uncracked / d.modulus;
  d.shear_modulus = s.shear_modulus;
  d.torsional_rigidity = s.torsional_rigidity;
  d.mn = out.axis[0].mn;
  // The deck's moment and shear are taken about z only.
  d.vn = out.axis[0].shear.given ? out.axis[0].shear.vn : 0.0;
  return true;
}

}  // namespace zanto::sections
