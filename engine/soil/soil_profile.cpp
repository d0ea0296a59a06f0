#include "engine/soil/soil_profile.h"

#include <cmath>

#include "engine/model/model_store.h"

namespace zanto {

namespace {

// A property value below this is taken as not defined by its layer.
constexpr double kDefinedValue = 1.0e-20;
// Depths and segments shorter than this count as zero, length.
constexpr double kShortLength = 1.0e-6;
// A k of at most this magnitude is replaced by the default modulus.
constexpr double kZeroModulus = 1.0e-4;
// Default subgrade moduli of the lateral solver's initial moduli: kN/m^3
// (units system 2) and lb/in^3 (any other system).
constexpr double kDefaultModulusMetric = 13575.0;
constexpr double kDefaultModulusEnglish = 50.0;

enum class InterfaceRule { Average, LowerLayer };

bool Beyond(PointList l, double x) {
  return l.count < 1 || BelowBottom(x, l.x[l.count]);
}

double Lookup(PointList l, double x, InterfaceRule rule) {
  const int n = l.count;
  if (n < 1) return 0.0;
  if (n == 1) return l.v[1];
  int i = 0;
  for (int j = 2; j <= n; ++j) {
    if (x <= l.x[j]) {
      i = j;
      break;
    }
  }
  if (i == 0) return l.v[n];
  if (x == l.x[n]) return l.v[i];
  if (x < l.x[i]) {
    const double span = l.x[i] - l.x[i - 1];
    // Only a zero-thickness first layer gives no span here.
    if (span == 0.0) return l.v[i - 1];
    return l.v[i - 1] + (l.v[i] - l.v[i - 1]) * (x - l.x[i - 1]) / span;
  }
  if (i < n && l.x[i + 1] == l.x[i]) {
    const double vu = l.v[i];      // bottom of the upper layer
    const double vl = l.v[i + 1];  // top of the lower layer
    const bool upper = vu >= kDefinedValue;
    const bool lower = vl >= kDefinedValue;
    if (rule == InterfaceRule::LowerLayer) return lower ? vl : vu;
    if (upper && lower) return 0.5 * (vu + vl);
    if (lower) return vl;
    return vu;
  }
  return l.v[i];
}

PointList Common(const SoilProfiles& p, const ProfileColumn& v) {
  return {p.x, v, p.count};
}

// Trapezoid integral of a profile from its first point down to X, which
// lies within the list. A segment shorter than kShortLength that holds X
// adds nothing; whole short segments add nothing either when skip_short.
double IntegralTo(PointList l, double x, bool skip_short) {
  double sum = 0.0;
  for (int k = 1; k < l.count; ++k) {
    const double x0 = l.x[k];
    const double x1 = l.x[k + 1];
    const double span = x1 - x0;
    if (x1 <= x) {
      if (!(skip_short && span < kShortLength)) sum += 0.5 * (l.v[k] + l.v[k + 1]) * span;
      continue;
    }
    if (span < kShortLength) break;
    const double vx = l.v[k] + (l.v[k + 1] - l.v[k]) * (x - x0) / span;
    sum += 0.5 * (l.v[k] + vx) * (x - x0);
    break;
  }
  return sum;
}

}  // namespace

bool BelowBottom(double x, double bottom) {
  return x > bottom + kBottomRounding * std::fmax(1.0, std::fabs(bottom));
}

void BuildSoilProfiles(const FixedTable<SoilRow, limits::kSoilLayers>& rows, SoilState& soil) {
  SoilProfiles& p = soil.profiles;
  p.count = 2 * rows.count;
  p.gamma_count = p.count;
  for (int l = 1; l <= rows.count; ++l) {
    const SoilRow& row = rows[l];
    const int top = 2 * l - 1;
    const int bottom = 2 * l;
    p.x[top] = row.x_top;
    p.x[bottom] = row.x_bottom;
    p.gamma_x[top] = row.x_top;
    p.gamma_x[bottom] = row.x_bottom;
    // Row values: 1 unit weight, 2 strength, 3 friction angle, 4 k, 5 Er,
    // 6 E50 or krm, 7 RQD.
    p.gamma[top] = row.top[1];
    p.gamma[bottom] = row.bottom[1];
    p.strength[top] = row.top[2];
    p.strength[bottom] = row.bottom[2];
    p.friction[top] = row.top[3];
    p.friction[bottom] = row.bottom[3];
    p.k[top] = row.top[4];
    p.k[bottom] = row.bottom[4];
    p.er[top] = row.top[5];
    p.er[bottom] = row.bottom[5];
    p.e50[top] = row.top[6];
    p.e50[bottom] = row.bottom[6];
    p.rqd[top] = row.top[7];
    p.rqd[bottom] = row.bottom[7];
  }
  soil.threshold = kSmallDeflection;
  for (int g = 1; g <= limits::kPileGroups + 1; ++g) soil.xeq[g].items.fill(0.0);
  soil.xeq_loading_known = false;
  soil.r.items.fill(0.0);
}

void KeepEquivalentDepthsFor(SoilState& soil, const PyLoading& loading) {
  const bool same = soil.xeq_cyclic == loading.cyclic && soil.xeq_cycles == loading.cycles;
  if (soil.xeq_loading_known && !same) {
    for (int g = 1; g <= limits::kPileGroups + 1; ++g) soil.xeq[g].items.fill(0.0);
  }
  soil.xeq_loading_known = true;
  soil.xeq_cyclic = loading.cyclic;
  soil.xeq_cycles = loading.cycles;
}

void BuildSoilProfiles(ModelStore& store) {
  BuildSoilProfiles(store.work.soil, store.soil);
}

double SoilPointValue(PointList list, double x) {
  return Lookup(list, x, InterfaceRule::Average);
}

double SubgradeModulusAt(const SoilProfiles& p, double x) {
  return SoilPointValue(Common(p, p.k), x);
}
double E50At(const SoilProfiles& p, double x) {
  return SoilPointValue(Common(p, p.e50), x);
}
double RockModulusAt(const SoilProfiles& p, double x) {
  return SoilPointValue(Common(p, p.er), x);
}
double RqdAt(const SoilProfiles& p, double x) {
  return SoilPointValue(Common(p, p.rqd), x);
}

double InitialSubgradeModulusAt(const SoilProfiles& p, double x, int units_system) {
  if (p.count < 1 || x < p.x[1]) return 0.0;
  const double k = SubgradeModulusAt(p, x);
  if (std::fabs(k) > kZeroModulus) return k;
  return units_system == 2 ? kDefaultModulusMetric : kDefaultModulusEnglish;
}

RunStatus StrengthAt(const SoilProfiles& p, double x, Diagnostics& out, double& cu) {
  const PointList l = Common(p, p.strength);
  if (Beyond(l, x)) {
    cu = 0.0;
    out.push_back({.condition = Condition::StrengthBeyondProfile, .x = x});
    return RunStatus::CohesionOutOfRange;
  }
  cu = Lookup(l, x, InterfaceRule::LowerLayer);
  return RunStatus::Ok;
}

RunStatus FrictionAngleAt(const SoilProfiles& p, double x, Diagnostics& out, double& phi) {
  const PointList l = Common(p, p.friction);
  if (Beyond(l, x)) {
    phi = 0.0;
    out.push_back({.condition = Condition::FrictionAngleBeyondProfile, .x = x});
    return RunStatus::FrictionAngleOutOfRange;
  }
  phi = Lookup(l, x, InterfaceRule::Average);
  return RunStatus::Ok;
}

RunStatus AverageUnitWeight(const SoilProfiles& p, double x, Diagnostics& out, double& gamma) {
  gamma = 0.0;
  const PointList l{p.gamma_x, p.gamma, p.gamma_count};
  if (l.count >= 1 && x < l.x[1]) return RunStatus::Ok;
  if (l.count >= 1) {
    const double z = x - l.x[1];
    if (z < kShortLength) {
      for (int k = 1; k <= l.count; ++k) {
        if (l.v[k] != 0.0) {
          gamma = l.v[k];
          break;
        }
      }
      return RunStatus::Ok;
    }
    if (!Beyond(l, x)) {
      gamma = IntegralTo(l, x, /*skip_short=*/false) / z;
      return RunStatus::Ok;
    }
  }
  out.push_back({.condition = Condition::UnitWeightBeyondProfile, .x = x});
  return RunStatus::UnitWeightOutOfRange;
}

double AverageStrength(const SoilProfiles& p, double x, Diagnostics& out) {
  const PointList l = Common(p, p.strength);
  if (l.count < 1) return 0.0;
  const double z = x - l.x[1];
  if (z < kShortLength) return SoilPointValue(l, x);
  if (Beyond(l, x)) {
    out.push_back({.condition = Condition::AverageStrengthBeyondProfile, .x = x});
    return IntegralTo(l, l.x[l.count], /*skip_short=*/true) / z;
  }
  return IntegralTo(l, x, /*skip_short=*/true) / z;
}

}  // namespace zanto
