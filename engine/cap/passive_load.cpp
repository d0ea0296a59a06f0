#include "engine/cap/passive_load.h"

#include <algorithm>
#include <cmath>

#include "engine/cap/central_differences.h"
#include "engine/cap/diagnostic_messages.h"

namespace zanto {

namespace {
// Single-precision literals, widened: the cap bottom must lie more than
// 1.0e-6 (9.999999974752427e-7) below the ground surface to be embedded,
// and the cap moves horizontally once |DV(2)| + |DV(3)| exceeds 1.0e-14
// (9.9999998245167e-15).
constexpr double kEmbedded = -static_cast<double>(1.0e-6f);
constexpr double kMoving = static_cast<double>(1.0e-14f);
// The resultant of a triangle lies a third of its height from its base.
constexpr double kHalf = 0.5;
constexpr double kThird = 3.0;

// -1 against a component at 0 or more, +1 against a negative one.
double Against(double u) {
  return u >= 0.0 ? -1.0 : 1.0;
}

// The part of the resultant that a horizontal movement u mobilises.
double Mobilised(double u, double mobilised) {
  return u < mobilised ? u / mobilised : 1.0;
}
}  // namespace

PassiveResultant PassiveResultantOf(double ground_offset, double p, double thickness, double x_h) {
  PassiveResultant r;
  r.p = p;
  r.x_h = x_h;
  if (!(ground_offset < kEmbedded)) return r;
  r.embedded = true;
  const double depth = std::fabs(ground_offset);  // D
  if (depth > thickness) {
    r.d = thickness;
    r.a = p * (depth - thickness) / depth;
  } else {
    r.d = depth;
    r.a = 0.0;
  }
  const double d = r.d, a = r.a;
  r.f = (a + p) * d * kHalf;
  r.m = a * d * (kHalf * d - x_h) + (p - a) * d * kHalf * (d / kThird - x_h);
  return r;
}

Vec6 PassiveVector3D(const PassiveResultant& r, const Vec6& dv, double mobilised) {
  Vec6 v{};
  const double uy = std::fabs(dv[1]);
  const double uz = std::fabs(dv[2]);
  if (!(uy + uz > kMoving)) return v;
  const double part = Mobilised(uy + uz, mobilised);
  const double f = part * r.f, m = part * r.m;
  // A linear split between the directions, not a projection.
  const double wy = uy / (uy + uz);
  const double wz = 1.0 - wy;
  const double sy = Against(dv[1]);
  const double sz = Against(dv[2]);
  v[1] = wy * f * sy;
  v[5] = -(wy * m * sy);
  v[2] = wz * f * sz;
  v[4] = wz * m * sz;
  return v;
}

Vec6 PassiveVector2D(const PassiveResultant& r, const Vec6& dv, double mobilised) {
  Vec6 v{};
  const double part = Mobilised(std::fabs(dv[1]), mobilised);
  const double sy = Against(dv[1]);
  v[1] = part * r.f * sy;
  v[2] = -(part * r.m * sy);
  return v;
}

void KeepPassiveReport3D(const PassiveResultant& r, const Vec6& passive, PassiveState& kept) {
  kept.load_y = std::fabs(passive[1]);
  kept.load_z = std::fabs(passive[2]);
  kept.position = kept.load_y != 0.0 ? passive[5] / passive[1] : r.x_h;
}

void KeepPassiveReport2D(const PassiveResultant& r, const Vec6& passive, PassiveState& kept) {
  kept.load_y = std::fabs(passive[1]);
  kept.load_z = 0.0;
  const double f = std::fabs(r.f);
  // Without a force there is no resultant to place: the cap bottom stands in.
  kept.position = r.x_h;
  if (f > 0.0) {
    const double d = r.d;
    kept.position -= (r.a * d * kHalf * d + (r.p - r.a) * kHalf * d * d / kThird) / f;
  }
}

RunStatus CapPassiveResultant(ModelStore& store, Channels& io, PassiveResultant& r) {
  r = PassiveResultant{};
  const int g = store.work.groups.count;
  if (g < 1) return RunStatus::Ok;
  const GroupRow& last = store.work.groups[g];
  double p = 0.0;
  // The member's nodes serve as work space: the springs variant, their
  // owner, does not use this load.
  Diagnostics met;
  const RunStatus looked = UltimateResistanceAt(store, store.cap_state.passive.member, g, last.x,
                                                store.cap.width, CaseLoading(store), met, p);
  WriteDiagnostics(io, store.units, met);
  if (looked != RunStatus::Ok) return looked;
  r = PassiveResultantOf(last.ground, p, store.cap.thickness, last.x);
  return RunStatus::Ok;
}

RunStatus PassiveLoad(ModelStore& store, Channels& io, const Vec6& dv, Vec6& passive) {
  passive.fill(0.0);
  PassiveResultant r;
  if (RunStatus s = CapPassiveResultant(store, io, r); s != RunStatus::Ok) return s;
  passive = PassiveVector3D(r, dv, TranslationStep3D(store.header.units_system));
  return RunStatus::Ok;
}

RunStatus PassiveLoadStiffness(ModelStore& store, Channels& io, const Vec6& dv, Mat6& k) {
  k.fill(0.0);
  PassiveResultant r;
  if (RunStatus s = CapPassiveResultant(store, io, r); s != RunStatus::Ok) return s;
  // The resultant does not depend on the cap's movement, only its split and
  // direction do.
  const double mobilised = TranslationStep3D(store.header.units_system);
  auto load = [&r, mobilised](const Vec6& u, Vec6& f) {
    f = PassiveVector3D(r, u, mobilised);
    return RunStatus::Ok;
  };
  return CentralDifferences3D(PassiveSteps(FixedSteps3D(store.header.units_system)), dv, load, k);
}

RunStatus PassiveLoad2D(ModelStore& store, Channels& io, const Vec6& dv, double mobilised,
                        Vec6& passive) {
  passive.fill(0.0);
  PassiveResultant r;
  if (RunStatus s = CapPassiveResultant(store, io, r); s != RunStatus::Ok) return s;
  passive = PassiveVector2D(r, dv, mobilised);
  return RunStatus::Ok;
}

}  // namespace zanto
