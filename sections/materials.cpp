#include "sections/materials.h"

#include <algorithm>
#include <cmath>

namespace zanto::sections {

namespace {

// Hognestad: the descending branch falls by 15 % of f''c from e0 to 0.0038.
constexpr double kHognestadDrop = 0.15;
constexpr double kHognestadEnd = 0.0038;
// Mander: strain at the unconfined peak, and eps_cc = eps_co [1 + 5 (f'cc / f'co - 1)].
constexpr double kManderEpsCo = 0.002;
constexpr double kManderStrainFactor = 5.0;
// Tension stiffening after cracking: f = fr (ecr / e)^0.4 (Belarbi and Hsu).
constexpr double kStiffeningExponent = 0.4;
// Priestley: ecu = 0.004 + 1.4 rho_s fyh esu / f'cc.
constexpr double kConfinedBase = 0.004;
constexpr double kConfinedFactor = 1.4;

double ConcreteTension(const ConcreteLaw& c, double tensile_strain) {
  const double ecr = c.fr / c.ec;
  if (tensile_strain <= ecr) return c.ec * tensile_strain;
  if (!c.tension_stiffening) return 0.0;
  return c.fr * std::pow(ecr / tensile_strain, kStiffeningExponent);
}

double ConcreteCompression(const ConcreteLaw& c, double e) {
  if (c.confined) {
    if (e > c.eps_end) return 0.0;
    const double x = e / c.eps_peak;
    return c.peak * x * c.mander_r / (c.mander_r - 1.0 + std::pow(x, c.mander_r));
  }
  if (e <= c.eps_peak) {
    const double x = e / c.eps_peak;
    return c.peak * (2.0 * x - x * x);
  }
  if (e <= c.eps_end) {
    return c.peak * (1.0 - kHognestadDrop * (e - c.eps_peak) / (c.eps_end - c.eps_peak));
  }
  return 0.0;
}

double SteelStress(const SteelLaw& s, double e) {
  const double a = std::fabs(e);
  double f = s.es * a;
  if (f > s.fy) {
    f = s.fy;
    if (s.hardening_ratio > 0.0 && a > s.hardening_strain) {
      f = std::min(s.fy + s.hardening_ratio * s.es * (a - s.hardening_strain), s.fu);
    }
  }
  return e < 0.0 ? -f : f;
}

}  // namespace

double CrackedConcreteStress(const ConcreteLaw& c, double strain) {
  if (strain >= 0.0) return ConcreteCompression(c, strain);
  if (!c.tension_stiffening) return 0.0;
  const double t = -strain, ecr = c.fr / c.ec;
  return -std::min(c.ec * t, c.fr * std::pow(ecr / std::max(t, ecr), kStiffeningExponent));
}

double StrandTension(const StrandLaw& s, double t) {
  if (t <= 0.0) return s.ep * t;  // shortened beyond its locked strain: elastic
  const double shape = std::pow(1.0 + std::pow(s.b * t, s.r), 1.0 / s.r);
  return std::min(s.ep * t * (s.q + (1.0 - s.q) / shape), s.fpu);
}

double StrandStrainAt(const StrandLaw& s, double stress) {
  // The formula rises monotonically to fpu: bisection on the strain.
  double lo = 0.0, hi = 1.0e-3;
  while (StrandTension(s, hi) < stress && hi < 1.0) hi *= 2.0;
  for (int i = 0; i < 200 && hi - lo > 1.0e-15; ++i) {
    const double mid = 0.5 * (lo + hi);
    (StrandTension(s, mid) < stress ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

double Stress(const Material& m, double strain, double locked) {
  switch (m.kind) {
    case MaterialKind::kConcrete:
      return strain >= 0.0 ? ConcreteCompression(m.concrete, strain)
                           : -ConcreteTension(m.concrete, -strain);
    case MaterialKind::kSteel:
      return SteelStress(m.steel, strain);
    case MaterialKind::kStrand:
      return -StrandTension(m.strand, locked - strain);
  }
  return 0.0;
}

double YieldStrain(const SteelLaw& s) {
  return s.fy / s.es;
}

double InitialModulus(const Material& m) {
  switch (m.kind) {
    case MaterialKind::kConcrete:
      return m.concrete.ec;
    case MaterialKind::kSteel:
      return m.steel.es;
    case MaterialKind::kStrand:
      return m.strand.ep;
  }
  return 0.0;
}

ConcreteLaw Hognestad(double fc, double ec, double fr, double peak_ratio, double strain_limit) {
  ConcreteLaw c;
  c.fc = fc;
  c.ec = ec;
  c.fr = fr;
  c.peak = peak_ratio * fc;
  c.eps_peak = 2.0 * c.peak / ec;
  c.eps_end = std::max(kHognestadEnd, c.eps_peak * (1.0 + 1.0e-9));
  c.strain_limit = strain_limit;
  return c;
}

ConcreteLaw Mander(double fc, double ec, double fr, double fl, double eps_cu) {
  ConcreteLaw c;
  c.fc = fc;
  c.ec = ec;
  c.fr = fr;
  c.confined = true;
  // f'cc = f'co (-1.254 + 2.254 sqrt(1 + 7.94 f'l / f'co) - 2 f'l / f'co)
  const double ratio = fl / fc;
  c.peak = fc * (-1.254 + 2.254 * std::sqrt(1.0 + 7.94 * ratio) - 2.0 * ratio);
  c.eps_peak = kManderEpsCo * (1.0 + kManderStrainFactor * (c.peak / fc - 1.0));
  const double esec = c.peak / c.eps_peak;
  // A secant modulus at or above Ec (a very weak Ec given by hand) leaves no
  // curve; the caller checks Ec > Esec first.
  c.mander_r = ec / (ec - esec);
  c.eps_end = eps_cu;
  c.strain_limit = eps_cu;
  return c;
}

double ConfinedUltimateStrain(double rho_s, double fyh, double esu, double fcc) {
  return kConfinedBase + kConfinedFactor * rho_s * fyh * esu / fcc;
}

}  // namespace zanto::sections
