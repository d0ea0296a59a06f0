#include "sections/fibre_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "sections/aci318.h"

namespace zanto::sections {

namespace {

// Fibres thinner than this share of a strip's width of figure are dropped:
// what remains after holes are cut is round-off.
constexpr double kSliverShare = 1.0e-12;
// Stepping of eps0 in search of a bracket: first step, growth, largest step
// (small enough not to step over the top of a softening section's N(eps0)).
constexpr double kFirstStep = 1.0e-5;
constexpr double kStepGrowth = 2.0;
constexpr double kLargestStep = 2.5e-4;
// The strain bound of a model: this many times the largest strain where a
// material still changes (its limit, or the end of its curve).
constexpr double kBoundOverLimits = 2.0;
constexpr int kRootIterations = 200;
constexpr double kForceTolerance = 1.0e-11;  // share of the force scale

double Strength(const Material& m) {
  switch (m.kind) {
    case MaterialKind::kConcrete:
      return std::max(m.concrete.fc, m.concrete.peak);
    case MaterialKind::kSteel:
      return m.steel.hardening_ratio > 0.0 ? m.steel.fu : m.steel.fy;
    case MaterialKind::kStrand:
      return m.strand.fpu;
  }
  return 0.0;
}

double LawStress(const FibreModel& f, const Material& m, int index, StressLaw law, double e,
                 double locked, double block_strain, const LawOptions& o) {
  if (law == StressLaw::kCurves || m.kind == MaterialKind::kStrand) return Stress(m, e, locked);
  if (m.kind == MaterialKind::kSteel) {
    if (law == StressLaw::kPlastic) return e > 0.0 ? m.steel.fy : (e < 0.0 ? -m.steel.fy : 0.0);
    return std::clamp(m.steel.es * e, -m.steel.fy, m.steel.fy);
  }
  if (law == StressLaw::kPlastic) return e > 0.0 ? o.plastic_concrete * m.concrete.fc : 0.0;
  // The equivalent rectangular block: 0.85 f'c where the strain exceeds
  // (1 - beta1) times the strain of the extreme compression fibre.
  if (block_strain <= 0.0) return 0.0;
  const double beta1 = f.beta1[static_cast<std::size_t>(index)];
  return e >= (1.0 - beta1) * block_strain * (1.0 - 1.0e-12) ? kAciBlockStress * m.concrete.fc
                                                             : 0.0;
}

}  // namespace

FibreModel BuildFibreModel(const SectionDefinition& s, Axis axis, int sense) {
  FibreModel f;
  f.axis = axis;
  f.sense = sense;
  const std::size_t nm = s.materials.size();
  f.extent.assign(nm, {});
  f.beta1.assign(nm, 0.0);
  const double sg = sense >= 0 ? 1.0 : -1.0;
  auto widen = [&](int m, double lo, double hi) {
    MaterialExtent& e = f.extent[static_cast<std::size_t>(m)];
    if (!e.present) {
      e = {true, lo, hi};
    } else {
      e.lo = std::min(e.lo, lo);
      e.hi = std::max(e.hi, hi);
    }
  };
  for (Patch p : s.patches) {
    if (sg < 0.0) {
      for (Point& v : p.vertices) (axis == Axis::kZ ? v.y : v.z) *= -1.0;
      (axis == Axis::kZ ? p.centre.y : p.centre.z) *= -1.0;
    }
    f.patches.push_back(p);
    if (p.sign < 0.0) continue;
    const auto [lo, hi] = Extent(p, axis);
    widen(p.material, lo, hi);
  }
  for (const Bar& b : s.bars) widen(b.material, sg * U(b.at, axis), sg * U(b.at, axis));

  bool any = false;
  double ea = 0.0, eu = 0.0;
  for (std::size_t m = 0; m < nm; ++m) {
    const MaterialExtent& e = f.extent[m];
    if (!e.present) continue;
    f.top = any ? std::max(f.top, e.hi) : e.hi;
    f.bottom = any ? std::min(f.bottom, e.lo) : e.lo;
    any = true;
    const Material& mat = s.materials[m];
    if (mat.kind == MaterialKind::kConcrete) {
      f.concrete_top = f.has_concrete ? std::max(f.concrete_top, e.hi) : e.hi;
      f.concrete_bottom = f.has_concrete ? std::min(f.concrete_bottom, e.lo) : e.lo;
      f.has_concrete = true;
      f.beta1[m] = Beta1(s.units, mat.concrete.fc);
      if (mat.concrete.confined) f.has_confined = true;
    }
  }

  // Strips over the whole depth; each figure contributes its exact slice.
  const int n = std::max(1, s.strips);
  const double h = (f.top - f.bottom) / n;
  std::vector<double> area(nm), moment(nm), width(nm);
  for (int k = 0; k < n; ++k) {
    const double u1 = f.bottom + k * h, u2 = (k + 1 == n) ? f.top : u1 + h;
    std::fill(area.begin(), area.end(), 0.0);
    std::fill(moment.begin(), moment.end(), 0.0);
    std::fill(width.begin(), width.end(), 0.0);
    for (const Patch& p : f.patches) {
      const Slice sl = SliceOf(p, axis, u1, u2);
      const std::size_t m = static_cast<std::size_t>(p.material);
      area[m] += sl.area;
      moment[m] += sl.moment;
      width[m] += std::fabs(sl.area);
    }
    for (std::size_t m = 0; m < nm; ++m) {
      if (area[m] <= kSliverShare * width[m] || area[m] <= 0.0) continue;
      f.fibres.push_back({moment[m] / area[m], area[m], static_cast<int>(m), 0.0, true});
    }
  }
  for (const Bar& b : s.bars) {
    const double u = sg * U(b.at, axis);
    f.fibres.push_back({u, b.area, b.material, b.locked, false});
    if (b.host >= 0) f.fibres.push_back({u, -b.area, b.host, 0.0, false});
  }

  for (const Fibre& fb : f.fibres) {
    const double e = InitialModulus(s.materials[static_cast<std::size_t>(fb.material)]);
    ea += e * fb.area;
    eu += e * fb.area * fb.u;
    f.force_scale +=
        std::fabs(fb.area) * Strength(s.materials[static_cast<std::size_t>(fb.material)]);
  }
  f.u_ref = ea > 0.0 ? eu / ea : 0.5 * (f.top + f.bottom);
  for (const Material& m : s.materials) {
    double reach = 0.0;
    if (m.kind == MaterialKind::kConcrete)
      reach = std::max(m.concrete.eps_end, m.concrete.strain_limit);
    if (m.kind == MaterialKind::kSteel) {
      reach = std::max(m.steel.strain_limit, m.steel.hardening_strain);
      if (m.steel.hardening_ratio > 0.0)
        reach =
            std::max(reach, m.steel.hardening_strain +
                                (m.steel.fu - m.steel.fy) / (m.steel.hardening_ratio * m.steel.es));
    }
    if (m.kind == MaterialKind::kStrand)
      reach = m.strand.strain_limit + StrandStrainAt(m.strand, m.strand.fpu * (1.0 - 1.0e-9));
    f.strain_bound = std::max(f.strain_bound, kBoundOverLimits * reach);
  }

  // The reinforcement farthest from the compression face: the lowest bar of
  // steel or strand; in a section without bars, the lowest steel figure.
  auto consider = [&](double u, int m) {
    if (!f.has_reinforcement || u < f.tension_steel) {
      f.tension_steel = u;
      f.tension_material = m;
    }
    f.has_reinforcement = true;
  };
  for (const Bar& b : s.bars)
    if (s.materials[static_cast<std::size_t>(b.material)].kind != MaterialKind::kConcrete)
      consider(sg * U(b.at, axis), b.material);
  if (!f.has_reinforcement) {
    for (std::size_t m = 0; m < nm; ++m)
      if (f.extent[m].present && s.materials[m].kind == MaterialKind::kSteel)
        consider(f.extent[m].lo, static_cast<int>(m));
  }
  return f;
}

Resultant Integrate(const FibreModel& f, std::span<const Material> materials, StressLaw law,
                    double eps0, double kappa, const LawOptions& options) {
  Resultant r;
  const double block = f.has_concrete ? StrainAt(f, eps0, kappa, f.concrete_top) : 0.0;
  if (law != StressLaw::kCurves) {
    // The figures whose stress jumps at a line, sliced there exactly: above
    // the line `from` the figure carries `above`, below it `below`.
    const double beyond = f.top + (f.top - f.bottom) + 1.0;
    const double before = f.bottom - (f.top - f.bottom) - 1.0;
    auto add = [&](const Patch& p, double from, double above, double below) {
      for (const auto& [lo, hi, stress] :
           {std::tuple{from, beyond, above}, std::tuple{before, from, below}}) {
        if (stress == 0.0 || !(hi > lo)) continue;
        const Slice sl = SliceOf(p, f.axis, lo, hi);
        r.n += stress * sl.area;
        r.m += stress * (sl.moment - f.u_ref * sl.area);
      }
    };
    // The line where the strain is e: u = u_ref + (e - eps0) / kappa; with no
    // curvature every point is above it or none is.
    auto line = [&](double e) {
      if (kappa > 0.0) return f.u_ref + (e - eps0) / kappa;
      return eps0 >= e ? before : beyond;
    };
    for (const Patch& p : f.patches) {
      const Material& m = materials[static_cast<std::size_t>(p.material)];
      if (m.kind == MaterialKind::kConcrete) {
        if (law == StressLaw::kPlastic) {
          add(p, line(0.0), options.plastic_concrete * m.concrete.fc, 0.0);
        } else if (block > 0.0) {
          const double beta1 = f.beta1[static_cast<std::size_t>(p.material)];
          add(p, line((1.0 - beta1) * block * (1.0 - 1.0e-12)), kAciBlockStress * m.concrete.fc,
              0.0);
        }
      } else if (m.kind == MaterialKind::kSteel && law == StressLaw::kPlastic) {
        add(p, line(0.0), m.steel.fy, -m.steel.fy);
      }
    }
  }
  for (std::size_t i = 0; i < f.fibres.size(); ++i) {
    const Fibre& fb = f.fibres[i];
    if (fb.strip && law != StressLaw::kCurves) {
      const MaterialKind k = materials[static_cast<std::size_t>(fb.material)].kind;
      if (k == MaterialKind::kConcrete || (k == MaterialKind::kSteel && law == StressLaw::kPlastic))
        continue;
    }
    if (options.cracked != nullptr && options.cracked[i] != 0) {
      const double d = fb.u - f.u_ref;
      const double s = CrackedConcreteStress(
          materials[static_cast<std::size_t>(fb.material)].concrete, eps0 + kappa * d);
      r.n += s * fb.area;
      r.m += s * fb.area * d;
      continue;
    }
    const double d = fb.u - f.u_ref;
    const double e = eps0 + kappa * d;
    const Material& m = materials[static_cast<std::size_t>(fb.material)];
    const double s = LawStress(f, m, fb.material, law, e, fb.locked, block, options);
    r.n += s * fb.area;
    r.m += s * fb.area * d;
  }
  return r;
}

bool SolveAxialStrain(const FibreModel& f, std::span<const Material> materials, StressLaw law,
                      double p, double kappa, double& eps0, const LawOptions& options) {
  auto g = [&](double e) { return Integrate(f, materials, law, e, kappa, options).n - p; };
  const double tol = kForceTolerance * std::max(f.force_scale, 1.0e-300);
  double x = std::isfinite(eps0) ? eps0 : 0.0;
  double gx = g(x);
  if (std::fabs(gx) <= tol) {
    eps0 = x;
    return true;
  }
  // Beyond this the strain plane has left every material's range: the load
  // cannot be reached that way.
  const double bound = f.strain_bound + std::fabs(kappa) * (f.top - f.bottom);
  double a, ga, b, gb;
  if (gx > 0.0) {
    // Too much compression: step towards tension until the load is not reached.
    b = x, gb = gx;
    double step = kFirstStep;
    a = x - step, ga = g(a);
    while (ga > 0.0) {
      if (a < -bound) return false;
      b = a, gb = ga;
      step = std::min(step * kStepGrowth, kLargestStep);
      a -= step;
      ga = g(a);
    }
  } else {
    // Too little: step towards compression. Should the force fall on the
    // way (softening, cracking), the top between decides whether the load is
    // reached there; if not, the stepping goes on past it.
    a = x, ga = gx;
    double step = kFirstStep;
    b = x + step, gb = g(b);
    double before = a;
    while (gb < 0.0) {
      if (b > bound) return false;
      if (gb < ga) {
        double lo = before, hi = b;
        constexpr double kGolden = 0.6180339887498949;
        double c1 = hi - kGolden * (hi - lo), c2 = lo + kGolden * (hi - lo);
        double g1 = g(c1), g2 = g(c2);
        for (int i = 0; i < 80 && hi - lo > 1.0e-14; ++i) {
          if (g1 < g2) {
            lo = c1, c1 = c2, g1 = g2, c2 = lo + kGolden * (hi - lo), g2 = g(c2);
          } else {
            hi = c2, c2 = c1, g2 = g1, c1 = hi - kGolden * (hi - lo), g1 = g(c1);
          }
        }
        const double top = g1 > g2 ? c1 : c2;
        const double gtop = std::max(g1, g2);
        if (gtop >= 0.0) {
          b = top, gb = gtop;
          break;
        }
      }
      before = a;
      a = b, ga = gb;
      step = std::min(step * kStepGrowth, kLargestStep);
      b += step;
      gb = g(b);
    }
  }
  // Illinois regula falsi on [a, b] with g(a) < 0 <= g(b).
  int side = 0;
  for (int i = 0; i < kRootIterations; ++i) {
    double c = (a * gb - b * ga) / (gb - ga);
    if (!(c > a && c < b)) c = 0.5 * (a + b);
    const double gc = g(c);
    if (std::fabs(gc) <= tol || b - a <= 1.0e-15) {
      eps0 = c;
      return true;
    }
    if (gc < 0.0) {
      a = c, ga = gc;
      if (side == -1) gb *= 0.5;
      side = -1;
    } else {
      b = c, gb = gc;
      if (side == 1) ga *= 0.5;
      side = 1;
    }
  }
  eps0 = 0.5 * (a + b);
  return true;
}

AxialRange CurveAxialRange(const FibreModel& f, std::span<const Material> materials) {
  AxialRange r;
  // Compression: the largest force along uniform strains up to the largest
  // strain limit of the compressed materials.
  double limit = 0.0;
  for (std::size_t m = 0; m < materials.size(); ++m) {
    if (!f.extent[m].present) continue;
    const Material& mat = materials[m];
    if (mat.kind == MaterialKind::kConcrete) limit = std::max(limit, mat.concrete.eps_end);
    if (mat.kind == MaterialKind::kSteel) limit = std::max(limit, mat.steel.strain_limit);
  }
  constexpr int kSteps = 400;
  for (int i = 1; i <= kSteps; ++i) {
    const double e = limit * i / kSteps;
    r.compression = std::max(r.compression, Integrate(f, materials, StressLaw::kCurves, e, 0.0).n);
  }
  // Tension: every material at its tensile limit (concrete cracked).
  double stretch = 0.0;
  for (std::size_t m = 0; m < materials.size(); ++m) {
    if (!f.extent[m].present) continue;
    const Material& mat = materials[m];
    if (mat.kind == MaterialKind::kSteel) stretch = std::max(stretch, mat.steel.strain_limit);
    if (mat.kind == MaterialKind::kStrand) stretch = std::max(stretch, mat.strand.strain_limit);
  }
  double lowest = 0.0;
  for (int i = 1; i <= kSteps; ++i) {
    const double e = -stretch * i / kSteps;
    lowest = std::min(lowest, Integrate(f, materials, StressLaw::kCurves, e, 0.0).n);
  }
  r.tension = lowest;
  return r;
}

}  // namespace zanto::sections
