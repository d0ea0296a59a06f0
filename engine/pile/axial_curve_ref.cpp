#include "engine/pile/axial_curve_ref.h"

#include <algorithm>

namespace zanto {

namespace {

template <int N>
CurveRef FromUser(const FixedTable<UserCurve, N>& curves, int n) {
  CurveRef ref;
  if (n > curves.count || n > N) return ref;
  const auto& points = curves[n].points;
  ref.first = points.items.data();
  ref.count = std::clamp(points.count, 0, points.Capacity());
  return ref;
}

CurveRef Generated(const Array1<GeneratedCurve, limits::kPileProperties>& table, int property) {
  CurveRef ref;
  ref.generated = true;
  ref.property = property;
  if (property < 1 || property > limits::kPileProperties) return ref;
  const GeneratedCurve& c = table[property];
  ref.first = c.points.items.data();
  ref.count = std::clamp(c.count, 0, limits::kGeneratedCurvePoints);
  return ref;
}

}  // namespace

CurveRef LoadSettlementCurveOf(const ModelStore& store, int group) {
  const GroupRow& row = store.work.groups[group];
  if (row.ls_curve > 0) return FromUser(store.ls_curves, row.ls_curve);
  return Generated(store.work.ls_generated, row.ls_curve < 0 ? -row.ls_curve : row.property);
}

CurveRef TorqueRotationCurveOf(const ModelStore& store, int group) {
  const GroupRow& row = store.work.groups[group];
  if (row.tr_curve > 0) return FromUser(store.tr_curves, row.tr_curve);
  return Generated(store.work.tr_generated, row.tr_curve < 0 ? -row.tr_curve : row.property);
}

double SlopeAtOrigin(const CurveRef& c) {
  const int n = c.count;
  if (n < 2) return 0.0;
  int k = n;
  for (int j = 2; j <= n; ++j) {
    if (c[j].a >= 0.0) {
      k = j;
      break;
    }
  }
  const double span = c[k].a - c[k - 1].a;
  return span != 0.0 ? (c[k].b - c[k - 1].b) / span : 0.0;
}

double SlopeAt(const CurveRef& c, double x) {
  const int n = c.count;
  int k = 0;
  for (int j = 2; j <= n; ++j) {
    if (x <= c[j].a) {
      k = j;
      break;
    }
  }
  if (k == 0 || x < c[1].a) return 0.0;
  const double span = c[k].a - c[k - 1].a;
  return span > 0.0 ? (c[k].b - c[k - 1].b) / span : 0.0;
}

}  // namespace zanto
