/*
 * Computes AISC 360-16 strengths for the section's steel shape. AiscStrengths resets the output
 * and dispatches on s.steel.kind to a routine for each shape, which fills the compression and
 * tension strengths, the clauses and the flexural strength by axis. It then sets phi_c according
 * to the composite flag that routine left. AiscInteraction turns a filled AiscStrength into a
 * five-point P-M polygon for one axis, while AiscShear works from the shape data on its own. Pipe
 * and Filled refuse sections whose D/t is past their limits and report why through the error
 * string. Filled and General use the Mp and first-yield moments supplied by the caller.
 */
#include "sections/aisc360.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zanto::sections {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kPhiSteelCompression = 0.90;  // E1
constexpr double kPhiComposite = 0.75;         // I2.1b
constexpr double kPhiTension = 0.90;           // D2(a)
constexpr double kPhiFlexure = 0.90;           // F1, I3.4b
// AiscInteraction places the knee of the interaction curve at 0.2 Pc and 0.2 Pt.
constexpr double kH1Break = 0.2;               // H1-1a from Pr / Pc = 0.2
constexpr double kH1Slope = 8.0 / 9.0;
constexpr double kRoundC2 = 0.95;  // I2.2b: C2 of round filled sections

// E3: Fcr from Fy, E, the slenderness Lc / r (Lc = 0: Fy).
double FlexuralBucklingStress(double fy, double e, double lc, double r) {
  // The negated test makes zero, negative or NaN lengths return the squash stress Fy.
  if (!(lc > 0.0)) return fy;
  const double fe = kPi * kPi * e / ((lc / r) * (lc / r));
  // Fy/Fe decides the branch. At 1 the result is 0.658 Fy; at 3 it is the elastic 0.877 Fe.
  return fy / fe <= 2.25 ? std::pow(0.658, fy / fe) * fy : 0.877 * fe;  // E3-2, E3-3
}

// E7.1: effective width of a slender element of width b, slenderness lambda.
double EffectiveWidth(double b, double lambda, double lambda_r, double fy, double fcr, double c1,
                      double c2) {
  // An element that is not slender at this Fcr keeps its full width.
  if (lambda <= lambda_r * std::sqrt(fy / fcr)) return b;
  const double fel = (c2 * lambda_r / lambda) * (c2 * lambda_r / lambda) * fy;  // E7-5
  const double q = std::sqrt(fel / fcr);
  return b * (1.0 - c1 * q) * q;  // E7-3
}

// The bounds are inclusive, so a slenderness exactly at lp reads compact.
std::string Interpolated(const char* clause, double lambda, double lp, double lr) {
  return std::string(clause) + (lambda <= lp   ? " (compact)"
                                : lambda <= lr ? " (noncompact)"
                                               : " (slender)");
}

bool Pipe(const SectionDefinition& s, AiscStrength& a, std::string& error) {
  const SteelShapeData& p = s.steel;
  const double e = p.e, fy = p.fy, d = p.d, t = p.t, inner = d - 2.0 * t;
  const double lambda = d / t;
  // When this check fails, the output keeps its reset values.
  if (lambda > 0.45 * e / fy) {
    error = "steel_pipe: D/t = " + std::to_string(lambda) +
            " exceeds 0.45 E/Fy = " + std::to_string(0.45 * e / fy) +
            ", beyond AISC 360-16 F8 and E7";
    return false;
  }
  const double ag = kPi * (d * d - inner * inner) / 4.0;
  const double i = kPi * (std::pow(d, 4) - std::pow(inner, 4)) / 64.0;
  const double sx = i / (d / 2.0), zx = (std::pow(d, 3) - std::pow(inner, 3)) / 6.0;
  a.steel_area = ag;
  // Compression: E3 with E7 for a slender wall (D/t > 0.11 E/Fy): Ae by E7-6.
  const double fcr = FlexuralBucklingStress(fy, e, p.effective_length, std::sqrt(i / ag));
  const double lambda_r = 0.11 * e / fy;
  // A slender wall scales the gross area by the E7-6 factor, which falls as D/t rises.
  const double ae = lambda <= lambda_r ? ag : (0.038 * e / (fy * lambda) + 2.0 / 3.0) * ag;
  a.pn_compression = fcr * ae;
  a.compression_clause =
      lambda <= lambda_r ? "E3 (nonslender wall)" : "E3 with E7 (slender wall, E7-6)";
  a.pn_tension = fy * ag;
  a.tension_clause = "D2(a)";
  // Flexure F8: compact D/t <= 0.07 E/Fy, noncompact <= 0.31 E/Fy.
  const double lp = 0.07 * e / fy, lr = 0.31 * e / fy;
  // The compact case uses Mp. Above lp the moment follows F8-2, and above lr it switches to the
  // elastic F8-4 form with S.
  double mn = fy * zx;  // F8-1
  if (lambda > lr) {
    mn = 0.33 * e / lambda * sx;  // F8-4, F8-3
  } else if (lambda > lp) {
    mn = (0.021 * e / lambda + fy) * sx;  // F8-2
  }
  // The circular section is the same about both axes, so both slots share one result.
  for (AiscAxis& x : a.axis) x = {mn, zx, sx, Interpolated("F8", lambda, lp, lr)};
  return true;
}

