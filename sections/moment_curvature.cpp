#include "sections/moment_curvature.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zanto::sections {

namespace {

// Concrete of a confined section reaches its "yield" at this strain when it
// has no unconfined peak of its own (Priestley's first-yield definition).
constexpr double kConcreteYieldStrain = 0.002;
// The march over the curvature: its first curvature (a strain difference
// over the depth), its ratio and the largest curvature tried; bisections.
constexpr double kProbeStrain = 1.0e-6;
constexpr double kMarchRatio = 1.2;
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
  double moment = 0.0;
};

// The section at one axial load, with the concrete fibres that have cracked
// on the path so far (a crack does not close in tension again).
class Section {
 public:
  Section(const FibreModel& f, std::span<const Material> m, double p)
      : f_(f), m_(m), p_(p), cracked_(f.fibres.size(), 0) {}

  using Cracks = std::vector<unsigned char>;
  const Cracks& cracks() const { return cracked_; }
  void Restore(const Cracks& c) { cracked_ = c; }
  void Forget() { std::fill(cracked_.begin(), cracked_.end(), 0); }

  // The fibres of concrete strained past their cracking strain at a state.
  void Commit(double kappa, const State& s) {
    for (std::size_t i = 0; i < f_.fibres.size(); ++i) {
      const Fibre& fb = f_.fibres[i];
      const Material& mat = m_[static_cast<std::size_t>(fb.material)];
      if (mat.kind != MaterialKind::kConcrete || fb.area <= 0.0) continue;
      if (-StrainAt(f_, s.eps0, kappa, fb.u) > mat.concrete.fr / mat.concrete.ec) cracked_[i] = 1;
    }
  }

