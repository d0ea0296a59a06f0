/*
 * Reads concrete, steel, strand and transverse steel parameters into material laws. Each range is
 * checked and every value used is recorded under its name in the section's parameters; a later
 * write of a name replaces an earlier one. It also derives Mander confined cores for round and
 * rectangular cores, places bars on a circle, and fixes each strand's locked strain. LockPrestress
 * reads every patch, bar and material, so it runs once a section's figures and bars are all in
 * place.
 */
#include "sections/shape_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sections/aci318.h"

namespace zanto::sections::parts {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kConcretePoisson = 0.2;
constexpr double kSteelStrainLimit = 0.05;
// fu defaults to 1.5 fy, so fy 400 gives fu 600.
constexpr double kUltimateOverYield = 1.5;  // default fu / fy with hardening
constexpr double kTransverseStrainLimit = 0.09;
// Strand: the power formula of Grade 270 low-relaxation strand.
constexpr double kStrandQ = 0.031;
constexpr double kStrandB = 112.4;
constexpr double kStrandR = 7.36;
constexpr double kStrandStrainLimit = 0.035;

std::string Where(std::string_view where, std::string_view name) {
  return std::string(where) + ": " + std::string(name);
}

}  // namespace

// The false flag marks the value as numeric; a name written twice keeps only the last value.
void Record(SectionDefinition& s, std::string_view name, double value) {
  s.parameters[std::string(name)] = ParamValue{value, "", false};
}

void RecordText(SectionDefinition& s, std::string_view name, std::string_view text) {
  s.parameters[std::string(name)] = ParamValue{0.0, std::string(text), true};
}

// value is set even on failure, and zero, negative and NaN all fail.
bool Positive(const Params& p, std::string_view name, std::string_view where, double& value,
              std::string& error) {
  value = Number(p, name);
  if (value > 0.0) return true;
  error = Where(where, name) + " must be above 0";
  return false;
}

// The fallback is used only when the name is absent, and it is checked against least like a given
// value. least is inclusive, so with least 0 a zero passes; callers that need a positive value
// refuse zero themselves.
bool Optional(const Params& p, std::string_view name, std::string_view where, double fallback,
              double least, double& value, std::string& error) {
  value = Has(p, name) ? Number(p, name) : fallback;
  if (value >= least) return true;
  error = Where(where, name) + " must be at least " + std::to_string(least);
  return false;
}

// Isotropic G = E / (2 (1 + nu)) with nu = 0.2, so Ec 30000 gives 12500.
double ConcreteShearModulus(double ec) {
  return ec / (2.0 * (1.0 + kConcretePoisson));
}

double BarArea(double d) {
  return kPi * d * d / 4.0;
}

// Reads a Hognestad concrete with ACI defaults Ec = k.ec sqrt(f'c) and fr = k.fr lambda sqrt(f'c);
// the root is taken in code stress units and converted back. lambda is read first because the fr
// default depends on it. Overwrites s.lambda.
bool ConcreteFrom(const Params& p, std::string_view where, SectionDefinition& s, Material& out,
                  std::string& error, std::string_view limit_name) {
  double fc = 0.0, lambda = 1.0, ec = 0.0, fr = 0.0, peak = 1.0, limit = 0.0;
  if (!Positive(p, "fc", where, fc, error)) return false;
  if (!Optional(p, "lambda", where, 1.0, 0.0, lambda, error)) return false;
  // Optional's floor of 0 lets lambda 0 through, so the range (0, 1] is enforced here.
  if (lambda <= 0.0 || lambda > 1.0) {
    error = Where(where, "lambda") + " must lie above 0 and at most 1";
    return false;
  }
  const AciCoefficients& k = Aci(s.units);
  const double root = std::sqrt(ToCodeStress(s.units, fc));
  if (!Optional(p, "Ec", where, FromCodeStress(s.units, k.ec * root), 0.0, ec, error)) return false;
  if (!Optional(p, "fr", where, FromCodeStress(s.units, k.fr * lambda * root), 0.0, fr, error))
    return false;
  if (!Optional(p, "peak_stress_ratio", where, 1.0, 0.0, peak, error)) return false;
  if (!Optional(p, limit_name, where, kAciCrushingStrain, 0.0, limit, error)) return false;
  if (ec <= 0.0 || peak <= 0.0 || limit <= 0.0) {
    error =
        std::string(where) + ": Ec, peak_stress_ratio and concrete_strain_limit must be above 0";
    return false;
  }
  out.kind = MaterialKind::kConcrete;
  out.concrete = Hognestad(fc, ec, fr, peak, limit);
  out.concrete.tension_stiffening = Number(p, "tension_stiffening") != 0.0;
  s.lambda = lambda;
  Record(s, "fc", fc);
  Record(s, "Ec", ec);
  Record(s, "fr", fr);
  Record(s, "lambda", lambda);
  Record(s, "peak_stress_ratio", peak);
  Record(s, limit_name, limit);
  Record(s, "tension_stiffening", out.concrete.tension_stiffening ? 1.0 : 0.0);
  return true;
}