// The error string is never written and the function always returns true.
bool H(const SectionDefinition& s, AiscStrength& a, std::string&) {
  const SteelShapeData& p = s.steel;
  const double e = p.e, fy = p.fy, d = p.d, bf = p.bf, tf = p.tf, tw = p.tw, h = d - 2.0 * tf;
  const double ag = 2.0 * bf * tf + h * tw;
  const double is = (bf * d * d * d - (bf - tw) * h * h * h) / 12.0;
  const double iw = (2.0 * tf * bf * bf * bf + h * tw * tw * tw) / 12.0;
  const double zs = bf * tf * (d - tf) + tw * h * h / 4.0, ss = is / (d / 2.0);
  const double zw = bf * bf * tf / 2.0 + h * tw * tw / 4.0, sw = iw / (bf / 2.0);
  a.steel_area = ag;
  const double root = std::sqrt(e / fy);
  // Compression: E3 about the weak axis, E7 for slender flanges (Table
  // B4.1a case 1, c1 0.22, c2 1.49) and web (case 5, c1 0.18, c2 1.31).
  const double fcr = FlexuralBucklingStress(fy, e, p.effective_length, std::sqrt(iw / ag));
  const double lf = bf / (2.0 * tf), lw = h / tw;
  const double bef = EffectiveWidth(bf / 2.0, lf, 0.56 * root, fy, fcr, 0.22, 1.49);
  const double hew = EffectiveWidth(h, lw, 1.49 * root, fy, fcr, 0.18, 1.31);
  // Each flange has two outstands of width bf/2, hence four lost strips of tf, plus the web's lost
  // height.
  const double ae = ag - 4.0 * (bf / 2.0 - bef) * tf - (h - hew) * tw;
  a.pn_compression = fcr * ae;
  a.compression_clause = ae < ag ? "E3 with E7 (slender elements)" : "E3 (nonslender)";
  a.pn_tension = fy * ag;
  a.tension_clause = "D2(a)";
  // Flexure, braced by the soil (Lb = 0): strong axis F2 or F3 by the
  // flanges, weak axis F6.
  const double lpf = 0.38 * root, lrf = 1.0 * root;
  double strong = fy * zs;
  if (lf > lrf) {
    // kc is clamped to [0.35, 0.76].
    const double kc = std::clamp(4.0 / std::sqrt(lw), 0.35, 0.76);
    strong = 0.9 * e * kc * ss / (lf * lf);  // F3-2
  } else if (lf > lpf) {
    // Interpolates linearly on flange slenderness from Mp at lpf down to 0.7 Fy S at lrf.
    strong = fy * zs - (fy * zs - 0.7 * fy * ss) * (lf - lpf) / (lrf - lpf);  // F3-1
  }
  const double mpw = std::min(fy * zw, 1.6 * fy * sw);  // F6-1
  double weak = mpw;
  if (lf > lrf) {
    weak = 0.69 * e / (lf * lf) * sw;  // F6-3, F6-4
  } else if (lf > lpf) {
    weak = mpw - (mpw - 0.7 * fy * sw) * (lf - lpf) / (lrf - lpf);  // F6-2
  }
  // Slot 0 takes the strong-axis entry when strong_about_z is set, otherwise slot 1 does.
  const int strong_axis = p.strong_about_z ? 0 : 1;
  a.axis[strong_axis] = {
      strong, zs, ss,
      lf <= lpf ? std::string("F2-1 (compact, Lb = 0)") : Interpolated("F3", lf, lpf, lrf)};
  a.axis[1 - strong_axis] = {weak, zw, sw, Interpolated("F6", lf, lpf, lrf)};
  // Only a note is added; the F2/F3 strength above is kept unchanged.
  if (lw > 3.76 * root)
    a.notes.push_back(
        "the web is not compact for flexure (h/tw > 3.76 sqrt(E/Fy)): F4 and F5 are "
        "not applied");
  return true;
}