  State At(double kappa, double guess) const {
    State s;
    s.eps0 = guess;
    LawOptions o;
    o.cracked = cracked_.data();
    if (!SolveAxialStrain(f_, m_, StressLaw::kCurves, p_, kappa, s.eps0, o)) return s;
    s.ok = true;
    s.moment = Integrate(f_, m_, StressLaw::kCurves, s.eps0, kappa, o).m;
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
    LawOptions o;
    o.cracked = cracked_.data();
    const Resultant r = Integrate(f_, m_, StressLaw::kCurves, s.eps0, kappa, o);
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
  Cracks cracked_;
};

// One state of the march along the curvature, with the cracks up to it.
struct Step {
  double kappa = 0.0;
  State state;
  Section::Cracks cracks;
};

// Where `reached` first holds between two steps of the march (the first
// does not reach, the second does), by bisection from the first step's
// state and cracks. Returns the largest curvature that does not reach, its
// state, and in `hi` the least that does.
template <class Reached>
double Bisect(Section& sec, const Step& from, double& hi, State& lo_state, Reached reached) {
  sec.Restore(from.cracks);
  double lo = from.kappa;
  lo_state = from.state;
  for (int i = 0; i < kBisections && hi - lo > kRelativeCurvature * hi; ++i) {
    const double mid = 0.5 * (lo + hi);
    const State st = sec.At(mid, lo_state.eps0);
    if (reached(st)) {
      hi = mid;
    } else {
      lo = mid;
      lo_state = st;
    }
  }
  return lo;
}

// The first step of the march where `reached` holds; -1 when none does.
template <class Reached>
int FirstReached(const std::vector<Step>& march, Reached reached) {
  for (std::size_t i = 0; i < march.size(); ++i)
    if (reached(march[i].state)) return static_cast<int>(i);
  return -1;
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
  Section sec(f, materials, p);
  const double depth = f.top - f.bottom;
  const State s0 = sec.At(0.0, 0.0);
  if (!s0.ok || s0.failure >= 1.0) {
    const AxialRange r = CurveAxialRange(f, materials);
    error = "the section cannot carry the axial load " + std::to_string(p) + " (it carries from " +
            std::to_string(r.tension) + " to " + std::to_string(r.compression) + ")";
    return false;
  }

  // The march: curvatures growing by a small ratio from a tiny one, each
  // state from the one before and the cracks so far, until a limit.
  std::vector<Step> march;
  march.push_back({0.0, s0, sec.cracks()});
  sec.Commit(0.0, s0);
  const double largest = kLargestStrainSpan / depth;
  State failed;
  double failed_kappa = 0.0;
  // Past its peak, near the squash load, the moment a strain plane carries
  // with the axial load can fall to nothing: the section has failed there.
  double peak = 0.0;
  auto lost = [&](const State& st) { return st.ok && peak > 0.0 && st.moment <= 0.0; };
  for (double k = kProbeStrain / depth;; k *= kMarchRatio) {
    if (k > largest) {
      out.failure = Limit::kCurvatureRange;
      break;
    }
    const State st = sec.At(k, march.back().state.eps0);
    peak = std::max(peak, st.ok ? st.moment : 0.0);
    if (sec.Failed(st) || lost(st)) {
      failed = st;
      failed_kappa = k;
      break;
    }
    march.push_back({k, st, sec.cracks()});
    sec.Commit(k, st);
  }
  // Failure between the last step and the next, where a limit is reached.
  double ku = march.back().kappa;
  State su = march.back().state;
  if (out.failure != Limit::kCurvatureRange) {
    double hi = failed_kappa;
    ku = Bisect(sec, march.back(), hi, su,
                [&](const State& st) { return sec.Failed(st) || lost(st); });
    const State beyond = sec.At(hi, su.eps0);
    out.failure = beyond.ok && beyond.failure >= 1.0   ? beyond.which
                  : failed.ok && failed.failure >= 1.0 ? failed.which
                                                       : Limit::kAxialCapacity;
  }
  if (!(ku > 0.0)) {
    error = "the section fails as soon as it bends under the axial load " + std::to_string(p);
    return false;
  }

  // Cracking and first yield: the first step where each is reached, refined
  // from the step before.
  double kcr = 0.0, ky = 0.0;
  auto cracked = [](const State& x) { return !x.ok || x.crack >= 0.0; };
  auto yielded = [](const State& x) { return !x.ok || x.yield >= 1.0; };
  if (f.has_concrete) {
    const int i = FirstReached(march, cracked);
    if (i == 0) {
      out.cracking.what = "cracked by the axial load alone";
    } else if (i < 0 && !(su.crack >= 0.0)) {
      out.cracking.what = "no cracking before failure";
    } else {
      const std::size_t from = i < 0 ? march.size() - 1 : static_cast<std::size_t>(i - 1);
      double hi = i < 0 ? ku : march[static_cast<std::size_t>(i)].kappa;
      State st;
      kcr = Bisect(sec, march[from], hi, st, cracked);
      out.cracking = {true, kcr, sec.Point(kcr, st).moment, "extreme tension concrete at fr"};
    }
  } else {
    out.cracking.what = "no concrete";
  }
  {
    const int i = FirstReached(march, yielded);
    if (i == 0) {
      out.first_yield.what = "yielded under the axial load alone";
    } else if (i < 0 && !(su.yield >= 1.0)) {
      out.first_yield.what = "no yield before failure";
    } else {
      const std::size_t from = i < 0 ? march.size() - 1 : static_cast<std::size_t>(i - 1);
      double hi = i < 0 ? ku : march[static_cast<std::size_t>(i)].kappa;
      State st;
      ky = Bisect(sec, march[from], hi, st, yielded);
      const State at = sec.At(hi, st.eps0);
      out.first_yield = {true, ky, sec.Point(ky, st).moment,
                         at.ok ? at.yield_what : std::string("yield")};
      out.ei_yield = out.first_yield.moment / ky;
    }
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

  sec.Forget();
  sec.Commit(0.0, s0);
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
    sec.Commit(k, st);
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
