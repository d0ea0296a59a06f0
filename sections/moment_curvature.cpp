#include "sections/moment_curvature.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zanto::sections {

namespace {

// Concrete of a confined section reaches its "yield" at this strain when it
// has no unconfined peak of its own (Priestley's first-yield definition).
constexpr double kConcreteYieldStrain = 0.002;
// Searches over the curvature: first probe in strain over the depth, the
// largest curvature tried, bisection steps.
constexpr double kProbeStrain = 1.0e-4;
constexpr double kLargestStrainSpan = 10.0;
constexpr int kBisections = 60;
constexpr double kRelativeCurvature = 1.0e-10;
// The uncracked rigidity: M / phi at this share of the first curve point.
constexpr double kTinyShare = 1.0e-4;
// The first point of a curve, as a share of half the first event's curvature.
constexpr double kFirstShare = 0.05;

struct State {
  bool ok = false;
  double eps0 = 0.0;
  double failure = 0.0;  // largest strain over its limit; >= 1 is failure
  Limit which = Limit::kNone;
  double yield = 0.0;  // largest strain over its yield strain
  std::string yield_what;
  double crack = -1.0;  // >= 0: the extreme tension concrete has cracked
};

class Section {
 public:
  Section(const FibreModel& f, std::span<const Material> m, double p) : f_(f), m_(m), p_(p) {}

  State At(double kappa, double guess) const {
    State s;
    s.eps0 = guess;
    if (!SolveAxialStrain(f_, m_, StressLaw::kCurves, p_, kappa, s.eps0)) return s;
    s.ok = true;
    for (std::size_t i = 0; i < m_.size(); ++i) {
      const MaterialExtent& e = f_.extent[i];
      if (!e.present) continue;
      const Material& mat = m_[i];
      const double hi = StrainAt(f_, s.eps0, kappa, e.hi), lo = StrainAt(f_, s.eps0, kappa, e.lo);
      if (mat.kind == MaterialKind::kConcrete) {
        const ConcreteLaw& c = mat.concrete;
        // Unconfined concrete of a confined section spalls; it ends nothing.
        if (c.confined || !f_.has_confined)
          Worse(s, hi / c.strain_limit,
                c.confined ? Limit::kConfinedCrushing : Limit::kConcreteCrushing);
        const double ey = c.confined ? kConcreteYieldStrain : c.eps_peak;
        Yield(s, hi / ey, "concrete at its peak strain");
        s.crack = std::max(s.crack, -lo - c.fr / c.ec);
      } else if (mat.kind == MaterialKind::kSteel) {
        const double a = std::max(std::fabs(hi), std::fabs(lo));
        Worse(s, a / mat.steel.strain_limit, Limit::kSteelStrain);
        // A tie (a symmetric section) counts as yielding in tension.
        const bool tension = std::fabs(lo) >= std::fabs(hi) * (1.0 - 1.0e-9) ? lo < 0.0 : hi < 0.0;
        Yield(s, a / YieldStrain(mat.steel),
              tension ? "steel yields in tension" : "steel yields in compression");
      }
    }
    for (const Fibre& fb : f_.fibres) {
      const Material& mat = m_[static_cast<std::size_t>(fb.material)];
      if (mat.kind != MaterialKind::kStrand || fb.area <= 0.0) continue;
      const double t = fb.locked - StrainAt(f_, s.eps0, kappa, fb.u);
      Worse(s, t / mat.strand.strain_limit, Limit::kStrandStrain);
      Yield(s, t / StrandStrainAt(mat.strand, kStrandYieldRatio * mat.strand.fpu), "strand at fpy");
    }
    return s;
  }

  bool Failed(const State& s) const { return !s.ok || s.failure >= 1.0; }

  CurvePoint Point(double kappa, const State& s) const {
    const Resultant r = Integrate(f_, m_, StressLaw::kCurves, s.eps0, kappa);
    return {kappa, r.m, StrainAt(f_, s.eps0, kappa, f_.top),
            StrainAt(f_, s.eps0, kappa, f_.bottom)};
  }

 private:
  static void Worse(State& s, double ratio, Limit which) {
    if (ratio > s.failure) s.failure = ratio, s.which = which;
  }
  static void Yield(State& s, double ratio, const char* what) {
    if (ratio > s.yield) s.yield = ratio, s.yield_what = what;
  }

  const FibreModel& f_;
  std::span<const Material> m_;
  double p_;
};

// The least curvature in (lo, hi] where `reached` holds, by bisection; `lo`
// must not reach, `hi` must. Returns the last curvature that does not reach.
template <class Reached>
double Bisect(const Section& s, double lo, double& hi, State& lo_state, Reached reached) {
  for (int i = 0; i < kBisections && hi - lo > kRelativeCurvature * hi; ++i) {
    const double mid = 0.5 * (lo + hi);
    const State st = s.At(mid, lo_state.eps0);
    if (reached(st)) {
      hi = mid;
    } else {
      lo = mid;
      lo_state = st;
    }
  }
  return lo;
}

}  // namespace

std::string_view LimitName(Limit l) {
  switch (l) {
    case Limit::kNone:
      return "none";
    case Limit::kConcreteCrushing:
      return "concrete crushing";
    case Limit::kConfinedCrushing:
      return "confined core crushing";
    case Limit::kSteelStrain:
      return "steel strain limit";
    case Limit::kStrandStrain:
      return "strand strain limit";
    case Limit::kAxialCapacity:
      return "axial capacity";
    case Limit::kCurvatureRange:
      return "no limit reached";
  }
  return "none";
}