bool Filled(const SectionDefinition& s, const double first_yield[2], const double mp[2],
            AiscStrength& a, std::string& error) {
  const SteelShapeData& p = s.steel;
  // The concrete_material index is used unchecked.
  const Material& c = s.materials[static_cast<std::size_t>(p.concrete_material)];
  const double e = p.e, fy = p.fy, d = p.d, t = p.t, inner = d - 2.0 * t;
  const double fc = c.concrete.fc, ec = c.concrete.ec;
  const double lambda = d / t;
  // This limit equals flr below, so the flexural interpolation never runs past My.
  if (lambda > 0.31 * e / fy) {
    error = "filled_pipe: D/t = " + std::to_string(lambda) +
            " exceeds 0.31 E/Fy = " + std::to_string(0.31 * e / fy) +
            ", the limit of AISC 360-16 Table I1.1a";
    return false;
  }
  // Set before the strengths so that AiscStrengths gives this shape the composite phi.
  a.composite = true;
  const double as = kPi * (d * d - inner * inner) / 4.0, ac = kPi * inner * inner / 4.0;
  const double is = kPi * (std::pow(d, 4) - std::pow(inner, 4)) / 64.0;
  const double ic = kPi * std::pow(inner, 4) / 64.0;
  a.steel_area = as;
  // I2.2b: Pno by the wall's slenderness (Table I1.1a: 0.15, 0.19 E/Fy).
  const double lp = 0.15 * e / fy, lr = 0.19 * e / fy;
  const double pp = fy * as + kRoundC2 * fc * ac;  // I2-9b
  const double py = fy * as + 0.7 * fc * ac;       // I2-9d
  double pno = pp;
  if (lambda > lr) {
    const double fcr = 0.72 * fy / std::pow(lambda * fy / e, 0.2);  // I2-13
    pno = fcr * as + 0.7 * fc * ac;                                 // I2-12
  } else if (lambda > lp) {
    // Parabolic drop from Pp to Py. Halfway between lp and lr it gives Pp - 0.25 (Pp - Py).
    pno = pp - (pp - py) / ((lr - lp) * (lr - lp)) * (lambda - lp) * (lambda - lp);  // I2-9c
  }
  a.pn_compression = pno;
  // A zero effective length leaves Pno with no length reduction.
  if (p.effective_length > 0.0) {
    const double c3 = std::min(0.45 + 3.0 * as / (as + ac), 0.9);  // I2-13
    // The effective stiffness combines steel EI and C3 times the concrete's Ec Ic.
    const double pe =
        kPi * kPi * (e * is + c3 * ec * ic) / (p.effective_length * p.effective_length);
    a.pn_compression =
        pno / pe <= 2.25 ? pno * std::pow(0.658, pno / pe) : 0.877 * pe;  // I2-2, I2-3
  }
  a.compression_clause = Interpolated("I2.2b", lambda, lp, lr);
  a.pn_tension = fy * as;  // I2-14
  a.tension_clause = "I2.2c";
  // I3.4b: compact Mp; noncompact between Mp and My (Table I1.1b: 0.09,
  // 0.31 E/Fy). Mp by the plastic stress distribution with 0.95 f'c.
  const double flp = 0.09 * e / fy, flr = 0.31 * e / fy;
  for (int i = 0; i < 2; ++i) {
    double mn = mp[i];
    if (lambda > flp)
      mn = mp[i] - (mp[i] - first_yield[i]) * (lambda - flp) / (flr - flp);  // I3-3b
    // The moduli are those of the steel pipe alone.
    a.axis[i] = {mn, (std::pow(d, 3) - std::pow(inner, 3)) / 6.0, is / (d / 2.0),
                 Interpolated("I3.4b", lambda, flp, flr)};
  }
  if (lambda > flp)
    a.notes.push_back(
        "noncompact for flexure: My taken as the first-yield moment of the "
        "moment-curvature analysis");
  return true;
}