// The modulus name comes from the caller. E is read before the rest because hardening_strain's
// default and floor, and the strain limit check, use fy / E. For example, fy 420 with E 200000
// gives 0.0021, so hardening_strain is at least 0.0021 and the strain limit must exceed it. fu is
// at least fy.
bool SteelFrom(const Params& p, std::string_view where, std::string_view modulus,
               SectionDefinition& s, Material& out, std::string& error,
               std::string_view limit_name) {
  SteelLaw& l = out.steel;
  out.kind = MaterialKind::kSteel;
  if (!Positive(p, "fy", where, l.fy, error)) return false;
  if (!Optional(p, modulus, where, Defaults(s.units).steel_modulus, 0.0, l.es, error)) return false;
  if (l.es <= 0.0) {
    error = Where(where, modulus) + " must be above 0";
    return false;
  }
  if (!Optional(p, "hardening_ratio", where, 0.0, 0.0, l.hardening_ratio, error)) return false;
  if (!Optional(p, "hardening_strain", where, l.fy / l.es, l.fy / l.es, l.hardening_strain, error))
    return false;
  if (!Optional(p, "fu", where, kUltimateOverYield * l.fy, l.fy, l.fu, error)) return false;
  if (!Optional(p, limit_name, where, kSteelStrainLimit, 0.0, l.strain_limit, error)) return false;
  if (l.strain_limit <= l.fy / l.es) {
    error = Where(where, limit_name) + " must exceed the yield strain fy / E";
    return false;
  }
  Record(s, "fy", l.fy);
  Record(s, modulus, l.es);
  Record(s, "hardening_ratio", l.hardening_ratio);
  Record(s, "hardening_strain", l.hardening_strain);
  Record(s, "fu", l.fu);
  Record(s, limit_name, l.strain_limit);
  return true;
}