bool ComputeMomentCurvature(const FibreModel& f, std::span<const Material> materials, double p,
                            const CurveOptions& options, MomentCurvature& out, std::string& error) {
  out = MomentCurvature();
  out.axial_load = p;
  const Section sec(f, materials, p);
  const double depth = f.top - f.bottom;
  const State s0 = sec.At(0.0, 0.0);
  if (!s0.ok || s0.failure >= 1.0) {
    const AxialRange r = CurveAxialRange(f, materials);
    error = "the section cannot carry the axial load " + std::to_string(p) + " (it carries from " +
            std::to_string(r.tension) + " to " + std::to_string(r.compression) + ")";
    return false;
  }

  // Failure: double the curvature until a limit is reached, then bisect.
  double lo = 0.0, hi = kProbeStrain / depth;
  State lo_state = s0, hi_state;
  const double largest = kLargestStrainSpan / depth;
  for (;;) {
    hi_state = sec.At(hi, lo_state.eps0);
    if (sec.Failed(hi_state)) break;
    lo = hi, lo_state = hi_state;
    if (hi > largest) break;
    hi *= 2.0;
  }
  double ku = lo;
  if (sec.Failed(hi_state)) {
    ku = Bisect(sec, lo, hi, lo_state, [&](const State& st) { return sec.Failed(st); });
    const State beyond = sec.At(hi, lo_state.eps0);
    out.failure = beyond.ok ? beyond.which : Limit::kAxialCapacity;
    if (out.failure == Limit::kNone) out.failure = Limit::kAxialCapacity;
  } else {
    out.failure = Limit::kCurvatureRange;
  }
  const State su = sec.At(ku, lo_state.eps0);
  if (!(ku > 0.0) || !su.ok) {
    error = "the section fails as soon as it bends under the axial load " + std::to_string(p);
    return false;
  }

  // Cracking and first yield, each where its measure first reaches 0 or 1.
  double kcr = 0.0, ky = 0.0;
  if (f.has_concrete) {
    if (s0.crack >= 0.0) {
      out.cracking.what = "cracked by the axial load alone";
    } else if (su.crack < 0.0) {
      out.cracking.what = "no cracking before failure";
    } else {
      State st = s0;
      double top = ku;
      kcr = Bisect(sec, 0.0, top, st, [](const State& x) { return !x.ok || x.crack >= 0.0; });
      out.cracking = {true, kcr, sec.Point(kcr, st).moment, "extreme tension concrete at fr"};
    }
  } else {
    out.cracking.what = "no concrete";
  }
  if (s0.yield >= 1.0) {
    out.first_yield.what = "yielded under the axial load alone";
  } else if (su.yield < 1.0) {
    out.first_yield.what = "no yield before failure";
  } else {
    State st = s0;
    double top = ku;
    ky = Bisect(sec, 0.0, top, st, [](const State& x) { return !x.ok || x.yield >= 1.0; });
    const State at = sec.At(ky, st.eps0);
    out.first_yield = {true, ky, sec.Point(ky, st).moment, at.yield_what};
    out.ei_yield = out.first_yield.moment / ky;
  }

  // Curvatures: geometric from half the first event to failure, with the
  // events themselves among them.
  const int n = std::max(4, options.points);
  double first = ku;
  for (double k : {kcr, ky})
    if (k > 0.0) first = std::min(first, k);
  first *= 0.5;
  std::vector<double> grid;
  std::vector<double> keys;
  for (double k : {kcr, ky})
    if (k > first && k < ku) keys.push_back(k);
  // The first point lies deep in the uncracked range: below it the pile's
  // rigidity is M1 / phi1, which is then the section's initial rigidity.
  grid.push_back(kFirstShare * first);
  const int free = n - 1 - static_cast<int>(keys.size());
  const double ratio = std::pow(ku / first, 1.0 / std::max(1, free - 1));
  for (int i = 0; i < free; ++i) grid.push_back(i + 1 == free ? ku : first * std::pow(ratio, i));
  grid.insert(grid.end(), keys.begin(), keys.end());
  std::sort(grid.begin(), grid.end());
  grid.erase(
      std::unique(grid.begin(), grid.end(), [](double a, double b) { return b - a <= 1.0e-9 * b; }),
      grid.end());

  {
    const double tiny = kTinyShare * first;
    const State st = sec.At(tiny, s0.eps0);
    if (st.ok) out.ei_initial = sec.Point(tiny, st).moment / tiny;
  }
  double guess = s0.eps0;
  for (double k : grid) {
    State st = sec.At(k, guess);
    if (!st.ok) break;
    guess = st.eps0;
    const CurvePoint cp = sec.Point(k, st);
    out.points.push_back(cp);
    out.max_moment = std::max(out.max_moment, cp.moment);
  }
  if (out.points.empty()) {
    error = "no point of the curve balances the axial load " + std::to_string(p);
    return false;
  }
  const CurvePoint& last = out.points.back();
  out.ultimate = {true, last.curvature, last.moment, std::string(LimitName(out.failure))};
  return true;
}

bool SecantRigidityAt(const MomentCurvature& c, double moment, double& ei) {
  double k0 = 0.0, m0 = 0.0;
  for (const CurvePoint& p : c.points) {
    if (p.moment >= moment) {
      const double k =
          p.moment > m0 ? k0 + (moment - m0) * (p.curvature - k0) / (p.moment - m0) : p.curvature;
      if (!(k > 0.0)) return false;
      ei = moment / k;
      return true;
    }
    k0 = p.curvature, m0 = p.moment;
  }
  return false;
}

}  // namespace zanto::sections