void General(const SectionDefinition& s, const double mp[2], AiscStrength& a) {
  const Material& steel = s.materials[static_cast<std::size_t>(s.steel.steel_material)];
  double as = 0.0, po = 0.0, pt = 0.0;
  for (const Patch& q : s.patches) {
    const Material& m = s.materials[static_cast<std::size_t>(q.material)];
    const double area = Integrals(q).a;
    if (m.kind == MaterialKind::kSteel)
      as += area, po += m.steel.fy * area, pt += m.steel.fy * area;
    // Concrete figures count at 0.85 f'c of their gross area; hosted bars take their share back
    // below.
    if (m.kind == MaterialKind::kConcrete) po += kAciBlockStress * m.concrete.fc * area;
  }
  for (const Bar& b : s.bars) {
    const Material& m = s.materials[static_cast<std::size_t>(b.material)];
    if (m.kind != MaterialKind::kSteel) continue;
    as += b.area, pt += m.steel.fy * b.area;
    po += m.steel.fy * b.area;
    // A bar in concrete replaces concrete, so its area is removed at the host's block stress.
    if (b.host >= 0)
      po -= kAciBlockStress * s.materials[static_cast<std::size_t>(b.host)].concrete.fc * b.area;
  }
  // The composite flag depends only on whether a concrete material is named.
  a.composite = s.steel.concrete_material >= 0;
  a.steel_area = as;
  a.pn_compression = po;
  a.pn_tension = pt;
  a.compression_clause = a.composite ? "I2.1b (plastic, Lc = 0)" : "E3 (Fy Ag, Lc = 0)";
  a.tension_clause = a.composite ? "I2.1c" : "D2(a)";
  // S of the steel alone: its moment of inertia about its own centroid over
  // the distance to its farthest fibre.
  AreaIntegrals st;
  double lo[2] = {0.0, 0.0}, hi[2] = {0.0, 0.0};
  bool any = false;
  // The first call sets the bounds and later calls only widen them. Slot 0 takes the coordinates
  // measured for Axis::kZ, slot 1 those for Axis::kY.
  auto widen = [&](double l0, double h0, double l1, double h1) {
    lo[0] = any ? std::min(lo[0], l0) : l0, hi[0] = any ? std::max(hi[0], h0) : h0;
    lo[1] = any ? std::min(lo[1], l1) : l1, hi[1] = any ? std::max(hi[1], h1) : h1;
    any = true;
  };
  for (const Patch& q : s.patches) {
    if (s.materials[static_cast<std::size_t>(q.material)].kind != MaterialKind::kSteel) continue;
    st += Integrals(q);
    // Only figures with a positive sign widen the bounds, so holes never extend the farthest
    // fibre.
    if (q.sign > 0.0) {
      const auto ez = Extent(q, Axis::kZ), ey = Extent(q, Axis::kY);
      widen(ez.first, ez.second, ey.first, ey.second);
    }
  }
  for (const Bar& b : s.bars) {
    if (s.materials[static_cast<std::size_t>(b.material)].kind != MaterialKind::kSteel) continue;
    st += Integrals(b);
    widen(b.at.y, b.at.y, b.at.z, b.at.z);
  }
  for (int i = 0; i < 2; ++i) {
    double sx = 0.0;
    if (st.a > 0.0) {
      const double c = (i == 0 ? st.sy : st.sz) / st.a;
      // Parallel-axis shift of the second moment to the steel's own centroid.
      const double in = (i == 0 ? st.syy : st.szz) - st.a * c * c;
      const double far = std::max(hi[i] - c, c - lo[i]);
      // A section with no spread about its centroid keeps S at zero.
      if (far > 0.0) sx = in / far;
    }
    // Z is recovered as Mp over the Fy of steel_material.
    a.axis[i] = {mp[i], mp[i] / steel.steel.fy, sx, "plastic moment (compact)"};
  }
  a.notes.push_back("general section: taken as compact and braced; local buckling is not checked");
}

}  // namespace

bool AiscStrengths(const SectionDefinition& s, const double plastic_moment[2],
                   const double first_yield[2], AiscStrength& out, std::string& error) {
  // Resets the output so no values from an earlier call survive.
  out = AiscStrength();
  out.phi_t = kPhiTension;
  out.phi_b = kPhiFlexure;
  bool ok = true;
  switch (s.steel.kind) {
    case SteelShapeKind::kPipe:
      ok = Pipe(s, out, error);
      break;
    case SteelShapeKind::kH:
      ok = H(s, out, error);
      break;
    case SteelShapeKind::kFilledPipe:
      ok = Filled(s, first_yield, plastic_moment, out, error);
      break;
    case SteelShapeKind::kGeneral:
      General(s, plastic_moment, out);
      break;
    case SteelShapeKind::kNone:
      error = "no steel shape for AISC 360-16";
      return false;
  }
  // Runs even when a routine failed, as long as the switch did not return.
  out.phi_c = out.composite ? kPhiComposite : kPhiSteelCompression;
  return ok;
}