// The || chain stops at the first failing parameter. The limit is read as strain_limit when that
// is given, else as strand_strain_limit, and it is recorded as strand_strain_limit either way.
bool StrandFrom(const Params& p, std::string_view where, SectionDefinition& s, Material& out,
                std::string& error) {
  StrandLaw& l = out.strand;
  out.kind = MaterialKind::kStrand;
  const UnitDefaults& d = Defaults(s.units);
  if (!Optional(p, "fpe", where, 0.0, 0.0, l.fpe, error) ||
      !Optional(p, "fpu", where, d.strand_strength, 0.0, l.fpu, error) ||
      !Optional(p, "Ep", where, d.strand_modulus, 0.0, l.ep, error) ||
      !Optional(p, "strand_q", where, kStrandQ, 0.0, l.q, error) ||
      !Optional(p, "strand_b", where, kStrandB, 0.0, l.b, error) ||
      !Optional(p, "strand_r", where, kStrandR, 0.0, l.r, error))
    return false;
  const std::string_view limit_name =
      Has(p, "strain_limit") ? "strain_limit" : "strand_strain_limit";
  if (!Optional(p, limit_name, where, kStrandStrainLimit, 0.0, l.strain_limit, error)) return false;
  if (l.fpu <= 0.0 || l.ep <= 0.0 || l.q >= 1.0 || l.b <= 0.0 || l.r <= 0.0) {
    error = std::string(where) +
            ": fpu, Ep, strand_b and strand_r must be above 0 and strand_q "
            "below 1";
    return false;
  }
  // fpe defaults to 0, a strand without prestress; the strain limit must lie past the strain
  // StrandStrainAt gives at fpe.
  if (l.fpe >= kStrandYieldRatio * l.fpu) {
    error = Where(where, "fpe") + " must be below fpy = 0.9 fpu";
    return false;
  }
  if (l.strain_limit <= StrandStrainAt(l, l.fpe)) {
    error = Where(where, "strand_strain_limit") + " must exceed the strain of the prestress";
    return false;
  }
  Record(s, "fpe", l.fpe);
  Record(s, "fpu", l.fpu);
  Record(s, "Ep", l.ep);
  Record(s, "strand_q", l.q);
  Record(s, "strand_b", l.b);
  Record(s, "strand_r", l.r);
  Record(s, "strand_strain_limit", l.strain_limit);
  return true;
}

// Sets s.transverse to the kind read. The kind text defaults to the caller's fallback, and any
// text but spiral or ties means none, with which every detail key is an error. The spacing must
// exceed the diameter so the clear spacing the cores use is positive. fyt defaults to the
// longitudinal fy passed in.
bool TransverseFrom(const Params& p, std::string_view where, Transverse fallback, double fy,
                    SectionDefinition& s, TransverseSteel& out, std::string& error) {
  const std::string kind = Text(p, "transverse",
                                fallback == Transverse::kSpiral ? "spiral"
                                : fallback == Transverse::kTies ? "ties"
                                                                : "none");
  out.kind = kind == "spiral" ? Transverse::kSpiral
             : kind == "ties" ? Transverse::kTies
                              : Transverse::kNone;
  s.transverse = out.kind;
  RecordText(s, "transverse", kind);
  const bool has_d = Has(p, "transverse_diameter"), has_s = Has(p, "transverse_spacing");
  if (out.kind == Transverse::kNone) {
    if (has_d || has_s || Has(p, "confined")) {
      error = std::string(where) +
              ": transverse is none; give no transverse_diameter, "
              "transverse_spacing or confined";
      return false;
    }
    return true;
  }
  if (has_d != has_s) {
    error =
        std::string(where) + ": give both transverse_diameter and transverse_spacing, or neither";
    return false;
  }
  out.detailed = has_d;
  if (out.detailed) {
    if (!Positive(p, "transverse_diameter", where, out.diameter, error) ||
        !Positive(p, "transverse_spacing", where, out.spacing, error))
      return false;
    if (out.spacing <= out.diameter) {
      error = Where(where, "transverse_spacing") + " must exceed transverse_diameter";
      return false;
    }
    Record(s, "transverse_diameter", out.diameter);
    Record(s, "transverse_spacing", out.spacing);
  }
  if (out.detailed) {
    if (!Optional(p, "fyt", where, fy, 0.0, out.fyt, error)) return false;
    if (out.fyt <= 0.0) {
      error = Where(where, "fyt") + " must be above 0";
      return false;
    }
    Record(s, "fyt", out.fyt);
  }
  // confined defaults to whether diameter and spacing were given; confinement without them is
  // refused, since the core formulas need both.
  out.confined = Has(p, "confined") ? Number(p, "confined") != 0.0 : out.detailed;
  if (out.confined && !out.detailed) {
    error = std::string(where) + ": confined needs transverse_diameter and transverse_spacing";
    return false;
  }
  if (!Optional(p, "transverse_strain_limit", where, kTransverseStrainLimit, 0.0, out.strain_limit,
                error))
    return false;
  Record(s, "confined", out.confined ? 1.0 : 0.0);
  Record(s, "transverse_strain_limit", out.strain_limit);
  return true;
}

