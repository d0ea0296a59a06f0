/*
 * Applies ACI 318-19 rules to a SectionDefinition. Beta1 sizes the stress block, and PhiLimits
 * picks the compression phi and the tension reinforcement's yield strain, which Phi then
 * interpolates against. AxialStrength sums material capacities into Po and Pnt, and AciShear
 * computes Vc and Vs along one axis. Every function indexes s.materials with the material numbers
 * stored in patches and bars without checking them. Code coefficients are applied to stresses
 * converted by ToCodeStress and FromCodeStress.
 */
#include "sections/aci318.h"

#include <algorithm>
#include <cmath>

namespace zanto::sections {

namespace {

constexpr double kBeta1High = 0.85;
constexpr double kBeta1Low = 0.65;
constexpr double kBeta1Drop = 0.05;
constexpr double kPhiSpiral = 0.75;  // Table 21.2.2
constexpr double kPhiOther = 0.65;
constexpr double kPhiTension = 0.90;
constexpr double kPhiShear = 0.75;   // Table 21.2.1(b)
constexpr double kMaxSpiral = 0.85;  // Table 22.4.2.1
constexpr double kMaxTies = 0.80;
constexpr double kNuShare = 0.05;  // Nu / 6Ag <= 0.05 f'c, 22.5.5.1.2

}  // namespace

double Beta1(Units units, double fc) {
  const AciCoefficients& k = Aci(units);
  const double f = ToCodeStress(units, fc);
  // Drops kBeta1Drop for each beta1_step of code stress above beta1_low, then clamps the result to
  // [0.65, 0.85]. For example, two steps above beta1_low give 0.85 - 0.10 = 0.75.
  const double b = kBeta1High - kBeta1Drop * (f - k.beta1_low) / k.beta1_step;
  return std::clamp(b, kBeta1Low, kBeta1High);
}

AciPhiLimits PhiLimits(const SectionDefinition& s, int tension_material) {
  AciPhiLimits l;
  l.compression = s.transverse == Transverse::kSpiral ? kPhiSpiral : kPhiOther;
  l.tension = kPhiTension;
  // A negative index means no tension reinforcement was found, so the prestressed yield strain
  // 0.002 is used.
  if (tension_material >= 0) {
    const Material& m = s.materials[static_cast<std::size_t>(tension_material)];
    l.eps_ty = m.kind == MaterialKind::kStrand ? kAciPrestressedYieldStrain : YieldStrain(m.steel);
  } else {
    l.eps_ty = kAciPrestressedYieldStrain;
  }
  return l;
}

double Phi(const AciPhiLimits& l, double eps_t) {
  // The negated test also sends a NaN strain to the compression-controlled value.
  if (!(eps_t > l.eps_ty)) return l.compression;
  if (eps_t >= l.eps_ty + kAciTensionControlMargin) return l.tension;
  // Linear transition. For example, with a spiral, eps_ty 0.002 and eps_t 0.0035: 0.75 + 0.15 *
  // 0.0015 / 0.003 = 0.825.
  return l.compression +
         (l.tension - l.compression) * (eps_t - l.eps_ty) / kAciTensionControlMargin;
}

double ConcreteNetArea(const SectionDefinition& s, int material) {
  double a = 0.0;
  for (const Patch& p : s.patches)
    if (p.material == material) a += Integrals(p).a;
  // Bars hosted in this concrete displace it, so their area is removed to avoid counting it twice.
  for (const Bar& b : s.bars)
    if (b.host == material) a -= b.area;
  return a;
}

AciAxial AxialStrength(const SectionDefinition& s, const AciPhiLimits& phi) {
  AciAxial r;
  for (std::size_t m = 0; m < s.materials.size(); ++m) {
    const Material& mat = s.materials[m];
    if (mat.kind == MaterialKind::kConcrete)
      r.po += kAciBlockStress * mat.concrete.fc * ConcreteNetArea(s, static_cast<int>(m));
  }
  for (const Patch& p : s.patches) {
    const Material& mat = s.materials[static_cast<std::size_t>(p.material)];
    // Steel figures reach fy in both compression and tension, so they add to Po and Pnt alike.
    if (mat.kind != MaterialKind::kSteel) continue;
    const double a = Integrals(p).a;
    r.po += mat.steel.fy * a;
    r.pnt += mat.steel.fy * a;
  }
  for (const Bar& b : s.bars) {
    const Material& mat = s.materials[static_cast<std::size_t>(b.material)];
    if (mat.kind == MaterialKind::kSteel) {
      r.po += mat.steel.fy * b.area;
      r.pnt += mat.steel.fy * b.area;
    } else if (mat.kind == MaterialKind::kStrand) {
      // The strand term lowers Po by (fpe - 0.003 Ep) Aps; in tension the strand counts at
      // kStrandYieldRatio times fpu.
      r.po -= (mat.strand.fpe - kAciCrushingStrain * mat.strand.ep) * b.area;
      r.pnt += kStrandYieldRatio * mat.strand.fpu * b.area;
    }
  }
  r.phi_compression = phi.compression;
  r.max_factor = s.transverse == Transverse::kSpiral ? kMaxSpiral : kMaxTies;
  r.phi_pn_max = r.max_factor * phi.compression * r.po;
  r.phi_pnt = phi.tension * r.pnt;
  return r;
}

ShearStrength AciShear(const SectionDefinition& s, Axis axis, double nu) {
  ShearStrength r;
  const AciShearData& d = s.shear[static_cast<int>(axis)];
  // Without shear data the result keeps given == false and all strengths zero.
  if (!d.given) return r;
  r.given = true;
  const AciCoefficients& k = Aci(s.units);
  // The section's concrete: the strongest f'c among its concretes counts
  // for a section of one concrete; all shapes of the library have one.
  double fc = 0.0, ag = 0.0, first = 0.0;
  for (std::size_t m = 0; m < s.materials.size(); ++m) {
    if (s.materials[m].kind != MaterialKind::kConcrete) continue;
    fc = std::max(fc, s.materials[m].concrete.fc);
    for (const Patch& p : s.patches) {
      if (p.material != static_cast<int>(m)) continue;
      const AreaIntegrals in = Integrals(p);
      ag += in.a;
      // Accumulates the first moment about the bending axis, so centre below is the concrete
      // centroid along the shear direction.
      first += axis == Axis::kZ ? in.sy : in.sz;
    }
  }
  const double centre = ag > 0.0 ? first / ag : 0.0;
  // The square root is taken in code units and capped at sqrt_fc_max before any conversion back.
  const double root = std::min(std::sqrt(ToCodeStress(s.units, fc)), k.sqrt_fc_max);  // 22.5.3.1
  auto stress = [&](double code) { return FromCodeStress(s.units, code); };
  const double lambda = s.lambda;
  const double bwd = d.bw * d.d;
  const double fyt = std::min(d.fyt, Defaults(s.units).shear_yield_max);  // 20.2.2.4(a)
  // Nu / 6Ag, limited to 0.05 f'c (22.5.5.1.2); in tension it reduces Vc.
  const double axial = ag > 0.0 ? std::min(nu / (6.0 * ag), kNuShare * fc) : 0.0;
  if (d.prestressed) {
    // 22.5.6.2: Vc need not be less than 2 lambda sqrt(f'c) bw d; the
    // demand ratio Vu dp / Mu of the other forms is not known here.
    r.vc = stress(k.vc * lambda * root) * bwd;
    r.clause = "ACI 318-19 22.5.6.2 (lower bound 2 lambda sqrt(f'c) bw d)";
  } else {
    // 22.5.5.1: (a) with at least Av,min (10.6.2.2), otherwise (c).
    const double av_min = d.s > 0.0 ? std::max(stress(k.av_min_a * root), stress(k.av_min_b)) *
                                          d.bw * d.s / std::max(fyt, 1.0e-300)
                                    : 0.0;
    if (d.av > 0.0 && d.s > 0.0 && d.av >= av_min) {
      r.vc = (stress(k.vc * lambda * root) + axial) * bwd;
      r.clause = "ACI 318-19 22.5.5.1(a)";
    } else {
      // rho_w: the longitudinal bars on the tension side of the centre over bw d.
      double rho = 0.0;
      // Only non-concrete bars whose coordinate lies below the concrete centroid count as tension
      // reinforcement.
      for (const Bar& b : s.bars)
        if (s.materials[static_cast<std::size_t>(b.material)].kind != MaterialKind::kConcrete &&
            U(b.at, axis) < centre)
          rho += b.area;
      rho /= bwd;
      // Size factor, capped at 1 so it can only reduce Vc.
      const double lambda_s =
          std::min(1.0, std::sqrt(2.0 / (1.0 + ToCodeLength(s.units, d.d) / k.size_d)));
      r.vc = (stress(k.vc_rho * lambda_s * lambda * std::cbrt(rho) * root) + axial) * bwd;
      r.clause = "ACI 318-19 22.5.5.1(c) (Av below Av,min)";
    }
    r.vc = std::min(r.vc, stress(k.vc_max * lambda * root) * bwd);  // 22.5.5.1.1
  }
  // An axial tension large enough to drive Vc negative leaves it at zero.
  r.vc = std::max(r.vc, 0.0);
  if (d.av > 0.0 && d.s > 0.0) {
    // Vs exists only with both Av and s positive, and it is capped at vs_max sqrt(f'c) bw d.
    r.vs = std::min(d.av * fyt * d.d / d.s, stress(k.vs_max * root) * bwd);  // 22.5.8.5.3, 22.5.1.2
    r.clause += d.circular ? "; Vs 22.5.8.5.3 with Av two legs of the hoop, d = 0.8 D (22.5.2.2)"
                           : "; Vs 22.5.8.5.3";
  }
  r.vn = r.vc + r.vs;
  r.phi = kPhiShear;
  r.phi_vn = r.phi * r.vn;
  return r;
}

}  // namespace zanto::sections