Interaction AiscInteraction(const AiscStrength& a, Axis axis) {
  const double mn = a.axis[static_cast<int>(axis)].mn;
  const double pc = a.pn_compression, pt = a.pn_tension;
  struct Vertex {
    double p, m;
    const char* tag;
  };
  const Vertex v[] = {{pc, 0.0, "pure compression"},
                      {kH1Break * pc, (1.0 - kH1Break) / kH1Slope * mn, "H1-1a/H1-1b"},
                      {0.0, mn, "pure bending"},
                      {-kH1Break * pt, (1.0 - kH1Break) / kH1Slope * mn, "H1-1a/H1-1b"},
                      {-pt, 0.0, "pure tension"}};
  Interaction out;
  for (const Vertex& x : v) {
    InteractionPoint pt_;
    pt_.p = x.p;
    pt_.m = x.m;
    // Points with P of zero or above, pure bending included, take phi_c; only tension points take
    // phi_t.
    pt_.phi_p = x.p >= 0.0 ? a.phi_c : a.phi_t;
    pt_.phi_m = a.phi_b;
    pt_.design_p = pt_.phi_p * x.p;
    pt_.design_m = pt_.phi_m * x.m;
    pt_.tag = x.tag;
    out.push_back(pt_);
  }
  return out;
}

ShearStrength AiscShear(const SectionDefinition& s, Axis axis) {
  ShearStrength r;
  const SteelShapeData& p = s.steel;
  const double e = p.e, fy = p.fy;
  r.phi = 0.90;
  switch (p.kind) {
    case SteelShapeKind::kPipe:
    case SteelShapeKind::kFilledPipe: {
      // G5: Fcr the larger of G5-2a (with Lv) and G5-2b, at most 0.6 Fy.
      const double lambda = p.d / p.t, inner = p.d - 2.0 * p.t;
      const double ag = kPi * (p.d * p.d - inner * inner) / 4.0;
      double fcr = 0.78 * e / std::pow(lambda, 1.5);
      if (p.shear_length > 0.0)
        fcr = std::max(fcr, 1.60 * e / (std::sqrt(p.shear_length / p.d) * std::pow(lambda, 1.25)));
      fcr = std::min(fcr, 0.6 * fy);
      // Half the gross area carries the shear.
      r.vn = fcr * ag / 2.0;  // G5-1
      r.clause = p.kind == SteelShapeKind::kPipe ? "AISC 360-16 G5" : "AISC 360-16 I4.1(a) with G5";
      break;
    }
    case SteelShapeKind::kH: {
      // True when the shear runs along the web, that is, when the requested axis is the strong
      // axis.
      const bool web = (axis == Axis::kZ) == p.strong_about_z;
      const double root = std::sqrt(e / fy);
      if (web) {
        // G2.1: rolled I-shapes with h/tw <= 2.24 sqrt(E/Fy) have Cv1 = 1 and phi = 1.00.
        const double h = p.d - 2.0 * p.tf, ratio = h / p.tw, kv = 5.34;
        double cv1 = 1.0;
        if (ratio <= 2.24 * root) {
          // phi rises to 1.00 only in this stocky-web range; between it and the G2-4 limit, Cv1
          // stays 1 and phi stays 0.90.
          r.phi = 1.00;
        } else if (ratio > 1.10 * std::sqrt(kv) * root) {
          cv1 = 1.10 * std::sqrt(kv) * root / ratio;  // G2-4
        }
        r.vn = 0.6 * fy * p.d * p.tw * cv1;  // G2-1
        r.clause = "AISC 360-16 G2.1";
      } else {
        // G6: both flanges, h/tw taken as bf / 2tf, kv = 1.2.
        const double ratio = p.bf / (2.0 * p.tf), kv = 1.2, a = std::sqrt(kv) * root;
        double cv2 = 1.0;
        if (ratio > 1.37 * a) {
          cv2 = 1.51 * kv * e / (ratio * ratio * fy);  // G2-11
        } else if (ratio > 1.10 * a) {
          cv2 = 1.10 * a / ratio;  // G2-10
        }
        // The factor 2 counts both flanges.
        r.vn = 2.0 * 0.6 * fy * p.bf * p.tf * cv2;  // G6-1
        r.clause = "AISC 360-16 G6";
      }
      break;
    }
    case SteelShapeKind::kGeneral:
      // A general shape without a positive shear_area gives no shear result.
      if (!(p.shear_area > 0.0)) return r;
      r.vn = 0.6 * fy * p.shear_area;
      r.clause = "AISC 360-16 G2.1 with Cv1 = 1 (shear_area given)";
      break;
    case SteelShapeKind::kNone:
      return r;
  }
  // Only the cases that produced a strength reach this point; vc and vs are zeroed so vn alone is
  // the steel strength.
  r.given = true;
  r.vs = 0.0;
  r.vc = 0.0;
  r.phi_vn = r.phi * r.vn;
  return r;
}

}  // namespace zanto::sections