namespace {

// Copies the unconfined material, so every other field is kept. f'cc, taken from a first Mander
// curve with 1.0 as an interim ultimate strain, feeds ConfinedUltimateStrain with rho_s, fyt and
// the transverse strain limit. The final ultimate strain is never below the unconfined one.
bool ManderCore(const Material& unconfined, double fl, double rho_s, const TransverseSteel& t,
                Material& core, std::string& error) {
  const ConcreteLaw& u = unconfined.concrete;
  core = unconfined;
  core.name = "confined core";
  const double fcc_guess = Mander(u.fc, u.ec, u.fr, fl, 1.0).peak;
  const double ecu = ConfinedUltimateStrain(rho_s, t.fyt, t.strain_limit, fcc_guess);
  core.concrete = Mander(u.fc, u.ec, u.fr, fl, std::max(ecu, u.strain_limit));
  core.concrete.tension_stiffening = u.tension_stiffening;
  if (!(core.concrete.mander_r > 1.0) || !(core.concrete.eps_end > core.concrete.eps_peak)) {
    error =
        "the confined core has no Mander curve: Ec must exceed f'cc / ecc, and the ultimate "
        "strain the peak strain";
    return false;
  }
  return true;
}

}  // namespace

// Worked example: a spiral of 10 diameter at 100 spacing round a 400 core, with rho_cc 0.02, gives
// rho_s = 0.00785, clear 90, arch = 1 - 90 / 800 = 0.8875 and ke = 0.8875 / 0.98 = 0.906. Hoops
// would give 0.788 / 0.98 = 0.804.
bool RoundCore(const Material& unconfined, const TransverseSteel& t, double ds, double ast,
               Material& core, std::string& error) {
  // Mander: rho_s = 4 Asp / (ds s); ke = (1 - s' / 2 ds) / (1 - rho_cc) for a
  // spiral, squared numerator for hoops; f'l = ke rho_s fyh / 2.
  const double asp = BarArea(t.diameter);
  const double rho_s = 4.0 * asp / (ds * t.spacing);
  const double clear = t.spacing - t.diameter;
  const double rho_cc = ast / (kPi * ds * ds / 4.0);
  const double arch = 1.0 - clear / (2.0 * ds);
  const double ke = (t.kind == Transverse::kSpiral ? arch : arch * arch) / (1.0 - rho_cc);
  if (!(arch > 0.0 && ke > 0.0)) {
    error = "the transverse spacing is too wide for the core to be confined (ke <= 0)";
    return false;
  }
  return ManderCore(unconfined, 0.5 * ke * rho_s * t.fyt, rho_s, t, core, error);
}

// legs is the same in both directions and must be at least 2, since each side is split into legs -
// 1 gaps. Each gap w' = side / (legs - 1) - bar diameter, clipped at 0, counts on two faces. A 400
// square core with 3 legs and 25 bars has w' = 175, w2 = 245000 and a first factor of 1 - 245000 /
// 960000 = 0.745.
bool RectangularCore(const Material& unconfined, const TransverseSteel& t, double bc, double dc,
                     double ast, int legs, double bar_diameter, Material& core,
                     std::string& error) {
  // Mander: ke = (1 - sum w'^2 / (6 bc dc)) (1 - s' / 2bc) (1 - s' / 2dc) / (1 - rho_cc),
  // w' the clear distances between restrained bars; f'lx = ke rho_x fyh.
  const double ab = BarArea(t.diameter);
  const double rho_x = legs * ab / (t.spacing * dc);
  const double rho_y = legs * ab / (t.spacing * bc);
  double w2 = 0.0;
  for (double side : {bc, dc}) {
    const double w = side / (legs - 1) - bar_diameter;
    w2 += 2.0 * (legs - 1) * std::max(w, 0.0) * std::max(w, 0.0);
  }
  const double clear = t.spacing - t.diameter;
  const double rho_cc = ast / (bc * dc);
  const double ke = (1.0 - w2 / (6.0 * bc * dc)) * (1.0 - clear / (2.0 * bc)) *
                    (1.0 - clear / (2.0 * dc)) / (1.0 - rho_cc);
  if (!(ke > 0.0)) {
    error = "the ties are too far apart for the core to be confined (ke <= 0)";
    return false;
  }
  // Unequal pressures in the two directions: the smaller governs.
  const double fl = ke * std::min(rho_x, rho_y) * t.fyt;
  // rho_x + rho_y serves as the volumetric ratio for the ultimate strain.
  return ManderCore(unconfined, fl, rho_x + rho_y, t, core, error);
}

// start is in radians, and the n bars are spaced by 2 pi / n, all with one material and host and a
// locked strain of 0.
void BarsOnCircle(SectionDefinition& s, Point c, double r, int n, double a, int material, int host,
                  double start) {
  for (int i = 0; i < n; ++i) {
    const double th = start + 2.0 * kPi * i / n;
    s.bars.push_back({{c.y + r * std::cos(th), c.z + r * std::sin(th)}, a, material, host, 0.0});
  }
}

// Patches add their initial modulus. A steel bar adds its modulus less its host's, so displaced
// area is not counted twice, and a strand only removes its host's. Solving for the strain plane
// caused by the prestress forces, each strand is locked at its prestress strain plus that plane's
// strain at the strand.
void LockPrestress(SectionDefinition& s) {
  // Stiffness of the uncracked section without the strands about the origin,
  // for the plane eps(y, z) = e0 + ky y + kz z.
  double k[3][3] = {};
  auto add = [&](const AreaIntegrals& in, double e) {
    k[0][0] += e * in.a, k[0][1] += e * in.sy, k[0][2] += e * in.sz;
    k[1][1] += e * in.syy, k[1][2] += e * in.syz, k[2][2] += e * in.szz;
  };
  double f[3] = {};
  bool any = false;
  for (const Patch& p : s.patches)
    add(Integrals(p), InitialModulus(s.materials[static_cast<std::size_t>(p.material)]));
  for (const Bar& b : s.bars) {
    const Material& m = s.materials[static_cast<std::size_t>(b.material)];
    const double host =
        b.host >= 0 ? InitialModulus(s.materials[static_cast<std::size_t>(b.host)]) : 0.0;
    if (m.kind == MaterialKind::kStrand) {
      add(Integrals(b), -host);
      const double force = m.strand.fpe * b.area;
      // The load vector holds fpe times area for each strand and that force's moments about the
      // origin.
      f[0] += force, f[1] += force * b.at.y, f[2] += force * b.at.z;
      any = any || force > 0.0;
    } else {
      add(Integrals(b), InitialModulus(m) - host);
    }
  }
  // With no positive prestress force, every strand's locked strain is 0 and nothing is solved.
  if (!any) {
    for (Bar& b : s.bars)
      if (s.materials[static_cast<std::size_t>(b.material)].kind == MaterialKind::kStrand)
        b.locked = 0.0;
    return;
  }
  // Only the upper triangle was summed, so mirroring it completes the matrix.
  k[1][0] = k[0][1], k[2][0] = k[0][2], k[2][1] = k[1][2];
  // Cramer's rule on the symmetric 3 x 3 system k x = f.
  auto det = [](const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  const double d = det(k);
  double x[3] = {};
  for (int c = 0; c < 3; ++c) {
    double m[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[i][j] = j == c ? f[i] : k[i][j];
    // A singular matrix gives x = 0, and each strand then locks at its prestress strain alone.
    // Example: with one strand at the origin of a section symmetric about both axes, sy, sz and
    // syz vanish and x = (fpe A / k[0][0], 0, 0).
    x[c] = d != 0.0 ? det(m) / d : 0.0;
  }
  for (Bar& b : s.bars) {
    const Material& m = s.materials[static_cast<std::size_t>(b.material)];
    if (m.kind != MaterialKind::kStrand) continue;
    const double shortening = x[0] + x[1] * b.at.y + x[2] * b.at.z;
    b.locked = StrandStrainAt(m.strand, m.strand.fpe) + shortening;
  }
}

}  // namespace zanto::sections::parts
